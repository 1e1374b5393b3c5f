// The frames of the home screen and the daily wheel in the headless renderer, and drawn_per_s:
// the frames drawn per second of the screen's own time. A frame is drawn only when something on
// it changed: the still wheel draws none, its spin every frame; the home screen draws while its
// buttons pulse and their lights turn.
#include <benchmark/benchmark.h>

#include "bench/support/frames_drawn.h"
#include "bench/support/headless_app.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/random.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"

namespace {

using engine::Director;

// The home screen's buttons have come in and its touches are on by then.
constexpr double kHomeSettles = 5;
constexpr double kWheelSettles = 1;
// The spin's first seconds: the wheel turns and its lights blink every frame.
constexpr int kSpinFrames = 180;

// Asks nothing of a platform: no bridge or ad network runs here.
class NoPlatform : public screens::PlatformCalls {
 public:
  void setPackageName() override {}
  void initAdPlugins() override {}
  void loadAdPlugins() override {}
  void showReviewPopUp() override {}
  void giveRate() override {}
  void removeReviewPopUp() override {}
  void showExitDialog() override {}
  int& reviewPromptCounter() override { return counter_; }
  void showFullAd() override {}
  void showRewardAd() override {}
  int rewardResult() override { return 0; }
  void showLoadingBar() override {}
  void openShareSheet(const char*) override {}

 private:
  int counter_ = 0;
};

// The headless application with the screen running.
class Screen {
 public:
  explicit Screen(engine::ScenePtr (*create)(), double settle) {
    app::resetGlobals();
    screens::setPlatformCalls(&platform_);
    engine::Random::instance().seed(7);
    Director::instance().reset();
    Director::instance().runWithScene(create());
    for (int i = 0; i < static_cast<int>(settle * 60); ++i) Director::instance().mainLoop();
  }
  ~Screen() {
    Director::instance().reset();
    screens::setPlatformCalls(nullptr);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  template <class T>
  T* layer() const {
    for (const engine::NodePtr& child : Director::instance().getRunningScene()->getChildren()) {
      if (auto* t = dynamic_cast<T*>(child.get())) return t;
    }
    return nullptr;
  }

 private:
  bench::HeadlessApp app_;
  NoPlatform platform_;
};

// One frame an iteration; drawn_per_s over them.
void runFrames(benchmark::State& state) {
  const bench::FramesDrawn drawn;
  int64_t frames = 0;
  for (auto _ : state) {
    Director::instance().mainLoop();
    ++frames;
  }
  state.counters["drawn_per_s"] = drawn.perSecond(frames);
}

void BM_HomeScreenFrame(benchmark::State& state) {
  Screen screen(&Main_Scrren::createScene, kHomeSettles);
  runFrames(state);
}
// 30 s of the screen's time: its pulses and lights repeat every few seconds.
BENCHMARK(BM_HomeScreenFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_DailyWheelStillFrame(benchmark::State& state) {
  Screen screen(&DailyReward::createScene, kWheelSettles);
  runFrames(state);
}
BENCHMARK(BM_DailyWheelStillFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_DailyWheelSpinFrame(benchmark::State& state) {
  Screen screen(&DailyReward::createScene, kWheelSettles);
  const engine::Sprite* spin = screen.layer<DailyReward>()->spinButton();
  const engine::Size s = spin->getContentSize();
  const engine::Vec2 at = spin->convertToWorldSpace({s.width / 2, s.height / 2});
  Director::instance().queueInput({engine::InputEvent::Kind::TouchDown, 0, at});
  Director::instance().mainLoop();
  Director::instance().queueInput({engine::InputEvent::Kind::TouchUp, 0, at});
  Director::instance().mainLoop();
  runFrames(state);
}
BENCHMARK(BM_DailyWheelSpinFrame)->Iterations(kSpinFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
