// The draw button: a draw from the stock onto the waste, the recycle of the waste into the stock,
// and the no-move popup when neither can be.

#include "app/globals.h"
#include "engine/actions.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/theme_names.h"

using namespace pyramid;

void Pyramid::MoveSpriteEndPos() {
  switch (drawKind(table())) {
    case DrawKind::NoMove:
      NoHintCreate();
      return;
    case DrawKind::Recycle: {
      // The whole recycle is one move, applied now and shown card by card: whenever its
      // snapshot is taken, it holds the recycled piles.
      commitPendingSnapshot();
      _ScoreData.clear();
      recycleOrder_ = wasteCards;
      animIndex = static_cast<int>(wasteCards.size()) - 1;
      wasteZ = 1;
      recycle(table());
      showRecycles();
      const engine::Vec2 stockAt = stockBase->getPosition();
      const int n = static_cast<int>(recycleOrder_.size());
      for (int k = 0; k < n; ++k) setPlace(recycleOrder_[static_cast<size_t>(k)], stockAt, n - k);
      ++moves;
      const float lastStep = kRecycleDelay + kRecycleStep * static_cast<float>(n - 1);
      scheduleSnapshot(lastStep + kRecycleSnapshot);
      scheduleOnce([this](float) { SwipeSprite(); }, kRecycleDelay, "SwipeSprite");
      return;
    }
    case DrawKind::Draw:
      break;
  }

  commitPendingSnapshot();
  _ScoreData.clear();
  const Drawn drawn = drawCard(table());
  const int t = drawn.card;
  animIndex = t;
  ++wasteZ;
  const int z = wasteZ;
  setPlace(t, wasteBase->getPosition(), z);
  cardSprites[static_cast<size_t>(t)]->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kDrawSlide, wasteBase->getPosition()), engine::CallFunc::create([this, t, z] {
         cardSprites[static_cast<size_t>(t)]->setLocalZOrder(z);
         animIndex = 0;
       })}));
  setToucheOff(kDrawLock);
  if (drawn.newTop != kNone) turnUp(drawn.newTop);
  ++moves;
  scheduleSnapshot(kDrawSnapshot);
}

void Pyramid::SwipeSprite() {
  const int n = animIndex;
  if (n < 0 || static_cast<size_t>(n) >= recycleOrder_.size()) return;
  const int id = recycleOrder_[static_cast<size_t>(n)];
  const auto& sprite = cardSprites[static_cast<size_t>(id)];
  const engine::Vec2 stockAt = stockBase->getPosition();
  if (n > 0) {
    sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kRecycleStep, stockAt), engine::CallFunc::create([this, id] {
           cardSprites[static_cast<size_t>(id)]->setLocalZOrder(wasteZ);
           cardSprites[static_cast<size_t>(id)]->setTexture(table::backImage());
           --animIndex;
           ++wasteZ;
           SwipeSprite();
         })}));
    return;
  }
  // The waste's bottom card, the earliest drawn of them, is the stock's new top.
  showFace(id);
  setToucheOff(kRecycleLock);
  sprite->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kRecycleStep, stockAt), engine::CallFunc::create([this, id] {
         cardSprites[static_cast<size_t>(id)]->setLocalZOrder(wasteZ);
         wasteZ = 0;
       })}));
}
