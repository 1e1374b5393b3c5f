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
#include "app/first_launch.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_draws.h"
#include "tests/support/table_fixture.h"

namespace klondike_testing {

inline constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts, spades
using Card = std::pair<int, int>;                 // suit, value

// A position to lay out as a saved game. Column cards bottom first, each face up or down;
// foundations bottom first; the stock face down, in deal order.
struct Position {
  struct ColumnCard {
    Card card;
    bool up;
  };
  std::vector<ColumnCard> columns[8];  // [1..7]
  std::vector<Card> foundations[5];    // [1..4]
  std::vector<Card> stock;
  int score = 0;
};

// The snapshot of a position. Face-down column cards take the numbers from 52 down (in the game
// a card numbered 25 or lower is never face down in a column), the stock from 1 up, every other
// card the lowest number left.
inline KlondikeUserData snapshotOf(const Position& p) {
  using namespace klondike;
  KlondikeUserData s;
  s.SequenceCardDataType.resize(52);
  s.POSX.assign(52, 0);
  s.POSY.assign(52, 0);
  s.Zorder.assign(52, 0);
  std::vector<bool> used(53, false);
  int high = 52, low = 1;
  auto takeHigh = [&] {
    while (used[static_cast<size_t>(high)]) --high;
    used[static_cast<size_t>(high)] = true;
    return high;
  };
  auto takeLow = [&] {
    while (used[static_cast<size_t>(low)]) ++low;
    used[static_cast<size_t>(low)] = true;
    return low;
  };
  std::vector<int> numbers[8];
  for (int i = 1; i <= 7; ++i)
    for (const Position::ColumnCard& c : p.columns[i]) numbers[i].push_back(c.up ? 0 : takeHigh());
  std::vector<int> stockNumbers;
  for (size_t j = 0; j < p.stock.size(); ++j) stockNumbers.push_back(takeLow());
  for (int i = 1; i <= 7; ++i)
    for (int& n : numbers[i])
      if (n == 0) n = takeLow();
  auto put = [&](int n, Card c, int row, bool up, engine::Vec2 at, int z) {
    CardDataType& r = s.SequenceCardDataType[static_cast<size_t>(n - 1)];
    r._suit = c.first;
    r._value = c.second;
    r._Color = cards::colorOfSuit(c.first);
    r._rowInt = row;
    r._isReverse = up;
    r._WhichLine = n;
    s.POSX[static_cast<size_t>(n - 1)] = at.x;
    s.POSY[static_cast<size_t>(n - 1)] = at.y;
    s.Zorder[static_cast<size_t>(n - 1)] = z;
  };
  for (int i = 1; i <= 7; ++i) {
    for (size_t j = 0; j < p.columns[i].size(); ++j) {
      const int n = numbers[i][j];
      put(n, p.columns[i][j].card, i, p.columns[i][j].up,
          {static_cast<float>(columnX(i)), static_cast<float>(columnCardY(static_cast<int>(j)))}, static_cast<int>(j) + 1);
      s.RowDataDic[i].push_back(n);
      if (p.columns[i][j].up) s.FlipTure.push_back(n);
    }
    s.CardRowTag.push_back(p.columns[i].empty() ? kColumnTagEmptied : kColumnTagDealt);
  }
  for (size_t j = 0; j < p.stock.size(); ++j) {
    const int n = stockNumbers[j];
    put(n, p.stock[j], 0, false, at({kStockX, kStockCardY}), 25 - static_cast<int>(j));
    s.StartCardItems.push_back(n);
  }
  for (int k = 1; k <= 4; ++k) {
    for (size_t j = 0; j < p.foundations[k].size(); ++j) {
      const int n = takeLow();
      put(n, p.foundations[k][j], 10 + k, j + 1 == p.foundations[k].size(),
          {static_cast<float>(foundationX(k)), kBaseY * ViewResolutionSize.height}, 10 + static_cast<int>(j));
      s.CollectCard[k].push_back(s.SequenceCardDataType[static_cast<size_t>(n - 1)]);
    }
    s.CardSpriteTag.push_back(p.foundations[k].empty() ? kFoundationTagEmpty : kFoundationTagHolds);
  }
  s.TotalTapCard = groupCount(s.StartCardItems.size());
  s.Score = p.score;
  return s;
}

// Every card not yet in the position, face up, dealt round the given columns in turn.
inline void fillRest(Position& p, const std::vector<int>& columns) {
  std::vector<Card> placed = p.stock;
  for (int i = 1; i <= 7; ++i)
    for (const auto& c : p.columns[i]) placed.push_back(c.card);
  for (int k = 1; k <= 4; ++k) placed.insert(placed.end(), p.foundations[k].begin(), p.foundations[k].end());
  size_t next = 0;
  for (int suit = 1; suit <= 4; ++suit)
    for (int v = 1; v <= 13; ++v)
      if (std::find(placed.begin(), placed.end(), Card{suit, v}) == placed.end())
        p.columns[columns[next++ % columns.size()]].push_back({{suit, v}, true});
}

// A foundation holding suit `suit` from the Ace up to `top`.
inline std::vector<Card> upTo(int suit, int top) {
  std::vector<Card> f;
  for (int v = 1; v <= top; ++v) f.push_back({suit, v});
  return f;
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

class KlondikeTable : public testing_support::TableTest {
 protected:
  KlondikeTable() : TableTest(1) {}

  // Makes the shuffle give these cards at these card numbers; the other numbers get the
  // remaining cards in the base deck's order.
  void scriptDeal(const std::map<int, Card>& placed) {
    engine::Random::instance().scriptGetRandom(testing_support::scriptedDraws(testing_support::suitMajorCards(), placed, 1));
  }

  void start() { h.startScene(Klondike::createScene()); }
  // The position as a saved game resumed, touches and the back key ready.
  void startAt(const Position& p) {
    VKlondikeUserData.load({snapshotOf(p)});
    h.store().setInt("GameBackground_Klondike", 1);
    app::writeGameString(app::Game::Klondike, "IsFirstTime", "1");
    app::writeGameString(app::Game::Klondike, "Totalmoves", "0");
    start();
    h.advance(2.05);
  }
  // The shop's items as at a first launch, and a balance.
  void firstLaunchShop(int coins) {
    app::writeFirstLaunchDefaults();
    Total_Coin = coins;
  }
  // Dealt, and touches back (7 s after the scene started).
  void startPlaying() {
    start();
    h.advance(7.05);
  }
  Klondike& k() { return *std::static_pointer_cast<Klondike>(h.runningScene()->getChildren().front()); }

  engine::Vec2 pos(int card) { return k().cardSprites[card]->getPosition(); }
  // The number of the card of that suit and value on the table.
  int numberOf(Card c) {
    for (int n = 1; n <= 52; ++n)
      if (k().card(n)._suit == c.first && k().card(n)._value == c.second) return n;
    return 0;
  }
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
    ASSERT_NO_FATAL_FAILURE(expectMovesInStep(VKlondikeUserData, k().moves));
  }
};

}  // namespace klondike_testing
