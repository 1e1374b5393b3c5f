// Touches: where a touch-down goes (popups, the draw button, the HUD, the cards), picking a free
// card, dragging it onto a partner or tapping it, and the removal or refusal that follows.

#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/table_cards.h"

using namespace pyramid;

// An open popup takes the touch whole; otherwise the draw button comes first, then the HUD, then
// the cards. A pick starts here and is finished by onTouchDrag and onTouchUp.
void Pyramid::onTouchDown(engine::Vec2 p) {
  touchPoint = p;
  moveFound = hintRequested = false;
  selectedCard = partnerCard = kNone;
  if (isPoppupOpen) {
    routePopupTouch(p);
    return;
  }

  // Must come before the score events are cleared, since the waiting snapshot belongs to the move
  // that made them.
  commitPendingSnapshot();
  moveScore = 0;
  _ScoreData.clear();
  dragging = false;
  cardPicked = false;

  if (drawButton->getBoundingBox().containsPoint(p)) {
    stopDrawGlow();
    jellyEffect(*drawButton);
    touchesOff();
    scheduleOnce([this](float) { MoveSpriteEndPos(); }, kDrawDelay, "MoveSpriteEndPos");
    return;
  }

  hudTouch(p);

  // A covered card under the finger is passed over, so the search goes on to a free card that
  // overlaps it; the lowest free id wins.
  for (int id = 0; id < kCardCount; ++id) {
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    if (!sprite || !sprite->isVisible() || !sprite->getBoundingBox().containsPoint(p)) continue;
    stopDrawGlow();
    if (!isFree(table(), id)) continue;
    selectedCard = id;
    // Needs selectedCard set first, which keeps the card out of its own list of partners.
    GetCardIsMoveble();
    // Home is the resting place, not the sprite's position, which can be in mid-flight.
    pickedHome = cardPlace[static_cast<size_t>(id)];
    pickedZ = sprite->getLocalZOrder();
    cardPicked = true;
    break;
  }
}

void Pyramid::onHintButton() {
  hintRequested = true;
  HintChack();
}

void Pyramid::onUndoButton() {
  // The waiting snapshot is stored before the count drops, because moves is also the snapshot's
  // index.
  commitPendingSnapshot();
  --moves;
  undoInProgress = true;
  SetDataToData(false);
}

bool Pyramid::canUndo() const {
  // With moves at 3 the history must hold at least four snapshots, 0 to 3; the undo then shows
  // snapshot 2.
  return moves > LoopMove && moves >= 1 && VPyramidUserData.size() > static_cast<size_t>(moves);
}

void Pyramid::onTouchDrag(engine::Vec2 p) {
  if (isPoppupOpen || !cardPicked || selectedCard == kNone) return;
  const engine::Vec2 d = p - touchPoint;
  // The distance is taken from the touch-down point: (30, 40) gives exactly 50 and is still a tap.
  // Once begun, a drag stays one until the finger lifts.
  if (std::sqrt(d.x * d.x + d.y * d.y) <= kDragThreshold) return;
  dragging = true;
  const auto& sprite = cardSprites[static_cast<size_t>(selectedCard)];
  sprite->setLocalZOrder(kDraggedZ);
  sprite->setPosition(p);
  cardGlows[static_cast<size_t>(selectedCard)]->setVisible(true);
}

void Pyramid::onTouchUp(engine::Vec2 p) {
  if (isPoppupOpen) return;
  if (dragging && selectedCard != kNone) {
    partnerCard = kNone;
    const engine::Rect area{p, {kDropArea, kDropArea}};
    // The first free card the drop touches becomes the partner whether or not it matches;
    // ChackConditon judges that.
    for (int id : movable) {
      if (area.intersectsRect(cardSprites[static_cast<size_t>(id)]->getBoundingBox())) {
        partnerCard = id;
        break;
      }
    }
    ChackConditon();
  } else if (cardPicked && selectedCard != kNone) {
    touchesOff();
    TapEffectChack();
  }
  dragging = cardPicked = false;
}

void Pyramid::GetCardIsMoveble() {
  movable.clear();
  for (int id : freeCards(table(), selectedCard))
    if (cardSprites[static_cast<size_t>(id)]->isVisible()) movable.push_back(id);
}

bool Pyramid::GetIsMatch() { return isMatch(table(), selectedCard, partnerCard); }

// Serves both taps and hints. A tap with no partner still goes to ChackConditon, because a lone
// King is a legal play; a hint with none stops.
void Pyramid::TapEffectChack() {
  const int partner = tapPartner(table(), selectedCard, movable);
  if (partner == kNone) {
    if (hintRequested) return;
    partnerCard = kNone;
    ChackConditon();
    return;
  }
  partnerCard = partner;
  if (hintRequested) {
    HintSpriteMove();
    return;
  }
  // The slide onto the partner ends in the removal of these two, whatever the members hold then.
  const int selected = selectedCard;
  const auto& sprite = cardSprites[static_cast<size_t>(selected)];
  sprite->setLocalZOrder(kFlyingZ);
  sprite->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kTapSlide, cardSprites[static_cast<size_t>(partner)]->getPosition()),
       engine::CallFunc::create([this, selected, partner] {
         selectedCard = selected;
         partnerCard = partner;
         ChackConditon();
       })}));
}

// Ends taps, finished tap slides and drops. With no partner, a match means that the selected card
// is a King.
void Pyramid::ChackConditon() {
  const bool match = GetIsMatch();
  if (match && partnerCard != kNone) {
    removal(selectedCard, partnerCard);
    return;
  }
  // A drop without a matching partner glides home, even a King dropped on no card: a lone King
  // leaves on a tap.
  if (dragging) {
    const int selected = selectedCard;
    const int z = pickedZ;
    cardSprites[static_cast<size_t>(selected)]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kReturnSeconds, pickedHome), engine::CallFunc::create([this, selected, z] {
           cardSprites[static_cast<size_t>(selected)]->setLocalZOrder(z);
           cardGlows[static_cast<size_t>(selected)]->setVisible(false);
         })}));
    setToucheOff(kRefusedLock);
    return;
  }
  if (!match || partnerCard != kNone) {
    refuse();
    return;
  }
  removal(selectedCard, kNone);  // a King alone
}

void Pyramid::refuse() {
  engine::Sprite& sprite = *cardSprites[static_cast<size_t>(selectedCard)];
  table::shakeCard(sprite, {pickedHome.x, sprite.getPositionY()});
  setToucheOff(kRefusedLock);
}

// Changes the rules' state at once while the sprites fly on for a second. The cards must be marked
// removed before scoring, and the count raised before the snapshot is taken under it.
void Pyramid::removal(int selected, int partner) {
  // One snapshot per move, holding that move's own score events.
  touchesOff();
  commitPendingSnapshot();
  _ScoreData.clear();
  moveScore = 0;
  selectedCard = selected;
  partnerCard = partner;

  const int landing = partner != kNone ? partner : selected;
  removalPoint = cardSprites[static_cast<size_t>(landing)]->getPosition();
  for (int id : {selected, partner}) {
    if (id == kNone) continue;
    cardSprites[static_cast<size_t>(id)]->setLocalZOrder(kFlyingZ);
  }
  flyAway(selected, -1);
  if (partner != kNone) flyAway(partner, 1);

  const Removal changed = removeCards(table(), selected, partner);
  // A waste card that plays again already shows its face.
  if (changed.stockTurned != kNone) turnUp(changed.stockTurned);
  RemoveValueData();

  ScoreCalculate();
  ++moves;
  scheduleSnapshot(kRemovalSnapshot);
  scheduleOnce([this](float) { ChackGameDone(); }, kWinTestDelay, "ChackGameDone");
}

void Pyramid::RemoveValueData() { clearCovers(_ValueData, selectedCard, partnerCard); }

// For a pair that meets at (300, 400), the selected card passes (200, 550) and its partner (400,
// 550); both then fall to (300, -200) and are hidden after 1 s.
void Pyramid::flyAway(int id, float side) {
  const auto& sprite = cardSprites[static_cast<size_t>(id)];
  const engine::Vec2 from = sprite->getPosition();
  const engine::Vec2 aside{from.x + side * kFlightAside.x, from.y + kFlightAside.y};
  const engine::Vec2 away{from.x, kFlightBottomY};
  const int z = pickedZ;
  // The resting place moves off the table at once, so a snapshot taken during the flight records
  // the card there.
  setPlace(id, away, z);
  sprite->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveTo::create(kFlightStage, aside), engine::RotateTo::create(kFlightStage, kFlightTurn)}),
       engine::Spawn::create({engine::MoveTo::create(kFlightStage, away), engine::RotateTo::create(kFlightStage, -kFlightTurn)}),
       engine::CallFunc::create([this, id, z] {
         cardSprites[static_cast<size_t>(id)]->setLocalZOrder(z);
         cardGlows[static_cast<size_t>(id)]->setVisible(false);
       }),
       engine::Hide::create()}));
}

// Changes the picture only; the rules have already made the card playable.
void Pyramid::turnUp(int id) {
  cardSprites[static_cast<size_t>(id)]->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kTurnUpDelay), engine::ScaleTo::create(kTurnUpHalf, 0, cardScaleY),
       engine::CallFunc::create([this, id] { showFace(id); }), engine::ScaleTo::create(kTurnUpHalf, cardScaleX, cardScaleY)}));
}
