#pragma once

// Keys of the lists in a save file: the decimal texts of their indices ("0", "1", ... and
// "Stap_0", "Stap_1", ...), visited in byte order, the order a dictionary is written in
// ("0", "1", "10", "11", ..., "19", "2", "20", ...).

#include <charconv>
#include <string_view>

namespace app {

// The text of one index, with an optional prefix, in a buffer of its own.
class IndexKey {
 public:
  explicit IndexKey(long long index, std::string_view prefix = {}) {
    size_t n = prefix.size() < kPrefixRoom ? prefix.size() : kPrefixRoom;
    prefix.copy(text_, n);
    size_ = static_cast<size_t>(std::to_chars(text_ + n, text_ + sizeof text_, index).ptr - text_);
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  static constexpr size_t kPrefixRoom = 16;
  char text_[kPrefixRoom + 24];
  size_t size_;
};

// Calls fn(index, digits) for every index in [first, last] (first >= 0) in byte order of the
// digits: a walk over the decimal prefixes, pruned past `last`.
template <class Fn>
void forEachIndexKey(long long first, long long last, Fn&& fn) {
  if (last < first || last < 0) return;
  struct Walk {
    long long first, last;
    Fn& fn;
    char text[24];
    void visit(long long x, size_t length) {
      if (x >= first) fn(x, std::string_view(text, length));
      for (int d = 0; d <= 9; ++d) {
        long long next = x * 10 + d;
        if (next > last) return;
        text[length] = static_cast<char>('0' + d);
        visit(next, length + 1);
      }
    }
  } walk{first, last, fn, {}};
  if (first == 0) fn(0LL, std::string_view("0"));
  for (int d = 1; d <= 9 && d <= last; ++d) {
    walk.text[0] = static_cast<char>('0' + d);
    walk.visit(d, 1);
  }
}

}  // namespace app
