// The deck, the deal with its timed animation, the turn and the cover table at the deal's end,
// and the stock fan.

#include <algorithm>

#include "app/globals.h"
#include "app/solitaire_app.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace tripeaks;

int Tripeaks::getRandom(int n) { return engine::Random::instance().getRandom(n); }

void Tripeaks::Card_Sequence() {
  _SequenceCardDataType = cards::shuffle(TripeaksPlay, _CardDataType, _CardDataTypeD, [this](int m) { return getRandom(m); });
}

void Tripeaks::createCardSprite(int id, engine::Vec2 position, int z) {
  table::CardSprite made = table::addCardSprite(*this, table::backImage(), position, cardScaleX, cardScaleY, z);
  const auto k = static_cast<size_t>(id);
  cardSprites[k] = made.sprite;
  cardShadows[k] = made.shadow;
  cardGlows[k] = made.glow;
  setPlace(id, position, z);
}

void Tripeaks::showFace(int id) {
  const CardDataType& c = card(id);
  cardSprites[static_cast<size_t>(id)]->setTexture(table::faceImage(c._suit, c._value));
}

void Tripeaks::showBack(int id) { cardSprites[static_cast<size_t>(id)]->setTexture(table::backImage()); }

void Tripeaks::SetDataToData(bool newDeal) {
  if (!newDeal) {
    if (!restorable(moves)) {
      // Nothing whole to go back to: the table stays as it is.
      engine::log("Tripeaks has no snapshot %d to go back to; the table stays", moves);
      if (undoInProgress) ++moves;
      undoInProgress = false;
      return;
    }
    _SequenceCardDataType.clear();
    _ValueData.clear();
    opened.clear();
    stockCards.clear();
    wasteCards.clear();
    DataBackBool = true;
    DataSetAfterLoding();
    scheduleEnableKeypad(kRestoreKeypadDelay);
    return;
  }

  VTripeaksUserData.clear();
  Card_Sequence();
  tripeaks::deal(table());

  const engine::Vec2 stockAt = at(kStockAt);
  for (int id = 0; id < kCardCount; ++id) createCardSprite(id, stockAt, id <= kWasteStart ? kDealZ : kDealZ - id);
  for (int id = 0; id < kTableauCards; ++id) {
    const float delay = kDealFirstCard + kDealCardStep * static_cast<float>(id);
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                          engine::AudioEngine::instance().playEffect("playcard.mp3");
                                        })}));
    const engine::Vec2 slot = slotPos[static_cast<size_t>(id)];
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(kDealFly, slot)}));
    // The tableau shares one z-order: a higher id, added later, is drawn above a lower one.
    sprite->setLocalZOrder(kTableauZ);
    setPlace(id, slot, kTableauZ);
  }

  const engine::Vec2 wasteAt = at(kWasteAt);
  const auto& first = cardSprites[kWasteStart];
  first->runAction(engine::Sequence::create({engine::DelayTime::create(kDealEnd), engine::MoveTo::create(kDealFly, wasteAt)}));
  setPlace(kWasteStart, wasteAt, kDealZ);

  runAction(engine::Sequence::create({engine::DelayTime::create(kDealEnd), engine::CallFunc::create([this] {
                                        // A table being left takes no snapshot and saves nothing.
                                        if (leaving()) return;
                                        Flip_Card(0, true);
                                        SetValueData();
                                        cardPicked = false;
                                        GetPosition();
                                        dealt = true;
                                        // Element 0 of the history: taken once the stock has fanned
                                        // out, or earlier when touches come back first, so that it is
                                        // in place before the first move.
                                        const float wait = kDealSnapshotPerStockCard * static_cast<float>(stockCards.size());
                                        scheduleSnapshot(wait);
                                        scheduleOnce(
                                            [this](float) {
                                              commitPendingSnapshot();
                                              SolitaireApp::InsertDataToPlist();
                                            },
                                            wait, "InsertDataToPlist");
                                      })}));
}

void Tripeaks::turnEach(const std::vector<int>& ids, float half, const std::function<void()>& turnNext) {
  // Each card narrows to nothing, then the next card of the list takes its face, whatever order
  // the callbacks run in, and the card widens again.
  for (int id : ids) {
    cardSprites[static_cast<size_t>(id)]->runAction(
        engine::Sequence::create({engine::ScaleTo::create(half, 0, cardScaleY), engine::CallFunc::create(turnNext),
                                  engine::ScaleTo::create(half, cardScaleX, cardScaleY)}));
  }
}

void Tripeaks::Flip_Card(int, bool start) {
  if (!start) return;
  flipCounter = 1;
  turnEach(opened, kDealFlipHalf, [this] {
    if (flipCounter >= 1 && static_cast<size_t>(flipCounter) <= opened.size())
      showFace(opened[static_cast<size_t>(flipCounter - 1)]);
    ++flipCounter;
  });
  startClock(kDealClockDelay);
  setToucheOff(kDealLock);
  scheduleEnableKeypad(kDealKeypadDelay);
}

void Tripeaks::SetValueData() {
  // Each card's box at its slot, at the size the card art has on the table.
  std::array<Box, kTableauCards> boxes;
  for (int id = 0; id < kTableauCards; ++id) {
    const engine::Rect r = cardSprites[static_cast<size_t>(id)]->getBoundingBox();
    const engine::Vec2 c = cardPlace[static_cast<size_t>(id)];
    const float w = r.size.width / 2, h = r.size.height / 2;
    boxes[static_cast<size_t>(id)] = {c.x - w, c.y - h, c.x + w, c.y + h};
  }
  _ValueData = coverTable(boxes);
}

void Tripeaks::GetPosition() {
  const int n = static_cast<int>(stockCards.size());
  if (cardPicked) {
    // A draw is a move of its own, the last one too; its snapshot waits until the drawn card
    // lies on the waste.
    ++moves;
    scheduleSnapshot(std::max(kDrawSnapshotPerCard * static_cast<float>(n), kDrawMove));
  }
  if (stockCards.empty()) {
    scheduleOnce([this](float) { stuckTest(); }, kStuckTestDelay, "HintChack");
    setToucheOff(kStuckTestLock);
    return;
  }
  const float y = at(kStockAt).y;
  for (int k = 0; k < n; ++k) {
    const int id = stockCards[static_cast<size_t>(k)];
    const engine::Vec2 to{static_cast<float>(fanX(k, ViewResolutionSize.width)), y};
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    sprite->stopAllActions();
    sprite->setScale(cardScaleX, cardScaleY);
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFanWaitPerCard * static_cast<float>(k)), engine::MoveTo::create(kFanMove, to)}));
    setPlace(id, to, cardPlaceZ[static_cast<size_t>(id)]);
  }
  markStockTop(table());
  setToucheOff(kFanLockPerCard * static_cast<float>(n) + kFanLockExtra);
}
