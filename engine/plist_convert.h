#pragma once

// Lenient conversions of property-list text, as the save files and the settings are read:
// a damaged or hand-edited value reads as a number, never as an error.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::plist {

// The decimal integer at the start of the text: leading blanks, at most one sign, digits up to
// the first non-digit. No digits reads 0; a value past the type's range saturates.
int toInt(std::string_view text) noexcept;
int64_t toInt64(std::string_view text) noexcept;

// The decimal number at the start of the text (blanks, sign, digits, point, exponent), rounded
// to single precision. No number reads 0; "inf", "nan" and hexadecimal forms read 0 (or the
// leading "0" of "0x..."); magnitudes past the float range saturate at the largest float,
// those below it read 0.
float toFloat(std::string_view text) noexcept;

// False for "", "0" and "false" exactly; true for any other text.
bool toBool(std::string_view text) noexcept;

// Plain decimal text of a 64-bit integer (the stored form of times in milliseconds).
std::string formatInt64(int64_t value);

// The shortest text that reads back (toFloat) as exactly the same float. A non-finite value is
// written as the nearest finite one (NaN as "0"), since the reader accepts decimals only.
std::string formatFloat(float value);

// True when `text` is exactly what formatFloat() writes for the float it reads as (`value`, as
// toFloat() reads it): a reader can then keep the float in place of the text. The short plain
// decimals a writer mostly writes ("57.6", "-970.144", "12") are told without formatting.
bool isFloatText(std::string_view text, float& value) noexcept;

// The same two into a caller's buffer of kNumberTextSize bytes, returning the text's length
// (no allocation, for building large trees).
inline constexpr size_t kNumberTextSize = 32;
size_t formatInt64(int64_t value, char* buffer) noexcept;
size_t formatFloat(float value, char* buffer) noexcept;

}  // namespace engine::plist
