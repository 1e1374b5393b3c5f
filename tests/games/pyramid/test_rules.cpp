// Pyramid's rules without the engine: the deal and its cover table, free cards and pairs,
// removals, the row-clear bonuses and the win, the stock, the waste and the recycle, the hint
// search and the check of saved snapshots.

#include <gtest/gtest.h>

#include <functional>

#include "tests/games/pyramid/pyramid_position.h"

using namespace pyramid;
using namespace pyramid_testing;

namespace {

TEST(PyramidDeal, RowsCoversPilesAndTheFreeCards) {
  Position p;
  // Rows count from 1, so entry 0 is padding; row r starts at r(r-1)/2, which puts row 4 at id 6.
  const int firsts[] = {0, 0, 1, 3, 6, 10, 15, 21, 28};
  for (int r = 1; r <= 7; ++r) {
    ASSERT_EQ(p.rows[r].size(), static_cast<size_t>(r));
    for (int k = 0; k < r; ++k) EXPECT_EQ(p.rows[r][k], firsts[r] + k);
    EXPECT_EQ(firstIdOfRow(r), firsts[r]);
  }
  struct Cover {
    int id, left, right;
  } expected[] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}, {15, 21, 22}, {20, 26, 27}};
  // The card in row r with id n lies under n + r and n + r + 1: id 4 in row 3 would give 7 and 8,
  // and id 15 in row 6 gives 21 and 22.
  for (const Cover& c : expected) EXPECT_EQ(p.covers[c.id], (ValueData{c.left, c.right})) << c.id;
  // Nothing lies on row 7 or is recorded for the stock, so these entries stay empty. Id 0 can
  // stand for "no cover" because the apex never lies on another card.
  for (int id = 21; id < 52; ++id) EXPECT_EQ(p.covers[id], ValueData{}) << id;
  for (int id = 0; id < 52; ++id) {
    EXPECT_EQ(p.cards[id]._WhichLine, id);
    EXPECT_EQ(p.cards[id]._rowInt, id < 28 ? rowOfId(id) : 0) << id;
    // The flag is true for a card that is turned up: the whole pyramid and id 28, the stock's top.
    EXPECT_EQ(p.cards[id]._isReverse, id <= 28) << id;
  }
  EXPECT_EQ(freeCards(p.table()), (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28}));
  ASSERT_EQ(p.stock.size(), 24u);
  // The back of the vector is the top of the pile, so the ids are stored in descending order and
  // 28 is drawn first.
  EXPECT_EQ(p.stock.front(), 51);
  EXPECT_EQ(p.stock.back(), 28);
  EXPECT_TRUE(p.waste.empty());
  ASSERT_EQ(p.opened.size(), 29u);
  EXPECT_EQ(p.opened.back(), 28);
  EXPECT_EQ(p.rowCount, 7);
  EXPECT_EQ(p.recyclesLeft, 2);
}

TEST(PyramidPairs, MatchesAddUpToThirteenOrAreALoneKing) {
  // Row 7 holds ids 21..27; the stock's top is 28.
  Position p({{21, {C, 6}}, {22, {D, 7}}, {23, {H, 6}}, {24, {S, 13}}, {25, {H, 7}}, {26, {D, 12}}, {27, {C, 1}}, {28, {S, 7}}});
  // The Table refers to the lists inside p rather than copying them, so p must outlive it and
  // later p.remove calls show through t.
  Table t = p.table();
  struct Case {
    int selected, partner;
    bool match;
  } cases[] = {
      {21, 22, true},           // 6 + 7
      {21, 23, false},          // 6 + 6: one value never pairs
      {24, kNone, true},        // a King alone
      {21, kNone, false},       // nothing else goes alone
      {24, 27, false},          // a King pairs with nothing
      {26, 27, true},           // Queen and Ace
  };
  for (const Case& c : cases) EXPECT_EQ(isMatch(t, c.selected, c.partner), c.match) << c.selected << " " << c.partner;

  // A tapped 6 takes the 7 of the lowest id; the stock's 7 comes after every pyramid card.
  EXPECT_EQ(tapPartner(t, 21, freeCards(t, 21)), 22);
  // With 22 gone, the next 7 by id is 25; once that goes too, only the 7 on top of the stock is
  // left.
  p.remove({22});
  EXPECT_EQ(tapPartner(t, 21, freeCards(t, 21)), 25);
  p.remove({25});
  EXPECT_EQ(tapPartner(t, 21, freeCards(t, 21)), 28);
  EXPECT_EQ(tapPartner(t, 24, freeCards(t, 24)), kNone);
}

TEST(PyramidRemoval, CoversGoWithTheCardsThatMadeThem) {
  Position p;
  Table t = p.table();
  // Taking a card off needs both calls: removeCards updates the card and its pile, clearCovers
  // frees what lay beneath. With only the first, 15 would still count 21 as lying on it.
  removeCards(t, 21, 23);
  clearCovers(p.covers, 21, 23);
  // Each removed card clears just its own half of an entry: 15 was under 21 and 22, so 22 remains
  // and 15 is still blocked.
  EXPECT_EQ(p.covers[15], (ValueData{0, 22}));
  EXPECT_EQ(p.covers[16], (ValueData{22, 0}));
  EXPECT_EQ(p.covers[17], (ValueData{0, 24}));
  EXPECT_EQ(freeCards(t), (std::vector<int>{22, 24, 25, 26, 27, 28}));
  removeCards(t, 22, kNone);
  clearCovers(p.covers, 22, kNone);
  EXPECT_EQ(p.covers[15], ValueData{});
  EXPECT_EQ(freeCards(t).front(), 15);
  EXPECT_EQ(p.cards[21]._rowInt, kRemovedRow);
  // Card 21 has no covers either, so an empty cover entry alone must not make a card free; the
  // removed row tells it apart.
  EXPECT_FALSE(isFree(t, 21));
}

TEST(PyramidRemoval, PileTopsLeaveTheirPilesAndTheCardBelowPlays) {
  Position p;
  Table t = p.table();
  // Drawing 29 covers 28, which stops being playable although it stays on the waste.
  p.draw(2);  // 28 then 29 on the waste; 30 on top of the stock
  EXPECT_FALSE(p.cards[28]._isReverse);
  ASSERT_TRUE(isFree(t, 29));
  ASSERT_TRUE(isFree(t, 30));
  // The result names the cards these removals exposed, one for each pile, so a caller knows which
  // to turn.
  Removal r = removeCards(t, 30, 29);
  EXPECT_EQ(r.stockTurned, 31);
  EXPECT_EQ(r.wasteUncovered, 28);
  EXPECT_TRUE(p.cards[31]._isReverse);
  EXPECT_TRUE(p.cards[28]._isReverse);
  EXPECT_EQ(p.waste, (std::vector<int>{28}));
  EXPECT_EQ(p.stock.back(), 31);
  // 24 dealt, less two drawn and one removed.
  EXPECT_EQ(p.stock.size(), 21u);
  // The stock's last card leaves nothing to turn.
  p.stock = {51};
  EXPECT_EQ(removeCards(t, 51, kNone).stockTurned, kNone);
  EXPECT_TRUE(p.stock.empty());
}

TEST(PyramidScore, RowBonusesFromTheBottomUpAndTheWin) {
  Position p;
  Table t = p.table();
  struct Step {
    std::vector<int> ids;  // removed before the score step
    int bonusRow, bonus, rowCountAfter;
  };
  // The steps build on one another. The bonus row starts at 7 and moves up one only when that row
  // is empty, so removing 15 early pays nothing and row 6 pays later, when 16 to 20 follow. A
  // bonus row of 0 means no bonus.
  std::vector<Step> steps = {
      {{21, 22, 23, 24, 25, 26}, 0, 0, 7},  // six of row 7: no bonus yet
      {{15}, 0, 0, 7},                       // row 6 is not the bonus row while row 7 stands
      {{27}, 7, 500, 6},                     // the seventh card of row 7
      {{16, 17, 18, 19, 20}, 6, 1000, 5},
      {{10, 11, 12, 13, 14}, 5, 1500, 4},
      {{6, 7, 8, 9}, 4, 2000, 3},
      {{3, 4, 5}, 3, 3000, 2},
      {{1, 2}, 2, 5000, 1},
      {{0}, 1, 10000, 0},
  };
  int bonuses = 0;
  for (const Step& s : steps) {
    EXPECT_FALSE(isWon(t));
    p.remove(s.ids);
    // The 50 points are for one call, not for each card: the first step takes six cards and still
    // scores 50.
    RemovalPoints points = scoreRemoval(t);
    EXPECT_EQ(points.points, 50);
    EXPECT_EQ(points.bonusRow, s.bonusRow);
    EXPECT_EQ(points.bonus, s.bonus);
    EXPECT_EQ(p.rowCount, s.rowCountAfter);
    bonuses += points.bonus;
  }
  EXPECT_EQ(bonuses, 23000);
  // Cards left on the stock do not stop the win; nothing more is paid once every row is gone.
  EXPECT_TRUE(isWon(t));
  EXPECT_EQ(p.stock.size(), 24u);
  EXPECT_EQ(scoreRemoval(t).bonus, 0);
}

TEST(PyramidStock, DrawsRecyclesAndTheEndOfTheStock) {
  Position p;
  Table t = p.table();
  for (int k = 0; k < 24; ++k) {
    ASSERT_EQ(drawKind(t), DrawKind::Draw);
    Drawn d = drawCard(t);
    EXPECT_EQ(d.card, 28 + k);
    // On the second draw, k = 1, card 29 lands on 28 and turns up 30. The first draw covers
    // nothing because the waste is empty.
    EXPECT_EQ(d.coveredTop, k == 0 ? kNone : 27 + k);
    EXPECT_EQ(d.newTop, k == 23 ? kNone : 29 + k);  // the last card turns nothing over
  }
  EXPECT_TRUE(p.stock.empty());
  // After the last draw only 51, the waste's top, is playable.
  for (int id = 28; id < 52; ++id) EXPECT_EQ(p.cards[id]._isReverse, id == 51) << id;

  ASSERT_EQ(drawKind(t), DrawKind::Recycle);
  recycle(t);
  EXPECT_EQ(p.recyclesLeft, 1);
  EXPECT_TRUE(p.waste.empty());
  ASSERT_EQ(p.stock.size(), 24u);
  // Recycling reverses the waste: 28 lay at its bottom and becomes the stock's top, so each pass
  // keeps the same order.
  EXPECT_EQ(p.stock.back(), 28);  // the card drawn first comes out first again
  EXPECT_EQ(p.stock.front(), 51);
  for (int id = 28; id < 52; ++id) EXPECT_EQ(p.cards[id]._isReverse, id == 28) << id;

  // The second pass uses the last recycle, and the third empties the stock again with none left.
  p.draw(24);
  recycle(t);
  p.draw(24);
  EXPECT_EQ(p.recyclesLeft, 0);
  EXPECT_EQ(drawKind(t), DrawKind::NoMove);  // cards on the waste, no recycle left

  Position emptied;
  emptied.stock.clear();
  // Recycles alone are not enough; there must be cards on the waste to turn back.
  EXPECT_EQ(drawKind(emptied.table()), DrawKind::NoMove);  // both piles empty, two recycles left
}

TEST(PyramidHint, TheLowestFreeCardThatCanGoAndOtherwiseTheStock) {
  struct Case {
    const char* name;
    std::map<int, Card> placed;
    std::function<void(Position&)> prepare;
    Hint::Kind kind;
    int card, partner;
  };
  // All eight free cards are 2s and 3s, so no two add up to 13 and none is a King. Each case then
  // changes only what it needs.
  const std::map<int, Card> noPairs = {{21, {C, 2}}, {22, {D, 2}}, {23, {H, 2}}, {24, {S, 2}},
                                       {25, {C, 3}}, {26, {D, 3}}, {27, {H, 3}}, {28, {S, 3}}};
  // Works on a copy, so one case's cards don't leak into the next; a replaced card is dealt to
  // some other id.
  auto with = [&](std::map<int, Card> extra) {
    std::map<int, Card> m = noPairs;
    for (auto& [id, c] : extra) m[id] = c;
    return m;
  };
  // The search goes up by id. In the first case the King at 22 comes before the 3 at 25 that could
  // take the 10 at 24. In the second, the Jack at 21 comes before that King and skips it for the 2
  // at 23. In the third, the 2s find no Jack, so the 3 at 25 takes the stock's 10.
  std::vector<Case> cases = {
      {"a King before any pair pulses", with({{22, {S, 13}}, {24, {C, 10}}}), nullptr, Hint::Kind::King, 22, kNone},
      {"a pair before a later King", with({{22, {S, 13}}, {21, {C, 11}}}), nullptr, Hint::Kind::Pair, 21, 23},
      {"a pyramid card with the stock's top", with({{28, {S, 10}}}), nullptr, Hint::Kind::Pair, 25, 28},
      {"nothing pairs: draw", noPairs, nullptr, Hint::Kind::Draw, kNone, kNone},
      {"stock and waste empty, a recycle left: draw", noPairs,
       [](Position& p) {
         // Nothing was drawn, so the waste is empty as well; the hint goes by the recycle that is
         // left.
         p.stock.clear();
         p.recyclesLeft = 1;
       },
       Hint::Kind::Draw, kNone, kNone},
      {"stock empty, no recycle left: no move", noPairs,
       [](Position& p) {
         p.stock.clear();
         p.recyclesLeft = 0;
       },
       Hint::Kind::NoMove, kNone, kNone},
  };
  for (const Case& c : cases) {
    Position p(c.placed);
    if (c.prepare) c.prepare(p);
    Hint h = findHint(p.table());
    EXPECT_EQ(h.kind, c.kind) << c.name;
    EXPECT_EQ(h.card, c.card) << c.name;
    EXPECT_EQ(h.partner, c.partner) << c.name;
  }
}

TEST(PyramidSnapshot, OnlyAPositionThatCanBeLaidOutPasses) {
  Position played;
  played.draw(3);
  // Leaves 28 and 29 on the waste with 29 playable again, 15 uncovered and 16 covered by 23 alone,
  // so the check meets removed cards in both the pyramid and a pile.
  played.remove({21, 22, 30});
  played.table().rowCount = 7;
  // The undamaged position has to pass first, or the failures below would prove nothing about the
  // damage.
  EXPECT_EQ(snapshotProblem(snapshotOf(played)), "");

  struct Case {
    const char* name;
    // Each change breaks one rule of this position. Restoring 21 and 22 over 15 would block it
    // with cards that are gone, while clearing 17 would free it under 23 and 24, still in play. A
    // bonus row of 6 would claim row 7 is empty while 23 to 27 stand.
    std::function<void(PyramidUserData&)> damage;
  } cases[] = {
      {"a card lost", [](PyramidUserData& s) { s.SequenceCardDataType.pop_back(); }},
      {"a card twice", [](PyramidUserData& s) { s.SequenceCardDataType[5] = s.SequenceCardDataType[6]; }},
      {"a value past the King", [](PyramidUserData& s) { s.SequenceCardDataType[5]._value = 14; }},
      {"a row out of order", [](PyramidUserData& s) { std::swap(s.RowDataDic[3][0], s.RowDataDic[3][1]); }},
      {"a row cut short", [](PyramidUserData& s) { s.RowDataDic[7].pop_back(); }},
      {"a stock card twice", [](PyramidUserData& s) { s.StartCardItems.push_back(s.StartCardItems.front()); }},
      {"a pyramid card on the waste", [](PyramidUserData& s) { s.EndCardItems.push_back(3); }},
      {"a stock card in no pile", [](PyramidUserData& s) { s.StartCardItems.erase(s.StartCardItems.begin()); }},
      {"the stock's top face down", [](PyramidUserData& s) { s.SequenceCardDataType[s.StartCardItems.back()]._isReverse = false; }},
      {"a card below the waste's top playable",
       [](PyramidUserData& s) { s.SequenceCardDataType[s.EndCardItems.front()]._isReverse = true; }},
      {"a cover left by a removed card", [](PyramidUserData& s) { s.ValueData[15] = {21, 22}; }},
      {"a cover cleared under a card in play", [](PyramidUserData& s) { s.ValueData[17] = {0, 0}; }},
      {"a cover table cut short", [](PyramidUserData& s) { s.ValueData.pop_back(); }},
      {"a bonus row past the bottom", [](PyramidUserData& s) { s.RowCount = 8; }},
      {"a bonus row above standing cards", [](PyramidUserData& s) { s.RowCount = 6; }},
      {"three recycles", [](PyramidUserData& s) { s.Swipint = 3; }},
      {"positions cut short", [](PyramidUserData& s) { s.POSX.pop_back(); }},
  };
  for (const Case& c : cases) {
    // A fresh snapshot for each case keeps one damage from hiding whether the next is caught.
    PyramidUserData s = snapshotOf(played);
    c.damage(s);
    EXPECT_NE(snapshotProblem(s), "") << c.name;
  }
}

}  // namespace
