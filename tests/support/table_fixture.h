#pragma once

// What the game tables' tests share: fresh globals around each test, the harness, and ways to
// wait for a screen, find what it shows and check the undo history.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/games.h"
#include "app/globals.h"
#include "app/save_codec.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "app/save_file_cache.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/node.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "table/table_scene.h"
#include "table/win_popup.h"
#include "tests/support/harness.h"
#include "tests/support/save_reading.h"

namespace testing_support {

// The globals, the save files read and the scene factories back as at launch, with the level
// of the table under test.
inline void freshCore(int level) {
  app::resetGlobals();
  app::forgetSaveFileCaches();
  app::clearSceneFactories();
  level_int = level;
}

// The centre of a node, in world coordinates: where a tap on it lands.
inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// A resumable saved game as a program started anew finds it: `history` in the game's save file
// (its move count the last snapshot's), the flag `resumableKey` set, nothing of it in memory.
template <class Snapshot>
void writeSavedGame(const std::vector<Snapshot>& history, const char* resumableKey) {
  constexpr app::Game game = app::SnapshotGame<Snapshot>::kGame;
  auto& held = app::SnapshotGame<Snapshot>::history();
  engine::KeyValueStore::instance().setInt(resumableKey, 1);
  app::writeGameString(game, "IsFirstTime", "1");
  held.load(history);
  level_int = static_cast<int>(game);
  SolitaireApp::InsertDataToPlist();
  held.clear();
  app::forgetSaveFileCaches();
}

// One way of damaging a saved snapshot, a case of a parameterised test named by `name`.
template <class Snapshot>
struct SnapshotDamage {
  const char* name;
  void (*apply)(Snapshot&);
  friend void PrintTo(const SnapshotDamage& d, std::ostream* os) { *os << d.name; }
};
struct DamageName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& d) const {
    return d.param.name;
  }
};

// Frames until the table has a move's snapshot pending (its cards are on their way), at most
// `seconds`.
inline bool untilSnapshotPending(Harness& h, const table::TableScene& table, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !table.snapshotPending(); ++i) h.frame();
  return table.snapshotPending();
}

// A save while the move under way is in flight, its snapshot still pending: the snapshot it
// commits and writes, read back from the file, holds each card where it comes to rest and at its
// z-order there, as the sprites show once `settle` seconds have let the move's flights end.
// sprites[first + k] shows card k of the snapshot.
template <class Snapshot, class Sprites>
void expectSavedWhereTheCardsLand(Harness& h, const table::TableScene& table, const Sprites& sprites, size_t first,
                                  double settle) {
  ASSERT_TRUE(table.snapshotPending());
  SolitaireApp::InsertDataToPlist();
  ASSERT_FALSE(table.snapshotPending());
  const int moves = table.moves;
  h.advance(settle);
  app::forgetSaveFileCaches();
  const std::optional<engine::plist::Dict> game = readGameDict(app::SnapshotGame<Snapshot>::kGame);
  ASSERT_TRUE(game);
  const engine::plist::Dict* entry = game->dict("Stap_" + std::to_string(moves));
  ASSERT_TRUE(entry);
  const Snapshot s = app::decodeSnapshot<Snapshot>(*entry);
  ASSERT_EQ(s.moves, moves);
  for (size_t k = 0; k < s.POSX.size(); ++k) {
    const auto& sprite = sprites[first + k];
    EXPECT_NEAR(s.POSX[k], sprite->getPositionX(), 0.01) << "card " << k;
    EXPECT_NEAR(s.POSY[k], sprite->getPositionY(), 0.01) << "card " << k;
    EXPECT_EQ(s.Zorder[k], sprite->getLocalZOrder()) << "card " << k;
  }
}

class TableTest : public ::testing::Test {
 protected:
  explicit TableTest(int level) : level_(level) { freshCore(level_); }
  ~TableTest() override { freshCore(level_); }

  // The first layer of the running scene when it is a T and no fade runs; none otherwise.
  template <class T>
  T* shown() {
    return h.shownLayer<T>();
  }
  // Frames until a T is shown, at most `seconds` (none: only now).
  template <class T>
  T* waitFor(double seconds = 0) {
    return h.waitForLayer<T>(seconds);
  }
  // Any layer of the running scene that is a T, once no fade runs, waiting at most `seconds`.
  template <class T>
  T* showing(double seconds) {
    return h.showingLayer<T>(seconds);
  }
  static engine::Vec2 centreOf(const engine::Node* node) { return testing_support::centreOf(node); }

  // Frames until `done` holds, at most `seconds`: how many ran, or -1 when it never held.
  int framesUntil(const std::function<bool()>& done, double seconds) {
    for (int n = 0; n <= static_cast<int>(seconds * 60); ++n, h.frame()) {
      if (done()) return n;
    }
    return -1;
  }
  // A second run within the test, as a program started anew on the same folder and store: no
  // scene, the globals as at launch, and the save file back from its template when it is gone.
  void startOver() {
    h.startOver();
    freshCore(level_);
    if (std::optional<app::Game> game = app::gameForLevel(level_)) app::ensureSaveFile(*game);
  }

  // The back key in the very frame a win is decided: the home request is taken first, then the
  // leaving table opens its win popup, which asks its ad break to pop back to it. The home
  // screen follows all the same, the program runs on, the win keeps what it paid and the next
  // table made by `createTable` deals. `approach` starts the table and sets off the play that
  // ends in the win; it runs twice, the first time to count the frames to the win.
  void expectTheBackKeyInTheFrameOfTheWinGoesHome(const std::function<void()>& approach,
                                                  const std::function<engine::ScenePtr()>& createTable) {
    auto table = [this] { return shown<table::TableScene>(); };
    approach();
    const int frames = framesUntil([&] { return table() && table()->winPopupOpen(); }, 5);
    ASSERT_GT(frames, 0);
    startOver();

    approach();
    const int coins = Total_Coin;
    const engine::ScenePtr leaving = engine::Director::instance().getRunningScenePtr();
    h.frames(frames - 1);
    ASSERT_FALSE(table()->winPopupOpen());
    h.keyRelease(engine::kKeyBack);
    h.frame();
    auto* won = dynamic_cast<table::TableScene*>(leaving->getChildren().front().get());
    ASSERT_TRUE(won->winPopupOpen());
    EXPECT_TRUE(shown<Loading_Screen>());
    EXPECT_EQ(h.stackDepth(), 1u);

    ASSERT_TRUE(waitFor<Main_Scrren>(25));
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    EXPECT_EQ(h.stackDepth(), 1u);
    EXPECT_FALSE(IsPageCHange);
    EXPECT_FALSE(WinBool);
    EXPECT_EQ(h.store().getInt("Total_Coin"), coins + table::kWinCoins);
    EXPECT_EQ(h.store().getInt(won->traits().resumableKey), 0);

    engine::Director::instance().replaceScene(createTable());
    ASSERT_TRUE(waitFor<table::TableScene>(1));
    EXPECT_EQ(table()->moves, 0);
    for (int f = 1; f <= 4; ++f) EXPECT_TRUE(Collect_Card[f].empty()) << "foundation " << f;
  }

  // How often the effect has played.
  int count(const std::string& sound) {
    const std::vector<std::string> s = h.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }

  // The history's invariant: element i was taken after i moves, the last is the table shown.
  template <class History>
  static void expectMovesInStep(const History& history, int moves) {
    ASSERT_EQ(history.size(), static_cast<size_t>(moves) + 1);
    for (size_t i = 0; i < history.size(); ++i) EXPECT_EQ(history[i].moves, static_cast<int>(i)) << i;
  }

  Harness h;

 private:
  int level_;
};

}  // namespace testing_support
