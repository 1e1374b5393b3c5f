#pragma once

// Pyramid's rules as plain functions over the position: the deal's cover table,
// which cards are free, which pairs make 13, what a removal, a draw and a recycle change, the
// points of a removal with the row-clear bonuses, the hint search, the win and the check of a
// snapshot read from a save file. No scene type appears here; the table scene asks and
// animates the answer.
//
// A card is known by its id, its index in the deal (0..51). Ids 0..27 are the pyramid, row r
// (1..7, apex first) holding the r ids from r(r-1)/2; ids 28..51 start in the stock. A card's
// `_rowInt` is its pyramid row, 0 on the stock or the waste, -1 once removed; `_isReverse`
// marks a playable card (every pyramid card, and the top card of the stock and of the waste).

#include <string>
#include <vector>

#include "app/records.h"
#include "games/cards/cards.h"

namespace pyramid {

inline constexpr int kCardCount = 52;
inline constexpr int kPyramidCards = 28;  // ids 0..27
inline constexpr int kRowCount = 7;
inline constexpr int kStockFirst = 28;    // the stock's top card at the deal
inline constexpr int kCoveredRows = 6;    // rows 1..6 lie under the next row
inline constexpr int kLastCoveredId = 20;
inline constexpr int kRemovedRow = -1;
inline constexpr int kPileRow = 0;        // on the stock or the waste
inline constexpr int kKing = 13;
inline constexpr int kPairSum = 13;
inline constexpr int kRecycles = 2;
inline constexpr int kNone = -1;          // no card

inline constexpr int kRemovalPoints = 50;  // a pair or a lone King
// The bonus for clearing row r, [1] the apex .. [7] the bottom row.
inline constexpr int kRowBonus[kRowCount + 1] = {0, 10000, 5000, 3000, 2000, 1500, 1000, 500};

int firstIdOfRow(int row);  // r(r-1)/2
int rowOfId(int id);        // 1..7 for a pyramid id, 0 otherwise

// --- The position ---------------------------------------------------------------------------

// The table as the scene keeps it: references to its lists, nothing copied.
struct Table {
  std::vector<CardDataType>& cards;  // by id
  std::vector<ValueData>& covers;    // by id: the two cards lying on it, 0 once gone
  std::vector<int>* rows;            // [1..7] the ids of each row; removed cards stay listed
  std::vector<int>& stock;           // last = top
  std::vector<int>& waste;           // last = top
  std::vector<int>& opened;          // cards the deal turned face up
  int& rowCount;                     // the row whose clearing earns the next bonus; 0 when all are
  int& recyclesLeft;

  CardDataType& card(int id) const { return cards[static_cast<size_t>(id)]; }
  bool removed(int id) const { return card(id)._rowInt == kRemovedRow; }
};

// Lays out a new deal over the 52 shuffled cards: the ids, rows and cover table of the pyramid,
// every pyramid card and the stock's top (28) playable, the stock 51, 50, .., 28, an empty
// waste, `opened` 0..28, row 7 next for a bonus, two recycles.
void deal(const Table& t);

// A pyramid card with both its covers gone, or the top of the stock or the waste; never a
// removed card.
bool isFree(const Table& t, int id);
// Every free card in id order but `except`: pyramid cards first, then the pile tops.
std::vector<int> freeCards(const Table& t, int except = kNone);

// With no partner: the selected card is a King. Otherwise: the two values add up to 13 (so two
// cards of one value never match, nor does a King with anything).
bool isMatch(const Table& t, int selected, int partner);
// The first card of `candidates` other than `selected` that matches it; kNone when none does.
int tapPartner(const Table& t, int selected, const std::vector<int>& candidates);

// --- Removal --------------------------------------------------------------------------------

struct Removal {
  int stockTurned = kNone;     // the stock's new top, turned face up
  int wasteUncovered = kNone;  // the waste's new top, playable again
};
// Takes one or two free cards off the table: each gets row -1; a pile top leaves its pile (the
// stock first, then the waste) and the card below becomes playable. Their covers go with
// clearCovers.
Removal removeCards(const Table& t, int selected, int partner);
// The covers of rows 1..6 that `a` or `b` made become 0.
void clearCovers(std::vector<ValueData>& covers, int a, int b);

struct RemovalPoints {
  int points = kRemovalPoints;
  int bonusRow = 0;  // the row this removal cleared (0: none)
  int bonus = 0;
};
// The points of a removal just made: 50, and the bonus of row `rowCount` when its last card has
// gone (then the next row up is the bonus row). Rows clear only from the bottom up, and one
// removal completes at most one row, so testing that one row finds every bonus.
RemovalPoints scoreRemoval(const Table& t);

// Every pyramid card is gone (the piles need not be empty).
bool isWon(const Table& t);

// --- Stock and waste ------------------------------------------------------------------------

enum class DrawKind { Draw, Recycle, NoMove };
// What a press of the draw button does: draw while the stock has a card; recycle a non-empty
// waste while a recycle is left; otherwise nothing can come of it.
DrawKind drawKind(const Table& t);

struct Drawn {
  int card = kNone;       // the card moved onto the waste
  int coveredTop = kNone;  // the waste's previous top, no longer playable
  int newTop = kNone;     // the stock's new top, turned face up
};
Drawn drawCard(const Table& t);

// Turns the waste over into the stock (one recycle used): the stock holds the waste in reverse,
// so its top is the earliest drawn card, face up; every other card is face down.
void recycle(const Table& t);

// --- Hints ----------------------------------------------------------------------------------

struct Hint {
  enum class Kind { King, Pair, Draw, NoMove };
  Kind kind = Kind::NoMove;
  int card = kNone;
  int partner = kNone;
};
// The free card of the lowest id that is a King or has a partner (with its partner of the
// lowest id); else the draw button while the stock has a card or a recycle is left; else no
// move.
Hint findHint(const Table& t);

// --- Saved snapshots ------------------------------------------------------------------------

// The first reason a snapshot read from a file cannot be laid out ("" when it can): besides the
// record checks of the store, the cards are one deck; the rows hold their own ids; every card
// 28..51 lies once on the stock or the waste unless removed, and only there; the pile tops are
// playable and the cards below them not; each cover is its covering card while that card is
// in play and 0 once it is gone; the bonus row and the recycles are in range and every row
// below the bonus row is cleared.
std::string snapshotProblem(const PyramidUserData& s);

}  // namespace pyramid
