// Hints: the rules find the first column run that can move (or the empty free cells); the
// table shows it and changes nothing.

#include "engine/actions.h"
#include "engine/audio.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"

using namespace freecell;

// Loads the found run into the fields a touch would fill and lets OneTapChack work out where it
// lands. hintMode must still be true at that call, or the run would really be moved.
// HintSpriteMove sets hintShown before returning, which decides whether NoHintCreate is called.
void FreeCell::HintChack() {
  hintShown = false;
  sourcePile = -1;
  const Hint hint = findHint(board());
  // The refusal may come from an earlier column than the run found, so the banner and a hint can
  // appear together.
  if (hint.refusedForSize) showErrorBanner();
  switch (hint.kind) {
    case Hint::Kind::Run: {
      sourcePile = hint.sourcePile;
      // pickIndex counts from 1, because 0 means that nothing is picked.
      pickIndex = hint.head + 1;
      movingRun = hint.run;
      const auto& head = cardSprites[static_cast<size_t>(movingRun.front())];
      moveZ = head->getLocalZOrder();
      movePos = head->getPosition();
      targetPile = hint.target.pile;
      targetIsFoundation = hint.target.kind == TargetKind::Foundation;
      targetIsEmptyPile = hint.target.kind == TargetKind::EmptyPile;
      OneTapChack();
      break;
    }
    case Hint::Kind::FreeCells:
      blinkFreeCells(hint.cells);
      hintShown = true;
      break;
    case Hint::Kind::NoMove:
      break;
  }
  pickIndex = 0;
  hintMode = false;
  if (!hintShown) NoHintCreate();
}

void FreeCell::HintSpriteMove() {
  const size_t n = movingRun.size();
  hintZOrder = moveZ;
  runAction(engine::Sequence::create({engine::DelayTime::create(kHintSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Hint_Sound.mp3");
                                      })}));
  const engine::Vec2 home = movePos;
  const engine::Vec2 shown = hintPos;
  // The callbacks fire after the slide and the wait, so they capture the card and its z by value
  // instead of reading members that may have changed.
  const int first = movingRun.front();
  const int z = hintZOrder;
  cardGlows[static_cast<size_t>(first)]->setVisible(true);
  cardSprites[static_cast<size_t>(first)]->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, shown), engine::DelayTime::create(kHintWait), engine::Place::create(home),
       engine::CallFunc::create([this, first, z] {
         cardSprites[static_cast<size_t>(first)]->setLocalZOrder(z);
         cardGlows[static_cast<size_t>(first)]->setVisible(false);
       })}));
  chainIndex = 1;
  for (size_t j = 1; j < n; ++j) {
    const int c = movingRun[j];
    const int above = movingRun[j - 1];
    const engine::Vec2 drop{0, static_cast<float>(j) * static_cast<float>(rowGap)};
    cardGlows[static_cast<size_t>(c)]->setVisible(true);
    cardSprites[static_cast<size_t>(c)]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kHintSlide, shown - drop), engine::DelayTime::create(kHintWait),
         engine::Place::create(home - drop), engine::CallFunc::create([this, c, above] {
           // Each card takes one more than the card above it, so a run whose head returns to z 4
           // ends at 4, 5, 6. This relies on the card above being restored first.
           cardSprites[static_cast<size_t>(c)]->setLocalZOrder(
               cardSprites[static_cast<size_t>(above)]->getLocalZOrder() + 1);
           cardGlows[static_cast<size_t>(c)]->setVisible(false);
           ++chainIndex;
         })}));
  }
  // One card locks touches for 0.83 s, just past its 0.5 s slide and 0.3 s wait.
  setToucheOff(static_cast<float>(n) * kHintLockPerCard);
  hintMode = false;
  hintShown = true;
  pickIndex = 0;
}

void FreeCell::blinkFreeCells(const std::vector<int>& cells) {
  for (int i : cells) {
    auto glow = engine::Sprite::create("Card_Glow_5.png");
    glow->setScale(cardScaleX, cardScaleY);
    glow->setPosition(pileBases[i]->getPosition());
    glow->setTag(kCellBlinkTag);
    addChild(glow, 1);
    // Three blinks of 0.3 s down and 0.3 s up take 1.8 s, within the 2 s lock from onHintButton;
    // the glow then removes itself.
    glow->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::FadeTo::create(kCellBlinkFade, kCellBlinkDim),
                                                          engine::FadeTo::create(kCellBlinkFade, 255)}),
                                kCellBlinkTimes),
         engine::RemoveSelf::create()}));
  }
}
