// The loading screen's three roles: opening a game (with or without its saved history), the ad
// break that goes back to the table, and the ad break that goes home; and a trip to the
// background while it shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "engine/director.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/app/sample_snapshots.h"
#include "tests/screens/screens_fixture.h"

namespace {

using engine::Director;

// Spider keeps no resumable gate, so its history is always written.
constexpr int kSpider = 2;

// PushedOverTable leaves the table on the stack below, so leaving can pop back to that same scene;
// the other two replace the running scene.
enum class Start { FromHome, PushedOverTable, ReplacingTable };
// What memory holds against the save file. SavedAt3 has the same four snapshots in both.
// BehindSaveAt1 has two in the file and four in memory. UndoThenOtherMove has four in both, but
// the last one differs, so the lengths agree while the content does not.
enum class History { Empty, SavedAt3, BehindSaveAt1, UndoThenOtherMove };
enum class End { Table, SameTable, Home };

struct RoleCase {
  const char* name;
  Start start;
  History history;
  bool levelScreenTap, dataLoad, winBool, pageChange, backBtnTap;
  // Expected.
  bool saves;
  bool loads;
  double tick;         // progress interval
  int adTick;          // the tick (of 1 % each) that asks for the interstitial; 0: none
  End end;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

// A loading screen over Spider's save file and history.
class LoadingSpider : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    level_int = kSpider;
    ASSERT_TRUE(app::copyTemplate(app::Game::Spider));
  }
  // Runs until `seconds` after the loading screen came in.
  void until(double seconds) {
    while (now() < shownAt + seconds - 1e-9) h.frame();
  }
  std::string saveText() { return h.readWritableFile("SpiderInfo.plist").value_or(""); }

  double shownAt = 0;
};

class LoadingRoles : public LoadingSpider, public ::testing::WithParamInterface<RoleCase> {};

// Sets up history, file and flags, brings the screen in, then walks the clock past the save, the
// load, the ad tick, the full tick and the exit. `until` cannot go back, so the checks must stay
// in order of time.
TEST_P(LoadingRoles, WorksItsRoleAndLeaves) {
  const RoleCase& c = GetParam();
  // The history and what the save file holds.
  auto& history = VSpiderUserData;
  if (c.history != History::Empty) {
    // Snapshot 0 is the state before any move, so two snapshots read back as 1 move and four as 3,
    // the numbers in the names BehindSaveAt1 and SavedAt3.
    int savedLength = c.history == History::BehindSaveAt1 ? 2 : 4;
    for (int k = 0; k < savedLength; ++k) history.push_back(samples::snapshot<SpiderUserData>(k));
    SolitaireApp::InsertDataToPlist();
    if (c.history == History::BehindSaveAt1) {
      history.push_back(samples::snapshot<SpiderUserData>(2));
      history.push_back(samples::snapshot<SpiderUserData>(3));
    }
    if (c.history == History::UndoThenOtherMove) {
      history.pop_back();
      SpiderUserData other = samples::snapshot<SpiderUserData>(3);
      // The history is back at four entries, as in the file, so a check of the move count alone (3
      // against 3) would find nothing to save; the changed score is the difference that has to be
      // written.
      other.Score += 50;
      history.push_back(other);
    }
  }
  // Emptied after the write, so the four entries found later can only have come from the file.
  if (c.loads) history.clear();
  // Read after the setup's own writes, so a later difference comes from the loading screen.
  std::string before = saveText();

  stepsOf(1);
  engine::ScenePtr table = screens_testing::standInTable(kSpider);
  if (c.start == Start::FromHome) {
    h.startScene(Main_Scrren::createScene());
  } else {
    h.startScene(table);
  }
  LevelScreenTap = c.levelScreenTap;
  DataLoadbool = c.dataLoad;
  WinBool = c.winBool;
  IsPageCHange = c.pageChange;
  BackBtnTap = c.backBtnTap;
  // Differs from the 3 moves in the file, so the check below can tell a value left alone from one
  // read anew.
  if (c.winBool) WhichMoveStart = 2;
  isReviewRunning = true;
  if (c.start == Start::PushedOverTable) {
    Director::instance().pushScene(Loading_Screen::createScene());
  } else {
    Director::instance().replaceScene(Loading_Screen::createScene());
  }
  h.frame();
  shownAt = now();
  ASSERT_TRUE(layer<Loading_Screen>());
  EXPECT_TRUE(IsDataStore);
  // After a win the value set above stands. Otherwise it comes from the file, not from memory:
  // with two snapshots saved and four in the history it is 1, not 3.
  EXPECT_EQ(WhichMoveStart, c.winBool ? 2 : (c.history == History::Empty ? 0 : (c.history == History::BehindSaveAt1 ? 1 : 3)));

  // The save at 1.3 s, the load at 1.7 s.
  until(1.25);
  EXPECT_EQ(saveText(), before);
  EXPECT_EQ(history.size(), c.loads ? 0u : history.size());
  until(1.75);
  EXPECT_EQ(saveText() != before, c.saves);
  if (c.saves) {
    EXPECT_EQ(app::readTotalmoves(app::Game::Spider), 3);
  }
  if (c.loads) {
    EXPECT_EQ(DataloadInt, 3);
    EXPECT_EQ(history.size(), 4u);
  }

  // Ticks of 1 %: tick k comes 1 s + (k - 1) intervals after the screen came in.
  auto tickAt = [&c](int k) { return 1.0 + (k - 1) * c.tick; };
  // For tick 81 the time is 1 + 80 * 0.1 = 9.0 s, or 17.0 s at the 0.2 s interval. Looking 0.05 s
  // before and 0.02 s after pins the ad request to that tick, since its neighbours are at least
  // 0.1 s away.
  if (c.adTick) {
    until(tickAt(c.adTick) - 0.05);
    EXPECT_EQ(platform.count("showFullAd"), 0);
    EXPECT_TRUE(isReviewRunning);
    until(tickAt(c.adTick) + 0.02);
    EXPECT_EQ(platform.count("showFullAd"), 1);
    EXPECT_FALSE(isReviewRunning);
  }
  until(tickAt(100) - 0.05);
  EXPECT_TRUE(IsDataStore);
  until(tickAt(100) + 0.02);
  EXPECT_FALSE(IsDataStore);
  EXPECT_FALSE(LevelScreenTap);
  EXPECT_FALSE(DataLoadbool);
  EXPECT_FALSE(IsPageCHange);
  EXPECT_FALSE(BackBtnTap);
  EXPECT_TRUE(layer<Loading_Screen>());  // 0.3 s more

  // 0.3 s is the wait after the full tick; the other 0.6 s leaves room for the change of scene to
  // end, which the transition check needs.
  until(tickAt(100) + 0.3 + 0.6);
  EXPECT_EQ(platform.count("showFullAd"), c.adTick ? 1 : 0);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_FALSE(Director::instance().isInTransition());
  switch (c.end) {
    case End::Table:
      EXPECT_TRUE(h.findByName("Table2"));
      break;
    case End::SameTable:
      EXPECT_EQ(running(), table.get());
      break;
    case End::Home:
      EXPECT_TRUE(layer<Main_Scrren>());
      break;
  }
}

// The interval is 0.2 s in the rows that save or load and 0.1 s in the rest. The ad tick is 81
// where the table comes back, 82 on the way home and 0 when a game opens.
INSTANTIATE_TEST_SUITE_P(
    Roles, LoadingRoles,
    ::testing::Values(
        RoleCase{"open_without_load", Start::FromHome, History::Empty, true, false, false, false, false,  //
                 false, false, 0.1, 0, End::Table},
        RoleCase{"open_with_load", Start::FromHome, History::SavedAt3, true, true, false, false, false,  //
                 false, true, 0.2, 0, End::Table},
        RoleCase{"win", Start::PushedOverTable, History::SavedAt3, false, false, true, true, false,  //
                 false, false, 0.1, 81, End::SameTable},
        RoleCase{"theme_close_behind_the_save", Start::PushedOverTable, History::BehindSaveAt1, false, false, false,
                 true, false, true, false, 0.2, 81, End::SameTable},
        RoleCase{"theme_close_saved", Start::PushedOverTable, History::SavedAt3, false, false, false, true, false,  //
                 false, false, 0.1, 81, End::SameTable},
        RoleCase{"theme_close_undo_then_other_move", Start::PushedOverTable, History::UndoThenOtherMove, false, false,
                 false, true, false, true, false, 0.2, 81, End::SameTable},
        RoleCase{"home_request", Start::ReplacingTable, History::BehindSaveAt1, false, false, false, false, true,  //
                 true, false, 0.2, 82, End::Home},
        RoleCase{"home_request_saved", Start::ReplacingTable, History::SavedAt3, false, false, false, false, true,  //
                 false, false, 0.1, 82, End::Home},
        RoleCase{"home_request_empty_history", Start::ReplacingTable, History::Empty, false, false, false, false, true,
                 false, false, 0.1, 82, End::Home}),
    [](const auto& row) { return std::string(row.param.name); });

// A trip to the background while the loading screen shows, and the program ending there (a
// closed window goes to the background and ends): what the save file holds then.
enum class Shown { HomeRequest, ThemeShopClose, Win, OpeningWithLoad };

struct TripCase {
  const char* name;
  Shown shown;
  double at;  // seconds after the loading screen came in
  bool saves;
};
void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }

class TripToTheBackground : public LoadingSpider, public ::testing::WithParamInterface<TripCase> {};

// Calls the app's handlers directly, `at` seconds in. In the rows that save, the write must be
// there when the handler returns, as no frame runs in between.
TEST_P(TripToTheBackground, SavesTheTablesMovesAtOnceUnlessAGameOpensOrAWinIsPending) {
  const TripCase& c = GetParam();
  auto& history = VSpiderUserData;
  for (int k = 0; k < 4; ++k) history.push_back(samples::snapshot<SpiderUserData>(k));
  if (c.shown == Shown::OpeningWithLoad) {
    // Saved after three moves by an earlier game; what memory holds is not that game.
    SolitaireApp::InsertDataToPlist();
    // Leaves memory shorter than the file on purpose: a write from here would take the file from 3
    // moves to 1 and show up below.
    history.truncate(2);
  } else {
    // Saved after one move; two more since.
    history.truncate(2);
    SolitaireApp::InsertDataToPlist();
    history.push_back(samples::snapshot<SpiderUserData>(2));
    history.push_back(samples::snapshot<SpiderUserData>(3));
  }
  const std::string before = saveText();

  stepsOf(1);
  engine::ScenePtr table = screens_testing::standInTable(kSpider);
  h.startScene(c.shown == Shown::OpeningWithLoad ? Main_Scrren::createScene() : table);
  switch (c.shown) {
    case Shown::HomeRequest:
      BackBtnTap = true;
      Director::instance().replaceScene(Loading_Screen::createScene());
      break;
    case Shown::ThemeShopClose:
      IsPageCHange = true;
      Director::instance().pushScene(Loading_Screen::createScene());
      break;
    case Shown::Win:
      // The file is at one move and memory at three, so a save made in spite of the pending win
      // would change the file.
      WhichMoveStart = 3;
      WinBool = IsPageCHange = true;
      Director::instance().pushScene(Loading_Screen::createScene());
      break;
    case Shown::OpeningWithLoad:
      LevelScreenTap = DataLoadbool = true;
      Director::instance().replaceScene(Loading_Screen::createScene());
      break;
  }
  h.frame();
  shownAt = now();
  ASSERT_TRUE(layer<Loading_Screen>());

  until(c.at);
  SolitaireApp app;
  app.applicationDidEnterBackground();
  const std::string written = saveText();
  if (c.saves) {
    EXPECT_EQ(app::readTotalmoves(app::Game::Spider), 3);
    // Looks for the last move itself, as a right move count alone would not show that its snapshot
    // was written.
    EXPECT_NE(written.find("<key>Stap_3</key>"), std::string::npos);
  } else {
    EXPECT_EQ(written, before);
  }

  // Back again: the loading screen's own save, when it is still to come, writes the same.
  app.applicationWillEnterForeground();
  // Runs past the screen's own save at 1.3 s, yet stops short of the load at 1.7 s. A trip at 1.5
  // s adds no frames here.
  until(std::max(c.at, 1.5));
  EXPECT_EQ(saveText(), written);
}

// The home request is tried at 0.1, 0.6 and 1.2 s, before the screen's own save, and at 1.5 s,
// after it.
INSTANTIATE_TEST_SUITE_P(
    Trips, TripToTheBackground,
    ::testing::Values(TripCase{"home_request_at_0_1_s", Shown::HomeRequest, 0.1, true},
                      TripCase{"home_request_at_0_6_s", Shown::HomeRequest, 0.6, true},
                      TripCase{"home_request_at_1_2_s", Shown::HomeRequest, 1.2, true},
                      TripCase{"home_request_at_1_5_s", Shown::HomeRequest, 1.5, true},
                      TripCase{"theme_shop_close_at_0_1_s", Shown::ThemeShopClose, 0.1, true},
                      TripCase{"win_at_0_1_s", Shown::Win, 0.1, false},
                      TripCase{"opening_a_game_while_its_load_is_due", Shown::OpeningWithLoad, 1.0, false}),
    [](const auto& row) { return std::string(row.param.name); });

class Loading : public screens_testing::ScreensTest {};

TEST_F(Loading, AHomeBranchOverAPushedTableLeavesTheHomeScreenAloneAndTheTableSilent) {
  level_int = kSpider;
  stepsOf(3);
  engine::ScenePtr table = screens_testing::standInTable(kSpider);
  bool tableCallbackRan = false;
  table->getChildren().front()->scheduleOnce([&](float) { tableCallbackRan = true; }, 3.0f, "later");
  h.startScene(table);
  h.advance(0.5);
  BackBtnTap = true;
  Director::instance().pushScene(Loading_Screen::createScene());
  h.advance(6);
  EXPECT_TRUE(layer<Main_Scrren>());
  EXPECT_EQ(h.stackDepth(), 1u);
  // The callback was due at 3 s and the table was covered after 0.5 s, so 2.5 s were left. Another
  // 5 s would be enough for it to fire if the table were still being run.
  h.advance(5);
  EXPECT_FALSE(tableCallbackRan);
}

TEST_F(Loading, APoppedTableResumesItsDelaysWhereTheyStood) {
  level_int = kSpider;
  stepsOf(3);
  engine::ScenePtr table = screens_testing::standInTable(kSpider);
  double ranAt = -1;
  table->getChildren().front()->scheduleOnce([&](float) { ranAt = now(); }, 0.5f, "later");
  h.startScene(table);
  h.advance(0.2);
  double pushedAt = now();
  IsPageCHange = true;
  Director::instance().pushScene(Loading_Screen::createScene());
  h.frame();
  // The 10 s bound ends the loop when the table does not come back; the time check below then
  // fails.
  while (running() != table.get() && now() < pushedAt + 10) {
    EXPECT_LT(ranAt, 0);  // covered: stands still
    h.frame();
  }
  double poppedAt = now();
  h.advance(0.5);
  // 34 ticks of 3 %: full at 4.3 s, popped 0.3 s later; then the remaining 0.3 s.
  EXPECT_NEAR(poppedAt - pushedAt, 4.6, 0.05);
  // 0.2 s of the 0.5 s delay passed before the push, so 0.3 s must be left; a delay that went on
  // under cover would have run long before the pop.
  EXPECT_NEAR(ranAt - poppedAt, 0.3, 0.05);
}

TEST_F(Loading, NegativeOrDamagedMoveCountsReadAsNone) {
  level_int = kSpider;
  ASSERT_TRUE(app::writeGameString(app::Game::Spider, "Totalmoves", "-12"));
  h.startScene(Loading_Screen::createScene());
  // The file holds -12, yet the count is 0: a negative count is not passed on as a move index.
  EXPECT_EQ(WhichMoveStart, 0);
  ASSERT_TRUE(app::writeGameString(app::Game::Spider, "Totalmoves", "lots"));
  LevelScreenTap = true;
  DataLoadbool = true;
  Director::instance().replaceScene(Loading_Screen::createScene());
  h.frame();
  EXPECT_EQ(DataloadInt, 0);
}

TEST_F(Loading, OutsideTheFiveGamesNothingIsReadOrWritten) {
  level_int = 20;  // left by the home screen's Rate button
  // A marker: a move count read from a save file would overwrite it.
  WhichMoveStart = 9;
  stepsOf(3);
  h.startScene(screens_testing::standInTable(1));
  Director::instance().replaceScene(Loading_Screen::createScene());
  h.advance(6);
  EXPECT_EQ(WhichMoveStart, 9);
  EXPECT_TRUE(layer<Main_Scrren>());
}

}  // namespace
