// The end of a Tripeaks game and the ways out of a table: the win with its popup, coins, high
// score and reset save file; the restart chain from the new-game and no-move popups; the back
// key and the home button.

#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/tripeaks/tripeaks_fixture.h"
#include "tests/support/save_reading.h"

using namespace tripeaks_testing;

namespace {

constexpr engine::Vec2 kWinButton{320, 260};
constexpr engine::Vec2 kNewGameButton[4] = {{}, {320, 730}, {320, 550}, {320, 370}};
constexpr engine::Vec2 kNoMoveButton[4] = {{}, {320, 590}, {320, 550}, {320, 450}};

class TripeaksWayOut : public TripeaksTable {
 protected:
  // A deal in which nothing fits once the stock is drawn out, drawn out: the stuck test opens
  // the no-move popup.
  void stuckWithTheStockDrawnOut() {
    std::map<int, int> values = plainBaseRow();
    values[28] = 1;
    values[51] = 12;
    startPlaying(withValues(values));
    for (int k = 0; k < 23; ++k) drawTop();
  }
};

int winOrder(int k) {
  if (k < 10) return 18 + k;
  if (k < 19) return 9 + (k - 10);
  if (k < 25) return 3 + (k - 19);
  return k - 25;
}

TEST_F(TripeaksTable, PlayingTheLastTableauCardWinsWithItsPointsInTheScore) {
  TripeaksHighScore = 2000;
  Total_Coin = 40;
  app::writeGameString(app::Game::Tripeaks, "IsFirstTime", "0");
  startPlaying(winnableDeal());
  Tripeaks& p = t();
  p.stopClock();
  for (int k = 0; k < 27; ++k) play(winOrder(k));
  ASSERT_EQ(p.moves, 27);
  ASSERT_FALSE(p.winPopupOpen());
  tapCard(2);
  h.advance(0.68);
  EXPECT_FALSE(p.winPopupOpen());
  h.advance(0.05);  // 0.73 s: the end of the play
  ASSERT_TRUE(p.winPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_EQ(p.score, 2800);
  EXPECT_EQ(TripeaksHighScore, 2800);
  EXPECT_EQ(h.store().getInt("TripeaksHighScore"), 2800);
  EXPECT_EQ(Total_Coin, 50);
  EXPECT_EQ(WhichMoveStart, 28);  // the winning move is in the history
  expectHistoryInStep();
  EXPECT_EQ(VTripeaksUserData.back().Score, 2800);
  EXPECT_TRUE(h.findByText("2800", p.winPopup.popupLayer()));
  EXPECT_FALSE(p.clockRunning());

  // The ad break covers the table; 0.5 s of table time after the win the save file goes, and
  // comes back as the template; no fresh table follows.
  h.advance(0.3);
  EXPECT_TRUE(waitFor<Loading_Screen>());
  ASSERT_EQ(waitFor<Tripeaks>(15), &p);
  h.advance(1.2);
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Tripeaks);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->empty());
  EXPECT_EQ(waitFor<Tripeaks>(), &p);
  EXPECT_EQ(Total_Coin, 50);  // paid once
  EXPECT_EQ(count("Winnig_Soound.mp3"), 1);

  TripeaksPlay = 2;
  h.tap(kWinButton);
  EXPECT_EQ(TripeaksPlay, 1);
  EXPECT_EQ(h.store().getInt("TripeaksPlay"), 1);
  ASSERT_TRUE(waitFor<Main_Scrren>(2));
}

TEST_F(TripeaksTable, ANewDealFromThePopupStartsAFreshTableWithTheTemplatesClock) {
  startPlaying({{28, {S, 5}}, {18, {H, 6}}});
  play(18);
  Tripeaks* before = &t();
  h.tap(hud(table::kHudNewGame));
  h.advance(0.6);
  ASSERT_TRUE(before->newGamePopupOpen());
  h.tap(kNewGameButton[2]);
  EXPECT_EQ(TripeaksPlay, 2);
  EXPECT_EQ(h.store().getInt("TripeaksPlay"), 2);
  h.advance(1.25);
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  Tripeaks* fresh = waitFor<Tripeaks>(1);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_EQ(timeCouter, 0);
  EXPECT_TRUE(VTripeaksUserData.empty());  // dealing
  EXPECT_EQ(_CardDataTypeD.size(), 52u);   // from the rank-grouped deck
  h.advance(7);
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  EXPECT_EQ(fresh->stockCards.size(), 23u);
}

TEST_F(TripeaksWayOut, AReplayFromTheNoMovePopupDealsOtherCardsAndTheClockGoesOn) {
  stuckWithTheStockDrawnOut();
  Tripeaks* before = &t();
  ASSERT_TRUE(before->noMovePopupOpen());
  const std::vector<CardDataType> oldDeal = VTripeaksUserData[0].SequenceCardDataType;
  h.advance(0.6);
  const int clock = timeCouter;
  ASSERT_GT(clock, 50);
  h.tap(kNoMoveButton[3]);
  EXPECT_EQ(before->newGameChoice, 3);
  h.advance(1.25);  // the popup's close, then the chain
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Tripeaks);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->text("IsFirstTime"), "1");
  EXPECT_EQ(game->text("Totalmoves"), "0");
  EXPECT_TRUE(game->dict("Stap_0"));
  EXPECT_FALSE(game->dict("Stap_1"));
  h.advance(1.0);
  Tripeaks* fresh = waitFor<Tripeaks>(2);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_GE(timeCouter, clock);
  EXPECT_EQ(std::stoi(std::string(game->text("timeCouter"))), timeCouter);
  EXPECT_NE(_SequenceCardDataType, oldDeal);
  h.advance(7);
  EXPECT_GT(timeCouter, clock);
}

TEST_F(TripeaksWayOut, TheNoMovePopupsCloseButtonKeepsTheGame) {
  stuckWithTheStockDrawnOut();
  Tripeaks* table = &t();
  ASSERT_TRUE(table->noMovePopupOpen());
  EXPECT_FALSE(table->clockRunning());
  h.advance(0.6);
  h.tap(512, 795);
  h.advance(1.0);
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_TRUE(table->clockRunning());
  EXPECT_EQ(waitFor<Tripeaks>(), table);
  // Undo is still there.
  h.tap(hud(table::kHudUndo));
  h.advance(0.4);
  EXPECT_EQ(table->stockCards.size(), 1u);
}

TEST_F(TripeaksTable, TheBackKeyAndTheHomeButtonLeaveThroughTheAdBreakWithTheMoveSaved) {
  enum class Way { Key, HomeButton, KeyDuringThePlay };
  for (Way way : {Way::Key, Way::HomeButton, Way::KeyDuringThePlay}) {
    freshCore();
    app::copyTemplate(app::Game::Tripeaks);
    startPlaying({{28, {S, 5}}, {18, {H, 6}}});
    h.advance(2.0);  // past the deal's save
    tapCard(18);
    h.advance(way == Way::KeyDuringThePlay ? 0.3 : 2.6);
    if (way == Way::HomeButton) h.tap(hud(table::kHudHome));
    else h.back();
    EXPECT_TRUE(BackBtnTap);
    EXPECT_TRUE(waitFor<Loading_Screen>());
    ASSERT_TRUE(waitFor<Main_Scrren>(15));
    EXPECT_EQ(app::readTotalmoves(app::Game::Tripeaks), 1);  // the ad break saved the move
    ASSERT_EQ(VTripeaksUserData.size(), 2u);
    EXPECT_EQ(VTripeaksUserData[1].Score, 100);
    EXPECT_EQ(VTripeaksUserData[1].EndCardItems, (std::vector<int>{28, 18}));
  }
}

}  // namespace
