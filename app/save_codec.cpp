#include "app/save_codec.h"

#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "app/index_keys.h"
#include "app/save_layouts.h"

namespace app {
namespace {

using engine::plist::Dict;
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
  explicit Encoder(StreamWriter& w) : w_(w) {}

  // Entries that the record lacks (a list shorter than its fixed range) are left out: the file
  // then shows the shortfall, which the reader rejects, rather than made-up cards.
  void cards(std::string_view key, const std::vector<CardDataType>& cards, int count) {
    w_.key(key);
    w_.beginDict();
    forEachIndexKey(0, count - 1, [&](long long i, std::string_view k) {
      if (!within(static_cast<size_t>(i), cards)) return;
      w_.key(k);
      card(cards[static_cast<size_t>(i)]);
    });
    w_.endDict();
  }

  void positions(std::string_view key, const std::vector<float>& x, const std::vector<float>& y,
                 const std::vector<int>& z, const std::vector<int>* tag, int count, int first) {
    w_.key(key);
    w_.beginDict();
    forEachIndexKey(first, first + count - 1, [&](long long k, std::string_view text) {
      auto i = static_cast<size_t>(k - first);
      if (!within(i, x) || !within(i, y) || !within(i, z) || (tag && !within(i, *tag))) return;
      w_.key(text);
      w_.beginDict();
      w_.key("POSX");
      w_.real(x[i]);
      w_.key("POSY");
      w_.real(y[i]);
      if (tag) {
        w_.key("Tag");
        w_.integer((*tag)[i]);
      }
      w_.key("Zorder");
      w_.integer(z[i]);
      w_.endDict();
    });
    w_.endDict();
  }

  void number(std::string_view key, int value) {
    w_.key(key);
    numberText(value);
  }

  void piles(std::string_view key, std::span<const std::vector<int>> piles, int first, int last, IdRange) {
    w_.key(key);
    w_.beginDict();
    forEachIndexKey(first, last, [&](long long p, std::string_view k) {
      w_.key(k);
      idList(piles[static_cast<size_t>(p)]);
    });
    w_.endDict();
  }

  void tags(std::string_view key, const std::vector<int>& tags, int count) {
    w_.key(key);
    w_.beginDict();
    forEachIndexKey(1, count, [&](long long p, std::string_view k) {
      if (!within(static_cast<size_t>(p - 1), tags)) return;
      w_.key(k);
      numberText(tags[static_cast<size_t>(p - 1)]);
    });
    w_.endDict();
  }

  void foundations(std::string_view key, std::span<const std::vector<CardDataType>> piles) {
    w_.key(key);
    w_.beginDict();
    forEachIndexKey(1, 4, [&](long long f, std::string_view k) {
      w_.key(k);
      counted(piles[static_cast<size_t>(f)], [this](const CardDataType& c) { card(c); });
    });
    w_.endDict();
  }

  void ids(std::string_view key, const std::vector<int>& ids, IdRange) {
    w_.key(key);
    idList(ids);
  }

  void scores(std::string_view key, const std::vector<ScoreData>& events) {
    w_.key(key);
    counted(events, [this](const ScoreData& e) {
      w_.beginDict();
      w_.key("PosX");
      w_.real(e.PosX);
      w_.key("PosY");
      w_.real(e.PosY);
      w_.key("SocreInt");
      w_.integer(e.SocreInt);
      w_.endDict();
    });
  }

  void covers(std::string_view key, const std::vector<ValueData>& covers, int, IdRange) {
    w_.key(key);
    counted(covers, [this](const ValueData& c) {
      w_.beginDict();
      w_.key("LeftInt");
      w_.integer(c.LeftInt);
      w_.key("RightInt");
      w_.integer(c.RightInt);
      w_.endDict();
    });
  }

 private:
  void card(const CardDataType& c) {
    w_.beginDict();
    w_.key("_Color");
    w_.integer(c._Color);
    w_.key("_WhichLine");
    w_.integer(c._WhichLine);
    w_.key("_isReverse");
    w_.boolean(c._isReverse);
    w_.key("_rowInt");
    w_.integer(c._rowInt);
    w_.key("_suit");
    w_.integer(c._suit);
    w_.key("_value");
    w_.integer(c._value);
    w_.endDict();
  }

  void numberText(int value) {
    char buffer[engine::plist::kNumberTextSize];
    w_.string(std::string_view(buffer, engine::plist::formatInt64(value, buffer)));
  }

  void idList(const std::vector<int>& ids) {
    counted(ids, [this](int id) { w_.integer(id); });
  }

  template <class T, class Write>
  void counted(const std::vector<T>& items, Write&& write) {
    w_.beginDict();
    forEachIndexKey(0, static_cast<long long>(items.size()) - 1, [&](long long i, std::string_view k) {
      w_.key(k);
      write(items[static_cast<size_t>(i)]);
    });
    w_.endDict();
  }

  StreamWriter& w_;
};

// ---- reading

bool canonicalInt(std::string_view text) {
  char buffer[engine::plist::kNumberTextSize];
  return text == std::string_view(buffer, engine::plist::formatInt64(engine::plist::toInt(text), buffer));
}

bool canonicalReal(std::string_view text) {
  char buffer[engine::plist::kNumberTextSize];
  return text == std::string_view(buffer, engine::plist::formatFloat(engine::plist::toFloat(text), buffer));
}

// Reads with the lenient rules and keeps track of whether the dictionaries are exactly what the
// encoder writes: every expected key there, no other key, each value of the encoder's element
// kind and text.
class Decoder {
 public:
  Decoder(const Dict& snapshot, DecodeReport& report) : top_(snapshot), report_(report) {}

  // Call after the fields: the snapshot holds no key the game does not write.
  void finish() { exact(top_, topFound_); }

  void cards(std::string_view key, std::vector<CardDataType>& cards, int count) {
    cards.assign(static_cast<size_t>(count), CardDataType{});
    const Dict* list = fixedList(key);
    if (!list) return;
    size_t found = 0;
    forEachIndexKey(0, count - 1, [&](long long i, std::string_view k) {
      cards[static_cast<size_t>(i)] = card(entryDict(*list, k, found));
    });
    exact(*list, found);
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
    size_t found = 0;
    forEachIndexKey(first, first + count - 1, [&](long long k, std::string_view text) {
      const Dict* p = entryDict(*list, text, found);
      if (!p) return;
      auto i = static_cast<size_t>(k - first);
      size_t inner = 0;
      x[i] = real(*p, "POSX", inner);
      y[i] = real(*p, "POSY", inner);
      z[i] = integer(*p, "Zorder", inner);
      if (tag) (*tag)[i] = integer(*p, "Tag", inner);
      exact(*p, inner);
    });
    exact(*list, found);
  }

  void number(std::string_view key, int& value) { value = numberText(top_, key, topFound_); }

  void piles(std::string_view key, std::span<std::vector<int>> piles, int first, int last, IdRange) {
    const Dict* list = fixedList(key);
    if (!list) return;
    size_t found = 0;
    forEachIndexKey(first, last, [&](long long p, std::string_view k) {
      const Value* v = list->find(k);
      if (!v) {
        report_.canonical = false;
        return;
      }
      ++found;
      idList(v, piles[static_cast<size_t>(p)], key);
    });
    exact(*list, found);
  }

  void tags(std::string_view key, std::vector<int>& tags, int count) {
    tags.assign(static_cast<size_t>(count), 0);
    const Dict* list = fixedList(key);
    if (!list) return;
    size_t found = 0;
    forEachIndexKey(1, count, [&](long long p, std::string_view k) { tags[static_cast<size_t>(p - 1)] = numberText(*list, k, found); });
    exact(*list, found);
  }

  void foundations(std::string_view key, std::span<std::vector<CardDataType>> piles) {
    const Dict* list = fixedList(key);
    if (!list) return;
    size_t found = 0;
    forEachIndexKey(1, 4, [&](long long f, std::string_view k) {
      const Value* v = list->find(k);
      if (!v) {
        report_.canonical = false;
        return;
      }
      ++found;
      counted(v, piles[static_cast<size_t>(f)], key, [this](const Value& e, CardDataType& c) {
        if (!e.isDict()) return false;
        c = card(e.asDict());
        return true;
      });
    });
    exact(*list, found);
  }

  void ids(std::string_view key, std::vector<int>& ids, IdRange) { idList(top(key), ids, key); }

  void scores(std::string_view key, std::vector<ScoreData>& events) {
    counted(top(key), events, key, [this](const Value& e, ScoreData& s) {
      const Dict* d = e.asDict();
      if (!d) return false;
      size_t found = 0;
      s.PosX = real(*d, "PosX", found);
      s.PosY = real(*d, "PosY", found);
      s.SocreInt = integer(*d, "SocreInt", found);
      exact(*d, found);
      return true;
    });
  }

  void covers(std::string_view key, std::vector<ValueData>& covers, int, IdRange) {
    counted(top(key), covers, key, [this](const Value& e, ValueData& c) {
      const Dict* d = e.asDict();
      if (!d) return false;
      size_t found = 0;
      c.LeftInt = integer(*d, "LeftInt", found);
      c.RightInt = integer(*d, "RightInt", found);
      exact(*d, found);
      return true;
    });
  }

 private:
  const Value* top(std::string_view key) {
    const Value* v = top_.find(key);
    if (v) {
      ++topFound_;
    } else {
      report_.canonical = false;
    }
    return v;
  }

  const Dict* fixedList(std::string_view key) {
    const Value* v = top(key);
    if (v && !v->isDict()) report_.canonical = false;
    return v ? v->asDict() : nullptr;
  }

  // An entry of a fixed list; a missing one (or one that is not a dictionary) reads as empty.
  const Dict* entryDict(const Dict& list, std::string_view key, size_t& found) {
    const Value* v = list.find(key);
    if (!v || !v->isDict()) {
      report_.canonical = false;
      if (v) ++found;
      return nullptr;
    }
    ++found;
    return v->asDict();
  }

  void exact(const Dict& d, size_t found) {
    if (found != d.size()) report_.canonical = false;
  }

  void gap(std::string_view list, size_t index) {
    report_.complete = false;
    report_.canonical = false;
    if (report_.fault.empty()) {
      char line[128];
      std::snprintf(line, sizeof line, "%.*s has no entry %zu", static_cast<int>(list.size()), list.data(), index);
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
    out.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      const Value* e = list->find(IndexKey(static_cast<long long>(i)).view());
      if (!e || !read(*e, out[i])) {
        gap(name, i);
        out.resize(i);
        return;
      }
    }
  }

  void idList(const Value* v, std::vector<int>& ids, std::string_view name) {
    counted(v, ids, name, [this](const Value& e, int& id) {
      if (!e.isScalar()) return false;
      if (e.kind() != Kind::Integer || !canonicalInt(e.text())) report_.canonical = false;
      id = e.toInt();
      return true;
    });
  }

  CardDataType card(const Dict* d) {
    CardDataType c;
    if (!d) return c;
    size_t found = 0;
    c._Color = integer(*d, "_Color", found);
    c._WhichLine = integer(*d, "_WhichLine", found);
    c._isReverse = boolean(*d, "_isReverse", found);
    c._rowInt = integer(*d, "_rowInt", found);
    c._suit = integer(*d, "_suit", found);
    c._value = integer(*d, "_value", found);
    exact(*d, found);
    return c;
  }

  const Value* scalar(const Dict& d, std::string_view key, size_t& found) {
    const Value* v = d.find(key);
    if (!v) {
      report_.canonical = false;
      return nullptr;
    }
    ++found;
    return v;
  }

  int integer(const Dict& d, std::string_view key, size_t& found) {
    const Value* v = scalar(d, key, found);
    if (!v) return 0;
    if (v->kind() != Kind::Integer || !canonicalInt(v->text())) report_.canonical = false;
    return v->toInt();
  }

  int numberText(const Dict& d, std::string_view key, size_t& found) {
    const Value* v = scalar(d, key, found);
    if (!v) return 0;
    if (v->kind() != Kind::String || !canonicalInt(v->text())) report_.canonical = false;
    return v->toInt();
  }

  float real(const Dict& d, std::string_view key, size_t& found) {
    const Value* v = scalar(d, key, found);
    if (!v) return 0.0f;
    if (v->kind() != Kind::Real || !canonicalReal(v->text())) report_.canonical = false;
    return v->toFloat();
  }

  bool boolean(const Dict& d, std::string_view key, size_t& found) {
    const Value* v = scalar(d, key, found);
    if (!v) return false;
    if (v->kind() != Kind::True && v->kind() != Kind::False) report_.canonical = false;
    return v->toBool();
  }

  const Dict& top_;
  DecodeReport& report_;
  size_t topFound_ = 0;
};

// ---- checking

class Checker {
 public:
  std::string fault;

  void cards(std::string_view key, const std::vector<CardDataType>& cards, int count) {
    if (cards.size() != static_cast<size_t>(count)) return fail(key, "holds %zu cards, not %d", cards.size(), count);
    cardValues(key, cards);
  }

  void positions(std::string_view key, const std::vector<float>& x, const std::vector<float>& y,
                 const std::vector<int>& z, const std::vector<int>* tag, int count, int) {
    auto n = static_cast<size_t>(count);
    if (x.size() != n || y.size() != n || z.size() != n || (tag && tag->size() != n)) {
      fail(key, "does not hold %d positions", count);
    }
  }

  void number(std::string_view, int) {}

  void piles(std::string_view key, std::span<const std::vector<int>> piles, int first, int last, IdRange range) {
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

  void covers(std::string_view key, const std::vector<ValueData>& covers, int count, IdRange range) {
    if (covers.size() != static_cast<size_t>(count)) return fail(key, "holds %zu covers, not %d", covers.size(), count);
    for (const ValueData& c : covers) {
      idWithin(key, c.LeftInt, range);
      idWithin(key, c.RightInt, range);
    }
  }

 private:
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
    if (id < range.low || id > range.high) fail(key, "names card %d, outside %d..%d", id, range.low, range.high);
  }

  // Keeps the first fault: "<key> <what>".
  template <class... Args>
  void fail(std::string_view key, const char* format, Args... args) {
    if (!fault.empty()) return;
    char what[128];
    std::snprintf(what, sizeof what, format, args...);
    fault.assign(key);
    fault += ' ';
    fault += what;
  }
};

}  // namespace

template <class Snapshot>
void encodeSnapshot(StreamWriter& w, const Snapshot& s) {
  Encoder io(w);
  w.beginDict();
  SnapshotLayout<Snapshot>::fields(io, s);
  w.endDict();
}

template <class Snapshot>
Snapshot decodeSnapshot(const Dict& d, DecodeReport* report) {
  DecodeReport local;
  DecodeReport& r = report ? *report : local;
  Snapshot s;
  Decoder io(d, r);
  SnapshotLayout<Snapshot>::fields(io, s);
  io.finish();
  return s;
}

template <class Snapshot>
std::string snapshotFault(const Snapshot& s) {
  Checker io;
  SnapshotLayout<Snapshot>::fields(io, s);
  return io.fault;
}

#define APP_SNAPSHOT_CODEC(S)                                                      \
  template void encodeSnapshot<S>(StreamWriter&, const S&);                        \
  template S decodeSnapshot<S>(const Dict&, DecodeReport*);                        \
  template std::string snapshotFault<S>(const S&);

APP_SNAPSHOT_CODEC(KlondikeUserData)
APP_SNAPSHOT_CODEC(SpiderUserData)
APP_SNAPSHOT_CODEC(FreeCellUserData)
APP_SNAPSHOT_CODEC(PyramidUserData)
APP_SNAPSHOT_CODEC(TripeaksUserData)

#undef APP_SNAPSHOT_CODEC

}  // namespace app
