// The shared card rules: the suit colours, the deck's two starting orders, the draw and the
// shuffle of a deal; and the scripted draws the table tests deal chosen cards with.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "games/cards/cards.h"
#include "tests/support/scripted_draws.h"

using namespace cards;

namespace {

std::pair<int, int> suitValue(const CardDataType& c) { return {c._suit, c._value}; }

TEST(CardsDeck, BothStartingOrders) {
  std::vector<CardDataType> suitMajor = baseDeck(1);
  ASSERT_EQ(suitMajor.size(), 52u);
  EXPECT_EQ(suitValue(suitMajor[0]), (std::pair{1, 1}));
  EXPECT_EQ(suitValue(suitMajor[12]), (std::pair{1, 13}));
  EXPECT_EQ(suitValue(suitMajor[13]), (std::pair{2, 1}));
  EXPECT_EQ(suitValue(suitMajor[51]), (std::pair{4, 13}));
  for (const CardDataType& c : suitMajor) EXPECT_EQ(c._Color, (c._suit == 2 || c._suit == 3) ? 2 : 1);

  std::vector<CardDataType> rankMajor = baseDeck(2);
  ASSERT_EQ(rankMajor.size(), 52u);
  for (int i = 0; i < 52; ++i) EXPECT_EQ(suitValue(rankMajor[i]), (std::pair{i % 4 + 1, i / 4 + 1})) << i;
}

TEST(CardsDeck, GroupingByRankTakesEveryBlockInOrder) {
  // Two decks' blocks, each card marked with its place: eight Aces first, block by block.
  std::vector<CardDataType> blocks = baseDeck(1);
  const std::vector<CardDataType> again = baseDeck(1);
  blocks.insert(blocks.end(), again.begin(), again.end());
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i]._rowInt = static_cast<int>(i);
  std::vector<CardDataType> byRank = groupByRank(blocks);
  ASSERT_EQ(byRank.size(), 104u);
  for (int i = 0; i < 104; ++i) EXPECT_EQ(byRank[i]._rowInt, i / 8 + (i % 8) * 13) << i;

  // A part block at the end is left out; an empty deck stays empty.
  blocks.resize(30);
  EXPECT_EQ(groupByRank(blocks).size(), 26u);
  EXPECT_TRUE(groupByRank({}).empty());
}

TEST(CardsDeck, TheDrawTakesEveryCardOnceAndEmptiesTheDeck) {
  std::vector<CardDataType> deck = baseDeck(1);
  std::vector<int> asked;
  std::vector<CardDataType> drawn = drawDeck(deck, [&](int m) {
    asked.push_back(m);
    return m / 2;
  });
  EXPECT_TRUE(deck.empty());
  ASSERT_EQ(drawn.size(), 52u);
  std::set<std::pair<int, int>> seen;
  for (const CardDataType& c : drawn) seen.insert(suitValue(c));
  EXPECT_EQ(seen.size(), 52u);
  ASSERT_EQ(asked.size(), 52u);
  EXPECT_EQ(asked.front(), 52);
  EXPECT_EQ(asked.back(), 1);
  // The first draw takes the card at index 26 of the ordered deck: suit 3's Ace.
  EXPECT_EQ(suitValue(drawn[0]), (std::pair{3, 1}));
}

TEST(CardsDeck, TheShuffleDrawsFromTheSuitOrTheRankOrder) {
  for (int variant : {1, 2}) {
    std::vector<CardDataType> deck;
    std::vector<CardDataType> byRank(3);  // what an earlier deal left
    std::vector<int> asked;
    // Always drawing the first card keeps the starting order.
    std::vector<CardDataType> drawn = shuffle(variant, deck, byRank, [&](int m) {
      asked.push_back(m);
      return 0;
    });
    ASSERT_EQ(drawn.size(), 52u);
    EXPECT_TRUE(deck.empty());
    EXPECT_EQ(asked.front(), 52);
    EXPECT_EQ(asked.back(), 1);
    const std::vector<CardDataType> start = baseDeck(variant);
    for (int i = 0; i < 52; ++i) {
      EXPECT_EQ(suitValue(drawn[i]), suitValue(start[i])) << variant << " " << i;
      EXPECT_EQ(drawn[i]._Color, start[i]._Color);
    }
    // The rank-major deck is kept for variant 2 only.
    ASSERT_EQ(byRank.size(), variant == 2 ? 52u : 0u) << variant;
    for (size_t i = 0; i < byRank.size(); ++i) EXPECT_EQ(suitValue(byRank[i]), suitValue(start[i])) << i;
  }
}

TEST(CardsDeck, ScriptedDrawsDealTheChosenCardsAndTheRestInOrder) {
  const std::vector<std::pair<int, int>> base = testing_support::suitMajorCards();
  struct Case {
    int first;
    std::map<int, std::pair<int, int>> placed;
  };
  for (const Case& c : {Case{0, {}}, Case{0, {{0, {4, 13}}, {51, {1, 1}}, {7, {2, 5}}}}, Case{1, {{1, {3, 3}}, {52, {1, 2}}}}}) {
    std::vector<CardDataType> deck = baseDeck(1);
    size_t next = 0;
    const std::vector<CardDataType> drawn = drawDeck(deck, [&, draws = testing_support::scriptedDraws(base, c.placed, c.first)](int) {
      return draws[next++];
    });
    std::vector<std::pair<int, int>> rest = base;
    for (const auto& [place, card] : c.placed) std::erase(rest, card);
    size_t r = 0;
    for (int i = 0; i < 52; ++i) {
      const auto wanted = c.placed.find(i + c.first);
      EXPECT_EQ(suitValue(drawn[i]), wanted != c.placed.end() ? wanted->second : rest[r++]) << c.first << " " << i;
    }
  }
}

}  // namespace
