#pragma once

// The Klondike table: draw three, seven columns, four foundations. The scene builds the table,
// deals or resumes, and turns touches into moves; what is legal, where a tap goes, what a move
// scores and what a hint shows come from the rules (klondike_rules.h). The steps keep the
// names the rest of the game knows them by.

#include <array>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "games/klondike/klondike_magic_popup.h"
#include "games/klondike/klondike_rules.h"
#include "table/table_cards.h"
#include "table/table_scene.h"

class Klondike : public table::TableScene {
 public:
  static engine::ScenePtr createScene();
  Klondike();
  ~Klondike() override;

  // The scene set-up: builds the table, then deals or resumes. False only when the engine
  // layer's own set-up fails.
  bool init();

  // --- Deal (klondike_deal.cpp) -------------------------------------------------------------
  int getRandom(int n);
  void Card_Sequence();
  void SetDataToData(bool newDeal);
  void Flip_Card(int card, bool atDealEnd);

  // --- Stock (klondike_stock.cpp) -----------------------------------------------------------
  void StartCardChange();

  // --- Moves (klondike_moves.cpp) -----------------------------------------------------------
  void OneTapChack();
  void SpriteChackHint();
  void VectorDataChange();
  // `legal`: a move to its target (scored), or a dropped run sent home (no points).
  void move_Sprite(bool legal);
  void ChackAutoBtnDisplay();

  // --- Input (klondike_input.cpp) -----------------------------------------------------------
  void ChackTouchSprite();
  void ChackMoveSprite(int pickIndexIn, int j);

  // --- Undo and restore (klondike_undo.cpp) -------------------------------------------------
  void insertUserData() override;
  void DataSetAfterLoding();

  // --- Hints (klondike_hints.cpp) -----------------------------------------------------------
  void HintChack();
  void HintSpriteMove();

  // --- Magic and auto-complete (klondike_magic.cpp) -----------------------------------------
  void MagicCreate() override;
  // One magic spent: the undo floor at this move, the undo button dimmed, touches off until the
  // fetched card's move is applied. The search follows (MagicFunction).
  void magicUse() override;
  // The search: a foundation that can grow, drawn at random, and the card it needs.
  void MagicFunction() override;
  // The fetch of `magicCard` to foundation `targetPile`.
  void MagicAction();
  // Closes the gap the fetched card left in its column.
  void AfterMagicSetPos();
  void autoCompleteStart();
  void onMagicVideoReward() override;
  bool magicPopupOpen() const { return magicPopup.isOpen(); }

  // --- State --------------------------------------------------------------------------------
  int fanSpacing = 35;
  std::array<engine::Vec2, 4> wastePos{};  // [1..3]; [3] the playable card's slot
  float cardScaleX = 0, cardScaleY = 0;

  engine::Ptr<engine::Sprite> stockBase;
  std::array<engine::Ptr<engine::Sprite>, klondike::kFoundationCount + 1> foundationBase;  // [1..4]
  std::array<engine::Ptr<engine::Sprite>, klondike::kColumnCount + 1> columnBase;          // [1..7]
  engine::Ptr<engine::Sprite> magicButton, magicBadge, autoButton;
  engine::Ptr<engine::Label> magicLabel;
  std::array<engine::Ptr<engine::Sprite>, klondike::kCardCount + 1> cardSprites, cardGlow, cardShadow;  // [1..52]
  // Where the cards on their way come to rest, by card number: a snapshot taken before they land
  // holds these.
  table::Landings landings;

  std::vector<int> piles[klondike::kColumnCount + 1];  // [1..7] the columns, bottom card first
  std::vector<int> touchedCards;                       // face-up cards under the touch point
  std::vector<int> pickedRun;                          // the run being moved
  std::vector<int> stockList;                          // stock and waste, in deal order
  std::vector<int> opened;                             // cards the game turned face up
  std::vector<int> wasteGroups[klondike::kGroupSlots];  // [1..8] the stock in threes
  int TotalTapCard = 0;
  int TapCardInt = 0;
  int flipIndex = 0;
  int moveScore = 0;
  bool undoInProgress = false;

  // The move under way.
  int sourceRow = 0;
  int targetPile = 0;
  bool targetIsEmptyColumn = false;
  bool targetIsFoundation = false;
  bool moveDone = false;
  bool hintMode = false;
  bool hintFound = false;
  bool wasteHinted = false;
  int dragged = 0;
  int pickIndex = 0;
  bool magicMove = false;
  engine::Vec2 hintTargetPos;
  engine::Vec2 targetPos;
  int runZ = 0;
  int hintZ = 0;
  int followIndex = 0;

  // The magic fetch under way.
  int magicCard = 0;
  std::vector<int> triedPicks;  // candidate positions with nothing to fetch in this magic use
  engine::Ptr<engine::Sprite> magicEffect;

  klondike::MagicPopup magicPopup{*this};

  // The position as the rules see it.
  klondike::Board board() const;
  CardDataType& card(int number);
  // Where the stock's cards lie.
  engine::Vec2 stockPosition() const;

 protected:
  void onTouchDown(engine::Vec2 p) override;
  void onTouchDrag(engine::Vec2 p) override;
  void onTouchUp(engine::Vec2 p) override;
  void onFrameTick(float dt) override;
  void ThemeChangeCards() override;
  engine::ScenePtr freshScene() override;
  void onHintButton() override;
  void onUndoButton() override;
  bool canUndo() const override;
  bool touchesMayReturn() const override;

 private:
  void addBases();
  void addMagicAndAuto();
  void createCardSprite(int k, const std::string& image, engine::Vec2 at);
  void showFace(int k);
  void showBack(int k);
  void showWasteGroup();
  void undoStep();
  void failedTapFeedback();
  void dropRun(engine::Vec2 p);
  void endOfMoveCheck();
  void raiseRun();
  void putRunZ(int firstZ);
  void toFoundation(int number, int k);
  void scoreMove(bool toFoundation);
  void drawHint();
  void stockGlow();
  void showPoints(const char* text, engine::Vec2 at, bool gain);

  // Whether card k shows its face: turned up by the game, on a foundation, face up in its record,
  // or, with `shownGroup`, one of the waste group shown.
  bool showsFace(int k, bool shownGroup) const;
  bool autoCompleteRunning() const;

  int resumeFrom_ = -1;
  bool magicFetchPending_ = false;  // from a magic use until its card's move is applied
};

// Registers the Klondike table as the game scene of level 1. When its factory runs with no
// history in memory, it reads the saved game first.
void registerKlondikeScene();
