/*
 * Pins down how property-list text is read as integers, reals and booleans, and how numbers are
 * written back as text. The first tests run tables of texts with the value expected for each,
 * overflowing and malformed input included. The float tests compare routines with each other
 * instead: isFloatText() with toFloat() and formatFloat(), and formatFloat() with std::to_chars.
 * Their random generators have fixed seeds, so a failing text comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/plist_convert.h"

namespace {

using engine::plist::toBool;
using engine::plist::toFloat;
using engine::plist::toInt;
using engine::plist::toInt64;

// Leading blanks are skipped, one sign is taken, then digits up to the first other character:
// "12.9" stops at the point and gives 12, "0x1A" stops at the x and gives 0. No digits at all give
// 0, and a value outside int ends at the nearer limit instead of wrapping.
TEST(PlistConvert, Integers) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"24", 24},          {"  -12abc", -12},      {"\t+7", 7},        {"", 0},
               {"abc", 0},          {"--5", 0},             {"+-5", 0},         {"- 5", 0},
               {"12.9", 12},        {"0x1A", 0},            {" 007", 7},        {"2147483647", 2147483647},
               {"2147483648", std::numeric_limits<int>::max()},
               {"-2147483648", std::numeric_limits<int>::min()},
               {"-99999999999999999999", std::numeric_limits<int>::min()},
               {"99999999999999999999x", std::numeric_limits<int>::max()}};
  for (const auto& c : cases) EXPECT_EQ(toInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(PlistConvert, SixtyFourBitTimesRoundTripAsPlainDecimal) {
  const int64_t cases[] = {0, 1735300000123, -1, std::numeric_limits<int64_t>::max(),
                           std::numeric_limits<int64_t>::min()};
  for (int64_t n : cases) {
    std::string text = engine::plist::formatInt64(n);
    EXPECT_EQ(toInt64(text), n) << text;
  }
  EXPECT_EQ(engine::plist::formatInt64(1735300000123), "1735300000123");
  EXPECT_EQ(toInt64("99999999999999999999"), std::numeric_limits<int64_t>::max());
  // One below the smallest int64_t.
  EXPECT_EQ(toInt64(" -9223372036854775809"), std::numeric_limits<int64_t>::min());
}

// An exponent without digits is ignored ("7e" is 7), and a text without mantissa digits is 0.
// "0.1e40" equals 1e39, beyond the largest float, so it clamps like "1e39". EXPECT_EQ takes -0 and
// 0 as equal, so the sign of a zero is not checked.
TEST(PlistConvert, Reals) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct {
    const char* text;
    float value;
  } cases[] = {{"970.144", 970.144f}, {"1.5e2x", 150.0f}, {"  -.5", -0.5f}, {"+3.", 3.0f},   {"7e", 7.0f},
               {"1E+2", 100.0f},      {"", 0.0f},         {".", 0.0f},      {"e5", 0.0f},    {"inf", 0.0f},
               {"-infinity", 0.0f},   {"nan", 0.0f},      {"0x1p3", 0.0f},  {"1e39", kMax},  {"-1e400", -kMax},
               {"0.1e40", kMax},      {"1e-50", 0.0f},    {"24", 24.0f},    {"57.6abc", 57.6f}};
  for (const auto& c : cases) EXPECT_EQ(toFloat(c.text), c.value) << '"' << c.text << '"';
}

// isFloatText() answers as formatting the float read does, also for the texts it tells without
// formatting: every decimal of up to seven digits in every placement of sign, point and zeros.
TEST(PlistConvert, FloatTextIsWhatFormattingGivesBack) {
  auto expectAgrees = [](const std::string& t) {
    // Starts at 1 so that a call which leaves it unset is noticed; the value must match toFloat()
    // even when the answer is false.
    float value = 1.0f;
    const bool exact = engine::plist::isFloatText(t, value);
    EXPECT_EQ(value, toFloat(t)) << t;
    EXPECT_EQ(exact, engine::plist::formatFloat(toFloat(t)) == t) << t;
  };
  std::mt19937 random(7);
  for (int n = 0; n < 200000; ++n) {
    const int digits = 1 + static_cast<int>(random() % 7);
    std::string t = random() % 4 == 0 ? "-" : "";
    std::string number;
    for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
    // For "123" this is 0 to 4: 0 gives ".123", 3 gives "123." and 4 leaves "123".
    const size_t point = random() % (number.size() + 2);  // past the end: no point
    if (point <= number.size()) number.insert(point, ".");
    expectAgrees(t + number);
  }
  // Texts around the switch of notation: the shorter form wins and a tie stays plain, so 10000 is
  // written plainly but 100000 becomes 1e+05.
  for (const char* t : {"0", "-0", "0.001", "0.0001", "100000", "99999", "10000", "1e+05", "970.144", "57.6", "+1", ".5",
                        "1.", "00.5", "0.10", "123456.7", "12345.6", "0.00123456", "0.0012345"}) {
    expectAgrees(t);
  }
  for (int n = 0; n < 200000; ++n) {  // every float's own text, whatever its length
    uint32_t bits = static_cast<uint32_t>(random());
    float x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) expectAgrees(engine::plist::formatFloat(x));
  }
}

// The writer's own text of a short decimal is the general conversion's (std::to_chars), which
// a real of any other form also gets: every decimal of up to six digits with each count of
// fraction digits, the floats next to them, every float between 0.001 and 100000 in a wide
// stride, and floats of any bits.
TEST(PlistConvert, EveryFloatIsWrittenAsTheGeneralConversionWritesIt) {
  long differ = 0;
  auto expectGeneral = [&differ](float x) {
    char written[engine::plist::kNumberTextSize], general[engine::plist::kNumberTextSize];
    const std::string_view ours(written, engine::plist::formatFloat(x, written));
    const std::string_view theirs(general, static_cast<size_t>(std::to_chars(general, general + sizeof general, x).ptr - general));
    // Counts every mismatch but prints only the first ten.
    if (ours != theirs && differ++ < 10) ADD_FAILURE() << ours << " for " << theirs;
  };
  constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f};
  for (float power : kPowers) {
    for (uint32_t digits = 0; digits < 1000000; digits += 7) {
      // Both operands are exact floats, so the one rounding gives the float nearest the decimal:
      // 970144 / 1000 is 970.144f.
      const float x = static_cast<float>(digits) / power;
      for (float y : {x, -x, std::nextafter(x, 0.0f), std::nextafter(x, 1e9f)}) expectGeneral(y);
    }
  }
  float low = 1e-3f, high = 1e5f;
  uint32_t from, to;
  std::memcpy(&from, &low, sizeof from);
  std::memcpy(&to, &high, sizeof to);
  // Positive floats sort like their bits read as integers, so this walks upwards through the
  // range, starting and ending slightly outside it.
  for (uint32_t bits = from - 64; bits < to + 64; bits += 331) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    expectGeneral(x);
  }
  std::mt19937 random(11);
  for (int n = 0; n < 200000; ++n) {
    uint32_t bits = static_cast<uint32_t>(random());
    float x;
    std::memcpy(&x, &bits, sizeof x);
    // to_chars would write "inf" or "nan" here, which formatFloat() does not.
    if (std::isfinite(x)) expectGeneral(x);
  }
  EXPECT_EQ(differ, 0);
}

// No trimming or case folding: " 0", "FALSE" and even "no" are true.
TEST(PlistConvert, BooleansAreExactText) {
  for (const char* f : {"", "0", "false"}) EXPECT_FALSE(toBool(f)) << f;
  for (const char* t : {"true", "1", "yes", " 0", "FALSE", "00", "no"}) EXPECT_TRUE(toBool(t)) << t;
}

// toFloat() reads "-infinity" as 0, so an infinity has to be written as a number that reads back
// as the largest float of its sign.
TEST(PlistConvert, NonFiniteRealsAreWrittenAsReadableNumbers) {
  EXPECT_EQ(engine::plist::formatFloat(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(toFloat(engine::plist::formatFloat(-std::numeric_limits<float>::infinity())),
            -std::numeric_limits<float>::max());
}

}  // namespace
