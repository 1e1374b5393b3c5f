// Snapshots, undo, resume and restart on the Pyramid table.

#include "app/solitaire_app.h"
#include "engine/director.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

const std::map<int, Card> kDeal = {{21, {C, 6}}, {22, {D, 7}}, {24, {S, 13}}, {25, {C, 8}},
                                   {26, {H, 4}}, {27, {S, 4}}, {28, {D, 11}}, {29, {S, 12}}};

class PyramidUndo : public PyramidTable {
 protected:
  // The game read back from its file by the registered scene, as at a new start of the program.
  void reopen() {
    SolitaireApp::InsertDataToPlist();
    VPyramidUserData.clear();
    app::forgetSaveFileCaches();
    app::clearSceneFactories();
    registerPyramidScene();
    engine::Director::instance().replaceScene(app::createGameScene(4));
    h.frame();
  }
};

TEST_F(PyramidUndo, UndoingARemovalPutsTheCardsBackAndTakesThePointsBack) {
  startPlaying(kDeal);
  Pyramid& p = t();
  const engine::Vec2 home21 = pos(21), home22 = pos(22);
  play(grip(21));
  ASSERT_EQ(p.score, 50);
  h.tap(hud(6));
  EXPECT_TRUE(h.findByText("-50"));  // rising where the +50 rose
  h.advance(2.0);
  EXPECT_TRUE(shows(21));
  EXPECT_TRUE(shows(22));
  EXPECT_EQ(pos(21), home21);
  EXPECT_EQ(pos(22), home22);
  EXPECT_EQ(p.cardSprites[21]->getLocalZOrder(), 7);
  EXPECT_EQ(p.cardSprites[21]->getRotation(), 0);
  EXPECT_EQ(p.card(21)._rowInt, 7);
  EXPECT_EQ(_ValueData[15], (ValueData{21, 22}));
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(VPyramidUserData.size(), 1u);
  EXPECT_EQ(p.hudButtons[6]->getOpacity(), 150);
  // Dimmed: a second press does nothing.
  play(hud(6));
  EXPECT_EQ(VPyramidUserData.size(), 1u);
}

TEST_F(PyramidUndo, UndoingADrawAndARecycleRestoresThePiles) {
  Position position;
  position.draw(23);  // one card left on the stock
  startAt(position);
  Pyramid& p = t();
  play(drawPoint());
  ASSERT_TRUE(p.stockCards.empty());
  play(drawPoint());  // the recycle
  h.advance(3.0);
  ASSERT_EQ(p.recyclesLeft, 1);
  ASSERT_EQ(p.stockCards.size(), 24u);

  play(hud(6));  // the recycle undone
  EXPECT_EQ(p.recyclesLeft, 2);
  EXPECT_EQ(p.recycleLabel->getString(), "2");
  EXPECT_EQ(p.wasteCards.size(), 24u);
  EXPECT_TRUE(p.card(51)._isReverse);
  EXPECT_TRUE(faceUp(51));
  EXPECT_EQ(pos(51), p.wasteBase->getPosition());

  play(hud(6));  // the draw undone: the card back on the stock, face up, the waste's top plays
  EXPECT_EQ(p.stockCards, (std::vector<int>{51}));
  EXPECT_EQ(pos(51), p.stockBase->getPosition());
  EXPECT_TRUE(faceUp(51));
  EXPECT_TRUE(p.card(50)._isReverse);
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(p.hudButtons[6]->getOpacity(), 150);

  // The next draw lands above every card the waste holds.
  play(drawPoint());
  int highest = 0;
  for (int id = 28; id < 51; ++id) highest = std::max(highest, p.cardSprites[id]->getLocalZOrder());
  EXPECT_GT(p.cardSprites[51]->getLocalZOrder(), highest);
}

TEST_F(PyramidUndo, UndoingARowClearRestoresTheBonusRow) {
  Position position({{27, {S, 13}}});
  position.remove({21, 22, 23, 24, 25, 26});
  startAt(position);
  Pyramid& p = t();
  play(grip(27));
  ASSERT_EQ(p.score, 550);
  h.tap(hud(6));
  EXPECT_TRUE(h.findByText("-50"));
  EXPECT_TRUE(h.findByText("-500"));
  h.advance(2.0);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.rowCount, 7);
  play(grip(27));
  EXPECT_EQ(p.score, 550);  // the bonus again
}

TEST_F(PyramidUndo, LeavingAndOpeningAgainShowsTheLastPosition) {
  startPlaying(kDeal);
  play(grip(21));
  play(drawPoint());
  h.advance(5.0);
  const int clock = timeCouter;
  h.back();  // the home request: the loading screen saves the game
  ASSERT_TRUE(shown<Loading_Screen>());
  ASSERT_TRUE(waitFor<Main_Scrren>(15));
  EXPECT_EQ(app::readTotalmoves(app::Game::Pyramid), 2);  // the ad break saved the game

  reopen();
  Pyramid& p = t();
  EXPECT_EQ(p.moves, 2);
  EXPECT_EQ(p.score, 50);
  EXPECT_EQ(p.wasteCards, (std::vector<int>{28}));
  EXPECT_FALSE(shows(21));
  EXPECT_FALSE(shows(22));
  EXPECT_TRUE(faceUp(29));
  EXPECT_EQ(p.recycleLabel->getString(), "2");
  EXPECT_EQ(timeCouter, clock);
  expectHistoryInStep();
  h.advance(0.35);
  EXPECT_TRUE(p.touchListener->isEnabled());
  play(hud(6));
  EXPECT_EQ(p.moves, 1);
  EXPECT_TRUE(p.stockCards.back() == 28);
}

TEST_F(PyramidUndo, TheBackKeyDuringARemovalLeavesWithItsPoints) {
  Position position({{27, {S, 13}}});
  position.remove({21, 22, 23, 24, 25, 26});
  startAt(position);
  tapCard(27);
  h.advance(0.2);  // the removal is under way, its snapshot pending
  h.back();
  ASSERT_EQ(VPyramidUserData.size(), 2u);
  EXPECT_EQ(VPyramidUserData[1].Score, 550);
  EXPECT_EQ(VPyramidUserData[1].RowCount, 6);
  EXPECT_EQ(VPyramidUserData[1].ScoreData.size(), 2u);
  EXPECT_EQ(VPyramidUserData[1].POSY[27], -200);  // where its flight ends
  EXPECT_EQ(pyramid::snapshotProblem(VPyramidUserData[1]), "");
}

TEST_F(PyramidUndo, AShortOrDamagedHistoryResumesWhatCanBeShownElseDeals) {
  startPlaying(kDeal);
  play(grip(21));
  play(drawPoint());
  SolitaireApp::InsertDataToPlist();
  app::writeGameString(app::Game::Pyramid, "Totalmoves", "9");  // more than the file holds
  reopen();
  EXPECT_EQ(t().moves, 2);
  expectHistoryInStep();

  // A snapshot whose stock holds a pyramid card is no table: the history ends before it, and
  // the one before is resumed.
  VPyramidUserData[2].StartCardItems.push_back(3);
  reopen();
  EXPECT_TRUE(h.logged("Stap_2 is damaged"));
  EXPECT_EQ(t().moves, 1);
  expectHistoryInStep();
  // With the first one damaged nothing can be shown: a new deal instead.
  VPyramidUserData[0].StartCardItems.push_back(3);
  reopen();
  EXPECT_TRUE(h.logged("Stap_0 is damaged"));
  EXPECT_EQ(t().stockCards.size(), 24u);
  EXPECT_TRUE(t().wasteCards.empty());
  h.advance(4.1);
  EXPECT_EQ(VPyramidUserData.size(), 1u);
  EXPECT_EQ(timeCouter, 0);
}

// A restore asked for a snapshot the history lacks leaves the table whole.
TEST_F(PyramidUndo, ARestoreWithoutItsSnapshotChangesNothing) {
  startPlaying(kDeal);
  Pyramid& p = t();
  p.moves = 3;
  p.undoInProgress = true;
  p.SetDataToData(false);
  EXPECT_TRUE(h.logged("no snapshot 3"));
  EXPECT_EQ(p.moves, 4);
  EXPECT_FALSE(p.undoInProgress);
  EXPECT_EQ(_SequenceCardDataType.size(), 52u);
  EXPECT_EQ(p.stockCards.size(), 24u);
  EXPECT_EQ(VPyramidUserData.size(), 1u);
}

TEST_F(PyramidUndo, AReplayShowsTheSameDealFromItsStart) {
  startPlaying(kDeal);
  std::vector<CardDataType> dealt = _SequenceCardDataType;
  play(grip(21));
  play(drawPoint());
  h.tap(hud(4));
  h.advance(0.5);
  Pyramid* before = &t();
  h.tap(320, 370);  // replay
  h.advance(1.3);
  Pyramid* fresh = waitFor<Pyramid>(2);
  ASSERT_TRUE(fresh);
  ASSERT_NE(fresh, before);
  EXPECT_EQ(fresh->moves, 0);
  EXPECT_EQ(fresh->stockCards.size(), 24u);
  EXPECT_EQ(fresh->stockCards.back(), 28);
  for (int id = 0; id < 52; ++id) {
    EXPECT_EQ(fresh->card(id)._suit, dealt[id]._suit) << id;
    EXPECT_EQ(fresh->card(id)._value, dealt[id]._value) << id;
  }
  EXPECT_TRUE(fresh->cardSprites[21]->isVisible());
  EXPECT_EQ(VPyramidUserData.size(), 1u);
}

TEST_F(PyramidUndo, AfterAWinOpeningPyramidAgainDeals) {
  Position position = apexOnly({S, 13});
  startAt(position);
  Pyramid& p = t();
  play(grip(0));
  ASSERT_TRUE(p.winPopupOpen());
  h.advance(10);  // the ad break, then the restart chain without a scene change
  EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), 0);
  reopen();
  EXPECT_EQ(t().stockCards.size(), 24u);
  EXPECT_TRUE(shows(0));
  EXPECT_EQ(t().moves, 0);
}

}  // namespace

namespace {

// The whole way in: the home screen's Pyramid button, the loading screen, the table.
TEST_F(PyramidUndo, TheHomeScreenOpensTheRegisteredTable) {
  registerPyramidScene();
  h.startScene(Main_Scrren::createScene());
  h.advance(3.7);  // the home screen takes touches from 3.6 s
  Main_Scrren* home = shown<Main_Scrren>();
  ASSERT_TRUE(home);
  const engine::Node* button = home->gameButton(4);
  const engine::Size size = button->getContentSize();
  h.tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
  Pyramid* table = waitFor<Pyramid>(15);
  ASSERT_TRUE(table);
  EXPECT_EQ(level_int, 4);
  h.advance(7.1);
  EXPECT_TRUE(table->touchListener->isEnabled());
  EXPECT_EQ(table->stockCards.size(), 24u);
}

}  // namespace

namespace {

// Faces for the deal's cards, the playable ones and the whole waste; backs for the stock below
// its top.
TEST_F(PyramidUndo, AThemeChangeRetexturesEveryCardByThePyramidRule) {
  Position position;
  position.draw(3);
  startAt(position);
  Pyramid& p = t();
  Theame_Card[1] = 4;
  Theame_Card[2] = 7;
  p.ThemeChange();
  for (int id : {0, 27, 28, 29, 30, 31}) EXPECT_EQ(p.cardSprites[id]->describeTexture(), table::faceImage(p.card(id)._suit, p.card(id)._value)) << id;
  for (int id : {32, 51}) EXPECT_EQ(p.cardSprites[id]->describeTexture(), "Back_Img_7.png") << id;
  EXPECT_NE(table::faceImage(1, 1).find("Play_Card_4_"), std::string::npos);
}

}  // namespace
