// The cost of one frame of a full Klondike table while the deal flies: 52 cards with their
// shadows and glows, the HUD, and 28 cards moving one after another, drawn into the headless
// renderer with the generated art.
// Then the frames of a card dragged on the dealt table, and the heap allocations they make; and the
// frames of the dealt table left alone, its clock ticking once a second (drawn_per_s: the frames
// drawn per second of its own time).
#include "bench/support/deal_frame.h"
#include "bench/support/frames_drawn.h"
#include "games/klondike/klondike.h"

namespace {

// Frame 60: the first card leaves the stock at 1 s; 192 frames later the turn-up ends at 4.2 s.
constexpr bench::DealFrames kDeal{.level = 1, .seed = 7, .startFrame = 60, .frames = 192};

void BM_KlondikeDealFrame(benchmark::State& state) {
  bench::benchmarkDealFrames(state, kDeal, [] { return Klondike::createScene(); });
}
// The time shown is that of the deal's 192 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_KlondikeDealFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// The last card of the seventh column, face up once the deal has turned it.
void BM_KlondikeDragFrame(benchmark::State& state) {
  bench::benchmarkDragFrames<Klondike>(
      state, kDeal, [] { return Klondike::createScene(); },
      [](Klondike& t) {
        return bench::Grab{t.cardSprites[static_cast<size_t>(t.piles[klondike::kColumnCount].back())].get()};
      });
}
BENCHMARK(BM_KlondikeDragFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Past the deal's last card and the first snapshot after it.
constexpr int kDealtAndSettled = 600;

void BM_KlondikeStillFrame(benchmark::State& state) {
  bench::DealFrameTable table;
  table.deal(kDeal, [] { return Klondike::createScene(); });
  for (int i = 0; i < kDealtAndSettled; ++i) engine::Director::instance().mainLoop();
  const bench::FramesDrawn drawn;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Director::instance().mainLoop();
    ++frames;
  }
  state.counters["drawn_per_s"] = drawn.perSecond(frames);
}
// 10 s of the table's time.
BENCHMARK(BM_KlondikeStillFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
