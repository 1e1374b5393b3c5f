#pragma once

// A Klondike table in the headless harness: a fresh core and a scripted deal when a test asks
// for one.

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
#include "engine/random.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "tests/support/harness.h"

namespace klondike_testing {

inline constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts, spades
using Card = std::pair<int, int>;                 // suit, value

inline void freshCore() {
  app::resetGlobals();
  app::forgetSaveFileCaches();
  app::clearSceneFactories();
  level_int = 1;
}

// Where card number n lies after the deal: 1..24 stock, then the columns left to right.
inline int columnOfDealt(int n) {
  int first = 25;
  for (int i = 1; i <= 7; ++i) {
    if (n < first + i) return i;
    first += i;
  }
  return 0;
}

class KlondikeTable : public ::testing::Test {
 protected:
  KlondikeTable() { freshCore(); }
  ~KlondikeTable() override { freshCore(); }

  // Makes the shuffle give these cards at these card numbers; the other numbers get the
  // remaining cards in the base deck's order.
  void scriptDeal(const std::map<int, Card>& placed) {
    std::vector<Card> base;
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 13; ++v) base.push_back({s, v});
    std::vector<Card> order(52);
    std::vector<Card> rest = base;
    for (auto& [n, c] : placed) rest.erase(std::find(rest.begin(), rest.end(), c));
    size_t next = 0;
    for (int n = 1; n <= 52; ++n) order[static_cast<size_t>(n - 1)] = placed.count(n) ? placed.at(n) : rest[next++];
    std::vector<int> draws;
    std::vector<Card> remaining = base;
    for (const Card& c : order) {
      auto it = std::find(remaining.begin(), remaining.end(), c);
      draws.push_back(static_cast<int>(it - remaining.begin()));
      remaining.erase(it);
    }
    engine::Random::instance().scriptGetRandom(draws);
  }

  void start() { h.startScene(Klondike::createScene()); }
  // Dealt, and touches back (7 s after the scene started).
  void startPlaying() {
    start();
    h.advance(7.05);
  }
  Klondike& k() { return *std::static_pointer_cast<Klondike>(h.runningScene()->getChildren().front()); }

  engine::Vec2 pos(int card) { return k().cardSprites[card]->getPosition(); }
  // A point on a card that no card of its column covers.
  engine::Vec2 grip(int card) { return pos(card) + engine::Vec2(0, 25); }
  void tapCard(int card) { h.tap(grip(card)); }
  // Taps, then waits until the move (or the draw) has ended and touches are back.
  void play(engine::Vec2 p) {
    h.tap(p);
    h.advance(1.0);
  }
  engine::Vec2 stockPoint() { return k().stockBase->getPosition(); }
  engine::Vec2 hud(int button) { return k().hudButtons[button]->getPosition(); }
  engine::Vec2 foundation(int f) { return k().foundationBase[f]->getPosition(); }

  // The history's invariant: element i was taken after i moves, the last is the table shown.
  void expectHistoryInStep() {
    ASSERT_EQ(VKlondikeUserData.size(), static_cast<size_t>(k().moves) + 1);
    for (size_t i = 0; i < VKlondikeUserData.size(); ++i) EXPECT_EQ(VKlondikeUserData[i].moves, static_cast<int>(i)) << i;
  }

  int count(const std::string& sound) {
    std::vector<std::string> s = h.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }

  testing_support::Harness h;
};

}  // namespace klondike_testing
