// The cost of one frame of a full Pyramid table while its deal flies: 52 cards with their
// shadows and glows, the board, the HUD, and 28 cards leaving the stock one after another and
// turning at the end, drawn into the headless renderer with the generated art.
// Then the frames of a card dragged on the dealt table, and the heap allocations they make.
#include "bench/support/deal_frame.h"
#include "games/pyramid/pyramid.h"

namespace {

// Frame 60: the apex leaves the stock at 1 s; 200 frames later the turn-up ends at 4.2 s.
constexpr bench::DealFrames kDeal{.level = 4, .seed = 11, .startFrame = 60, .frames = 200};

void BM_PyramidDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, kDeal, [] { return Pyramid::createScene(); });
}
// The time shown is that of the deal's 200 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_PyramidDealFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// The first free card of the pyramid.
void BM_PyramidDragFrame(benchmark::State& state) {
  bench::benchmarkDragFrames<Pyramid>(
      state, kDeal, [] { return Pyramid::createScene(); },
      [](Pyramid& t) {
        return bench::Grab{t.cardSprites[static_cast<size_t>(pyramid::freeCards(t.table()).front())].get()};
      });
}
BENCHMARK(BM_PyramidDragFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
