#pragma once

// The card rules every game shares, as plain functions: the colour of a suit, the 52-card deck in
// its two starting orders and the shuffle that draws it. No scene type appears here.

#include <cstddef>
#include <vector>

#include "app/records.h"

namespace cards {

inline constexpr int kCardCount = 52;
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kSuitCount = 4;

// Where a card of a resumable table can lie, in design units: the 640 x 1136 design area and a
// wide margin around it. Every layout puts its cards well inside (a card flying in starts a little
// above the top), so a saved position outside, or one that is no number at all, is no table's: a
// card there could be seen, or not, but never reached.
inline constexpr float kDesignWidth = 640.0f;
inline constexpr float kDesignHeight = 1136.0f;
inline constexpr float kTableMargin = 4000.0f;
// True when every position (x[i], y[i]) lies within that bound (false for NaN and infinities).
bool positionsNearTable(const std::vector<float>& x, const std::vector<float>& y);

int colorOfSuit(int suit);  // 1 for suits 1 and 4, 2 for the red suits 2 and 3

// The 52 cards before the shuffle: suit-major (suit 1 Ace..King, then suit 2, ...), or for deal
// variant 2 rank-major (the four Aces in suit order, then the four 2s, ...).
std::vector<CardDataType> baseDeck(int variant);

// The rank-major regrouping of a deck made of blocks of Ace..King: every block's Ace in block
// order, then every block's 2, ... A part block at the end is left out.
std::vector<CardDataType> groupByRank(const std::vector<CardDataType>& blocks);

// Draws the whole deck without replacement: for m = its size down to 1 the card at getRandom(m)
// (the first when that is out of range) is moved to the end of the result. The deck ends empty.
template <class GetRandom>
std::vector<CardDataType> drawDeck(std::vector<CardDataType>& deck, GetRandom&& getRandom) {
  std::vector<CardDataType> drawn;
  drawn.reserve(deck.size());
  while (!deck.empty()) {
    int a = getRandom(static_cast<int>(deck.size()));
    if (a < 0 || a >= static_cast<int>(deck.size())) a = 0;
    drawn.push_back(deck[static_cast<size_t>(a)]);
    deck.erase(deck.begin() + a);
  }
  return drawn;
}

// The shuffle of a deal: the suit-major deck (rank-major for deal variant 2, kept in `byRank`,
// which is emptied otherwise) drawn with drawDeck. `deck` ends empty.
template <class GetRandom>
std::vector<CardDataType> shuffle(int variant, std::vector<CardDataType>& deck, std::vector<CardDataType>& byRank,
                                  GetRandom&& getRandom) {
  deck = baseDeck(1);
  byRank.clear();
  if (variant == 2) {
    byRank = groupByRank(deck);
    deck = byRank;
  }
  return drawDeck(deck, getRandom);
}

}  // namespace cards
