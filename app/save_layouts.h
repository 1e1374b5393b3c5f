#pragma once

// The keys and ranges of each game's snapshot dictionary. One function per game lists them for
// the shared readers, writers and checks in save_codec.cpp, which hand themselves in as `io`:
//
//   cards(key, cards, count)              fixed list "0".."count-1" of card dictionaries
//   positions(key, x, y, z, tags, count, first)
//                                         fixed list first..first+count-1 of position dictionaries
//   number(key, value)                    decimal text in a string
//   piles(key, piles, first, last, ids)   fixed list first..last of id lists, entry p = piles[p]
//   tags(key, tags, count)                fixed list "1".."count" of decimal strings, entry p = tags[p-1]
//   foundations(key, piles)               fixed list "1".."4" of counted card lists, entry f = piles[f]
//   ids(key, ids, range)                  counted list of card ids
//   scores(key, events)                   counted list of score-event dictionaries
//   covers(key, covers, count, range)     counted list of cover dictionaries
//
// Keys stand in byte order, the order the file is written in.

#include "app/records.h"

namespace app {

// The card ids a game's lists may hold.
struct IdRange {
  int low;
  int high;
};

// Klondike's lists hold card numbers (index + 1); its positions are keyed by card number too.
inline constexpr IdRange kKlondikeIds{1, 52};
inline constexpr IdRange kDeckIds{0, 51};
inline constexpr IdRange kSpiderIds{0, 103};

template <class Snapshot>
struct SnapshotLayout;

template <>
struct SnapshotLayout<KlondikeUserData> {
  static constexpr int kCards = 52;
  template <class Io, class S>
  static void fields(Io& io, S& s) {
    io.tags("CardRowTag", s.CardRowTag, 7);
    io.tags("CardSpriteTag", s.CardSpriteTag, 4);
    io.positions("CardSpriteposition", s.POSX, s.POSY, s.Zorder, nullptr, kCards, 1);
    io.foundations("CollectCard", s.CollectCard);
    io.ids("FlipTure", s.FlipTure, kKlondikeIds);
    io.piles("RowDataDic", s.RowDataDic, 1, 7, kKlondikeIds);
    io.number("Score", s.Score);
    io.scores("ScoreData", s.ScoreData);
    io.cards("SequenceCardDataType", s.SequenceCardDataType, kCards);
    io.ids("StartCardItems", s.StartCardItems, kKlondikeIds);
    io.number("TapCardInt", s.TapCardInt);
    io.number("TotalTapCard", s.TotalTapCard);
    io.number("moves", s.moves);
  }
};

template <>
struct SnapshotLayout<SpiderUserData> {
  static constexpr int kCards = 104;
  template <class Io, class S>
  static void fields(Io& io, S& s) {
    io.tags("CardRowTag", s.CardRowTag, 10);
    io.positions("CardSpriteposition", s.POSX, s.POSY, s.Zorder, &s.Tag, kCards, 0);
    io.number("DoneRow", s.DoneRow);
    io.ids("FlipTure", s.FlipTure, kSpiderIds);
    io.number("NumberofUpRow", s.NumberofUpRow);
    io.piles("RowDataDic", s.RowDataDic, 1, 15, kSpiderIds);
    io.number("Score", s.Score);
    io.scores("ScoreData", s.ScoreData);
    io.cards("SequenceCardDataType", s.SequenceCardDataType, kCards);
    io.number("moves", s.moves);
  }
};

template <>
struct SnapshotLayout<FreeCellUserData> {
  static constexpr int kCards = 52;
  template <class Io, class S>
  static void fields(Io& io, S& s) {
    io.tags("CardRowTag", s.CardRowTag, 12);
    io.tags("CardSpriteTag", s.CardSpriteTag, 4);
    io.positions("CardSpriteposition", s.POSX, s.POSY, s.Zorder, nullptr, kCards, 0);
    io.foundations("CollectCard", s.CollectCard);
    io.piles("RowDataDic", s.RowDataDic, 1, 12, kDeckIds);
    io.number("Score", s.Score);
    io.scores("ScoreData", s.ScoreData);
    io.cards("SequenceCardDataType", s.SequenceCardDataType, kCards);
    io.number("moves", s.moves);
  }
};

template <>
struct SnapshotLayout<PyramidUserData> {
  static constexpr int kCards = 52;
  template <class Io, class S>
  static void fields(Io& io, S& s) {
    io.positions("CardSpriteposition", s.POSX, s.POSY, s.Zorder, nullptr, kCards, 0);
    io.ids("EndCardItems", s.EndCardItems, kDeckIds);
    io.ids("FlipTure", s.FlipTure, kDeckIds);
    io.number("RowCount", s.RowCount);
    io.piles("RowDataDic", s.RowDataDic, 1, 7, kDeckIds);
    io.number("Score", s.Score);
    io.scores("ScoreData", s.ScoreData);
    io.cards("SequenceCardDataType", s.SequenceCardDataType, kCards);
    io.ids("StartCardItems", s.StartCardItems, kDeckIds);
    io.number("Swipint", s.Swipint);
    io.covers("ValueData", s.ValueData, kCards, kDeckIds);
    io.number("moves", s.moves);
  }
};

// The row lists of a Tripeaks snapshot are neither written nor read.
template <>
struct SnapshotLayout<TripeaksUserData> {
  static constexpr int kCards = 52;
  template <class Io, class S>
  static void fields(Io& io, S& s) {
    io.positions("CardSpriteposition", s.POSX, s.POSY, s.Zorder, nullptr, kCards, 0);
    io.ids("EndCardItems", s.EndCardItems, kDeckIds);
    io.ids("FlipTure", s.FlipTure, kDeckIds);
    io.number("Score", s.Score);
    io.scores("ScoreData", s.ScoreData);
    io.cards("SequenceCardDataType", s.SequenceCardDataType, kCards);
    io.ids("StartCardItems", s.StartCardItems, kDeckIds);
    io.covers("ValueData", s.ValueData, kCards, kDeckIds);
    io.number("moves", s.moves);
  }
};

}  // namespace app
