// The magic power and auto-complete: both bring the next card a foundation needs to it. Magic,
// paid with one unit, fetches only a card the player cannot reach and shows an effect first;
// auto-complete takes the needed card wherever it lies, card after card, until the win.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/texts.h"

using namespace klondike;

namespace {

constexpr int kEffectZ = 2000;
constexpr float kEffectFly = 0.5f, kEffectTurn = 0.3f, kEffectAngle = 20;
constexpr float kEffectSoundAfter = 1.0f;
constexpr float kFetchAfter = 1.5f;
constexpr float kAutoFirstSearch = 0.3f;

}  // namespace

void Klondike::MagicCreate() { magicPopup.open(); }

void Klondike::magicUse() {
  setUndoLit(false);
  magicMove = true;
  // Nothing reaches the table until the fetched card's move is applied.
  magicFetchPending_ = true;
  touchesOff();
  LoopMove = moves;
  triedPicks.clear();
  --MagicTotal;
  table::storeInt("MagicTotal", MagicTotal);
  magicLabel->setString(table::intText(MagicTotal));
}

void Klondike::autoCompleteStart() {
  touchesOff();
  pressSound();
  autoButton->stopAllActions();
  autoButton->setScale(1.0f);
  autoButton->setTag(kAutoRunning);
  jellyEffect(*autoButton);
  scheduleOnce([this](float) { MagicFunction(); }, kAutoFirstSearch, "MagicFunction");
}

bool Klondike::autoCompleteRunning() const { return autoButton && autoButton->getTag() == kAutoRunning; }

bool Klondike::touchesMayReturn() const {
  // The win popup's button takes touches also when auto-complete brought the win.
  if (winPopupOpen()) return true;
  return !magicFetchPending_ && !autoCompleteRunning();
}

void Klondike::MagicFunction() {
  touchesOff();
  const bool autoMode = autoButton->isVisible();
  const Board b = board();
  const std::vector<MagicCandidate> candidates = magicCandidates(b);
  if (candidates.empty()) {
    // Every foundation is complete: the win popup is already on its way.
    magicFetchPending_ = false;
    return;
  }
  for (;;) {
    const int drawn = engine::Random::instance().uniformInt(0, static_cast<int>(candidates.size()) - 1);
    const MagicCandidate& wanted = candidates[static_cast<size_t>(drawn)];
    magicCard = magicPick(b, wanted, autoMode);
    targetIsFoundation = true;
    targetIsEmptyColumn = false;
    targetPile = wanted.foundation;
    if (magicCard != 0) sourceRow = card(magicCard)._rowInt;
    pickedRun.assign(1, magicCard);
    if (magicCard != 0) {
      MagicAction();
      return;
    }
    if (autoMode) {
      engine::log("auto-complete found no %d of suit %d; it stops", wanted.value, wanted.suit);
      return;
    }
    if (triedPicks.size() >= candidates.size()) break;
    if (std::find(triedPicks.begin(), triedPicks.end(), drawn) == triedPicks.end()) triedPicks.push_back(drawn);
  }
  // Nothing the player cannot reach is needed: the magic stays spent and the undo floor raised,
  // but no move follows as a fetch.
  engine::MessageBox::show("Hint Not Use", "Magic Hint Not Use This Time");
  magicMove = false;
  magicFetchPending_ = false;
  setTouche(1);
}

void Klondike::MagicAction() {
  const bool autoMode = autoButton->isVisible();
  const int c = magicCard;
  if (!autoMode) {
    magicEffect = engine::Sprite::create("magicActive.png");
    magicEffect->setScale(1.0f);
    magicEffect->setPosition(magicButton->getPosition());
    addChild(magicEffect, kEffectZ);
    runAction(engine::Sequence::create({engine::DelayTime::create(kEffectSoundAfter), engine::CallFunc::create([] {
                                          engine::AudioEngine::instance().playEffect("Error.mp3");
                                        })}));
    magicEffect->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kEffectFly, cardSprites[c]->getPosition()), engine::RotateTo::create(kEffectTurn, -kEffectAngle),
         engine::RotateTo::create(kEffectTurn, kEffectAngle), engine::RotateTo::create(kEffectTurn, 0), engine::RemoveSelf::create()}));
  }

  const int k = targetPile;
  foundationBase[k]->setTag(kFoundationTagHolds);
  const engine::Vec2 to = foundationBase[k]->getPosition();
  const int z = Collect_Card[k].empty() ? kFoundationFirstZ
                                        : cardSprites[Collect_Card[k].back()._WhichLine]->getLocalZOrder() + 1;
  targetPos = to;
  runZ = z;
  card(c)._isReverse = true;
  // A card of a waste group not shown is in sight while it flies.
  cardSprites[c]->setVisible(true);

  // The move is set up again when it runs: nothing in between may change what it moves.
  const int from = sourceRow;
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(autoMode ? 0.0f : kFetchAfter), engine::CallFunc::create([this, c, from, k, to, z] {
         pickedRun.assign(1, c);
         magicCard = c;
         sourceRow = from;
         targetPile = k;
         targetIsFoundation = true;
         targetIsEmptyColumn = false;
         targetPos = to;
         runZ = z;
         dragged = 0;
         hintMode = false;
         showFace(c);
         cardSprites[c]->setLocalZOrder(kRaisedZ);
         magicFetchPending_ = false;
         VectorDataChange();
         AfterMagicSetPos();
       })}));
}

void Klondike::AfterMagicSetPos() {
  if (sourceRow < 1 || sourceRow > kColumnCount) return;
  const std::vector<int>& column = piles[sourceRow];
  for (size_t i = 0; i < column.size(); ++i) {
    cardSprites[column[i]]->setPosition(static_cast<float>(columnX(sourceRow)),
                                        static_cast<float>(columnCardY(static_cast<int>(i))));
  }
}

void Klondike::onMagicVideoReward() { magicPopup.afterMagicVideo(); }

void Klondike::onFrameTick(float) { magicPopup.tick(); }
