// The Tripeaks table's set-up and deal: where the cards land and when, the turn, the cover
// table found from the cards' boxes, the stock fan, the first snapshot and save, the clock taken
// over from the save file, and touches before the turn.

#include "app/solitaire_app.h"
#include "engine/plist.h"
#include "tests/games/tripeaks/tripeaks_fixture.h"
#include "tests/support/save_reading.h"

using namespace tripeaks_testing;

namespace {

TEST_F(TripeaksTable, TheDealLaysThePeaksOutAndTurnsTheBaseRowAtFourSeconds) {
  app::writeGameString(app::Game::Tripeaks, "Stap_0", "old");  // a file with the game dictionary
  scriptDeal({});
  start();
  Tripeaks& p = t();
  const engine::Vec2 stockAt{240, 397.6f};
  for (int id = 0; id < 52; ++id) EXPECT_EQ(pos(id), stockAt) << id;
  for (int id = 0; id < 28; ++id) EXPECT_EQ(p.cardSprites[id]->getLocalZOrder(), 1);
  EXPECT_EQ(p.cardSprites[28]->getLocalZOrder(), 60);
  EXPECT_EQ(p.cardSprites[29]->getLocalZOrder(), 31);
  EXPECT_EQ(p.cardSprites[51]->getLocalZOrder(), 9);
  // Tripeaks leaves touches on through the deal.
  EXPECT_TRUE(p.touchListener->isEnabled());
  EXPECT_EQ(testing_support::readGameDict(app::Game::Tripeaks)->text("IsFirstTime"), "1");

  h.advance(3.65);
  EXPECT_EQ(count("playcard.mp3"), 27);
  h.advance(0.2);  // 3.85 s: the last card has landed
  EXPECT_EQ(count("playcard.mp3"), 28);
  const float rowY[] = {897.44f, 863.36f, 829.28f, 795.2f};
  for (int id = 0; id < 28; ++id) {
    EXPECT_EQ(pos(id), p.slotPos[id]) << id;
    EXPECT_FLOAT_EQ(pos(id).y, rowY[tripeaks::rowOfId(id) - 1]) << id;
  }
  EXPECT_EQ(pos(0).x, 130);
  EXPECT_EQ(pos(9).x, 70);
  EXPECT_EQ(pos(27).x, 580);
  EXPECT_EQ(pos(28), stockAt);

  h.advance(0.5);  // 4.35 s
  EXPECT_EQ(pos(28), (engine::Vec2{345.6f, 397.6f}));
  for (int id = 0; id < 52; ++id) EXPECT_EQ(faceUp(id), id >= 18 && id <= 28) << id;
  // The cover table: every card of rows 1..3 lies under its two neighbours of the next row.
  for (int id = 0; id < 18; ++id) {
    EXPECT_NE(_ValueData[id].LeftInt, 0) << id;
    EXPECT_NE(_ValueData[id].RightInt, 0) << id;
  }
  for (int id = 18; id < 52; ++id) EXPECT_EQ((std::pair{_ValueData[id].LeftInt, _ValueData[id].RightInt}), (std::pair{0, 0}));
  EXPECT_EQ((std::pair{_ValueData[0].LeftInt, _ValueData[0].RightInt}), (std::pair{3, 4}));
  EXPECT_EQ((std::pair{_ValueData[3].LeftInt, _ValueData[3].RightInt}), (std::pair{9, 10}));
  EXPECT_EQ((std::pair{_ValueData[9].LeftInt, _ValueData[9].RightInt}), (std::pair{18, 19}));
  EXPECT_EQ((std::pair{_ValueData[17].LeftInt, _ValueData[17].RightInt}), (std::pair{26, 27}));

  // The stock fans out leftwards from 240 in steps of 7; only its top plays.
  h.advance(1.3);  // 5.65 s: the last fan step has ended
  EXPECT_EQ(p.stockCards.size(), 23u);
  EXPECT_EQ(p.wasteCards, std::vector<int>{28});
  for (int k = 0; k < 23; ++k) {
    const int id = p.stockCards[k];
    EXPECT_EQ(id, 29 + k);
    EXPECT_EQ(pos(id).x, 240 - 7 * k) << k;
    EXPECT_EQ(p.card(id)._isReverse, k == 0) << k;
  }
  EXPECT_EQ(pos(51).x, 86);
  EXPECT_FALSE(p.touchListener->isEnabled());

  // Touches come back at 6.6 s, and the deal's snapshot is in the history before them.
  h.advance(0.9);  // 6.55 s
  EXPECT_FALSE(p.touchListener->isEnabled());
  EXPECT_TRUE(VTripeaksUserData.empty());
  h.advance(0.1);
  EXPECT_TRUE(p.touchListener->isEnabled());
  ASSERT_EQ(VTripeaksUserData.size(), 1u);
  EXPECT_EQ(VTripeaksUserData[0].moves, 0);
  EXPECT_EQ(VTripeaksUserData[0].StartCardItems.size(), 23u);
  EXPECT_EQ(VTripeaksUserData[0].POSX[51], 86);
  EXPECT_EQ(timeCouter, 0);
  h.advance(0.5);  // 7.15 s: the first tick
  EXPECT_EQ(timeCouter, 1);
  EXPECT_EQ(testing_support::readGameDict(app::Game::Tripeaks)->text("Stap_0"), "old");

  // 8.14 s: the history reaches the save file.
  h.advance(1.0);
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Tripeaks);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->dict("Stap_0"));
  EXPECT_EQ(game->text("Totalmoves"), "0");
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  // Every image the table names exists in the generated art.
  for (const std::string& line : h.logs()) EXPECT_EQ(line.find(".png"), std::string::npos) << line;
}

TEST_F(TripeaksTable, TheClockGoesOnFromTheSaveButTheUndoFloorDoesNot) {
  app::writeGameString(app::Game::Tripeaks, "timeCouter", "125");
  app::writeGameString(app::Game::Tripeaks, "LoopMove", "4");
  startPlaying({{28, {S, 7}}, {18, {H, 8}}});
  EXPECT_EQ(timeCouter, 125);
  EXPECT_EQ(LoopMove, 0);
  h.advance(0.5);
  EXPECT_EQ(t().timeLabel->getString(), "02:05");
  play(18);
  EXPECT_EQ(t().hudButtons[table::kHudUndo]->getOpacity(), table::kButtonLit);
}

TEST_F(TripeaksTable, AMissingSaveFileComesBackFromItsTemplateAndTakesTheDeal) {
  ASSERT_FALSE(h.writableFileExists("TripeaksInfo.plist"));
  startPlaying();
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Tripeaks);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->text("IsFirstTime"), "1");
  EXPECT_EQ(VTripeaksUserData.size(), 1u);
  h.advance(1.5);  // the deal's snapshot reaches the file
  game = testing_support::readGameDict(app::Game::Tripeaks);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->dict("Stap_0"));
  EXPECT_EQ(game->text("Totalmoves"), "0");
}

TEST_F(TripeaksTable, NothingAnswersATouchBeforeTheTurn) {
  // Card 18 fits card 28 and lies in its slot from 2.9 s on; the hint would point at it.
  scriptDeal({{28, {S, 7}}, {18, {H, 8}}});
  start();
  h.advance(3.0);
  tapCard(18);
  h.tap(hud(table::kHudHint));
  h.tap(hud(table::kHudNewGame));
  h.tap(hud(table::kHudHome));
  h.advance(0.5);  // 3.5 s
  EXPECT_EQ(t().wasteCards, std::vector<int>{28});
  EXPECT_EQ(t().selectedCard, tripeaks::kNone);
  EXPECT_FALSE(t().cardGlows[18]->isVisible());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_FALSE(BackBtnTap);
  EXPECT_EQ(count("Setting_Btn_Sound.mp3"), 0);
  // ... and the fan at 4 s counts no move.
  h.advance(5.0);
  EXPECT_EQ(t().moves, 0);
  ASSERT_EQ(VTripeaksUserData.size(), 1u);
  tapCard(18);
  h.advance(1.3);
  EXPECT_EQ(wasteTop(), 18);
}

TEST_F(TripeaksTable, TheSecondDealModeShufflesTheRankGroupedDeck) {
  TripeaksPlay = 2;
  engine::Random::instance().scriptGetRandom(std::vector<int>(52, 0));
  start();
  for (int id = 0; id < 52; ++id) {
    EXPECT_EQ(t().card(id)._value, id / 4 + 1) << id;
    EXPECT_EQ(t().card(id)._suit, id % 4 + 1) << id;
  }
}

}  // namespace
