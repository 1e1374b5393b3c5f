// The cost of one frame of a full FreeCell table while the deal flies: 52 face-up cards with
// their shadows and glows, the bases, the HUD, and the cards leaving the pack one after another,
// drawn into the headless renderer with the generated art.
// Then the frames of a card dragged on the dealt table, and the heap allocations they make.
#include "bench/support/deal_frame.h"
#include "games/freecell/freecell.h"

namespace {

// Frame 60: the first card leaves the pack at 1 s; 312 frames later the last lands at 6.15 s.
constexpr bench::DealFrames kDeal{.level = 3, .seed = 7, .startFrame = 60, .frames = 312};

void BM_FreeCellDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, kDeal, [] { return FreeCell::createScene(); });
}
// The time shown is that of the deal's 312 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_FreeCellDealFrame)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The last card of the first column.
void BM_FreeCellDragFrame(benchmark::State& state) {
  bench::benchmarkDragFrames<FreeCell>(
      state, kDeal, [] { return FreeCell::createScene(); },
      [](FreeCell& t) { return bench::Grab{t.cardSprites[static_cast<size_t>(t.piles[1].back())].get()}; });
}
BENCHMARK(BM_FreeCellDragFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
