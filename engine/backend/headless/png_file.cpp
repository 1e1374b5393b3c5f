/*
 * Reads the size from a PNG's first 24 bytes and writes a one-level grey PNG without a compression
 * library. The writer builds each chunk's body in memory and putChunk() adds length, type and
 * checksum. Pixels go into stored blocks, so the file is slightly larger than the raw data.
 */
#include "engine/backend/headless/png_file.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine::headless {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void putBigEndian(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t crc32(std::string_view data) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : data) c = crcTable()[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void putChunk(std::string& out, const char* type, std::string_view body) {
  // The length counts the body alone but the checksum covers type and body, which is why those two
  // are joined first.
  putBigEndian(out, static_cast<uint32_t>(body.size()));
  std::string typed(type, 4);
  typed.append(body);
  out.append(typed);
  putBigEndian(out, crc32(typed));
}

}  // namespace

std::optional<Size> readPngSize(std::string_view bytes) {
  // Signature 8, chunk length 4, type 4, width 4 and height 4 make 24, which puts the width at 16
  // and the height at 20.
  if (bytes.size() < 24) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
  uint32_t w = readBigEndian(p + 16);
  uint32_t h = readBigEndian(p + 20);
  // Whole numbers up to 2^24 convert to float without loss.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
  return Size(static_cast<float>(w), static_cast<float>(h));
}

std::optional<Size> readPngSizeFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  char head[24];
  in.read(head, sizeof head);
  // gcount() limits the view to the bytes really read, so a short file fails the length test.
  return readPngSize(std::string_view(head, static_cast<size_t>(in.gcount())));
}

std::string encodeFlatPng(uint32_t width, uint32_t height, uint8_t grey) {
  std::string out(reinterpret_cast<const char*>(kSignature), 8);
  std::string ihdr;
  putBigEndian(ihdr, width);
  putBigEndian(ihdr, height);
  // The explicit length is needed because the literal contains zero bytes that would otherwise end
  // the string.
  ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale, no interlace
  putChunk(out, "IHDR", ihdr);

  // Raw scanlines: filter byte 0, then the pixels.
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (width + 1));
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(width, static_cast<char>(grey));
  }
  // zlib stream of stored blocks.
  std::string z = "\x78\x01";
  size_t pos = 0;
  // A stored block holds at most 65535 bytes: 100000 raw bytes become blocks of 65535 and 34465,
  // and only the last carries the final flag. The inverted length after each length is part of the
  // format.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xff));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xff));
    z.push_back(static_cast<char>((~n >> 8) & 0xff));
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 over the uncompressed bytes; the zlib stream ends with it.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(z, (b << 16) | a);
  putChunk(out, "IDAT", z);
  putChunk(out, "IEND", "");
  return out;
}

}  // namespace engine::headless
