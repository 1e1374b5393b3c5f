// Hints: the rules find the first column whose whole pickable run can move (or point at the
// stock); the table shows it and changes nothing.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/spider/spider.h"

using namespace spider;

// hintMode must be set on entry: OneTapChack then shows the run at its target through
// HintSpriteMove, where without it the move would be made. The run's present place and z-order go
// into movePos and moveZ first, since the animation brings it back to them.
void Spider::HintChack() {
  hintShown = false;
  sourcePile = -1;
  const Hint hint = findHint(board(), SpiderWhichBoxSelect);
  switch (hint.kind) {
    case Hint::Kind::Move: {
      sourcePile = hint.column;
      pickIndex = hint.j + 1;
      movingRun = hint.run;
      const auto& first = cardSprites[static_cast<size_t>(movingRun.front())];
      moveZ = first->getLocalZOrder();
      movePos = first->getPosition();
      targetPile = hint.target.column;
      targetIsEmptyPile = hint.target.empty;
      moveFound = false;
      OneTapChack();
      break;
    }
    case Hint::Kind::StockGlow:
      stockGlow();
      break;
    case Hint::Kind::NoMove:
      NoHintCreate();
      break;
  }
  // No card stays picked, so the release that follows can't move the run.
  pickIndex = 0;
  hintMode = false;
}

void Spider::HintSpriteMove() {
  const size_t n = movingRun.size();
  hintZOrder = moveZ;
  later(kHintSoundDelay, [] { engine::AudioEngine::instance().playEffect("Hint_Sound.mp3"); });
  chainIndex = 1;
  for (size_t k = 0; k < n; ++k) {
    const size_t id = static_cast<size_t>(movingRun[k]);
    const engine::Vec2 drop{0, static_cast<float>(rowGap) * static_cast<float>(k)};
    // Each callback keeps its own z, because OneTapChack has raised the run and the resting order
    // must come back card by card.
    const int z = hintZOrder + static_cast<int>(k);
    cardGlows[id]->setVisible(true);
    cardSprites[id]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kHintSlide, hintPos - drop), engine::DelayTime::create(kHintWait),
         engine::MoveTo::create(0, movePos - drop), engine::CallFunc::create([this, id, z] {
           cardSprites[id]->setLocalZOrder(z);
           cardGlows[id]->setVisible(false);
           ++chainIndex;
         })}));
  }
  // The cards travel together for 0.8 s; one card locks touches for 0.83 s, three for 2.49 s.
  setToucheOff(static_cast<float>(n) * kHintLockPerCard);
  hintMode = false;
  hintShown = true;
  pickIndex = 0;
}

void Spider::stockGlow() {
  setToucheOff(kStockGlowLock);
  const int next = stockBaseIds[static_cast<size_t>(SpiderWhichBoxSelect)];
  auto glow = engine::Sprite::create("Card_Glow_5.png");
  glow->setScale(kStockGlowScale, kStockGlowScale);
  glow->setPosition(cardSprites[static_cast<size_t>(next)]->getPosition());
  // The touch lock ends after 0.35 s but the pulses take 3 s, so stockTap uses this tag to take
  // the glow away early.
  glow->setTag(kStockGlowTag);
  addChild(glow, kStockGlowZ);
  glow->runAction(engine::Sequence::create(
      {engine::Repeat::create(
           engine::Sequence::create({engine::FadeTo::create(kGlowFade, kGlowDim), engine::FadeTo::create(kGlowFade, 255)}),
           kGlowPulses),
       engine::RemoveSelf::create()}));
}
