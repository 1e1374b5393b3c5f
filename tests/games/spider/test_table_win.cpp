// The eighth run wins: the win popup a second later with its coins and high score, the restart
// chain behind it, and its button home. The new-game popup's restart and the ways off the table.

#include "engine/director.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

constexpr engine::Vec2 kWinButton{320, 260};
constexpr engine::Vec2 kNewGameButton[4] = {{}, {320, 730}, {320, 550}, {320, 370}};

Position lastRun() {
  Position p;
  for (int c = 1; c <= kColumnCount; ++c) p.columns[c] = up({13});
  p.columns[1] = down({4}) + run(13, 2);
  p.columns[2] = up({1});
  p.runsDone = 7;
  p.score = 300;
  return p;
}

TEST_F(SpiderTable, TheEighthRunOpensTheWinPopupASecondLater) {
  SpiderHighScore = 350;
  SpiderPlay = 2;
  startAt(lastRun());
  Spider& t = k();
  Total_Coin = 40;
  h.tap(grip(top(2)));
  h.advance(1.0);
  EXPECT_FALSE(t.winPopupOpen());
  EXPECT_EQ(t.runsDone, 8);
  // Between the run's end and the popup the table takes no touch.
  h.tap(hud(table::kHudNewGame));
  EXPECT_FALSE(t.newGamePopupOpen());
  h.advance(0.15);
  ASSERT_TRUE(t.winPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_EQ(WhichMoveStart, 1);
  EXPECT_EQ(Total_Coin, 50);
  EXPECT_EQ(SpiderHighScore, 399);  // 300 - 1 + 100
  EXPECT_EQ(h.store().getInt("SpiderHighScore"), 399);
  EXPECT_FALSE(t.clockRunning());
  expectHistoryInStep();

  // The ad break, then the restart chain behind the popup: the save goes and comes back from
  // its template, and no fresh table follows.
  h.advance(0.35);
  EXPECT_TRUE(shown<Loading_Screen>());
  ASSERT_EQ(waitFor<Spider>(15), &t);
  h.advance(1.5);
  EXPECT_TRUE(h.writableFileExists("SpiderInfo.plist"));
  EXPECT_EQ(shown<Spider>(), &t);
  EXPECT_TRUE(t.winPopupOpen());

  h.tap(kWinButton);
  EXPECT_EQ(SpiderPlay, 1);
  EXPECT_EQ(h.store().getInt("SpiderPlay"), 1);
  EXPECT_TRUE(waitFor<Main_Scrren>(2));
}

TEST_F(SpiderTable, ANewGameFromThePopupDealsAFreshTableWithTheClockAtZero) {
  startAt(lastRun());
  Spider* before = &k();
  timeCouter = 90;
  h.tap(hud(table::kHudNewGame));
  h.advance(0.5);
  ASSERT_TRUE(before->newGamePopupOpen());
  h.tap(kNewGameButton[2]);
  EXPECT_EQ(SpiderPlay, 2);
  EXPECT_EQ(h.store().getInt("SpiderPlay"), 2);
  Spider* fresh = waitForFresh(before, 2);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->timeLabel->getString(), "00:00");
  EXPECT_EQ(_CardDataTypeD.size(), 104u);  // the deck it drew from, grouped by rank
  h.advance(16);
  EXPECT_EQ(fresh->piles[1].size(), 6u);
  EXPECT_EQ(VSpiderUserData.size(), 1u);
  EXPECT_EQ(fresh->runsDone, 0);
}

TEST_F(SpiderTable, AReplayDealsAnewAndKeepsTheClockGoing) {
  startPlaying();
  Spider* before = &k();
  h.advance(5);  // the clock has run a few seconds
  before->NoHintCreate();
  h.advance(0.55);
  h.tap(320, 450);  // replay
  EXPECT_EQ(before->newGameChoice, 3);
  Spider* fresh = waitForFresh(before, 3);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->timeLabel->getString(), "00:00");
}

TEST_F(SpiderTable, TheHomeButtonAndTheBackKeyLeaveThroughTheLoadingScreen) {
  startPlaying();
  h.tap(hud(table::kHudHome));
  EXPECT_TRUE(waitFor<Loading_Screen>(1));
  startPlaying();
  h.back();
  EXPECT_TRUE(waitFor<Loading_Screen>(1));
}

}  // namespace
