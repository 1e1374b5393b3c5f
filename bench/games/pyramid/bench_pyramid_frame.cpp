// The cost of one frame of a full Pyramid table while its deal flies: 52 cards with their
// shadows and glows, the board, the HUD, and 28 cards leaving the stock one after another and
// turning at the end, drawn into the headless renderer with the generated art.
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
#include "games/pyramid/pyramid.h"

namespace {

using engine::Director;

constexpr int kFirstCardFrame = 60;  // the apex leaves the stock at 1 s
constexpr int kDealFrames = 200;     // ... and the turn-up ends at 4.2 s

void BM_PyramidDealFrame(benchmark::State& state) {
  char pattern[] = "/tmp/kardovane-bench-XXXXXX";
  const std::string dir = std::string(::mkdtemp(pattern)) + "/";
  engine::FileUtils::instance().setResourceRoot(KARDOVANE_RESOURCE_DIR);
  engine::FileUtils::instance().setWritablePath(dir);
  engine::KeyValueStore::instance().openInMemory();
  auto backend = std::make_unique<engine::headless::HeadlessBackend>();

  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    Director::instance().reset();
    app::resetGlobals();
    app::forgetSaveFileCaches();
    level_int = 4;
    engine::Random::instance().seed(11);
    Director::instance().runWithScene(Pyramid::createScene());
    for (int i = 0; i < kFirstCardFrame; ++i) Director::instance().mainLoop();

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDealFrames; ++i) Director::instance().mainLoop();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    frames += kDealFrames;
  }
  state.counters["frame_us"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(backend->renderer().lastFrame().textures);

  Director::instance().reset();
  app::resetGlobals();
  engine::TextureCache::instance().clear();
  backend.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// The time shown is that of the deal's 200 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_PyramidDealFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
