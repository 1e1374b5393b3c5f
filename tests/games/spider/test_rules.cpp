// Spider's rules without the engine: the deck orders and the deal, legality and the tap order, a
// move and a stock deal applied to the piles, the greying, completed runs, hints and the score.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "games/spider/spider_rules.h"

using namespace spider;

namespace {

// A position built card by card; ids are the order of adding.
struct Position {
  std::vector<CardDataType> cards;
  std::vector<int> piles[kPileSlots];
  int tags[kCardCount] = {};
  int columnTags[kColumnCount + 1] = {};
  std::vector<int> opened;

  Position() {
    for (int k = 1; k <= kColumnCount; ++k) columnTags[k] = kColumnTagEmpty;
  }
  int add(int value, bool up, int pile) {
    CardDataType c;
    c._suit = kSuit;
    c._value = value;
    c._Color = kColor;
    c._isReverse = up;
    c._rowInt = pile;
    cards.push_back(c);
    const int id = static_cast<int>(cards.size()) - 1;
    piles[pile].push_back(id);
    if (isColumn(pile)) columnTags[pile] = kColumnTagHolds;
    return id;
  }
  // A column from element 0 on: `down` face-down cards, then the face-up values.
  std::vector<int> column(int k, std::vector<int> down, std::vector<int> up) {
    std::vector<int> ids;
    for (int v : down) ids.push_back(add(v, false, k));
    for (int v : up) ids.push_back(add(v, true, k));
    return ids;
  }
  Board board() {
    Board b;
    b.cards = &cards;
    b.piles = piles;
    b.tags = tags;
    b.columnTags = columnTags;
    return b;
  }
  std::vector<int> values(int k) const {
    std::vector<int> v;
    for (int id : piles[k]) v.push_back(cards[static_cast<size_t>(id)]._value);
    return v;
  }
  std::vector<int> greyed(int k) const {
    std::vector<int> g;
    for (int id : piles[k])
      if (tags[id] == kTagGreyed) g.push_back(cards[static_cast<size_t>(id)]._value);
    return g;
  }
};

std::vector<int> kingToAce() {
  std::vector<int> v;
  for (int x = kKing; x >= kAce; --x) v.push_back(x);
  return v;
}

// --- Deck and deal ----------------------------------------------------------------------------

TEST(SpiderDeck, BothStartingOrdersHoldEightOfEveryValueInOneSuit) {
  for (int mode : {1, 2}) {
    std::vector<CardDataType> deck = baseDeck(mode);
    ASSERT_EQ(deck.size(), 104u) << mode;
    std::map<int, int> count;
    for (const CardDataType& c : deck) {
      EXPECT_EQ(c._suit, 4);
      EXPECT_EQ(c._Color, 1);
      EXPECT_EQ(c._WhichLine, 0);
      EXPECT_FALSE(c._isReverse);
      ++count[c._value];
    }
    for (int v = 1; v <= 13; ++v) EXPECT_EQ(count[v], 8) << mode << " value " << v;
  }
  std::vector<CardDataType> blocks = baseDeck(1);
  EXPECT_EQ(blocks[0]._value, 1);
  EXPECT_EQ(blocks[12]._value, 13);
  EXPECT_EQ(blocks[13]._value, 1);
  std::vector<CardDataType> ranks = baseDeck(2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ranks[static_cast<size_t>(i)]._value, 1);
  EXPECT_EQ(ranks[8]._value, 2);
  EXPECT_EQ(ranks[103]._value, 13);
}

TEST(SpiderDeck, TheShuffleDrawsEveryCardOnceAndEmptiesTheDeck) {
  std::vector<CardDataType> deck = baseDeck(1);
  for (size_t i = 0; i < deck.size(); ++i) deck[i]._rowInt = static_cast<int>(i);  // a mark to follow
  std::vector<int> asked;
  // Always the last card left, and one draw out of range (taken as the first).
  std::vector<CardDataType> drawn = cards::drawDeck(deck, [&](int n) {
    asked.push_back(n);
    return n == 50 ? 999 : n - 1;
  });
  EXPECT_TRUE(deck.empty());
  ASSERT_EQ(asked.size(), 104u);
  EXPECT_EQ(asked.front(), 104);
  EXPECT_EQ(asked.back(), 1);
  std::set<int> marks;
  for (const CardDataType& c : drawn) marks.insert(c._rowInt);
  EXPECT_EQ(marks.size(), 104u);
  EXPECT_EQ(drawn[0]._rowInt, 103);
  EXPECT_EQ(drawn[54]._rowInt, 0);  // the out-of-range draw took what was first
}

TEST(SpiderDeal, ColumnsStockFacesAndTimes) {
  std::vector<DealtCard> order = dealOrder();
  ASSERT_EQ(order.size(), 104u);
  std::map<int, std::vector<DealtCard>> piles;
  for (const DealtCard& d : order) piles[d.pile].push_back(d);
  for (int k = 1; k <= 10; ++k) {
    const std::vector<DealtCard>& col = piles[k];
    ASSERT_EQ(col.size(), k <= 4 ? 6u : 5u) << k;
    for (size_t j = 0; j < col.size(); ++j) {
      EXPECT_EQ(col[j].position, static_cast<int>(j));
      EXPECT_EQ(col[j].faceUp, j + 1 == col.size()) << k << "/" << j;
    }
    // Element 0 is 99 + k in columns 1..4 (z 1), else 89 + k (z 2); the top card is 49 + k, z 6.
    EXPECT_EQ(col.front().id, k <= 4 ? 99 + k : 89 + k);
    EXPECT_EQ(col.front().z, k <= 4 ? 1 : 2);
    EXPECT_EQ(col.back().id, 49 + k);
    EXPECT_EQ(col.back().z, 6);
  }
  for (int p = 11; p <= 15; ++p) {
    ASSERT_EQ(piles[p].size(), 10u);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(piles[p][static_cast<size_t>(i)].id, (p - 11) * 10 + i);
      EXPECT_EQ(piles[p][static_cast<size_t>(i)].z, kStockZ);
      EXPECT_FALSE(piles[p][static_cast<size_t>(i)].faceUp);
    }
  }
  // Card 103 goes first, card 50 last of the columns (53 steps later); the stock starts after a
  // pause, at step 60, and ends at step 109.
  EXPECT_EQ(order.front().id, 103);
  EXPECT_EQ(order.front().step, 0);
  EXPECT_EQ(order[53].id, 50);
  EXPECT_EQ(order[53].step, 53);
  EXPECT_EQ(order[54].id, 0);
  EXPECT_EQ(order[54].step, 60);
  EXPECT_EQ(order.back().step, 109);
}

// --- Legality and the tap order -------------------------------------------------------------

TEST(SpiderTargets, TapOrder) {
  struct Case {
    const char* what;
    std::map<int, std::vector<int>> up;  // column -> face-up values (others empty)
    int source;
    int j;  // the run starts at this element of the source
    std::optional<Target> expected;
  };
  const Case cases[] = {
      {"one higher beats an earlier empty column", {{1, {13}}, {3, {9}}, {4, {8}}, {5, {1}}, {6, {1}},
                                                    {7, {1}}, {8, {1}}, {9, {1}}, {10, {9}}},
       4, 0, Target{3, false}},
      {"the lowest-numbered one higher", {{2, {5, 4}}, {5, {5}}, {9, {5}}}, 2, 1, Target{5, false}},
      {"a King run to the first empty column", {{1, {2}}, {3, {13, 12}}, {4, {2}}}, 3, 0, Target{2, true}},
      {"a King with no empty column stays",
       {{1, {2}}, {2, {2}}, {3, {13}}, {4, {2}}, {5, {2}}, {6, {2}}, {7, {2}}, {8, {2}}, {9, {2}}, {10, {2}}},
       3, 0, std::nullopt},
      {"a whole run onto the card one higher", {{1, {7}}, {2, {6, 5, 4}}}, 2, 0, Target{1, false}},
  };
  for (const Case& c : cases) {
    Position p;
    for (const auto& [k, values] : c.up) p.column(k, {}, values);
    const Board b = p.board();
    std::vector<int> run = runFrom(b, c.source, c.j);
    EXPECT_EQ(findTapTarget(b, run, c.source), c.expected) << c.what;
  }
}

TEST(SpiderTargets, FaceDownTopsAndUnmarkedEmptyColumnsAreNotTargets) {
  Position p;
  p.column(1, {9}, {});
  p.column(2, {}, {8});
  for (int k = 3; k <= 10; ++k) p.column(k, {}, {1});
  Board b = p.board();
  EXPECT_EQ(findTapTarget(b, runFrom(b, 2, 0), 2), std::nullopt);
  EXPECT_FALSE(GetRowIsBlank(b));

  Position q;
  q.column(1, {}, {13});
  q.columnTags[2] = kColumnTagHolds;  // empty, but not marked empty
  Board c = q.board();
  EXPECT_TRUE(GetRowIsBlank(c));
  EXPECT_EQ(findTapTarget(c, runFrom(c, 1, 0), 1), (Target{3, true}));
  EXPECT_TRUE(isLegal(c, runFrom(c, 1, 0), {2, true}));   // an empty column takes any run
  EXPECT_FALSE(isLegal(c, runFrom(c, 1, 0), {1, true}));  // a column with cards is not empty
}

TEST(SpiderRuns, TheRunReachesTheFirstBreak) {
  Position p;
  p.column(1, {3}, {9, 8, 7, 5, 4});
  Board b = p.board();
  EXPECT_EQ(runFrom(b, 1, 1).size(), 3u);
  EXPECT_EQ(runFrom(b, 1, 4).size(), 2u);
  EXPECT_TRUE(runFrom(b, 1, 6).empty());
}

// --- Moves ----------------------------------------------------------------------------------

TEST(SpiderMoves, AMoveTurnsTheUncoveredCardAndMarksTheColumns) {
  Position p;
  std::vector<int> a = p.column(1, {4, 11}, {6, 5});
  p.column(2, {}, {7});
  Board b = p.board();
  std::vector<int> run = runFrom(b, 1, 2);
  MoveResult r = applyMove(b, run, 1, {2, false}, p.opened);
  EXPECT_EQ(p.values(2), (std::vector<int>{7, 6, 5}));
  EXPECT_EQ(p.values(1), (std::vector<int>{4, 11}));
  EXPECT_EQ(p.cards[static_cast<size_t>(run[0])]._rowInt, 2);
  EXPECT_EQ(r.turned, a[1]);
  EXPECT_TRUE(p.cards[static_cast<size_t>(a[1])]._isReverse);
  EXPECT_EQ(p.opened, (std::vector<int>{a[1]}));
  EXPECT_FALSE(r.sourceEmptied);

  // The last card of a column: it is marked empty; the target is marked holding.
  Position q;
  q.column(1, {}, {13, 12});
  Board c = q.board();
  MoveResult e = applyMove(c, runFrom(c, 1, 0), 1, {2, true}, q.opened);
  EXPECT_TRUE(e.sourceEmptied);
  EXPECT_EQ(q.columnTags[1], kColumnTagEmpty);
  EXPECT_EQ(q.columnTags[2], kColumnTagHolds);
  EXPECT_EQ(q.values(2), (std::vector<int>{13, 12}));
}

TEST(SpiderMoves, UncoveringAGreyedCardMarksItsColumnAgain) {
  Position p;
  std::vector<int> a = p.column(1, {2}, {9, 6, 5, 3});
  p.column(2, {}, {4});
  for (int id : {a[1], a[2], a[3]}) p.tags[id] = kTagGreyed;
  Board b = p.board();
  MoveResult r = applyMove(b, {a[4]}, 1, {2, false}, p.opened);
  EXPECT_TRUE(r.ungreyed);
  EXPECT_EQ(r.turned, -1);
  EXPECT_EQ(p.greyed(1), (std::vector<int>{9}));  // 6, 5 are the top run again
}

TEST(SpiderGreying, AfterAnUncoveredCard) {
  struct Case {
    std::vector<int> down, up;
    std::vector<int> greyed;
  };
  const Case cases[] = {
      {{3}, {8, 7, 6}, {}},               // one run up to the face-down card
      {{}, {8, 7, 6}, {}},                // one run up to element 0
      {{3}, {9, 2, 7, 6}, {9, 2}},        // the break and every face-up card above it
      {{}, {5, 7, 6}, {5}},               // element 0 itself breaks
      {{}, {4}, {}},                      // fewer than two cards
  };
  for (const Case& c : cases) {
    Position p;
    p.column(1, c.down, c.up);
    CardTouchUpdate1(p.board(), 1);
    EXPECT_EQ(p.greyed(1), c.greyed);
  }
  Position top;
  top.column(1, {5, 9}, {});
  CardTouchUpdate1(top.board(), 1);  // a face-down top: nothing
  EXPECT_TRUE(top.greyed(1).empty());
}

TEST(SpiderGreying, UnderADealtCard) {
  Position p;
  p.column(1, {3}, {8, 7, 6});
  p.column(2, {3}, {8, 7, 6, 5});
  CardTouchUpdate(p.board(), 1);  // a top card that continues the one below it greys nothing
  EXPECT_TRUE(p.greyed(1).empty());
  p.add(2, true, 1);  // a 2 lands on the 6
  CardTouchUpdate(p.board(), 1);
  EXPECT_EQ(p.greyed(1), (std::vector<int>{8, 7, 6}));
  p.add(4, true, 2);  // a 4 continues the 5
  CardTouchUpdate(p.board(), 2);
  EXPECT_TRUE(p.greyed(2).empty());
}

TEST(SpiderStock, ADealGivesEachColumnOneFaceUpCardInIdOrder) {
  Position p;
  for (int k = 1; k <= 10; ++k) p.column(k, {}, {k == 1 ? 5 : 13});
  // Stock pile 15: the next ten ids, values 4 then 1s.
  std::vector<int> stock;
  for (int i = 0; i < 10; ++i) stock.push_back(p.add(i == 0 ? 4 : 1, false, 15));
  Board b = p.board();
  std::vector<int> dealt = dealStock(b, 15);
  EXPECT_EQ(dealt, stock);
  EXPECT_TRUE(p.piles[15].empty());
  for (int k = 1; k <= 10; ++k) {
    const int id = p.piles[k].back();
    EXPECT_EQ(id, stock[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(p.cards[static_cast<size_t>(id)]._rowInt, k);
    EXPECT_TRUE(p.cards[static_cast<size_t>(id)]._isReverse);
  }
  EXPECT_TRUE(p.opened.empty());
  EXPECT_TRUE(p.greyed(1).empty());                  // 4 on 5 continues
  EXPECT_EQ(p.greyed(2), (std::vector<int>{13}));    // 1 on 13 greys the King
}

// --- Completed runs -------------------------------------------------------------------------

TEST(SpiderRunsDone, AColumnEndingInKingToAceLosesTheThirteenCards) {
  Position p;
  std::vector<int> up = kingToAce();
  up.insert(up.begin(), 7);
  std::vector<int> ids = p.column(1, {2}, up);
  p.tags[ids[1]] = kTagGreyed;  // the 7 above the King is greyed
  Board b = p.board();
  std::optional<RunOff> off = takeOffRun(b, 1);
  ASSERT_TRUE(off);
  ASSERT_EQ(off->cards.size(), 13u);
  EXPECT_EQ(p.cards[static_cast<size_t>(off->cards.front())]._value, 1);  // Ace first
  EXPECT_EQ(p.cards[static_cast<size_t>(off->cards.back())]._value, 13);
  for (int c : off->cards) {
    EXPECT_EQ(p.tags[c], kTagDone);
    EXPECT_FALSE(p.cards[static_cast<size_t>(c)]._isReverse);
  }
  EXPECT_EQ(p.values(1), (std::vector<int>{2, 7}));
  EXPECT_EQ(off->newTop, ids[1]);
  EXPECT_TRUE(off->ungreyed);
  EXPECT_EQ(p.tags[ids[1]], kTagInPlay);
  EXPECT_TRUE(p.opened.empty());  // the turned card is not added to the face-up list
}

TEST(SpiderRunsDone, WhatCountsAsComplete) {
  Position p;
  // A face-down King directly above a face-up Queen completes the run, also as element 0.
  std::vector<int> q = kingToAce();
  q.erase(q.begin());
  p.column(1, {13}, q);
  // Twelve cards, and a run broken in the middle.
  p.column(2, {}, q);
  std::vector<int> broken = kingToAce();
  broken[5] = 2;
  p.column(3, {}, broken);
  Board b = p.board();
  EXPECT_EQ(completedRun(b, 1).size(), 13u);
  EXPECT_TRUE(completedRun(b, 2).empty());
  EXPECT_TRUE(completedRun(b, 3).empty());
  EXPECT_FALSE(takeOffRun(b, 3));

  std::optional<RunOff> off = takeOffRun(b, 1);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->newTop, -1);
  EXPECT_EQ(p.columnTags[1], kColumnTagEmpty);
  EXPECT_TRUE(p.piles[1].empty());
}

// --- Hints ----------------------------------------------------------------------------------

TEST(SpiderHints, Cases) {
  struct Case {
    const char* what;
    std::map<int, std::pair<std::vector<int>, std::vector<int>>> columns;  // down, up
    int stockLeft;
    Hint::Kind kind;
    int column;
    std::optional<Target> target;
  };
  auto full = [](std::map<int, std::pair<std::vector<int>, std::vector<int>>> c) {
    for (int k = 1; k <= 10; ++k)
      if (!c.count(k)) c[k] = {{}, {13}};
    return c;
  };
  const Case cases[] = {
      {"the lower-numbered column first", full({{3, {{}, {6}}}, {5, {{}, {7}}}, {7, {{}, {6}}}}), 0,
       Hint::Kind::Move, 3, Target{5, false}},
      {"a column with cards before an empty one", {{1, {{}, {5}}}, {3, {{}, {6}}}}, 0, Hint::Kind::Move, 1,
       Target{3, false}},
      {"a run that could move only in part gives nothing", full({{2, {{}, {9, 8, 7}}}, {4, {{}, {9}}}}), 2,
       Hint::Kind::StockGlow, 0, std::nullopt},
      {"a King run under a face-down King is passed over", {{1, {{13}, {13, 12}}}}, 0, Hint::Kind::NoMove, 0,
       std::nullopt},
      {"a King run under another card goes to an empty column", {{1, {{4}, {13, 12}}}}, 0, Hint::Kind::Move, 1,
       Target{2, true}},
      {"no move and no stock", full({}), 0, Hint::Kind::NoMove, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    Position p;
    for (const auto& [k, col] : c.columns) p.column(k, col.first, col.second);
    Hint h = findHint(p.board(), c.stockLeft);
    EXPECT_EQ(h.kind, c.kind) << c.what;
    if (c.kind != Hint::Kind::Move) continue;
    EXPECT_EQ(h.column, c.column) << c.what;
    EXPECT_EQ(h.target, *c.target) << c.what;
    EXPECT_EQ(h.run.front(), p.piles[h.column][static_cast<size_t>(h.j)]) << c.what;
  }
}

TEST(SpiderHints, TheWholePickableRunSkippingGreyedCards) {
  Position p;
  std::vector<int> ids = p.column(1, {3}, {10, 6, 5});
  p.tags[ids[1]] = kTagGreyed;
  p.column(2, {}, {7});
  Hint h = findHint(p.board(), 5);
  ASSERT_EQ(h.kind, Hint::Kind::Move);
  EXPECT_EQ(h.j, 2);
  EXPECT_EQ(h.run, (std::vector<int>{ids[2], ids[3]}));
  EXPECT_EQ(h.target, (Target{2, false}));
}

TEST(SpiderScore, AMoveCostsOnePointNeverBelowZero) {
  EXPECT_EQ(scoreAfterMove(kStartScore), 499);
  EXPECT_EQ(scoreAfterMove(1), 0);
  EXPECT_EQ(scoreAfterMove(0), 0);
}

}  // namespace
