// The one search behind the hint button and the stuck test: the free card of the lowest id that
// fits the waste top slides to the waste and jumps back; with none, a glowing back slides from
// the stock to the waste, or, with the stock empty, the no-move popup opens. A hint changes
// nothing on the table.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/theme_names.h"

using namespace tripeaks;

void Tripeaks::GetCardIsMoveble() { movable = freeCards(table()); }

void Tripeaks::HintChack() {
  GetCardIsMoveble();
  for (int m : movable) {
    if (!fitsWaste(table(), m)) continue;
    if (hintRequested) showHintOn(m);
    moveFound = true;
    return;
  }
  if (moveFound) return;
  if (stockCards.empty()) NoHintCreate();
  else if (hintRequested) showStockHint();
}

void Tripeaks::stuckTest() {
  // The stock has just run out. A popup opened meanwhile has the table already.
  if (isPoppupOpen) return;
  hintRequested = false;
  moveFound = false;
  HintChack();
}

void Tripeaks::showHintOn(int m) {
  selectedCard = m;
  hintedCard = m;
  // Where the card lies, not where an earlier hint may have carried it.
  hintHome = cardPlace[static_cast<size_t>(m)];
  hintZOrder = cardPlaceZ[static_cast<size_t>(m)];
  const auto& sprite = cardSprites[static_cast<size_t>(m)];
  sprite->stopAllActions();
  sprite->setLocalZOrder(kHintZ);
  cardGlows[static_cast<size_t>(m)]->setVisible(true);
  const engine::Vec2 home = hintHome;
  const int z = hintZOrder;
  sprite->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, at(kWasteAt)), engine::DelayTime::create(kHintWait), engine::Place::create(home),
       engine::CallFunc::create([this, m, z] {
         cardSprites[static_cast<size_t>(m)]->setLocalZOrder(z);
         cardGlows[static_cast<size_t>(m)]->setVisible(false);
         selectedCard = kNone;
         if (hintedCard == m) hintedCard = kNone;
       })}));
  runAction(engine::Sequence::create({engine::DelayTime::create(kHintSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Hint_Sound.mp3");
                                      })}));
}

void Tripeaks::showStockHint() {
  auto ghost = engine::Sprite::create(table::backImage());
  ghost->setScale(cardScaleX, cardScaleY);
  const engine::Size size = ghost->getContentSize();
  auto glow = engine::Sprite::create("Card_Glow_5.png");
  glow->setPosition(size.width / 2, size.height / 2);
  ghost->addChild(glow, 1);
  ghost->setPosition(at(kStockAt));
  addChild(ghost, kStockHintZ);
  ghost->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, at(kWasteAt)), engine::DelayTime::create(kHintWait), engine::RemoveSelf::create()}));
}
