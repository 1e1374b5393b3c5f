// A minute of simulated play: the application made as the desktop program makes it, over the
// headless backend and the desktop's stand-in host and ad networks. Seeded taps, drags and back
// keys land all over the screen and on the buttons and cards it shows, through the splash, the
// wheel, home, the loading screen and the Klondike and Pyramid tables, with trips to the background and
// back. Nothing may crash, the scene stack holds one or two scenes, the application never ends,
// and the save file still reads afterwards. In the sanitized build this is what runs the real
// scene code under the address and undefined-behaviour checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/games.h"
#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/plist.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "host/desktop/make_application.h"
#include "host/desktop/standin.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "platform/http_client.h"
#include "platform/platform_settings.h"
#include "screens/daily_reward.h"
#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "screens/splash_screen.h"
#include "table/screen_links.h"
#include "tests/support/harness.h"
#include "tests/support/platform_doubles.h"

namespace {

using engine::Director;
using engine::Vec2;

constexpr double kPlaySeconds = 60;

enum class Screen { Splash, Wheel, Home, Loading, Klondike, Pyramid, Help, Other };

const char* nameOf(Screen s) {
  switch (s) {
    case Screen::Splash:
      return "splash";
    case Screen::Wheel:
      return "wheel";
    case Screen::Home:
      return "home";
    case Screen::Loading:
      return "loading";
    case Screen::Klondike:
      return "Klondike";
    case Screen::Pyramid:
      return "Pyramid";
    case Screen::Help:
      return "help";
    default:
      return "other";
  }
}

class SimulatedPlay : public ::testing::TestWithParam<uint32_t> {
 protected:
  SimulatedPlay() {
    app::resetGlobals();
    app::forgetSaveFileCaches();
    app::clearSceneFactories();
    screens::setPlatformCalls(nullptr);  // the real bridge
    AdNetwork::destroyInstance();
    platform::Settings s;
    s.packageIdentifier = "org.kardovane.desktop";
    s.appLovinSdkKey = std::string(86, 'k');
    s.startAppAppId = "000000000";
    s.hostClassPath = "org/kardovane/desktop/HostActivity";
    s.adServerAddress = "https://ads.kardovane.invalid";
    s.storePageLink = "https://store.kardovane.invalid/app";
    s.supportMailbox = "support@kardovane.invalid";
    platform::setSettings(s);
    // No network here: the ad settings fetch fails, as it does offline.
    http_->status = 0;
    platform::setHttpClient(http_);
    // Videos may be closed as watched after a second, and close by themselves a second later.
    standIn_ = std::make_unique<desktop::StandIn>(
        desktop::readStandInConfig({{"standin.ad_seconds", "1"}, {"standin.auto_close_seconds", "1"}}, s));
    standIn_->install();
  }

  ~SimulatedPlay() override {
    standIn_->uninstall();
    AdNetwork::destroyInstance();
    CommanBridge::setRatePopupFactory(nullptr);
    CommanBridge::setDailyRewardFactory(nullptr);
    table::setLoadingScreenFactory(nullptr);
    table::setHelpScreenFactory(nullptr);
    platform::setHttpClient(nullptr);
    platform::setSettings({});
    app::clearSceneFactories();
    app::forgetSaveFileCaches();
    app::resetGlobals();
  }

  double now() const { return engine::ticksToSeconds(Director::instance().getTotalTicks()); }

  template <class T>
  T* layer() const {
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (const engine::NodePtr& child : scene->getChildren()) {
      if (auto* t = dynamic_cast<T*>(child.get())) return t;
    }
    return nullptr;
  }

  Screen screen() const {
    if (layer<SplashScreen>()) return Screen::Splash;
    if (layer<DailyReward>()) return Screen::Wheel;
    if (layer<Main_Scrren>()) return Screen::Home;
    if (layer<Loading_Screen>()) return Screen::Loading;
    if (layer<Klondike>()) return Screen::Klondike;
    if (layer<Pyramid>()) return Screen::Pyramid;
    if (layer<Help_Screen>()) return Screen::Help;
    return Screen::Other;
  }

  // One frame, with the wall clock moving along, then the checks every frame must pass. False
  // (with a failure recorded) when one did not.
  bool frame() {
    h.frame();
    engine::Clock::instance().fixTime(wallMs_ + static_cast<int64_t>(now() * 1000));
    Director& d = Director::instance();
    const std::string where = " at " + std::to_string(now()) + " s; the last actions:\n" + trail();
    if (d.hasEnded()) {
      ADD_FAILURE() << "the application ended" << where;
      return false;
    }
    if (d.getStackDepth() < 1 || d.getStackDepth() > 2 || !h.runningScene()) {
      ADD_FAILURE() << "the scene stack holds " << d.getStackDepth() << " scenes" << where;
      return false;
    }
    visited_.insert(screen());
    return true;
  }

  bool wait(double seconds) {
    for (double end = now() + seconds; now() < end;) {
      if (!frame()) return false;
    }
    return true;
  }

  // Touches go where the desktop sends them: to the stand-in while it shows something over the
  // game, else to the game.
  bool tap(Vec2 p) {
    if (standIn_->isModal()) {
      standIn_->click(p);
      return frame();
    }
    h.touchDown(p.x, p.y);
    if (!frame()) return false;
    h.touchUp(p.x, p.y);
    return frame();
  }

  bool drag(Vec2 from, Vec2 to, int steps) {
    if (standIn_->isModal()) return tap(to);
    h.touchDown(from.x, from.y);
    if (!frame()) return false;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      h.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      if (!frame()) return false;
    }
    h.touchUp(to.x, to.y);
    return frame();
  }

  bool back() {
    h.keyRelease(engine::kKeyBack);
    return frame();
  }

  // The desktop's trip: the window loses focus, the game saves and stops its frames, time
  // passes, the window comes back.
  bool backgroundTrip(double awaySeconds) {
    h.app()->applicationDidEnterBackground();
    wallMs_ += static_cast<int64_t>(awaySeconds * 1000);
    engine::Clock::instance().fixTime(wallMs_ + static_cast<int64_t>(now() * 1000));
    h.app()->applicationWillEnterForeground();
    return frame();
  }

  // ---- where to touch

  engine::Rect visible() const {
    return {Director::instance().getVisibleOrigin(), Director::instance().getVisibleSize()};
  }

  Vec2 anywhere() {
    const engine::Rect v = visible();
    std::uniform_real_distribution<float> x(v.origin.x, v.origin.x + v.size.width);
    std::uniform_real_distribution<float> y(v.origin.y, v.origin.y + v.size.height);
    return {x(rng_), y(rng_)};
  }

  static Vec2 centreOf(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
  }

  // Even seeds open Klondike first, odd seeds Pyramid.
  Screen firstTable() const { return GetParam() % 2 == 0 ? Screen::Klondike : Screen::Pyramid; }
  Screen otherTable() const { return GetParam() % 2 == 0 ? Screen::Pyramid : Screen::Klondike; }

  // The pictures shown that a touch at their centre would reach: buttons, cards, piles.
  std::vector<engine::NodePtr> shownPictures() const {
    return h.findAll([](const engine::Node& n) {
      return !n.describeTexture().empty() && n.isRunning() && n.hitTest(centreOf(n));
    });
  }

  // Only the Klondike and Pyramid tables are built: the home screen's other game buttons would
  // open an empty scene with no way back, so no touch lands on them.
  bool opensAnUnbuiltGame(Vec2 p) const {
    Main_Scrren* home = layer<Main_Scrren>();
    if (!home) return false;
    for (int game : {2, 3, 5}) {
      if (const engine::Sprite* button = home->gameButton(game); button && button->hitTest(p)) return true;
    }
    return false;
  }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng_)];
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  // Something the stand-in shows over the game: mostly its own button (the ad's close button,
  // "No" on the exit dialog, the message's button), sometimes a stray touch.
  bool answerOverlay() {
    const desktop::StandInScreen& shown = standIn_->screen();
    const engine::Rect v = visible();
    engine::Rect target = shown.fullAd.shown ? desktop::StandIn::closeButton(v) : desktop::StandIn::dialogButton(v, 1);
    Vec2 p = chance(0.6) ? Vec2{target.origin.x + target.size.width / 2, target.origin.y + target.size.height / 2}
                         : anywhere();
    // The exit dialog's "Yes" ends the program, and a minute of play needs it running.
    if (shown.exitDialog && desktop::StandIn::dialogButton(v, 0).containsPoint(p)) p = {v.origin.x, v.origin.y};
    lastAction_ = "a touch on the stand-in's overlay";
    return wait(between(0.1, 1.5)) && tap(p);
  }

  // The last actions taken, oldest first, for a failure's message.
  std::string trail() const {
    std::string out;
    for (const std::string& a : trail_) out += "  " + a + "\n";
    return out;
  }

  // One seeded action of a player, with a pause after it.
  bool act() {
    if (!lastAction_.empty()) {
      trail_.push_back(std::to_string(now()) + " s, " + nameOf(screen()) + ": " + lastAction_);
      if (trail_.size() > 20) trail_.pop_front();
    }
    if (standIn_->isModal()) return answerOverlay();
    const Screen here = screen();
    // The screens' own buttons now and then, so that the minute gets through to the table.
    if (here == Screen::Home && chance(0.4)) {
      // The player's first table until it has been open, then the other, then either.
      Screen next = firstTable();
      if (visited_.count(next)) next = otherTable();
      if (visited_.count(next)) next = chance(0.5) ? firstTable() : otherTable();
      lastAction_ = std::string("the ") + nameOf(next) + " button";
      return tap(centreOf(*layer<Main_Scrren>()->gameButton(next == Screen::Klondike ? 1 : 4))) &&
             wait(between(0.05, 0.6));
    }
    if (here == Screen::Wheel && chance(0.3)) return tapAWheelButton(*layer<DailyReward>());
    std::vector<engine::NodePtr> pictures = shownPictures();
    const double roll = between(0, 1);
    bool ok = true;
    if (roll < 0.35 && !pictures.empty()) {
      const engine::NodePtr& target = pick(pictures);
      lastAction_ = "a tap on " + target->describeTexture();
      const Vec2 p = centreOf(*target);
      ok = opensAnUnbuiltGame(p) || tap(p);
    } else if (roll < 0.55 && here == Screen::Klondike) {
      ok = dragACard(*layer<Klondike>());
    } else if (roll < 0.7) {
      const Vec2 p = anywhere();
      lastAction_ = "a tap anywhere";
      ok = opensAnUnbuiltGame(p) || tap(p);
    } else if (roll < 0.8) {
      const Vec2 from = anywhere(), to = anywhere();
      lastAction_ = "a drag anywhere";
      ok = opensAnUnbuiltGame(from) || opensAnUnbuiltGame(to) || drag(from, to, 1 + static_cast<int>(rng_() % 12));
    } else if (roll < (here == Screen::Klondike ? 0.82 : 0.88)) {
      lastAction_ = "the back key";
      ok = back();
    } else if (roll < 0.91) {
      lastAction_ = "a trip to the background";
      ok = backgroundTrip(between(1, 120));
    } else {
      lastAction_ = "a pause";
      ok = wait(between(0.5, 3));
    }
    return ok && wait(between(0.05, 0.6));
  }

  bool tapAWheelButton(const DailyReward& wheel) {
    std::vector<const engine::Sprite*> buttons;
    for (const engine::Sprite* b : {wheel.spinButton(), wheel.spinAgainButton(), wheel.backButton(), wheel.claimButton(),
                                    wheel.closeButton(), wheel.watchButton(), wheel.videoCloseButton()}) {
      if (b && b->isRunning() && b->hitTest(centreOf(*b))) buttons.push_back(b);
    }
    if (buttons.empty()) return wait(0.1);
    const engine::Sprite* b = pick(buttons);
    lastAction_ = "the wheel's " + b->describeTexture();
    return tap(centreOf(*b)) && wait(between(0.05, 0.6));
  }

  // A card of the table dragged onto another card or a pile, as a move is made: mostly a card
  // that lies face up.
  bool dragACard(Klondike& table) {
    std::vector<engine::Node*> cards, faceUp, places;
    for (int c = 1; c <= klondike::kCardCount; ++c) {
      if (engine::Sprite* card = table.cardSprites[static_cast<size_t>(c)].get(); card && card->hitTest(centreOf(*card))) {
        cards.push_back(card);
        places.push_back(card);
        if (card->describeTexture().rfind("Play_Card", 0) == 0) faceUp.push_back(card);
      }
    }
    if (!faceUp.empty() && chance(0.8)) cards = faceUp;
    for (const auto& base : table.columnBase) {
      if (base) places.push_back(base.get());
    }
    for (const auto& base : table.foundationBase) {
      if (base) places.push_back(base.get());
    }
    if (cards.empty() || places.empty()) return wait(0.1);
    engine::Node* from = pick(cards);
    engine::Node* to = pick(places);
    lastAction_ = "a card dragged from " + from->describeTexture() + " to " + to->describeTexture();
    return drag(centreOf(*from), centreOf(*to), 2 + static_cast<int>(rng_() % 10));
  }

  testing_support::Harness h;
  std::shared_ptr<testing_support::FakeHttpClient> http_ = std::make_shared<testing_support::FakeHttpClient>();
  std::unique_ptr<desktop::StandIn> standIn_;
  std::mt19937 rng_{GetParam()};
  int64_t wallMs_ = testing_support::Harness::kDefaultClockMs;
  std::string lastAction_ = "the launch";
  std::deque<std::string> trail_;
  std::set<Screen> visited_;
};

TEST_P(SimulatedPlay, AMinuteKeepsTheGameSoundAndItsSaveReadable) {
  ASSERT_TRUE(h.startApp(desktop::makeApplication));
  while (now() < kPlaySeconds) {
    if (!act()) break;
  }
  for (Screen s : {Screen::Splash, Screen::Wheel, Screen::Home, Screen::Loading, firstTable()}) {
    EXPECT_TRUE(visited_.count(s)) << "the play never reached the " << nameOf(s) << " screen";
  }

  // The game goes to the background once more (it saves), then a new process reads the files of
  // both tables.
  h.app()->applicationDidEnterBackground();
  for (app::Game game : {app::Game::Klondike, app::Game::Pyramid}) {
    const app::GameInfo& info = app::gameInfo(game);
    SCOPED_TRACE(std::string(info.name));
    engine::plist::ReadStatus status;
    engine::plist::Dict root = engine::plist::readFile(app::savePath(game), &status);
    ASSERT_EQ(status, engine::plist::ReadStatus::Ok);
    ASSERT_NE(root.dict(info.name), nullptr);
    app::forgetSaveFileCaches();
    VKlondikeUserData.load({});
    VPyramidUserData.load({});
    level_int = static_cast<int>(game);
    const int saved = app::readTotalmoves(game);
    const size_t logsBefore = h.logs().size();
    const int read = SolitaireApp::DataLoad(saved);
    if (h.store().getInt(info.gateKey) != 0) {
      EXPECT_EQ(read, saved + 1) << "a resumable game reads whole";
    }
    for (size_t i = logsBefore; i < h.logs().size(); ++i) {
      EXPECT_EQ(h.logs()[i].find("damaged"), std::string::npos) << h.logs()[i];
    }
  }
}

// A few players: each seed plays its own minute (a minute runs in well under a second).
INSTANTIATE_TEST_SUITE_P(Seeds, SimulatedPlay, ::testing::Values(20260302u, 7u, 1234567u, 42u));

}  // namespace
