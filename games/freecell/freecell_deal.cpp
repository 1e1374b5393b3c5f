// The deck, the deal with its timed animation, and the restore entry.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "games/cards/cards.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace freecell;

int FreeCell::getRandom(int n) { return engine::Random::instance().getRandom(n); }

void FreeCell::Card_Sequence() {
  // FreeCell always shuffles the rank-grouped deck; the deal mode is stored but never read.
  FreeCellPlay = 2;
  _SequenceCardDataType = cards::shuffle(FreeCellPlay, _CardDataType, _CardDataTypeD, [this](int m) { return getRandom(m); });
}

void FreeCell::createCardSprite(int id, engine::Vec2 position, int z) {
  const CardDataType& c = card(id);
  table::CardSprite made = table::addCardSprite(*this, table::faceImage(c._suit, c._value), position, cardScaleX, cardScaleY, z);
  const auto k = static_cast<size_t>(id);
  cardSprites[k] = made.sprite;
  cardGlows[k] = made.glow;
  cardShadows[k] = made.shadow;
}

void FreeCell::ThemeChangeCards() {
  // Every FreeCell card lies face up.
  for (int id = 0; id < kCardCount; ++id) {
    if (!cardSprites[static_cast<size_t>(id)] || static_cast<size_t>(id) >= _SequenceCardDataType.size()) continue;
    const CardDataType& c = card(id);
    cardSprites[static_cast<size_t>(id)]->setTexture(table::faceImage(c._suit, c._value));
  }
}

void FreeCell::ChackMoveSprite1(int pile) {
  if (!isColumn(pile)) return;
  Board b = board();
  markMovableRun(b, pile);
}

int FreeCell::GetTotalMove() { return totalMove(board()); }

void FreeCell::SetDataToData(bool deal) {
  if (!deal) {
    restoreSnapshot();
    return;
  }

  VFreeCellUserData.clear();
  for (int i = 1; i <= kPileCount; ++i) piles[i].clear();
  for (int k = 1; k <= kFoundationCount; ++k) Collect_Card[k].clear();
  Card_Sequence();

  for (int n = 0; n < kCardCount; ++n) {
    card(n)._WhichLine = n;
    createCardSprite(n, pileBasePosition(kFirstCell), kDealPackZ - n);
  }
  Board b = board();
  dealOut(b);
  storeTags();

  landedCount = 0;
  for (int n = 0; n < kCardCount; ++n) {
    const float delay = kDealFirstCard + static_cast<float>(n) * kDealCardStep;
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                          engine::AudioEngine::instance().playEffect("playcard.mp3");
                                        })}));
    const engine::Vec2 to{static_cast<float>(columnX(dealColumn(n))), columnCardY(dealRow(n))};
    cardSprites[static_cast<size_t>(n)]->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveTo::create(kDealFly, to), engine::CallFunc::create([this] {
           // The cards land in id order, each on top of the ones before it.
           if (landedCount < kCardCount) cardSprites[static_cast<size_t>(landedCount)]->setLocalZOrder(kLandedZ);
           ++landedCount;
         })}));
  }
  moves = 0;

  // Touches stay off until the deal's snapshot is in the history, so that a move can never
  // come before it; the clock runs from 3 s on.
  touchesOff();
  scheduleOnce(
      [this](float) {
        // Written only while the resumable flag is set: after a new-game choice or a win it is
        // not yet, and the deal reaches the file at the next save.
        if (takeDealSnapshot()) setTouche(1);
      },
      kDealSnapshot, "dealSnapshot");
  scheduleOnce([this](float) { gameBackground(); }, kDealResumable, "gameBackground");
  startClock(kDealClockDelay);
  scheduleEnableKeypad(kDealKeypad);
}
