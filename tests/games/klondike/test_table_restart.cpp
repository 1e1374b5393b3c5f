// The new-game and no-move popups on the Klondike table: the popup frame's timeline, the restart
// chain's three choices through the save file, and the no-move popup's own buttons.

#include "engine/director.h"
#include "engine/plist.h"
#include "tests/games/klondike/klondike_fixture.h"
#include "tests/support/save_reading.h"

using namespace klondike_testing;

namespace {

// Index 0 is left empty so that an index equals the choice it makes: pressing kNewGameButton[3] is
// expected to set newGameChoice to 3. kNoMoveButton follows the same numbering.
constexpr engine::Vec2 kNewGameButton[4] = {{}, {320, 730}, {320, 550}, {320, 370}};
constexpr engine::Vec2 kNewGameClose{586, 830};
constexpr engine::Vec2 kNoMoveButton[4] = {{}, {320, 590}, {320, 490}, {320, 390}};
constexpr engine::Vec2 kNoMoveClose{512, 795};

class KlondikeRestart : public KlondikeTable {
 protected:
  bool saveExists() { return h.writableFileExists("KlondikeInfo.plist"); }
  // Without a Klondike game in the save this returns "(no game)", so a failed comparison prints a
  // readable text and no empty optional is dereferenced.
  std::string saved(const char* key) {
    std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Klondike);
    return game ? std::string(game->text(key)) : std::string("(no game)");
  }
  // Opens the new-game popup and waits out its touch lock.
  void openNewGame() {
    h.tap(hud(4));
    h.advance(0.5);
  }
};

TEST_F(KlondikeRestart, TheFrameClosesOnItsTimelineAndTheClockStandsStillWhileOpen) {
  startPlaying();
  Klondike& t = k();
  h.advance(2.0);
  const int clock = timeCouter;
  h.tap(hud(4));
  EXPECT_TRUE(t.newGamePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  ASSERT_TRUE(t.newGamePopup.dimLayer());
  EXPECT_EQ(t.newGamePopup.dimLayer()->getLocalZOrder(), 250);
  EXPECT_EQ(t.newGamePopup.dimLayer()->getOpacity(), 170);
  h.tap(kNewGameClose);  // inside the opening's 0.5 s: not received
  EXPECT_TRUE(t.newGamePopupOpen());
  h.advance(3.0);
  EXPECT_EQ(timeCouter, clock);
  EXPECT_EQ(t.newGamePopup.popupLayer()->getScale(), 1.0f);

  h.tap(kNewGameClose);  // the press came one frame ago
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  // The waits add up from the press: 0.45 s is still short of the 0.5 s at which the open flags
  // drop, and 0.06 more passes it. The dim layer outlives the flags, and the popup layer shrinks
  // to 0 last.
  h.advance(0.45);
  EXPECT_TRUE(t.newGamePopupOpen());
  h.advance(0.06);
  EXPECT_FALSE(t.newGamePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_TRUE(t.newGamePopup.dimLayer());
  h.advance(0.2);  // 0.7 s
  EXPECT_FALSE(t.newGamePopup.dimLayer());
  EXPECT_GT(t.newGamePopup.popupLayer()->getScale(), 0.0f);
  h.advance(0.1);  // 0.8 s
  EXPECT_EQ(t.newGamePopup.popupLayer()->getScale(), 0.0f);
  EXPECT_EQ(timeCouter, clock);
  h.advance(0.2);  // the first tick 1 s after the press
  EXPECT_EQ(timeCouter, clock + 1);
  EXPECT_EQ(t.newGameChoice, 0);  // the game goes on
  EXPECT_EQ(k().moves, t.moves);
}

TEST_F(KlondikeRestart, ANewDealRemovesTheSaveRestoresTheTemplateAndShowsAFreshTable) {
  startPlaying();
  play(stockPoint());
  ASSERT_EQ(h.store().getInt("GameBackground_Klondike"), 1);
  Klondike* before = &k();
  openNewGame();
  h.tap(kNewGameButton[1]);
  // No time is advanced after the tap, so these checks show what the press does by itself: unlike
  // the close button, a choice shuts the popup at once and keeps the table's touches locked.
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 0);
  EXPECT_EQ(before->newGameChoice, 1);
  EXPECT_FALSE(before->newGamePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_FALSE(before->touchListener->isEnabled());
  EXPECT_EQ(before->newGamePopup.popupLayer()->getScale(), 0.0f);
  EXPECT_FALSE(before->newGamePopup.dimLayer());

  h.advance(0.5);
  EXPECT_FALSE(saveExists());
  h.advance(0.5);
  ASSERT_TRUE(saveExists());
  EXPECT_NE(saved("IsFirstTime"), "1");  // the template: a deal
  // The old table stays on screen while the save is removed and written again; only afterwards
  // does the scene change.
  EXPECT_EQ(h.runningScene()->getChildren().front().get(), before);
  h.advance(0.2);  // 1.2 s: the fresh table fades in
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  h.advance(0.5);
  Klondike* fresh = shown<Klondike>();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_TRUE(fresh->autoButton && VKlondikeUserData.empty());  // dealing; its first snapshot at 4 s
  EXPECT_EQ(KlondikePlay, 1);
  // With the 0.5 s already waited, this goes well past the 4 s of the first snapshot, so the deal
  // has ended and touches are back.
  h.advance(7);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  EXPECT_TRUE(fresh->touchListener->isEnabled());
}

TEST_F(KlondikeRestart, TheRankGroupedDealStaysInForce) {
  startPlaying();
  openNewGame();
  h.tap(kNewGameButton[2]);
  // The kind of deal is set and stored by the press itself, before the restart chain has run.
  EXPECT_EQ(KlondikePlay, 2);
  EXPECT_EQ(h.store().getInt("KlondikePlay"), 2);
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 0);
  h.advance(2);
  ASSERT_TRUE(shown<Klondike>());
  EXPECT_EQ(_CardDataTypeD.size(), 52u);  // the deck the fresh deal drew from, grouped by rank
}

TEST_F(KlondikeRestart, AReplayLaysOutTheFirstPositionOfTheSameDeal) {
  startPlaying();
  Klondike* before = &k();
  // A copy, because the restart cuts the history that this sequence is read from.
  const std::vector<CardDataType> deal = VKlondikeUserData[0].SequenceCardDataType;
  play(stockPoint());
  play(stockPoint());
  ASSERT_EQ(VKlondikeUserData.size(), 3u);
  openNewGame();
  h.tap(kNewGameButton[3]);
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 1);  // no key is written
  EXPECT_EQ(before->newGameChoice, 3);
  // Three snapshots (the deal and two draws) are cut to the first one, and the save then reads 0
  // moves. With GameBackground_Klondike still 1, the next table resumes that snapshot; at 0 it
  // would deal anew.
  h.advance(1.05);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  EXPECT_EQ(saved("IsFirstTime"), "1");
  EXPECT_EQ(saved("Totalmoves"), "0");
  h.advance(0.7);
  Klondike* fresh = shown<Klondike>();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_EQ(fresh->moves, 0);
  EXPECT_EQ(fresh->TapCardInt, 0);
  // All 24 stock cards are back: 52 less the 28 laid out in the columns.
  EXPECT_EQ(fresh->stockList.size(), 24u);
  EXPECT_EQ(_SequenceCardDataType, deal);
}

TEST_F(KlondikeRestart, TheBackKeyClosesTheNewGamePopupWithoutARestart) {
  startPlaying();
  Klondike* t = &k();
  openNewGame();
  h.back();
  EXPECT_FALSE(t->newGamePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_EQ(t->newGamePopup.popupLayer()->getScale(), 0.0f);
  // Longer than the 1.2 s after which a restart shows its fresh table, so finding the same table
  // afterwards proves that none was started.
  h.advance(2);
  EXPECT_EQ(&k(), t);
  EXPECT_TRUE(t->clockRunning());
  EXPECT_EQ(t->newGameChoice, 0);
  EXPECT_TRUE(saveExists());
}

TEST_F(KlondikeRestart, TheNoMovePopupRestartsAfterItsCloseAndItsCloseButtonKeepsTheGame) {
  startPlaying();
  Klondike* t = &k();
  // Called directly, so the test needs no position without moves.
  t->NoHintCreate();
  EXPECT_EQ(t->noMovePopup.noMoveLabel->getString(), "No useful move detected. Do you want to use magic?");
  EXPECT_TRUE(t->noMovePopup.noMoveButtons[1]->isVisible());
  h.advance(0.55);
  h.tap(kNoMoveClose);
  EXPECT_EQ(h.sounds().back(), "tap button.mp3");
  h.advance(1);
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_TRUE(t->clockRunning());

  t->NoHintCreate();
  h.advance(0.55);
  h.tap(kNoMoveButton[3]);
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  // The choice is recorded at the press, but the save survives until the popup's close has run its
  // 0.7 s.
  EXPECT_EQ(t->newGameChoice, 3);
  EXPECT_FALSE(t->clockRunning());
  h.advance(0.65);
  EXPECT_TRUE(saveExists());
  h.advance(0.1);  // 0.7 s: the chain starts
  EXPECT_FALSE(saveExists());
  h.advance(0.7);
  // The old table may be destroyed by now, so t serves only as an address to compare.
  EXPECT_NE(h.runningScene()->getChildren().front().get(), t);
}

TEST_F(KlondikeRestart, AStalePopupFlagDoesNotHoldTheNextTable) {
  // The flag is a global that outlives any table, so it is set before the table is made. The draw
  // and the back key then show that neither is held up by it.
  isPoppupOpen = true;  // left by a screen or a table before
  startPlaying();
  EXPECT_FALSE(isPoppupOpen);
  play(stockPoint());
  EXPECT_EQ(k().moves, 1);
  h.back();
  EXPECT_TRUE(BackBtnTap);
}

}  // namespace
