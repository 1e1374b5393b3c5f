// Undo move by move down to the floor, and the resume of a saved game.

#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/plist.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

TEST_F(KlondikeTable, UndoStepsBackAndTakesThePointsBack) {
  scriptDeal({{1, {H, 1}}, {27, {S, 1}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 255);
  play(t.wastePos[3] + engine::Vec2(15, 0));  // +10
  tapCard(27);                                // +10 and +5 for card 26
  h.advance(1);
  ASSERT_EQ(t.score, 25);
  ASSERT_EQ(t.moves, 3);

  h.tap(hud(6));
  h.frames(2);
  EXPECT_TRUE(h.findByText("-10"));
  EXPECT_TRUE(h.findByText("-5"));
  h.advance(1);
  EXPECT_EQ(t.score, 10);
  EXPECT_EQ(t.moves, 2);
  EXPECT_FALSE(t.card(26)._isReverse);
  EXPECT_EQ(t.cardSprites[26]->describeTexture(), "Back_Img_1.png");
  EXPECT_EQ(t.opened, (std::vector<int>{25, 27, 30, 34, 39, 45, 52}));
  EXPECT_EQ(t.piles[2], (std::vector<int>{26, 27}));
  EXPECT_EQ(pos(27), engine::Vec2(133, 829 - 35));
  EXPECT_EQ(t.foundationBase[2]->getTag(), 1);
  expectHistoryInStep();

  play(hud(6));
  EXPECT_EQ(t.score, 0);
  EXPECT_EQ(t.card(1)._rowInt, 0);
  EXPECT_EQ(pos(1), t.wastePos[3]);
  EXPECT_TRUE(t.card(1)._isReverse);
  play(hud(6));  // the draw
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(t.TapCardInt, 0);
  EXPECT_EQ(pos(1), t.stockPosition());
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 150);  // at the floor
  expectHistoryInStep();

  const size_t sounds = h.sounds().size();
  play(hud(6));  // dimmed: no sound, no undo
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
}

TEST_F(KlondikeTable, UndoKeepsWhatTheClockTookAndStopsAtTheFloor) {
  scriptDeal({{1, {H, 1}}});
  startPlaying();
  Klondike& t = k();
  play(stockPoint());
  play(t.wastePos[3] + engine::Vec2(15, 0));
  ASSERT_EQ(t.score, 10);
  h.advance(8);  // the tenth tick takes 2
  ASSERT_EQ(t.score, 8);
  play(hud(6));
  EXPECT_EQ(t.score, 0);  // 8 - 10, held at 0

  // A floor at the current count dims the button for every restore.
  LoopMove = 1;
  play(stockPoint());
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 255);
  play(hud(6));
  EXPECT_EQ(t.moves, 1);
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 150);
}

// --- Resume ----------------------------------------------------------------------------------

class KlondikeResume : public KlondikeTable {
 protected:
  // What a player sees of the table.
  struct Seen {
    std::vector<engine::Vec2> positions;
    std::vector<int> z;
    std::vector<std::string> images;
    std::vector<bool> visible;
    int score, moves, tap;
    std::vector<int> stock;
  };
  Seen seen() {
    Seen s;
    for (int c = 1; c <= 52; ++c) {
      s.positions.push_back(pos(c));
      s.z.push_back(k().cardSprites[c]->getLocalZOrder());
      // A hidden card's image is nobody's concern.
      s.images.push_back(k().cardSprites[c]->isVisible() ? k().cardSprites[c]->describeTexture() : "");
      s.visible.push_back(k().cardSprites[c]->isVisible());
    }
    s.score = k().score;
    s.moves = k().moves;
    s.tap = k().TapCardInt;
    s.stock = k().stockList;
    return s;
  }
  // A new process opens Klondike from the home screen: the core reads the history, the scene
  // is made.
  void reopen(bool load = true) {
    VKlondikeUserData.clear();
    app::forgetSaveFileCaches();
    level_int = 1;
    if (load) SolitaireApp::DataLoad(app::readTotalmoves(app::Game::Klondike));
    engine::Director::instance().replaceScene(Klondike::createScene());
    h.frame();
  }
};

TEST_F(KlondikeResume, ASavedGameResumesAsItWasLeft) {
  scriptDeal({{1, {H, 1}}, {4, {C, 8}}, {27, {S, 1}}});
  startPlaying();
  play(stockPoint());
  play(k().wastePos[3] + engine::Vec2(15, 0));
  tapCard(27);
  h.advance(1);
  play(stockPoint());
  const Seen before = seen();
  const int clock = timeCouter;
  SolitaireApp::InsertDataToPlist();

  reopen();
  h.advance(0.5);
  const Seen after = seen();
  EXPECT_EQ(after.positions, before.positions);
  EXPECT_EQ(after.z, before.z);
  EXPECT_EQ(after.images, before.images);
  EXPECT_EQ(after.visible, before.visible);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(after.moves, 4);
  EXPECT_EQ(after.tap, before.tap);
  EXPECT_EQ(after.stock, before.stock);
  EXPECT_EQ(k().movesLabel->getString(), "4");
  EXPECT_EQ(timeCouter, clock);
  h.advance(0.55);  // the clock starts 1 s after the restore
  EXPECT_EQ(timeCouter, clock + 1);
  expectHistoryInStep();

  // Undo works on the resumed history.
  play(hud(6));
  EXPECT_EQ(k().moves, 3);
  EXPECT_EQ(k().TapCardInt, 1);
}

TEST_F(KlondikeResume, TheRegisteredSceneReadsTheSavedGameItself) {
  startPlaying();
  play(stockPoint());
  play(stockPoint());
  SolitaireApp::InsertDataToPlist();
  VKlondikeUserData.clear();
  app::forgetSaveFileCaches();
  registerKlondikeScene();
  engine::Director::instance().replaceScene(app::createGameScene(1));
  h.frame();
  auto& t = *std::static_pointer_cast<Klondike>(h.runningScene()->getChildren().front());
  EXPECT_EQ(t.moves, 2);
  EXPECT_EQ(t.TapCardInt, 2);
  EXPECT_EQ(VKlondikeUserData.size(), 3u);
}

TEST_F(KlondikeResume, ASaveRightAfterAMoveHoldsThatMove) {
  scriptDeal({{25, {H, 6}}, {27, {C, 7}}});
  startPlaying();
  tapCard(25);
  h.frames(2);  // the cards are moving; the move's snapshot is not due yet
  ASSERT_EQ(VKlondikeUserData.size(), 1u);
  SolitaireApp::InsertDataToPlist();  // e.g. the program going to the background
  EXPECT_EQ(app::readTotalmoves(app::Game::Klondike), 1);
  h.advance(1);
  expectHistoryInStep();
}

TEST_F(KlondikeResume, AShortHistoryResumesItsLastSnapshotAndNoneDeals) {
  startPlaying();
  play(stockPoint());
  play(stockPoint());
  SolitaireApp::InsertDataToPlist();
  // The file claims more moves than its history holds.
  app::writeGameString(app::Game::Klondike, "Totalmoves", "7");
  reopen();
  EXPECT_EQ(k().moves, 2);
  EXPECT_EQ(k().TapCardInt, 2);
  expectHistoryInStep();

  // Nothing loaded at all: a deal.
  reopen(false);
  EXPECT_EQ(k().TapCardInt, 0);
  EXPECT_EQ(k().stockList.size(), 24u);
  h.advance(4.1);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
}

TEST_F(KlondikeResume, ADamagedSnapshotIsNotShown) {
  startPlaying();
  play(stockPoint());
  SolitaireApp::InsertDataToPlist();
  VKlondikeUserData.clear();
  app::forgetSaveFileCaches();
  SolitaireApp::DataLoad(1);
  ASSERT_EQ(VKlondikeUserData.size(), 2u);
  VKlondikeUserData[1].RowDataDic[3].push_back(5);  // card 5 twice
  engine::Director::instance().replaceScene(Klondike::createScene());
  h.frame();
  EXPECT_TRUE(h.logged("cannot be laid out"));
  EXPECT_EQ(k().TapCardInt, 0);
  EXPECT_TRUE(VKlondikeUserData.empty());  // a fresh deal, its first snapshot comes at 4 s
  EXPECT_EQ(timeCouter, 0);
}

TEST_F(KlondikeResume, TheResumableFlagAtZeroDeals) {
  startPlaying();
  play(stockPoint());
  SolitaireApp::InsertDataToPlist();
  h.store().setInt("GameBackground_Klondike", 0);
  reopen(false);
  VKlondikeUserData.clear();
  EXPECT_EQ(k().TapCardInt, 0);
  EXPECT_EQ(k().moves, 0);
}

}  // namespace
