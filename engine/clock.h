#pragma once

// The wall clock and the local calendar, injectable: tests fix them, the game reads the system.

#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

class Clock {
 public:
  using MillisecondsSource = std::function<int64_t()>;
  using CalendarSource = std::function<std::tm(int64_t msSinceEpoch)>;

  static Clock& instance();

  // Milliseconds since the epoch (seconds x 1000 + microseconds / 1000): comparable across
  // restarts, so stored end times of timers stay valid.
  int64_t nowMs() const;
  // Whole seconds since the epoch.
  int64_t nowSeconds() const;
  // The local broken-down time of nowMs() (tm_year since 1900, tm_mon 0..11, tm_mday 1..31).
  std::tm localTime() const;

  // Test control. fixTime() stops the clock at a given instant; advance() moves it on (a running
  // clock is stopped at the present first); setSource() makes another function the clock.
  void fixTime(int64_t msSinceEpoch);
  void advance(int64_t ms);
  void setSource(MillisecondsSource source);
  // The calendar used for localTime(), e.g. one that ignores the machine's time zone.
  void setCalendar(CalendarSource calendar);
  // Back to the system clock and the local time zone.
  void reset();

 private:
  Clock() = default;

  MillisecondsSource source_;  // empty: the system clock
  CalendarSource calendar_;    // empty: localtime_r
  int64_t fixedMs_ = 0;
  bool fixed_ = false;
};

}  // namespace engine
