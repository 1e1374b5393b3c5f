#pragma once

// The frame benchmarks of the tables: a table dealt in the headless renderer with the generated
// art, and the frames of its deal timed one run after another; and the frames of a finger that
// drags a card on the dealt table, with the heap allocations they make.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/circling_touch.h"
#include "bench/support/headless_app.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace bench {

// What one table's deal benchmark runs: the level, the random seed, the frames before the first
// card leaves (not timed) and the frames timed from there.
struct DealFrames {
  int level = 1;
  unsigned seed = 7;
  int startFrame = 60;
  int frames = 0;
};

// The headless application for the benchmark's life; each deal starts from reset globals and
// forgotten save files.
class DealFrameTable {
 public:
  template <class CreateScene>
  void deal(const DealFrames& run, CreateScene&& createScene) {
    engine::Director::instance().reset();
    app::resetGlobals();
    app::forgetSaveFileCaches();
    level_int = run.level;
    engine::Random::instance().seed(run.seed);
    engine::Director::instance().runWithScene(createScene());
    for (int i = 0; i < run.startFrame; ++i) engine::Director::instance().mainLoop();
  }
  size_t drawCalls() { return app_.backend().renderer().lastFrame().textures; }

 private:
  HeadlessApp app_;
};

// Times the deal's frames of each iteration (the set-up of each deal is not counted) and
// reports frame_us, one frame, and draw_calls, the textures of the last frame drawn.
template <class CreateScene>
void benchmarkDealFrames(benchmark::State& state, const DealFrames& run, CreateScene&& createScene) {
  DealFrameTable table;
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    table.deal(run, createScene);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < run.frames; ++i) engine::Director::instance().mainLoop();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    frames += run.frames;
  }
  state.counters["frame_us"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(table.drawCalls());
}

// What a drag presses once the deal has ended: the card it picks up, and whether the table moves
// that card with the touch (the Tripeaks table only takes taps: there the touch moves and the
// card stays).
struct Grab {
  engine::Node* card = nullptr;
  bool follows = true;
};

// Deals, lets the deal run its frames and the table take touches, presses the card `grab` picks
// from the table and then moves the touch once a frame. Each iteration is one frame;
// allocs_per_frame counts the heap allocations of those frames, past the first moves (which grow
// what a drag keeps for its life).
template <class Table, class CreateScene, class GrabCard>
void benchmarkDragFrames(benchmark::State& state, const DealFrames& run, CreateScene&& createScene, GrabCard&& grab) {
  constexpr int kTouchesBackBy = 600;
  // Past what follows a deal once (the Tripeaks table saves its first snapshot 3 s after it).
  constexpr int kSettle = 300;
  constexpr int kFirstMoves = 60;
  DealFrameTable dealt;
  dealt.deal(run, createScene);
  auto& director = engine::Director::instance();
  // The table is the layer its scene holds.
  Table* table = nullptr;
  for (const engine::NodePtr& child : director.getRunningScene()->getChildren()) {
    if (auto* found = dynamic_cast<Table*>(child.get())) table = found;
  }
  if (!table) {
    state.SkipWithError("the table is not running");
    return;
  }
  for (int i = 0; i < run.frames; ++i) director.mainLoop();
  for (int i = 0; i < kTouchesBackBy && !table->touchListener->isEnabled(); ++i) director.mainLoop();
  for (int i = 0; i < kSettle; ++i) director.mainLoop();
  const Grab picked = grab(*table);
  if (!picked.card || !table->touchListener->isEnabled()) {
    state.SkipWithError("no card to pick up on the dealt table");
    return;
  }
  const engine::Vec2 home = picked.card->getPosition();
  CirclingTouch finger(picked.card->getParent()->convertToWorldSpace(home));
  finger.down();
  for (int i = 0; i < kFirstMoves; ++i) {
    finger.move();
    director.mainLoop();
  }
  const long before = allocationCount();
  long frames = 0;
  for (auto _ : state) {
    finger.move();
    director.mainLoop();
    ++frames;
  }
  const long made = allocationCount() - before;
  const engine::Vec2 now = picked.card->getPosition();
  if (picked.follows == (now.x == home.x && now.y == home.y)) {
    state.SkipWithError(picked.follows ? "the card did not follow the touch" : "the card moved");
  }
  state.counters["allocs_per_frame"] = perFrame(made, frames);
}

}  // namespace bench
