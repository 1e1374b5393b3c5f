// The cost of one frame of a full Tripeaks table during its deal: 52 cards with their shadows
// and glows, the HUD, the 28 peak cards flying one after another, the turn of the base row and
// the stock fanning out, drawn into the headless renderer with the generated art.
// Then the frames of a touch that moves over a card on the dealt table, and the heap allocations
// they make.
#include "bench/support/deal_frame.h"
#include "games/tripeaks/tripeaks.h"

namespace {

// Frame 60: the first card leaves the stock at 1 s; 252 frames later the stock's fan ends at 5.2 s.
constexpr bench::DealFrames kDeal{.level = 5, .seed = 7, .startFrame = 60, .frames = 252};

void BM_TripeaksDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, kDeal, [] { return Tripeaks::createScene(); });
}
// The time shown is that of the deal's 252 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_TripeaksDealFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// The first free card of the peaks: the table takes it on the touch's release, so the card stays
// while the touch moves.
void BM_TripeaksDragFrame(benchmark::State& state) {
  bench::benchmarkDragFrames<Tripeaks>(
      state, kDeal, [] { return Tripeaks::createScene(); },
      [](Tripeaks& t) {
        return bench::Grab{t.cardSprites[static_cast<size_t>(tripeaks::freeCards(t.table()).front())].get(), false};
      });
}
BENCHMARK(BM_TripeaksDragFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
