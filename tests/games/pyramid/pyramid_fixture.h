#pragma once

// A Pyramid table in the headless harness: a fresh core, a scripted deal or a laid-out saved
// position, and the points a player would touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/random.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "tests/games/pyramid/pyramid_position.h"
#include "table/theme_names.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_draws.h"
#include "tests/support/table_fixture.h"

namespace pyramid_testing {

inline void freshCore() { testing_support::freshCore(4); }

class PyramidTable : public testing_support::TableTest {
 protected:
  PyramidTable() : TableTest(4) {}

  // Makes the shuffle give these cards at these ids; the other ids get the remaining cards in
  // the suit-major order.
  void scriptDeal(const std::map<int, Card>& placed) {
    engine::Random::instance().scriptGetRandom(testing_support::scriptedDraws(testing_support::suitMajorCards(), placed));
  }
  void start() { h.startScene(Pyramid::createScene()); }
  // Dealt, and touches back (7 s after the scene started).
  void startPlaying(const std::map<int, Card>& placed = {}) {
    scriptDeal(placed);
    start();
    h.advance(7.05);
  }
  // The snapshot of a position with every card where the table puts it.
  PyramidUserData laidOut(Position& p, int score = 0) {
    PyramidUserData s = snapshotOf(p);
    for (int id = 0; id < 52; ++id) {
      engine::Vec2 at = pyramid::at(pyramid::kStockAt);
      int z = 1;
      if (id < 28) {
        at = pyramid::pyramidSlot(id);
        z = pyramid::rowOfId(id);
      }
      auto inPile = [&](const std::vector<int>& pile, engine::Vec2 place) {
        auto it = std::find(pile.begin(), pile.end(), id);
        if (it == pile.end()) return;
        at = place;
        z = static_cast<int>(it - pile.begin()) + 1;
      };
      inPile(p.stock, pyramid::at(pyramid::kStockAt));
      inPile(p.waste, pyramid::at(pyramid::kWasteAt));
      s.POSX[id] = at.x;
      s.POSY[id] = at.y;
      s.Zorder[id] = z;
    }
    s.Score = score;
    return s;
  }
  // The position as a saved game resumed, touches and the back key ready.
  void startAt(Position& p, int score = 0) {
    VPyramidUserData.load({laidOut(p, score)});
    h.store().setInt("GameBackground_pyramid", 1);
    app::writeGameString(app::Game::Pyramid, "IsFirstTime", "1");
    app::writeGameString(app::Game::Pyramid, "Totalmoves", "0");
    start();
    h.advance(2.05);
  }

  Pyramid& t() { return *std::static_pointer_cast<Pyramid>(h.runningScene()->getChildren().front()); }
  engine::Vec2 pos(int id) { return t().cardSprites[id]->getPosition(); }
  // A point of a card that no card of a lower row covers.
  engine::Vec2 grip(int id) { return pos(id) - engine::Vec2(0, 45); }
  void tapCard(int id) { h.tap(grip(id)); }
  engine::Vec2 hud(int button) { return t().hudButtons[button]->getPosition(); }
  engine::Vec2 drawPoint() { return t().drawButton->getPosition(); }
  // Taps, then waits until the move has ended and touches are back.
  void play(engine::Vec2 p) {
    h.tap(p);
    h.advance(2.0);
  }
  bool shows(int id) { return t().cardSprites[id]->isVisible(); }
  bool faceUp(int id) {
    const CardDataType& c = t().card(id);
    return t().cardSprites[id]->describeTexture() == table::faceImage(c._suit, c._value);
  }

  // The history's invariant: element i was taken after i moves, the last is the table shown.
  void expectHistoryInStep() {
    ASSERT_NO_FATAL_FAILURE(expectMovesInStep(VPyramidUserData, t().moves));
  }
};

}  // namespace pyramid_testing
