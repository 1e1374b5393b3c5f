// Seeded play on the FreeCell table: taps, drags to every kind of place, hints, undos and
// auto-complete in a random order. After each action has settled the table must still be a
// FreeCell position (each card once, the marks the columns' runs, the tags the piles') and the
// history must end with exactly that table, one snapshot a move.

#include <random>

#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

class FreeCellRandomPlay : public FreeCellTable, public ::testing::WithParamInterface<uint32_t> {
 protected:
  std::mt19937 rng{GetParam()};
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  std::vector<int> markedCards() {
    std::vector<int> ids;
    for (int id = 0; id < 52; ++id)
      if (t().card(id)._isReverse) ids.push_back(id);
    return ids;
  }
  engine::Vec2 somePlace() {
    switch (below(3)) {
      case 0: return base(1 + below(12));
      case 1: return foundation(1 + below(4));
      default: {
        const int i = 1 + below(8);
        return pile(i).empty() ? base(i) : pos(pile(i).back());
      }
    }
  }
  void act() {
    FreeCell& f = t();
    const std::vector<int> marked = markedCards();
    const int roll = below(20);
    if (f.autoButton->isVisible() && f.autoButton->getTag() == 10 && roll < 3) {
      h.tap(f.autoButton->getPosition());
      h.advance(0.5);
    } else if (roll < 9 && !marked.empty()) {
      h.tap(grip(marked[static_cast<size_t>(below(static_cast<int>(marked.size())))]));
    } else if (roll < 15 && !marked.empty()) {
      h.drag(grip(marked[static_cast<size_t>(below(static_cast<int>(marked.size())))]), somePlace(), 1 + below(8));
    } else if (roll < 17) {
      h.tap(hud(5));
    } else {
      h.tap(hud(6));
    }
    // Every lock and animation of one action is over within 3 s, also a hint of 3 cards.
    h.advance(3.0);
    while (f.autoCompleteRunning() && !f.winPopupOpen()) h.advance(0.5);
    if (f.noMovePopupOpen()) {
      h.back();
      h.advance(1.0);
    }
  }
  void expectWholeTable() {
    ASSERT_FALSE(VFreeCellUserData.empty());
    const FreeCellUserData& last = VFreeCellUserData.back();
    ASSERT_EQ(freecell::snapshotProblem(last), "");
    EXPECT_EQ(last.SequenceCardDataType, _SequenceCardDataType);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(last.RowDataDic[i], pile(i)) << i;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(last.CollectCard[k], Collect_Card[k]) << k;
    for (int id = 0; id < 52; ++id) {
      const auto k = static_cast<size_t>(id);
      EXPECT_EQ(engine::Vec2(last.POSX[k], last.POSY[k]), pos(id)) << id;
    }
    expectHistoryInStep();
  }
};

TEST_P(FreeCellRandomPlay, TheTableStaysWholeAndItsHistoryInStep) {
  startPlaying();
  h.advance(1.0);
  int moves = 0;
  for (int n = 0; n < 150 && !t().winPopupOpen(); ++n) {
    act();
    if (t().winPopupOpen()) break;
    SCOPED_TRACE(n);
    expectWholeTable();
    if (HasFatalFailure()) return;
    moves = std::max(moves, t().moves);
  }
  EXPECT_GT(moves, 3);  // the play got somewhere
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreeCellRandomPlay, ::testing::Values(1u, 2u, 3u, 20261227u));

}  // namespace
