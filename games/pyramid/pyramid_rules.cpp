/*
 * Works out Pyramid's moves directly on the caller's lists: Table holds references, so even a
 * const Table lets these functions change cards, piles and counters. What is free is tracked in
 * two ways, by cover pairs for ids below 28 and by the _isReverse flag for pile cards. A removal
 * takes removeCards and then clearCovers, without which the cards underneath stay blocked;
 * scoreRemoval must follow removeCards because it reads the removed marks. The hint search builds
 * on the same free-card and match tests, and snapshotProblem tests a loaded position for the state
 * these functions maintain.
 */
#include "games/pyramid/pyramid_rules.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "app/save_codec.h"

namespace pyramid {
namespace {

// The covers a pyramid card has at the deal: the two cards of the next row down.
ValueData dealtCovers(int id) {
  // Row r holds r ids, so the card below left is r further on: id 4 in row 3 gets covers 7 and 8.
  // Row 7 and the pile ids get {0, 0}.
  const int r = rowOfId(id);
  if (r < 1 || r > kCoveredRows) return {};
  return {id + r, id + r + 1};
}

// Takes `id` off the top of `pile` when it lies there; the new top becomes playable.
int takeTop(const Table& t, std::vector<int>& pile, int id) {
  // An id that is not on top leaves the pile untouched, so removeCards can offer each id to both
  // piles without knowing where it lies.
  if (pile.empty() || pile.back() != id) return kNone;
  pile.pop_back();
  if (pile.empty()) return kNone;
  t.card(pile.back())._isReverse = true;
  return pile.back();
}

}  // namespace

int firstIdOfRow(int row) { return row * (row - 1) / 2; }

// The first id of the next row is the exclusive end, so row 7 ends before firstIdOfRow(8) = 28 and
// ids from 28 on give 0.
int rowOfId(int id) {
  for (int r = 1; r <= kRowCount; ++r)
    if (id >= firstIdOfRow(r) && id < firstIdOfRow(r + 1)) return r;
  return 0;
}

// Suits and values are left as they are; t.cards must already hold 52 entries, since only the
// other lists are refilled here.
void deal(const Table& t) {
  t.covers.assign(kCardCount, ValueData{});
  t.opened.clear();
  t.stock.clear();
  t.waste.clear();
  for (int r = 1; r <= kRowCount; ++r) t.rows[r].clear();
  for (int id = 0; id < kCardCount; ++id) {
    CardDataType& c = t.card(id);
    c._WhichLine = id;
    c._rowInt = kPileRow;
    c._isReverse = false;
  }
  for (int id = 0; id < kPyramidCards; ++id) {
    CardDataType& c = t.card(id);
    c._rowInt = rowOfId(id);
    c._isReverse = true;
    t.covers[static_cast<size_t>(id)] = dealtCovers(id);
    t.rows[c._rowInt].push_back(id);
    t.opened.push_back(id);
  }
  t.opened.push_back(kStockFirst);
  t.card(kStockFirst)._isReverse = true;
  // Pushed from 51 down so that 28, the card just marked playable, ends at the back, which is the
  // top.
  for (int id = kCardCount - 1; id >= kStockFirst; --id) t.stock.push_back(id);
  t.rowCount = kRowCount;
  t.recyclesLeft = kRecycles;
}

bool isFree(const Table& t, int id) {
  if (id < 0 || id >= kCardCount || t.removed(id)) return false;
  if (id < kPyramidCards) {
    const ValueData& v = t.covers[static_cast<size_t>(id)];
    // Zero can stand for "no cover" although it is also the apex's id, because the apex never lies
    // on another card.
    return v.LeftInt == 0 && v.RightInt == 0;
  }
  // Pile cards have no covers; their flag moves with the pile's top in takeTop, drawCard and
  // recycle.
  return t.card(id)._isReverse;
}

std::vector<int> freeCards(const Table& t, int except) {
  std::vector<int> free;
  for (int id = 0; id < kCardCount; ++id)
    if (id != except && isFree(t, id)) free.push_back(id);
  return free;
}

bool isMatch(const Table& t, int selected, int partner) {
  if (partner == kNone) return t.card(selected)._value == kKing;
  return t.card(selected)._value + t.card(partner)._value == kPairSum;
}

int tapPartner(const Table& t, int selected, const std::vector<int>& candidates) {
  for (int c : candidates)
    if (c != selected && isMatch(t, selected, c)) return c;
  return kNone;
}

// Both cards should be free: a pile card below the top would be marked removed yet stay listed in
// its pile. With one card from each pile, both result fields can be set.
Removal removeCards(const Table& t, int selected, int partner) {
  Removal r;
  for (int id : {selected, partner})
    if (id != kNone) t.card(id)._rowInt = kRemovedRow;
  for (int id : {selected, partner}) {
    if (id == kNone) continue;
    int top = takeTop(t, t.stock, id);
    if (top != kNone) r.stockTurned = top;
  }
  for (int id : {selected, partner}) {
    if (id == kNone) continue;
    int top = takeTop(t, t.waste, id);
    if (top != kNone) r.wasteUncovered = top;
  }
  return r;
}

// A lone King passes kNone as b, and -1 equals no stored cover. Removing 21 and 22 zeroes both
// covers of card 15 and so frees it.
void clearCovers(std::vector<ValueData>& covers, int a, int b) {
  const int last = std::min(kLastCoveredId, static_cast<int>(covers.size()) - 1);
  for (int id = 0; id <= last; ++id) {
    ValueData& v = covers[static_cast<size_t>(id)];
    if (v.LeftInt == a || v.LeftInt == b) v.LeftInt = 0;
    if (v.RightInt == a || v.RightInt == b) v.RightInt = 0;
  }
}

RemovalPoints scoreRemoval(const Table& t) {
  RemovalPoints p;
  if (t.rowCount < 1 || t.rowCount > kRowCount) return p;
  const std::vector<int>& row = t.rows[t.rowCount];
  if (!std::all_of(row.begin(), row.end(), [&](int id) { return t.removed(id); })) return p;
  p.bonusRow = t.rowCount;
  p.bonus = kRowBonus[t.rowCount];
  // Lowered through the reference, so the next call tests the row above. Clearing row 7 returns 50
  // points plus a bonus of 500 and leaves rowCount at 6.
  --t.rowCount;
  return p;
}

bool isWon(const Table& t) {
  for (int id = 0; id < kPyramidCards; ++id)
    if (!t.removed(id)) return false;
  return true;
}

DrawKind drawKind(const Table& t) {
  if (!t.stock.empty()) return DrawKind::Draw;
  if (!t.waste.empty() && t.recyclesLeft > 0) return DrawKind::Recycle;
  return DrawKind::NoMove;
}

Drawn drawCard(const Table& t) {
  Drawn d;
  if (t.stock.empty()) return d;
  d.card = t.stock.back();
  if (!t.waste.empty()) {
    d.coveredTop = t.waste.back();
    // The old waste top loses its flag before the new card goes on, or isFree would accept a
    // buried card.
    t.card(d.coveredTop)._isReverse = false;
  }
  t.waste.push_back(d.card);
  t.card(d.card)._isReverse = true;
  t.stock.pop_back();
  if (!t.stock.empty()) {
    d.newTop = t.stock.back();
    t.card(d.newTop)._isReverse = true;
  }
  return d;
}

// The caller asks drawKind first; the test here only keeps the counter from going below zero. A
// waste of 28, 29, 30 becomes a stock of 30, 29, 28 with 28 on top. The waste ends empty, so a
// caller that needs its old order copies it beforehand.
void recycle(const Table& t) {
  if (t.recyclesLeft > 0) --t.recyclesLeft;
  for (auto it = t.waste.rbegin(); it != t.waste.rend(); ++it) {
    t.stock.push_back(*it);
    t.card(*it)._isReverse = false;
  }
  t.waste.clear();
  if (!t.stock.empty()) t.card(t.stock.back())._isReverse = true;
}

Hint findHint(const Table& t) {
  Hint h;
  const std::vector<int> free = freeCards(t);
  for (int c : free) {
    if (t.card(c)._value == kKing) {
      h.kind = Hint::Kind::King;
      h.card = c;
      return h;
    }
    // Free cards come in id order and matching is symmetric, so a partner found here has a higher
    // id than c; a lower one would have ended the search earlier.
    const int p = tapPartner(t, c, free);
    if (p != kNone) {
      h.kind = Hint::Kind::Pair;
      h.card = c;
      h.partner = p;
      return h;
    }
  }
  h.kind = (t.recyclesLeft == 0 && t.stock.empty()) ? Hint::Kind::NoMove : Hint::Kind::Draw;
  return h;
}

std::string snapshotProblem(const PyramidUserData& s) {
  std::string fault = app::snapshotFault(s);
  if (!fault.empty()) return fault;
  // The size checks come before the loops and the removed lambda, which index by card id.
  if (s.SequenceCardDataType.size() != kCardCount) return "not 52 cards";
  std::set<std::pair<int, int>> deck;
  for (const CardDataType& c : s.SequenceCardDataType) {
    if (c._suit < 1 || c._suit > 4 || c._value < 1 || c._value > kKing) return "a card outside the deck";
    // With 52 cards, suits 1 to 4 and values 1 to 13, having no duplicate proves that every card
    // is present once.
    if (!deck.insert({c._suit, c._value}).second) return "a card twice in the deal";
  }
  if (s.ValueData.size() != kCardCount) return "a cover table of the wrong length";
  if (s.POSX.size() != kCardCount || s.POSY.size() != kCardCount || s.Zorder.size() != kCardCount)
    return "positions of the wrong length";
  if (!cards::positionsNearTable(s.POSX, s.POSY)) return "a card position far off the table";
  if (s.RowCount < 0 || s.RowCount > kRowCount) return "a bonus row out of range";
  if (s.Swipint < 0 || s.Swipint > kRecycles) return "recycles out of range";
  auto removed = [&](int id) { return s.SequenceCardDataType[static_cast<size_t>(id)]._rowInt == kRemovedRow; };

  for (int r = 1; r <= kRowCount; ++r) {
    const std::vector<int>& row = s.RowDataDic[r];
    if (static_cast<int>(row.size()) != r) return "a row of the wrong length";
    for (int k = 0; k < r; ++k)
      if (row[static_cast<size_t>(k)] != firstIdOfRow(r) + k) return "a row holding another row's card";
  }
  for (int id = 0; id < kPyramidCards; ++id) {
    const CardDataType& c = s.SequenceCardDataType[static_cast<size_t>(id)];
    if (c._rowInt != kRemovedRow && c._rowInt != rowOfId(id)) return "a pyramid card off its row";
    const ValueData dealt = dealtCovers(id);
    const ValueData& v = s.ValueData[static_cast<size_t>(id)];
    // While card 21 is in play, card 15 must list it as its left cover; once 21 is removed, the
    // entry must be 0.
    const bool leftOk = dealt.LeftInt == 0 ? v.LeftInt == 0 : v.LeftInt == (removed(dealt.LeftInt) ? 0 : dealt.LeftInt);
    const bool rightOk =
        dealt.RightInt == 0 ? v.RightInt == 0 : v.RightInt == (removed(dealt.RightInt) ? 0 : dealt.RightInt);
    if (!leftOk || !rightOk) return "a cover that disagrees with the cards in play";
    if (removed(id) && (v.LeftInt != 0 || v.RightInt != 0)) return "a covered card removed";
  }
  for (int id = kPyramidCards; id < kCardCount; ++id) {
    const ValueData& v = s.ValueData[static_cast<size_t>(id)];
    if (v.LeftInt != 0 || v.RightInt != 0) return "a cover on a pile card";
  }
  // With RowCount 5, rows 6 and 7 must be fully removed. The row check above has already limited
  // these ids to 0..27.
  for (int r = s.RowCount + 1; r <= kRowCount; ++r)
    for (int id : s.RowDataDic[r])
      if (!removed(id)) return "a card left below the bonus row";

  std::array<int, kCardCount> seen{};
  for (const std::vector<int>* pile : {&s.StartCardItems, &s.EndCardItems}) {
    for (size_t k = 0; k < pile->size(); ++k) {
      const int id = (*pile)[k];
      if (id < kStockFirst || id >= kCardCount) return "a pyramid card on a pile";
      // The count runs across both piles, so a card listed in the stock and again in the waste is
      // caught too.
      if (++seen[static_cast<size_t>(id)] != 1) return "a pile card twice";
      const CardDataType& c = s.SequenceCardDataType[static_cast<size_t>(id)];
      if (c._rowInt != kPileRow) return "a pile card marked off its pile";
      if (c._isReverse != (k + 1 == pile->size())) return "a pile whose playable card is not its top";
    }
  }
  for (int id = kStockFirst; id < kCardCount; ++id)
    if (seen[static_cast<size_t>(id)] == 0 && !removed(id)) return "a card in no pile";
  return "";
}

}  // namespace pyramid
