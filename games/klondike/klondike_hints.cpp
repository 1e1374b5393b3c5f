// Hints: the rules find one move (or point at the stock); the table shows it and changes
// nothing.

#include "engine/actions.h"
#include "engine/audio.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/theme_names.h"

using namespace klondike;

// Fills the selection fields a touch would fill (sourceRow, pickedRun, runZ, targetPos and the
// target) and runs OneTapChack. Because onHintButton has set hintMode, that call ends in
// HintSpriteMove and not in VectorDataChange, so the piles stay as they are.
void Klondike::HintChack() {
  hintFound = false;
  const Hint hint = findHint(board(), stockList, wasteGroups, TapCardInt, TotalTapCard, wasteHinted);
  switch (hint.kind) {
    case Hint::Kind::Column:
    case Hint::Kind::Waste:
      sourceRow = hint.sourceRow;
      // One-based, as in ChackTouchSprite: a run that starts at index 3 of its column gives 4, a
      // waste card gives 1.
      pickIndex = hint.kind == Hint::Kind::Column ? hint.j + 1 : 1;
      pickedRun = hint.run;
      runZ = cardSprites[pickedRun.front()]->getLocalZOrder();
      targetPos = cardSprites[pickedRun.front()]->getPosition();
      targetPile = hint.target.pile;
      targetIsFoundation = hint.target.kind == TargetKind::Foundation;
      targetIsEmptyColumn = hint.target.kind == TargetKind::EmptyColumn;
      moveDone = false;
      OneTapChack();
      if (hint.kind == Hint::Kind::Waste) wasteHinted = true;
      break;
    case Hint::Kind::Draw:
      drawHint();
      break;
    case Hint::Kind::StockGlow:
      wasteHinted = false;
      stockGlow();
      break;
    case Hint::Kind::NoMove:
      NoHintCreate();
      break;
    case Hint::Kind::Nothing:
      break;
  }
  // pickedRun still holds the hinted cards; a zero pickIndex makes onTouchDrag and onTouchUp
  // ignore them.
  pickIndex = 0;
  hintMode = false;
}

void Klondike::HintSpriteMove() {
  const size_t n = pickedRun.size();
  hintZ = runZ;
  runAction(engine::Sequence::create({engine::DelayTime::create(kHintSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Hint_Sound.mp3");
                                      })}));
  const int first = pickedRun.front();
  // Copied into the callback, which runs 0.8 s later, when another pick may have changed runZ.
  const int z = hintZ;
  cardGlow[first]->setVisible(true);
  cardSprites[first]->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, hintTargetPos), engine::DelayTime::create(kHintWait),
       engine::MoveTo::create(0, targetPos), engine::CallFunc::create([this, first, z] {
         cardSprites[first]->setLocalZOrder(z);
         cardGlow[first]->setVisible(false);
       })}));
  followIndex = 1;
  for (size_t j = 1; j < n; ++j) {
    const int c = pickedRun[j];
    const int below = pickedRun[j - 1];
    // Card j hangs j fan steps under the first, at the shown place and at home alike: with a
    // spacing of 35 the third card lies 70 lower.
    const engine::Vec2 drop{0, static_cast<float>(j) * static_cast<float>(fanSpacing)};
    cardGlow[c]->setVisible(true);
    cardSprites[c]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kHintSlide, hintTargetPos - drop), engine::DelayTime::create(kHintWait),
         engine::MoveTo::create(0, targetPos - drop), engine::CallFunc::create([this, c, below] {
           cardSprites[c]->setLocalZOrder(cardSprites[below]->getLocalZOrder() + 1);
           cardGlow[c]->setVisible(false);
           ++followIndex;
         })}));
  }
  // 0.83 s for one card just outlasts its 0.5 s slide and 0.3 s wait; three cards lock touches for
  // 2.49 s.
  setToucheOff(static_cast<float>(n) * kHintLockPerCard);
  hintMode = false;
  // Keeps onTouchUp from treating a release as a tap until the next onTouchDown clears it.
  hintFound = true;
  pickIndex = 0;
}

void Klondike::drawHint() {
  auto back = engine::Sprite::create(table::backImage());
  back->setScale(cardScaleX, cardScaleY);
  back->setPosition(at(kHintStockPoint));
  addChild(back, kHintOverlayZ);
  auto glow = engine::Sprite::create("Card_Glow_5.png");
  // The glow is a child of the card back, so it is centred in the back's unscaled size and moves
  // and disappears with it.
  engine::Size size = back->getContentSize();
  glow->setPosition(size.width / 2, size.height / 2);
  back->addChild(glow, 1);
  back->runAction(engine::Sequence::create({engine::MoveTo::create(kHintSlide, wastePos[3]),
                                            engine::DelayTime::create(kHintWait), engine::RemoveSelf::create()}));
}

void Klondike::stockGlow() {
  auto glow = engine::Sprite::create("Card_Glow_5.png");
  glow->setScale(cardScaleX, cardScaleY);
  glow->setPosition(at(kHintStockPoint));
  addChild(glow, 1);
  // Three pulses of 0.5 s down to 150 and 0.5 s up make 3 s, after which the glow removes itself.
  glow->runAction(engine::Sequence::create(
      {engine::Repeat::create(engine::Sequence::create({engine::FadeTo::create(kGlowFade, kGlowDim),
                                                        engine::FadeTo::create(kGlowFade, 255)}),
                              kGlowPulses),
       engine::RemoveSelf::create()}));
}
