// Tripeaks's rules without the engine: the deal, the cover table found from the
// cards' boxes at the table's layout, picks and the rank rule, plays and draws, the win, the hint
// search and the points an undo takes back.

#include <gtest/gtest.h>

#include <algorithm>

#include "games/tripeaks/tripeaks_layout.h"
#include "games/tripeaks/tripeaks_rules.h"

using namespace tripeaks;

namespace {

// The card art at the table's card scale.
constexpr float kCardW = 124 * kCardScaleX, kCardH = 172 * kCardScaleY;
constexpr engine::Size kView{640, 1136};

std::array<Box, kTableauCards> slotBoxes(engine::Size view, float w = kCardW, float h = kCardH) {
  std::array<Box, kTableauCards> boxes;
  for (int id = 0; id < kTableauCards; ++id) {
    engine::Vec2 c = at(slotFraction(id), view);
    boxes[static_cast<size_t>(id)] = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  return boxes;
}

// A dealt table whose card `id` has value values[id] (suit 1), covered as laid out.
struct Position {
  std::vector<CardDataType> cards;
  std::vector<ValueData> covers;
  std::vector<int> stock, waste, opened;

  explicit Position(const std::vector<int>& values = {}) {
    cards.resize(kCardCount);
    for (int id = 0; id < kCardCount; ++id) {
      cards[id]._suit = 1;
      cards[id]._Color = 1;
      cards[id]._value = id < static_cast<int>(values.size()) ? values[id] : 5;
    }
    deal(table());
    covers = coverTable(slotBoxes(kView));
  }
  Table table() { return {cards, covers, stock, waste, opened}; }
  // Plays card `id` (legal or not) and returns what it freed.
  std::vector<int> playCard(int id) { return play(table(), id); }
};

TEST(TripeaksDeal, RowsPilesAndTheTurnedCards) {
  Position p;
  for (int id = 0; id < kCardCount; ++id) EXPECT_EQ(p.cards[id]._WhichLine, id);
  EXPECT_EQ(p.cards[0]._rowInt, 1);
  EXPECT_EQ(p.cards[2]._rowInt, 1);
  EXPECT_EQ(p.cards[3]._rowInt, 2);
  EXPECT_EQ(p.cards[8]._rowInt, 2);
  EXPECT_EQ(p.cards[9]._rowInt, 3);
  EXPECT_EQ(p.cards[17]._rowInt, 3);
  EXPECT_EQ(p.cards[18]._rowInt, 4);
  EXPECT_EQ(p.cards[27]._rowInt, 4);
  EXPECT_EQ(p.cards[28]._rowInt, kWasteRow);
  EXPECT_EQ(p.cards[29]._rowInt, kStockRow);
  EXPECT_EQ(p.waste, std::vector<int>{28});
  ASSERT_EQ(p.stock.size(), 23u);
  EXPECT_EQ(p.stock.front(), 29);
  EXPECT_EQ(p.stock.back(), 51);
  std::vector<int> opened;
  for (int id = 18; id <= 28; ++id) opened.push_back(id);
  EXPECT_EQ(p.opened, opened);
  for (int id = 0; id < kCardCount; ++id) EXPECT_EQ(p.cards[id]._isReverse, id >= 18 && id <= 27) << id;
  // The fan makes the stock's top the one playable stock card.
  markStockTop(p.table());
  EXPECT_TRUE(p.cards[29]._isReverse);
  EXPECT_FALSE(p.cards[30]._isReverse);
}

TEST(TripeaksCovers, TheLaidOutPeaksCoverByTheNextRow) {
  for (engine::Size view : {kView, engine::Size{640, 1400}, engine::Size{852, 1136}}) {
    std::vector<ValueData> covers = coverTable(slotBoxes(view));
    ASSERT_EQ(covers.size(), 52u);
    EXPECT_EQ(covers[0], (ValueData{3, 4}));
    EXPECT_EQ(covers[2], (ValueData{7, 8}));
    EXPECT_EQ(covers[3], (ValueData{9, 10}));
    EXPECT_EQ(covers[8], (ValueData{16, 17}));
    EXPECT_EQ(covers[9], (ValueData{18, 19}));
    EXPECT_EQ(covers[17], (ValueData{26, 27}));
    for (int id = 0; id < 18; ++id) {
      EXPECT_NE(covers[id].LeftInt, 0) << id;
      EXPECT_NE(covers[id].RightInt, 0) << id;
    }
    for (int id = 18; id < 52; ++id) EXPECT_EQ(covers[id], ValueData{}) << id;
  }
}

TEST(TripeaksCovers, ArtOutsideItsBoundsBreaksTheCovers) {
  // Too narrow: the next row no longer reaches the card (only the base card right below it
  // does). Too wide: neighbours of one row cover each other.
  EXPECT_EQ(coverTable(slotBoxes(kView, 25, kCardH))[3], (ValueData{19, 0}));
  EXPECT_EQ(coverTable(slotBoxes(kView, 61, kCardH))[3], (ValueData{4, 9}));
  // Edges that only touch count.
  EXPECT_TRUE(overlaps({0, 0, 10, 10}, {10, 10, 20, 20}));
  EXPECT_FALSE(overlaps({0, 0, 10, 10}, {10.5f, 0, 20, 10}));
}

TEST(TripeaksRanks, OneAboveOrBelowWithKingsAndAcesNeighbours) {
  struct Case {
    int card, top;
    bool fits;
  };
  for (Case c : {Case{1, 13, true}, Case{12, 13, true}, Case{13, 1, true}, Case{2, 1, true}, Case{8, 7, true},
                 Case{6, 7, true}, Case{7, 7, false}, Case{9, 7, false}, Case{1, 12, false}, Case{13, 2, false}})
    EXPECT_EQ(fits(c.card, c.top), c.fits) << c.card << " on " << c.top;
}

TEST(TripeaksPick, FreeTableauCardsAndTheStockTopOnly) {
  Position p;
  markStockTop(p.table());
  Table t = p.table();
  EXPECT_TRUE(canPick(t, 18));   // base row
  EXPECT_FALSE(canPick(t, 0));   // covered peak
  EXPECT_FALSE(canPick(t, 9));
  EXPECT_FALSE(canPick(t, 28));  // the waste top
  EXPECT_TRUE(canPick(t, 29));   // the stock's top
  EXPECT_FALSE(canPick(t, 30));  // below it
  EXPECT_EQ(freeCards(t), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
  p.playCard(18);
  EXPECT_FALSE(canPick(t, 18));  // now on the waste
  int drawn = draw(t);
  markStockTop(t);
  EXPECT_EQ(drawn, 29);
  EXPECT_FALSE(canPick(t, 29));
  EXPECT_TRUE(canPick(t, 30));
}

TEST(TripeaksPlay, FreeingCardsTurnsEachOnceAndNeverAPlayedCard) {
  Position p;
  // 18 alone frees nothing: card 9 still lies under 19.
  EXPECT_TRUE(p.playCard(18).empty());
  EXPECT_EQ(p.covers[9], (ValueData{0, 19}));
  EXPECT_EQ(p.playCard(19), std::vector<int>{9});
  EXPECT_EQ(p.cards[19]._rowInt, kWasteRow);
  EXPECT_FALSE(p.cards[19]._isReverse);
  EXPECT_EQ(p.waste.back(), 19);
  EXPECT_TRUE(p.playCard(9).empty());  // card 3 still lies under 10
  // Card 9 lies on the waste with both covers gone: the next play does not turn it again.
  EXPECT_EQ(p.playCard(20), std::vector<int>{10});
  EXPECT_FALSE(p.cards[9]._isReverse);
  EXPECT_EQ(std::count(p.opened.begin(), p.opened.end(), 9), 2);  // turned once, played once
  EXPECT_EQ(p.playCard(10), std::vector<int>{3});
  EXPECT_EQ(p.waste, (std::vector<int>{28, 18, 19, 9, 20, 10}));
}

TEST(TripeaksPlay, APlayCanFreeTwoCardsAtOnce) {
  Position p;
  for (int id : {18, 19, 20, 22}) p.playCard(id);
  // 10 lies on 19 and 20 (both gone); 11 on 20 and 21; 12 on 21 and 22: 21 frees 11 and 12.
  std::vector<int> freed = p.playCard(21);
  EXPECT_EQ(freed, (std::vector<int>{11, 12}));
  for (int id : freed) EXPECT_EQ(std::count(p.opened.begin(), p.opened.end(), id), 1) << id;
}

TEST(TripeaksDraw, TheTopGoesToTheWasteUntilTheStockIsEmpty) {
  Position p;
  Table t = p.table();
  for (int k = 0; k < kStockCount; ++k) {
    markStockTop(t);
    EXPECT_EQ(draw(t), kStockFirst + k);
    EXPECT_EQ(p.waste.back(), kStockFirst + k);
    EXPECT_EQ(p.cards[kStockFirst + k]._rowInt, kWasteRow);
    EXPECT_FALSE(p.cards[kStockFirst + k]._isReverse);
  }
  EXPECT_EQ(draw(t), kNone);
  EXPECT_EQ(p.waste.size(), 24u);
  EXPECT_EQ(p.opened.size(), 11u + 23u);
}

TEST(TripeaksWin, EveryTableauCardOnTheWaste) {
  Position p;
  for (int id = 27; id >= 1; --id) p.playCard(id);
  EXPECT_FALSE(isWon(p.table()));
  p.playCard(0);
  EXPECT_TRUE(isWon(p.table()));
}

TEST(TripeaksHints, TheLowestFreeCardThatFitsElseTheStock) {
  // Waste top 7: free 8 (peak 2, once its row-2 cards are gone) wins over 6 in the base row.
  {
    std::vector<int> values(52, 3);
    values[28] = 7;
    values[2] = 8;
    values[20] = 6;
    Position p(values);
    p.covers[2] = {};
    Hint h = findHint(p.table());
    EXPECT_EQ(h.kind, Hint::Kind::Card);
    EXPECT_EQ(h.card, 2);
  }
  // A King on the waste takes a free Ace.
  {
    std::vector<int> values(52, 5);
    values[28] = 13;
    values[25] = 1;
    Position p(values);
    EXPECT_EQ(findHint(p.table()).card, 25);
  }
  // Nothing fits: the stock while it has cards, then no move.
  {
    std::vector<int> values(52, 5);
    values[28] = 9;
    Position p(values);
    EXPECT_EQ(findHint(p.table()).kind, Hint::Kind::Stock);
    p.stock.clear();
    EXPECT_EQ(findHint(p.table()).kind, Hint::Kind::NoMove);
    // A covered card that would fit is no hint.
    p.cards[0]._value = 10;
    EXPECT_EQ(findHint(p.table()).kind, Hint::Kind::NoMove);
  }
}

TEST(TripeaksUndo, TakesBackTheMovesPointsNeverBelowZero) {
  std::vector<ScoreData> play{{kPlayPoints, 345.6f, 397.6f}};
  EXPECT_EQ(scoreAfterUndo(300, play), 200);
  EXPECT_EQ(scoreAfterUndo(96, play), 0);  // the clock took some of it since
  EXPECT_EQ(scoreAfterUndo(96, {}), 96);   // a draw
}

TEST(TripeaksLayout, SlotsAndTheStockFan) {
  EXPECT_EQ(at(slotFraction(0), kView), (engine::Vec2{130, 0.79f * 1136}));
  EXPECT_EQ(at(slotFraction(3), kView).x, 100);
  EXPECT_EQ(at(slotFraction(9), kView).x, 70);
  EXPECT_EQ(at(slotFraction(17), kView).x, 550);
  EXPECT_EQ(at(slotFraction(18), kView).x, 40);
  EXPECT_EQ(at(slotFraction(27), kView).x, 40 + 9 * 60);
  EXPECT_FLOAT_EQ(at(slotFraction(27), kView).y, 0.70f * 1136);
  // 23 cards, 7 units apart, the top card rightmost.
  EXPECT_EQ(fanX(0, 640), 240);
  EXPECT_EQ(fanX(1, 640), 233);
  EXPECT_EQ(fanX(22, 640), 86);
}

}  // namespace
