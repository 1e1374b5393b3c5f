// The magic power and auto-complete on the table: a card fetched from the stock and from under a
// column, the magic spent when nothing can be fetched, the magic used from the no-move popup
// (also when the back key closes it early), and auto-complete to the win.

#include "engine/message_box.h"
#include "engine/random.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

// Foundations up to 5 of clubs, 3 of diamonds, 2 of hearts and the Ace of spades: they need the
// 6 of clubs (in the stock), the 4 of diamonds (face down under two cards of column 3), the 3 of
// hearts and the 2 of spades (both face up).
Position magicPosition() {
  Position p;
  p.foundations[1] = upTo(C, 5);
  p.foundations[2] = upTo(D, 3);
  p.foundations[3] = upTo(H, 2);
  p.foundations[4] = upTo(S, 1);
  p.stock = {{D, 9}, {C, 6}, {H, 9}};
  p.columns[3] = {{{S, 10}, false}, {{D, 4}, false}, {{S, 12}, false}, {{H, 13}, true}};
  p.columns[5] = {{{H, 3}, true}};
  p.columns[6] = {{{S, 2}, true}};
  fillRest(p, {1, 2, 4, 7});
  return p;
}

class KlondikeMagic : public KlondikeTable {
 protected:
  KlondikeMagic() { MagicTotal = 3; }
  // The magic button pressed, with the search drawing the given foundation (candidates are the
  // four foundations in order).
  void useMagicOn(int foundationIndex) {
    engine::Random::instance().scriptUniformInt({foundationIndex});
    h.tap(k().magicButton->getPosition());
    h.frame();
  }
};

TEST_F(KlondikeMagic, FetchesAStockCardAndTouchesStayOffUntilItsMoveIsApplied) {
  startAt(magicPosition());
  Klondike& t = k();
  const int six = numberOf({C, 6});
  useMagicOn(0);
  EXPECT_EQ(MagicTotal, 2);
  EXPECT_EQ(h.store().getInt("MagicTotal"), 2);
  EXPECT_EQ(t.magicLabel->getString(), "2");
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 150);
  EXPECT_EQ(LoopMove, t.moves);
  EXPECT_TRUE(h.findByTexture("magicActive.png"));

  h.advance(0.6);  // the button's own lock has run out
  EXPECT_FALSE(t.touchListener->isEnabled());
  h.advance(0.45);
  EXPECT_EQ(count("Error.mp3"), 1);
  EXPECT_EQ(t.card(six)._rowInt, 0);

  h.advance(0.5);  // 1.5 s: the card moves
  EXPECT_EQ(t.card(six)._rowInt, 11);
  EXPECT_EQ(pos(six), foundation(1));
  EXPECT_EQ(t.score, 10);
  EXPECT_FALSE(h.findByTexture("magicActive.png"));
  h.advance(0.2);
  EXPECT_TRUE(t.touchListener->isEnabled());
  // The fetch replaced the last snapshot instead of counting a move.
  EXPECT_EQ(t.moves, 0);
  expectHistoryInStep();
  EXPECT_EQ(VKlondikeUserData.back().CollectCard[1].size(), 6u);
  EXPECT_FALSE(t.magicMove);
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 150);  // undo stays off at the floor
}

TEST_F(KlondikeMagic, FetchesAFaceDownCardAndTheColumnClosesUp) {
  startAt(magicPosition());
  Klondike& t = k();
  const int four = numberOf({D, 4}), queen = numberOf({S, 12}), king = numberOf({H, 13});
  useMagicOn(1);
  h.advance(1.7);
  EXPECT_EQ(t.card(four)._rowInt, 12);
  EXPECT_EQ(t.piles[3], (std::vector<int>{numberOf({S, 10}), queen, king}));
  EXPECT_EQ(pos(queen), engine::Vec2(222, 829 - 35));
  EXPECT_EQ(pos(king), engine::Vec2(222, 829 - 70));
  EXPECT_EQ(t.score, 10);  // nothing is turned up: the king still lies on top
  expectHistoryInStep();
}

TEST_F(KlondikeMagic, NothingToFetchLeavesTheMagicSpentAndTouchesOn) {
  Position p;
  p.foundations[1] = upTo(C, 5);
  p.foundations[2] = upTo(D, 3);
  p.foundations[3] = upTo(H, 2);
  p.foundations[4] = upTo(S, 1);
  p.columns[1] = {{{C, 6}, true}};
  p.columns[2] = {{{D, 4}, true}};
  p.columns[5] = {{{H, 3}, true}};
  p.columns[6] = {{{S, 2}, true}};
  fillRest(p, {3, 4, 7});
  startAt(p);
  Klondike& t = k();
  // Every foundation drawn once, then one more draw finds them all tried.
  engine::Random::instance().scriptUniformInt({0, 1, 2, 3, 0});
  h.tap(t.magicButton->getPosition());
  h.frame();
  ASSERT_EQ(h.messageBoxes().size(), 1u);
  EXPECT_EQ(h.messageBoxes()[0].title, "Hint Not Use");
  EXPECT_EQ(h.messageBoxes()[0].text, "Magic Hint Not Use This Time");
  EXPECT_EQ(MagicTotal, 2);
  EXPECT_EQ(LoopMove, 0);
  EXPECT_FALSE(t.magicMove);  // the next move counts as a move
  EXPECT_FALSE(h.findByTexture("magicActive.png"));
  h.frame();
  EXPECT_TRUE(t.touchListener->isEnabled());

  tapCard(numberOf({C, 6}));
  h.advance(0.5);
  EXPECT_EQ(t.moves, 1);
  expectHistoryInStep();
}

// No magic left: none, or a negative count only a damaged store holds, which spends nothing.
class KlondikeNoMagicLeft : public KlondikeMagic, public ::testing::WithParamInterface<int> {
 protected:
  KlondikeNoMagicLeft() { MagicTotal = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Counts, KlondikeNoMagicLeft, ::testing::Values(0, -2));

TEST_P(KlondikeNoMagicLeft, TheButtonOpensTheMagicPopup) {
  startAt(magicPosition());
  h.tap(k().magicButton->getPosition());
  h.frame();
  EXPECT_TRUE(k().magicPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_FALSE(k().clockRunning());
  EXPECT_EQ(MagicTotal, GetParam());
  EXPECT_FALSE(k().magicMove);
}

TEST_F(KlondikeMagic, FromTheNoMovePopupTheFetchFollowsItsCloseEvenAfterAnEarlyBackKey) {
  startAt(magicPosition());
  Klondike& t = k();
  const int four = numberOf({D, 4});
  t.NoHintCreate();
  h.advance(0.55);
  engine::Random::instance().scriptUniformInt({1});
  h.tap(320, 590);  // the magic button
  h.frame();
  EXPECT_EQ(MagicTotal, 2);
  EXPECT_EQ(h.store().getInt("MagicTotal"), 2);
  EXPECT_EQ(t.hudButtons[6]->getOpacity(), 150);
  // The back key closes the popup at once, 0.2 s after the press.
  h.advance(0.2);
  h.back();
  EXPECT_FALSE(t.noMovePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  h.advance(0.5);  // 0.7 s: the search runs, the effect flies
  EXPECT_TRUE(h.findByTexture("magicActive.png"));
  EXPECT_FALSE(t.touchListener->isEnabled());
  h.advance(1.7);
  EXPECT_EQ(t.card(four)._rowInt, 12);
  EXPECT_TRUE(t.touchListener->isEnabled());
  expectHistoryInStep();
}

TEST_P(KlondikeNoMagicLeft, TheNoMoveMagicOpensTheMagicPopupOverIt) {
  startAt(magicPosition());
  Klondike& t = k();
  t.NoHintCreate();
  h.advance(0.55);
  h.tap(320, 590);
  h.advance(0.55);
  ASSERT_TRUE(t.magicPopupOpen());
  EXPECT_TRUE(t.noMovePopupOpen());
  EXPECT_EQ(MagicTotal, GetParam());
  EXPECT_FALSE(t.magicMove);
  h.tap(585, 750);  // the magic popup's close button
  h.advance(1.5);
  EXPECT_FALSE(t.magicPopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  EXPECT_FALSE(t.clockRunning());  // the no-move popup beneath restarts it when it closes
  h.tap(512, 795);                 // the no-move popup's close button takes the touch
  h.frame();
  EXPECT_EQ(h.sounds().back(), "tap button.mp3");
  h.advance(0.6);
  EXPECT_FALSE(isPoppupOpen);
  EXPECT_TRUE(t.clockRunning());
}

// Foundations up to 10 (the clubs up to 9), the Jacks, Queens and Kings face up in columns 1 to
// 4 and the 10 of clubs alone in column 7: its move offers auto-complete.
Position nearlyDone() {
  Position p;
  p.foundations[1] = upTo(C, 9);
  for (int s = D; s <= S; ++s) p.foundations[s] = upTo(s, 10);
  for (int s = C; s <= S; ++s) p.columns[s] = {{{s, 13}, true}, {{s, 12}, true}, {{s, 11}, true}};
  p.columns[7] = {{{C, 10}, true}};
  return p;
}

TEST_F(KlondikeMagic, AutoCompleteTakesEveryCardToTheWinAndTakesNoTouch) {
  startAt(nearlyDone());
  Klondike& t = k();
  EXPECT_FALSE(t.autoButton->isVisible());  // never straight after a restore
  play(grip(numberOf({C, 10})));
  ASSERT_TRUE(t.autoButton->isVisible());
  EXPECT_EQ(t.autoButton->getTag(), 10);

  h.tap(t.autoButton->getPosition());
  h.frame();
  EXPECT_EQ(t.autoButton->getTag(), 20);
  EXPECT_FALSE(t.touchListener->isEnabled());
  // No touch reaches the table while it runs.
  for (int i = 0; i < 10; ++i) {
    h.advance(0.1);
    EXPECT_FALSE(t.touchListener->isEnabled());
  }
  h.advance(1.5);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(Collect_Card[s].size(), 13u) << s;
  EXPECT_EQ(t.score, 10 + 12 * 10);
  EXPECT_EQ(t.moves, 13);
  EXPECT_TRUE(t.winPopupOpen());
  EXPECT_EQ(WhichMoveStart, 13);
}

TEST_F(KlondikeMagic, TheBackKeyStillLeavesDuringAutoComplete) {
  startAt(nearlyDone());
  Klondike& t = k();
  play(grip(numberOf({C, 10})));
  h.tap(t.autoButton->getPosition());
  h.advance(0.5);
  h.back();
  EXPECT_TRUE(BackBtnTap);
  EXPECT_NE(h.runningScene()->getChildren().front().get(), &t);
}

}  // namespace
