#pragma once

// The Tripeaks table: 28 cards in three peaks over a shared base row, a fanned stock whose
// rightmost card is the one drawn next, and the waste beside it. A free tableau card one rank
// above or below the waste top goes onto the waste; a tap on the stock turns its top card onto
// the waste. The scene builds the table, deals (it never resumes a saved game), and animates
// what the rules (tripeaks_rules.h) answer. The steps keep the names the rest of the game knows
// them by.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "games/tripeaks/tripeaks_rules.h"
#include "table/table_scene.h"

class Tripeaks : public table::TableScene {
 public:
  static engine::ScenePtr createScene();
  Tripeaks();
  ~Tripeaks() override;

  // The scene set-up: builds the table and deals. False only when the engine layer's own set-up
  // fails.
  bool init();

  // --- Deal (tripeaks_deal.cpp) -------------------------------------------------------------
  int getRandom(int n);
  void Card_Sequence();
  // True deals a new game; false is the undo entry.
  void SetDataToData(bool deal);
  void Flip_Card(int unused, bool start);
  void SetValueData();
  // Fans the stock out and marks its top playable; after a draw (`cardPicked`) also counts the
  // move and schedules its snapshot, or, with the stock now empty, the stuck test.
  void GetPosition();

  // --- Play and draw (tripeaks_input.cpp) ---------------------------------------------------
  void RemoveValueData();
  void ScoreCalculate();
  void ChackGameDone();

  // --- Hints (tripeaks_hints.cpp) -----------------------------------------------------------
  void GetCardIsMoveble();
  void HintChack();

  // --- Snapshots and undo (tripeaks_undo.cpp) -----------------------------------------------
  void insertUserData() override;
  void DataSetAfterLoding();

  // --- State --------------------------------------------------------------------------------
  // `moves` (the base's) is the move count, which is also the index of the table's snapshot.
  std::array<engine::Ptr<engine::Sprite>, tripeaks::kCardCount> cardSprites, cardShadows, cardGlows;
  std::array<engine::Vec2, tripeaks::kTableauCards> slotPos{};
  std::vector<int> opened, stockCards, wasteCards, newlyOpened, movable;
  int moveScore = 0;
  int selectedCard = tripeaks::kNone;
  bool cardPicked = false;
  bool hintRequested = false;
  bool moveFound = false;
  bool undoInProgress = false;
  int flipCounter = 0, uncoverCounter = 0;
  engine::Vec2 hintHome;
  int hintZOrder = 0;
  float cardScaleX = 0, cardScaleY = 0;

  // Where each card lies when no animation moves it, and its z-order there: what a snapshot
  // records, so a snapshot taken while cards still fly holds where they are going.
  std::array<engine::Vec2, tripeaks::kCardCount> cardPlace{};
  std::array<int, tripeaks::kCardCount> cardPlaceZ{};
  // The turn at the deal's end has run: from then on the cover table and the stock's playable
  // mark exist, and the table answers touches.
  bool dealt = false;
  // The card a hint is moving (it cannot be picked meanwhile), none otherwise.
  int hintedCard = tripeaks::kNone;

  // The position as the rules see it.
  tripeaks::Table table();
  CardDataType& card(int id);
  engine::Vec2 at(engine::Vec2 fraction) const;

 protected:
  void onTouchDown(engine::Vec2 p) override;
  void onTouchDrag(engine::Vec2 p) override;
  void onTouchUp(engine::Vec2 p) override;
  void ThemeChangeCards() override;
  engine::ScenePtr freshScene() override;
  void onHintButton() override;
  void onUndoButton() override;
  bool canUndo() const override;

 private:
  void createCardSprite(int id, engine::Vec2 at, int z);
  void showFace(int id);
  void showBack(int id);
  // Turns the cards of `ids`, `half` seconds a half; `turnNext` gives the next card its face.
  void turnEach(const std::vector<int>& ids, float half, const std::function<void()>& turnNext);
  // Whether card `id` shows its face: turned up (in `opened`) or playable, and not on the stock.
  bool showsFace(int id) const;
  void setPlace(int id, engine::Vec2 at, int z);
  // Element `index` of the history exists and can be laid out.
  bool restorable(int index) const;
  // The z-order a card takes on landing on the waste: one above the card it lands on.
  int wasteLandingZ() const;
  void playCard(int id);
  void drawCard(int id);
  void refuse(int id);
  void showHintOn(int id);
  void showStockHint();
  void stuckTest();
  void showScoreAndMoves();
};

// Registers the Tripeaks table as the game scene of level 5.
void registerTripeaksScene();
