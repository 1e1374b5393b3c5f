/*
 * Works out FreeCell moves on a Board, a set of pointers to the caller's cards, piles, foundations
 * and tags, so a change made here lands in the caller's own data. dealOut builds the position and
 * sets the marks (`_isReverse`) that movableRun, the searches and autoCompleteApplies later read.
 * A search proposes a target, isLegal judges it, and applyMove carries it out and restores marks
 * and tags; applyMove tests nothing itself, so legality must be settled first. snapshotProblem
 * checks the same invariants on a saved record before it is laid out.
 */
#include "games/freecell/freecell_rules.h"

#include <algorithm>

#include "app/save_codec.h"
#include "games/cards/cards.h"

namespace freecell {

std::vector<CardDataType> rankGroupedDeck() { return cards::baseDeck(2); }

bool continuesRun(const CardDataType& upper, const CardDataType& lower) {
  return lower._Color != upper._Color && lower._value == upper._value - 1;
}

// Walks up from the bottom card and stops at the first pair that does not continue. With values 4,
// 9, 8, 7 from the top and the last three alternating in colour, indices 3, 2 and 1 are marked and
// the 4 is not. The early return for an empty column also keeps `size() - 1` from wrapping round.
void markMovableRun(Board& board, int column) {
  const std::vector<int>& col = board.pile(column);
  if (col.empty()) return;
  size_t k = col.size() - 1;
  board.card(col[k])._isReverse = true;
  while (k > 0 && continuesRun(board.card(col[k - 1]), board.card(col[k]))) {
    --k;
    board.card(col[k])._isReverse = true;
  }
}

// An index outside the pile gives an empty run, which isLegal and findTarget turn down. The range
// is tested while the index is still signed, so a negative one never reaches the cast.
std::vector<int> runFrom(const Board& board, int pile, int index) {
  const std::vector<int>& p = board.pile(pile);
  std::vector<int> run;
  if (index < 0 || index >= static_cast<int>(p.size())) return run;
  run.push_back(p[static_cast<size_t>(index)]);
  if (isCell(pile)) return run;
  for (size_t k = static_cast<size_t>(index) + 1; k < p.size(); ++k) {
    if (!continuesRun(board.card(p[k - 1]), board.card(p[k]))) break;
    run.push_back(p[k]);
  }
  return run;
}

std::vector<int> movableRun(const Board& board, int column, int* head) {
  const std::vector<int>& col = board.pile(column);
  for (size_t j = 0; j < col.size(); ++j) {
    // The marked cards form the tail of the column, so the first marked one from the top is the
    // head of the run.
    if (!board.marked(col[j])) continue;
    if (head) *head = static_cast<int>(j);
    return runFrom(board, column, static_cast<int>(j));
  }
  return {};
}

void dealOut(Board& board) {
  for (int i = 1; i <= kPileCount; ++i) {
    board.piles[i].clear();
    board.tags->pile[static_cast<size_t>(i)] = isCell(i) ? kOpenPileTag : kColumnTagDealt;
  }
  for (int k = 1; k <= kFoundationCount; ++k) {
    board.foundations[k].clear();
    board.tags->foundation[static_cast<size_t>(k)] = kFoundationTagEmpty;
  }
  // Card 13, for example, goes to column 13 % 8 + 1 = 6. Ids are appended in rising order, so the
  // rows fill from the top down. The mark has to be cleared here because markMovableRun only sets
  // marks, and one left from an earlier position would lengthen a run.
  for (int n = 0; n < static_cast<int>(board.cards->size()); ++n) {
    CardDataType& c = board.card(n);
    c._WhichLine = n;
    c._rowInt = dealColumn(n);
    c._isReverse = false;
    board.piles[c._rowInt].push_back(n);
  }
  for (int i = 1; i <= kColumnCount; ++i) markMovableRun(board, i);
}

// One empty column and three empty cells give 2 x 1 x 4 = 8. No empty column needs its own case,
// since the product would be 0 although a single card can still move.
int totalMove(const Board& board) {
  int e = 0, f = 0;
  for (int i = 1; i <= kColumnCount; ++i) e += board.pile(i).empty() ? 1 : 0;
  for (int i = kFirstCell; i <= kLastCell; ++i) f += board.pile(i).empty() ? 1 : 0;
  return e == 0 ? f + 1 : 2 * e * (f + 1);
}

// A limit of 8 allows 4 cards. The guard matters for a limit of 1, where the integer division
// would give 0.
int emptyColumnAllowance(int limit) { return limit <= 1 ? 1 : limit / 2; }

// Only the first card of the run is compared with the target; that the rest hold together is taken
// from runFrom or movableRun.
bool isLegal(const Board& board, const std::vector<int>& run, Target target) {
  if (run.empty()) return false;
  const CardDataType& c = board.card(run.front());
  switch (target.kind) {
    case TargetKind::EmptyPile:
      return target.pile >= 1 && target.pile <= kPileCount && board.pile(target.pile).empty() &&
             (isColumn(target.pile) || run.size() == 1);
    case TargetKind::Column: {
      if (!isColumn(target.pile) || board.pile(target.pile).empty()) return false;
      return continuesRun(board.card(board.bottom(target.pile)), c);
    }
    case TargetKind::Foundation: {
      if (target.pile < 1 || target.pile > kFoundationCount || run.size() != 1) return false;
      int tag = board.foundationTag(target.pile);
      if (c._value == tag) return true;  // an Ace on an empty foundation (tag 1)
      const std::vector<CardDataType>& f = board.foundation(target.pile);
      // The test for an empty vector protects the `back()` calls below should tag and foundation
      // disagree.
      if (tag != kFoundationTagHolds || f.empty()) return false;
      return c._value == f.back()._value + 1 && c._suit == f.back()._suit;
    }
  }
  return false;
}

Search findTarget(const Board& board, const std::vector<int>& run, int sourcePile, bool hint) {
  Search found;
  if (run.empty()) return found;
  const int n = static_cast<int>(run.size());
  const int limit = totalMove(board);
  for (int k = 1; k <= kFoundationCount; ++k) {
    Target t{k, TargetKind::Foundation};
    if (isLegal(board, run, t)) {
      found.target = t;
      return found;
    }
  }
  if (!(hint && n > limit)) {
    for (int i = 1; i <= kColumnCount; ++i) {
      if (i == sourcePile || board.pile(i).empty() || !board.marked(board.bottom(i))) continue;
      Target t{i, TargetKind::Column};
      if (isLegal(board, run, t)) {
        found.target = t;
        return found;
      }
    }
  }
  // The allowance is at least 1, so a refused run has two or more cards and no free cell takes it
  // either. When refusedForSize is set here, the search therefore ends without a target.
  for (int i = 1; i <= kPileCount; ++i) {
    if (!board.pile(i).empty() || board.pileTag(i) != kOpenPileTag) continue;
    if (isColumn(i)) {
      if (n > emptyColumnAllowance(limit)) {
        found.refusedForSize = true;
        continue;
      }
    } else if (n != 1 || hint) {
      continue;
    }
    found.target = Target{i, TargetKind::EmptyPile};
    return found;
  }
  return found;
}

Search findDropTarget(const Board& board, int n, int sourcePile, const DropHits& hits) {
  Search found;
  const int allowance = emptyColumnAllowance(totalMove(board));
  // The loop does not stop at a hit. If the square touches the bottom card of column 2 and the
  // base of foundation 1 but nothing else, pile 2 sets the column and pile 3 then replaces it with
  // the foundation. The result is only a candidate for isLegal.
  for (int i = 1; i <= kPileCount; ++i) {
    const bool empty = board.pile(i).empty();
    if (isColumn(i) && !empty && i != sourcePile && hits.bottomCard(i) && board.marked(board.bottom(i))) {
      found.target = Target{i, TargetKind::Column};
      continue;
    }
    if (empty && board.pileTag(i) == kOpenPileTag && hits.pileBase(i)) {
      if (isColumn(i) && n > allowance) found.refusedForSize = true;
      else if (isColumn(i) || n == 1) found.target = Target{i, TargetKind::EmptyPile};
      continue;
    }
    for (int k = 1; k <= kFoundationCount; ++k)
      if (hits.foundationBase(k)) found.target = Target{k, TargetKind::Foundation};
  }
  return found;
}

void applyMove(Board& board, const std::vector<int>& run, int sourcePile, Target target) {
  if (target.kind == TargetKind::Foundation) {
    CardDataType& c = board.card(run.front());
    // The foundation stores a copy of the record, so pile code and mark must be set before the
    // push. Otherwise the copy would differ from the card in the deck, which snapshotProblem
    // rejects.
    c._rowInt = kFoundationRow;
    c._isReverse = false;
    board.foundations[target.pile].push_back(c);
    board.tags->foundation[static_cast<size_t>(target.pile)] = kFoundationTagHolds;
  } else {
    // The target is not marked again: cards from a marked run bring their marks along and extend
    // the marked run they land on.
    for (int id : run) {
      board.piles[target.pile].push_back(id);
      board.card(id)._rowInt = target.pile;
    }
  }
  std::vector<int>& source = board.piles[sourcePile];
  for (int id : run) {
    auto it = std::find(source.begin(), source.end(), id);
    if (it != source.end()) source.erase(it);
  }
  if (isColumn(sourcePile)) {
    // The open tag stays when the column is filled again, so the searches test for emptiness as
    // well as for the tag.
    if (source.empty()) board.tags->pile[static_cast<size_t>(sourcePile)] = kOpenPileTag;
    else markMovableRun(board, sourcePile);
  }
}

// The cost is clamped before the points are added: a score of 0 with 30 points gives 30, not 29,
// and 50 gives 79.
int scoreAfterMove(int score, int movePoints) { return std::max(0, score - kMoveCost) + movePoints; }

// Empty columns pass, and cards in the free cells are not looked at.
bool autoCompleteApplies(const Board& board) {
  for (int i = 1; i <= kColumnCount; ++i)
    for (int id : board.pile(i))
      if (!board.marked(id)) return false;
  return true;
}

// Only reads the board; the move itself is left to the caller. Free cells are included, because
// `bottom` works for them as for columns.
std::optional<AutoStep> findAutoStep(const Board& board) {
  for (int i = 1; i <= kPileCount; ++i) {
    if (board.pile(i).empty()) continue;
    const CardDataType& c = board.card(board.bottom(i));
    for (int k = 1; k <= kFoundationCount; ++k) {
      const std::vector<CardDataType>& f = board.foundation(k);
      bool fits = f.empty() ? c._value == 1 : (c._suit == f.back()._suit && c._value == f.back()._value + 1);
      if (fits) return AutoStep{board.bottom(i), i, k};
    }
  }
  return std::nullopt;
}

// Counting is enough, because isLegal lets a foundation grow only from its Ace upward in one suit.
bool isWon(const Board& board) {
  for (int k = 1; k <= kFoundationCount; ++k)
    if (board.foundation(k).size() != kCardsPerSuit) return false;
  return true;
}

Hint findHint(const Board& board) {
  Hint hint;
  for (int i = 1; i <= kColumnCount; ++i) {
    int head = 0;
    std::vector<int> run = movableRun(board, i, &head);
    if (run.empty()) continue;
    if (board.card(run.front())._value == kKing && board.card(board.pile(i).front())._value == kKing) continue;
    Search s = findTarget(board, run, i, true);
    // Gathered over all columns tried, so a refusal in column 2 is still reported when column 5
    // supplies the hint or when only free cells are left to show.
    hint.refusedForSize = hint.refusedForSize || s.refusedForSize;
    if (!s.target) continue;
    hint.kind = Hint::Kind::Run;
    hint.sourcePile = i;
    hint.head = head;
    hint.run = std::move(run);
    hint.target = *s.target;
    return hint;
  }
  for (int i = kFirstCell; i <= kLastCell; ++i)
    if (board.pile(i).empty()) hint.cells.push_back(i);
  hint.kind = hint.cells.empty() ? Hint::Kind::NoMove : Hint::Kind::FreeCells;
  return hint;
}

// The order of the checks matters: lengths and ranges are settled before anything is indexed with
// them, so a damaged record ends in a message and not in a read outside a vector.
std::string snapshotProblem(const FreeCellUserData& s) {
  std::string fault = app::snapshotFault(s);
  if (!fault.empty()) return fault;
  if (s.SequenceCardDataType.size() != kCardCount) return "not 52 cards";
  std::array<int, kCardCount> faces{};
  for (size_t id = 0; id < s.SequenceCardDataType.size(); ++id) {
    const CardDataType& c = s.SequenceCardDataType[id];
    if (c._suit < 1 || c._suit > 4 || c._value < 1 || c._value > kCardsPerSuit) return "a card outside the deck";
    if (c._WhichLine != static_cast<int>(id)) return "a card whose number is not its place";
    if (c._Color != cards::colorOfSuit(c._suit)) return "a card of the wrong colour";
    // Suit 2, value 1 counts in slot 1 x 13 + 0 = 13. The range check above keeps the slot within
    // 0..51.
    if (++faces[static_cast<size_t>((c._suit - 1) * kCardsPerSuit + c._value - 1)] != 1) return "a card twice in the deck";
  }
  if (s.POSX.size() != kCardCount || s.POSY.size() != kCardCount || s.Zorder.size() != kCardCount)
    return "positions of the wrong length";
  if (!cards::positionsNearTable(s.POSX, s.POSY)) return "a card position far off the table";
  if (s.CardRowTag.size() != kPileCount) return "pile tags of the wrong length";
  if (s.CardSpriteTag.size() != kFoundationCount) return "foundation tags of the wrong length";

  auto card = [&](int id) -> const CardDataType& { return s.SequenceCardDataType[static_cast<size_t>(id)]; };
  std::array<int, kCardCount> seen{};
  // The range is tested first, so `seen` is never indexed with a bad id. A second sighting raises
  // the count to 2 and fails.
  auto place = [&](int id) { return id >= 0 && id < kCardCount && ++seen[static_cast<size_t>(id)] == 1; };
  for (int i = 1; i <= kPileCount; ++i) {
    const std::vector<int>& p = s.RowDataDic[i];
    // The saved tag lists start at 0 while piles and foundations count from 1, hence the `- 1`.
    int tag = s.CardRowTag[static_cast<size_t>(i - 1)];
    if (isCell(i) && (p.size() > 1 || tag != kOpenPileTag)) return "a free cell that is not one";
    if (isColumn(i) && tag != kColumnTagDealt && tag != kOpenPileTag) return "a column tag out of range";
    for (int id : p) {
      if (!place(id)) return "a pile card out of range or twice";
      if (card(id)._rowInt != i) return "a pile card with another pile's code";
    }
    if (isCell(i) && !p.empty() && !card(p.front())._isReverse) return "a free cell's card not marked";
    if (isColumn(i)) {
      // The marks are the column's movable run: a marked bottom card and, above it, marked
      // cards exactly as far as the run reaches.
      size_t run = p.empty() ? 0 : 1;
      while (run < p.size() && continuesRun(card(p[p.size() - run - 1]), card(p[p.size() - run]))) ++run;
      // `run` counts cards from the bottom: with six cards and a run of two, indices 4 and 5 must
      // be marked and 0 to 3 must not.
      for (size_t j = 0; j < p.size(); ++j)
        if (card(p[j])._isReverse != (j + run >= p.size())) return "marks that are not the column's run";
    }
  }
  for (int k = 1; k <= kFoundationCount; ++k) {
    const std::vector<CardDataType>& f = s.CollectCard[k];
    int tag = s.CardSpriteTag[static_cast<size_t>(k - 1)];
    if (tag != (f.empty() ? kFoundationTagEmpty : kFoundationTagHolds))
      return "a foundation tag that disagrees with its foundation";
    for (size_t j = 0; j < f.size(); ++j) {
      // Must come before the comparison below, which uses this number to look up the card.
      if (!place(f[j]._WhichLine)) return "a foundation card out of range or twice";
      if (!(f[j] == card(f[j]._WhichLine))) return "a foundation card unlike the deal's";
      if (f[j]._rowInt != kFoundationRow || f[j]._isReverse) return "a foundation card still in play";
      if (f[j]._value != static_cast<int>(j) + 1 || f[j]._suit != f.front()._suit)
        return "a foundation not built up in one suit";
    }
  }
  // Duplicates were turned away by `place`, so what this finds is a card that lies nowhere.
  for (int id = 0; id < kCardCount; ++id)
    if (seen[static_cast<size_t>(id)] != 1) return "a card in no pile";
  return "";
}

}  // namespace freecell
