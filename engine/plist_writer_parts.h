#pragma once

// The pieces of text StreamWriter puts together. A save file makes millions of the writer's
// calls, most of them a short key or a small number: each piece is a few stores through one
// pointer, defined here so that the calls compile down to them, and the writer checks for room
// once for a whole entry.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/plist_convert.h"

namespace engine::plist::detail {

// The most the fixed parts of one entry take: two indents (each a 16-tab block copy, or more
// when deeper), the tags and line ends.
inline size_t entryBound(size_t depth) noexcept { return 2 * (depth + 16) + 64; }

[[gnu::always_inline]] inline char* indentAt(char* p, size_t depth) noexcept {
  if (depth <= 16) {
    std::memcpy(p, "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t", 16);  // entryBound() leaves room for the whole block
  } else {
    std::memset(p, '\t', depth);
  }
  return p + depth;
}

// A short text copied by two overlapping moves of a fixed size, read only within the text.
[[gnu::always_inline]] inline char* copyShort(char* p, std::string_view t) noexcept {
  const size_t n = t.size();
  const char* s = t.data();
  if (n >= 8 && n <= 16) {
    std::memcpy(p, s, 8);
    std::memcpy(p + n - 8, s + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(p, s, 4);
    std::memcpy(p + n - 4, s + n - 4, 4);
  } else if (n > 0 && n < 4) {
    p[0] = s[0];
    p[n / 2] = s[n / 2];
    p[n - 1] = s[n - 1];
  } else if (n > 16) {
    std::memcpy(p, s, n);
  }
  return p + n;
}

template <size_t N>
[[gnu::always_inline]] inline char* putLiteral(char* p, const char (&literal)[N]) noexcept {
  std::memcpy(p, literal, N - 1);
  return p + N - 1;
}

[[gnu::always_inline]] inline char* keyAt(char* p, size_t depth, std::string_view key) noexcept {
  p = indentAt(p, depth);
  p = putLiteral(p, "<key>");
  p = copyShort(p, key);
  p = putLiteral(p, "</key>\n");
  return indentAt(p, depth);
}

// One or two digits, the most common, are written here; longer numbers as formatInt64() writes
// them. At most StreamWriter::kValueRoom bytes, as the others.
[[gnu::always_inline]] inline char* integerAt(char* p, int64_t n) noexcept {
  p = putLiteral(p, "<integer>");
  if (n >= 0 && n <= 99) {
    if (n >= 10) *p++ = static_cast<char>('0' + n / 10);
    *p++ = static_cast<char>('0' + n % 10);
  } else {
    p += formatInt64(n, p);
  }
  return putLiteral(p, "</integer>\n");
}

[[gnu::always_inline]] inline char* booleanAt(char* p, bool b) noexcept {
  return b ? putLiteral(p, "<true/>\n") : putLiteral(p, "<false/>\n");
}

}  // namespace engine::plist::detail
