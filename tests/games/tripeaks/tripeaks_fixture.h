#pragma once

// A Tripeaks table in the headless harness: a fresh core, a scripted deal, and the points a
// player would touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/random.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/theme_names.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_draws.h"
#include "tests/support/table_fixture.h"

namespace tripeaks_testing {

inline constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts, spades
using Card = std::pair<int, int>;                 // suit, value

inline void freshCore() { testing_support::freshCore(5); }

// Cards of these values at these ids, each value's suits taken in turn from clubs.
inline std::map<int, Card> withValues(const std::map<int, int>& values) {
  std::map<int, Card> placed;
  int used[14] = {};
  for (auto [id, v] : values) placed[id] = {++used[v], v};
  return placed;
}
// Ranks 5, 6 and 8 in the base row: no free card fits an Ace, a King, a Queen or a Jack.
inline std::map<int, int> plainBaseRow() {
  std::map<int, int> values;
  const int base[10] = {5, 5, 5, 5, 6, 6, 6, 6, 8, 8};
  for (int k = 0; k < 10; ++k) values[18 + k] = base[k];
  return values;
}

// The play order of a won game, the base row first and the peak tops last, with ranks climbing
// from the Ace over a King on the waste, so that each card fits the one played before it.
inline std::map<int, Card> winnableDeal() {
  std::vector<int> order;
  for (int id = 18; id < 28; ++id) order.push_back(id);
  for (int id = 9; id < 18; ++id) order.push_back(id);
  for (int id = 3; id < 9; ++id) order.push_back(id);
  for (int id = 0; id < 3; ++id) order.push_back(id);
  std::map<int, Card> placed{{28, {S, 13}}};
  int used[14] = {};
  used[13] = 1;
  for (size_t k = 0; k < order.size(); ++k) {
    const int v = static_cast<int>(k % 13) + 1;
    placed[order[k]] = {++used[v], v};
  }
  return placed;
}

class TripeaksTable : public testing_support::TableTest {
 protected:
  TripeaksTable() : TableTest(5) {}

  // Makes the shuffle give these cards at these ids; the other ids get the remaining cards in
  // the suit-major order.
  void scriptDeal(const std::map<int, Card>& placed) {
    engine::Random::instance().scriptGetRandom(testing_support::scriptedDraws(testing_support::suitMajorCards(), placed));
  }
  void start() { h.startScene(Tripeaks::createScene()); }
  // Dealt, and touches back (6.6 s after the scene started).
  void startPlaying(const std::map<int, Card>& placed = {}) {
    scriptDeal(placed);
    start();
    h.advance(6.7);
  }

  Tripeaks& t() { return *std::static_pointer_cast<Tripeaks>(h.runningScene()->getChildren().front()); }
  engine::Vec2 pos(int id) { return t().cardSprites[id]->getPosition(); }
  // A point of the card that no card of a lower row covers: the top of a tableau card, the
  // right edge of a stock card.
  engine::Vec2 grip(int id) { return pos(id) + (id >= 29 ? engine::Vec2(20, 0) : engine::Vec2(0, 25)); }
  void tapCard(int id) { h.tap(grip(id)); }
  // Taps, then waits until the move has ended and touches are back.
  void play(int id) {
    tapCard(id);
    h.advance(2.6);
  }
  // Draws the stock's top card.
  void drawTop() { play(t().stockCards.front()); }
  engine::Vec2 hud(int button) { return t().hudButtons[button]->getPosition(); }
  bool faceUp(int id) {
    const CardDataType& c = t().card(id);
    return t().cardSprites[id]->describeTexture() == table::faceImage(c._suit, c._value);
  }
  int wasteTop() { return t().wasteCards.back(); }
  // A label on the table showing this text.
  bool showsLabel(const std::string& text) {
    for (const auto& child : t().getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == text) return true;
    return false;
  }
  // The history's invariant: element i was taken after i moves, the last is the table shown.
  void expectHistoryInStep() {
    ASSERT_NO_FATAL_FAILURE(expectMovesInStep(VTripeaksUserData, t().moves));
    EXPECT_EQ(VTripeaksUserData.back().EndCardItems, t().wasteCards);
    EXPECT_EQ(VTripeaksUserData.back().StartCardItems, t().stockCards);
  }
};

}  // namespace tripeaks_testing
