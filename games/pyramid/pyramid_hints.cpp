// The hint button: a free King pulses, a free card glides onto its partner and jumps back, or
// the draw button's glow pulses; with nothing left to draw, the no-move popup. A hint changes
// nothing on the table.

#include "engine/actions.h"
#include "engine/audio.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"

using namespace pyramid;

namespace {

void hintSound(engine::Node& layer) {
  layer.runAction(engine::Sequence::create({engine::DelayTime::create(kHintSoundDelay), engine::CallFunc::create([] {
                                              engine::AudioEngine::instance().playEffect("Hint_Sound.mp3");
                                            })}));
}

}  // namespace

// Looks for one play through the rules and only shows it. The King, Draw and NoMove cases end
// here; a pair goes on through TapEffectChack to HintSpriteMove, steered by hintRequested, which
// onHintButton sets first.
void Pyramid::HintChack() {
  moveFound = false;
  // TapEffectChack looks for the partner in movable, so the list must be fresh before a pair is
  // shown.
  GetCardIsMoveble();
  const Hint hint = findHint(table());
  switch (hint.kind) {
    case Hint::Kind::King: {
      selectedCard = hint.card;
      hintSound(*this);
      const auto& sprite = cardSprites[static_cast<size_t>(hint.card)];
      const auto& glow = cardGlows[static_cast<size_t>(hint.card)];
      glow->setVisible(true);
      // One pulse lasts 0.2 + 0.2 s, so three take 1.2 s; the glow goes off after them. The card
      // id is captured because selectedCard can change meanwhile.
      sprite->runAction(engine::Sequence::create(
          {engine::Repeat::create(engine::Sequence::create({engine::ScaleTo::create(0, kKingPulseScale),
                                                            engine::DelayTime::create(kKingPulseWait),
                                                            engine::ScaleTo::create(kKingPulseBack, kCardScale)}),
                                  kHintPulses),
           engine::ScaleTo::create(0, kCardScale), engine::CallFunc::create([this, c = hint.card] {
             cardGlows[static_cast<size_t>(c)]->setVisible(false);
           })}));
      moveFound = true;
      setToucheOff(kHintLock);
      return;
    }
    case Hint::Kind::Pair: {
      selectedCard = hint.card;
      pickedHome = cardPlace[static_cast<size_t>(hint.card)];
      pickedZ = cardSprites[static_cast<size_t>(hint.card)]->getLocalZOrder();
      TapEffectChack();
      return;
    }
    case Hint::Kind::Draw:
      pulseDrawGlow();
      return;
    case Hint::Kind::NoMove:
      NoHintCreate();
      return;
  }
}

// The card glides for 0.5 s, waits 0.3 s and jumps back at 0.8 s, within the 1 s touch lock.
// cardPlace is left alone, so a snapshot taken meanwhile records the card at home.
void Pyramid::HintSpriteMove() {
  const int c = selectedCard;
  hintZOrder = pickedZ;
  hintSound(*this);
  const auto& sprite = cardSprites[static_cast<size_t>(c)];
  const auto& glow = cardGlows[static_cast<size_t>(c)];
  glow->setVisible(true);
  sprite->setLocalZOrder(kFlyingZ);
  const int z = hintZOrder;
  sprite->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, cardSprites[static_cast<size_t>(partnerCard)]->getPosition()),
       engine::DelayTime::create(kHintWait), engine::Place::create(pickedHome), engine::CallFunc::create([this, c, z] {
         cardSprites[static_cast<size_t>(c)]->setLocalZOrder(z);
         cardGlows[static_cast<size_t>(c)]->setVisible(false);
       })}));
  // Cleared so that the next TapEffectChack acts as a tap and not as a hint.
  hintRequested = false;
  moveFound = true;
  setToucheOff(kHintLock);
}

void Pyramid::pulseDrawGlow() {
  // Ends a pulse still running, so two never scale the glow at once.
  drawGlow->stopAllActions();
  drawGlow->setVisible(true);
  // Three pulses of 0.6 s; the glow then stays visible at scale 0.5 until stopDrawGlow.
  drawGlow->runAction(engine::Repeat::create(
      engine::Sequence::create({engine::ScaleTo::create(0, 1), engine::DelayTime::create(kGlowPulseWait),
                                engine::ScaleTo::create(kGlowPulseBack, kGlowRestScale)}),
      kHintPulses));
}

void Pyramid::stopDrawGlow() {
  drawGlow->stopAllActions();
  drawGlow->setVisible(false);
}
