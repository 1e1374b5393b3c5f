// FreeCell's rules without the engine: the deck and the deal, the movable run, the move-size
// limit, the target searches of a tap, a drop and a hint, the move itself, auto-complete, the
// win and the check of saved snapshots.

#include <gtest/gtest.h>

#include <set>

#include "games/freecell/freecell_rules.h"
#include "games/cards/cards.h"

using namespace freecell;

namespace {

constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts (red: 2, 3), spades

// A position built card by card; card ids are the order of adding. Every free cell is open and
// every foundation empty until something is put there; columns are dealt (tag 0) unless opened.
// The piles, foundations and tags of a table, and the rules' view of them.
struct Tableau {
  std::vector<CardDataType> cards;
  std::vector<int> piles[kPileCount + 1];
  std::vector<CardDataType> foundations[8];
  Tags tags;

  Board board() {
    Board b;
    b.cards = &cards;
    b.piles = piles;
    b.foundations = foundations;
    b.tags = &tags;
    return b;
  }
};

struct Position : Tableau {
  Position() {
    for (int i = kFirstCell; i <= kLastCell; ++i) tags.pile[static_cast<size_t>(i)] = kOpenPileTag;
    for (int k = 1; k <= kFoundationCount; ++k) tags.foundation[static_cast<size_t>(k)] = kFoundationTagEmpty;
  }
  int add(int suit, int value, int row) {
    CardDataType c;
    c._suit = suit;
    c._value = value;
    c._Color = cards::colorOfSuit(suit);
    c._rowInt = row;
    c._WhichLine = static_cast<int>(cards.size());
    cards.push_back(c);
    return c._WhichLine;
  }
  // A column from top to bottom, its movable run marked.
  Position& column(int i, std::vector<std::pair<int, int>> topToBottom) {
    for (auto [suit, value] : topToBottom) piles[i].push_back(add(suit, value, i));
    Board b = board();
    markMovableRun(b, i);
    return *this;
  }
  Position& emptyColumn(int i) {
    tags.pile[static_cast<size_t>(i)] = kOpenPileTag;
    return *this;
  }
  Position& cell(int i, int suit, int value) {
    int id = add(suit, value, i);
    cards[static_cast<size_t>(id)]._isReverse = true;
    piles[i].push_back(id);
    return *this;
  }
  Position& foundation(int k, int suit, int upTo) {
    for (int v = 1; v <= upTo; ++v) {
      add(suit, v, kFoundationRow);
      foundations[k].push_back(cards.back());
    }
    tags.foundation[static_cast<size_t>(k)] = kFoundationTagHolds;
    return *this;
  }
  // Every column not given cards is an emptied one.
  Position& otherColumnsEmpty() {
    for (int i = 1; i <= kColumnCount; ++i)
      if (piles[i].empty()) emptyColumn(i);
    return *this;
  }
  Position& cellsFull() {
    for (int i = kFirstCell; i <= kLastCell; ++i)
      if (piles[i].empty()) cell(i, C, 13);
    return *this;
  }
  int bottom(int i) const { return piles[i].back(); }
};

// A whole deal of the rank-grouped deck drawn with a fixed sequence.
struct Deal : Tableau {
  Deal() {
    std::vector<CardDataType> deck = rankGroupedDeck();
    unsigned seed = 7;
    cards = cards::drawDeck(deck, [&](int m) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 8) % m; });
    Board b = board();
    dealOut(b);
  }
  FreeCellUserData snapshot() const {
    FreeCellUserData s;
    s.SequenceCardDataType = cards;
    s.POSX.assign(kCardCount, 0);
    s.POSY.assign(kCardCount, 0);
    s.Zorder.assign(kCardCount, 1);
    for (int i = 1; i <= kPileCount; ++i) {
      s.RowDataDic[i] = piles[i];
      s.CardRowTag.push_back(tags.pile[static_cast<size_t>(i)]);
    }
    for (int k = 1; k <= kFoundationCount; ++k) {
      s.CollectCard[k] = foundations[k];
      s.CardSpriteTag.push_back(tags.foundation[static_cast<size_t>(k)]);
    }
    return s;
  }
};

std::vector<bool> marks(Position& p, int i) {
  std::vector<bool> m;
  for (int id : p.piles[i]) m.push_back(p.cards[static_cast<size_t>(id)]._isReverse);
  return m;
}

TEST(FreeCellDeck, RankGroupedOrderAndTheDeal) {
  std::vector<CardDataType> deck = rankGroupedDeck();
  ASSERT_EQ(deck.size(), 52u);
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(deck[i]._value, i / 4 + 1) << i;
    EXPECT_EQ(deck[i]._suit, i % 4 + 1) << i;
    EXPECT_EQ(deck[i]._Color, (deck[i]._suit == 2 || deck[i]._suit == 3) ? 2 : 1) << i;
  }

  Deal d;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.piles[i].size(), 7u) << i;
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(d.piles[i].size(), 6u) << i;
  EXPECT_EQ(d.piles[1].back(), 48);
  EXPECT_EQ(d.piles[1][6], 48);
  EXPECT_EQ(d.piles[8].front(), 7);
  std::set<std::pair<int, int>> faces;
  for (int id = 0; id < 52; ++id) {
    const CardDataType& c = d.cards[static_cast<size_t>(id)];
    EXPECT_EQ(c._WhichLine, id);
    EXPECT_EQ(c._rowInt, id % 8 + 1);
    faces.insert({c._suit, c._value});
  }
  EXPECT_EQ(faces.size(), 52u);
  for (int i = 9; i <= 12; ++i) EXPECT_TRUE(d.piles[i].empty());
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(d.tags.pile[static_cast<size_t>(i)], kColumnTagDealt);
  for (int i = 9; i <= 12; ++i) EXPECT_EQ(d.tags.pile[static_cast<size_t>(i)], kOpenPileTag);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.tags.foundation[static_cast<size_t>(k)], kFoundationTagEmpty);
  EXPECT_EQ(snapshotProblem(d.snapshot()), "");
}

TEST(FreeCellRun, MarksAndPicks) {
  Position p;
  p.column(1, {{S, 9}, {H, 8}, {C, 7}, {D, 6}});  // one run, top card included
  p.column(2, {{C, 12}, {D, 11}, {S, 4}});         // the run breaks above the 4
  p.column(3, {{H, 10}, {S, 9}, {D, 9}});          // same value twice: only the bottom
  p.column(4, {{D, 5}});
  EXPECT_EQ(marks(p, 1), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(marks(p, 2), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(marks(p, 3), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(marks(p, 4), (std::vector<bool>{true}));

  Board b = p.board();
  EXPECT_EQ(runFrom(b, 1, 2), (std::vector<int>{p.piles[1][2], p.piles[1][3]}));
  int head = -1;
  EXPECT_EQ(movableRun(b, 1, &head).size(), 4u);
  EXPECT_EQ(head, 0);
  EXPECT_EQ(movableRun(b, 2, &head), (std::vector<int>{p.bottom(2)}));
  EXPECT_EQ(head, 2);
  p.cell(9, H, 4);
  b = p.board();
  EXPECT_EQ(runFrom(b, 9, 0), (std::vector<int>{p.piles[9][0]}));
}

TEST(FreeCellLimit, EmptyColumnsAndCells) {
  struct Case {
    int emptyColumns, emptyCells, limit, allowance;
  };
  for (Case c : std::vector<Case>{{0, 2, 3, 1}, {1, 1, 4, 2}, {0, 0, 1, 1}, {3, 0, 6, 3}, {0, 4, 5, 2}, {2, 4, 20, 10}}) {
    Position p;
    for (int i = 1; i <= kColumnCount; ++i) {
      if (i <= c.emptyColumns) p.emptyColumn(i);
      else p.column(i, {{S, 2}});
    }
    for (int i = kFirstCell + c.emptyCells; i <= kLastCell; ++i) p.cell(i, H, 1);
    Board b = p.board();
    EXPECT_EQ(totalMove(b), c.limit) << c.emptyColumns << " " << c.emptyCells;
    EXPECT_EQ(emptyColumnAllowance(totalMove(b)), c.allowance) << c.emptyColumns << " " << c.emptyCells;
  }
  EXPECT_EQ(emptyColumnAllowance(0), 1);
}

// Columns 1..8 all hold one card unless a case fills them otherwise.
Position& fillColumns(Position& p) {
  for (int i = 1; i <= kColumnCount; ++i)
    if (p.piles[i].empty() && p.tags.pile[static_cast<size_t>(i)] != kOpenPileTag) p.column(i, {{C, 13}});
  return p;
}

TEST(FreeCellTap, TargetOrder) {
  {  // Columns come before an empty column.
    Position p;
    p.column(1, {{D, 7}}).column(3, {{S, 8}}).emptyColumn(5);
    fillColumns(p);
    Board b = p.board();
    Search s = findTarget(b, {p.bottom(1)}, 1, false);
    EXPECT_EQ(s.target, (Target{3, TargetKind::Column}));
  }
  {  // With no card target, an empty column before a free cell.
    Position p;
    p.column(1, {{D, 7}}).emptyColumn(6);
    fillColumns(p);
    Board b = p.board();
    EXPECT_EQ(findTarget(b, {p.bottom(1)}, 1, false).target, (Target{6, TargetKind::EmptyPile}));
    // ... and a free cell when there is no empty column; never in a hint.
    Position q;
    q.column(1, {{D, 7}});
    fillColumns(q);
    Board bq = q.board();
    EXPECT_EQ(findTarget(bq, {q.bottom(1)}, 1, false).target, (Target{9, TargetKind::EmptyPile}));
    EXPECT_FALSE(findTarget(bq, {q.bottom(1)}, 1, true).target);
  }
  {  // An Ace takes the first empty foundation; a 2 goes onto its own suit's Ace.
    Position p;
    p.column(1, {{H, 1}}).column(2, {{D, 2}});
    p.foundation(3, D, 1);
    fillColumns(p);
    Board b = p.board();
    EXPECT_EQ(findTarget(b, {p.bottom(1)}, 1, false).target, (Target{1, TargetKind::Foundation}));
    EXPECT_EQ(findTarget(b, {p.bottom(2)}, 2, false).target, (Target{3, TargetKind::Foundation}));
  }
  {  // A two-card run never goes to a foundation, even when its bottom card would fit.
    Position p;
    p.column(1, {{S, 3}, {D, 2}}).foundation(1, S, 2);
    p.cellsFull();
    fillColumns(p);
    Board b = p.board();
    std::vector<int> run = runFrom(b, 1, 0);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_FALSE(findTarget(b, run, 1, false).target);
    EXPECT_FALSE(isLegal(b, run, Target{1, TargetKind::Foundation}));
  }
  {  // Four cards, one empty column and one empty free cell: limit 4, allowance 2.
    Position p;
    p.column(1, {{S, 9}, {H, 8}, {C, 7}, {D, 6}}).emptyColumn(4);
    p.cell(9, C, 1).cell(10, C, 2).cell(11, C, 3);
    fillColumns(p);
    Board b = p.board();
    ASSERT_EQ(totalMove(b), 4);
    Search s = findTarget(b, runFrom(b, 1, 0), 1, false);
    EXPECT_FALSE(s.target);
    EXPECT_TRUE(s.refusedForSize);
    // Two of them fit.
    s = findTarget(b, runFrom(b, 1, 2), 1, false);
    EXPECT_EQ(s.target, (Target{4, TargetKind::EmptyPile}));
    EXPECT_FALSE(s.refusedForSize);
  }
  {  // A column target needs a marked bottom card of the other colour, one higher; the source
     // column is never its own target; the run's length is not tested there.
    Position p;
    p.column(1, {{S, 9}, {H, 8}}).column(2, {{H, 10}}).column(3, {{C, 10}}).column(4, {{S, 9}});
    p.cellsFull();
    fillColumns(p);
    Board b = p.board();
    EXPECT_EQ(findTarget(b, {p.bottom(4)}, 4, false).target, (Target{2, TargetKind::Column}));
    EXPECT_EQ(findTarget(b, runFrom(b, 1, 0), 1, false).target, (Target{2, TargetKind::Column}));
    EXPECT_FALSE(findTarget(b, runFrom(b, 1, 0), 1, true).target) << "a hint tests no column for a run over the limit";
    EXPECT_FALSE(isLegal(b, {p.bottom(4)}, Target{3, TargetKind::Column}));
  }
}

TEST(FreeCellDrop, LastHitWins) {
  Position p;
  p.column(1, {{D, 7}, {C, 6}, {H, 5}}).emptyColumn(2).column(3, {{S, 8}});
  p.cell(9, C, 13).cell(10, D, 13);
  fillColumns(p);
  Board b = p.board();
  ASSERT_EQ(totalMove(b), 6);  // allowance 3
  auto hitting = [](std::set<int> bottoms, std::set<int> bases, std::set<int> founds) {
    DropHits h;
    h.bottomCard = [bottoms](int i) { return bottoms.count(i) > 0; };
    h.pileBase = [bases](int i) { return bases.count(i) > 0; };
    h.foundationBase = [founds](int k) { return founds.count(k) > 0; };
    return h;
  };
  // The square touches the empty column 2's base and column 3's bottom card: column 3.
  EXPECT_EQ(findDropTarget(b, 1, 1, hitting({3}, {2}, {})).target, (Target{3, TargetKind::Column}));
  // The source column's own bottom card is no target.
  EXPECT_FALSE(findDropTarget(b, 1, 1, hitting({1}, {}, {})).target);
  // An empty free cell takes one card only.
  EXPECT_EQ(findDropTarget(b, 1, 1, hitting({}, {11}, {})).target, (Target{11, TargetKind::EmptyPile}));
  EXPECT_FALSE(findDropTarget(b, 2, 1, hitting({}, {11}, {})).target);
  // A foundation base counts through any pile that was not hit itself.
  EXPECT_EQ(findDropTarget(b, 1, 1, hitting({}, {}, {2})).target, (Target{2, TargetKind::Foundation}));
  // Three cards fit the empty column; with one more cell full the allowance drops to 2.
  EXPECT_EQ(findDropTarget(b, 3, 1, hitting({}, {2}, {})).target, (Target{2, TargetKind::EmptyPile}));
  p.cell(11, S, 12);
  b = p.board();
  ASSERT_EQ(totalMove(b), 4);
  Search s = findDropTarget(b, 3, 1, hitting({}, {2}, {}));
  EXPECT_FALSE(s.target);
  EXPECT_TRUE(s.refusedForSize);
}

TEST(FreeCellMove, PilesTagsMarksAndScore) {
  Position p;
  p.column(1, {{S, 3}, {H, 9}, {C, 8}}).column(2, {{D, 1}}).column(3, {{D, 10}});
  fillColumns(p);
  Board b = p.board();
  // A red-led run cannot go onto a red 10.
  std::vector<int> run = runFrom(b, 1, 1);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_FALSE(isLegal(b, run, Target{3, TargetKind::Column}));
  // The Ace to foundation 2: off the piles, unmarked, code 100; column 2 is opened.
  int ace = p.bottom(2);
  applyMove(b, {ace}, 2, Target{2, TargetKind::Foundation});
  EXPECT_TRUE(p.piles[2].empty());
  EXPECT_EQ(p.tags.pile[2], kOpenPileTag);
  EXPECT_EQ(p.tags.foundation[2], kFoundationTagHolds);
  ASSERT_EQ(p.foundations[2].size(), 1u);
  EXPECT_EQ(p.foundations[2][0]._WhichLine, ace);
  EXPECT_EQ(p.cards[static_cast<size_t>(ace)]._rowInt, kFoundationRow);
  EXPECT_FALSE(p.cards[static_cast<size_t>(ace)]._isReverse);
  // The run to the empty column keeps its marks; the 3 left behind is marked.
  applyMove(b, run, 1, Target{2, TargetKind::EmptyPile});
  EXPECT_EQ(p.piles[2], run);
  EXPECT_EQ(p.cards[static_cast<size_t>(run[0])]._rowInt, 2);
  EXPECT_EQ(marks(p, 1), (std::vector<bool>{true}));
  EXPECT_EQ(marks(p, 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(p.tags.pile[1], kColumnTagDealt);

  EXPECT_EQ(scoreAfterMove(0, 0), 0);
  EXPECT_EQ(scoreAfterMove(5, 0), 4);
  EXPECT_EQ(scoreAfterMove(0, kFoundationPoints), 30);
  EXPECT_EQ(scoreAfterMove(10, kFoundationPoints), 39);
}

TEST(FreeCellAuto, OfferStepAndWin) {
  {  // Ordered columns, the Aces of suits 1 and 2 played, the Ace of suit 3 at the bottom of
     // column 5: it goes to foundation 3, the first empty one.
    Position p;
    p.foundation(1, C, 1).foundation(2, D, 1);
    p.column(1, {{H, 5}}).column(2, {{S, 9}, {D, 8}}).column(5, {{S, 2}, {H, 1}});
    p.otherColumnsEmpty();
    p.cell(9, D, 2);
    Board b = p.board();
    EXPECT_TRUE(autoCompleteApplies(b));
    std::optional<AutoStep> step = findAutoStep(b);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->sourcePile, 5);
    EXPECT_EQ(step->foundation, 3);
    EXPECT_EQ(step->card, p.bottom(5));
  }
  {  // A free cell's card comes after every column's bottom card.
    Position p;
    p.foundation(1, C, 2);
    p.column(1, {{H, 9}}).column(4, {{C, 3}});
    p.otherColumnsEmpty();
    p.cell(9, H, 1);
    Board b = p.board();
    std::optional<AutoStep> step = findAutoStep(b);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->sourcePile, 4);
    p.piles[4].clear();
    step = findAutoStep(b);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->sourcePile, 9);
    EXPECT_EQ(step->foundation, 2);
  }
  {  // A card that breaks a column's order withholds the offer; nothing fits: no step.
    Position p;
    p.column(1, {{H, 9}, {H, 8}});
    p.otherColumnsEmpty();
    Board b = p.board();
    EXPECT_FALSE(autoCompleteApplies(b));
    EXPECT_FALSE(findAutoStep(b));
  }
  Position won;
  for (int k = 1; k <= 4; ++k) won.foundation(k, k, 13);
  Board b = won.board();
  EXPECT_TRUE(isWon(b));
  won.foundations[4].pop_back();
  EXPECT_FALSE(isWon(b));
}

TEST(FreeCellHint, WholeRunsOfColumnsOnly) {
  {  // 9, 8, 7 onto a 10 of the other colour, two free cells empty.
    Position p;
    p.column(1, {{S, 2}, {D, 9}, {S, 8}, {H, 7}}).column(2, {{C, 10}});
    p.cell(9, C, 12).cell(10, D, 12);
    fillColumns(p);
    Board b = p.board();
    Hint h = findHint(b);
    ASSERT_EQ(h.kind, Hint::Kind::Run);
    EXPECT_EQ(h.sourcePile, 1);
    EXPECT_EQ(h.head, 1);
    EXPECT_EQ(h.run.size(), 3u);
    EXPECT_EQ(h.target, (Target{2, TargetKind::Column}));
  }
  {  // A lone King is never hinted, not even to an empty column; a two-card run whose bottom
     // fits a foundation is not hinted either; nothing movable, two empty free cells: they blink.
    Position p;
    p.column(1, {{H, 13}}).column(2, {{S, 3}, {D, 2}}).emptyColumn(3);
    p.foundation(1, D, 1);
    p.cell(9, C, 12).cell(10, D, 12);
    for (int i = 4; i <= 8; ++i) p.column(i, {{C, 13}, {H, 13}});
    Board b = p.board();
    Hint h = findHint(b);
    EXPECT_EQ(h.kind, Hint::Kind::Run) << "the 3-2 run fits the empty column";
    EXPECT_EQ(h.sourcePile, 2);
    EXPECT_EQ(h.target, (Target{3, TargetKind::EmptyPile}));
    p.column(3, {{C, 13}});
    b = p.board();
    h = findHint(b);
    EXPECT_EQ(h.kind, Hint::Kind::FreeCells);
    EXPECT_EQ(h.cells, (std::vector<int>{11, 12}));
    p.cell(11, S, 12).cell(12, H, 12);
    b = p.board();
    EXPECT_EQ(findHint(b).kind, Hint::Kind::NoMove);
  }
  {  // A run too long for the empty column is turned away with the error banner; the search goes on.
    Position p;
    p.column(1, {{S, 9}, {H, 8}, {C, 7}}).emptyColumn(2).column(3, {{D, 5}}).column(4, {{C, 6}});
    p.cellsFull();
    fillColumns(p);
    Board b = p.board();
    ASSERT_EQ(totalMove(b), 2);
    Hint h = findHint(b);
    ASSERT_EQ(h.kind, Hint::Kind::Run);
    EXPECT_EQ(h.sourcePile, 3);
    EXPECT_TRUE(h.refusedForSize);
  }
}

TEST(FreeCellSnapshot, DamagedSnapshotsAreRefused) {
  Deal d;
  // Play one card into a free cell and an Ace up, to have every kind of pile in use.
  Board b = d.board();
  int fromOne = d.piles[1].back();
  applyMove(b, {fromOne}, 1, Target{9, TargetKind::EmptyPile});
  int ace = -1;
  for (int id = 0; id < 52; ++id)
    if (d.cards[static_cast<size_t>(id)]._value == 1) ace = id;
  d.cards[static_cast<size_t>(ace)]._isReverse = true;
  int acePile = d.cards[static_cast<size_t>(ace)]._rowInt;
  std::erase(d.piles[acePile], ace);
  d.piles[2].push_back(ace);  // as if it had been played onto column 2's bottom
  d.cards[static_cast<size_t>(ace)]._rowInt = 2;
  for (int i = 1; i <= 8; ++i) {
    for (int id : d.piles[i]) d.cards[static_cast<size_t>(id)]._isReverse = false;
    markMovableRun(b, i);
  }
  applyMove(b, {ace}, 2, Target{1, TargetKind::Foundation});
  const FreeCellUserData good = d.snapshot();
  ASSERT_EQ(snapshotProblem(good), "");

  using Damage = void (*)(FreeCellUserData&);
  struct Case {
    const char* what;
    Damage damage;
  };
  const std::vector<Case> cases = {
      {"51 cards", [](FreeCellUserData& s) { s.SequenceCardDataType.pop_back(); }},
      {"a value 14", [](FreeCellUserData& s) { s.SequenceCardDataType[3]._value = 14; }},
      {"a card twice in the deck", [](FreeCellUserData& s) {
         s.SequenceCardDataType[3]._suit = s.SequenceCardDataType[4]._suit;
         s.SequenceCardDataType[3]._value = s.SequenceCardDataType[4]._value;
         s.SequenceCardDataType[3]._Color = s.SequenceCardDataType[4]._Color;
       }},
      {"an id twice", [](FreeCellUserData& s) { s.RowDataDic[3].push_back(s.RowDataDic[4].front()); }},
      {"an id missing", [](FreeCellUserData& s) { s.RowDataDic[5].erase(s.RowDataDic[5].begin()); }},
      {"an id out of range", [](FreeCellUserData& s) { s.RowDataDic[5][0] = 60; }},
      {"a pile code elsewhere", [](FreeCellUserData& s) { s.SequenceCardDataType[static_cast<size_t>(s.RowDataDic[6][0])]._rowInt = 7; }},
      {"two cards in a free cell", [](FreeCellUserData& s) {
         int id = s.RowDataDic[8].back();
         s.RowDataDic[8].pop_back();
         s.RowDataDic[9].push_back(id);
         s.SequenceCardDataType[static_cast<size_t>(id)]._rowInt = 9;
       }},
      {"eleven pile tags", [](FreeCellUserData& s) { s.CardRowTag.pop_back(); }},
      {"a free cell closed", [](FreeCellUserData& s) { s.CardRowTag[10] = 0; }},
      {"an empty foundation said to hold", [](FreeCellUserData& s) { s.CardSpriteTag[2] = 0; }},
      {"a foundation out of order", [](FreeCellUserData& s) { s.CollectCard[1][0]._value = 2; }},
      {"a mark above the run", [](FreeCellUserData& s) { s.SequenceCardDataType[static_cast<size_t>(s.RowDataDic[3][0])]._isReverse = true; }},
      {"a bottom card unmarked", [](FreeCellUserData& s) { s.SequenceCardDataType[static_cast<size_t>(s.RowDataDic[3].back())]._isReverse = false; }},
      {"positions short", [](FreeCellUserData& s) { s.Zorder.pop_back(); }},
  };
  for (const Case& c : cases) {
    FreeCellUserData s = good;
    c.damage(s);
    EXPECT_NE(snapshotProblem(s), "") << c.what;
  }
}

}  // namespace
