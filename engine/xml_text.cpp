#include "engine/xml_text.h"

#include <cstdint>
#include <cstring>

namespace engine::xml {
namespace {

constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr uint32_t kReplacementCodePoint = 0xFFFD;

bool isSurrogate(uint32_t c) noexcept { return c >= 0xD800 && c <= 0xDFFF; }

// A control character XML 1.0 cannot hold: all below U+0020 but tab, line feed and carriage return.
bool isForbiddenControl(uint32_t c) noexcept { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// A code point XML 1.0 cannot hold, as a reference or as itself.
bool isForbidden(uint32_t c) noexcept {
  return isForbiddenControl(c) || isSurrogate(c) || c == 0xFFFE || c == 0xFFFF || c > kMaxCodePoint;
}

// Writes the code point as UTF-8 (it is at most kMaxCodePoint and no surrogate).
char* putUtf8(char* out, uint32_t c) noexcept {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A numeric reference "&#ddd;" or "&#xhh;" at text[0..size): its length and character, or 0
// when it is not one. Past the last code point the value stops growing (it stays out of range).
size_t numericReference(const char* text, size_t size, uint32_t& code) noexcept {
  size_t i = 2;  // after "&#"
  const bool hex = i < size && text[i] == 'x';
  if (hex) ++i;
  const size_t digits = i;
  uint32_t value = 0;
  for (; i < size; ++i) {
    int d = hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) break;
    if (value <= kMaxCodePoint) value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
  }
  if (i == digits || i >= size || text[i] != ';') return 0;
  code = value;
  return i + 1;
}

struct Entity {
  std::string_view name;  // between '&' and ';'
  char value;
};
constexpr Entity kEntities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};

}  // namespace

size_t decodeReferences(char* text, size_t size) noexcept {
  char* amp = static_cast<char*>(std::memchr(text, '&', size));
  if (!amp) return size;
  size_t r = static_cast<size_t>(amp - text);
  size_t w = r;
  while (r < size) {
    if (text[r] != '&') {
      text[w++] = text[r++];
      continue;
    }
    const char* at = text + r;
    const size_t left = size - r;
    size_t length = 0;
    if (left > 1 && at[1] == '#') {
      uint32_t code = 0;
      length = numericReference(at, left, code);
      if (length) {
        if (isForbidden(code)) code = kReplacementCodePoint;
        // The shortest reference ("&#0;") is 4 bytes, and no character needs more UTF-8 bytes
        // than its reference has: the decoded text never overtakes the text still to read.
        w = static_cast<size_t>(putUtf8(text + w, code) - text);
      }
    } else {
      for (const Entity& e : kEntities) {
        if (left > e.name.size() + 1 && std::memcmp(at + 1, e.name.data(), e.name.size()) == 0 &&
            at[e.name.size() + 1] == ';') {
          text[w++] = e.value;
          length = e.name.size() + 2;
          break;
        }
      }
    }
    if (length == 0) {
      text[w++] = text[r++];  // stays as written
    } else {
      r += length;
    }
  }
  return w;
}

namespace {

// The length of the well-formed UTF-8 sequence at p (p[0] >= 0x80), or, when there is none, a
// negative count: the bytes of its maximal ill-formed part, which one U+FFFD stands for.
int utf8Sequence(const unsigned char* p, const unsigned char* end) noexcept {
  const unsigned char c = p[0];
  int need;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i <= need; ++i) {
    if (p + i >= end) return -i;
    const unsigned char b = p[i];
    const bool fits = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!fits) return -i;
  }
  return need + 1;
}

// The length of the character at p when XML 1.0 can hold it as itself (UTF-8 and allowed), else
// minus the bytes that one U+FFFD stands for: a maximal ill-formed part, or the whole character.
int xmlCharacter(const unsigned char* p, const unsigned char* end) noexcept {
  const unsigned char c = p[0];
  if (c < 0x80) return isForbiddenControl(c) ? -1 : 1;
  const int n = utf8Sequence(p, end);
  // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
  if (n == 3 && c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return -3;
  return n;
}

}  // namespace

bool isXmlText(std::string_view text) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const int n = xmlCharacter(p, end);
    if (n < 0) return false;
    p += n;
  }
  return true;
}

void replaceNonXmlText(std::string& text) {
  if (isXmlText(text)) return;
  std::string out;
  out.reserve(text.size() + 8);
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const int n = xmlCharacter(p, end);
    if (n > 0) {
      out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
      p += n;
    } else {
      out.append(kReplacement);
      p += -n;
    }
  }
  text = std::move(out);
}

char* writeCharacterData(char* out, std::string_view text) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    const int n = xmlCharacter(p, end);
    if (n < 0) {
      std::memcpy(out, kReplacement.data(), kReplacement.size());
      out += kReplacement.size();
      p += -n;
      continue;
    }
    if (c >= 0x80) {
      std::memcpy(out, p, static_cast<size_t>(n));
      out += n;
      p += n;
      continue;
    }
    ++p;
    switch (c) {
      case '&':
        std::memcpy(out, "&amp;", 5);
        out += 5;
        break;
      case '<':
        std::memcpy(out, "&lt;", 4);
        out += 4;
        break;
      case '>':
        std::memcpy(out, "&gt;", 4);
        out += 4;
        break;
      case '\r':  // as itself a reader would make it a line feed
        std::memcpy(out, "&#13;", 5);
        out += 5;
        break;
      default:
        *out++ = static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace engine::xml
