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

// Text of a key or a scalar: up to 15 bytes inline, longer text on the heap.
class Text {
 public:
  Text() noexcept { setInlineSize(0); }
  Text(std::string_view text) { assignNew(text); }  // NOLINT: implicit on purpose
  Text(const char* text) : Text(std::string_view(text)) {}
  Text(const Text& other) { assignNew(other.view()); }
  Text(Text&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.setInlineSize(0);
  }
  Text& operator=(const Text& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.setInlineSize(0);
    }
    return *this;
  }
  Text& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ~Text() { release(); }

  void assign(std::string_view text) {
    release();
    assignNew(text);
  }

  const char* data() const noexcept {
    return isHeap() ? heapPointer() : reinterpret_cast<const char*>(bytes_);
  }
  size_t size() const noexcept { return isHeap() ? heapSize() : kInline - bytes_[kInline]; }
  bool empty() const noexcept { return size() == 0; }
  std::string_view view() const noexcept { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }  // NOLINT

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

 private:
  // Inline: bytes_[0..14] hold the text and bytes_[15] holds 15 - size (so a 15-byte text is
  // followed by a zero byte). Heap: pointer in bytes_[0..7], 32-bit size in bytes_[8..11],
  // kHeapTag in bytes_[15].
  static constexpr size_t kInline = 15;
  static constexpr unsigned char kHeapTag = 0xFF;

  bool isHeap() const noexcept { return bytes_[kInline] == kHeapTag; }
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
  void setInlineSize(size_t n) noexcept {
    bytes_[n] = 0;
    bytes_[kInline] = static_cast<unsigned char>(kInline - n);
  }
  void release() noexcept {
    if (isHeap()) delete[] heapPointer();
    setInlineSize(0);
  }
  void assignNew(std::string_view text);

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
  Value() noexcept;  // an empty string
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  static Value string(std::string_view text) { return scalar(Kind::String, text); }
  static Value integer(int64_t n);
  static Value real(float x);
  static Value boolean(bool b) { return Value(b ? Kind::True : Kind::False); }
  // A scalar of any kind with the given text (text is ignored for True and False).
  static Value scalar(Kind kind, std::string_view text);
  static Value dict(Dict d);
  static Value array(Array items);

  Kind kind() const noexcept { return kind_; }
  bool isDict() const noexcept { return kind_ == Kind::Dict; }
  bool isArray() const noexcept { return kind_ == Kind::Array; }
  bool isScalar() const noexcept { return !isDict() && !isArray(); }

  // A scalar's text ("true" / "false" for booleans); "" for containers.
  std::string_view text() const noexcept;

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

}  // namespace engine::plist
