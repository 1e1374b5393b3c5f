// A minute of simulated play: the application made as the desktop program makes it, over the
// headless backend and the desktop's stand-in host and ad networks. Seeded taps, drags and back
// keys land all over the screen and on the buttons and cards it shows, through the splash, the
// wheel, home, the loading screen, the help pages and the five tables, with trips to the
// background and back. Nothing may crash, the scene stack holds one or two scenes, the
// application never ends, the background save is held back only while a loading screen shows,
// on every frame a table shows its game holds each of its cards exactly once and its whole deck,
// and every game's save file still reads afterwards. In the sanitized build this is what runs the
// real scene code under the address and undefined-behaviour checks.
//
// CI plays a few fixed seeds. A soak plays a range without a rebuild, one process per range:
//   KARDOVANE_SIM_SEEDS=FIRST:COUNT desktop_tests --gtest_filter='Seeds/SimulatedPlay.*'
// plays the seeds FIRST to FIRST + COUNT - 1; each test is named after its seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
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
#include "engine/files.h"
#include "engine/plist.h"
#include "games/cards/cards.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "games/spider/spider.h"
#include "games/tripeaks/tripeaks.h"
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
#include "table/table_scene.h"
#include "tests/support/fresh_application.h"
#include "tests/support/harness.h"
#include "tests/support/platform_doubles.h"

namespace {

using engine::Director;
using engine::Vec2;

constexpr double kPlaySeconds = 60;
// A player this long on a table or the wheel now and then takes its way home.
constexpr double kWhileOnAScreen = 15;

enum class Screen { Splash, Wheel, Home, Loading, Help, Klondike, Spider, FreeCell, Pyramid, Tripeaks, Other };

engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// A node on the screen that a touch at its centre would reach.
bool reachable(const engine::Node* n) { return n && n->isRunning() && n->hitTest(centreOf(*n)); }

// What a drag of a card may start and end on: the cards a touch reaches (those face up apart)
// and the places a card may be dropped, the cards among them.
struct TablePieces {
  std::vector<engine::Node*> cards, faceUp, places;

  template <class Sprites>
  void addCards(const Sprites& sprites) {
    for (const auto& card : sprites) {
      if (!reachable(card.get())) continue;
      cards.push_back(card.get());
      places.push_back(card.get());
      if (card->describeTexture().rfind("Play_Card", 0) == 0) faceUp.push_back(card.get());
    }
  }
  template <class Sprites>
  void addPlaces(const Sprites& bases) {
    for (const auto& base : bases) {
      if (base) places.push_back(base.get());
    }
  }
};

// Where a table's model says its cards lie: every pile's card ids, and the copies of cards a
// pile keeps (the foundations), against the deck of the deal and the deck the game deals from.
struct CardPlaces {
  const std::vector<CardDataType>* deal = nullptr;  // by id, from `firstId`
  std::vector<CardDataType> wholeDeck;              // any order
  int firstId = 0;
  std::vector<std::pair<std::string, int>> placed;  // (pile, id)
  std::vector<std::pair<std::string, CardDataType>> copies;

  void pile(const std::string& name, const std::vector<int>& ids) {
    for (int id : ids) placed.emplace_back(name, id);
  }
  void copiesIn(const std::string& name, const std::vector<CardDataType>& cards) {
    for (const CardDataType& c : cards) {
      placed.emplace_back(name, c._WhichLine);
      copies.emplace_back(name, c);
    }
  }

  // Empty when each card id lies in exactly one pile, a pile's copy shows its card's face, and
  // the deal's (suit, value) multiset is the whole deck; else what is wrong.
  std::string problem() const {
    const std::vector<CardDataType>& cards = *deal;
    if (cards.size() != wholeDeck.size())
      return "the deal holds " + std::to_string(cards.size()) + " cards, not " + std::to_string(wholeDeck.size());
    auto faces = [](const std::vector<CardDataType>& d) {
      std::vector<std::pair<int, int>> f;
      for (const CardDataType& c : d) f.emplace_back(c._suit, c._value);
      std::sort(f.begin(), f.end());
      return f;
    };
    if (faces(cards) != faces(wholeDeck)) return "the deal's (suit, value) multiset is not the whole deck";
    auto face = [&](int id) {
      const CardDataType& c = cards[static_cast<size_t>(id - firstId)];
      return "card " + std::to_string(id) + " (" + std::to_string(c._suit) + ", " + std::to_string(c._value) + ")";
    };
    auto known = [&](int id) { return id >= firstId && id < firstId + static_cast<int>(cards.size()); };
    std::vector<std::vector<std::string>> where(cards.size());
    for (const auto& [name, id] : placed) {
      if (!known(id)) return "the " + name + " holds card id " + std::to_string(id) + ", outside the deal";
      where[static_cast<size_t>(id - firstId)].push_back(name);
    }
    for (size_t k = 0; k < where.size(); ++k) {
      const int id = firstId + static_cast<int>(k);
      if (where[k].empty()) return face(id) + " lies in no pile";
      if (where[k].size() > 1) {
        std::string piles;
        for (const std::string& name : where[k]) piles += (piles.empty() ? "" : ", ") + name;
        return face(id) + " lies in more than one pile: " + piles;
      }
    }
    for (const auto& [name, c] : copies) {
      const CardDataType& dealt = cards[static_cast<size_t>(c._WhichLine - firstId)];
      if (c._suit != dealt._suit || c._value != dealt._value) return "the " + name + "'s copy of " + face(c._WhichLine) + " shows another face";
    }
    return "";
  }
};

std::string numbered(const char* pile, int k) { return std::string(pile) + " " + std::to_string(k); }

// What the play knows of each table: its game (the home button, the save file), how to tell it
// shows, its cards and drop places, and where its model says each card lies.
struct TableEntry {
  app::Game game;
  Screen screen;
  bool (*shows)(engine::Node&);
  void (*pieces)(engine::Node&, TablePieces&);
  void (*places)(engine::Node&, CardPlaces&);
};

template <class T>
bool isA(engine::Node& n) {
  return dynamic_cast<T*>(&n) != nullptr;
}

// The 52-card games deal one whole deck, cards 0..51 (Klondike 1..52); Spider eight suits of
// one colour, cards 0..103.
void deckOf52(CardPlaces& c, int firstId) {
  c.deal = &_SequenceCardDataType;
  c.wholeDeck = cards::baseDeck(1);
  c.firstId = firstId;
}

const TableEntry kTables[] = {
    {app::Game::Klondike, Screen::Klondike, isA<Klondike>,
     [](engine::Node& n, TablePieces& p) {
       auto& t = dynamic_cast<Klondike&>(n);
       p.addCards(t.cardSprites);
       p.addPlaces(t.columnBase);
       p.addPlaces(t.foundationBase);
     },
     [](engine::Node& n, CardPlaces& c) {
       auto& t = dynamic_cast<Klondike&>(n);
       deckOf52(c, 1);
       for (int i = 1; i <= klondike::kColumnCount; ++i) c.pile(numbered("column", i), t.piles[i]);
       c.pile("stock and waste", t.stockList);
       for (int k = 1; k <= klondike::kFoundationCount; ++k) c.copiesIn(numbered("foundation", k), Collect_Card[k]);
     }},
    {app::Game::Spider, Screen::Spider, isA<Spider>,
     [](engine::Node& n, TablePieces& p) {
       auto& t = dynamic_cast<Spider&>(n);
       p.addCards(t.cardSprites);
       p.addPlaces(t.pileBases);
     },
     [](engine::Node& n, CardPlaces& c) {
       auto& t = dynamic_cast<Spider&>(n);
       c.deal = &_SequenceCardDataType;
       c.wholeDeck = spider::baseDeck(1);
       for (int p = 1; p <= spider::kLastStockPile; ++p)
         c.pile(spider::isColumn(p) ? numbered("column", p) : numbered("stock pile", p - spider::kColumnCount), t.piles[p]);
       std::vector<int> runs;
       for (int id = 0; id < spider::kCardCount; ++id)
         if (t.cardTags[static_cast<size_t>(id)] == spider::kTagDone) runs.push_back(id);
       c.pile("run piles", runs);
     }},
    {app::Game::FreeCell, Screen::FreeCell, isA<FreeCell>,
     [](engine::Node& n, TablePieces& p) {
       auto& t = dynamic_cast<FreeCell&>(n);
       p.addCards(t.cardSprites);
       p.addPlaces(t.pileBases);
       p.addPlaces(t.foundationBases);
     },
     [](engine::Node& n, CardPlaces& c) {
       auto& t = dynamic_cast<FreeCell&>(n);
       deckOf52(c, 0);
       for (int i = 1; i <= freecell::kPileCount; ++i)
         c.pile(i <= freecell::kColumnCount ? numbered("column", i) : numbered("free cell", i - freecell::kColumnCount), t.piles[i]);
       for (int k = 1; k <= freecell::kFoundationCount; ++k) c.copiesIn(numbered("foundation", k), Collect_Card[k]);
     }},
    // A Pyramid card is dropped on its partner; a Tripeaks card is only tapped.
    {app::Game::Pyramid, Screen::Pyramid, isA<Pyramid>,
     [](engine::Node& n, TablePieces& p) { p.addCards(dynamic_cast<Pyramid&>(n).cardSprites); },
     [](engine::Node& n, CardPlaces& c) {
       auto& t = dynamic_cast<Pyramid&>(n);
       deckOf52(c, 0);
       // A pyramid card lies on its row until it is removed; the rows list every id for good.
       std::vector<int> pyramid, removed;
       for (int r = 1; r <= pyramid::kRowCount; ++r)
         for (int id : t.pyramidRows[r])
           if (static_cast<size_t>(id) < _SequenceCardDataType.size() && _SequenceCardDataType[static_cast<size_t>(id)]._rowInt == r)
             pyramid.push_back(id);
       for (size_t id = 0; id < _SequenceCardDataType.size(); ++id)
         if (_SequenceCardDataType[id]._rowInt == pyramid::kRemovedRow) removed.push_back(static_cast<int>(id));
       c.pile("pyramid", pyramid);
       c.pile("stock", t.stockCards);
       c.pile("waste", t.wasteCards);
       c.pile("removed pairs", removed);
     }},
    {app::Game::Tripeaks, Screen::Tripeaks, isA<Tripeaks>,
     [](engine::Node& n, TablePieces& p) { p.addCards(dynamic_cast<Tripeaks&>(n).cardSprites); },
     [](engine::Node& n, CardPlaces& c) {
       auto& t = dynamic_cast<Tripeaks&>(n);
       deckOf52(c, 0);
       std::vector<int> peaks;
       for (size_t id = 0; id < _SequenceCardDataType.size(); ++id) {
         const int row = _SequenceCardDataType[id]._rowInt;
         if (row >= 1 && row <= 4) peaks.push_back(static_cast<int>(id));
       }
       c.pile("peaks", peaks);
       c.pile("stock", t.stockCards);
       c.pile("waste", t.wasteCards);
     }},
};

const TableEntry* tableOf(Screen s) {
  for (const TableEntry& t : kTables) {
    if (t.screen == s) return &t;
  }
  return nullptr;
}

std::string nameOf(Screen s) {
  if (const TableEntry* t = tableOf(s)) return std::string(app::gameInfo(t->game).name);
  switch (s) {
    case Screen::Splash:
      return "splash";
    case Screen::Wheel:
      return "wheel";
    case Screen::Home:
      return "home";
    case Screen::Loading:
      return "loading";
    case Screen::Help:
      return "help";
    default:
      return "other";
  }
}

// The undo history of the snapshot type app::withSnapshotType hands over.
template <class Type>
decltype(auto) historyOf(Type) {
  return app::SnapshotGame<typename Type::type>::history();
}

// A player's minute of the application, seeded: the application made as the desktop program
// makes it, then taps, drags, back keys and trips to the background.
class MinuteOfPlay {
 public:
  explicit MinuteOfPlay(uint32_t seed) : rng_(seed) {
    testing_support::freshApplication();  // the real bridge
    const platform::Settings s = testing_support::standInSettings();
    platform::setSettings(s);
    // No network here: the ad settings fetch fails, as it does offline.
    http_->status = 0;
    platform::setHttpClient(http_);
    // Videos may be closed as watched after a second, and close by themselves a second later.
    standIn_ = std::make_unique<desktop::StandIn>(
        desktop::readStandInConfig({{"standin.ad_seconds", "1"}, {"standin.auto_close_seconds", "1"}}, s),
        [this] { return hostNow_; });
    standIn_->install();
  }

  ~MinuteOfPlay() {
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

  // The launch, then the minute; it stops early at a failed check (recorded).
  void play() {
    ASSERT_TRUE(h.startApp(desktop::makeApplication));
    while (now() < kPlaySeconds) {
      if (!act()) return;
    }
  }

  const std::set<Screen>& visited() const { return visited_; }

  // The game goes to the background once more (it saves), then a new process reads every game's
  // file there is (a restart may be between removing a file and writing it anew).
  void checkSaveFiles() {
    // A loading screen still at work saves or loads when it is done (the background trip leaves
    // the save to it): let it finish first.
    for (const double end = hostNow_ + 20; screen() == Screen::Loading && hostNow_ < end;) {
      if (!(standIn_->isModal() ? answerOverlay() : wait(0.1))) return;
    }
    ASSERT_NE(screen(), Screen::Loading) << "the loading screen never finished";
    std::set<app::Game> noSnapshotYet;
    for (app::Game game : app::kAllGames) {
      if (app::withSnapshotType(game, [](auto type) { return historyOf(type).empty(); })) noSnapshotYet.insert(game);
    }
    h.app()->applicationDidEnterBackground();

    for (app::Game game : app::kAllGames) {
      const app::GameInfo& info = app::gameInfo(game);
      SCOPED_TRACE(std::string(info.name));
      if (!engine::FileUtils::isFileExist(app::savePath(game))) continue;
      engine::plist::ReadStatus status;
      engine::plist::Dict root = engine::plist::readFile(app::savePath(game), &status);
      ASSERT_EQ(status, engine::plist::ReadStatus::Ok);
      ASSERT_NE(root.dict(info.name), nullptr);
      app::forgetSaveFileCaches();
      for (app::Game g : app::kAllGames) {
        app::withSnapshotType(g, [](auto type) { historyOf(type).load({}); });
      }
      level_int = static_cast<int>(game);
      const int saved = app::readTotalmoves(game);
      const size_t logsBefore = h.logs().size();
      const int read = SolitaireApp::DataLoad(saved);
      for (size_t i = logsBefore; i < h.logs().size(); ++i) {
        EXPECT_EQ(h.logs()[i].find("damaged"), std::string::npos) << h.logs()[i];
      }
      // What the table's set-up would resume reads whole. A deal whose first snapshot is not
      // taken yet (the flag may still be set by the game before) leaves a file without one: the
      // set-up deals anew then, and no move of it was made.
      const bool resumes =
          !info.gateKey.empty() && h.store().getInt(info.gateKey) != 0 && app::readIsFirstTime(game) != 0;
      if (resumes && !(noSnapshotYet.count(game) && read == 0)) {
        EXPECT_EQ(read, saved + 1) << "a resumable game reads whole";
      }
    }
  }

 private:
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

  // The table shown and its layer; none when no table shows.
  std::pair<const TableEntry*, table::TableScene*> shownTable() const {
    if (engine::Scene* scene = h.runningScene()) {
      for (const engine::NodePtr& child : scene->getChildren()) {
        for (const TableEntry& t : kTables) {
          if (t.shows(*child)) return {&t, dynamic_cast<table::TableScene*>(child.get())};
        }
      }
    }
    return {nullptr, nullptr};
  }

  Screen screen() const {
    if (layer<SplashScreen>()) return Screen::Splash;
    if (layer<DailyReward>()) return Screen::Wheel;
    if (layer<Main_Scrren>()) return Screen::Home;
    if (layer<Loading_Screen>()) return Screen::Loading;
    if (layer<Help_Screen>()) return Screen::Help;
    if (const TableEntry* t = shownTable().first) return t->screen;
    return Screen::Other;
  }

  // One frame (none while a full-window ad covers the game) and the host's pass after it, with
  // the host's and the wall clock moving along, then the checks every frame must pass. False
  // (with a failure recorded) when one did not.
  bool frame() {
    h.frame();
    hostNow_ += Director::instance().getAnimationInterval();
    standIn_->update();
    engine::Clock::instance().fixTime(wallMs_ + static_cast<int64_t>(hostNow_ * 1000));
    Director& d = Director::instance();
    const auto where = [this] { return " at " + std::to_string(now()) + " s; the last actions:\n" + trail(); };
    if (d.hasEnded()) {
      ADD_FAILURE() << "the application ended" << where();
      return false;
    }
    if (d.getStackDepth() < 1 || d.getStackDepth() > 2 || !h.runningScene()) {
      ADD_FAILURE() << "the scene stack holds " << d.getStackDepth() << " scenes" << where();
      return false;
    }
    const Screen here = screen();
    // Only a loading screen on its way to its save or load holds the background trip's save back.
    if (IsDataStore && here != Screen::Loading) {
      ADD_FAILURE() << "the background save is held back on the " << nameOf(here) << " screen" << where();
      return false;
    }
    if (const auto [table, tableLayer] = shownTable(); table) {
      CardPlaces places;
      table->places(*tableLayer, places);
      if (const std::string problem = places.problem(); !problem.empty()) {
        ADD_FAILURE() << "the " << nameOf(table->screen) << " table's cards: " << problem << where();
        return false;
      }
    }
    if (here != screen_) {
      screen_ = here;
      shownSince_ = now();
    }
    visited_.insert(here);
    return true;
  }

  bool wait(double seconds) {
    for (double end = hostNow_ + seconds; hostNow_ < end;) {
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
    if (standIn_->isModal()) {
      standIn_->backKey();
    } else {
      h.keyRelease(engine::kKeyBack);
    }
    return frame();
  }

  // The desktop's trip: the window loses focus, the game saves and stops its frames, time
  // passes, the window comes back.
  bool backgroundTrip(double awaySeconds) {
    h.app()->cover(engine::Application::Cover::Window);
    wallMs_ += static_cast<int64_t>(awaySeconds * 1000);
    engine::Clock::instance().fixTime(wallMs_ + static_cast<int64_t>(hostNow_ * 1000));
    h.app()->uncover(engine::Application::Cover::Window);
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

  // The pictures shown that a touch at their centre would reach: buttons, cards, piles.
  std::vector<engine::NodePtr> shownPictures() const {
    return h.findAll([](const engine::Node& n) { return !n.describeTexture().empty() && reachable(&n); });
  }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng_)];
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  // Something the stand-in shows over the game: mostly the button of its top layer (the ad's
  // close button, "Stay" on the exit dialog, the message's button), sometimes the back key or a
  // stray touch.
  bool answerOverlay() {
    using Layer = desktop::StandInScreen::Layer;
    const Layer top = *standIn_->screen().top();
    const engine::Rect v = visible();
    engine::Rect target = top == Layer::FullAd ? desktop::StandIn::closeButton(v) : desktop::StandIn::dialogButton(v, 1);
    Vec2 p = chance(0.6) ? Vec2{target.origin.x + target.size.width / 2, target.origin.y + target.size.height / 2}
                         : anywhere();
    // The exit dialog's "Exit" ends the program, and a minute of play needs it running.
    if (top == Layer::ExitDialog && desktop::StandIn::dialogButton(v, 0).containsPoint(p)) p = {v.origin.x, v.origin.y};
    if (!wait(between(0.1, 1.5))) return false;
    if (chance(0.15)) {
      lastAction_ = "the back key on the stand-in's overlay";
      return back();
    }
    lastAction_ = "a touch on the stand-in's overlay";
    return tap(p);
  }

  // The last actions taken, oldest first, with the time and the screen each began on.
  std::string trail() const {
    std::string out;
    for (const std::string& a : trail_) out += "  " + a + "\n";
    return out;
  }

  // One seeded action of a player, with a pause after it.
  bool act() {
    if (!lastAction_.empty()) {
      trail_.push_back(lastActionAt_ + lastAction_);
      if (trail_.size() > 20) trail_.pop_front();
    }
    const Screen here = screen();
    lastActionAt_ = std::to_string(now()) + " s, " + nameOf(here) + ": ";
    if (standIn_->isModal()) return answerOverlay();
    const auto [table, tableLayer] = shownTable();
    // The screens' own ways on now and then, so that the minute gets round: home opens a table
    // not yet open (then any), and a player done with a table or the wheel for a while goes home.
    if (here == Screen::Home && chance(0.4)) {
      std::vector<const TableEntry*> next;
      for (const TableEntry& t : kTables) {
        if (!visited_.count(t.screen)) next.push_back(&t);
      }
      if (next.empty()) {
        for (const TableEntry& t : kTables) next.push_back(&t);
      }
      const TableEntry* t = pick(next);
      return press(*layer<Main_Scrren>()->gameButton(static_cast<int>(t->game)), "the " + nameOf(t->screen) + " button");
    }
    const bool aWhile = now() - shownSince_ > kWhileOnAScreen;
    if (table && aWhile && chance(0.1) && reachable(tableLayer->hudButtons[table::kHudHome].get())) {
      return press(*tableLayer->hudButtons[table::kHudHome], "the table's home button");
    }
    if (here == Screen::Wheel) {
      DailyReward& wheel = *layer<DailyReward>();
      if (aWhile && chance(0.2) && reachable(wheel.backButton())) return press(*wheel.backButton(), "the wheel's back button");
      if (chance(0.3)) return tapAWheelButton(wheel);
    }
    std::vector<engine::NodePtr> pictures = shownPictures();
    const double roll = between(0, 1);
    bool ok = true;
    if (roll < 0.35 && !pictures.empty()) {
      const engine::NodePtr& target = pick(pictures);
      lastAction_ = "a tap on " + target->describeTexture();
      ok = tap(centreOf(*target));
    } else if (roll < 0.55 && table) {
      TablePieces pieces;
      table->pieces(*tableLayer, pieces);
      ok = dragACard(pieces);
    } else if (roll < 0.7) {
      lastAction_ = "a tap anywhere";
      ok = tap(anywhere());
    } else if (roll < 0.8) {
      const Vec2 from = anywhere(), to = anywhere();
      lastAction_ = "a drag anywhere";
      ok = drag(from, to, 1 + static_cast<int>(rng_() % 12));
    } else if (roll < (table ? 0.82 : 0.88)) {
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
      if (reachable(b)) buttons.push_back(b);
    }
    if (buttons.empty()) return wait(0.1);
    const engine::Sprite* b = pick(buttons);
    return press(*b, "the wheel's " + b->describeTexture());
  }

  // A tap on a button the player means to press, with a pause after it.
  bool press(const engine::Node& button, std::string what) {
    lastAction_ = std::move(what);
    return tap(centreOf(button)) && wait(between(0.05, 0.6));
  }

  // A card of the table dragged onto another card or a pile, as a move is made: mostly a card
  // that lies face up.
  bool dragACard(const TablePieces& pieces) {
    const std::vector<engine::Node*>& cards = !pieces.faceUp.empty() && chance(0.8) ? pieces.faceUp : pieces.cards;
    if (cards.empty() || pieces.places.empty()) return wait(0.1);
    engine::Node* from = pick(cards);
    engine::Node* to = pick(pieces.places);
    lastAction_ = "a card dragged from " + from->describeTexture() + " to " + to->describeTexture();
    return drag(centreOf(*from), centreOf(*to), 2 + static_cast<int>(rng_() % 10));
  }

  testing_support::Harness h;
  std::shared_ptr<testing_support::FakeHttpClient> http_ = std::make_shared<testing_support::FakeHttpClient>();
  std::unique_ptr<desktop::StandIn> standIn_;
  std::mt19937 rng_;
  int64_t wallMs_ = testing_support::Harness::kDefaultClockMs;
  double hostNow_ = 0;  // the stand-in's clock, which runs on while an ad stops the frames
  std::string lastAction_ = "the launch";
  std::string lastActionAt_ = "0 s, splash: ";
  std::deque<std::string> trail_;
  std::set<Screen> visited_;
  Screen screen_ = Screen::Other;
  double shownSince_ = 0;
};

// A few players. Each seed's minute must keep the game sound and its files readable; together
// they must reach every screen and open every table, which one minute alone need not (a minute
// runs in well under a second). When a change sends the players elsewhere and these no longer
// cover every screen, play a wide range of seeds (::testing::Range) and keep a few that do.
constexpr uint32_t kSeeds[] = {1u, 9u, 12u, 22u, 31u, 20260302u};

// The seeds KARDOVANE_SIM_SEEDS=FIRST:COUNT names, else the fixed ones. A malformed range ends
// the program: a soak that played nothing must not pass.
std::vector<uint32_t> seedsToPlay() {
  const char* range = std::getenv("KARDOVANE_SIM_SEEDS");
  if (!range || !*range) return {std::begin(kSeeds), std::end(kSeeds)};
  char* end = nullptr;
  const unsigned long long first = std::strtoull(range, &end, 10);
  const bool firstRead = end != range && *end == ':';
  const char* countText = firstRead ? end + 1 : range;
  const unsigned long long count = std::strtoull(countText, &end, 10);
  if (!firstRead || end == countText || *end != '\0' || range[0] == '-' || countText[0] == '-' || count == 0 ||
      first > UINT32_MAX || count - 1 > UINT32_MAX - first) {
    std::fprintf(stderr, "KARDOVANE_SIM_SEEDS=%s: expected FIRST:COUNT, COUNT >= 1, seeds within 32 bits\n", range);
    std::exit(2);
  }
  std::vector<uint32_t> seeds;
  seeds.reserve(static_cast<size_t>(count));
  for (unsigned long long k = 0; k < count; ++k) seeds.push_back(static_cast<uint32_t>(first + k));
  return seeds;
}

class SimulatedPlay : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SimulatedPlay, AMinuteKeepsTheGameSoundAndItsSavesReadable) {
  MinuteOfPlay minute(GetParam());
  minute.play();
  if (!HasFailure()) minute.checkSaveFiles();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimulatedPlay, ::testing::ValuesIn(seedsToPlay()),
                         [](const ::testing::TestParamInfo<uint32_t>& seed) { return std::to_string(seed.param); });

TEST(SimulatedPlaySeeds, TogetherReachEveryScreenAndOpenEveryTable) {
  std::set<Screen> reached;
  for (uint32_t seed : kSeeds) {
    MinuteOfPlay minute(seed);
    minute.play();
    reached.insert(minute.visited().begin(), minute.visited().end());
  }
  for (Screen s : {Screen::Splash, Screen::Wheel, Screen::Home, Screen::Loading, Screen::Help, Screen::Klondike,
                   Screen::Spider, Screen::FreeCell, Screen::Pyramid, Screen::Tripeaks}) {
    EXPECT_TRUE(reached.count(s)) << "no seed's minute reached the " << nameOf(s) << " screen";
  }
}

}  // namespace
