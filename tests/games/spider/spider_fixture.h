#pragma once

// A Spider table in the headless harness: a fresh core, a scripted deal when a test asks for
// one, and any position laid out on a dealt table through the table's own restore.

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
#include "games/spider/spider.h"
#include "games/spider/spider_layout.h"
#include "games/spider/spider_rules.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_draws.h"
#include "tests/support/table_fixture.h"

namespace spider_testing {

using namespace spider;

// A column card: its value and whether it lies face up.
struct Card {
  int value;
  bool up = true;
};
inline std::vector<Card> up(std::initializer_list<int> values) {
  std::vector<Card> cards;
  for (int v : values) cards.push_back({v, true});
  return cards;
}
inline std::vector<Card> down(std::initializer_list<int> values) {
  std::vector<Card> cards;
  for (int v : values) cards.push_back({v, false});
  return cards;
}
inline std::vector<Card> operator+(std::vector<Card> a, const std::vector<Card>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// King down to `low`, face up.
inline std::vector<Card> run(int high, int low) {
  std::vector<Card> cards;
  for (int v = high; v >= low; --v) cards.push_back({v, true});
  return cards;
}

// A table to lay out: the columns from element 0 on, the stock piles left (their cards' values
// for the next pile dealt first, when given) and the runs already done. Cards the position does
// not name are off the table.
struct Position {
  std::vector<Card> columns[kColumnCount + 1];  // [1..10]
  int stockLeft = 0;
  std::map<int, std::vector<int>> stock;  // pile 11..15 -> its ten values, id order
  int runsDone = 0;
  int score = 500;
};

// Every column holds a 12 on a face-down 3, unless a test changes it: nothing moves.
inline Position filled() {
  Position p;
  for (int c = 1; c <= kColumnCount; ++c) p.columns[c] = down({3}) + up({12});
  return p;
}

inline SpiderUserData snapshotOf(const Position& p) {
  SpiderUserData s;
  const size_t n = kCardCount;
  s.SequenceCardDataType.resize(n);
  s.POSX.assign(n, 0);
  s.POSY.assign(n, 0);
  s.Zorder.assign(n, kRunZ);
  s.Tag.assign(n, kTagDone);
  int columnTags[kColumnCount + 1] = {};
  auto put = [&](int id, int value, bool up, int pile, engine::Vec2 at, int z, int tag) {
    CardDataType& c = s.SequenceCardDataType[static_cast<size_t>(id)];
    c._suit = kSuit;
    c._value = value;
    c._Color = kColor;
    c._isReverse = up;
    c._rowInt = pile;
    s.POSX[static_cast<size_t>(id)] = at.x;
    s.POSY[static_cast<size_t>(id)] = at.y;
    s.Zorder[static_cast<size_t>(id)] = z;
    s.Tag[static_cast<size_t>(id)] = tag;
    if (pile) s.RowDataDic[pile].push_back(id);
  };
  std::vector<bool> used(n, false);
  for (int k = 1; k <= p.stockLeft; ++k) {
    const int pile = kColumnCount + k;
    const auto given = p.stock.find(pile);
    for (int i = 0; i < kStockPileSize; ++i) {
      const int id = stockBaseId(k) + i;
      const int value = given != p.stock.end() ? given->second[static_cast<size_t>(i)] : 1 + i;
      put(id, value, false, pile, stockPosition(k), kStockZ, kTagInPlay);
      used[static_cast<size_t>(id)] = true;
    }
  }
  int next = static_cast<int>(n) - 1;
  for (int k = 1; k <= kColumnCount; ++k) {
    columnTags[k] = p.columns[k].empty() ? kColumnTagEmpty : kColumnTagHolds;
    for (size_t j = 0; j < p.columns[k].size(); ++j) {
      while (used[static_cast<size_t>(next)]) --next;
      used[static_cast<size_t>(next)] = true;
      const Card& c = p.columns[k][j];
      put(next, c.value, c.up, k, {dealCardX(k), static_cast<float>(columnTopY()) - kPlayRowGap * static_cast<float>(j)},
          static_cast<int>(j) + 1, kTagInPlay);
      if (c.up) s.FlipTure.push_back(next);
    }
  }
  for (size_t id = 0; id < n; ++id)
    if (!used[id]) put(static_cast<int>(id), 1, false, 0, runPilePosition(0), kRunZ, kTagDone);
  Board b;
  b.cards = &s.SequenceCardDataType;
  b.piles = s.RowDataDic;
  b.tags = s.Tag.data();
  b.columnTags = columnTags;
  for (int k = 1; k <= kColumnCount; ++k) CardTouchUpdate1(b, k);
  s.CardRowTag.assign(columnTags + 1, columnTags + 1 + kColumnCount);
  s.NumberofUpRow = p.stockLeft;
  s.DoneRow = p.runsDone;
  s.Score = p.score;
  return s;
}

class SpiderTable : public testing_support::TableTest {
 protected:
  SpiderTable() : TableTest(2) {}

  // Makes the shuffle give these values at these ids; the other ids get the values left in the
  // base deck's order.
  void scriptDeal(const std::map<int, int>& values) {
    std::vector<int> base;
    for (const CardDataType& c : baseDeck(SpiderPlay)) base.push_back(c._value);
    engine::Random::instance().scriptGetRandom(testing_support::scriptedDraws(base, values));
  }

  void start() { h.startScene(Spider::createScene()); }
  // Dealt, and touches back (15.5 s after the scene started).
  void startPlaying() {
    start();
    h.advance(15.6);
  }
  // A dealt table showing the position, with an empty history behind it: the position is
  // snapshot 0 and the undo dimmed.
  void startAt(const Position& p) {
    startPlaying();
    Spider& t = k();
    const SpiderUserData s = snapshotOf(p);
    VSpiderUserData.load({s, s});
    t.moves = 0;
    t.score = p.score;
    t.undoInProgress = true;
    t.SetDataToData(false);
    h.advance(0.35);
  }
  Spider& k() { return *std::static_pointer_cast<Spider>(h.runningScene()->getChildren().front()); }

  engine::Vec2 pos(int id) { return k().cardSprites[static_cast<size_t>(id)]->getPosition(); }
  int at(int column, int j) { return k().piles[column][static_cast<size_t>(j)]; }
  int top(int column) { return k().piles[column].back(); }
  int value(int id) { return k().card(id)._value; }
  // A point on a card that no later card of its column covers.
  engine::Vec2 grip(int id) { return pos(id) + engine::Vec2(0, 25); }
  // Taps, then waits until the move has ended and touches are back.
  void play(engine::Vec2 p) {
    h.tap(p);
    h.advance(1.0);
  }
  void playTop(int column) { play(grip(top(column))); }
  engine::Vec2 stockPoint() { return k().cardSprites[static_cast<size_t>(stockBaseId(SpiderWhichBoxSelect))]->getPosition(); }
  engine::Vec2 hud(int button) { return k().hudButtons[static_cast<size_t>(button)]->getPosition(); }
  std::vector<int> values(int column) {
    std::vector<int> v;
    for (int id : k().piles[column]) v.push_back(value(id));
    return v;
  }

  // The history's invariant: element i was taken after i moves, the last is the table shown.
  void expectHistoryInStep() {
    ASSERT_NO_FATAL_FAILURE(expectMovesInStep(VSpiderUserData, k().moves));
  }

  // Frames until a table other than `before` is shown, at most `seconds`.
  Spider* waitForFresh(const Spider* before, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Spider* t = shown<Spider>(); t && t != before) return t;
      h.frame();
    }
    return nullptr;
  }
};

}  // namespace spider_testing
