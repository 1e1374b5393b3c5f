// The cost of one frame of a scene with 150 animated sprites: actions, timers and the draw
// traversal into the headless renderer, and the heap allocations a steady-state frame makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/png_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {
std::atomic<long> allocations{0};
}

// These forward to malloc and free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kSprites = 150;

// A table-like scene: a background, 150 cards that move, turn, pulse and fade, and a timer.
ScenePtr buildScene() {
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer);
  layer->addChild(Sprite::create("bg.png"), -1);
  for (int i = 0; i < kSprites; ++i) {
    auto card = Sprite::create("card.png");
    card->setPosition(static_cast<float>(20 + (i % 10) * 60), static_cast<float>(100 + (i / 10) * 60));
    card->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.4f + 0.01f * static_cast<float>(i % 7), {30, 40}), MoveBy::create(0.4f, {-30, -40}),
         CallFunc::create([] {})})));
    card->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    card->runAction(RepeatForever::create(Sequence::create(
        {EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)), FadeTo::create(0.3f, 150), ScaleTo::create(0.2f, 1.0f),
         FadeTo::create(0.2f, 255)})));
    layer->addChild(card, i % 5);
  }
  layer->schedule([](float) {}, 1.0f, "timerCounter");
  return scene;
}

struct Fixture {
  std::string dir;
  std::unique_ptr<headless::HeadlessBackend> backend;
  Fixture() {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir = std::string(::mkdtemp(pattern)) + "/";
    FileUtils::writeFileAtomic(dir + "card.png", headless::encodeFlatPng(80, 110, 200));
    FileUtils::writeFileAtomic(dir + "bg.png", headless::encodeFlatPng(64, 64, 20));
    FileUtils::instance().setResourceRoot(dir);
    FileUtils::instance().setWritablePath(dir + "data");
    backend = std::make_unique<headless::HeadlessBackend>();
    Director::instance().reset();
    Director::instance().runWithScene(buildScene());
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

void BM_Frame150Sprites(benchmark::State& state) {
  Fixture f;
  long before = allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    Director::instance().mainLoop();
    ++frames;
  }
  long made = allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(f.backend->renderer().lastFrame().textures);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame150Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
