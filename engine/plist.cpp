#include "engine/plist.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/xml_text.h"

namespace engine::plist {

// ---------------------------------------------------------------- writing
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

using detail::Tags;
using detail::tagsOf;

constexpr std::string_view kKeyOpen = "<key>", kKeyClose = "</key>\n";
constexpr std::string_view kDictOpen = "<dict>\n", kDictClose = "</dict>\n", kDictEmpty = "<dict/>\n";
constexpr std::string_view kArrayOpen = "<array>\n", kArrayClose = "</array>\n", kArrayEmpty = "<array/>\n";

// The buffer starts small (most lists are small) and grows up to a chunk; past that, full chunks
// go to the sink.
constexpr size_t kFirstBuffer = 16 * 1024;
constexpr size_t kChunk = 1024 * 1024;

// The most bytes a text can take when written: every byte a 5-byte reference, or one 16-byte
// block copy of a short text.
inline size_t writtenBound(const Text& t) noexcept {
  return t.needsEscaping() ? xml::characterDataBound(t.size()) : t.size() + 16;
}
inline size_t writtenBound(std::string_view t, bool escape) noexcept {
  return escape ? xml::characterDataBound(t.size()) : t.size();
}

using detail::entryBound;

}  // namespace

// The text goes through a buffer of the writer's own and on to the sink a chunk at a time: a
// large file is never held whole, and the buffer stays in the cache. Room is checked once per
// entry, for the most the entry can take; within an entry the writer stores through a bare
// pointer. Texts know whether they need escaping, so most are copied without a look at their
// characters.
StreamWriter::StreamWriter(TextSink sink) : sink_(std::move(sink)) { resize(kFirstBuffer); }

StreamWriter::~StreamWriter() = default;

size_t StreamWriter::used() const { return static_cast<size_t>(p_ - buffer_.get()); }

void StreamWriter::resize(size_t capacity) {
  auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
  size_t n = buffer_ ? used() : 0;
  if (n) std::memcpy(bigger.get(), buffer_.get(), n);
  buffer_ = std::move(bigger);
  capacity_ = capacity;
  p_ = buffer_.get() + n;
  end_ = buffer_.get() + capacity;
}

void StreamWriter::flush() {
  if (ok_ && used() > 0) ok_ = sink_(std::string_view(buffer_.get(), used()));
  p_ = buffer_.get();
}

void StreamWriter::grow(size_t n) {
  if (capacity_ < kChunk) {
    resize(std::max(std::min(capacity_ * 4, kChunk), used() + n));
    return;
  }
  flush();
  if (capacity_ < n) resize(n);  // one very long text
}

void StreamWriter::put(std::string_view s) noexcept {
  std::memcpy(p_, s.data(), s.size());
  p_ += s.size();
}

void StreamWriter::indent(size_t depth) noexcept { p_ = detail::indentAt(p_, depth); }

void StreamWriter::text(const Text& t) noexcept {
  if (t.needsEscaping()) {
    escaped(t.view());
  } else {
    p_ = t.copyTo(p_);
  }
}

void StreamWriter::escaped(std::string_view t) noexcept { p_ = xml::writeCharacterData(p_, t); }

void StreamWriter::beginDocument() {
  room(kHeader.size());
  put(kHeader);
  open_ = 0;
  pendingOpen_ = false;
  beginDict();
}

bool StreamWriter::endDocument() {
  while (open_ > 0) endDict();
  room(kFooter.size());
  put(kFooter);
  flush();
  return ok_;
}

void StreamWriter::openDict() {
  room(kDictOpen.size());
  put(kDictOpen);
  pendingOpen_ = false;
}

void StreamWriter::key(std::string_view key) {
  openPending();
  room(entryBound(open_) + writtenBound(key, true));
  indent(open_);
  put(kKeyOpen);
  copyChecked(key);
  put(kKeyClose);
  indent(open_);
}

// Keys are short and almost never need escaping: they are copied and checked in one pass, and
// written again escaped only when the check fails.
void StreamWriter::copyChecked(std::string_view t) noexcept {
  char* out = p_;
  for (char c : t) {
    if (detail::kEscapeWidths.width[static_cast<unsigned char>(c)]) return escaped(t);
    *out++ = c;
  }
  p_ = out;
}

void StreamWriter::closeDict() {
  room(entryBound(open_));
  indent(open_);
  put(kDictClose);
}

void StreamWriter::scalar(Kind kind, std::string_view t) {
  Tags tags = tagsOf(kind);
  room(tags.open.size() + tags.close.size() + writtenBound(t, true));
  put(tags.open);
  copyChecked(t);
  put(tags.close);
}

void StreamWriter::string(std::string_view t) { scalar(Kind::String, t); }

namespace {
char* realAt(char* p, float x) noexcept {
  p = detail::putLiteral(p, "<real>");
  p += formatFloat(x, p);
  return detail::putLiteral(p, "</real>\n");
}
}  // namespace

void StreamWriter::real(float x) {
  room(kValueRoom);
  p_ = realAt(p_, x);
}

void StreamWriter::realEntry(std::string_view key, float x) {
  openPending();
  entryRoom(key);
  p_ = realAt(detail::keyAt(p_, open_, key), x);
}

void StreamWriter::value(const Value& v) {
  room(entryBound(open_) + writtenBound(v.rawText()));
  valueAt(v, open_);
}

void StreamWriter::entry(const Entry& e) {
  openPending();
  room(entryBound(open_) + writtenBound(e.key) + writtenBound(e.value.rawText()));
  indent(open_);
  put(kKeyOpen);
  text(e.key);
  put(kKeyClose);
  indent(open_);
  valueAt(e.value, open_);
}

// dictBody(), arrayBody() and valueAt() are entered with room for entryBound(depth) bytes (and
// a scalar's text).
void StreamWriter::dictBody(const Dict& d, size_t depth) {
  if (d.empty()) return put(kDictEmpty);
  put(kDictOpen);
  for (const Entry& e : d) {
    room(entryBound(depth + 1) + writtenBound(e.key) + writtenBound(e.value.rawText()));
    indent(depth + 1);
    put(kKeyOpen);
    text(e.key);
    put(kKeyClose);
    indent(depth + 1);
    valueAt(e.value, depth + 1);
  }
  room(entryBound(depth));
  indent(depth);
  put(kDictClose);
}

void StreamWriter::arrayBody(const Array& items, size_t depth) {
  if (items.empty()) return put(kArrayEmpty);
  put(kArrayOpen);
  for (const Value& item : items) {
    room(entryBound(depth + 1) + writtenBound(item.rawText()));
    indent(depth + 1);
    valueAt(item, depth + 1);
  }
  room(entryBound(depth));
  indent(depth);
  put(kArrayClose);
}

void StreamWriter::valueAt(const Value& v, size_t depth) {
  if (v.isDict()) return dictBody(*v.asDict(), depth);
  if (v.isArray()) return arrayBody(*v.asArray(), depth);
  Tags tags = tagsOf(v.kind());
  put(tags.open);
  text(v.rawText());
  put(tags.close);
}

bool serialize(const Dict& root, const TextSink& sink) {
  StreamWriter w(sink);
  w.beginDocument();
  for (const Entry& e : root) w.entry(e);
  return w.endDocument();
}

std::string serialize(const Dict& root) {
  std::string out;
  serialize(root, [&out](std::string_view chunk) {
    out.append(chunk);
    return true;
  });
  return out;
}

bool writeFile(const std::string& path, const Dict& root) {
  return FileUtils::writeFileAtomic(path, [&root](const TextSink& sink) { return serialize(root, sink); });
}

}  // namespace engine::plist
