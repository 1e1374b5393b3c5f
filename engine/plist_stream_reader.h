#pragma once

// Reads back exactly the text StreamWriter writes, and nothing else: any other form of the same
// values (other indentation, entities, comments, another element kind) makes it fail, and the
// caller then reads the text the lenient way. What it accepts is well-formed and means what the
// lenient reader would make of it, so a reader of its own can decode a large file straight
// into records without a tree. Calls mirror the writer's:
//
//   StreamReader r(text, 2);        // a value written after a key at depth 2
//   r.beginDict();
//   r.key("moves");
//   std::string_view moves;
//   r.scalar(Kind::String, moves);
//   r.endDict();
//   bool exact = r.finished();      // every call matched and the whole text was read
//
// A failure sticks: every later call fails too, atEnd() turns true (so loops over entries end),
// and the values read are empty.
//
// A long game's file makes millions of these calls, each comparing a few short runs of markup:
// they are defined here, so that each call compiles down to a few comparisons of eight bytes
// where the caller names its keys.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/plist_value.h"

namespace engine::plist {

namespace detail {

// Eight bytes at a time, the last eight (or four) overlapping the ones before: a run of markup
// of up to sixteen bytes takes two comparisons and no loop.
[[gnu::always_inline]] inline uint64_t load8(const char* p) noexcept {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}
[[gnu::always_inline]] inline uint32_t load4(const char* p) noexcept {
  uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, size_t n) noexcept {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (load8(a + i) != load8(b + i)) return false;
    }
    return load8(a + n - 8) == load8(b + n - 8);
  }
  if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A key's line and the indent of its value as runs to compare in one go: the indent and "<key>",
// then "</key>", the line end and the next indent (up to kTabRun tabs; deeper ones are compared
// a piece at a time).
inline constexpr size_t kTabRun = 64;
#define KARDOVANE_TAB_RUN                                                                          \
  "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t" \
  "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
inline constexpr std::string_view kManyTabs = KARDOVANE_TAB_RUN;
inline constexpr std::string_view kTabsThenKey = KARDOVANE_TAB_RUN "<key>";
inline constexpr std::string_view kKeyThenTabs = "</key>\n" KARDOVANE_TAB_RUN;
#undef KARDOVANE_TAB_RUN
inline constexpr std::string_view kReadKeyOpen = "<key>", kReadKeyClose = "</key>\n";

// Element forms by kind, as the writer writes them and the reader expects them: opening tag,
// closing tag (with the line end).
struct Tags {
  std::string_view open, close;
};
constexpr Tags tagsOf(Kind kind) noexcept {
  switch (kind) {
    case Kind::Integer:
      return {"<integer>", "</integer>\n"};
    case Kind::Real:
      return {"<real>", "</real>\n"};
    case Kind::Date:
      return {"<date>", "</date>\n"};
    case Kind::Data:
      return {"<data>", "</data>\n"};
    case Kind::True:
      return {"<true/>\n", ""};
    case Kind::False:
      return {"<false/>\n", ""};
    default:
      return {"<string>", "</string>\n"};
  }
}

}  // namespace detail

class StreamReader {
 public:
  // `depth` is the indentation of the key the text's value was written after.
  StreamReader(std::string_view text, size_t depth) noexcept
      : p_(text.data()), end_(text.data() + text.size()), open_(depth) {}

  bool beginDict() noexcept {
    if (!ok_) return false;
    constexpr std::string_view empty = "<dict/>";
    if (remaining() >= empty.size() && detail::sameBytes(p_, empty.data(), empty.size())) {
      p_ += empty.size();
      ++open_;
      empty_ = true;
      return lineEnd();
    }
    ++open_;
    empty_ = false;
    return literal("<dict>\n");
  }
  // The end of the dictionary begun last: its entries have all been read.
  bool endDict() noexcept {
    if (!ok_ || open_ == base_) return reject();
    --open_;
    if (empty_) {
      empty_ = false;
      return true;
    }
    return tabs(open_) && literal("</dict>") && lineEnd();
  }
  // True when the dictionary begun last has no entry left (or the reading failed).
  bool atEnd() const noexcept {
    if (!ok_ || empty_) return true;
    size_t n = open_ - 1;
    if (remaining() < n + 2) return true;
    for (size_t i = 0; i < n; ++i) {
      if (p_[i] != '\t') return false;
    }
    return p_[n] == '<' && p_[n + 1] == '/';
  }
  [[gnu::always_inline]] bool key(std::string_view expected) noexcept { return keyOpen() && literal(expected) && keyClose(); }
  // The next key, whatever it is.
  [[gnu::always_inline]] bool nextKey(std::string_view& key) noexcept {
    key = {};
    return keyOpen() && plainText(key) && keyClose();
  }
  // A string, integer or real element's text, which holds nothing the writer would escape.
  [[gnu::always_inline]] bool scalar(Kind kind, std::string_view& text) noexcept {
    text = {};
    if (kind != Kind::String && kind != Kind::Integer && kind != Kind::Real) return reject();
    const detail::Tags tags = detail::tagsOf(kind);
    std::string_view t;
    if (!(literal(tags.open) && plainText(t))) return false;
    if (!closeTag(tags.close)) return false;
    text = t;
    return true;
  }
  // A string or integer element holding an int as formatInt64() writes it ("0", or an optional
  // '-' and digits without a leading zero); any other text is rejected.
  [[gnu::always_inline]] bool integer(Kind kind, int& value) noexcept {
    value = 0;
    if (kind != Kind::String && kind != Kind::Integer) return reject();
    const detail::Tags tags = detail::tagsOf(kind);
    if (!literal(tags.open)) return false;
    const bool negative = p_ < end_ && *p_ == '-';
    const char* digits = p_ + (negative ? 1 : 0);
    const char* q = digits;
    int64_t n = 0;
    while (q < end_ && *q >= '0' && *q <= '9' && q - digits < 11) n = n * 10 + (*q++ - '0');
    const size_t count = static_cast<size_t>(q - digits);
    if (count == 0 || count > 10 || (*digits == '0' && count > 1)) return reject();
    if (negative) n = -n;
    if (n < INT32_MIN || n > INT32_MAX || (negative && n == 0)) return reject();
    p_ = q;
    if (!closeTag(tags.close)) return false;
    value = static_cast<int>(n);
    return true;
  }
  bool boolean(bool& value) noexcept {
    value = false;
    if (!ok_) return false;
    constexpr std::string_view yes = "<true/>";
    if (remaining() >= yes.size() && detail::sameBytes(p_, yes.data(), yes.size())) {
      p_ += yes.size();
      value = true;
      return lineEnd();
    }
    return literal("<false/>") && lineEnd();
  }

  // The caller found a value it does not accept in this form.
  bool reject() noexcept {
    ok_ = false;
    p_ = end_;
    return false;
  }
  bool ok() const noexcept { return ok_; }
  // The bytes of the text not read yet.
  size_t remaining() const noexcept { return static_cast<size_t>(end_ - p_); }
  // Every call matched and the text was read to its end.
  bool finished() const noexcept { return ok_ && p_ == end_ && open_ == base_; }

 private:
  [[gnu::always_inline]] bool literal(std::string_view s) noexcept {
    if (remaining() < s.size() || !detail::sameBytes(p_, s.data(), s.size())) return reject();
    p_ += s.size();
    return true;
  }
  bool tabs(size_t n) noexcept {
    if (remaining() < n) return reject();
    for (size_t done = 0; done < n; done += detail::kTabRun) {
      const size_t run = n - done < detail::kTabRun ? n - done : detail::kTabRun;
      if (!detail::sameBytes(p_ + done, detail::kManyTabs.data(), run)) return reject();
    }
    p_ += n;
    return true;
  }
  [[gnu::always_inline]] bool keyOpen() noexcept {
    if (empty_) return reject();
    if (open_ > detail::kTabRun) return tabs(open_) && literal(detail::kReadKeyOpen);
    return literal(std::string_view(detail::kTabsThenKey.data() + detail::kTabRun - open_, open_ + detail::kReadKeyOpen.size()));
  }
  [[gnu::always_inline]] bool keyClose() noexcept {
    if (open_ > detail::kTabRun) return literal(detail::kReadKeyClose) && tabs(open_);
    return literal(std::string_view(detail::kKeyThenTabs.data(), detail::kReadKeyClose.size() + open_));
  }
  // The closing tag and its line end, or the closing tag where the text stops.
  [[gnu::always_inline]] bool closeTag(std::string_view close) noexcept {
    if (remaining() >= close.size() && detail::sameBytes(p_, close.data(), close.size())) {
      p_ += close.size();
      return true;
    }
    return literal(close.substr(0, close.size() - 1)) && lineEnd();
  }
  // A line ends with "\n"; the text may stop instead, where its last line end stands outside it.
  [[gnu::always_inline]] bool lineEnd() noexcept {
    if (p_ == end_) return ok_;
    if (*p_ != '\n') return reject();
    ++p_;
    return true;
  }
  // Text up to the next '<', which must hold nothing the writer would have escaped. '<' is one of
  // the bytes the writer escapes: one walk finds the end and checks the text.
  [[gnu::always_inline]] bool plainText(std::string_view& text) noexcept {
    text = {};
    if (!ok_) return false;
    const char* start = p_;
    const char* stop = start;
    while (stop < end_ && !detail::kEscapeWidths.width[static_cast<unsigned char>(*stop)]) ++stop;
    if (stop == end_ || *stop != '<') return reject();
    p_ = stop;
    text = std::string_view(start, static_cast<size_t>(stop - start));
    return true;
  }

  const char* p_;
  const char* end_;
  size_t open_;
  size_t base_ = open_;
  bool empty_ = false;  // the dictionary begun last was written as "<dict/>"
  bool ok_ = true;
};

}  // namespace engine::plist
