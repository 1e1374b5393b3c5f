/*
 * Answers questions about a position by reading the board and returning plain values; cutGroups
 * alone writes into what its caller passes. A tap goes through findTapTarget, which tries piles in
 * order and leaves the verdict on each to isLegal. The hint search feeds that same path with runs
 * lifted by runFrom, so a hint points where a tap would go. For a fetch, magicCandidates names the
 * needed cards and magicPick turns one into a card number. snapshotProblem tests saved data for
 * agreements the rest relies on, such as foundation tags that match their piles.
 */
#include "games/klondike/klondike_rules.h"

#include <algorithm>

#include "app/save_codec.h"

namespace klondike {

// Stops at the first card that breaks the sequence, so the result may end below the column's top:
// red 9, black 8, black 7 from j = 0 gives only 9 and 8. An index outside the column gives an
// empty run. Face-down cards are not filtered here; the caller picks a suitable j.
std::vector<int> runFrom(const Board& board, int column, int j) {
  const std::vector<int>& col = board.column(column);
  std::vector<int> run;
  if (j < 0 || j >= static_cast<int>(col.size())) return run;
  run.push_back(col[static_cast<size_t>(j)]);
  for (size_t k = static_cast<size_t>(j) + 1; k < col.size(); ++k) {
    const CardDataType& below = board.card(col[k - 1]);
    const CardDataType& c = board.card(col[k]);
    if (c._Color == below._Color || c._value != below._value - 1) break;
    run.push_back(col[k]);
  }
  return run;
}

bool isLegal(const Board& board, const std::vector<int>& run, Target target) {
  if (run.empty() || target.pile <= 0) return false;
  const CardDataType& c = board.card(run.front());
  switch (target.kind) {
    case TargetKind::EmptyColumn:
      return target.pile <= kColumnCount && board.column(target.pile).empty() && c._value == kKing;
    case TargetKind::Foundation: {
      if (target.pile > kFoundationCount || run.size() != 1) return false;
      int tag = board.foundationTag[static_cast<size_t>(target.pile)];
      // The empty tag equals an Ace's value, so one comparison admits an Ace of any suit. The
      // holding tag is 0, which no card value matches, so a started foundation falls through to
      // the suit check.
      if (c._value == tag) return true;  // an Ace on an empty foundation (tag 1)
      const std::vector<CardDataType>& f = board.foundation(target.pile);
      if (tag != kFoundationTagHolds || f.empty()) return false;
      return c._value == f.back()._value + 1 && c._suit == f.back()._suit;
    }
    case TargetKind::Column: {
      // An empty column is refused as this kind, which also keeps back() valid; Kings get there
      // through EmptyColumn.
      if (target.pile > kColumnCount || board.column(target.pile).empty()) return false;
      const CardDataType& p = board.card(board.column(target.pile).back());
      return c._Color != p._Color && c._value == p._value - 1;
    }
  }
  return false;
}

std::optional<Target> findTapTarget(const Board& board, const std::vector<int>& run, int sourceRow) {
  if (run.empty()) return std::nullopt;
  // Waste and columns have codes 0..7 and foundations 11..14, so a card tapped on a foundation
  // never hops to another one.
  if (sourceRow <= 9) {
    for (int k = 1; k <= kFoundationCount; ++k) {
      Target t{k, TargetKind::Foundation};
      if (isLegal(board, run, t)) return t;
    }
  }
  for (int i = 1; i <= kColumnCount; ++i) {
    const std::vector<int>& col = board.column(i);
    // _isReverse is true for a face-up card. isLegal does not look at it, so a face-down top card
    // has to be ruled out here.
    if (i == sourceRow || col.empty() || !board.card(col.back())._isReverse) continue;
    Target t{i, TargetKind::Column};
    if (isLegal(board, run, t)) return t;
  }
  for (int i = 1; i <= kColumnCount; ++i) {
    // The emptied tag is required as well as emptiness; isLegal checks only the latter.
    if (!board.column(i).empty() || board.columnTag[static_cast<size_t>(i)] != kColumnTagEmptied) continue;
    Target t{i, TargetKind::EmptyColumn};
    if (isLegal(board, run, t)) return t;
  }
  return std::nullopt;
}

MovePoints pointsFor(int sourceRow, bool toFoundation, bool dragged) {
  if (toFoundation) return dragged ? MovePoints::None : MovePoints::FoundationGain;
  if (sourceRow > kFoundationCode) return MovePoints::FoundationLoss;
  if (sourceRow == 0 && !dragged) return MovePoints::WasteGain;
  return MovePoints::None;
}

// A score of 4 loses 4, a score of 25 loses 10.
int lossTaken(int score) { return std::clamp(score, 0, kFoundationLoss); }

// Rounds up so a short last group counts: 24 and 22 cards both make 8 groups, 0 cards make none.
int groupCount(size_t stockSize) { return static_cast<int>((stockSize + kGroupSize - 1) / kGroupSize); }

void cutGroups(const std::vector<int>& stockList, std::vector<int> (&groups)[kGroupSlots]) {
  int total = std::min(groupCount(stockList.size()), kGroupSlots - 1);
  for (int g = 1; g <= total; ++g) {
    std::vector<int>& group = groups[g];
    group.clear();
    size_t first = static_cast<size_t>(g - 1) * kGroupSize;
    for (size_t i = first; i < first + kGroupSize && i < stockList.size(); ++i) group.push_back(stockList[i]);
  }
}

// The recycle test comes first because with no groups a value of 1 would also match Reset. With 8
// groups, 9 recycles, 0 and 1 reset, and 2..8 hide the earlier ones.
StockStep stockStep(int tapCardInt, int totalTapCard) {
  if (tapCardInt == totalTapCard + 1) return StockStep::Recycle;
  if (tapCardInt <= 1) return StockStep::Reset;
  return StockStep::HideEarlier;
}

Hint findHint(const Board& board, const std::vector<int>& stockList, const std::vector<int> (&groups)[kGroupSlots],
              int tapCardInt, int totalTapCard, bool wasteHinted) {
  Hint hint;
  for (int i = 1; i <= kColumnCount; ++i) {
    const std::vector<int>& col = board.column(i);
    auto firstUp = std::find_if(col.begin(), col.end(), [&](int c) { return board.card(c)._isReverse; });
    if (firstUp == col.end()) continue;
    int j = static_cast<int>(firstUp - col.begin());
    std::vector<int> run = runFrom(board, i, j);
    // A King already at the bottom would only trade one empty column for another.
    if (board.card(run.front())._value == kKing && board.card(col.front())._value == kKing) continue;
    if (std::optional<Target> t = findTapTarget(board, run, i)) {
      hint.kind = Hint::Kind::Column;
      hint.sourceRow = i;
      hint.j = j;
      hint.run = std::move(run);
      hint.target = *t;
      return hint;
    }
  }
  if (tapCardInt >= 1) {
    // The shown group can be one past the last, 9 when there are 8, which lies outside the array.
    if (tapCardInt < kGroupSlots && !groups[tapCardInt].empty()) {
      std::vector<int> run{groups[tapCardInt].front()};
      if (std::optional<Target> t = findTapTarget(board, run, 0)) {
        hint.kind = Hint::Kind::Waste;
        hint.run = std::move(run);
        hint.target = *t;
        return hint;
      }
    }
    if (tapCardInt < totalTapCard) hint.kind = Hint::Kind::Draw;
    else hint.kind = wasteHinted ? Hint::Kind::StockGlow : Hint::Kind::NoMove;
    return hint;
  }
  hint.kind = stockList.empty() ? Hint::Kind::Nothing : Hint::Kind::Draw;
  return hint;
}

std::vector<MagicCandidate> magicCandidates(const Board& board) {
  std::vector<MagicCandidate> list;
  std::array<bool, 5> suitTaken{};
  // All held suits are marked before any Ace is handed out, so an early empty foundation cannot
  // claim a suit that a later one holds. If only foundation 2 is started, with suit 1 up to 4, the
  // list is suit 2 Ace, suit 1 five, suit 3 Ace, suit 4 Ace.
  for (int k = 1; k <= kFoundationCount; ++k)
    if (!board.foundation(k).empty()) suitTaken[static_cast<size_t>(board.foundation(k).back()._suit)] = true;
  for (int k = 1; k <= kFoundationCount; ++k) {
    const std::vector<CardDataType>& f = board.foundation(k);
    if (f.size() >= kCardsPerSuit) continue;
    if (!f.empty()) {
      list.push_back({k, f.back()._value + 1, f.back()._suit});
      continue;
    }
    int suit = 1;
    while (suit <= 4 && suitTaken[static_cast<size_t>(suit)]) ++suit;
    if (suit > 4) continue;  // four suits already placed: nothing fits here
    suitTaken[static_cast<size_t>(suit)] = true;
    list.push_back({k, 1, suit});
  }
  return list;
}

int magicPick(const Board& board, const MagicCandidate& candidate, bool autoMode) {
  for (int n = 1; n <= static_cast<int>(board.cards->size()) && n <= kCardCount; ++n) {
    const CardDataType& c = board.card(n);
    if (c._value != candidate.value || c._suit != candidate.suit) continue;
    if (autoMode) return n;
    // Low-numbered cards count as out of reach while their row is still 0, even when face up in
    // the waste; once moved to a column they are reachable. The first match settles the answer, so
    // a reachable card gives 0.
    const bool unreachable = n <= kStockCount + 1 ? c._rowInt == 0 : !c._isReverse;
    return unreachable ? n : 0;
  }
  return 0;
}

std::string snapshotProblem(const KlondikeUserData& s) {
  std::string fault = app::snapshotFault(s);
  if (!fault.empty()) return fault;
  if (s.SequenceCardDataType.size() != kCardCount) return "not 52 cards";
  for (const CardDataType& c : s.SequenceCardDataType)
    if (c._suit < 1 || c._suit > 4 || c._value < 1 || c._value > kCardsPerSuit) return "a card outside the deck";
  if (s.POSX.size() != kCardCount || s.POSY.size() != kCardCount || s.Zorder.size() != kCardCount)
    return "positions of the wrong length";
  if (!cards::positionsNearTable(s.POSX, s.POSY)) return "a card position far off the table";
  if (s.CardRowTag.size() != kColumnCount) return "column tags of the wrong length";
  if (s.CardSpriteTag.size() != kFoundationCount) return "foundation tags of the wrong length";

  std::array<int, kCardCount + 1> seen{};
  // Counts a card into its pile and fails on a second sighting; the range test must precede the
  // indexing of seen.
  auto place = [&](int number) {
    if (number < 1 || number > kCardCount) return false;
    return ++seen[static_cast<size_t>(number)] == 1;
  };
  for (int i = 1; i <= kColumnCount; ++i)
    for (int number : s.RowDataDic[i])
      if (!place(number)) return "a column card out of range or twice";
  for (int k = 1; k <= kFoundationCount; ++k) {
    // Tags are 0-based and foundations 1-based. A mismatch either way is refused, since isLegal
    // would accept an Ace onto a filled foundation tagged empty.
    if ((s.CardSpriteTag[static_cast<size_t>(k - 1)] == kFoundationTagEmpty) != s.CollectCard[k].empty())
      return "a foundation tag that disagrees with its foundation";
    for (const CardDataType& c : s.CollectCard[k])
      if (!place(c._WhichLine)) return "a foundation card out of range or twice";
  }
  for (int number : s.StartCardItems)
    if (!place(number)) return "a stock card out of range or twice";
  // Duplicates have already been refused, so this finds missing cards.
  for (int k = 1; k <= kCardCount; ++k)
    if (seen[static_cast<size_t>(k)] != 1) return "a card in no pile";
  // Turned cards may repeat, as they are not a pile; only their range matters.
  for (int number : s.FlipTure)
    if (number < 1 || number > kCardCount) return "a turned card out of range";
  // The deal's own snapshot is taken before the stock is first cut: no groups, none shown.
  const bool uncut = s.TotalTapCard == 0 && s.TapCardInt == 0;
  // Without the exemption a fresh deal would fail: 24 stock cards call for 8 groups while the
  // snapshot says 0.
  if (!uncut && s.TotalTapCard != groupCount(s.StartCardItems.size())) return "a group count that does not fit the stock";
  // One past the last group is a valid state, the one from which stockStep recycles.
  if (s.TapCardInt < 0 || s.TapCardInt > s.TotalTapCard + 1) return "a shown group that does not fit the stock";
  return "";
}

}  // namespace klondike
