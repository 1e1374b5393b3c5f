/*
 * Pins the process-wide clock and random generator to chosen values and checks what they give
 * back. The two are linked: a generator without a seed takes one from the clock, so a fixed time
 * also fixes the draws. Both objects outlive a test, so the fixtures reset them; a time, seed or
 * script left behind could change the results of the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/clock.h"
#include "engine/random.h"
#include "service_fixtures.h"

namespace {

using engine::Clock;
using engine::Random;

class FixedClock : public ::testing::Test {
 protected:
  void TearDown() override { Clock::instance().reset(); }
  Clock& clock = Clock::instance();
};

TEST_F(FixedClock, FixAdvanceAndSeconds) {
  clock.fixTime(1735300000999);
  EXPECT_EQ(clock.nowMs(), 1735300000999);
  EXPECT_EQ(clock.nowSeconds(), 1735300000);
  clock.advance(1);
  EXPECT_EQ(clock.nowSeconds(), 1735300001);
  clock.fixTime(-1);  // before the epoch: still the second it lies in
  // Dividing -1 by 1000 in C++ gives 0, so the seconds must be rounded down, not towards zero.
  EXPECT_EQ(clock.nowSeconds(), -1);

  int64_t ticks = 0;
  clock.setSource([&ticks] { return ticks += 500; });
  EXPECT_EQ(clock.nowMs(), 500);
  EXPECT_EQ(clock.nowMs(), 1000);

  clock.reset();
  EXPECT_GT(clock.nowMs(), 1'600'000'000'000);  // the system clock, in milliseconds
}

TEST_F(FixedClock, LocalCalendarFollowsTheClock) {
  const char* oldTz = std::getenv("TZ");
  // Copied because setenv may overwrite the text getenv points to; afterwards oldTz only tells
  // whether the variable was set.
  std::string saved = oldTz ? oldTz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  clock.fixTime(1709208000000);  // 2024-02-29 12:00:00 UTC
  std::tm t = clock.localTime();
  // std::tm counts years from 1900 and months from 0, so 124 and 1 are February 2024.
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 1);
  EXPECT_EQ(t.tm_mday, 29);
  EXPECT_EQ(t.tm_hour, 12);
  if (oldTz) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();

  clock.setCalendar([](int64_t) {
    std::tm fixed{};
    fixed.tm_year = 125;
    fixed.tm_mday = 1;
    return fixed;
  });
  EXPECT_EQ(clock.localTime().tm_year, 125);
}

class SeededRandom : public ::testing::Test {
 protected:
  void SetUp() override { random.reset(); }
  void TearDown() override {
    random.reset();
    Clock::instance().reset();
  }
  Random& random = Random::instance();
};

TEST_F(SeededRandom, ASeedPinsTheShuffleOnAnyStandardLibrary) {
  random.seed(1);
  std::vector<int> draws;
  for (int n : {52, 51, 50, 49, 48}) draws.push_back(random.getRandom(n));
  // The C++ standard leaves the algorithm of std::uniform_int_distribution to each library, so
  // draws made through it could not be pinned to numbers like these.
  EXPECT_EQ(draws, (std::vector<int>{21, 50, 36, 45, 0}));
}

TEST_F(SeededRandom, SourcesAreSeparateAndDrawsStayInRange) {
  random.seed(99);
  std::vector<int> alone;
  for (int i = 0; i < 20; ++i) alone.push_back(random.getRandom(52));
  random.seed(99);
  std::vector<int> interleaved;
  for (int i = 0; i < 20; ++i) {
    interleaved.push_back(random.getRandom(52));
    int speed = random.uniformInt(50, 70);
    EXPECT_GE(speed, 50);
    EXPECT_LE(speed, 70);
    random.nextUint32();
  }
  EXPECT_EQ(interleaved, alone);  // progress steps and the wheel never shift a deal
  for (int i = 0; i < 1000; ++i) {
    int k = random.getRandom(3);
    ASSERT_TRUE(k >= 0 && k < 3);
  }
  // A bound of 0 leaves no number to draw, yet the call returns 0; reversed limits are accepted as
  // the range 1 to 10.
  EXPECT_EQ(random.getRandom(1), 0);
  EXPECT_EQ(random.getRandom(0), 0);
  EXPECT_EQ(random.uniformInt(5, 5), 5);
  int reversed = random.uniformInt(10, 1);
  EXPECT_TRUE(reversed >= 1 && reversed <= 10);
}

TEST_F(SeededRandom, ScriptedResultsComeFirstThenTheGenerator) {
  random.seed(5);
  // Remembers what seed 5 gives unscripted, to compare with the first draw after the script runs
  // out.
  int first = random.uniformInt(50, 70);
  random.seed(5);
  random.scriptUniformInt({70, 50});
  random.scriptGetRandom({3, 99});
  random.scriptUint32({0xFFFFFFFFu});
  EXPECT_EQ(random.uniformInt(50, 70), 70);
  EXPECT_EQ(random.uniformInt(50, 70), 50);
  EXPECT_EQ(random.uniformInt(50, 70), first);  // the script did not use up the generator
  EXPECT_EQ(random.getRandom(52), 3);
  {
    engine::testing::LogRecorder log;
    EXPECT_EQ(random.getRandom(52), 51);  // 99 is clamped into range
    EXPECT_EQ(log.lines().size(), 1u);
  }
  EXPECT_EQ(random.nextUint32(), 0xFFFFFFFFu);
}

TEST_F(SeededRandom, UnseededDrawsSeedFromTheClock) {
  Clock::instance().fixTime(1735300000123);
  std::vector<int> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(random.getRandom(1000));
  // Without the reset the generator would go on with its series; with it, the next draw takes its
  // seed from the same fixed time again.
  random.reset();
  for (int i = 0; i < 10; ++i) b.push_back(random.getRandom(1000));
  EXPECT_EQ(a, b);
  Clock::instance().advance(1);
  random.reset();
  std::vector<int> c;
  for (int i = 0; i < 10; ++i) c.push_back(random.getRandom(1000));
  EXPECT_NE(a, c);
}

}  // namespace
