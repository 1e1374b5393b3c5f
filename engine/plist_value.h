#pragma once

// The property-list value model: dictionaries of text scalars, kept compact because a save file
// holds a few hundred thousand entries. A dictionary is a flat vector sorted by key; every scalar
// is its element kind plus its text exactly as read, so a file read and written back keeps what
// the writer did not touch.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::plist {

namespace detail {
// How a byte is written in XML character data: as itself (0), or as a reference or U+FFFD of at
// most that many bytes. The markup characters are escaped, a carriage return (which a reader
// would normalise away) as "&#13;", and the other control characters, which XML cannot hold, are
// written as U+FFFD. Bytes past ASCII are checked as they are written (engine/xml_text.h): they
// are copied when they form valid UTF-8 of characters XML can hold.
struct EscapeWidths {
  unsigned char width[256] = {};
  constexpr EscapeWidths() {
    for (int c = 0; c < 0x20; ++c) width[c] = (c == '\t' || c == '\n') ? 0 : (c == '\r' ? 5 : 3);  // "&#13;", U+FFFD
    width[static_cast<unsigned char>('&')] = 5;                                                  // "&amp;"
    width[static_cast<unsigned char>('<')] = 4;                                                  // "&lt;"
    width[static_cast<unsigned char>('>')] = 4;                                                  // "&gt;"
    for (int c = 0x80; c < 0x100; ++c) width[c] = 3;                                             // U+FFFD at most
  }
};
inline constexpr EscapeWidths kEscapeWidths;
}  // namespace detail

// Text of a key or a scalar: up to 15 bytes inline, longer text on the heap. It also knows
// whether it holds a character that XML must escape, so the writer copies most texts blindly.
class Text {
 public:
  Text() noexcept { setEmpty(); }
  Text(std::string_view text) { assignNew(text); }  // NOLINT: implicit on purpose
  // A zero-terminated text: a short one is measured, checked and copied in one pass.
  Text(const char* text) { assignNew(text); }
  Text(const Text& other) { assignNew(other.view()); }
  Text(Text&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.setEmpty();
  }
  Text& operator=(const Text& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.setEmpty();
    }
    return *this;
  }
  Text& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ~Text() { release(); }

  // The text may lie inside this one's own storage: it is copied before the old one goes.
  void assign(std::string_view text) { *this = Text(text); }

  const char* data() const noexcept {
    return isHeap() ? heapPointer() : reinterpret_cast<const char*>(bytes_);
  }
  size_t size() const noexcept { return isHeap() ? heapSize() : kInline - (tag() & kSizeMask); }
  bool empty() const noexcept { return size() == 0; }
  std::string_view view() const noexcept { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }  // NOLINT

  // True when the text holds a character XML writes as a reference, or bytes past ASCII.
  bool needsEscaping() const noexcept { return (tag() & kEscapeBit) != 0; }

  // Copies the text to `out` and returns the end of the copy. An inline text is copied as one
  // 16-byte block, so up to 16 bytes at `out` may be written: the caller leaves that room.
  char* copyTo(char* out) const noexcept {
    if (isHeap()) {
      size_t n = heapSize();
      std::memcpy(out, heapPointer(), n);
      return out + n;
    }
    std::memcpy(out, bytes_, sizeof bytes_);
    return out + (kInline - (tag() & kSizeMask));
  }

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }

 private:
  // bytes_[15] is the tag: kHeapBit for heap text, kEscapeBit when escaping is needed, and for
  // inline text 15 - size in the low bits. Inline: the text in bytes_[0..14]. Heap: pointer in
  // bytes_[0..7], 32-bit size in bytes_[8..11].
  static constexpr size_t kInline = 15;
  static constexpr unsigned char kHeapBit = 0x80;
  static constexpr unsigned char kEscapeBit = 0x40;
  static constexpr unsigned char kSizeMask = 0x0F;

  unsigned char tag() const noexcept { return bytes_[kInline]; }
  bool isHeap() const noexcept { return (tag() & kHeapBit) != 0; }
  char* heapPointer() const noexcept {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  size_t heapSize() const noexcept {
    uint32_t n;
    std::memcpy(&n, bytes_ + 8, sizeof n);
    return n;
  }
  void setEmpty() noexcept {
    std::memset(bytes_, 0, sizeof bytes_);
    bytes_[kInline] = static_cast<unsigned char>(kInline);
  }
  void release() noexcept {
    if (isHeap()) delete[] heapPointer();
    setEmpty();
  }
  void assignNew(std::string_view text);
  void assignNew(const char* text);

  alignas(8) unsigned char bytes_[16];
};

// Element kinds of a property list. True and False carry no text of their own.
enum class Kind : uint8_t { String, Integer, Real, True, False, Date, Data, Dict, Array };

class Dict;
class Value;
using Array = std::vector<Value>;

// One value: a scalar (kind + text) or a container (dictionary or array).
class Value {
 public:
  Value() noexcept = default;  // an empty string
  Value(const Value& other);
  Value(Value&& other) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;  // inline below, where Dict is complete
  ~Value();                                  // inline below, where Dict is complete

  static Value string(std::string_view text) { return scalar(Kind::String, text); }
  static Value integer(int64_t n);
  static Value real(float x);
  static Value boolean(bool b) { return Value(b ? Kind::True : Kind::False); }
  // A scalar of any kind with the given text (text is ignored for True and False).
  static Value scalar(Kind kind, std::string_view text);
  // The same with the text already made (the reader makes it straight from the parsed file).
  static Value scalarOf(Kind kind, Text text);
  static Value dict(Dict d);
  static Value array(Array items);

  Kind kind() const noexcept { return kind_; }
  bool isDict() const noexcept { return kind_ == Kind::Dict; }
  bool isArray() const noexcept { return kind_ == Kind::Array; }
  bool isScalar() const noexcept { return !isDict() && !isArray(); }

  // A scalar's text ("true" / "false" for booleans); "" for containers.
  std::string_view text() const noexcept {
    switch (kind_) {
      case Kind::True:
        return "true";
      case Kind::False:
        return "false";
      default:
        return text_.view();  // empty for containers
    }
  }
  // The stored text itself (empty for booleans and containers), for the writer.
  const Text& rawText() const noexcept { return text_; }

  // Lenient conversions of the text (see plist_convert.h); containers read 0 / 0.0 / false.
  int toInt() const;
  float toFloat() const;
  bool toBool() const;

  const Dict* asDict() const noexcept { return dict_.get(); }
  Dict* asDict() noexcept { return dict_.get(); }
  const Array* asArray() const noexcept { return array_.get(); }
  Array* asArray() noexcept { return array_.get(); }

 private:
  explicit Value(Kind kind) noexcept : kind_(kind) {}

  Text text_;
  Kind kind_ = Kind::String;
  std::unique_ptr<Dict> dict_;
  std::unique_ptr<Array> array_;
};

struct Entry {
  Text key;
  Value value;
};

// A dictionary: entries sorted by key (byte order), unique keys.
class Dict {
 public:
  Dict() = default;
  // Takes entries in any order; of duplicate keys the last one wins.
  explicit Dict(std::vector<Entry> entries);

  size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  const Entry* begin() const noexcept { return entries_.data(); }
  const Entry* end() const noexcept { return entries_.data() + entries_.size(); }
  Entry* begin() noexcept { return entries_.data(); }
  Entry* end() noexcept { return entries_.data() + entries_.size(); }

  const Value* find(std::string_view key) const noexcept;
  Value* find(std::string_view key) noexcept;
  bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }

  // Inserts or replaces. Appending keys in ascending order costs no shifting.
  Value& set(std::string_view key, Value value);
  bool erase(std::string_view key);
  void clear() noexcept { entries_.clear(); }
  void reserve(size_t n) { entries_.reserve(n); }

  // Shorthands: the text of a scalar entry ("" when missing), and a nested dictionary
  // (nullptr when missing or not a dictionary).
  std::string_view text(std::string_view key) const noexcept;
  const Dict* dict(std::string_view key) const noexcept;
  Dict* dict(std::string_view key) noexcept;
  // The nested dictionary under key, created (replacing any non-dictionary value) when needed.
  Dict& ensureDict(std::string_view key);

  friend bool operator==(const Dict& a, const Dict& b);

 private:
  // Sorts by key and drops all but the last of equal keys.
  void normalize();

  std::vector<Entry> entries_;
};

bool operator==(const Value& a, const Value& b);

inline Value& Value::operator=(Value&& other) noexcept = default;
inline Value::~Value() = default;

}  // namespace engine::plist
