/*
 * Decides and records the game's moves on a Board without touching a sprite. Each pile is a vector
 * with its top card last. A picked run comes from runFrom, gets a target from findTapTarget or is
 * checked by isLegal, and is carried over by applyMove; takeOffRun then removes a finished run.
 * The Board is passed as const, yet several functions write cards, piles and tags through it, so
 * const promises nothing about the table.
 */
#include "games/spider/spider_rules.h"

#include <algorithm>

namespace spider {
namespace {

// Ids 103 down to 50 are the 54 column cards; 49 to 0 stay in the stock.
constexpr int kFirstColumnId = 103, kLastColumnId = 50;
constexpr int kFirstFourColumns = 4;  // columns 1..4 get one card more
constexpr int kStockStepOffset = 60;

bool faceUp(const Board& board, int id) { return board.card(id)._isReverse; }

void removeCards(std::vector<int>& pile, const std::vector<int>& cards) {
  pile.erase(std::remove_if(pile.begin(), pile.end(),
                            [&](int c) { return std::find(cards.begin(), cards.end(), c) != cards.end(); }),
             pile.end());
}

// An uncovered card that was greyed: the column's marks are made again from its cards.
void regrey(const Board& board, int column) {
  // CardTouchUpdate1 only adds marks, so old ones must be cleared first.
  for (int c : board.pile(column))
    if (faceUp(board, c)) board.tag(c) = kTagInPlay;
  CardTouchUpdate1(board, column);
}

}  // namespace

std::vector<CardDataType> baseDeck(int mode) {
  std::vector<CardDataType> deck;
  deck.reserve(kCardCount);
  for (int i = 1; i <= kCardCount; ++i) {
    CardDataType c;
    c._suit = kSuit;
    // Card 13 gets 13 instead of 0, and card 14 starts again at 1.
    c._value = i % kRunLength == 0 ? kRunLength : i % kRunLength;
    c._Color = kColor;
    deck.push_back(c);
  }
  return mode == 2 ? cards::groupByRank(deck) : deck;
}

std::vector<DealtCard> dealOrder() {
  std::vector<DealtCard> order;
  order.reserve(kCardCount);
  std::array<int, kColumnCount + 1> filled{};
  int z = 1;
  int column = kFirstFourColumns;
  // Ids 103 to 100 go to columns 4 to 1, then 99 starts a row at column 10. Columns 1 to 4 so end
  // with six cards, the others with five, and ids 59 to 50 form the face-up last row.
  for (int id = kFirstColumnId; id >= kLastColumnId; --id) {
    order.push_back({id, column, filled[static_cast<size_t>(column)]++, z, kFirstColumnId - id,
                     id < kLastColumnId + kColumnCount});
    if (column == 1) {
      ++z;
      column = kColumnCount;
    } else {
      --column;
    }
  }
  for (int id = 0; id < kStockPileCount * kStockPileSize; ++id)
    order.push_back({id, kFirstStockPile + id / kStockPileSize, id % kStockPileSize, kStockZ, id + kStockStepOffset,
                     false});
  return order;
}

bool pickable(const Board& board, int id) { return faceUp(board, id) && board.tag(id) != kTagGreyed; }

// Follows ranks only, not suits: from the 9 in 9 8 7 5 it returns 9 8 7. A j outside the column
// gives an empty run.
std::vector<int> runFrom(const Board& board, int column, int j) {
  const std::vector<int>& col = board.pile(column);
  std::vector<int> run;
  if (j < 0 || j >= static_cast<int>(col.size())) return run;
  run.push_back(col[static_cast<size_t>(j)]);
  for (size_t k = static_cast<size_t>(j) + 1; k < col.size(); ++k) {
    if (board.card(col[k])._value != board.card(col[k - 1])._value - 1) break;
    run.push_back(col[k]);
  }
  return run;
}

// An empty column takes any run; elsewhere the run's first card must be one lower than the top, as
// a 7 on an 8.
bool isLegal(const Board& board, const std::vector<int>& run, Target target) {
  if (run.empty() || !isColumn(target.column)) return false;
  const std::vector<int>& col = board.pile(target.column);
  if (target.empty) return col.empty();
  return !col.empty() && board.card(run.front())._value == board.card(col.back())._value - 1;
}

// Occupied columns come first, the lowest number winning, and an empty column is used only when
// none fits.
std::optional<Target> findTapTarget(const Board& board, const std::vector<int>& run, int sourceColumn) {
  for (int k = 1; k <= kColumnCount; ++k) {
    const int top = board.top(k);
    if (k == sourceColumn || top < 0 || !faceUp(board, top)) continue;
    if (isLegal(board, run, {k, false})) return Target{k, false};
  }
  for (int k = 1; k <= kColumnCount; ++k)
    if (board.pile(k).empty() && board.columnTag(k) == kColumnTagEmpty && isLegal(board, run, {k, true}))
      return Target{k, true};
  return std::nullopt;
}

bool GetRowIsBlank(const Board& board) {
  for (int k = 1; k <= kColumnCount; ++k)
    if (board.pile(k).empty()) return true;
  return false;
}

// Source and target must differ: the run is appended before it is removed by id, so in one and the
// same pile both copies would go.
MoveResult applyMove(const Board& board, const std::vector<int>& run, int source, Target target,
                     std::vector<int>& opened) {
  MoveResult result;
  for (int c : run) {
    board.pile(target.column).push_back(c);
    board.card(c)._rowInt = target.column;
  }
  std::vector<int>& from = board.pile(source);
  removeCards(from, run);
  board.columnTag(target.column) = kColumnTagHolds;
  if (from.empty()) {
    board.columnTag(source) = kColumnTagEmpty;
    result.sourceEmptied = true;
    return result;
  }
  const int top = from.back();
  if (!faceUp(board, top)) {
    board.card(top)._isReverse = true;
    opened.push_back(top);
    result.turned = top;
  }
  // In 10 9 4 the 10 and 9 are grey; once the 4 leaves, they end the column in sequence and regrey
  // frees both.
  if (board.tag(top) == kTagGreyed) {
    regrey(board, source);
    result.ungreyed = true;
  }
  return result;
}

// Goes back from the end to the first break in rank and greys the face-up cards from there on. In
// 6 9 8 the 6 is greyed.
void CardTouchUpdate1(const Board& board, int column) {
  const std::vector<int>& col = board.pile(column);
  if (col.size() < 2 || !faceUp(board, col.back())) return;
  for (int i = static_cast<int>(col.size()) - 2; i >= 0; --i) {
    const int c = col[static_cast<size_t>(i)];
    if (!faceUp(board, c)) return;
    if (board.card(c)._value == board.card(col[static_cast<size_t>(i) + 1])._value + 1) continue;
    for (int g = i; g >= 0; --g) {
      const int above = col[static_cast<size_t>(g)];
      if (faceUp(board, above)) board.tag(above) = kTagGreyed;
    }
    return;
  }
}

// For one card just dealt: if it continues the column, the marks already there stay right; if not,
// each face-up card before it goes grey.
void CardTouchUpdate(const Board& board, int column) {
  const std::vector<int>& col = board.pile(column);
  if (col.size() < 2) return;
  const int top = col.back();
  if (board.card(col[col.size() - 2])._value == board.card(top)._value + 1) return;
  for (size_t i = 0; i + 1 < col.size(); ++i)
    if (faceUp(board, col[i])) board.tag(col[i]) = kTagGreyed;
}

std::vector<int> dealStock(const Board& board, int pile) {
  std::vector<int> dealt = board.pile(pile);
  if (dealt.size() > static_cast<size_t>(kColumnCount)) dealt.resize(kColumnCount);
  for (size_t i = 0; i < dealt.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    board.pile(column).push_back(dealt[i]);
    board.card(dealt[i])._rowInt = column;
    board.card(dealt[i])._isReverse = true;
  }
  removeCards(board.pile(pile), dealt);
  for (size_t i = 0; i < dealt.size(); ++i) CardTouchUpdate(board, static_cast<int>(i) + 1);
  return dealt;
}

// Reads from the end, so the result starts with the Ace; a single wrong rank gives an empty
// result.
std::vector<int> completedRun(const Board& board, int column) {
  const std::vector<int>& col = board.pile(column);
  if (!isColumn(column) || col.size() < static_cast<size_t>(kRunLength)) return {};
  std::vector<int> run;
  for (int i = 0; i < kRunLength; ++i) {
    const int c = col[col.size() - 1 - static_cast<size_t>(i)];
    if (board.card(c)._value != kAce + i) return {};
    run.push_back(c);
  }
  return run;
}

std::optional<RunOff> takeOffRun(const Board& board, int column) {
  std::vector<int> run = completedRun(board, column);
  if (run.empty()) return std::nullopt;
  RunOff off;
  off.column = column;
  for (int c : run) {
    board.card(c)._isReverse = false;
    board.tag(c) = kTagDone;
  }
  std::vector<int>& col = board.pile(column);
  removeCards(col, run);
  off.cards = std::move(run);
  if (col.empty()) {
    board.columnTag(column) = kColumnTagEmpty;
    return off;
  }
  board.columnTag(column) = kColumnTagHolds;
  off.newTop = col.back();
  board.card(off.newTop)._isReverse = true;
  if (board.tag(off.newTop) == kTagGreyed) {
    regrey(board, column);
    off.ungreyed = true;
  }
  return off;
}

Hint findHint(const Board& board, int stockLeft) {
  Hint hint;
  for (int a = 1; a <= kColumnCount; ++a) {
    const std::vector<int>& col = board.pile(a);
    // The first pickable card starts the column's longest movable run, and shorter ones aren't
    // tried.
    auto first = std::find_if(col.begin(), col.end(), [&](int c) { return pickable(board, c); });
    if (first == col.end()) continue;
    const int j = static_cast<int>(first - col.begin());
    std::vector<int> run = runFrom(board, a, j);
    // A King can only go to an empty column, which would change nothing when its run is the whole
    // column.
    if (board.card(run.front())._value == kKing && board.card(col.front())._value == kKing) continue;
    if (std::optional<Target> t = findTapTarget(board, run, a)) {
      hint.kind = Hint::Kind::Move;
      hint.column = a;
      hint.j = j;
      hint.run = std::move(run);
      hint.target = *t;
      return hint;
    }
  }
  hint.kind = stockLeft >= 1 ? Hint::Kind::StockGlow : Hint::Kind::NoMove;
  return hint;
}

}  // namespace spider
