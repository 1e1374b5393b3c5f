/*
 * Answers every time query from one millisecond reading, taken from the fixed instant if set, else
 * the injected source, else the system, so seconds and calendar follow whichever is in force.
 */
#include "engine/clock.h"

#include <sys/time.h>

#include <utility>

namespace engine {
namespace {

int64_t systemMs() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

// Floor division, so instants before the epoch fall into the right second.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

int64_t Clock::nowMs() const {
  if (fixed_) return fixedMs_;
  return source_ ? source_() : systemMs();
}

// Instants before the epoch round down: -1500 ms is second -2.
int64_t Clock::nowSeconds() const { return floorDiv(nowMs(), 1000); }

std::tm Clock::localTime() const {
  int64_t ms = nowMs();
  if (calendar_) return calendar_(ms);
  std::time_t seconds = static_cast<std::time_t>(floorDiv(ms, 1000));
  std::tm local{};
  ::localtime_r(&seconds, &local);
  return local;
}

void Clock::fixTime(int64_t msSinceEpoch) {
  fixed_ = true;
  fixedMs_ = msSinceEpoch;
}

void Clock::advance(int64_t ms) {
  // Pins the present first; otherwise `ms` would be added to a stale fixedMs_.
  if (!fixed_) fixTime(nowMs());
  fixedMs_ += ms;
}

void Clock::setSource(MillisecondsSource source) {
  // A fixed instant outranks the source, so it must be lifted for the new one to be read.
  fixed_ = false;
  source_ = std::move(source);
}

void Clock::setCalendar(CalendarSource calendar) { calendar_ = std::move(calendar); }

void Clock::reset() {
  fixed_ = false;
  source_ = nullptr;
  calendar_ = nullptr;
}

}  // namespace engine
