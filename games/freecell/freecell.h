#pragma once

// The FreeCell table: eight columns dealt face up, four free cells, four foundations. The scene
// builds the table, deals or resumes, and turns touches into moves; what moves, where a tap or
// a drop goes, what a hint shows and when auto-complete applies come from the rules
// (freecell_rules.h). The steps keep the names the rest of the game knows them by.

#include <array>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "app/globals.h"
#include "games/freecell/freecell_layout.h"
#include "games/freecell/freecell_rules.h"
#include "table/table_cards.h"
#include "table/table_scene.h"

class FreeCell : public table::TableScene {
 public:
  static engine::ScenePtr createScene();
  FreeCell();
  ~FreeCell() override;

  // The scene set-up: builds the table, then deals or resumes. False only when the engine
  // layer's own set-up fails.
  bool init();

  // --- Deal (freecell_deal.cpp) -------------------------------------------------------------
  int getRandom(int n);
  void Card_Sequence();
  // True deals a new game; false restores a snapshot (an undo while `undoInProgress`, else the
  // resume of the saved game).
  void SetDataToData(bool deal);
  void ChackMoveSprite1(int pile);
  int GetTotalMove();

  // --- Moves (freecell_moves.cpp) -----------------------------------------------------------
  void OneTapChack();
  void SpriteChackHint();
  void VectorDataChange();
  // `legal`: a move to its target (scored); otherwise a dragged run sent home.
  void move_Sprite(bool legal);
  void showErrorBanner();

  // --- Input (freecell_input.cpp) -----------------------------------------------------------
  void ChackTouchSprite();
  void ChackMoveSprite(int pickIndexIn, int index);

  // --- Undo and restore (freecell_undo.cpp) -------------------------------------------------
  void insertUserData() override;

  // --- Hints (freecell_hints.cpp) -----------------------------------------------------------
  void HintChack();
  void HintSpriteMove();

  // --- Auto-complete (freecell_auto.cpp) ----------------------------------------------------
  void ChackAutoBtnDisplay();
  void MagicFunction() override;  // one auto-complete step
  void MagicAction();

  // --- State --------------------------------------------------------------------------------
  float cardScaleX = 0, cardScaleY = 0;
  int rowGap = freecell::kRowGap;
  int landedCount = 0;
  bool undoInProgress = false;

  std::array<engine::Ptr<engine::Sprite>, freecell::kCardCount> cardSprites, cardShadows, cardGlows;  // by id
  std::array<engine::Ptr<engine::Sprite>, freecell::kFoundationCount + 1> foundationBases;  // [1..4]
  std::array<engine::Ptr<engine::Sprite>, freecell::kPileCount + 1> pileBases;              // [1..12]
  std::vector<int> piles[freecell::kPileCount + 1];  // [1..12], top card first
  engine::Ptr<engine::Sprite> autoButton, errorBanner;

  // The move under way.
  std::vector<int> movingRun;
  std::vector<int> touchedCards;
  int sourcePile = 0;
  int pickIndex = 0;
  int targetPile = 0;
  bool targetIsFoundation = false;
  bool targetIsEmptyPile = false;
  bool moveFound = false;
  bool hintMode = false;
  bool hintShown = false;
  int dragged = 0;
  engine::Vec2 movePos;
  engine::Vec2 hintPos;
  int moveZ = 0;
  int hintZOrder = 0;
  int chainIndex = 0;
  int movePoints = 0;
  int autoCard = -1;

  // The position as the rules see it; `storeTags` writes the rules' tags back to the bases.
  freecell::Board board();
  void storeTags();
  CardDataType& card(int id) { return _SequenceCardDataType[static_cast<size_t>(id)]; }
  bool autoCompleteRunning() const;

 protected:
  void onTouchDown(engine::Vec2 p) override;
  void onTouchDrag(engine::Vec2 p) override;
  void onTouchUp(engine::Vec2 p) override;
  void ThemeChangeCards() override;
  engine::ScenePtr freshScene() override;
  void onHintButton() override;
  void onUndoButton() override;
  bool canUndo() const override;
  bool touchesMayReturn() const override;

 private:
  void addBases();
  void addAutoAndBanner();
  void createCardSprite(int id, engine::Vec2 at, int z);
  void restoreSnapshot();
  void autoCompleteStart();
  void failedTapFeedback();
  void dropRun(engine::Vec2 p);
  void endOfMoveCheck();
  void putRunZ(int firstZ);
  void blinkFreeCells(const std::vector<int>& cells);

  freecell::Tags tags_;
  int resumeFrom_ = -1;
  // Where the cards of the move under way come to rest: the snapshot holds these, also when it
  // is taken while the cards are still on their way.
  table::Landings landings_;
};

// Registers the FreeCell table as the game scene of level 3. When its factory runs with no
// history in memory, it reads the saved game first.
void registerFreeCellScene();
