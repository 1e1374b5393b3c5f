#pragma once

// Tripeaks' rules as plain functions over the position: the deal, the cover table
// found from the cards' boxes, which cards are free and may be picked, the rank rule, what a
// play and a draw change, the win, the hint search and the undo of a move's points. No scene
// type appears here; the table scene asks and animates the answer.
//
// A card is known by its id, its index in the deal (0..51). Ids 0..27 are the three peaks: row 1
// (the peak tops) 0..2, row 2 3..8, row 3 9..17, row 4 (the base row, dealt face up) 18..27; id
// 28 starts the waste; 29..51 are the stock, 29 on top. A card's `_rowInt` is its tableau row,
// 10 on the stock and -1 on the waste; `_isReverse` marks a playable card: a face-up tableau card
// and the stock's top card.

#include <array>
#include <vector>

#include "app/records.h"
#include "games/cards/cards.h"

namespace tripeaks {

inline constexpr int kCardCount = 52;
inline constexpr int kTableauCards = 28;  // ids 0..27
inline constexpr int kCoverable = 18;     // ids 0..17 lie under the next row
inline constexpr int kBaseRowFirst = 18;  // ids 18..27
inline constexpr int kWasteStart = 28;    // the first waste card
inline constexpr int kStockFirst = 29;    // ids 29..51, 29 on top
inline constexpr int kStockCount = kCardCount - kStockFirst;
inline constexpr int kStockRow = 10;
inline constexpr int kWasteRow = -1;
inline constexpr int kAce = 1;
inline constexpr int kKing = 13;
inline constexpr int kNone = -1;  // no card
inline constexpr int kPlayPoints = 100;  // a tableau card played to the waste

int rowOfId(int id);  // 1..4 for a tableau id, 0 otherwise

// --- The position ---------------------------------------------------------------------------

// The table as the scene keeps it: references to its lists, nothing copied.
struct Table {
  std::vector<CardDataType>& cards;  // by id
  std::vector<ValueData>& covers;    // by id: the two tableau cards lying on it, 0 once gone
  std::vector<int>& stock;           // [0] = top, the card drawn next
  std::vector<int>& waste;           // last = top
  std::vector<int>& opened;          // cards shown face up, in the order they were turned

  CardDataType& card(int id) const { return cards[static_cast<size_t>(id)]; }
  int wasteTop() const { return waste.empty() ? kNone : waste.back(); }
};

// Lays out a new deal over the 52 shuffled cards: every `_WhichLine` its id, the tableau rows,
// the base row face up and playable, card 28 on the waste, the stock 29..51 (none playable until
// the fan marks its top), `opened` = 18..27 then 28, and an empty cover table of 52 entries.
void deal(const Table& t);

// A card's box on the table, in any one space.
struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
// Touching edges count as overlapping.
bool overlaps(const Box& a, const Box& b);

// The cover table of the tableau: for each card i of rows 1..3, the first two cards j > i, in id
// order, whose boxes overlap its own (0 for none); entries 18..51 are {0, 0}.
std::vector<ValueData> coverTable(const std::array<Box, kTableauCards>& boxes);

// A tableau card with both its covers gone that has not been played.
bool isFree(const Table& t, int id);
// The free tableau cards in id order.
std::vector<int> freeCards(const Table& t);
// Whether a touch-down may pick the card: a card up to 28 with both covers gone that is not on
// the waste (so a free tableau card), or a playable card from 29 that is not on the waste (the
// stock's top).
bool canPick(const Table& t, int id);

// The rank rule: one above or one below the waste top, a King and an Ace being neighbours.
bool fits(int value, int wasteTopValue);
bool fitsWaste(const Table& t, int id);

// --- Play and draw --------------------------------------------------------------------------

// Takes the card off the tableau: the covers it made go, and every card of rows 1..3 still on
// the tableau whose covers are now both gone is marked playable. Returns the cards newly
// marked, in id order (each once); they are appended to `opened`.
std::vector<int> uncover(const Table& t, int id);

// The card goes onto the waste: row -1, no longer playable, and into `opened`.
void putOnWaste(const Table& t, int id);

// A legal tableau play: uncovers (as above), then the card goes onto the waste (row -1, no
// longer playable) and into `opened`. Returns the cards it freed.
std::vector<int> play(const Table& t, int id);

// A draw: the stock's top goes onto the waste (row -1, not playable) and into `opened`. Returns
// the card drawn, kNone on an empty stock.
int draw(const Table& t);
// The stock as fanned: none playable but its top.
void markStockTop(const Table& t);

// Every tableau card is on the waste.
bool isWon(const Table& t);

// --- Hints ----------------------------------------------------------------------------------

struct Hint {
  enum class Kind {
    Card,    // a free card fits the waste top
    Stock,   // nothing fits, but the stock can be drawn
    NoMove,  // nothing fits and the stock is empty
  };
  Kind kind = Kind::NoMove;
  int card = kNone;
};
// The free card of the lowest id that fits the waste top; else the stock while it has a card.
Hint findHint(const Table& t);

// --- Undo -----------------------------------------------------------------------------------

// The score after taking back a move's score events, never below 0.
int scoreAfterUndo(int score, const std::vector<ScoreData>& events);

}  // namespace tripeaks
