/*
 * Turns one game's snapshot into plist text and back, and checks its values. Encoder, Decoder,
 * TextDecoder and Checker offer the same set of methods, and SnapshotLayout's fields() walks a
 * game's fields over whichever one it is given, so writing, reading and checking follow one field
 * list. TextDecoder reads just the text Encoder writes and refuses the rest, while Decoder takes a
 * parsed dictionary, fills gaps with defaults and notes every deviation in a DecodeReport. Keys
 * are written and asked for in byte order throughout; both readers depend on it.
 */
#include "app/save_codec.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "app/index_keys.h"
#include "app/save_layouts.h"

namespace app {
namespace {

using engine::plist::Dict;
using engine::plist::Entry;
using engine::plist::Kind;
using engine::plist::StreamWriter;
using engine::plist::Value;

template <class T>
bool within(size_t i, const std::vector<T>& v) {
  return i < v.size();
}

// ---- writing

class Encoder {
 public:
  // Holds only a reference, so the writer must outlive the encoder. The dictionary around the
  // whole snapshot is opened and closed by encodeSnapshot, not here.
  explicit Encoder(StreamWriter& w) : w_(w) {}

  // Entries that the record lacks (a list shorter than its fixed range) are left out: the file
  // then shows the shortfall, which the reader rejects, rather than made-up cards.
  void cards(std::string_view key, const std::vector<CardDataType>& cards, int count) {
    w_.plainKey(key);
    w_.beginDict();
    // Cards go out in byte order of their keys, not in deal order: a count of 52 gives 0, 1, 10 to
    // 19, 2, 20 and so on. A count of 0 makes the last index -1 and writes an empty dictionary.
    forEachIndexKey(0, count - 1, [&](long long i, std::string_view k) {
      if (!within(static_cast<size_t>(i), cards)) return;
      w_.plainKey(k);
      card(cards[static_cast<size_t>(i)]);
    });
    w_.endDict();
  }

  // Merges the parallel vectors into one dictionary per card. `first` is the key of element 0:
  // with first 1 and count 52, keys 1 to 52 hold elements 0 to 51. A card that lacks a value in
  // one of the vectors is left out whole, never written in part. A null `tag` means the game keeps
  // no sprite tags.
  void positions(std::string_view key, const std::vector<float>& x, const std::vector<float>& y,
                 const std::vector<int>& z, const std::vector<int>* tag, int count, int first) {
    w_.plainKey(key);
    w_.beginDict();
    forEachIndexKey(first, first + count - 1, [&](long long k, std::string_view text) {
      auto i = static_cast<size_t>(k - first);
      if (!within(i, x) || !within(i, y) || !within(i, z) || (tag && !within(i, *tag))) return;
      w_.plainKey(text);
      w_.beginDict();
      w_.realEntry("POSX", x[i]);
      w_.realEntry("POSY", y[i]);
      // Tag belongs between POSY and Zorder because that is its place in byte order, where both
      // readers look for it.
      if (tag) {
        w_.integerEntry("Tag", (*tag)[i]);
      }
      w_.integerEntry("Zorder", z[i]);
      w_.endDict();
    });
    w_.endDict();
  }

  // Single numbers are stored as decimal text in a string element, not as an integer element; the
  // readers ask for Kind::String to match.
  void number(std::string_view key, int value) {
    w_.plainKey(key);
    numberText(value);
  }

  // Here the key is the array index itself, so a game whose piles start at 1 never writes element
  // 0. An empty pile still gets its key, with an empty dictionary. The span must reach `last`, as
  // it is indexed unchecked. The range is unused and only keeps the signature equal to Checker's.
  void piles(std::string_view key, std::span<const std::vector<int>> piles, int first, int last, IdRange) {
    w_.plainKey(key);
    w_.beginDict();
    forEachIndexKey(first, last, [&](long long p, std::string_view k) {
      w_.plainKey(k);
      idList(piles[static_cast<size_t>(p)]);
    });
    w_.endDict();
  }

  void tags(std::string_view key, const std::vector<int>& tags, int count) {
    w_.plainKey(key);
    w_.beginDict();
    // Keys count from 1 but the vector from 0: key "1" holds tags[0].
    forEachIndexKey(1, count, [&](long long p, std::string_view k) {
      if (!within(static_cast<size_t>(p - 1), tags)) return;
      w_.plainKey(k);
      numberText(tags[static_cast<size_t>(p - 1)]);
    });
    w_.endDict();
  }

  void foundations(std::string_view key, std::span<const std::vector<CardDataType>> piles) {
    w_.plainKey(key);
    w_.beginDict();
    forEachIndexKey(1, 4, [&](long long f, std::string_view k) {
      w_.plainKey(k);
      counted(piles[static_cast<size_t>(f)], [this](const CardDataType& c) { card(c); });
    });
    w_.endDict();
  }

  void ids(std::string_view key, const std::vector<int>& ids, IdRange) {
    w_.plainKey(key);
    idList(ids);
  }

  void scores(std::string_view key, const std::vector<ScoreData>& events) {
    w_.plainKey(key);
    counted(events, [this](const ScoreData& e) {
      w_.beginDict();
      w_.realEntry("PosX", e.PosX);
      w_.realEntry("PosY", e.PosY);
      w_.integerEntry("SocreInt", e.SocreInt);
      w_.endDict();
    });
  }

  // Writes as many covers as the list has. The count and the range are ignored here and are tested
  // by Checker.
  void covers(std::string_view key, const std::vector<ValueData>& covers, int, IdRange) {
    w_.plainKey(key);
    counted(covers, [this](const ValueData& c) {
      w_.beginDict();
      w_.integerEntry("LeftInt", c.LeftInt);
      w_.integerEntry("RightInt", c.RightInt);
      w_.endDict();
    });
  }

 private:
  // The field order is byte order, in which capitals come before small letters: _Color and
  // _WhichLine precede _isReverse. A new field must go in at its sorted place here and in the
  // card() of both readers.
  void card(const CardDataType& c) {
    w_.beginDict();
    w_.integerEntry("_Color", c._Color);
    w_.integerEntry("_WhichLine", c._WhichLine);
    w_.booleanEntry("_isReverse", c._isReverse);
    w_.integerEntry("_rowInt", c._rowInt);
    w_.integerEntry("_suit", c._suit);
    w_.integerEntry("_value", c._value);
    w_.endDict();
  }

  void numberText(int value) {
    char buffer[engine::plist::kNumberTextSize];
    w_.plainString(std::string_view(buffer, engine::plist::formatInt64(value, buffer)));
  }

  void idList(const std::vector<int>& ids) {
    counted(ids, [this](int id) { w_.integer(id); });
  }

  template <class T, class Write>
  void counted(const std::vector<T>& items, Write&& write) {
    // No length is stored; a reader takes it from the number of entries. The size is made signed
    // before 1 is subtracted, so an empty list ends at -1 and writes nothing, where an unsigned
    // size would wrap round.
    w_.beginDict();
    forEachIndexKey(0, static_cast<long long>(items.size()) - 1, [&](long long i, std::string_view k) {
      w_.plainKey(k);
      write(items[static_cast<size_t>(i)]);
    });
    w_.endDict();
  }

  StreamWriter& w_;
};

// ---- reading

bool canonicalInt(std::string_view text) {
  // Formats the parsed number again and compares the texts, so "007" fails: no number is formatted
  // with leading zeros.
  char buffer[engine::plist::kNumberTextSize];
  return text == std::string_view(buffer, engine::plist::formatInt64(engine::plist::toInt(text), buffer));
}

bool canonicalReal(std::string_view text) {
  // The converted number is dropped, since only the verdict on the text counts here; Decoder takes
  // the value itself from toFloat.
  float x;
  return engine::plist::isFloatText(text, x);
}

// One dictionary being read. Its entries are sorted by key, and the fields of a layout are
// visited in that same order, so each lookup walks on from the previous one instead of searching.
class Entries {
 public:
  // Keeps pointers into the dictionary, which must outlive this cursor and stay unchanged.
  explicit Entries(const Dict& d) : next_(d.begin()), end_(d.end()), size_(d.size()) {}
  // Keys must be asked for in rising byte order, because the cursor never goes back: a key that
  // sorts before the current entry gives null even if the dictionary holds it. Entries skipped on
  // the way are not counted, which is how allTaken() notices foreign keys.
  const Value* take(std::string_view key) {
    if (next_ != end_ && next_->key.size() == key.size() && std::memcmp(next_->key.data(), key.data(), key.size()) == 0) {
      ++taken_;  // the usual case: the next entry
      return &(next_++)->value;
    }
    while (next_ != end_ && next_->key.view() < key) ++next_;
    // A miss leaves the cursor where it stopped, so later keys are still found. With entries "0",
    // "1" and "3", asking for "2" stops at "3" and gives null, and asking for "3" then succeeds.
    if (next_ == end_ || next_->key.view() != key) return nullptr;
    ++taken_;
    return &(next_++)->value;
  }
  // Every entry was taken: the dictionary holds no key but those asked for.
  bool allTaken() const { return taken_ == size_; }

 private:
  const Entry* next_;
  const Entry* end_;
  size_t size_;
  size_t taken_ = 0;
};

// Reads with the lenient rules and keeps track of whether the dictionaries are exactly what the
// encoder writes: every expected key there, no other key, each value of the encoder's element
// kind and text.
class Decoder {
 public:
  // The report's flags are only ever cleared here, never set, so it has to start out complete and
  // canonical. A report used for a second read keeps the marks and the fault of the first.
  Decoder(const Dict& snapshot, DecodeReport& report) : top_(snapshot), report_(report) {}

  // Call after the fields: the snapshot holds no key the game does not write.
  void finish() { exact(top_); }

  void cards(std::string_view key, std::vector<CardDataType>& cards, int count) {
    // Filling with defaults first gives the vector its full length whatever the file holds. A card
    // not found keeps suit 0 and value 0, which Checker refuses, so the shortfall shows up there
    // although `complete` stays true.
    cards.assign(static_cast<size_t>(count), CardDataType{});
    const Dict* list = fixedList(key);
    if (!list) return;
    Entries entries(*list);
    forEachIndexKey(0, count - 1, [&](long long i, std::string_view k) { cards[static_cast<size_t>(i)] = card(entryDict(entries, k)); });
    exact(entries);
  }

  void positions(std::string_view key, std::vector<float>& x, std::vector<float>& y, std::vector<int>& z,
                 std::vector<int>* tag, int count, int first) {
    auto n = static_cast<size_t>(count);
    x.assign(n, 0.0f);
    y.assign(n, 0.0f);
    z.assign(n, 0);
    if (tag) tag->assign(n, 0);
    const Dict* list = fixedList(key);
    if (!list) return;
    Entries entries(*list);
    forEachIndexKey(first, first + count - 1, [&](long long k, std::string_view text) {
      const Dict* p = entryDict(entries, text);
      if (!p) return;
      auto i = static_cast<size_t>(k - first);
      // These reads share one forward cursor, so they must stay in key order. Reading Zorder
      // before Tag would move past Tag and return 0 for it.
      Entries fields(*p);
      x[i] = real(fields, "POSX");
      y[i] = real(fields, "POSY");
      if (tag) (*tag)[i] = integer(fields, "Tag");
      z[i] = integer(fields, "Zorder");
      exact(fields);
    });
    exact(entries);
  }

  void number(std::string_view key, int& value) { value = integer(top_, key, Kind::String); }

  void piles(std::string_view key, std::span<std::vector<int>> piles, int first, int last, IdRange) {
    const Dict* list = fixedList(key);
    if (!list) return;
    Entries entries(*list);
    forEachIndexKey(first, last, [&](long long p, std::string_view k) {
      const Value* v = entries.take(k);
      // A pile without an entry reads as empty and costs only the canonical mark; a gap inside a
      // pile makes the snapshot incomplete.
      if (!v) report_.canonical = false;
      idList(v, piles[static_cast<size_t>(p)], key);
    });
    exact(entries);
  }

  void tags(std::string_view key, std::vector<int>& tags, int count) {
    tags.assign(static_cast<size_t>(count), 0);
    const Dict* list = fixedList(key);
    if (!list) return;
    Entries entries(*list);
    forEachIndexKey(1, count, [&](long long p, std::string_view k) { tags[static_cast<size_t>(p - 1)] = integer(entries, k, Kind::String); });
    exact(entries);
  }

  void foundations(std::string_view key, std::span<std::vector<CardDataType>> piles) {
    const Dict* list = fixedList(key);
    if (!list) return;
    Entries entries(*list);
    forEachIndexKey(1, 4, [&](long long f, std::string_view k) {
      const Value* v = entries.take(k);
      if (!v) report_.canonical = false;
      counted(v, piles[static_cast<size_t>(f)], key, [this](const Value& e, CardDataType& c) {
        // Returning false makes counted() report a gap and drop the whole foundation, because a
        // card left out in the middle would shift the meaning of the ones above it.
        if (!e.isDict()) return false;
        c = card(e.asDict());
        return true;
      });
    });
    exact(entries);
  }

  void ids(std::string_view key, std::vector<int>& ids, IdRange) { idList(top(key), ids, key); }

  void scores(std::string_view key, std::vector<ScoreData>& events) {
    counted(top(key), events, key, [this](const Value& e, ScoreData& s) {
      const Dict* d = e.asDict();
      if (!d) return false;
      Entries fields(*d);
      s.PosX = real(fields, "PosX");
      s.PosY = real(fields, "PosY");
      s.SocreInt = integer(fields, "SocreInt");
      exact(fields);
      return true;
    });
  }

  void covers(std::string_view key, std::vector<ValueData>& covers, int, IdRange) {
    counted(top(key), covers, key, [this](const Value& e, ValueData& c) {
      const Dict* d = e.asDict();
      if (!d) return false;
      Entries fields(*d);
      c.LeftInt = integer(fields, "LeftInt");
      c.RightInt = integer(fields, "RightInt");
      exact(fields);
      return true;
    });
  }

 private:
  const Value* top(std::string_view key) {
    const Value* v = top_.take(key);
    if (!v) report_.canonical = false;
    return v;
  }

  // Null tells the caller to keep the defaults it has set, both for an absent list and for a value
  // of another kind.
  const Dict* fixedList(std::string_view key) {
    const Value* v = top(key);
    if (v && !v->isDict()) report_.canonical = false;
    return v ? v->asDict() : nullptr;
  }

  // An entry of a fixed list; a missing one (or one that is not a dictionary) reads as empty.
  const Dict* entryDict(Entries& list, std::string_view key) {
    const Value* v = list.take(key);
    if (!v || !v->isDict()) {
      report_.canonical = false;
      return nullptr;
    }
    return v->asDict();
  }

  // Unknown keys cost the canonical mark only; the values that were read stay usable.
  void exact(const Entries& d) {
    if (!d.allTaken()) report_.canonical = false;
  }

  void gap(std::string_view list, long long index) {
    report_.complete = false;
    report_.canonical = false;
    // Only the first gap is described. The list name is printed with an explicit length because a
    // string_view need not end in a zero byte, and snprintf cuts the line at 127 characters.
    if (report_.fault.empty()) {
      char line[128];
      std::snprintf(line, sizeof line, "%.*s has no entry %lld", static_cast<int>(list.size()), list.data(), index);
      report_.fault = line;
    }
  }

  // A counted list: entries "0".."N-1", N = the number of entries. A missing list reads empty;
  // a list with a gap is incomplete.
  template <class T, class Read>
  void counted(const Value* v, std::vector<T>& out, std::string_view name, Read&& read) {
    out.clear();
    if (!v) return;
    const Dict* list = v->asDict();
    if (!list) {
      report_.canonical = false;
      return;
    }
    // The length is the number of entries, whatever their keys are. Keys "0", "1" and "3" give
    // length 3, so index 2 is looked for, not found and reported as the gap.
    out.resize(list->size());
    Entries entries(*list);
    bool whole = true;
    forEachIndexKey(0, static_cast<long long>(list->size()) - 1, [&](long long i, std::string_view k) {
      // The walk cannot be stopped from inside, so the remaining calls fall through. As it runs in
      // byte order, a list of 12 entries lacking both 2 and 10 reports 10.
      if (!whole) return;
      const Value* e = entries.take(k);
      if (!e || !read(*e, out[static_cast<size_t>(i)])) {
        gap(name, i);
        whole = false;
      }
    });
    // A broken list is emptied rather than cut short. No exact() is needed for a whole one: N
    // different keys found among N entries leave no room for another.
    if (!whole) out.clear();
  }

  void idList(const Value* v, std::vector<int>& ids, std::string_view name) {
    counted(v, ids, name, [this](const Value& e, int& id) {
      // A scalar of another kind is still converted and only loses the canonical mark; a container
      // in place of a number counts as a gap.
      if (!e.isScalar()) return false;
      if (e.kind() != Kind::Integer || !canonicalInt(e.text())) report_.canonical = false;
      id = e.toInt();
      return true;
    });
  }

  CardDataType card(const Dict* d) {
    CardDataType c;
    if (!d) return c;
    Entries fields(*d);
    c._Color = integer(fields, "_Color");
    c._WhichLine = integer(fields, "_WhichLine");
    c._isReverse = boolean(fields, "_isReverse");
    c._rowInt = integer(fields, "_rowInt");
    c._suit = integer(fields, "_suit");
    c._value = integer(fields, "_value");
    exact(fields);
    return c;
  }

  const Value* scalar(Entries& d, std::string_view key) {
    const Value* v = d.take(key);
    if (!v) report_.canonical = false;
    return v;
  }

  // A whole number, written as an <integer> element or, for the decimal texts, a <string>.
  int integer(Entries& d, std::string_view key, Kind written = Kind::Integer) {
    const Value* v = scalar(d, key);
    if (!v) return 0;
    // A wrong element kind or an odd spelling of the number only clears the mark; the value is
    // used all the same.
    if (v->kind() != written || !canonicalInt(v->text())) report_.canonical = false;
    return v->toInt();
  }

  float real(Entries& d, std::string_view key) {
    const Value* v = scalar(d, key);
    if (!v) return 0.0f;
    if (v->kind() != Kind::Real || !canonicalReal(v->text())) report_.canonical = false;
    return v->toFloat();
  }

  bool boolean(Entries& d, std::string_view key) {
    const Value* v = scalar(d, key);
    if (!v) return false;
    if (v->kind() != Kind::True && v->kind() != Kind::False) report_.canonical = false;
    return v->toBool();
  }

  Entries top_;
  DecodeReport& report_;
};

// ---- reading the writer's own text
//
// The same walk as the encoder's, reading where it writes: it accepts exactly the text the
// encoder gives for the record it reads, so a snapshot it reads is one the lenient decoder
// would read the same and find canonical.

// The text formatInt64 gives for an int: "0", or an optional '-' and digits without a leading 0.
bool exactInt(std::string_view t, int& out) {
  // Ten digits at most keep the sum far inside long long, and the int limits are tested
  // afterwards: 2147483648 passes the loop but not the range. A lone "-" fails because no digit
  // follows, and "-0" because a leading 0 is allowed only in the text "0".
  size_t i = t.starts_with('-') ? 1 : 0;
  if (i == t.size() || t.size() - i > 10 || (t[i] == '0' && t.size() != 1)) return false;
  long long v = 0;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j] < '0' || t[j] > '9') return false;
    v = v * 10 + (t[j] - '0');
  }
  if (i) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// kReals: false when a real's text is only checked for its form (the slowest part of a read: a
// text longer than six digits is converted both ways).
template <bool kReals>
class TextDecoder {
 public:
  // The methods return no error. A mismatch is left with the reader, and readSnapshotText asks it
  // for the verdict once at the end, so the record means nothing before that.
  explicit TextDecoder(engine::plist::StreamReader& r) : r_(r) {}

  void cards(std::string_view key, std::vector<CardDataType>& cards, int count) {
    r_.key(key);
    // resize, unlike the assign in Decoder, may leave old values in a reused record. That is
    // enough because an accepted text overwrites every field, and a refused one makes the record
    // worthless anyway.
    cards.resize(static_cast<size_t>(count));
    r_.beginDict();
    forEachIndexKey(0, count - 1, [&](long long i, std::string_view k) {
      r_.key(k);
      card(cards[static_cast<size_t>(i)]);
    });
    r_.endDict();
  }

  void positions(std::string_view key, std::vector<float>& x, std::vector<float>& y, std::vector<int>& z,
                 std::vector<int>* tag, int count, int first) {
    auto n = static_cast<size_t>(count);
    x.resize(n);
    y.resize(n);
    z.resize(n);
    if (tag) tag->resize(n);
    r_.key(key);
    r_.beginDict();
    forEachIndexKey(first, first + count - 1, [&](long long k, std::string_view text) {
      auto i = static_cast<size_t>(k - first);
      r_.key(text);
      r_.beginDict();
      x[i] = real("POSX");
      y[i] = real("POSY");
      if (tag) (*tag)[i] = integer("Tag");
      z[i] = integer("Zorder");
      r_.endDict();
    });
    r_.endDict();
  }

  void number(std::string_view key, int& value) { value = integer(key, Kind::String); }

  void piles(std::string_view key, std::span<std::vector<int>> piles, int first, int last, IdRange) {
    r_.key(key);
    r_.beginDict();
    forEachIndexKey(first, last, [&](long long p, std::string_view k) {
      r_.key(k);
      idList(piles[static_cast<size_t>(p)]);
    });
    r_.endDict();
  }

  void tags(std::string_view key, std::vector<int>& tags, int count) {
    tags.resize(static_cast<size_t>(count));
    r_.key(key);
    r_.beginDict();
    forEachIndexKey(1, count, [&](long long p, std::string_view k) { tags[static_cast<size_t>(p - 1)] = integer(k, Kind::String); });
    r_.endDict();
  }

  void foundations(std::string_view key, std::span<std::vector<CardDataType>> piles) {
    r_.key(key);
    r_.beginDict();
    forEachIndexKey(1, 4, [&](long long f, std::string_view k) {
      r_.key(k);
      counted(piles[static_cast<size_t>(f)], [this](CardDataType& c) { card(c); });
    });
    r_.endDict();
  }

  void ids(std::string_view key, std::vector<int>& ids, IdRange) {
    r_.key(key);
    idList(ids);
  }

  void scores(std::string_view key, std::vector<ScoreData>& events) {
    r_.key(key);
    counted(events, [this](ScoreData& e) {
      r_.beginDict();
      e.PosX = real("PosX");
      e.PosY = real("PosY");
      e.SocreInt = integer("SocreInt");
      r_.endDict();
    });
  }

  void covers(std::string_view key, std::vector<ValueData>& covers, int, IdRange) {
    r_.key(key);
    counted(covers, [this](ValueData& c) {
      r_.beginDict();
      c.LeftInt = integer("LeftInt");
      c.RightInt = integer("RightInt");
      r_.endDict();
    });
  }

 private:
  void card(CardDataType& c) {
    r_.beginDict();
    c._Color = integer("_Color");
    c._WhichLine = integer("_WhichLine");
    r_.key("_isReverse");
    r_.boolean(c._isReverse);
    c._rowInt = integer("_rowInt");
    c._suit = integer("_suit");
    c._value = integer("_value");
    r_.endDict();
  }

  // Inlined where they are called, so that each key is compared as the constant it is.
  [[gnu::always_inline]] int scalarInt(Kind kind) {
    // Starts at 0 so that the result is defined even when the reader stores nothing.
    int n = 0;
    r_.integer(kind, n);
    return n;
  }

  [[gnu::always_inline]] int integer(std::string_view key, Kind kind = Kind::Integer) {
    r_.key(key);
    return scalarInt(kind);
  }

  [[gnu::always_inline]] float real(std::string_view key) {
    r_.key(key);
    std::string_view t;
    // The element is read before kReals is looked at, so the reader moves past it in the form
    // check too. With kReals false each position comes back as 0.
    if (!r_.scalar(Kind::Real, t) || !kReals) return 0.0f;
    float x = 0.0f;
    if (!engine::plist::isFloatText(t, x)) r_.reject();
    return x;
  }

  void idList(std::vector<int>& ids) {
    counted(ids, [this](int& id) { id = scalarInt(Kind::Integer); });
  }

  // A counted list: its keys must be "0".."N-1" in byte order, N the number of entries. Entries
  // go to the index their key names; the order is checked once the list is read. An index is
  // taken only when the text left can still hold the entries before it, so no key sizes the list
  // beyond what the text holds.
  template <class T, class Read>
  void counted(std::vector<T>& out, Read&& read) {
    constexpr long long kLongest = 1 << 16;  // longer lists are read the lenient way
    // The shortest entry the writer writes: "<key>0</key>", a line end and a "<true/>" line.
    constexpr size_t kShortestEntry = 21;
    out.clear();
    order_.clear();
    r_.beginDict();
    while (!r_.atEnd()) {
      std::string_view k;
      // The last test limits how far an index may lie ahead. With 3 entries read and 210
      // characters left, at most 210 / 21 = 10 more can follow, so an index above 13 is refused
      // before the list is resized for it.
      int i = -1;
      if (!r_.nextKey(k) || !exactInt(k, i) || i < 0 || i >= kLongest ||
          static_cast<size_t>(i) > order_.size() + r_.remaining() / kShortestEntry) {
        r_.reject();
        break;
      }
      // Byte order brings "10" before "2", so the list grows to 11 elements first and 2 to 9 are
      // filled in later.
      if (out.size() <= static_cast<size_t>(i)) out.resize(static_cast<size_t>(i) + 1);
      read(out[static_cast<size_t>(i)]);
      order_.push_back(i);
    }
    r_.endDict();
    // Equal sizes alone do not prove the keys right: 0, 0, 2 makes three elements from three
    // entries. Comparing with the expected walk 0, 1, 2 then finds the repeated 0. An empty list
    // passes.
    bool inOrder = out.size() == order_.size();
    size_t j = 0;
    if (inOrder) {
      forEachIndexKey(0, static_cast<long long>(order_.size()) - 1, [&](long long i, std::string_view) {
        if (order_[j++] != i) inOrder = false;
      });
    }
    if (!inOrder) r_.reject();
  }

  engine::plist::StreamReader& r_;
  // Indices of the list being read, in the order of the text. It is a member so that its memory is
  // reused from list to list, which also means that counted() must not be called from within its
  // own `read`.
  std::vector<int> order_;
};

// ---- checking

class Checker {
 public:
  // Empty as long as nothing wrong was found.
  std::string fault;

  void cards(std::string_view key, const std::vector<CardDataType>& cards, int count) {
    if (cards.size() != static_cast<size_t>(count)) return fail(key, "holds %zu cards, not %d", cards.size(), count);
    cardValues(key, cards);
  }

  void positions(std::string_view key, const std::vector<float>& x, const std::vector<float>& y,
                 const std::vector<int>& z, const std::vector<int>* tag, int count, int) {
    // Only the lengths are compared; coordinates, z-orders and tags may have any value.
    auto n = static_cast<size_t>(count);
    if (x.size() != n || y.size() != n || z.size() != n || (tag && tag->size() != n)) {
      fail(key, "does not hold %d positions", count);
    }
  }

  // Any number passes; the method exists because the layout calls it on every visitor.
  void number(std::string_view, int) {}

  void piles(std::string_view key, std::span<const std::vector<int>> piles, int first, int last, IdRange range) {
    // Each id is tested on its own, so a card named twice, or in two piles, passes this check.
    for (int p = first; p <= last; ++p) idsWithin(key, piles[static_cast<size_t>(p)], range);
  }

  void tags(std::string_view key, const std::vector<int>& tags, int count) {
    if (tags.size() != static_cast<size_t>(count)) fail(key, "holds %zu tags, not %d", tags.size(), count);
  }

  void foundations(std::string_view key, std::span<const std::vector<CardDataType>> piles) {
    for (int f = 1; f <= 4; ++f) cardValues(key, piles[static_cast<size_t>(f)]);
  }

  void ids(std::string_view key, const std::vector<int>& ids, IdRange range) { idsWithin(key, ids, range); }

  void scores(std::string_view, const std::vector<ScoreData>&) {}

  // A cover of 0 means that no card lies there, so the range given must include 0.
  void covers(std::string_view key, const std::vector<ValueData>& covers, int count, IdRange range) {
    if (covers.size() != static_cast<size_t>(count)) return fail(key, "holds %zu covers, not %d", covers.size(), count);
    for (const ValueData& c : covers) {
      idWithin(key, c.LeftInt, range);
      idWithin(key, c.RightInt, range);
    }
  }

 private:
  // Stops at the first bad card. The default card of the lenient reader, suit 0 and value 0, is
  // caught here.
  void cardValues(std::string_view key, const std::vector<CardDataType>& cards) {
    for (size_t i = 0; i < cards.size(); ++i) {
      const CardDataType& c = cards[i];
      if (c._suit < 1 || c._suit > 4 || c._value < 1 || c._value > 13) {
        return fail(key, "has a card %zu of suit %d and value %d", i, c._suit, c._value);
      }
    }
  }

  void idsWithin(std::string_view key, const std::vector<int>& ids, IdRange range) {
    for (int id : ids) idWithin(key, id, range);
  }

  void idWithin(std::string_view key, int id, IdRange range) {
    // Both ends of the range are allowed.
    if (id < range.low || id > range.high) fail(key, "names card %d, outside %d..%d", id, range.low, range.high);
  }

  // Keeps the first fault: "<key> <what>".
  template <class... Args>
  void fail(std::string_view key, const char* format, Args... args) {
    // Later faults are dropped, so the text names the first one in layout order. The arguments
    // must fit the format, size_t with %zu and int with %d. The key is added outside the buffer,
    // so only the rest can be cut.
    if (!fault.empty()) return;
    char what[128];
    std::snprintf(what, sizeof what, format, args...);
    fault.assign(key);
    fault += ' ';
    fault += what;
  }
};

}  // namespace

// Checks nothing itself: a snapshot with short fixed lists is written without the entries it
// lacks.
template <class Snapshot>
void encodeSnapshot(StreamWriter& w, const Snapshot& s) {
  Encoder io(w);
  w.beginDict();
  SnapshotLayout<Snapshot>::fields(io, s);
  w.endDict();
}

// Always returns a snapshot, however poor the input; only the report tells how well it was read.
// Without one from the caller a local report is filled and thrown away, so Decoder need not test
// for null.
template <class Snapshot>
Snapshot decodeSnapshot(const Dict& d, DecodeReport* report) {
  DecodeReport local;
  DecodeReport& r = report ? *report : local;
  Snapshot s;
  Decoder io(d, r);
  SnapshotLayout<Snapshot>::fields(io, s);
  // Must follow the fields: before them, every key would still count as not asked for.
  io.finish();
  return s;
}

namespace {

// Opens the outer dictionary that encodeSnapshot writes and takes the result from finished()
// alone, after the closing step, so a mismatch at any point makes the whole text fail.
template <bool kReals, class Snapshot>
bool readSnapshotText(std::string_view text, Snapshot& s) {
  engine::plist::StreamReader r(text, engine::plist::kPieceDepth);
  TextDecoder<kReals> io(r);
  r.beginDict();
  SnapshotLayout<Snapshot>::fields(io, s);
  r.endDict();
  return r.finished();
}

}  // namespace

// On false, `s` may be partly overwritten. The caller then has to read the text another way, such
// as parsing it for decodeSnapshot.
template <class Snapshot>
bool decodeSnapshotText(std::string_view text, Snapshot& s) {
  return readSnapshotText<true>(text, s);
}

// Walks the text as a full read does but does not convert reals, so a text that passes can still
// fail decodeSnapshotText over a badly written real. `scratch` ends up with zero positions and is
// no usable snapshot.
template <class Snapshot>
bool hasSnapshotForm(std::string_view text, Snapshot& scratch) {
  return readSnapshotText<false>(text, scratch);
}

template <class Snapshot>
std::string snapshotFault(const Snapshot& s) {
  Checker io;
  SnapshotLayout<Snapshot>::fields(io, s);
  return io.fault;
}

// The template bodies are in this source file, so other sources can link only the types
// instantiated here. A new snapshot type needs its own line below, besides its SnapshotLayout.
#define APP_SNAPSHOT_CODEC(S)                                                      \
  template void encodeSnapshot<S>(StreamWriter&, const S&);                        \
  template S decodeSnapshot<S>(const Dict&, DecodeReport*);                        \
  template bool decodeSnapshotText<S>(std::string_view, S&);                       \
  template bool hasSnapshotForm<S>(std::string_view, S&);                          \
  template std::string snapshotFault<S>(const S&);

APP_SNAPSHOT_CODEC(KlondikeUserData)
APP_SNAPSHOT_CODEC(SpiderUserData)
APP_SNAPSHOT_CODEC(FreeCellUserData)
APP_SNAPSHOT_CODEC(PyramidUserData)
APP_SNAPSHOT_CODEC(TripeaksUserData)

#undef APP_SNAPSHOT_CODEC

}  // namespace app
