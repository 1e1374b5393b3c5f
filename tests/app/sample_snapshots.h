/*
 * Builds card-game records from a single integer k with no random source, so two calls with the
 * same k give equal data that a test can compare by value. Small helpers make the parts the games
 * share (cards, coordinates, score events, id lists), and one specialisation of snapshot per game
 * joins them with its own piles and counters. history strings snapshots 0 to length - 1 together
 * in order, a vector a test can load as a game's whole record. Nothing here keeps state between
 * calls.
 */
#pragma once

// Snapshots with everything a save file has to carry: face-down and face-up cards, a negative
// score event, positions such as 970.144, an empty foundation, an empty stock or waste, empty
// columns. Snapshot k has `moves` == k and differs from snapshot k + 1 in many places. Each is
// sound: it passes the store's checks.

#include <vector>

#include "app/records.h"

namespace samples {

// A negative numberBase leaves _WhichLine at 0 on every card; otherwise cards are numbered upwards
// from it. With k = 0, card 13 gets suit 2, value 1, _rowInt 91 % 8 = 3 and _Color 2.
inline std::vector<CardDataType> deck(int count, int numberBase, int k) {
  std::vector<CardDataType> cards;
  for (int i = 0; i < count; ++i) {
    CardDataType c;
    // The suit wraps after four runs of 13, so a deck of 104 holds two full sets: card 52 is suit
    // 1, value 1 again.
    c._suit = 1 + (i / 13) % 4;
    c._value = 1 + i % 13;
    c._isReverse = (i + k) % 3 == 0;
    c._rowInt = (i * 7 + k) % 8;
    c._Color = (c._suit == 1 || c._suit == 4) ? 1 : 2;
    c._WhichLine = numberBase < 0 ? 0 : i + numberBase;
    cards.push_back(c);
  }
  return cards;
}

// Appends to three parallel vectors, so call it once per snapshot with the deck's size or the
// lengths no longer match. k shifts x and the z order but leaves y alone.
template <class S>
void positions(S& s, int count, int k) {
  for (int i = 0; i < count; ++i) {
    s.POSX.push_back(57.6f + static_cast<float>(i) * 8.9f + static_cast<float>(k));
    s.POSY.push_back(970.144f - static_cast<float>(i) * 3.5f);
    s.Zorder.push_back((i + k) % 30);
  }
}

// Snapshots 2, 5, 8 and so on carry no events at all.
inline std::vector<ScoreData> scoreEvents(int k) {
  if (k % 3 == 2) return {};
  return {{-10, 320.5f, 568.25f}, {5 + k, 44.0f, 829.0f}};
}

// Fills the first 21 of 52 entries; the rest stay default. With k = 0, entry 5 is {12, 0} and
// entry 6 is {13, 14}.
inline std::vector<ValueData> covers(int k) {
  std::vector<ValueData> out(52);
  for (int i = 0; i < 21; ++i) out[static_cast<size_t>(i)] = {(i + 7 + k) % 52, i % 5 == 0 ? 0 : (i + 8) % 52};
  return out;
}

// Ids base..base+count-1 stepping by `step`.
inline std::vector<int> run(int first, int count, int step = 1) {
  // A count of 0 gives an empty list, which is how the snapshots make an empty pile.
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i * step);
  return ids;
}

// Declared without a body, so a type lacking a specialisation fails to link.
template <class S>
S snapshot(int k);

template <>
inline KlondikeUserData snapshot<KlondikeUserData>(int k) {
  KlondikeUserData s;
  s.SequenceCardDataType = deck(52, 1, k);
  positions(s, 52, k);
  s.TotalTapCard = 8;
  s.TapCardInt = k % 8;
  s.Score = 5 * k - 10;
  s.moves = k;
  s.CardRowTag = {0, 14, 0, 0, k % 2 ? 14 : 0, 0, 0};
  // Column p holds p ids, except that column 2 is empty when k is odd.
  for (int p = 1; p <= 7; ++p) s.RowDataDic[p] = run(24 + p, p == 2 && k % 2 ? 0 : p);
  s.CardSpriteTag = {1, k % 2 ? 2 : 1, 1, 1};
  s.CollectCard[1] = {deck(1, 1, k)[0]};
  if (k % 2) s.CollectCard[3] = deck(3, 27, k);
  s.FlipTure = {25, 27, 30, 34, 39, 45, 52};
  if (k != 2) s.StartCardItems = run(1, 24 - k % 24);
  s.ScoreData = scoreEvents(k);
  return s;
}

template <>
inline SpiderUserData snapshot<SpiderUserData>(int k) {
  SpiderUserData s;
  s.SequenceCardDataType = deck(104, -1, k);
  // Overrides the mixed suits from deck, so all 104 cards share one suit and colour.
  for (CardDataType& c : s.SequenceCardDataType) {
    c._suit = 4;
    c._Color = 1;
  }
  positions(s, 104, k);
  for (int i = 0; i < 104; ++i) s.Tag.push_back(i % 7 == 0 ? 20 : (i + k) % 2 ? 10 : 0);
  s.Score = 500 - k;
  s.moves = k;
  s.NumberofUpRow = 5 - k % 6;
  s.DoneRow = k % 9;
  for (int p = 1; p <= 15; ++p) s.RowDataDic[p] = run(p * 6, p == 4 ? 0 : 1 + (p + k) % 6);
  s.CardRowTag = {0, 1, 2, 3, 4, 5, 6, 7, 8, k};
  s.FlipTure = run(0, 10, 6);
  s.ScoreData = scoreEvents(k);
  return s;
}

template <>
inline FreeCellUserData snapshot<FreeCellUserData>(int k) {
  FreeCellUserData s;
  s.SequenceCardDataType = deck(52, 0, k);
  positions(s, 52, k);
  s.Score = 30 * k;
  s.moves = k;
  s.CollectCard[2] = deck(k % 4, 13, k);
  s.CardRowTag = {0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, k % 2 ? 0 : 12};
  // Columns 1 to 8 get four ids apart from the empty column 5; of slots 9 to 12, the first alone
  // is filled.
  for (int p = 1; p <= 12; ++p) s.RowDataDic[p] = p <= 8 ? run(p * 4, p == 5 ? 0 : 4) : (p == 9 ? std::vector<int>{51} : std::vector<int>{});
  s.CardSpriteTag = {100, 100, k % 2 ? 200 : 100, 100};
  s.ScoreData = scoreEvents(k);
  return s;
}

template <>
inline PyramidUserData snapshot<PyramidUserData>(int k) {
  PyramidUserData s;
  s.SequenceCardDataType = deck(52, 0, k);
  positions(s, 52, k);
  s.Score = 25 * k;
  s.moves = k;
  s.RowCount = 7 - k % 7;
  s.Swipint = 2 - k % 3;
  // Row r starts at the triangular number (r - 1) * r / 2, so row 4 is ids 6 to 9. Row 7 is empty
  // for odd k.
  for (int r = 1; r <= 7; ++r) s.RowDataDic[r] = run((r - 1) * r / 2, r == 7 && k % 2 ? 0 : r);
  s.StartCardItems = k == 2 ? std::vector<int>{} : run(28, 24 - k % 24);
  s.EndCardItems = run(51, k % 5, -1);
  s.FlipTure = run(21, 7);
  s.ScoreData = scoreEvents(k);
  s.ValueData = covers(k);
  return s;
}

template <>
inline TripeaksUserData snapshot<TripeaksUserData>(int k) {
  TripeaksUserData s;
  s.SequenceCardDataType = deck(52, 0, k);
  positions(s, 52, k);
  s.Score = 100 * k - 2;
  s.moves = k;
  s.StartCardItems = run(29, 23 - k % 23);
  s.EndCardItems = k == 2 ? std::vector<int>{} : std::vector<int>{28, 0, 17};
  s.FlipTure = run(18, 10);
  s.ScoreData = scoreEvents(k);
  s.ValueData = covers(k);
  return s;
}

// The last element has moves == length - 1: history(4) ends at 3 moves, the figure a test expects
// back from a save.
template <class S>
std::vector<S> history(int length) {
  std::vector<S> out;
  for (int k = 0; k < length; ++k) out.push_back(snapshot<S>(k));
  return out;
}

}  // namespace samples
