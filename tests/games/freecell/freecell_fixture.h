#pragma once

// A FreeCell table in the headless harness: a fresh core, a scripted deal, and positions laid
// out as saved games.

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
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "games/cards/cards.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_draws.h"
#include "tests/support/table_fixture.h"

namespace freecell_testing {

inline constexpr int C = 1, D = 2, H = 3, S = 4;  // clubs, diamonds, hearts (red: 2, 3), spades
using Card = std::pair<int, int>;                 // suit, value

// A position to lay out as a saved game: columns top card first, a free cell's card, and the
// foundations from the Ace up.
struct Position {
  std::vector<Card> columns[9];       // [1..8]
  std::vector<Card> cells[13];        // [9..12], one card at most
  std::vector<Card> foundations[5];   // [1..4]
  int score = 0;
  int moves = 0;
};

// A foundation of suit `suit` from the Ace up to `top`.
inline std::vector<Card> upTo(int suit, int top) {
  std::vector<Card> f;
  for (int v = 1; v <= top; ++v) f.push_back({suit, v});
  return f;
}

// Every card not yet in the position goes round the given columns in turn, in suit order, above
// the cards the position gives them, so that the given cards stay at the bottom.
inline void fillRest(Position& p, const std::vector<int>& columns) {
  std::vector<Card> placed;
  for (int i = 1; i <= 8; ++i) placed.insert(placed.end(), p.columns[i].begin(), p.columns[i].end());
  for (int i = 9; i <= 12; ++i) placed.insert(placed.end(), p.cells[i].begin(), p.cells[i].end());
  for (int k = 1; k <= 4; ++k) placed.insert(placed.end(), p.foundations[k].begin(), p.foundations[k].end());
  std::vector<Card> rest;
  for (int suit = 1; suit <= 4; ++suit)
    for (int v = 1; v <= 13; ++v)
      if (std::find(placed.begin(), placed.end(), Card{suit, v}) == placed.end()) rest.push_back({suit, v});
  std::vector<std::vector<Card>> above(columns.size());
  for (size_t n = 0; n < rest.size(); ++n) above[n % columns.size()].push_back(rest[n]);
  for (size_t c = 0; c < columns.size(); ++c) {
    std::vector<Card>& col = p.columns[columns[c]];
    col.insert(col.begin(), above[c].begin(), above[c].end());
  }
}

// The snapshot of a position: ids in the order columns 1..8 (top first), free cells, foundations.
inline FreeCellUserData snapshotOf(const Position& p, int moves = 0) {
  using namespace freecell;
  FreeCellUserData s;
  s.SequenceCardDataType.resize(kCardCount);
  s.POSX.assign(kCardCount, 0);
  s.POSY.assign(kCardCount, 0);
  s.Zorder.assign(kCardCount, 0);
  int id = 0;
  auto put = [&](Card c, int row, engine::Vec2 at, int z) {
    if (id >= kCardCount) {
      ADD_FAILURE() << "the position holds more than 52 cards";
      return id;
    }
    CardDataType& r = s.SequenceCardDataType[static_cast<size_t>(id)];
    r._suit = c.first;
    r._value = c.second;
    r._Color = cards::colorOfSuit(c.first);
    r._rowInt = row;
    r._isReverse = false;
    r._WhichLine = id;
    s.POSX[static_cast<size_t>(id)] = at.x;
    s.POSY[static_cast<size_t>(id)] = at.y;
    s.Zorder[static_cast<size_t>(id)] = z;
    return id++;
  };
  for (int i = 1; i <= kColumnCount; ++i) {
    for (size_t j = 0; j < p.columns[i].size(); ++j)
      s.RowDataDic[i].push_back(put(p.columns[i][j], i,
                                    {static_cast<float>(columnX(i)), columnCardY(static_cast<int>(j))},
                                    static_cast<int>(j) + 1));
  }
  for (int i = kFirstCell; i <= kLastCell; ++i)
    for (const Card& c : p.cells[i]) {
      const int n = put(c, i, pileBasePosition(i), 1);
      s.SequenceCardDataType[static_cast<size_t>(n)]._isReverse = true;
      s.RowDataDic[i].push_back(n);
    }
  for (int k = 1; k <= kFoundationCount; ++k)
    for (size_t j = 0; j < p.foundations[k].size(); ++j) {
      const int n = put(p.foundations[k][j], kFoundationRow, foundationPosition(k), 10 + static_cast<int>(j));
      s.CollectCard[k].push_back(s.SequenceCardDataType[static_cast<size_t>(n)]);
    }
  // The marks: each column's movable run.
  Tags tags;
  Board b;
  b.cards = &s.SequenceCardDataType;
  b.piles = s.RowDataDic;
  b.foundations = s.CollectCard;
  b.tags = &tags;
  for (int i = 1; i <= kColumnCount; ++i) markMovableRun(b, i);
  for (int i = 1; i <= kPileCount; ++i)
    s.CardRowTag.push_back(isCell(i) || s.RowDataDic[i].empty() ? kOpenPileTag : kColumnTagDealt);
  for (int k = 1; k <= kFoundationCount; ++k)
    s.CardSpriteTag.push_back(s.CollectCard[k].empty() ? kFoundationTagEmpty : kFoundationTagHolds);
  s.Score = p.score;
  s.moves = moves;
  return s;
}

inline void freshCore() { testing_support::freshCore(3); }

class FreeCellTable : public testing_support::TableTest {
 protected:
  FreeCellTable() : TableTest(3) {}

  // Makes the shuffle give these cards at these ids; the other ids get the remaining cards in
  // the rank-grouped order the shuffle draws from.
  void scriptDeal(const std::map<int, Card>& placed) {
    std::vector<Card> base;
    for (const CardDataType& c : freecell::rankGroupedDeck()) base.push_back({c._suit, c._value});
    engine::Random::instance().scriptGetRandom(testing_support::scriptedDraws(base, placed));
  }

  void start() { h.startScene(FreeCell::createScene()); }
  // Dealt, its first snapshot taken and touches back.
  void startPlaying() {
    start();
    h.advance(7.25);
  }
  // The position as a saved game resumed (its history: `before` earlier snapshots of the same
  // position, then this one), touches ready.
  void startAt(const Position& p, int movesBefore = 0) {
    std::vector<FreeCellUserData> history;
    for (int m = 0; m <= movesBefore; ++m) history.push_back(snapshotOf(p, m));
    VFreeCellUserData.load(history);
    h.store().setInt("GameBackground_freecell", 1);
    app::writeGameString(app::Game::FreeCell, "IsFirstTime", "1");
    app::writeGameString(app::Game::FreeCell, "Totalmoves", std::to_string(movesBefore));
    start();
    h.advance(0.35);
  }
  FreeCell& t() { return *std::static_pointer_cast<FreeCell>(h.runningScene()->getChildren().front()); }

  engine::Vec2 pos(int id) { return t().cardSprites[static_cast<size_t>(id)]->getPosition(); }
  int idOf(Card c) {
    for (int n = 0; n < 52; ++n)
      if (t().card(n)._suit == c.first && t().card(n)._value == c.second) return n;
    return -1;
  }
  // A point on a card that no card below it in its column covers.
  engine::Vec2 grip(int id) { return pos(id) + engine::Vec2(0, 25); }
  engine::Vec2 grip(Card c) { return grip(idOf(c)); }
  // Taps, then waits until the move has ended and touches are back.
  void play(engine::Vec2 p) {
    h.tap(p);
    h.advance(1.0);
  }
  void drop(Card c, engine::Vec2 to) {
    h.drag(grip(c), to);
    h.advance(1.0);
  }
  engine::Vec2 hud(int button) { return t().hudButtons[static_cast<size_t>(button)]->getPosition(); }
  engine::Vec2 foundation(int k) { return t().foundationBases[static_cast<size_t>(k)]->getPosition(); }
  engine::Vec2 base(int pile) { return t().pileBases[static_cast<size_t>(pile)]->getPosition(); }
  std::vector<int> pile(int i) { return t().piles[i]; }

  // The history's invariant: element i was taken after i moves, the last is the table shown.
  void expectHistoryInStep() {
    ASSERT_NO_FATAL_FAILURE(expectMovesInStep(VFreeCellUserData, t().moves));
    EXPECT_EQ(VFreeCellUserData.back().SequenceCardDataType, _SequenceCardDataType);
  }
};

}  // namespace freecell_testing
