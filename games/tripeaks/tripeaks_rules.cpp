/*
 * Decides and records moves by working straight on the scene's own lists through the references in
 * `Table`, so a change made here is at once the table's state. `deal` comes first, since it sizes
 * the cover table that the later functions index by id. Until the result of `coverTable` replaces
 * those zeros, every tableau card counts as uncovered. After that, `uncover` clears covers as
 * cards leave, and picks, hints and the win test read the outcome from covers, `_rowInt` and
 * `_isReverse`.
 */
#include "games/tripeaks/tripeaks_rules.h"

#include <algorithm>

namespace tripeaks {

int rowOfId(int id) {
  if (id < 0 || id >= kTableauCards) return 0;
  if (id < 3) return 1;
  if (id < 9) return 2;
  if (id < kBaseRowFirst) return 3;
  return 4;
}

// Ranks are left as shuffled. Every card starts as stock, then the tableau and the first waste
// card are overridden.
void deal(const Table& t) {
  t.covers.assign(kCardCount, ValueData{});
  t.opened.clear();
  t.stock.clear();
  t.waste.clear();
  for (int id = 0; id < kCardCount; ++id) {
    CardDataType& c = t.card(id);
    c._WhichLine = id;
    c._rowInt = kStockRow;
    c._isReverse = false;
  }
  for (int id = 0; id < kTableauCards; ++id) t.card(id)._rowInt = rowOfId(id);
  for (int id = kBaseRowFirst; id < kTableauCards; ++id) {
    t.opened.push_back(id);
    t.card(id)._isReverse = true;
  }
  t.opened.push_back(kWasteStart);
  t.card(kWasteStart)._rowInt = kWasteRow;
  t.waste.push_back(kWasteStart);
  for (int id = kStockFirst; id < kCardCount; ++id) t.stock.push_back(id);
}

bool overlaps(const Box& a, const Box& b) {
  return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

std::vector<ValueData> coverTable(const std::array<Box, kTableauCards>& boxes) {
  std::vector<ValueData> covers(kCardCount);
  for (int i = 0; i < kCoverable; ++i) {
    ValueData& v = covers[static_cast<size_t>(i)];
    for (int j = i + 1; j < kTableauCards; ++j) {
      if (!overlaps(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)])) continue;
      // Zero can stand for no cover because j is at least 1, so card 0 never covers another. A
      // third overlap is dropped.
      if (v.LeftInt == 0) v.LeftInt = j;
      else if (v.RightInt == 0) v.RightInt = j;
    }
  }
  return covers;
}

namespace {

bool uncovered(const Table& t, int id) {
  const ValueData& v = t.covers[static_cast<size_t>(id)];
  return v.LeftInt == 0 && v.RightInt == 0;
}

}  // namespace

bool isFree(const Table& t, int id) {
  return id >= 0 && id < kTableauCards && uncovered(t, id) && t.card(id)._rowInt != kWasteRow;
}

std::vector<int> freeCards(const Table& t) {
  std::vector<int> free;
  for (int id = 0; id < kTableauCards; ++id)
    if (isFree(t, id)) free.push_back(id);
  return free;
}

// Stock cards rest on the mark alone, so none can be picked before `markStockTop` has run.
bool canPick(const Table& t, int id) {
  if (id < 0 || id >= kCardCount) return false;
  const CardDataType& c = t.card(id);
  if (c._rowInt == kWasteRow) return false;
  if (id <= kWasteStart) return uncovered(t, id);
  return c._isReverse;
}

// The ends wrap: a King (13) accepts 1 or 12, an Ace (1) accepts 2 or 13.
bool fits(int value, int wasteTopValue) {
  const int up = value == kKing ? kAce : value + 1;
  const int down = value == kAce ? kKing : value - 1;
  return wasteTopValue == up || wasteTopValue == down;
}

bool fitsWaste(const Table& t, int id) {
  const int top = t.wasteTop();
  return top != kNone && fits(t.card(id)._value, t.card(top)._value);
}

// With covers {9, 10}, removing 9 leaves {0, 10} and frees nothing; removing 10 then gives {0, 0}
// and returns the card.
std::vector<int> uncover(const Table& t, int id) {
  std::vector<int> newlyOpened;
  for (int i = 0; i < kCoverable; ++i) {
    ValueData& v = t.covers[static_cast<size_t>(i)];
    if (v.LeftInt == id) v.LeftInt = 0;
    else if (v.RightInt == id) v.RightInt = 0;
    // A card already played lies on the waste with no covers left; it is not turned again.
    CardDataType& c = t.card(i);
    if (v.LeftInt == 0 && v.RightInt == 0 && c._rowInt != kWasteRow && !c._isReverse) {
      c._isReverse = true;
      newlyOpened.push_back(i);
    }
  }
  t.opened.insert(t.opened.end(), newlyOpened.begin(), newlyOpened.end());
  return newlyOpened;
}

void putOnWaste(const Table& t, int id) {
  CardDataType& c = t.card(id);
  // A tableau card is already listed from when it was turned, so `opened` can hold an id twice.
  t.opened.push_back(id);
  t.waste.push_back(id);
  c._rowInt = kWasteRow;
  c._isReverse = false;
}

std::vector<int> play(const Table& t, int id) {
  // Uncovering first lists the freed cards in `opened` ahead of the played one.
  std::vector<int> freed = uncover(t, id);
  putOnWaste(t, id);
  return freed;
}

// The next top stays unmarked, and so cannot be picked, until `markStockTop` runs again.
int draw(const Table& t) {
  if (t.stock.empty()) return kNone;
  const int id = t.stock.front();
  t.stock.erase(t.stock.begin());
  putOnWaste(t, id);
  return id;
}

void markStockTop(const Table& t) {
  for (int id : t.stock) t.card(id)._isReverse = false;
  if (!t.stock.empty()) t.card(t.stock.front())._isReverse = true;
}

// Cards left in the stock do not prevent a win.
bool isWon(const Table& t) {
  for (int id = 0; id < kTableauCards; ++id)
    if (t.card(id)._rowInt != kWasteRow) return false;
  return true;
}

Hint findHint(const Table& t) {
  for (int id : freeCards(t))
    if (fitsWaste(t, id)) return {Hint::Kind::Card, id};
  if (!t.stock.empty()) return {Hint::Kind::Stock, kNone};
  return {};
}

int scoreAfterUndo(int score, const std::vector<ScoreData>& events) {
  for (const ScoreData& e : events) score -= e.SocreInt;
  // A score of 50 less one event of 100 gives 0, not -50.
  return std::max(score, 0);
}

}  // namespace tripeaks
