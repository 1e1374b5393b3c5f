// The cost of one frame of a full FreeCell table while the deal flies: 52 face-up cards with
// their shadows and glows, the bases, the HUD, and the cards leaving the pack one after another,
// drawn into the headless renderer with the generated art.
#include "bench/support/deal_frame.h"
#include "games/freecell/freecell.h"

namespace {

// Frame 60: the first card leaves the pack at 1 s; 312 frames later the last lands at 6.15 s.
void BM_FreeCellDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, {.level = 3, .seed = 7, .startFrame = 60, .frames = 312},
                             [] { return FreeCell::createScene(); });
}
// The time shown is that of the deal's 312 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_FreeCellDealFrame)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
