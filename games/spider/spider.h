#pragma once

// The Spider table: one suit, two decks, ten columns and five stock piles. The scene builds the
// table, deals, and turns touches into moves and stock deals; what is legal, where a tap goes,
// what a move uncovers and greys, which runs are complete and what a hint shows come from the
// rules (spider_rules.h). The table's state changes when a move is decided; the animations then
// show it with their own delays, so a snapshot taken early still holds the whole move. The steps
// keep the names the rest of the game knows them by.

#include <array>
#include <functional>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "games/spider/spider_layout.h"
#include "games/spider/spider_rules.h"
#include "table/table_scene.h"

class Spider : public table::TableScene {
 public:
  static engine::ScenePtr createScene();
  Spider();
  ~Spider() override;

  // The scene set-up: builds the table and deals. False only when the engine layer's own set-up
  // fails.
  bool init();

  // --- Deal (spider_deal.cpp) ---------------------------------------------------------------
  int getRandom(int n);
  void Card_Sequence();
  // True deals a new game; false lays out the snapshot an undo goes back to.
  void SetDataToData(bool deal);
  // `dealEnd`: the deal's end (the first snapshot, the first save, the ten top cards turn);
  // otherwise card `id` turns face up.
  void Flip_Card(int id, bool dealEnd);

  // --- Moves (spider_moves.cpp) -------------------------------------------------------------
  // The tap search: the run goes to the first column that takes it (Spider's tap order).
  void SpriteChackHint();
  // Tests `movingRun` against `targetPile`: plays the move, sends a dropped run home, or (in
  // `hintMode`) shows the move.
  void OneTapChack();
  // Applies the move or the stock deal under way to the table.
  void VectorDataChange();
  // Carries `movingRun` to `movePos` (a move, or a run sent back home).
  void move_Sprite();
  // Takes a completed run off `column` now (its bonus counts in the move under way) and shows it
  // leaving `showAfter` seconds later, its "+100" rising at `pointsAt`.
  void ChackDoneSet(int column, float showAfter, engine::Vec2 pointsAt);

  // --- Input (spider_input.cpp) -------------------------------------------------------------
  void ChackTouchSprite();
  void ChackMoveSprite(int pickIndexIn, int index);

  // --- Undo (spider_undo.cpp) ---------------------------------------------------------------
  void insertUserData() override;

  // --- Hints (spider_hints.cpp) -------------------------------------------------------------
  void HintChack();
  void HintSpriteMove();

  // --- State --------------------------------------------------------------------------------
  std::array<engine::Ptr<engine::Sprite>, spider::kCardCount> cardSprites, cardShadows, cardGlows;
  std::array<engine::Ptr<engine::Sprite>, spider::kColumnCount + 1> pileBases;  // [1..10]
  engine::Ptr<engine::Sprite> errorBanner;

  std::vector<int> piles[spider::kPileSlots];  // [1..10] columns, [11..15] stock piles
  std::array<int, spider::kCardCount> cardTags{};              // 0, 10 greyed, 20 in a completed run
  std::array<int, spider::kColumnCount + 1> columnTags{};      // [1..10]: 14 while empty
  // Where each card lies and its z-order once the animations under way have ended.
  std::array<engine::Vec2, spider::kCardCount> homePos{};
  std::array<int, spider::kCardCount> homeZ{};
  std::vector<int> opened;        // turned face up on the table, in turning order
  std::vector<int> movingRun;     // the run being moved, dragged, hinted or dealt
  std::vector<int> touchedCards;  // pickable cards under the touch-down point
  std::vector<int> doneRun;       // the last completed run, Ace first
  std::array<int, spider::kStockPileCount + 1> stockBaseIds{};  // [1..5]
  int runsDone = 0;
  int rowGap = spider::kPlayRowGap;
  int flipCounter = 0;
  float cardScaleX = 0, cardScaleY = 0;
  bool undoInProgress = false;

  // The move under way.
  int sourcePile = 0;
  int targetPile = 0;
  int pickIndex = 0;  // position + 1 of the picked card in its column; 0 nothing picked
  int dragged = 0;
  engine::Vec2 movePos;
  int moveZ = 0;
  engine::Vec2 hintPos;
  int hintZOrder = 0;
  int chainIndex = 0;
  bool targetIsEmptyPile = false;
  bool stockDealPending = false;
  bool hintMode = false;
  bool hintShown = false;
  bool moveFound = false;

  // The position as the rules see it.
  spider::Board board();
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
  bool touchesMayReturn() const override { return !winPending_; }

 private:
  void addColumnBases();
  void createCardSprite(int id);
  void showFace(int id);
  void showBack(int id);
  bool showsFace(int id) const;
  // The sprite of a card takes its mark and tint, the base of a column its mark.
  void showMarks(int id);
  void showColumnMarks(int column);
  // Runs `fn` on this table `delay` seconds from now.
  void later(float delay, std::function<void()> fn);
  // The run's cards from `firstZ` up.
  void putRunZ(int firstZ);
  void stockTap(int p);
  void stockRelease();
  void refuseStockDeal();
  void dealStockPile();
  void dropRun(engine::Vec2 p);
  void refusedTap();
  // Shows run r leaving the table for its pile and the column it left.
  void AllSetCardMove(const spider::RunOff& off, int r);
  void stockGlow();
  void undoStep();
  // Lays out the snapshot the undo goes back to and takes the undone move's bonuses off.
  void undoRestore();
  // Whether the snapshot holds a whole table of this game.
  static bool wholeTable(const SpiderUserData& s);
  void showScore();

  bool winPending_ = false;  // the eighth run is off; touches and the back key wait for the win popup
};

// Registers the Spider table as the game scene of level 2.
void registerSpiderScene();
