// Klondike's rules without the engine: the draw-three groups, legality and the
// tap order, points, the hint search and the check of saved snapshots.

#include <gtest/gtest.h>

#include <algorithm>

#include "games/klondike/klondike_rules.h"

using namespace klondike;

namespace {

// Builds small card positions by hand and compares what the rule functions return with results
// worked out beforehand. Position owns the cards and piles, and board() hands the rules a view
// into them, so the Position must outlive the Board. Columns and stock hold card numbers, while
// foundations hold copies of the cards. The hint tests cut their stock into groups first and pass
// both beside the board. The snapshot tests need no Position: they start from a full deal and
// damage or rearrange it.
constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts, spades

// A position built card by card; card numbers are the order of adding.
struct Position {
  // Card number n lies at index n - 1; the columns and the stock lists refer to cards by that
  // number.
  std::vector<CardDataType> cards;
  std::vector<int> columns[kColumnCount + 1];
  std::vector<CardDataType> foundations[8];
  std::array<int, kColumnCount + 1> columnTag{};
  // Slot 0 is unused, as foundations count from 1. Tag 1 marks an empty foundation; onFoundation
  // replaces it when a card lands there.
  std::array<int, kFoundationCount + 1> foundationTag{0, 1, 1, 1, 1};

  // Numbers the card before storing it, so the first card gets 1, not 0. It joins no pile here:
  // row merely records where the card belongs, and the caller puts the number into a pile.
  int add(int suit, int value, bool up, int row) {
    CardDataType c;
    c._suit = suit;
    c._value = value;
    c._Color = cards::colorOfSuit(suit);
    c._isReverse = up;
    c._rowInt = row;
    c._WhichLine = static_cast<int>(cards.size()) + 1;
    cards.push_back(c);
    return c._WhichLine;
  }
  int inColumn(int i, int suit, int value, bool up = true) {
    int n = add(suit, value, up, i);
    columns[i].push_back(n);
    return n;
  }
  // Foundations keep copies, so turning the covered card down changes the copy in the pile and
  // leaves the entry in cards face up. Just the top copy stays face up. No order is checked, so a
  // test may lay a 2 without its Ace.
  int onFoundation(int k, int suit, int value) {
    int n = add(suit, value, true, kFoundationCode + k);
    if (!foundations[k].empty()) foundations[k].back()._isReverse = false;
    foundations[k].push_back(cards.back());
    foundationTag[k] = kFoundationTagHolds;
    return n;
  }
  // Row 0 stands for the stock and waste. The caller must still list the returned number in a
  // stock vector if the rule under test reads one.
  int loose(int suit, int value) { return add(suit, value, true, 0); }
  // Cards, columns and foundations are passed by address, not copied. Tests call this again after
  // changing a tag, so that the search sees the new value.
  Board board() const {
    Board b;
    b.cards = &cards;
    b.columns = columns;
    b.foundations = foundations;
    b.columnTag = columnTag;
    b.foundationTag = foundationTag;
    return b;
  }
};

TEST(KlondikeStock, GroupsOfThree) {
  struct Case {
    int size;
    int groups;
    size_t lastGroupSize;
  };
  // The group count rounds up: 22 cards make seven full groups and an eighth with one card, while
  // 21 fill seven exactly.
  for (Case c : {Case{24, 8, 3}, Case{22, 8, 1}, Case{21, 7, 3}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    std::vector<int> stock(static_cast<size_t>(c.size));
    for (int i = 0; i < c.size; ++i) stock[static_cast<size_t>(i)] = i + 1;
    std::vector<int> groups[kGroupSlots];
    // The marker 99 sits just past the last group, where leftovers of a longer stock would lie. If
    // that slot is beyond the array, the marker goes to slot 0 and is not checked.
    groups[c.groups + 1 < kGroupSlots ? c.groups + 1 : 0] = {99};  // past the count: left alone
    cutGroups(stock, groups);
    EXPECT_EQ(groupCount(stock.size()), c.groups) << c.size;
    if (c.groups > 0) {
      EXPECT_EQ(groups[1].front(), 1);
      EXPECT_EQ(groups[c.groups].size(), c.lastGroupSize) << c.size;
    }
    if (c.groups + 1 < kGroupSlots) {
      EXPECT_EQ(groups[c.groups + 1], std::vector<int>{99});
    }
  }
}

TEST(KlondikeStock, TapsCycleThroughTheGroupsAndRecycle) {
  // Taps 1..8 on 24 cards show groups 1..8, tap 9 recycles, tap 10 shows group 1 again.
  int tap = 0;
  std::vector<StockStep> steps;
  for (int i = 1; i <= 10; ++i) {
    ++tap;
    StockStep s = stockStep(tap, 8);
    steps.push_back(s);
    // The caller resets the counter after a recycle, not stockStep. Tap 9 exceeds the 8 groups and
    // sets tap to 0, so the tenth round asks for tap 1 and gets Reset again.
    if (s == StockStep::Recycle) tap = 0;
  }
  EXPECT_EQ(steps[0], StockStep::Reset);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], StockStep::HideEarlier) << i;
  EXPECT_EQ(steps[8], StockStep::Recycle);
  EXPECT_EQ(steps[9], StockStep::Reset);
  EXPECT_EQ(tap, 1);
  // An empty stock: the tap to group 1 is one past the count and recycles at once.
  EXPECT_EQ(stockStep(1, 0), StockStep::Recycle);
}

// isLegal judges one given run against one given target and searches nothing. The King with a
// black 8 on it is accepted although the two do not descend, so the order within a run is not
// checked here; runFrom is what cuts a proper run. Column 6 is accepted without being marked
// emptied, a condition that findTapTarget does apply.
TEST(KlondikeLegality, OneTargetAtATime) {
  Position p;
  int blackEight = p.inColumn(1, C, 8);
  int redSeven = p.inColumn(2, H, 7);
  int blackSeven = p.inColumn(3, S, 7);
  p.inColumn(4, D, 9, false);  // face down top: offered by no search
  int king = p.inColumn(5, H, 13);
  int aceHearts = p.loose(H, 1);
  int twoHearts = p.loose(H, 2);
  int twoClubs = p.loose(C, 2);
  p.onFoundation(2, H, 1);

  Board b = p.board();
  struct Case {
    const char* what;
    std::vector<int> run;
    Target target;
    bool legal;
  };
  const Case cases[] = {
      {"red 7 on black 8", {redSeven}, {1, TargetKind::Column}, true},
      {"black 7 on black 8", {blackSeven}, {1, TargetKind::Column}, false},
      {"red 7 on red 7", {redSeven}, {2, TargetKind::Column}, false},
      {"Ace on an empty foundation", {aceHearts}, {1, TargetKind::Foundation}, true},
      {"same suit one higher", {twoHearts}, {2, TargetKind::Foundation}, true},
      {"other suit one higher", {twoClubs}, {2, TargetKind::Foundation}, false},
      {"not an Ace on an empty foundation", {twoHearts}, {1, TargetKind::Foundation}, false},
      {"two cards never to a foundation", {twoHearts, blackSeven}, {2, TargetKind::Foundation}, false},
      {"King to an empty column", {king}, {6, TargetKind::EmptyColumn}, true},
      {"King-led run to an empty column", {king, blackEight}, {6, TargetKind::EmptyColumn}, true},
      {"not a King to an empty column", {redSeven}, {6, TargetKind::EmptyColumn}, false},
      {"no target", {redSeven}, {0, TargetKind::Column}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isLegal(b, c.run, c.target), c.legal) << c.what;
}

// Among equal targets the lowest number wins: the Ace of spades skips the occupied foundation 1
// and takes 2, though 3 and 4 are empty as well.
TEST(KlondikeLegality, TapOrder) {
  Position p;
  p.inColumn(1, H, 5);
  int blackEightA = p.inColumn(3, C, 8);
  int blackEightB = p.inColumn(6, S, 8);
  int redSeven = p.inColumn(2, D, 7);
  int aceSpades = p.inColumn(4, S, 1);
  p.onFoundation(1, H, 1);  // foundation 1 holds another suit's Ace
  int king = p.inColumn(7, D, 13);
  p.columnTag[5] = kColumnTagEmptied;  // column 5 empty and emptied, column 6 below is not empty
  (void)blackEightA;
  (void)blackEightB;
  Board b = p.board();

  EXPECT_EQ(findTapTarget(b, {aceSpades}, 4), (Target{2, TargetKind::Foundation}));
  EXPECT_EQ(findTapTarget(b, {redSeven}, 2), (Target{3, TargetKind::Column}));  // 3 before 6
  EXPECT_EQ(findTapTarget(b, {king}, 7), (Target{5, TargetKind::EmptyColumn}));
  p.columnTag[5] = kColumnTagDealt;  // an empty column never emptied by a move takes nothing
  EXPECT_EQ(findTapTarget(p.board(), {king}, 7), std::nullopt);

  // A foundation's card tries only the columns.
  Position q;
  q.inColumn(1, S, 3);
  int redTwo = q.onFoundation(1, H, 2);
  q.foundations[2] = {};  // an empty foundation would take an Ace only anyway
  EXPECT_EQ(findTapTarget(q.board(), {redTwo}, kFoundationCode + 1), (Target{1, TargetKind::Column}));
}

// The position in the column counts from 0, so 2 is the 9 of clubs. The red 10 below it would
// continue the sequence but stays out, because a run grows only from the picked card towards the
// top. Position 4 is the last card and gives a run of one; position 9 is past the end and gives an
// empty run.
TEST(KlondikeRuns, ThePickedCardAndEveryCardOnItWhileTheyAlternateAndDescend) {
  Position p;
  p.inColumn(1, S, 12, false);
  p.inColumn(1, H, 10);
  int nine = p.inColumn(1, C, 9);
  int eight = p.inColumn(1, D, 8);
  p.inColumn(1, D, 7);  // same colour: ends the run
  EXPECT_EQ(runFrom(p.board(), 1, 2), (std::vector<int>{nine, eight}));
  EXPECT_EQ(runFrom(p.board(), 1, 4).size(), 1u);
  EXPECT_TRUE(runFrom(p.board(), 1, 9).empty());
}

// Source 0 is the waste, 3 a column and 12 foundation 2. A tap onto a foundation gains points
// where the same move by dragging gains none, but taking a card off a foundation to a column costs
// points either way.
TEST(KlondikePoints, ByKindOfMoveTappedOrDragged) {
  struct Case {
    int source;
    bool toFoundation;
    bool dragged;
    MovePoints points;
  };
  const Case cases[] = {
      {0, false, false, MovePoints::WasteGain},      {0, false, true, MovePoints::None},
      {0, true, false, MovePoints::FoundationGain},  {3, true, false, MovePoints::FoundationGain},
      {3, true, true, MovePoints::None},             {3, false, false, MovePoints::None},
      {12, false, false, MovePoints::FoundationLoss}, {12, false, true, MovePoints::FoundationLoss},
      {12, true, true, MovePoints::None},
  };
  for (const Case& c : cases) EXPECT_EQ(pointsFor(c.source, c.toFoundation, c.dragged), c.points) << c.source;
  // The argument is the current score: the loss is 10 but no more than the score holds, so 4 loses
  // 4 and the score cannot go below 0.
  EXPECT_EQ(lossTaken(25), 10);
  EXPECT_EQ(lossTaken(4), 4);
  EXPECT_EQ(lossTaken(0), 0);
}

TEST(KlondikeHints, SearchOrderAndTheStock) {
  std::vector<int> groups[kGroupSlots];
  const std::vector<int> noStock;

  // Column 2's red 9 onto column 5's black 10, column 1 has nothing.
  Position p;
  p.inColumn(1, H, 2, false);
  p.inColumn(1, S, 4);
  int nine = p.inColumn(2, D, 9);
  p.inColumn(5, C, 10);
  // The last three arguments are the group now shown (0 for none), the number of groups, and a
  // flag that matters when the last group has nothing to play.
  Hint h = findHint(p.board(), noStock, groups, 0, 0, false);
  EXPECT_EQ(h.kind, Hint::Kind::Column);
  EXPECT_EQ(h.sourceRow, 2);
  EXPECT_EQ(h.run, std::vector<int>{nine});
  EXPECT_EQ(h.target, (Target{5, TargetKind::Column}));

  // A two-card run whose last card fits a foundation is not hinted there; a lone card is.
  Position q;
  q.inColumn(1, C, 3);
  q.inColumn(1, H, 2);
  int lone = q.inColumn(3, D, 1);
  h = findHint(q.board(), noStock, groups, 0, 0, false);
  // Kind names where the card comes from, not where it goes. The Ace of diamonds cannot lie on the
  // red 2, so its target is a foundation, yet the kind is Column.
  EXPECT_EQ(h.kind, Hint::Kind::Column);
  EXPECT_EQ(h.run, std::vector<int>{lone});

  // A bottom King is not hinted to an emptied column; one lying on a face-down card is.
  Position r;
  r.inColumn(1, S, 13);
  r.columnTag[2] = kColumnTagEmptied;
  std::vector<int> stock{r.loose(H, 6)};
  cutGroups(stock, groups);
  EXPECT_EQ(findHint(r.board(), stock, groups, 0, 1, false).kind, Hint::Kind::Draw);
  // inColumn would lay the 4 on top of the King, so the card is added by hand and its number
  // inserted at the bottom. add leaves the columns untouched, so the begin() iterator stays valid
  // whichever argument is evaluated first.
  r.columns[1].insert(r.columns[1].begin(), r.add(D, 4, false, 1));
  h = findHint(r.board(), stock, groups, 0, 1, false);
  EXPECT_EQ(h.kind, Hint::Kind::Column);
  EXPECT_EQ(h.target, (Target{2, TargetKind::EmptyColumn}));
}

TEST(KlondikeHints, TheWasteThenTheStock) {
  Position p;
  p.inColumn(1, C, 9);
  std::vector<int> stock{p.loose(H, 8), p.loose(S, 2), p.loose(S, 3), p.loose(D, 5)};
  std::vector<int> groups[kGroupSlots];
  cutGroups(stock, groups);

  // The playable card of a group is its first: group 1 is the 8 of hearts, then the 2 and 3 of
  // spades, and of these just the 8 fits the black 9.
  Hint h = findHint(p.board(), stock, groups, 1, 2, false);
  EXPECT_EQ(h.kind, Hint::Kind::Waste);
  EXPECT_EQ(h.target, (Target{1, TargetKind::Column}));

  // Group 2 (the 5 of diamonds) fits nowhere and is the last group.
  EXPECT_EQ(findHint(p.board(), stock, groups, 2, 2, true).kind, Hint::Kind::StockGlow);
  EXPECT_EQ(findHint(p.board(), stock, groups, 2, 2, false).kind, Hint::Kind::NoMove);
  std::vector<int> longer = stock;
  for (int i = 0; i < 3; ++i) longer.push_back(p.loose(D, 11));
  // Seven cards cut into three groups. Group 2 still starts with the 5 of diamonds, which fits
  // nowhere, but a third group remains, so the hint is to draw even with the flag false.
  cutGroups(longer, groups);
  EXPECT_EQ(findHint(p.board(), longer, groups, 2, 3, false).kind, Hint::Kind::Draw);
  const std::vector<int> none;
  std::vector<int> emptyGroups[kGroupSlots];
  // With no stock at all the answer is Nothing rather than NoMove. The temporary Position lives
  // until the call ends, long enough for the pointers in its board; a stored board would dangle.
  EXPECT_EQ(findHint(Position{}.board(), none, emptyGroups, 0, 0, false).kind, Hint::Kind::Nothing);
}

// --- Snapshot checks ----------------------------------------------------------------------

KlondikeUserData dealtSnapshot() {
  KlondikeUserData s;
  std::vector<CardDataType> deck = cards::baseDeck(1);
  for (int k = 1; k <= 52; ++k) {
    CardDataType c = deck[static_cast<size_t>(k - 1)];
    c._WhichLine = k;
    s.SequenceCardDataType.push_back(c);
    s.POSX.push_back(0);
    s.POSY.push_back(0);
    s.Zorder.push_back(1);
  }
  for (int k = 1; k <= 24; ++k) s.StartCardItems.push_back(k);
  int n = 25;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= i; ++j) s.RowDataDic[i].push_back(n++);
  s.CardRowTag.assign(7, 0);
  s.CardSpriteTag.assign(4, 1);
  s.TotalTapCard = 8;
  return s;
}

// Every case damages a new copy of the deal, so no fault carries over. Dropping one stock card
// leaves 23, which still make 8 groups, so the missing card is refused for itself and not for a
// wrong group count.
TEST(KlondikeSnapshots, ADamagedSnapshotIsRefused) {
  EXPECT_EQ(snapshotProblem(dealtSnapshot()), "");
  struct Case {
    const char* what;
    void (*damage)(KlondikeUserData&);
  };
  const Case cases[] = {
      {"a card twice", [](KlondikeUserData& s) { s.RowDataDic[1].push_back(1); }},
      {"a card missing", [](KlondikeUserData& s) { s.StartCardItems.pop_back(); }},
      {"a card number out of range", [](KlondikeUserData& s) { s.RowDataDic[7].back() = 53; }},
      {"a bad suit", [](KlondikeUserData& s) { s.SequenceCardDataType[3]._suit = 7; }},
      {"a bad value", [](KlondikeUserData& s) { s.SequenceCardDataType[3]._value = 0; }},
      {"short positions", [](KlondikeUserData& s) { s.POSX.pop_back(); }},
      {"short tags", [](KlondikeUserData& s) { s.CardRowTag.pop_back(); }},
      {"group count", [](KlondikeUserData& s) { s.TotalTapCard = 3; }},
      {"shown group", [](KlondikeUserData& s) { s.TapCardInt = 10; }},
      {"foundation tag", [](KlondikeUserData& s) { s.CardSpriteTag[0] = 0; }},
      {"foundation card out of range",
       [](KlondikeUserData& s) {
         // Card 24 leaves the stock and the tag says the foundation holds a card, so the pile and
         // its tag agree and 99 is the number out of range. Tags count from 0 and piles from 1:
         // CardSpriteTag[0] belongs to CollectCard[1].
         s.StartCardItems.pop_back();
         CardDataType c = s.SequenceCardDataType[23];
         c._WhichLine = 99;
         s.CollectCard[1].push_back(c);
         s.CardSpriteTag[0] = 0;
       }},
  };
  for (const Case& c : cases) {
    KlondikeUserData s = dealtSnapshot();
    c.damage(s);
    EXPECT_NE(snapshotProblem(s), "") << c.what;
  }
  // The deal's first snapshot: the stock is not cut yet.
  KlondikeUserData first = dealtSnapshot();
  // Zero groups are accepted beside 24 stock cards as long as no group is shown; with TapCardInt
  // at 1 the same snapshot is refused.
  first.TotalTapCard = 0;
  EXPECT_EQ(snapshotProblem(first), "");
  first.TapCardInt = 1;
  EXPECT_NE(snapshotProblem(first), "");
  // A card moved to a foundation is still each card once.
  KlondikeUserData s = dealtSnapshot();
  s.StartCardItems.pop_back();
  s.TotalTapCard = 8;
  s.CollectCard[2].push_back(s.SequenceCardDataType[23]);
  s.CardSpriteTag[1] = 0;
  EXPECT_EQ(snapshotProblem(s), "");
}

// A candidate is a foundation, the value it needs next and the suit. Suits that no foundation
// holds go to the empty ones in suit order: with hearts on 2 and spades on 4, clubs go to
// foundation 1 and diamonds to 3.
TEST(KlondikeMagic, CandidatesAndTheSuitsOfEmptyFoundations) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> tops;  // per foundation 1..4: suit and top value, 0 = empty
    std::vector<MagicCandidate> expected;
  };
  const Case cases[] = {
      // The complete foundation's suit counts as held; it is left out itself.
      {"one complete, one empty", {{C, 13}, {D, 4}, {0, 0}, {S, 1}}, {{2, 5, D}, {3, 1, H}, {4, 2, S}}},
      {"two empty after hearts and spades", {{0, 0}, {H, 2}, {0, 0}, {S, 7}}, {{1, 1, C}, {3, 1, D}, {2, 3, H}, {4, 8, S}}},
      {"all empty", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{1, 1, C}, {2, 1, D}, {3, 1, H}, {4, 1, S}}},
      {"all complete", {{C, 13}, {D, 13}, {H, 13}, {S, 13}}, {}},
  };
  for (const Case& c : cases) {
    Position p;
    // Piles are built from the Ace up; a top value of 0 adds nothing and leaves the foundation
    // tagged empty.
    for (int k = 1; k <= 4; ++k)
      for (int v = 1; v <= c.tops[static_cast<size_t>(k - 1)].second; ++v) p.onFoundation(k, c.tops[static_cast<size_t>(k - 1)].first, v);
    std::vector<MagicCandidate> got = magicCandidates(p.board());
    // Both lists are sorted by foundation before comparing, so the order in which candidates are
    // returned is not part of the test.
    std::sort(got.begin(), got.end(), [](const MagicCandidate& a, const MagicCandidate& b) { return a.foundation < b.foundation; });
    std::vector<MagicCandidate> want = c.expected;
    std::sort(want.begin(), want.end(), [](const MagicCandidate& a, const MagicCandidate& b) { return a.foundation < b.foundation; });
    EXPECT_EQ(got, want) << c.name;
  }
}

TEST(KlondikeMagic, OnlyCardsOutOfReachAreFetchedUnlessAutoCompleting) {
  Position p;
  p.loose(H, 2);                                 // card 1, in the waste
  // The filler makes the column cards start at number 25, as after a real deal. Repeated Kings of
  // clubs do no harm, since no candidate below asks for one.
  for (int n = 2; n <= 24; ++n) p.loose(C, 13);  // the rest of the stock's numbers
  p.inColumn(1, S, 9);                           // card 25, face up
  const int downs = p.inColumn(2, D, 5, false);  // card 26, face down
  const int up = p.inColumn(3, S, 3, true);      // card 27, face up
  const Board b = p.board();
  // magicPick returns a card number, or 0 when there is nothing to fetch. The foundations here are
  // empty, yet the 2 of hearts is found: the candidate is taken as given and not checked against
  // its foundation.
  EXPECT_EQ(magicPick(b, {1, 2, H}, false), 1);
  EXPECT_EQ(magicPick(b, {1, 5, D}, false), downs);
  EXPECT_EQ(magicPick(b, {1, 3, S}, false), 0);
  // The last argument stands for auto-completing: with it, a face-up column card may be fetched
  // too, so the 3 of spades gives 27 instead of 0.
  EXPECT_EQ(magicPick(b, {1, 3, S}, true), up);
  EXPECT_EQ(magicPick(b, {1, 9, S}, false), 0);  // card 25 lies in a column
}

}  // namespace
