// Touches: where a touch-down goes (popups, the HUD, the cards), the pick of a free card or of
// the stock's top, and on release the play onto the waste, the refused tap, or the draw; the
// uncovering of the cards a play frees, the points, and the end of a play with its win test.


#include "app/globals.h"
#include "engine/actions.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"

using namespace tripeaks;

void Tripeaks::onTouchDown(engine::Vec2 p) {
  touchPoint = p;
  cardPicked = moveFound = hintRequested = false;
  if (isPoppupOpen) {
    routePopupTouch(p);
    return;
  }

  // Until the deal has turned its cards the table answers nothing, as the other tables, whose
  // touches are off through their deal: there is no cover table yet, and a restart begun now
  // would leave this table's deal to end under the fresh one.
  if (!dealt) return;
  commitPendingSnapshot();
  selectedCard = kNone;
  moveScore = 0;
  _ScoreData.clear();

  hudTouch(p);
  if (isPoppupOpen) return;
  for (int id = 0; id < kCardCount; ++id) {
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    if (!sprite->getBoundingBox().containsPoint(p)) continue;
    // A card a hint is moving is not where it lies; it is picked once it is back.
    if (id == hintedCard || !canPick(table(), id)) continue;
    selectedCard = id;
    cardPicked = true;
    break;
  }
}

void Tripeaks::onTouchDrag(engine::Vec2) {}

void Tripeaks::onTouchUp(engine::Vec2) {
  if (isPoppupOpen || !cardPicked || selectedCard == kNone) return;
  const int c = selectedCard;
  if (c >= kStockFirst) {
    drawCard(c);
    return;
  }
  if (fitsWaste(table(), c)) playCard(c);
  else refuse(c);
}

void Tripeaks::onHintButton() {
  hintRequested = true;
  HintChack();
}

void Tripeaks::onUndoButton() {
  commitPendingSnapshot();
  undoInProgress = true;
  --moves;
  SetDataToData(false);
}

void Tripeaks::playCard(int c) {
  // The end of the play gives touches back.
  touchesOff();
  commitPendingSnapshot();
  _ScoreData.clear();
  moveScore = 0;
  selectedCard = c;

  RemoveValueData();
  putOnWaste(table(), c);
  const int z = wasteLandingZ();
  const engine::Vec2 wasteAt = at(kWasteAt);
  setPlace(c, wasteAt, z);
  cardSprites[static_cast<size_t>(c)]->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveTo::create(kPlayFly, wasteAt), engine::RotateTo::create(kPlayFly, kPlaySpin)}),
       engine::CallFunc::create([this, c, z] { cardSprites[static_cast<size_t>(c)]->setLocalZOrder(z); })}));

  // The move is counted as it is made, so that its snapshot holds it whenever it is taken (a
  // save, the scene going away); the player sees its points at the end of the play.
  ScoreCalculate();
  ++moves;
  scheduleSnapshot(kPlayEnd + kPlaySnapshotDelay);
  scheduleOnce([this](float) { ChackGameDone(); }, kPlayEnd, "ChackGameDone");
}

void Tripeaks::refuse(int c) {
  touchesOff();
  if (stockCards.empty()) {
    NoHintCreate();
    return;
  }
  table::shakeCard(*cardSprites[static_cast<size_t>(c)], cardPlace[static_cast<size_t>(c)]);
  setToucheOff(kRefusedLock);
}

void Tripeaks::drawCard(int c) {
  commitPendingSnapshot();
  _ScoreData.clear();
  moveScore = 0;
  setToucheOff(kFanLockPerCard * static_cast<float>(stockCards.size()));
  tripeaks::draw(table());
  const int z = wasteLandingZ();
  const engine::Vec2 wasteAt = at(kWasteAt);
  setPlace(c, wasteAt, z);
  GetPosition();

  const auto& sprite = cardSprites[static_cast<size_t>(c)];
  sprite->stopAllActions();
  sprite->runAction(engine::Spawn::create(
      {engine::Sequence::create({engine::MoveTo::create(kDrawMove, wasteAt),
                                 engine::CallFunc::create([this, c, z] { cardSprites[static_cast<size_t>(c)]->setLocalZOrder(z); })}),
       engine::Sequence::create({engine::DelayTime::create(kDrawMove), engine::ScaleTo::create(kDrawFlipHalf, 0, cardScaleY),
                                 engine::CallFunc::create([this, c] { showFace(c); }),
                                 engine::ScaleTo::create(kDrawFlipHalf, cardScaleX, cardScaleY)})}));
}

void Tripeaks::RemoveValueData() {
  newlyOpened = uncover(table(), selectedCard);
  uncoverCounter = 0;
  turnEach(newlyOpened, kUncoverHalf, [this] {
    if (uncoverCounter >= 0 && static_cast<size_t>(uncoverCounter) < newlyOpened.size())
      showFace(newlyOpened[static_cast<size_t>(uncoverCounter)]);
    ++uncoverCounter;
  });
}

void Tripeaks::ScoreCalculate() {
  const engine::Vec2 wasteAt = at(kWasteAt);
  moveScore += kPlayPoints;
  _ScoreData.push_back({kPlayPoints, wasteAt.x, wasteAt.y});
  const int z = cardPlaceZ[static_cast<size_t>(selectedCard)];
  runAction(engine::Sequence::create({engine::DelayTime::create(kPlayEnd), engine::CallFunc::create([this, z, wasteAt] {
                                        ParticalCreate(z, wasteAt);
                                        risingLabel("+" + table::intText(kPlayPoints), wasteAt, table::kGainColor,
                                                    kPointsSeconds, kPointsRise);
                                      })}));
}

void Tripeaks::ChackGameDone() {
  if (!isWon(table())) {
    setToucheOff(kPlayEndLock);
    return;
  }
  // The popup shows and compares the score with this play's points in it, and reads the
  // history, which must hold the winning move.
  score += moveScore;
  moveScore = 0;
  commitPendingSnapshot();
  WinPopupCreate();
}
