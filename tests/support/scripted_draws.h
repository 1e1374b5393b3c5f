#pragma once

// The random answers that script a shuffle: a draw without replacement from a known deck.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace testing_support {

// The 52 cards as (suit, value) in suit-major order: suit 1 Ace..King, then suit 2, ...
inline std::vector<std::pair<int, int>> suitMajorCards() {
  std::vector<std::pair<int, int>> cards;
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 13; ++v) cards.push_back({s, v});
  return cards;
}

// The order of a deal with the cards of `placed` at their places (counted from `first`) and the
// other places given the cards left over, in base order. Every placed card must be in `base`.
template <class Card>
std::vector<Card> placedOrder(const std::vector<Card>& base, const std::map<int, Card>& placed, int first = 0) {
  std::vector<Card> rest = base;
  for (const auto& [place, card] : placed) rest.erase(std::find(rest.begin(), rest.end(), card));
  std::vector<Card> order;
  order.reserve(base.size());
  size_t next = 0;
  for (int place = first; place < first + static_cast<int>(base.size()); ++place) {
    const auto wanted = placed.find(place);
    order.push_back(wanted != placed.end() ? wanted->second : rest[next++]);
  }
  return order;
}

// The getRandom answers (one for each card, from the full deck down to one card) that make a draw
// without replacement from `base` give placedOrder(base, placed, first).
template <class Card>
std::vector<int> scriptedDraws(const std::vector<Card>& base, const std::map<int, Card>& placed, int first = 0) {
  std::vector<Card> remaining = base;
  std::vector<int> draws;
  for (const Card& card : placedOrder(base, placed, first)) {
    auto it = std::find(remaining.begin(), remaining.end(), card);
    draws.push_back(static_cast<int>(it - remaining.begin()));
    remaining.erase(it);
  }
  return draws;
}

}  // namespace testing_support
