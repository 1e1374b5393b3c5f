// The cost of one frame of a full Spider table while the deal flies: 104 cards with their
// shadows and glows, the HUD and the ten column bases, one card leaving the deck every 0.1 s,
// drawn into the headless renderer with the generated art.
// Then the frames of a card dragged on the dealt table, and the heap allocations they make.
#include "bench/support/deal_frame.h"
#include "games/spider/spider.h"

namespace {

// Frame 60: the first card leaves the deck at 1 s; 690 frames later the ten top cards have turned by 12.5 s.
constexpr bench::DealFrames kDeal{.level = 2, .seed = 7, .startFrame = 60, .frames = 690};

void BM_SpiderDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, kDeal, [] { return Spider::createScene(); });
}
// The time shown is that of the deal's 690 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_SpiderDealFrame)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The last card of the first column.
void BM_SpiderDragFrame(benchmark::State& state) {
  bench::benchmarkDragFrames<Spider>(
      state, kDeal, [] { return Spider::createScene(); },
      [](Spider& t) { return bench::Grab{t.cardSprites[static_cast<size_t>(t.piles[1].back())].get()}; });
}
BENCHMARK(BM_SpiderDragFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
