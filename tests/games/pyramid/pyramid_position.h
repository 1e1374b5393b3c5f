#pragma once

// A Pyramid position built without the engine: the lists a table keeps, a fresh deal over a
// chosen card order, and helpers that name cards by suit and value.

#include <map>
#include <utility>
#include <vector>

#include "games/pyramid/pyramid_rules.h"
#include "tests/support/scripted_draws.h"

namespace pyramid_testing {

inline constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts, spades
using Card = std::pair<int, int>;                 // suit, value

// The deal order with these cards at these ids; the other ids get the remaining cards in the
// suit-major order.
inline std::vector<Card> dealOrder(const std::map<int, Card>& placed) {
  return testing_support::placedOrder(testing_support::suitMajorCards(), placed);
}

struct Position {
  std::vector<CardDataType> cards;
  std::vector<ValueData> covers;
  std::vector<int> rows[pyramid::kRowCount + 1];
  std::vector<int> stock, waste, opened;
  int rowCount = 0, recyclesLeft = 0;

  explicit Position(const std::map<int, Card>& placed = {}) {
    for (const Card& c : dealOrder(placed)) {
      CardDataType d;
      d._suit = c.first;
      d._value = c.second;
      d._Color = (c.first == 2 || c.first == 3) ? 2 : 1;
      cards.push_back(d);
    }
    pyramid::deal(table());
  }
  pyramid::Table table() { return {cards, covers, rows, stock, waste, opened, rowCount, recyclesLeft}; }

  // Takes cards off the table as removals do, without asking whether they may go.
  void remove(const std::vector<int>& ids) {
    for (int id : ids) {
      pyramid::removeCards(table(), id, pyramid::kNone);
      pyramid::clearCovers(covers, id, pyramid::kNone);
    }
  }
  // Draws n cards onto the waste.
  void draw(int n) {
    for (int i = 0; i < n; ++i) pyramid::drawCard(table());
  }
};

// Every pyramid card gone but the apex, which is `apex`; the apex's row is next for its bonus.
inline Position apexOnly(Card apex) {
  Position p({{0, apex}});
  std::vector<int> below;
  for (int id = 1; id < pyramid::kPyramidCards; ++id) below.push_back(id);
  p.remove(below);
  p.rowCount = 1;
  return p;
}

// A snapshot of a position; every card at (0, 0), z-order 1.
inline PyramidUserData snapshotOf(Position& p) {
  PyramidUserData s;
  s.SequenceCardDataType = p.cards;
  s.POSX.assign(52, 0);
  s.POSY.assign(52, 0);
  s.Zorder.assign(52, 1);
  s.RowCount = p.rowCount;
  s.Swipint = p.recyclesLeft;
  for (int r = 1; r <= 7; ++r) s.RowDataDic[r] = p.rows[r];
  s.StartCardItems = p.stock;
  s.EndCardItems = p.waste;
  s.FlipTure = p.opened;
  s.ValueData = p.covers;
  return s;
}

}  // namespace pyramid_testing
