#include "engine/plist_convert.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace engine::plist {
namespace {

bool isBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Leading blanks, then an optional sign; returns the index after them.
size_t skipBlanksAndSign(std::string_view text, bool& negative) noexcept {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

template <typename Int>
Int leadingInteger(std::string_view text) noexcept {
  bool negative;
  size_t i = skipBlanksAndSign(text, negative);
  // Accumulate as a negative number: its range includes the type's minimum.
  constexpr Int kMin = std::numeric_limits<Int>::min();
  Int value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    Int digit = static_cast<Int>(text[i] - '0');
    if (value < (kMin + digit) / 10) {
      value = kMin;  // saturated; the remaining digits change nothing
      continue;
    }
    value = static_cast<Int>(value * 10 - digit);
  }
  if (negative) return value;
  return value == kMin ? std::numeric_limits<Int>::max() : static_cast<Int>(-value);
}

// Rough decimal order of magnitude of a validated number text (digits, point, exponent): above
// zero when the value is at least 1. Only used to tell an overflow from an underflow.
int64_t orderOfMagnitude(std::string_view number) noexcept {
  size_t i = 0;
  int64_t order = 0;
  bool significant = false;
  for (; i < number.size() && isDigit(number[i]); ++i) {
    if (number[i] != '0') significant = true;
    if (significant) ++order;
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && isDigit(number[i]); ++i) {
      if (significant) break;
      if (number[i] != '0') significant = true;
      else --order;
    }
    while (i < number.size() && isDigit(number[i])) ++i;
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    order += leadingInteger<int32_t>(number.substr(i + 1));
  }
  return order;
}

}  // namespace

int toInt(std::string_view text) noexcept { return leadingInteger<int32_t>(text); }

int64_t toInt64(std::string_view text) noexcept { return leadingInteger<int64_t>(text); }

float toFloat(std::string_view text) noexcept {
  bool negative;
  size_t i = skipBlanksAndSign(text, negative);
  std::string_view rest = text.substr(i);
  // Decimal forms only: a digit, or a point followed by a digit.
  if (rest.empty() || !(isDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && isDigit(rest[1])))) {
    return 0.0f;
  }
  float value = 0.0f;
  auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    std::string_view parsed(rest.data(), static_cast<size_t>(result.ptr - rest.data()));
    value = orderOfMagnitude(parsed) > 0 ? std::numeric_limits<float>::max() : 0.0f;
  } else if (result.ec != std::errc()) {
    value = 0.0f;
  }
  return negative ? -value : value;
}

bool toBool(std::string_view text) noexcept { return !(text.empty() || text == "0" || text == "false"); }

size_t formatInt64(int64_t value, char* buffer) noexcept {
  return static_cast<size_t>(std::to_chars(buffer, buffer + kNumberTextSize, value).ptr - buffer);
}

namespace {

// The text of a float that a decimal of at most six significant digits reads as (as most
// positions do), without the general conversion; 0 when it is no such float. Within the
// magnitudes where to_chars() writes these decimals in fixed form (shortFloatText() below tells
// which), the first count of fraction digits whose nearest decimal reads back as the float gives
// its shortest text, the one to_chars() writes: at most one decimal of six digits or fewer reads
// as a given float. The float is exact in a double, and so is its product with a power of ten
// up to a million; the decimal's digits and that power are exact floats, so their quotient rounds
// as reading the decimal does.
size_t shortFloatFormat(float value, char* buffer) noexcept {
  constexpr size_t kFractionDigits = 6;
  constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f};
  constexpr uint32_t kDecimalLimit = 1000000;  // six digits
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 1e-3f && magnitude < 1e5f)) return 0;  // NaN too
  for (size_t k = 0; k <= kFractionDigits; ++k) {
    // Rounded half up: at these magnitudes a float halfway between two decimals reads as neither.
    const auto digits = static_cast<uint32_t>(static_cast<double>(magnitude) * static_cast<double>(kPowers[k]) + 0.5);
    if (digits >= kDecimalLimit) return 0;
    if (static_cast<float>(digits) / kPowers[k] != magnitude) continue;
    char* p = buffer;
    if (value < 0) *p++ = '-';
    const auto power = static_cast<uint32_t>(kPowers[k]);
    p = std::to_chars(p, buffer + kNumberTextSize, digits / power).ptr;
    if (k > 0) {
      *p++ = '.';
      uint32_t fraction = digits % power;
      for (size_t i = k; i-- > 0;) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
      }
      p += k;
    }
    return static_cast<size_t>(p - buffer);
  }
  return 0;
}

// The shortest text of any finite float.
size_t anyFloatFormat(float value, char* buffer) noexcept {
  return static_cast<size_t>(std::to_chars(buffer, buffer + kNumberTextSize, value).ptr - buffer);
}

}  // namespace

size_t formatFloat(float value, char* buffer) noexcept {
  if (std::isnan(value)) {
    buffer[0] = '0';
    return 1;
  }
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  if (size_t n = shortFloatFormat(value, buffer)) return n;
  return anyFloatFormat(value, buffer);
}

namespace {

// A plain decimal of at most six significant digits that formatFloat() writes as it stands: an
// optional '-', an integer part without leading zeros, and a fraction without trailing zeros.
// Two decimals of six digits or fewer are further apart than a float's precision, so the float
// read has no shorter text, nor another of the same length; and the fixed form is the shorter
// (or as short) one for these, the one to_chars() takes: up to five integer digits without a
// fraction, six digits in all with one, and below 1 at most two zeros after the point. Its
// value is digits / 10^fraction: both are exact floats, so one float division rounds it as a
// full conversion does.
bool shortFloatText(std::string_view t, float& value) noexcept {
  constexpr size_t kDigits = 6;
  constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const bool negative = t.starts_with('-');
  size_t i = negative ? 1 : 0;
  const size_t integerStart = i;
  uint32_t digits = 0;
  while (i < t.size() && isDigit(t[i])) digits = digits * 10 + static_cast<uint32_t>(t[i++] - '0');
  const size_t integerDigits = i - integerStart;
  if (integerDigits == 0 || integerDigits > kDigits || (integerDigits > 1 && t[integerStart] == '0')) return false;
  size_t fractionDigits = 0;
  if (i == t.size()) {
    if (integerDigits >= kDigits) return false;
  } else {
    if (t[i] != '.' || i + 1 == t.size() || t.back() == '0') return false;
    const size_t fractionStart = ++i;
    while (i < t.size() && isDigit(t[i]) && i - fractionStart <= kDigits + 2) digits = digits * 10 + static_cast<uint32_t>(t[i++] - '0');
    if (i != t.size()) return false;
    fractionDigits = i - fractionStart;
    if (t[integerStart] != '0') {
      if (integerDigits + fractionDigits > kDigits) return false;
    } else {
      size_t zeros = 0;
      while (t[fractionStart + zeros] == '0') ++zeros;
      if (zeros > 2 || fractionDigits - zeros > kDigits) return false;
    }
  }
  const float x = static_cast<float>(digits) / kPowers[fractionDigits];
  value = negative ? -x : x;
  return true;
}

}  // namespace

bool isFloatText(std::string_view text, float& value) noexcept {
  if (shortFloatText(text, value)) return true;
  // Not a short decimal as the writer writes one: the general conversion tells (a float read is
  // always finite).
  value = toFloat(text);
  char buffer[kNumberTextSize];
  return text == std::string_view(buffer, anyFloatFormat(value, buffer));
}

std::string formatInt64(int64_t value) {
  char buffer[kNumberTextSize];
  return std::string(buffer, formatInt64(value, buffer));
}

std::string formatFloat(float value) {
  char buffer[kNumberTextSize];
  return std::string(buffer, formatFloat(value, buffer));
}

}  // namespace engine::plist
