#pragma once

// The frame benchmarks of the tables: a table dealt in the headless renderer with the generated
// art, and the frames of its deal timed one run after another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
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
#include "engine/scene.h"
#include "engine/texture.h"

namespace bench {

// What one table's deal benchmark runs: the level, the random seed, the frames before the first
// card leaves (not timed) and the frames timed from there.
struct DealFrames {
  int level = 1;
  unsigned seed = 7;
  int startFrame = 60;
  int frames = 0;
};

// A fresh writable folder, the in-memory store and the headless backend for the benchmark's
// life; each deal starts from reset globals and forgotten save files.
class DealFrameTable {
 public:
  DealFrameTable() {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    engine::FileUtils::instance().setResourceRoot(KARDOVANE_RESOURCE_DIR);
    engine::FileUtils::instance().setWritablePath(dir_);
    engine::KeyValueStore::instance().openInMemory();
    backend_ = std::make_unique<engine::headless::HeadlessBackend>();
  }
  ~DealFrameTable() {
    engine::Director::instance().reset();
    app::resetGlobals();
    engine::TextureCache::instance().clear();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DealFrameTable(const DealFrameTable&) = delete;
  DealFrameTable& operator=(const DealFrameTable&) = delete;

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
  size_t drawCalls() { return backend_->renderer().lastFrame().textures; }

 private:
  std::string dir_;
  std::unique_ptr<engine::headless::HeadlessBackend> backend_;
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

}  // namespace bench
