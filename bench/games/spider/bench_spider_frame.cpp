// The cost of one frame of a full Spider table while the deal flies: 104 cards with their
// shadows and glows, the HUD and the ten column bases, one card leaving the deck every 0.1 s,
// drawn into the headless renderer with the generated art.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "games/spider/spider.h"

namespace {

using engine::Director;

constexpr int kDealStartFrame = 60;  // the first card leaves the deck at 1 s
constexpr int kDealFrames = 690;     // ... and the ten top cards have turned by 12.5 s

struct Fixture {
  std::string dir;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
  Fixture() {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir = std::string(::mkdtemp(pattern)) + "/";
    engine::FileUtils::instance().setResourceRoot(KARDOVANE_RESOURCE_DIR);
    engine::FileUtils::instance().setWritablePath(dir);
    engine::KeyValueStore::instance().openInMemory();
    backend = std::make_unique<engine::headless::HeadlessBackend>();
  }
  ~Fixture() {
    Director::instance().reset();
    engine::TextureCache::instance().clear();
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void deal() {
    Director::instance().reset();
    app::resetGlobals();
    app::forgetSaveFileCaches();
    level_int = 2;
    engine::Random::instance().seed(7);
    Director::instance().runWithScene(Spider::createScene());
    for (int i = 0; i < kDealStartFrame; ++i) Director::instance().mainLoop();
  }
};

void BM_SpiderDealFrame(benchmark::State& state) {
  Fixture f;
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    f.deal();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDealFrames; ++i) Director::instance().mainLoop();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    frames += kDealFrames;
  }
  state.counters["frame_us"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(f.backend->renderer().lastFrame().textures);
  app::resetGlobals();
}
// The time shown is that of the deal's 690 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_SpiderDealFrame)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
