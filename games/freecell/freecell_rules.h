#pragma once

// FreeCell's rules as plain functions over the position: the deck and its rank-grouped
// starting order, the movable run of a column, the move-size limit, which target a run may go
// to and in which order a tap, a drop or a hint tries them, how a move changes the piles, the
// points, the auto-complete step, the win and the check of a snapshot read from a save file. No
// scene type appears here; the table scene asks and animates the answer.
//
// Cards are known by their index 0..51 in the deal. Piles: 1..8 the columns, 9..12 the free
// cells; element 0 of a column is its top card (dealt first, drawn furthest up), the last
// element its bottom card, the only one that takes cards. A card on a foundation has pile code
// 100. The foundations are vectors of card records, the last one on top.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/records.h"

namespace freecell {

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 8;
inline constexpr int kFirstCell = 9, kLastCell = 12;
inline constexpr int kPileCount = 12;
inline constexpr int kFoundationCount = 4;
inline constexpr int kFoundationRow = 100;  // `_rowInt` of a card on a foundation
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kKing = 13;

// Base tags: a foundation base says whether it is empty (its tag is the value it takes first);
// an empty pile takes cards only with tag 14, which a free cell always has and a column gets
// once it has been emptied.
inline constexpr int kFoundationTagEmpty = 1;
inline constexpr int kFoundationTagHolds = 0;
inline constexpr int kColumnTagDealt = 0;
inline constexpr int kOpenPileTag = 14;

inline constexpr int kFoundationPoints = 30;  // a card played to a foundation
inline constexpr int kMoveCost = 1;           // every move, never below 0

inline bool isColumn(int pile) { return pile >= 1 && pile <= kColumnCount; }
inline bool isCell(int pile) { return pile >= kFirstCell && pile <= kLastCell; }

// --- Deck -----------------------------------------------------------------------------------

// The 52 cards as the shuffle takes them: the four Aces in suit order, then the four 2s, ...
// (the suit-major base deck regrouped by rank). FreeCell always starts from this order.
std::vector<CardDataType> rankGroupedDeck();

// The deal: column (id mod 8) + 1, row id div 8; columns 1..4 get seven cards, 5..8 six.
inline int dealColumn(int id) { return id % kColumnCount + 1; }
inline int dealRow(int id) { return id / kColumnCount; }

// --- The position ---------------------------------------------------------------------------

struct Tags {
  std::array<int, kPileCount + 1> pile{};              // [1..12]
  std::array<int, kFoundationCount + 1> foundation{};  // [1..4]
};

// A view of the table the scene keeps; the rules read it, and `applyMove` changes it.
struct Board {
  std::vector<CardDataType>* cards = nullptr;        // by id
  std::vector<int>* piles = nullptr;                 // [1..12]
  std::vector<CardDataType>* foundations = nullptr;  // [1..4]
  Tags* tags = nullptr;

  const CardDataType& card(int id) const { return (*cards)[static_cast<size_t>(id)]; }
  CardDataType& card(int id) { return (*cards)[static_cast<size_t>(id)]; }
  const std::vector<int>& pile(int i) const { return piles[i]; }
  const std::vector<CardDataType>& foundation(int k) const { return foundations[k]; }
  int pileTag(int i) const { return tags->pile[static_cast<size_t>(i)]; }
  int foundationTag(int k) const { return tags->foundation[static_cast<size_t>(k)]; }
  // The bottom card of a pile with cards.
  int bottom(int i) const { return piles[i].back(); }
  bool marked(int id) const { return card(id)._isReverse; }
};

// Whether `lower` may lie on `upper` in a run: the other colour and one lower.
bool continuesRun(const CardDataType& upper, const CardDataType& lower);

// Marks the movable run of a column: its bottom card, and upward every card that the card
// below it continues; the whole column when it is one run. Marks are only set here.
void markMovableRun(Board& board, int column);

// The cards that a pick of the card at `index` of pile `pile` lifts: a free cell's card alone;
// in a column the card and the cards below it while each continues the one before.
std::vector<int> runFrom(const Board& board, int pile, int index);

// The column's whole movable run: from its first marked card from the top to its bottom card
// (empty for an empty column). `head` receives the run's first index.
std::vector<int> movableRun(const Board& board, int column, int* head = nullptr);

// The move-size limit, with e empty columns and f empty free cells: f + 1 when e is 0, else
// 2 x e x (f + 1).
int totalMove(const Board& board);
// The most cards a run into an empty column may have: half the limit, and at least 1.
int emptyColumnAllowance(int limit);

// Lays the shuffled cards out as the deal does: card n (its `_WhichLine` set to n) joins column
// `dealColumn(n)`, every free cell and foundation empty, the column tags 0, the free-cell tags 14,
// the foundation tags 1; then each column's movable run is marked.
void dealOut(Board& board);

// --- Targets --------------------------------------------------------------------------------

enum class TargetKind { Column, EmptyPile, Foundation };

struct Target {
  int pile = 0;  // a pile 1..12, or a foundation 1..4
  TargetKind kind = TargetKind::Column;
  friend bool operator==(const Target&, const Target&) = default;
};

// Whether the run may go to the target. A column takes a run whose first card continues its
// bottom card (the run's length is the searches' business); an empty pile takes what the
// searches let through; a foundation takes one card: an Ace while its tag says empty, else
// the same suit one higher than its top card.
bool isLegal(const Board& board, const std::vector<int>& run, Target target);

// What a search found. `refusedForSize`: an empty column turned the run away for its length,
// which the table answers with the error banner.
struct Search {
  std::optional<Target> target;
  bool refusedForSize = false;
};

// Where a tapped run goes, or what a hint shows (`hint`): foundations 1..4, then the columns
// 1..8 other than the source whose bottom card is marked (a hint skips them for a run over the
// limit), then the empty piles 1..12 with tag 14: an empty column within the allowance, an
// empty free cell for one card and never in a hint. The first legal target.
Search findTarget(const Board& board, const std::vector<int>& run, int sourcePile, bool hint);

// What the drop square touches, asked pile by pile.
struct DropHits {
  std::function<bool(int pile)> bottomCard;    // the bottom card of a column with cards
  std::function<bool(int pile)> pileBase;      // the base of a pile
  std::function<bool(int k)> foundationBase;   // the base of foundation k
};

// The target of a dropped run of `n` cards: for each pile 1..12 in order, a hit column bottom
// card (marked, not the source) or a hit open empty pile that takes the run becomes the target;
// any other pile lets a hit foundation base become it. The last hit wins. An empty column hit
// by a run over the allowance refuses it (the target stays). The target is not yet tested
// for legality.
Search findDropTarget(const Board& board, int n, int sourcePile, const DropHits& hits);

// --- Moves ----------------------------------------------------------------------------------

// Applies a legal move of `run` from `sourcePile`: onto a foundation the card leaves the piles,
// loses its mark and takes pile code 100; otherwise the run joins the target pile in order.
// The source column is marked again or, emptied, opened (tag 14); a foundation that takes a
// card says it holds cards.
void applyMove(Board& board, const std::vector<int>& run, int sourcePile, Target target);

// The score after a move: one point less, never below 0, then the move's points.
int scoreAfterMove(int score, int movePoints);

// --- Auto-complete and the win ----------------------------------------------------------------

// Auto-complete is offered when every card of every column is marked: each column is empty or
// one run.
bool autoCompleteApplies(const Board& board);

// One auto-complete step: the first bottom card of piles 1..12, tried against foundations 1..4
// in order, that fits a foundation (an Ace on an empty one, else the same suit one higher).
struct AutoStep {
  int card = -1;
  int sourcePile = 0;
  int foundation = 0;
};
std::optional<AutoStep> findAutoStep(const Board& board);

bool isWon(const Board& board);

// --- Hints ----------------------------------------------------------------------------------

struct Hint {
  enum class Kind {
    Run,        // a column's whole movable run has a target
    FreeCells,  // nothing moves, but these free cells are empty
    NoMove,     // nothing moves and every free cell holds a card
  };
  Kind kind = Kind::NoMove;
  int sourcePile = 0;
  int head = 0;              // Run: the index of the run's first card in its column
  std::vector<int> run;      // Run
  Target target;             // Run
  std::vector<int> cells;    // FreeCells
  bool refusedForSize = false;  // some run was turned away by an empty column on the way
};

// The hint search: columns 1..8, each offering its whole movable run (a King-led run is passed
// over when the column's top card is a King) to the hint's target search; a free cell's card
// is never hinted. When no run moves, the empty free cells; else no move.
Hint findHint(const Board& board);

// --- Saved snapshots ------------------------------------------------------------------------

// The first reason a snapshot read from a file cannot be laid out ("" when it can): besides the
// record checks of the store, the 52 cards are the deck, each id lies exactly once in the piles
// and foundations with the pile code of where it lies, a free cell holds at most one card,
// each foundation is built up from its Ace in one suit, the tag lists have their lengths and
// agree with the piles, and the marks are the columns' movable runs.
std::string snapshotProblem(const FreeCellUserData& s);

}  // namespace freecell
