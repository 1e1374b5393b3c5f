// The cost of one frame of a full Klondike table while the deal flies: 52 cards with their
// shadows and glows, the HUD, and 28 cards moving one after another, drawn into the headless
// renderer with the generated art.
#include "bench/support/deal_frame.h"
#include "games/klondike/klondike.h"

namespace {

// Frame 60: the first card leaves the stock at 1 s; 192 frames later the turn-up ends at 4.2 s.
void BM_KlondikeDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, {.level = 1, .seed = 7, .startFrame = 60, .frames = 192},
                             [] { return Klondike::createScene(); });
}
// The time shown is that of the deal's 192 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_KlondikeDealFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
