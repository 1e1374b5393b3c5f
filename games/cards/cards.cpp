/*
 * Builds the deck as suit blocks of Ace to King, regroups such blocks by rank, and bounds-checks
 * card positions.
 */
#include "games/cards/cards.h"

namespace cards {

// The two lists are checked separately: their lengths may differ, and empty ones pass.
bool positionsNearTable(const std::vector<float>& x, const std::vector<float>& y) {
  // Written so that NaN fails every comparison.
  auto near = [](float v, float extent) { return v >= -kTableMargin && v <= extent + kTableMargin; };
  for (size_t i = 0; i < x.size(); ++i)
    if (!near(x[i], kDesignWidth)) return false;
  for (size_t i = 0; i < y.size(); ++i)
    if (!near(y[i], kDesignHeight)) return false;
  return true;
}

int colorOfSuit(int suit) { return (suit == 2 || suit == 3) ? 2 : 1; }

std::vector<CardDataType> baseDeck(int variant) {
  std::vector<CardDataType> deck;
  deck.reserve(kCardCount);
  for (int i = 1; i <= kCardCount; ++i) {
    CardDataType c;
    c._suit = (i - 1) / kCardsPerSuit + 1;
    // A multiple of 13 leaves remainder 0 and must read as the King: i = 26 gives suit 2, value
    // 13; i = 27 gives suit 3, value 1.
    c._value = i % kCardsPerSuit == 0 ? kCardsPerSuit : i % kCardsPerSuit;
    c._Color = colorOfSuit(c._suit);
    deck.push_back(c);
  }
  if (variant == 2) deck = groupByRank(deck);
  return deck;
}

std::vector<CardDataType> groupByRank(const std::vector<CardDataType>& blocks) {
  const size_t count = blocks.size() / kCardsPerSuit;
  std::vector<CardDataType> byRank;
  byRank.reserve(count * kCardsPerSuit);
  // Rank must be the outer loop: with four blocks, index 14 (r = 1, b = 1) lands at 5.
  for (size_t r = 0; r < kCardsPerSuit; ++r)
    for (size_t b = 0; b < count; ++b) byRank.push_back(blocks[r + b * kCardsPerSuit]);
  return byRank;
}

}  // namespace cards
