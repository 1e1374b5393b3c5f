#include "app/solitaire_app.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/cool_downs.h"
#include "app/first_launch.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/plist_convert.h"

namespace {

// The design space every scene is laid out in.
constexpr engine::Size designCanvasSize{640, 1136};
engine::Size deviceResolutionSize;
[[maybe_unused]] float designResolutionScale = 640.0f / 1136.0f;
[[maybe_unused]] float deviceResolutionScale = 0;

constexpr double kFrameInterval = 1.0 / 60.0;
// Screens more than this much taller than the design lower their HUD panels by it.
constexpr float kLongScreenExtra = 25;

constexpr float kMusicOnVolume = 0.6f;
constexpr float kEffectsOnVolume = 0.5f;
constexpr float kReturnMusicVolume = 0.5f;
constexpr float kReturnEffectsVolume = 1.0f;

// The banner squeeze of an earlier run is forgotten at every launch.
constexpr float kFullHeightAdScale = 1.0f;
constexpr int kReviewAskLater = 2;

std::unique_ptr<SolitaireApp> theApp;

engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

// Steps 1 to 7 of the launch: the window, the visible design area and the layout globals.
void fitDesignToWindow() {
  auto& director = engine::Director::instance();
  engine::View& view = director.getView();
  engine::Size window = view.getFrameSize();
  // A minimised desktop window reports no size: lay out for the design shape instead.
  if (!(window.width > 0 && window.height > 0)) window = designCanvasSize;
  CurscreenSize = window;
  deviceResolutionSize = window;
  deviceResolutionScale = window.width / window.height;

  const bool tall = designCanvasSize.width / designCanvasSize.height >= window.width / window.height;
  if (tall) {
    ViewResolutionSize.height = window.height * designCanvasSize.width / window.width;
  } else {
    ViewResolutionSize.width = window.width * designCanvasSize.height / window.height;
  }
  // The director always has its view: there is no drawing view to create here.
  director.setAnimationInterval(kFrameInterval);
  screenSize = designCanvasSize;
  if (tall) {
    isiPhoneX = true;
    GameLayerPositionY = (ViewResolutionSize.height - designCanvasSize.height) * 0.5f;
    view.setDesignResolutionSize(designCanvasSize, engine::ResolutionPolicy::FixedWidth);
    ViewResolutionSize.width = designCanvasSize.width;
    BackgroundScale = ViewResolutionSize.height / designCanvasSize.height;
    if (ViewResolutionSize.height > designCanvasSize.height + kLongScreenExtra) LongdeviceScaleYDiff = kLongScreenExtra;
  } else {
    isPad = true;
    GameLayerPositionX = (ViewResolutionSize.width - designCanvasSize.width) * 0.5f;
    view.setDesignResolutionSize(designCanvasSize, engine::ResolutionPolicy::FixedHeight);
    ViewResolutionSize.height = designCanvasSize.height;
    BackgroundScale = ViewResolutionSize.width / designCanvasSize.width;
  }
  view.setContentScaleFactor(1);
}

// A cool-down end time stored as decimal text (missing: 0).
int64_t storedTime(const char* key) { return engine::plist::toInt64(store().getString(key)); }

// Steps 12 to 14: the reward-video and spin cool-downs that ran out while the game was closed.
void settleCoolDowns() {
  isSpinEnable = store().getBool("isSpinEnable");
  avalableNoOfChanceToViewVideo = store().getInt("avalableNoOfChanceToViewVideo");
  avalableNoOfChanceToViewVideoForSpin = store().getInt("avalableNoOfChanceToViewVideoForSpin");

  // "end - now < 1" is written as "end <= now": stored ends may be any 64-bit value.
  nextRewardAdSeconds = storedTime("nextRewardAdSeconds");
  nextRewardAdTime = storedTime("nextRewardAdTime");
  if (nextRewardAdSeconds != 0 && nextRewardAdTime != 0 && avalableNoOfChanceToViewVideo < 1 &&
      nextRewardAdTime <= engine::Clock::instance().nowMs()) {
    app::stopRewardAdCoolDown();
    store().setInt("avalableNoOfChanceToViewVideo", firstTimeAvalableNoOfChanceToViewVideo);
    store().flush();
    avalableNoOfChanceToViewVideo = store().getInt("avalableNoOfChanceToViewVideo");
    engine::log("Video Chance : %d", avalableNoOfChanceToViewVideo);
  }

  nextSpinSeconds = storedTime("nextSpinSeconds");
  nextSpinTime = storedTime("nextSpinTime");
  if (nextSpinSeconds != 0 && nextSpinTime != 0 && !isSpinEnable) {
    isSpinTimerStart = true;
    if (nextSpinTime <= engine::Clock::instance().nowMs()) {
      app::stopSpinCoolDown();
      isSpinEnable = true;
      store().setBool("isSpinEnable", true);
      store().flush();
    }
  }
}

// Step 16: the economy and settings mirrors.
void loadMirrors() {
  Total_Coin = store().getInt("Total_Coin");
  // Only a damaged store holds a negative count: there is no magic to spend then.
  MagicTotal = std::max(0, store().getInt("MagicTotal"));
  Theame_Card[1] = store().getInt("Theame_Card_int_1");
  Theame_Card[2] = store().getInt("Theame_Card_int_2");
  Theame_Card[3] = store().getInt("Theame_Card_int_3");
  KlondikePlay = store().getInt("KlondikePlay");
  KlondikeHighScore = store().getInt("KlondikeHighScore");
  SpiderPlay = store().getInt("SpiderPlay");
  SpiderHighScore = store().getInt("SpiderHighScore");
  FreeCellPlay = store().getInt("FreeCellPlay");
  FreeCellHighScore = store().getInt("FreeCellHighScore");
  PyramidPlay = store().getInt("PyramidPlay");
  PyramidHighScore = store().getInt("PyramidHighScore");
  TripeaksPlay = store().getInt("TripeaksPlay");
  TripeaksHighScore = store().getInt("TripeaksHighScore");
}

}  // namespace

SolitaireApp::~SolitaireApp() = default;

engine::SurfaceAttributes SolitaireApp::surfaceAttributes() const {
  engine::SurfaceAttributes a;
  a.red = a.green = a.blue = a.alpha = 8;
  a.depth = 24;
  a.stencil = 8;
  return a;
}

namespace {

// What atomic writes of the six files left when the program was killed in the middle of one.
void removeInterruptedWrites() {
  std::vector<std::string> files;
  if (!store().path().empty()) files.push_back(store().path());
  for (app::Game game : app::kAllGames) files.push_back(app::savePath(game));
  if (int removed = engine::FileUtils::removeInterruptedWrites(files)) {
    engine::log("removed %d temporary files of interrupted saves", removed);
  }
}

}  // namespace

bool SolitaireApp::applicationDidFinishLaunching() {
  fitDesignToWindow();
  removeInterruptedWrites();

  {
    // Every setting the launch stores reaches the file in one write.
    engine::KeyValueStore::Batch batch(store());
    store().setFloat("AdScaleRatio", kFullHeightAdScale);
    store().flush();
    if (!store().getBool("isGameLaunchFirstTime")) app::writeFirstLaunchDefaults();
    if (store().getInt("isReviewCancle") == kReviewAskLater) {
      store().setInt("isReviewCancle", 0);
      store().flush();
    }
    for (app::Game game : app::kAllGames) app::ensureSaveFile(game);

    settleCoolDowns();

    isMusicOn = store().getBool("isMusicOn");
    setMusicStatus(isMusicOn ? 1 : 0);
    isSoundOn = store().getBool("isSoundOn");
    setSoundStatus(isSoundOn ? 1 : 0);

    loadMirrors();
  }

  engine::Director::instance().runWithScene(app::createFirstScene());
  return true;
}

void SolitaireApp::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  // The music keeps playing, silent.
  engine::AudioEngine::instance().setMusicVolume(0);
  engine::AudioEngine::instance().setEffectsVolume(0);
  // While the loading screen opens a game the history in memory is not the one it loads: saved,
  // it would write over the saved game. Its ad break holds nothing back: the history is the
  // table's, and the program may end (a closed window) before the ad break's own save.
  const bool openingAGame = IsDataStore && LevelScreenTap;
  if (!openingAGame && !WinBool) InsertDataToPlist();
}

void SolitaireApp::applicationWillEnterForeground() {
  IsDataStore = false;
  engine::Director::instance().startAnimation();
  if (isMusicOn) {
    engine::AudioEngine::instance().setMusicVolume(kReturnMusicVolume);
    engine::AudioEngine::instance().setEffectsVolume(kReturnEffectsVolume);
  }
}

void SolitaireApp::setMusicStatus(float on) {
  isMusicOn = on != 0;
  store().setBool("isMusicOn", isMusicOn);
  store().flush();
  engine::AudioEngine::instance().setMusicVolume(isMusicOn ? kMusicOnVolume : 0);
}

void SolitaireApp::setSoundStatus(float on) {
  isSoundOn = on != 0;
  store().setBool("isSoundOn", isSoundOn);
  store().flush();
  engine::AudioEngine::instance().setEffectsVolume(isSoundOn ? kEffectsOnVolume : 0);
}

void appNativeInit() {
  engine::logTagged("main", "appNativeInit");
  theApp.reset();
  theApp = std::make_unique<SolitaireApp>();
}
