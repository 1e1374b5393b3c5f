// The deal on the FreeCell table: the layout it ends in, its timeline, and what the set-up
// resumes instead of dealing.

#include "app/solitaire_app.h"
#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

TEST_F(FreeCellTable, TheDealLaysOutEightColumnsAndEmptyCellsAndFoundations) {
  start();
  FreeCell& f = t();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pile(i).size(), 7u) << i;
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(pile(i).size(), 6u) << i;
  EXPECT_EQ(pile(1).back(), 48);
  for (int i = 9; i <= 12; ++i) EXPECT_TRUE(pile(i).empty());
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(Collect_Card[k].empty());
    EXPECT_EQ(f.foundationBases[k]->getTag(), 1);
  }
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(f.pileBases[i]->getTag(), 0);
  for (int i = 9; i <= 12; ++i) EXPECT_EQ(f.pileBases[i]->getTag(), 14);
  EXPECT_EQ(base(1), engine::Vec2(49, 0.73f * 1136));
  EXPECT_EQ(base(8).x, 581);
  EXPECT_EQ(base(12), engine::Vec2(256, 0.854f * 1136));
  EXPECT_EQ(foundation(1).x, 377);
  EXPECT_EQ(foundation(4).x, 584);
  EXPECT_EQ(FreeCellPlay, 2);
  // Every column's movable run is marked, and only that.
  for (int i = 1; i <= 8; ++i) {
    const std::vector<int> col = pile(i);
    EXPECT_TRUE(f.card(col.back())._isReverse);
    for (size_t j = 0; j + 1 < col.size(); ++j) {
      const bool continues = freecell::continuesRun(f.card(col[j]), f.card(col[j + 1])) && f.card(col[j + 1])._isReverse;
      EXPECT_EQ(f.card(col[j])._isReverse, continues) << i << " " << j;
    }
  }

  // The pack waits on the first free cell and flies out card by card.
  EXPECT_EQ(pos(0), base(9));
  EXPECT_EQ(f.cardSprites[0]->getLocalZOrder(), 53);
  h.advance(1.06);
  EXPECT_EQ(count("playcard.mp3"), 1);
  EXPECT_EQ(pos(0), engine::Vec2(49, 0.73f * 1136));
  EXPECT_EQ(f.cardSprites[0]->getLocalZOrder(), 1);
  h.advance(5.2);  // 6.26 s: all landed
  EXPECT_EQ(f.landedCount, 52);
  EXPECT_EQ(pos(51), engine::Vec2(277, 0.73f * 1136 - 35 * 6));  // column 4, row 6
  EXPECT_EQ(count("playcard.mp3"), 52);
  EXPECT_FALSE(h.logged("image not found"));
}

TEST_F(FreeCellTable, TheDealsTimeline) {
  start();
  FreeCell& f = t();
  EXPECT_EQ(app::readIsFirstTime(app::Game::FreeCell), 1);
  EXPECT_FALSE(f.touchListener->isEnabled());
  h.advance(3.05);
  EXPECT_EQ(timeCouter, 1);  // the clock's first tick at 3 s
  // Touches wait for the deal's snapshot, so no move can come before it.
  EXPECT_FALSE(f.touchListener->isEnabled());
  h.advance(4.1);  // 7.15 s
  EXPECT_TRUE(VFreeCellUserData.empty());
  h.advance(0.1);
  ASSERT_EQ(VFreeCellUserData.size(), 1u);
  EXPECT_EQ(VFreeCellUserData[0].moves, 0);
  EXPECT_EQ(VFreeCellUserData[0].Zorder, std::vector<int>(52, 1));
  EXPECT_TRUE(f.touchListener->isEnabled());
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 0);
  EXPECT_FALSE(f.keyboardListener->isEnabled());
  EXPECT_EQ(app::readTotalmoves(app::Game::FreeCell), 0);
  h.advance(1.0);  // 8.25 s
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 1);
  EXPECT_TRUE(f.keyboardListener->isEnabled());
  expectHistoryInStep();
}

TEST_F(FreeCellTable, AResumeShowsTheSavedGame) {
  Position p;
  p.columns[1] = {{S, 13}, {H, 12}};
  p.cells[10] = {{D, 5}};
  p.foundations[1] = upTo(C, 3);
  fillRest(p, {2, 3, 4, 5, 6, 7, 8});
  p.score = 57;
  h.store().setInt("GameBackground_freecell", 1);
  app::writeGameString(app::Game::FreeCell, "timeCouter", "125");
  VFreeCellUserData.load({snapshotOf(p, 0), snapshotOf(p, 1)});
  app::writeGameString(app::Game::FreeCell, "IsFirstTime", "1");
  app::writeGameString(app::Game::FreeCell, "Totalmoves", "1");
  start();
  FreeCell& f = t();
  EXPECT_EQ(f.moves, 1);
  EXPECT_EQ(f.score, 57);
  EXPECT_EQ(f.scoreLabel->getString(), "57");
  EXPECT_EQ(f.movesLabel->getString(), "1");
  EXPECT_EQ(timeCouter, 125);
  EXPECT_EQ(VFreeCellUserData.size(), 2u);
  EXPECT_EQ(pos(idOf({D, 5})), base(10));
  EXPECT_EQ(f.cardSprites[static_cast<size_t>(idOf({H, 12}))]->getLocalZOrder(), 2);
  EXPECT_EQ(pos(idOf({C, 3})), foundation(1));
  EXPECT_EQ(f.foundationBases[1]->getTag(), 0);
  EXPECT_EQ(f.hudButtons[6]->getOpacity(), 255);
  h.advance(0.35);
  EXPECT_TRUE(f.touchListener->isEnabled());
  EXPECT_FALSE(f.keyboardListener->isEnabled());
  h.advance(0.7);
  EXPECT_EQ(f.timeLabel->getString(), "02:05");
  h.advance(1.0);
  EXPECT_TRUE(f.keyboardListener->isEnabled());
}

class FreeCellResume : public FreeCellTable {
 protected:
  // Saves the table, forgets the history and opens the game as the loading screen does.
  void reopen(bool load = true) {
    SolitaireApp::InsertDataToPlist();
    VFreeCellUserData.clear();
    app::forgetSaveFileCaches();
    if (load) SolitaireApp::DataLoad(app::readTotalmoves(app::Game::FreeCell));
    engine::Director::instance().replaceScene(FreeCell::createScene());
    h.frame();
  }
  // Dealt, resumable, and an Ace played to a foundation.
  void oneMove() {
    scriptDeal({{48, {H, 1}}});
    startPlaying();
    h.advance(1.0);
    play(grip({H, 1}));
    ASSERT_EQ(t().moves, 1);
  }
};

TEST_F(FreeCellResume, ASavedGameComesBackAtItsLastMove) {
  oneMove();
  const std::vector<CardDataType> cards = _SequenceCardDataType;
  reopen();
  EXPECT_EQ(t().moves, 1);
  EXPECT_EQ(_SequenceCardDataType, cards);
  EXPECT_EQ(VFreeCellUserData.size(), 2u);
  // The file claims more moves than its history holds: the last snapshot read.
  app::writeGameString(app::Game::FreeCell, "Totalmoves", "9");
  engine::Director::instance().replaceScene(FreeCell::createScene());
  h.frame();
  EXPECT_EQ(t().moves, 1);
  expectHistoryInStep();
}

TEST_F(FreeCellResume, NothingToResumeDeals) {
  oneMove();
  // No history read: a deal.
  reopen(false);
  EXPECT_EQ(t().moves, 0);
  EXPECT_TRUE(VFreeCellUserData.empty());
  EXPECT_EQ(timeCouter, 0);

  // The resumable flag at 0: a deal, whatever the file holds.
  h.advance(8.3);
  play(grip(pile(1).back()));
  ASSERT_EQ(t().moves, 1);
  h.store().setInt("GameBackground_freecell", 0);
  SolitaireApp::DataLoad(1);
  engine::Director::instance().replaceScene(FreeCell::createScene());
  h.frame();
  EXPECT_EQ(t().moves, 0);
  EXPECT_TRUE(VFreeCellUserData.empty());
}

TEST_F(FreeCellResume, ADamagedSnapshotIsNotShown) {
  oneMove();
  SolitaireApp::InsertDataToPlist();
  VFreeCellUserData.clear();
  app::forgetSaveFileCaches();
  SolitaireApp::DataLoad(1);
  ASSERT_EQ(VFreeCellUserData.size(), 2u);
  VFreeCellUserData[1].RowDataDic[3].push_back(5);  // card 5 twice
  engine::Director::instance().replaceScene(FreeCell::createScene());
  h.frame();
  EXPECT_TRUE(h.logged("cannot be laid out"));
  EXPECT_EQ(t().moves, 0);
  EXPECT_TRUE(VFreeCellUserData.empty());  // a fresh deal
}

TEST_F(FreeCellResume, TheRegisteredSceneReadsTheSavedGameItself) {
  oneMove();
  SolitaireApp::InsertDataToPlist();
  VFreeCellUserData.clear();
  app::forgetSaveFileCaches();
  registerFreeCellScene();
  engine::Director::instance().replaceScene(app::createGameScene(3));
  h.frame();
  EXPECT_EQ(t().moves, 1);
  EXPECT_EQ(VFreeCellUserData.size(), 2u);
}

}  // namespace

namespace {

TEST_F(FreeCellResume, ASaveWhileTheCardsFlyHoldsWhereTheyLand) {
  scriptDeal({{48, {H, 1}}});
  startPlaying();
  h.advance(1.0);  // resumable
  h.tap(grip({H, 1}));
  h.frames(2);  // the Ace is on its way to the foundation
  ASSERT_NE(pos(idOf({H, 1})), foundation(1));
  SolitaireApp::InsertDataToPlist();  // e.g. the program going to the background
  EXPECT_EQ(app::readTotalmoves(app::Game::FreeCell), 1);
  ASSERT_EQ(VFreeCellUserData.size(), 2u);
  const auto ace = static_cast<size_t>(idOf({H, 1}));
  EXPECT_EQ(engine::Vec2(VFreeCellUserData[1].POSX[ace], VFreeCellUserData[1].POSY[ace]), foundation(1));
  EXPECT_EQ(VFreeCellUserData[1].Zorder[ace], 10);
  h.advance(1);
  expectHistoryInStep();
}

}  // namespace
