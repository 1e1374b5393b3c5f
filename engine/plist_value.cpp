/*
 * Holds a property list in memory as a tree of values. A scalar stays as text and is converted at
 * each numeric or boolean access, while a container hangs off its value on the heap. Short texts
 * live inside the Text object, longer ones in a heap block. A dictionary is a vector sorted by key
 * with no key twice, and lookup, insertion and comparison all rely on that order.
 */
#include "engine/plist_value.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/plist_convert.h"

namespace engine::plist {

// Overwrites bytes_ without releasing a heap block it may point to, so the caller must have dealt
// with the old content first.
void Text::assignNew(std::string_view text) {
  size_t n = text.size();
  unsigned char escape = 0;
  for (char c : text) {
    if (detail::kEscapeWidths.width[static_cast<unsigned char>(c)]) {
      escape = kEscapeBit;
      break;
    }
  }
  if (n <= kInline) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (n > 0) std::memcpy(bytes_, text.data(), n);
    // The last byte stores the unused room, not the length: a full inline text leaves zero there
    // apart from the escape bit.
    bytes_[kInline] = static_cast<unsigned char>((kInline - n) | escape);
    return;
  }
  // The length is kept in 32 bits; throwing before the allocation leaves nothing to free.
  if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("plist text too long");
  char* p = new char[n];
  std::memcpy(p, text.data(), n);
  auto size = static_cast<uint32_t>(n);
  std::memcpy(bytes_, &p, sizeof p);
  std::memcpy(bytes_ + 8, &size, sizeof size);
  std::memset(bytes_ + 12, 0, 3);
  bytes_[kInline] = static_cast<unsigned char>(kHeapBit | escape);
}

// Measures, copies and flags in one pass. The loop goes on to n == kInline so that the terminator
// of a text that exactly fills the room is still seen.
void Text::assignNew(const char* text) {
  unsigned char escape = 0;
  for (size_t n = 0; n <= kInline; ++n) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    if (c == 0) {
      if (n < kInline) std::memset(bytes_ + n, 0, kInline - n);
      bytes_[kInline] = static_cast<unsigned char>((kInline - n) | escape);
      return;
    }
    if (n < kInline) bytes_[n] = c;
    if (detail::kEscapeWidths.width[c]) escape = kEscapeBit;
  }
  assignNew(std::string_view(text));  // longer than fits inline
}

// ---- Value

Value::Value(const Value& other)
    : text_(other.text_),
      kind_(other.kind_),
      dict_(other.dict_ ? std::make_unique<Dict>(*other.dict_) : nullptr),
      array_(other.array_ ? std::make_unique<Array>(*other.array_) : nullptr) {}

Value& Value::operator=(const Value& other) {
  // The copy is complete before the old content goes, so a value from inside this one's own tree
  // can be assigned to it.
  if (this != &other) *this = Value(other);
  return *this;
}

Value Value::integer(int64_t n) {
  char buffer[kNumberTextSize];
  return scalar(Kind::Integer, std::string_view(buffer, formatInt64(n, buffer)));
}

Value Value::real(float x) {
  char buffer[kNumberTextSize];
  return scalar(Kind::Real, std::string_view(buffer, formatFloat(x, buffer)));
}

Value Value::scalar(Kind kind, std::string_view text) {
  // Container kinds ignore the text but still get an empty container, because comparison
  // dereferences it unchecked.
  if (kind == Kind::Dict) return dict(Dict());
  if (kind == Kind::Array) return array(Array());
  Value v(kind);
  if (kind != Kind::True && kind != Kind::False) v.text_.assign(text);
  return v;
}

Value Value::scalarOf(Kind kind, Text text) {
  if (kind == Kind::Dict || kind == Kind::Array || kind == Kind::True || kind == Kind::False) return scalar(kind, {});
  Value v(kind);
  v.text_ = std::move(text);
  return v;
}

Value Value::dict(Dict d) {
  Value v(Kind::Dict);
  v.dict_ = std::make_unique<Dict>(std::move(d));
  return v;
}

Value Value::array(Array items) {
  Value v(Kind::Array);
  v.array_ = std::make_unique<Array>(std::move(items));
  return v;
}

int Value::toInt() const { return plist::toInt(text()); }
float Value::toFloat() const { return plist::toFloat(text()); }
bool Value::toBool() const { return plist::toBool(text()); }

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  if (a.isDict()) return *a.asDict() == *b.asDict();
  if (a.isArray()) return *a.asArray() == *b.asArray();
  // Scalars compare as written, so the integers "1" and "01" differ.
  return a.text() == b.text();
}

// ---- Dict

namespace {

struct KeyLess {
  bool operator()(const Entry& e, std::string_view key) const noexcept { return e.key.view() < key; }
};

}  // namespace

Dict::Dict(std::vector<Entry> entries) : entries_(std::move(entries)) { normalize(); }

void Dict::normalize() {
  bool sorted = true;
  for (size_t i = 1; i < entries_.size() && sorted; ++i) {
    // The comparison is strict, so a repeated key also counts as unsorted.
    sorted = entries_[i - 1].key.view() < entries_[i].key.view();
  }
  if (sorted) return;
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.key.view() < b.key.view(); });
  // Of equal keys keep the last (the stable sort kept their order).
  size_t out = 0;
  // Keys b, a, b sort to a, b, b: the first b is skipped, the second moves to index 1, and index 2
  // is cut off. Moves go only to lower indexes, so the look ahead never meets a moved-from key.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i + 1 < entries_.size() && entries_[i + 1].key.view() == entries_[i].key.view()) continue;
    if (out != i) entries_[out] = std::move(entries_[i]);
    ++out;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(out), entries_.end());
}

const Value* Dict::find(std::string_view key) const noexcept {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess());
  return (it != entries_.end() && it->key.view() == key) ? &it->value : nullptr;
}

Value* Dict::find(std::string_view key) noexcept {
  return const_cast<Value*>(static_cast<const Dict*>(this)->find(key));
}

Value& Dict::set(std::string_view key, Value value) {
  // Keys arriving in ascending order are appended without a search. The returned reference holds
  // only until entries are next added or removed.
  if (entries_.empty() || entries_.back().key.view() < key) {
    entries_.push_back(Entry{Text(key), std::move(value)});
    return entries_.back().value;
  }
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess());
  if (it != entries_.end() && it->key.view() == key) {
    it->value = std::move(value);
    return it->value;
  }
  return entries_.insert(it, Entry{Text(key), std::move(value)})->value;
}

bool Dict::erase(std::string_view key) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess());
  if (it == entries_.end() || it->key.view() != key) return false;
  entries_.erase(it);
  return true;
}

std::string_view Dict::text(std::string_view key) const noexcept {
  const Value* v = find(key);
  // An absent key and an empty text give the same result.
  return v ? v->text() : std::string_view();
}

const Dict* Dict::dict(std::string_view key) const noexcept {
  const Value* v = find(key);
  return v ? v->asDict() : nullptr;
}

Dict* Dict::dict(std::string_view key) noexcept {
  Value* v = find(key);
  return v ? v->asDict() : nullptr;
}

Dict& Dict::ensureDict(std::string_view key) {
  Value* v = find(key);
  if (v && v->isDict()) return *v->asDict();
  // A value of another kind under this key is replaced and its content lost.
  return *set(key, Value::dict(Dict())).asDict();
}

bool operator==(const Dict& a, const Dict& b) {
  if (a.size() != b.size()) return false;
  // Both sides are sorted without duplicates, so pairing by position is enough and insertion order
  // does not matter.
  for (size_t i = 0; i < a.size(); ++i) {
    const Entry& x = a.begin()[i];
    const Entry& y = b.begin()[i];
    if (x.key != y.key || !(x.value == y.value)) return false;
  }
  return true;
}

}  // namespace engine::plist
