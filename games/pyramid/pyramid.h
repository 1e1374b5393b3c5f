#pragma once

// The Pyramid table: 28 cards in seven rows, a stock whose top card plays, a waste beside it and
// the draw button. Pairs that add up to 13 and lone Kings leave the table. The scene builds the
// table, deals or resumes, and turns touches into removals, draws and recycles; which cards are
// free, what matches, what a removal changes and scores and what a hint shows come from the
// rules (pyramid_rules.h). The steps keep the names the rest of the game knows them by.

#include <array>
#include <vector>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "games/pyramid/pyramid_rules.h"
#include "table/table_scene.h"

class Pyramid : public table::TableScene {
 public:
  static engine::ScenePtr createScene();
  Pyramid();
  ~Pyramid() override;

  // The scene set-up: builds the table, then deals or resumes. False only when the engine
  // layer's own set-up fails.
  bool init();

  // --- Deal (pyramid_deal.cpp) --------------------------------------------------------------
  int getRandom(int n);
  void Card_Sequence();
  // True deals a new game; false restores a snapshot (an undo step, or the resume).
  void SetDataToData(bool deal);
  void Flip_Card(int card, bool atDealEnd);

  // --- Pairs and input (pyramid_input.cpp) --------------------------------------------------
  void GetCardIsMoveble();
  bool GetIsMatch();
  void TapEffectChack();
  void ChackConditon();
  void RemoveValueData();

  // --- Score and win (pyramid_score.cpp) ----------------------------------------------------
  void ScoreCalculate();
  void ChackGameDone();

  // --- Stock and waste (pyramid_stock.cpp) --------------------------------------------------
  void MoveSpriteEndPos();
  void SwipeSprite();

  // --- Hints (pyramid_hints.cpp) ------------------------------------------------------------
  void HintChack();
  void HintSpriteMove();

  // --- Snapshots and undo (pyramid_undo.cpp) ------------------------------------------------
  void insertUserData() override;
  void DataSetAfterLoding();

  // --- State --------------------------------------------------------------------------------
  // `moves` (the base's) is the move count, which is also the index of the table's snapshot.
  std::array<engine::Ptr<engine::Sprite>, pyramid::kCardCount> cardSprites, cardShadows, cardGlows;
  std::vector<int> pyramidRows[pyramid::kRowCount + 1];  // [1..7]
  std::vector<int> stockCards, wasteCards, opened, movable;
  int moveScore = 0;
  int rowCount = pyramid::kRowCount;
  int recyclesLeft = pyramid::kRecycles;
  std::array<int, pyramid::kRowCount + 1> rowBonus{};
  int rowSpacing = 0;
  float cardScaleX = 0, cardScaleY = 0;
  int animIndex = 0;
  int wasteZ = 0;
  engine::Ptr<engine::Sprite> stockBase, wasteBase, stockArrow, drawButton, drawGlow;
  engine::Ptr<engine::Label> recycleLabel;
  engine::Ptr<engine::ParticleSystem> rowBlast;

  // The pick under way.
  int selectedCard = pyramid::kNone;
  int partnerCard = pyramid::kNone;
  bool cardPicked = false;
  bool dragging = false;
  engine::Vec2 pickedHome;
  int pickedZ = 0;
  engine::Vec2 removalPoint;

  bool hintRequested = false;
  bool moveFound = false;
  int hintZOrder = 0;
  bool undoInProgress = false;

  // Where each card lies when no animation moves it, and its z-order there: what a snapshot
  // records, so a snapshot taken while cards still fly holds where they are going.
  std::array<engine::Vec2, pyramid::kCardCount> cardPlace{};
  std::array<int, pyramid::kCardCount> cardPlaceZ{};

  // The position as the rules see it.
  pyramid::Table table();
  CardDataType& card(int id);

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
  void addBoard();
  void createCardSprite(int id, const std::string& image, engine::Vec2 at);
  void showFace(int id);
  // Whether card `id` shows its face: turned up by the deal, playable, or on the waste (every
  // waste card was drawn face up).
  bool showsFace(int id) const;
  void setPlace(int id, engine::Vec2 at, int z);
  // The two-stage flight of a removed card, up and aside by `side` x 100, then off the table.
  void flyAway(int id, float side);
  // The stock's new top turns face up after the pile's change.
  void turnUp(int id);
  void removal(int selected, int partner);
  void refuse();
  void pulseDrawGlow();
  void stopDrawGlow();
  void showRecycles();
  // The board's score labels (the clock tick shows the score again every second).
  void showScoreAndMoves();

  int resumeFrom_ = -1;
  std::vector<int> recycleOrder_;  // the waste as it was when the recycle running began
};

// Registers the Pyramid table as the game scene of level 4. When its factory runs with no
// history in memory, it reads the saved game first.
void registerPyramidScene();
