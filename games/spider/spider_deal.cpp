// The deck, the deal with its timed animation, and the turn-ups.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "games/spider/spider.h"
#include "games/spider/spider_layout.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace spider;

namespace {
constexpr int kDeckZ = 1;
void playCardSound() { engine::AudioEngine::instance().playEffect("playcard.mp3"); }
}  // namespace

int Spider::getRandom(int n) { return engine::Random::instance().getRandom(n); }

// Rebuilds the deck from nothing, so a second deal doesn't add to the first. When SpiderPlay is 2
// the deck grouped by rank replaces the plain one; either is then drawn into _SequenceCardDataType
// with getRandom as the source of chance.
void Spider::Card_Sequence() {
  _SequenceCardDataType.clear();
  _CardDataTypeD.clear();
  _CardDataType = baseDeck(1);
  if (SpiderPlay == 2) {
    _CardDataTypeD = baseDeck(2);
    _CardDataType = _CardDataTypeD;
  }
  _SequenceCardDataType = cards::drawDeck(_CardDataType, [this](int n) { return getRandom(n); });
}

void Spider::createCardSprite(int id) {
  table::CardSprite made = table::addCardSprite(*this, table::backImage(), at(kDeckAt), cardScaleX, cardScaleY, kDeckZ);
  const auto k = static_cast<size_t>(id);
  cardSprites[k] = made.sprite;
  cardShadows[k] = made.shadow;
  cardGlows[k] = made.glow;
}

// Without deal it only hands over to undoRestore. A fresh deal writes the table state at once
// (piles, resting places, face-up flags) and leaves just the motion to timed actions, so the piles
// are complete long before the cards land.
void Spider::SetDataToData(bool deal) {
  if (!deal) {
    undoRestore();
    return;
  }
  runsDone = 0;
  score = kStartScore;
  SpiderWhichBoxSelect = kStockPileCount;
  VSpiderUserData.clear();
  opened.clear();
  for (auto& pile : piles) pile.clear();
  cardTags.fill(kTagInPlay);
  columnTags.fill(kColumnTagHolds);
  Card_Sequence();

  for (int id = 0; id < kCardCount; ++id) createCardSprite(id);
  for (const DealtCard& d : dealOrder()) {
    const size_t id = static_cast<size_t>(d.id);
    const engine::Vec2 to = isColumn(d.pile) ? engine::Vec2{dealCardX(d.pile), static_cast<float>(columnTopY() - rowGap * d.position)}
                                             : stockPosition(d.pile - kColumnCount);
    // Step 0 leaves at 1.0 s, the last column card (step 53) at 6.3 s and the last stock card
    // (step 109) at 11.9 s, landing at 11.95 s; kDealEnd at 12.5 s must stay later than that.
    const float delay = kDealFirstCard + static_cast<float>(d.step) * kDealCardStep;
    cardSprites[id]->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(playCardSound), engine::MoveTo::create(kDealFly, to)}));
    cardSprites[id]->setLocalZOrder(d.z);
    homePos[id] = to;
    homeZ[id] = d.z;
    card(d.id)._rowInt = d.pile;
    piles[d.pile].push_back(d.id);
    if (d.faceUp) {
      card(d.id)._isReverse = true;
      opened.push_back(d.id);
    }
  }
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kDealEnd), engine::CallFunc::create([this] { Flip_Card(0, true); })}));
}

// With dealEnd set, id is ignored and the cards in opened turn together; otherwise just id turns.
// A card narrows to zero width, swaps its picture while it can't be seen and widens again.
void Spider::Flip_Card(int id, bool dealEnd) {
  if (dealEnd) {
    moves = 0;
    // A failed snapshot ends the deal here: no card turns and the clock isn't started.
    if (!takeDealSnapshot()) return;
    flipCounter = 1;
    for (int c : opened) {
      cardSprites[static_cast<size_t>(c)]->runAction(engine::Sequence::create(
          {engine::ScaleTo::create(kDealFlipHalf, 0, cardScaleY), engine::CallFunc::create([this, c] {
             showFace(c);
             ++flipCounter;
           }),
           engine::ScaleTo::create(kDealFlipHalf, cardScaleX, cardScaleY)}));
    }
    startClock(kDealClockDelay);
    setToucheOff(kDealLock);
    // Cards already dealt keep the 15-unit gap; moves from now on use 30.
    rowGap = kPlayRowGap;
    scheduleEnableKeypad(kDealKeypadDelay);
    return;
  }
  flipCounter = id;
  cardSprites[static_cast<size_t>(id)]->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kTurnUpHalf, 0, cardScaleY), engine::CallFunc::create([this, id] {
         showFace(id);
         flipCounter = 0;
       }),
       engine::ScaleTo::create(kTurnUpHalf, cardScaleX, cardScaleY)}));
}
