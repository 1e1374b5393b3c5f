// The cost of one frame of a scene with 150 animated sprites: actions, timers and the draw
// traversal into the headless renderer, and the heap allocations a steady-state frame makes,
// still and while a finger drags a card. drawn_per_s is the frames drawn per second of the
// scene's own time: 60 while anything moves, 0 for the same 150 sprites standing still.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/circling_touch.h"
#include "bench/support/frames_drawn.h"
#include "engine/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/png_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

using namespace engine;

constexpr int kSprites = 150;
constexpr const char* kLayerName = "cards";
// The drag's first moves, not counted: they grow the lists the input keeps.
constexpr int kFirstMoves = 60;

// A table-like scene: a background, 150 cards that move, turn, pulse and fade (or, `still`, stand
// where they were dealt), and a timer.
ScenePtr buildScene(bool still = false) {
  auto scene = Scene::create();
  auto layer = Layer::create();
  layer->setName(kLayerName);
  scene->addChild(layer);
  layer->addChild(Sprite::create("bg.png"), -1);
  for (int i = 0; i < kSprites; ++i) {
    auto card = Sprite::create("card.png");
    card->setPosition(static_cast<float>(20 + (i % 10) * 60), static_cast<float>(100 + (i / 10) * 60));
    layer->addChild(card, i % 5);
    if (still) continue;
    card->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.4f + 0.01f * static_cast<float>(i % 7), {30, 40}), MoveBy::create(0.4f, {-30, -40}),
         CallFunc::create([] {})})));
    card->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    card->runAction(RepeatForever::create(Sequence::create(
        {EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)), FadeTo::create(0.3f, 150), ScaleTo::create(0.2f, 1.0f),
         FadeTo::create(0.2f, 255)})));
  }
  layer->schedule([](float) {}, 1.0f, "timerCounter");
  return scene;
}

struct Fixture {
  std::string dir;
  std::unique_ptr<headless::HeadlessBackend> backend;
  explicit Fixture(bool still = false) {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir = std::string(::mkdtemp(pattern)) + "/";
    FileUtils::writeFileAtomic(dir + "card.png", headless::encodeFlatPng(80, 110, 200));
    FileUtils::writeFileAtomic(dir + "bg.png", headless::encodeFlatPng(64, 64, 20));
    FileUtils::instance().setResourceRoot(dir);
    FileUtils::instance().setWritablePath(dir + "data");
    backend = std::make_unique<headless::HeadlessBackend>();
    Director::instance().reset();
    Director::instance().runWithScene(buildScene(still));
    for (int i = 0; i < 120; ++i) Director::instance().mainLoop();  // warm up
  }
  ~Fixture() {
    Director::instance().reset();
    TextureCache::instance().clear();
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One frame an iteration, with the figures of every frame benchmark here.
void runFrames(benchmark::State& state, Fixture& f) {
  const long before = bench::allocationCount();
  const bench::FramesDrawn drawn;
  int64_t frames = 0;
  for (auto _ : state) {
    Director::instance().mainLoop();
    ++frames;
  }
  state.counters["allocs_per_frame"] = bench::perFrame(bench::allocationCount() - before, frames);
  state.counters["draw_calls"] = static_cast<double>(f.backend->renderer().lastFrame().textures);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["drawn_per_s"] = drawn.perSecond(frames);
}

void BM_Frame150Sprites(benchmark::State& state) {
  Fixture f;
  runFrames(state, f);
}
BENCHMARK(BM_Frame150Sprites)->Unit(benchmark::kMicrosecond);

// The same 150 sprites and timer standing still: the frames step and draw nothing.
void BM_Frame150SpritesStill(benchmark::State& state) {
  Fixture f(true);
  runFrames(state, f);
}
BENCHMARK(BM_Frame150SpritesStill)->Unit(benchmark::kMicrosecond);

// The same scene while a finger drags a card, one touch move a frame: an all-at-once listener
// moves the card to the touch, as the tables do, and a one-by-one listener that claims the
// touch without swallowing it follows the same moves, as menus and lists do.
void BM_Frame150SpritesDragged(benchmark::State& state) {
  Fixture f;
  NodePtr layer = Director::instance().getRunningScene()->getChildByName(kLayerName);
  NodePtr card = layer->getChildren().back();
  int claimedMoves = 0;
  auto claim = TouchOneByOneListener::create();
  claim->onTouchBegan = [](const Touch&) { return true; };
  claim->onTouchMoved = [&claimedMoves](const Touch&) { ++claimedMoves; };
  layer->addEventListener(claim);
  auto drag = TouchAllAtOnceListener::create();
  drag->onTouchesMoved = [&card](const TouchList& touches) { card->setPosition(touches.back().location); };
  layer->addEventListener(drag);
  card->stopAllActions();

  bench::CirclingTouch finger(card->getPosition());
  finger.down();
  for (int i = 0; i < kFirstMoves; ++i) {
    finger.move();
    Director::instance().mainLoop();
  }
  const long before = bench::allocationCount();
  const bench::FramesDrawn drawn;
  int64_t frames = 0;
  for (auto _ : state) {
    finger.move();
    Director::instance().mainLoop();
    ++frames;
  }
  const long made = bench::allocationCount() - before;
  if (claimedMoves != frames + kFirstMoves) state.SkipWithError("the one-by-one listener missed moves");
  state.counters["allocs_per_frame"] = bench::perFrame(made, frames);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["drawn_per_s"] = drawn.perSecond(frames);
}
BENCHMARK(BM_Frame150SpritesDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
