#pragma once

// The heap allocations of a benchmark program: linking allocation_counter.cpp replaces the
// global operator new with one that counts every call.

namespace bench {

// The allocations made since the program started.
long allocationCount();

// Allocations per frame, the figure the frame benchmarks report (0 when no frame ran).
inline double perFrame(long allocations, long frames) {
  return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
