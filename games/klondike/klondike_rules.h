#pragma once

// Klondike's rules as plain functions over the position: the draw-three groups, which target a
// run may go to and in which order a tap tries them, the points of a move, the hint search and
// the check of a snapshot read from a save file (the deck and its shuffle are in
// games/cards/cards.h). No scene type appears here; the table scene asks and animates the answer.
//
// Cards are known by number 1..52 (their place in the deal + 1). Pile codes: 0 stock or waste,
// 1..7 a column, 10 + k foundation k.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/records.h"
#include "games/cards/cards.h"

namespace klondike {

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 7;
inline constexpr int kFoundationCount = 4;
inline constexpr int kStockCount = 24;  // cards 1..24 start in the stock
inline constexpr int kGroupSize = 3;    // draw three
inline constexpr int kGroupSlots = 9;   // wasteGroups[0..8]; [0] stays empty
inline constexpr int kFoundationCode = 10;  // pile code of foundation k is 10 + k
inline constexpr int kKing = 13;
inline constexpr int kCardsPerSuit = 13;

// Base tags: a column that has been emptied by a move takes only Kings; a foundation base says
// whether it is empty.
inline constexpr int kColumnTagDealt = 0;
inline constexpr int kColumnTagEmptied = 14;
inline constexpr int kFoundationTagEmpty = 1;
inline constexpr int kFoundationTagHolds = 0;

inline constexpr int kFoundationPoints = 10;  // a tapped move to a foundation
inline constexpr int kWastePoints = 5;        // a tapped move from the waste to a column
inline constexpr int kFoundationLoss = 10;    // a card taken back from a foundation
inline constexpr int kTurnUpPoints = 5;       // a column card turned face up

// --- The position ---------------------------------------------------------------------------

// A read-only view of the table the scene keeps (nothing is copied but the base tags).
struct Board {
  const std::vector<CardDataType>* cards = nullptr;        // card k at [k - 1]
  const std::vector<int>* columns = nullptr;               // [1..7], bottom card first
  const std::vector<CardDataType>* foundations = nullptr;  // [1..4], bottom card first
  std::array<int, kColumnCount + 1> columnTag{};           // [1..7]
  std::array<int, kFoundationCount + 1> foundationTag{};   // [1..4]

  const CardDataType& card(int number) const { return (*cards)[static_cast<size_t>(number - 1)]; }
  const std::vector<int>& column(int i) const { return columns[i]; }
  const std::vector<CardDataType>& foundation(int k) const { return foundations[k]; }
};

enum class TargetKind { Column, EmptyColumn, Foundation };

struct Target {
  int pile = 0;  // column 1..7 or foundation 1..4
  TargetKind kind = TargetKind::Column;
  friend bool operator==(const Target&, const Target&) = default;
};

// The run a pick-up lifts: card j of column i (0-based) and every card on it while each is of
// the other colour and one lower than the card before it.
std::vector<int> runFrom(const Board& board, int column, int j);

// Whether the run may go onto the target. An emptied column takes a King-led run; a foundation
// takes one card, an Ace when empty, else the same suit one higher; a column takes a run whose
// first card is of the other colour and one lower than its top card.
bool isLegal(const Board& board, const std::vector<int>& run, Target target);

// Where a tapped run goes: foundations 1..4 (only when it does not come from a foundation),
// then the columns 1..7 other than its own whose top card is face up, then the emptied columns
// 1..7. The first legal one; none when every one is illegal.
std::optional<Target> findTapTarget(const Board& board, const std::vector<int>& run, int sourceRow);

// --- Points ---------------------------------------------------------------------------------

enum class MovePoints { None, FoundationGain, WasteGain, FoundationLoss };

// The points of a legal move: +10 to a foundation and +5 from the waste to a column when
// tapped, -10 from a foundation to a column whether tapped or dragged.
MovePoints pointsFor(int sourceRow, bool toFoundation, bool dragged);

// What a loss of 10 really takes from a score that never goes below 0.
int lossTaken(int score);

// --- Draw-three stock -----------------------------------------------------------------------

int groupCount(size_t stockSize);
// Refills groups 1..groupCount with consecutive threes of the stock list; groups past the count
// and [0] are left as they are.
void cutGroups(const std::vector<int>& stockList, std::vector<int> (&groups)[kGroupSlots]);

enum class StockStep {
  Recycle,      // past the last group: everything back face down, nothing shown
  Reset,        // group 0 or 1: every stock card visible and face down, then the group shown
  HideEarlier,  // group 2 or more: the earlier groups hidden, then the group shown
};
StockStep stockStep(int tapCardInt, int totalTapCard);

// --- Hints ----------------------------------------------------------------------------------

struct Hint {
  enum class Kind {
    Column,     // a column's face-up run has a target
    Waste,      // the waste's playable card has a target
    Draw,       // point at the stock: more groups to come
    StockGlow,  // the last group is shown and the waste was hinted since the last glow
    NoMove,     // the last group is shown and nothing moves
    Nothing,    // no stock, no move
  };
  Kind kind = Kind::Nothing;
  int sourceRow = 0;
  int j = 0;              // Column: index of the run's first card in the column
  std::vector<int> run;   // Column and Waste
  Target target;          // Column and Waste
};

// The hint search. Columns 1..7: the whole face-up run (a King-led run is skipped when the
// column's bottom card is a King too), tried in tap order; then the waste's playable card; then
// the stock. A run of two or more cards is never hinted to a foundation.
Hint findHint(const Board& board, const std::vector<int>& stockList, const std::vector<int> (&groups)[kGroupSlots],
              int tapCardInt, int totalTapCard, bool wasteHinted);

// --- Magic and auto-complete ---------------------------------------------------------------

// A foundation that can still grow and the card it needs next.
struct MagicCandidate {
  int foundation = 0;
  int value = 0;
  int suit = 0;
  friend bool operator==(const MagicCandidate&, const MagicCandidate&) = default;
};

// Foundations 1..4 that hold fewer than 13 cards, in order. An empty one needs an Ace of the
// lowest suit that no foundation holds (complete ones included) and no earlier empty one was
// given.
std::vector<MagicCandidate> magicCandidates(const Board& board);

// The card number a fetch takes for the candidate, 0 when none. Auto-complete takes it wherever
// it lies; the magic power only where the player cannot reach it: cards 1..25 while in the stock
// or the waste, the others while face down.
int magicPick(const Board& board, const MagicCandidate& candidate, bool autoMode);

// --- Saved snapshots ------------------------------------------------------------------------

// The first reason a snapshot read from a file cannot be laid out ("" when it can): besides the
// record checks of the store, every card number 1..52 lies exactly once in the columns,
// foundations and stock; the tag lists have their lengths and the foundation tags agree with
// the foundations; the stock's group count and shown group fit the stock (or, as in the deal's
// own snapshot, the stock is not cut yet).
std::string snapshotProblem(const KlondikeUserData& s);

}  // namespace klondike
