// The cost of one frame of a full FreeCell table while the deal flies: 52 face-up cards with
// their shadows and glows, the bases, the HUD, and the cards leaving the pack one after another,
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
#include "games/freecell/freecell.h"

namespace {

using engine::Director;

constexpr int kDealStartFrame = 60;  // the first card leaves the pack at 1 s
constexpr int kDealFrames = 312;     // ... and the last lands at 6.15 s

class Table {
 public:
  Table() {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    engine::FileUtils::instance().setResourceRoot(KARDOVANE_RESOURCE_DIR);
    engine::FileUtils::instance().setWritablePath(dir_);
    engine::KeyValueStore::instance().openInMemory();
    backend_ = std::make_unique<engine::headless::HeadlessBackend>();
  }
  ~Table() {
    Director::instance().reset();
    engine::TextureCache::instance().clear();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void deal() {
    Director::instance().reset();
    app::resetGlobals();
    app::forgetSaveFileCaches();
    level_int = 3;
    engine::Random::instance().seed(7);
    Director::instance().runWithScene(FreeCell::createScene());
    for (int i = 0; i < kDealStartFrame; ++i) Director::instance().mainLoop();
  }
  int drawCalls() { return backend_->renderer().lastFrame().textures; }

 private:
  std::string dir_;
  std::unique_ptr<engine::headless::HeadlessBackend> backend_;
};

void BM_FreeCellDealFrame(benchmark::State& state) {
  Table table;
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    table.deal();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDealFrames; ++i) Director::instance().mainLoop();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    frames += kDealFrames;
  }
  state.counters["frame_us"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(table.drawCalls());
  app::resetGlobals();
}
// The time shown is that of the deal's 312 frames (the set-up of each deal is not counted);
// frame_us is one frame.
BENCHMARK(BM_FreeCellDealFrame)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
