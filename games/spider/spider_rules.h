#pragma once

// Spider's rules (one suit, two decks) as plain functions over the position: the deck and its two
// starting orders, the deal into ten columns and five stock piles, which column a run may go to
// and in which order a tap tries them, a move and a stock deal applied to the piles, the greying
// of cards that cannot be picked, completed runs, the hint search and the score. No scene type
// appears here; the table scene asks and animates the answer.
//
// A card is known by its id 0..103, its place in the shuffled deck. Piles 1..10 are the columns
// (element 0 dealt first, the last element the top card), 11..15 the stock piles.

#include <array>
#include <optional>
#include <vector>

#include "app/records.h"
#include "games/cards/cards.h"

namespace spider {

inline constexpr int kCardCount = 104;
inline constexpr int kColumnCount = 10;
inline constexpr int kStockPileCount = 5;
inline constexpr int kFirstStockPile = 11;  // stock pile k (1..5) is pile 10 + k
inline constexpr int kLastStockPile = 15;
inline constexpr int kPileSlots = 16;       // piles[0] stays empty
inline constexpr int kStockPileSize = 10;   // one card for each column
inline constexpr int kRunLength = 13;       // King down to Ace
inline constexpr int kRunsToWin = 8;
inline constexpr int kKing = 13;
inline constexpr int kAce = 1;
inline constexpr int kSuit = 4;   // every card; no rule reads it
inline constexpr int kColor = 1;  // every card

// Marks on a card: in play, face up but not pickable (a card below it breaks the run), taken off
// in a completed run. A column base is marked empty while its column holds no card.
inline constexpr int kTagInPlay = 0;
inline constexpr int kTagGreyed = 10;
inline constexpr int kTagDone = 20;
inline constexpr int kColumnTagHolds = 0;
inline constexpr int kColumnTagEmpty = 14;

inline constexpr int kStartScore = 500;
inline constexpr int kMoveCost = 1;     // every move and every stock deal
inline constexpr int kRunPoints = 100;  // every completed run

// The first card id of stock pile k (1..5): 0, 10, 20, 30, 40.
constexpr int stockBaseId(int k) { return (k - 1) * kStockPileSize; }
constexpr bool isColumn(int pile) { return pile >= 1 && pile <= kColumnCount; }

// --- Deck and deal --------------------------------------------------------------------------

// The 104 cards before the shuffle: eight blocks of Ace to King, or for deal mode 2 grouped by
// rank (eight Aces, then eight Twos, ...).
std::vector<CardDataType> baseDeck(int mode);
// The shuffle draws the whole deck with cards::drawDeck: for m = 104 down to 1 the card at
// getRandom(m) of what is left goes to the end of the result.

// One card of the deal: where it goes and when, in the order the deal sends them out. The 54
// column cards go first (ids 103 down to 50 to the columns 4, 3, 2, 1, then five times 10 to 1),
// then the 50 stock cards (ids 0 to 49, ten to a pile).
struct DealtCard {
  int id = 0;
  int pile = 0;      // 1..10 a column, 11..15 a stock pile
  int position = 0;  // its element in the pile
  int z = 0;         // sprite z-order
  int step = 0;      // it leaves the deck `step` intervals after the deal's first card (column cards
                     // 0..53, stock cards 60..109: a pause lies between the two)
  bool faceUp = false;
};
std::vector<DealtCard> dealOrder();
inline constexpr int kStockZ = 7;

// --- The position ---------------------------------------------------------------------------

// A view of the table the scene keeps: the cards by id, the piles, each card's mark and each
// column base's mark. Moves write through it.
struct Board {
  std::vector<CardDataType>* cards = nullptr;  // by id
  std::vector<int>* piles = nullptr;           // [1..15] of kPileSlots
  int* tags = nullptr;                         // [0..103]
  int* columnTags = nullptr;                   // [1..10] of kColumnCount + 1

  CardDataType& card(int id) const { return (*cards)[static_cast<size_t>(id)]; }
  std::vector<int>& pile(int p) const { return piles[p]; }
  int& tag(int id) const { return tags[id]; }
  int& columnTag(int k) const { return columnTags[k]; }
  // The top card of a column, -1 when it is empty.
  int top(int k) const { return piles[k].empty() ? -1 : piles[k].back(); }
};

// Face up and not greyed (the scene also asks that its sprite is shown).
bool pickable(const Board& board, int id);

// The run lifted with card j of a column: it and every card after it while each is one lower
// than the card before it (values alone).
std::vector<int> runFrom(const Board& board, int column, int j);

struct Target {
  int column = 0;
  bool empty = false;  // an empty column, which takes any run
  friend bool operator==(const Target&, const Target&) = default;
};

// Whether the run may go onto the target: any run onto an empty column, else a run whose first
// card is one lower than the column's top card.
bool isLegal(const Board& board, const std::vector<int>& run, Target target);

// Where a tapped run goes: the first column 1..10 other than its own whose face-up top card is
// one higher than the run's first card; only when there is none, the first empty column.
std::optional<Target> findTapTarget(const Board& board, const std::vector<int>& run, int sourceColumn);

// True when any column is empty (a stock deal is refused then).
bool GetRowIsBlank(const Board& board);

// --- Changes --------------------------------------------------------------------------------

// What a move did beyond carrying the run.
struct MoveResult {
  int turned = -1;             // the source's new top card, turned face up
  bool ungreyed = false;       // the source's new top card was greyed: its column was marked again
  bool sourceEmptied = false;
};

// Carries the run from its column to the target (the Parts' move of the piles): the run is
// appended to the target and leaves the source; a face-down card it uncovers turns face up (and
// is added to `opened`); an uncovered greyed card gives its column a fresh greying.
MoveResult applyMove(const Board& board, const std::vector<int>& run, int source, Target target,
                     std::vector<int>& opened);

// Greys the cards of a column that cannot be picked, after a card was uncovered: walking up
// from the card below the top, the first face-up card that is not one higher than the card
// below it, and every face-up card above it. Nothing for fewer than two cards or a face-down top.
void CardTouchUpdate1(const Board& board, int column);

// After a stock card landed on a column: unless it continues the card below it, every face-up
// card of the column but the top one is greyed.
void CardTouchUpdate(const Board& board, int column);

// Deals stock pile `pile` (11..15): its ten cards in id order onto columns 1 to 10, face up
// (not added to `opened`). Returns the dealt ids, the card for column 1 first.
std::vector<int> dealStock(const Board& board, int pile);

// The completed run at the end of a column, Ace first, when the column ends in King down to
// Ace by value (a face-down King counts too); empty otherwise.
std::vector<int> completedRun(const Board& board, int column);

// What taking a completed run off did to its column.
struct RunOff {
  int column = 0;
  std::vector<int> cards;  // Ace first
  int newTop = -1;         // the card now on top, turned face up; -1 when the column is empty
  bool ungreyed = false;   // that card was greyed: its column was marked again
};

// Takes the completed run off column `column`: its cards leave the pile, are no longer face up in
// play and carry the done mark (their faces stay shown); the card above it turns face up (not added to `opened`); an
// emptied column is marked empty. Nothing (an empty result) unless the column ends in a run.
std::optional<RunOff> takeOffRun(const Board& board, int column);

// --- Score ----------------------------------------------------------------------------------

// A move or a stock deal costs one point; the score never goes below 0.
constexpr int scoreAfterMove(int score) { return score > kMoveCost ? score - kMoveCost : 0; }

// --- Hints ----------------------------------------------------------------------------------

struct Hint {
  enum class Kind {
    Move,       // a column's whole pickable run has a target
    StockGlow,  // no run moves; point at the stock pile dealt next
    NoMove,     // no run moves and the stock is used up
  };
  Kind kind = Kind::NoMove;
  int column = 0;
  int j = 0;             // the run's first card's element in its column
  std::vector<int> run;  // Move
  Target target;         // Move
};

// The hint search: for columns 1..10, the run from the first face-up card that is not greyed
// (a King-led run is passed over when the column's element 0 is a King too), tried in tap
// order; the first one with a target. Else the stock, while `stockLeft` piles remain.
Hint findHint(const Board& board, int stockLeft);

}  // namespace spider
