#pragma once

// The plain value types every table, popup and the saved-game store exchange: one card, one
// score event, one cover entry and one snapshot of a whole table per game. Fields stand in the
// order the save files and the tables know them; copying copies every vector.

#include <vector>

// One card. A card is known everywhere by its index in `_SequenceCardDataType` (the deal order);
// Klondike's piles and lists hold that index + 1, the other games the index itself.
struct CardDataType {
  int _suit = 0;            // 1..4; suits 2 and 3 are red
  int _value = 0;           // 1 (Ace) .. 13 (King)
  bool _isReverse = false;  // face up / pickable (FreeCell: in the movable run; Pyramid, Tripeaks: playable)
  int _rowInt = 0;          // the pile the card lies on, in the game's own codes
  int _Color = 0;           // 1 for suits 1 and 4, 2 for suits 2 and 3 (Spider: 1 for all)
  int _WhichLine = 0;       // the card's number in the deal (Klondike index + 1; Spider 0)

  friend bool operator==(const CardDataType&, const CardDataType&) = default;
};

// One score event of a move: the points and where their label rose. Undo takes the points back.
struct ScoreData {
  int SocreInt = 0;
  float PosX = 0;
  float PosY = 0;

  friend bool operator==(const ScoreData&, const ScoreData&) = default;
};

// The two cards lying on a card (0 when none): a card is free when both are 0.
struct ValueData {
  int LeftInt = 0;
  int RightInt = 0;

  friend bool operator==(const ValueData&, const ValueData&) = default;
};

// One snapshot per game: the table after a move. Every snapshot starts with the cards of the deal
// and the x, y and z-order of each card's sprite, in deal order.

struct KlondikeUserData {
  std::vector<CardDataType> SequenceCardDataType;  // 52
  std::vector<float> POSX;
  std::vector<float> POSY;
  std::vector<int> Zorder;
  int TotalTapCard = 0;                     // three-card groups the stock was cut into
  int TapCardInt = 0;                       // the group shown on the waste, 0 = none
  int Score = 0;
  int moves = 0;                            // = the snapshot's index in the history
  std::vector<int> CardRowTag;              // 7 column base tags: 0, or 14 once the column was emptied
  std::vector<int> RowDataDic[10];          // [1]..[7] the columns, card numbers bottom up
  std::vector<int> CardSpriteTag;           // 4 foundation base tags, 1 while empty
  std::vector<CardDataType> CollectCard[8];  // [1]..[4] the foundations, bottom card first
  std::vector<int> FlipTure;                // card numbers the game turned face up
  std::vector<int> StartCardItems;          // stock and waste, card numbers in deal order
  std::vector<::ScoreData> ScoreData;       // the score events of the move

  friend bool operator==(const KlondikeUserData&, const KlondikeUserData&) = default;
};

struct SpiderUserData {
  std::vector<CardDataType> SequenceCardDataType;  // 104
  std::vector<float> POSX;
  std::vector<float> POSY;
  std::vector<int> Zorder;
  std::vector<int> Tag;                // sprite tag per card: 0, 10 greyed, 20 in a completed run
  int Score = 0;
  int moves = 0;
  int NumberofUpRow = 0;               // stock piles not yet dealt
  int DoneRow = 0;                     // completed runs removed
  std::vector<int> RowDataDic[18];     // [1]..[10] columns, [11]..[15] stock piles
  std::vector<int> CardRowTag;         // 10 column marker tags
  std::vector<int> FlipTure;           // cards shown face up
  std::vector<::ScoreData> ScoreData;

  friend bool operator==(const SpiderUserData&, const SpiderUserData&) = default;
};

struct FreeCellUserData {
  std::vector<CardDataType> SequenceCardDataType;  // 52
  std::vector<float> POSX;
  std::vector<float> POSY;
  std::vector<int> Zorder;
  int Score = 0;
  int moves = 0;
  std::vector<CardDataType> CollectCard[8];  // [1]..[4] foundations
  std::vector<int> CardRowTag;               // 12 pile base tags: eight columns, four free cells
  std::vector<int> RowDataDic[15];           // [1]..[8] columns, [9]..[12] free cells
  std::vector<int> CardSpriteTag;            // 4 foundation base tags
  std::vector<::ScoreData> ScoreData;

  friend bool operator==(const FreeCellUserData&, const FreeCellUserData&) = default;
};

struct PyramidUserData {
  std::vector<CardDataType> SequenceCardDataType;  // 52
  std::vector<float> POSX;
  std::vector<float> POSY;
  std::vector<int> Zorder;
  int Score = 0;
  int moves = 0;
  int RowCount = 0;                 // lowest pyramid row not yet cleared (7 at the deal)
  int Swipint = 0;                  // stock recycles left (2 at the deal)
  std::vector<int> RowDataDic[15];  // [1]..[7] pyramid rows
  std::vector<int> StartCardItems;  // stock
  std::vector<int> EndCardItems;    // waste
  std::vector<int> FlipTure;        // cards opened
  std::vector<::ScoreData> ScoreData;
  std::vector<::ValueData> ValueData;  // cover table, one entry per card

  friend bool operator==(const PyramidUserData&, const PyramidUserData&) = default;
};

struct TripeaksUserData {
  std::vector<CardDataType> SequenceCardDataType;  // 52
  std::vector<float> POSX;
  std::vector<float> POSY;
  std::vector<int> Zorder;
  int Score = 0;
  int moves = 0;
  std::vector<int> RowDataDic[15];  // always empty; never saved or read
  std::vector<int> StartCardItems;  // stock
  std::vector<int> EndCardItems;    // waste, last element on top
  std::vector<int> FlipTure;        // cards opened
  std::vector<::ScoreData> ScoreData;
  std::vector<::ValueData> ValueData;  // cover table

  friend bool operator==(const TripeaksUserData&, const TripeaksUserData&) = default;
};
