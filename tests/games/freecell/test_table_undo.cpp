// Undo on the FreeCell table, and the restart chain's choices through the save file.

#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/plist.h"
#include "tests/games/freecell/freecell_fixture.h"
#include "tests/support/save_reading.h"

using namespace freecell_testing;

namespace {

// Entry 0 is a placeholder, so a button's number is its index: 1 and 2 deal anew, 3 replays the
// deal.
constexpr engine::Vec2 kNewGameButton[4] = {{}, {320, 730}, {320, 550}, {320, 370}};

// An Ace and a card for a column at the bottoms of columns 1 and 2.
Position aceAndSeven(int score) {
  Position p;
  // Each card to be played lies on one of its own colour and so moves alone: a tap sends the Ace
  // to the first empty foundation and the 7 onto the black 8 of column 3.
  p.columns[1] = {{H, 4}, {H, 1}};
  p.columns[2] = {{D, 10}, {D, 7}};
  p.columns[3] = {{S, 9}, {C, 8}};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  p.score = score;
  return p;
}

TEST_F(FreeCellTable, UndoTakesBackAMovesPointsButNotItsCost) {
  startAt(aceAndSeven(20));
  FreeCell& f = t();
  EXPECT_EQ(f.hudButtons[6]->getOpacity(), 150);
  const int ace = idOf({H, 1}), seven = idOf({D, 7});
  const engine::Vec2 aceHome = pos(ace), sevenHome = pos(seven);
  play(grip(ace));
  play(grip(seven));
  // Each move costs 1 and the foundation pays 30: 20 - 1 + 30 = 49, then 49 - 1 = 48.
  ASSERT_EQ(f.score, 20 - 1 + 30 - 1);
  EXPECT_EQ(f.hudButtons[6]->getOpacity(), 255);

  play(hud(6));  // the column move: no label, the score stays
  EXPECT_EQ(pos(seven), sevenHome);
  EXPECT_EQ(f.score, 48);
  EXPECT_EQ(f.moves, 1);
  EXPECT_EQ(pile(2).back(), seven);
  expectHistoryInStep();

  h.tap(hud(6));  // the foundation move: a red -30 rises from the foundation
  h.frames(2);
  EXPECT_TRUE(h.findByText("-30"));
  h.advance(1.0);
  EXPECT_EQ(pos(ace), aceHome);
  // Only the 30 is taken back: 48 - 30 = 18, so both moves' costs stay lost from the starting 20.
  EXPECT_EQ(f.score, 18);
  EXPECT_EQ(f.moves, 0);
  EXPECT_TRUE(Collect_Card[1].empty());
  EXPECT_EQ(f.foundationBases[1]->getTag(), 1);
  EXPECT_EQ(f.card(ace)._rowInt, 1);
  EXPECT_TRUE(f.card(ace)._isReverse);
  EXPECT_EQ(f.hudButtons[6]->getOpacity(), 150);  // at the floor
  expectHistoryInStep();

  play(hud(6));  // dimmed: nothing
  EXPECT_EQ(f.moves, 0);
  EXPECT_EQ(VFreeCellUserData.size(), 1u);
  play(grip(ace));  // the table plays on
  EXPECT_EQ(Collect_Card[1].size(), 1u);
  expectHistoryInStep();
}

TEST_F(FreeCellTable, UndoNeverTakesTheScoreBelowZero) {
  startAt(aceAndSeven(0));
  play(grip(idOf({H, 1})));
  // From 10, taking back the foundation's 30 would give -20; the undo has to stop at 0.
  t().score = 10;  // the clock took points meanwhile
  play(hud(6));
  EXPECT_EQ(t().score, 0);
}

class FreeCellRestart : public FreeCellTable {
 protected:
  // Reads the save file, not the globals, so a test sees what was stored; with no game to read,
  // the returned text makes the comparison fail legibly.
  std::string saved(const char* key) {
    std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::FreeCell);
    return game ? std::string(game->text(key)) : std::string("(no game)");
  }
  // No time is advanced after the last tap, so callers can check what the choice changes at once,
  // then wait for the rest.
  void choose(int button) {
    h.tap(hud(4));
    h.advance(0.5);
    EXPECT_TRUE(h.findByTexture("Rendom_Btn_1_1.png"));
    EXPECT_EQ(t().newGamePopup.dimLayer()->getLocalZOrder(), 2500);
    h.tap(kNewGameButton[button]);
  }
};

TEST_F(FreeCellRestart, AReplayLaysOutTheDealAgainAndTheClockRunsOn) {
  scriptDeal({{48, {H, 1}}});
  startPlaying();
  h.advance(1.0);  // the resumable flag is set
  FreeCell* before = &t();
  // A copy, because the replay cuts the history back to one snapshot before the two deals are
  // compared.
  const std::vector<CardDataType> deal = VFreeCellUserData[0].SequenceCardDataType;
  play(grip({H, 1}));
  play(grip(pile(2).back()));
  ASSERT_EQ(VFreeCellUserData.size(), 3u);
  choose(3);
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 1);
  h.advance(1.05);
  EXPECT_EQ(VFreeCellUserData.size(), 1u);
  EXPECT_EQ(saved("IsFirstTime"), "1");
  EXPECT_EQ(saved("Totalmoves"), "0");
  // The clock is past 5 by now, so a reset would show; the fresh table may only carry on from this
  // value.
  const int clock = timeCouter;
  EXPECT_EQ(saved("timeCouter"), std::to_string(clock));
  h.advance(0.7);
  FreeCell* fresh = shown<FreeCell>();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_EQ(fresh->moves, 0);
  EXPECT_EQ(fresh->score, 0);
  EXPECT_EQ(_SequenceCardDataType, deal);
  EXPECT_TRUE(Collect_Card[1].empty());
  EXPECT_GT(clock, 5);
  EXPECT_GE(timeCouter, clock);
}

TEST_F(FreeCellRestart, ANewDealForgetsTheGame) {
  startPlaying();
  h.advance(1.0);
  play(grip(pile(1).back()));
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    FreeCell* before = &t();
    // Cleared on each pass, so the 2 expected after button 2 can only come from that choice.
    FreeCellPlay = 0;
    choose(button);
    EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 0);
    EXPECT_EQ(FreeCellPlay, button == 2 ? 2 : 0);
    h.advance(1.25);
    FreeCell* fresh = waitFor<FreeCell>(1);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, before);
    EXPECT_TRUE(VFreeCellUserData.empty());  // dealing; its first snapshot at 7.2 s
    EXPECT_EQ(timeCouter, 0);
    // Long enough for the deal to end and the resumable flag to be set again; the second pass
    // starts from this table.
    h.advance(8.3);
    EXPECT_EQ(VFreeCellUserData.size(), 1u);
    EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 1);
  }
  EXPECT_FALSE(h.logged("image not found"));  // the new-game popup's own first button included
}

}  // namespace
