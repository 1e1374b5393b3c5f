// The deck, the deal with its timed animation, the turn-ups, and the restore entry.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace klondike;

int Klondike::getRandom(int n) { return engine::Random::instance().getRandom(n); }

// The shuffle draws its numbers through getRandom(), so the order comes from the engine's shared
// generator. Later steps read the result through card(k).
void Klondike::Card_Sequence() {
  _SequenceCardDataType = cards::shuffle(KlondikePlay, _CardDataType, _CardDataTypeD, [this](int m) { return getRandom(m); });
}

void Klondike::createCardSprite(int k, const std::string& image, engine::Vec2 position) {
  table::CardSprite made = table::addCardSprite(*this, image, position, cardScaleX, cardScaleY, 1);
  cardSprites[k] = made.sprite;
  cardGlow[k] = made.glow;
  cardShadow[k] = made.shadow;
}

void Klondike::showFace(int k) {
  const CardDataType& c = card(k);
  cardSprites[k]->setTexture(table::faceImage(c._suit, c._value));
}

void Klondike::showBack(int k) { cardSprites[k]->setTexture(table::backImage()); }

// A restore empties the lists and leaves the rebuilding to DataSetAfterLoding(). A new deal fills
// the records and piles at once, while the sprites only start their timed flights, so the data is
// ahead of the picture until the deal ends.
void Klondike::SetDataToData(bool newDeal) {
  if (!newDeal) {
    for (int i = 1; i <= kColumnCount; ++i) piles[i].clear();
    opened.clear();
    stockList.clear();
    _SequenceCardDataType.clear();
    for (int k = 1; k <= kFoundationCount; ++k) Collect_Card[k].clear();
    // In an undo, moves is left as it stands; only a resume takes it from resumeFrom_.
    if (!undoInProgress) moves = DataloadInt = resumeFrom_;
    DataBackBool = true;
    DataSetAfterLoding();
    scheduleEnableKeypad(kRestoreKeypadDelay);
    return;
  }

  VKlondikeUserData.clear();
  for (int i = 1; i <= kColumnCount; ++i) piles[i].clear();
  for (int k = 1; k <= kFoundationCount; ++k) Collect_Card[k].clear();
  Card_Sequence();

  const std::string back = table::backImage();
  for (int k = 1; k <= kCardCount; ++k) {
    createCardSprite(k, back, stockPosition());
    card(k)._WhichLine = k;
  }
  // Depth falls as the number rises: card 1 gets kStockCount and card kStockCount gets 1, so card
  // 1 lies on top of the stock.
  for (int k = 1; k <= kStockCount; ++k) {
    card(k)._rowInt = 0;
    stockList.push_back(k);
    cardSprites[k]->setLocalZOrder(kStockCount + 1 - k);
  }
  TotalTapCard = TapCardInt = 0;

  // The cards after the stock go to the columns in number order, column i taking i of them: 1 + 2
  // + ... + 7 = 28.
  int n = kStockCount + 1;
  for (int i = 1; i <= kColumnCount; ++i) {
    for (int j = 1; j <= i; ++j, ++n) {
      // Each card starts one kDealCardStep after the one before. Three cards precede the first
      // card of column 3, so it waits kDealFirstCard plus three steps; its sound uses the same
      // delay.
      const float delay = kDealFirstCard + static_cast<float>(n - (kStockCount + 1)) * kDealCardStep;
      runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                            engine::AudioEngine::instance().playEffect("playcard.mp3");
                                          })}));
      engine::Vec2 to{static_cast<float>(columnX(i)), static_cast<float>(columnCardY(j - 1))};
      cardSprites[n]->runAction(
          engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(kDealFly, to)}));
      piles[i].push_back(n);
      cardSprites[n]->setLocalZOrder(j);
      card(n)._rowInt = i;
    }
    // The inner loop has already moved n past the column, so n - 1 is its last card. Its record is
    // face up from here on, but its sprite shows the back until Flip_Card() runs at kDealEnd.
    opened.push_back(n - 1);
    card(n - 1)._isReverse = true;
  }

  scheduleOnce([this](float) { gameBackground(); }, kDealEnd, "gameBackground");
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kDealEnd), engine::CallFunc::create([this] { Flip_Card(0, true); })}));
}

// With atDealEnd set, the card number is ignored and all cards in opened are turned; otherwise the
// one card c is turned and scored.
void Klondike::Flip_Card(int c, bool atDealEnd) {
  if (atDealEnd) {
    moves = 0;
    // The resumable flag of a new deal is set later in this same frame, so this save is gated
    // out: a new deal reaches the file at the next save event.
    if (!takeDealSnapshot()) return;
    // Counts up from 1 as each face appears, so it reaches 8 once the seven column cards are
    // turned.
    flipIndex = 1;
    for (int k : opened) {
      // The card is narrowed to zero width, gets its face while it cannot be seen, and widens
      // again.
      cardSprites[k]->runAction(engine::Sequence::create(
          {engine::ScaleTo::create(kDealFlipHalf, 0, cardScaleY), engine::CallFunc::create([this, k] {
             showFace(k);
             ++flipIndex;
           }),
           engine::ScaleTo::create(kDealFlipHalf, cardScaleX, cardScaleY)}));
    }
    startClock(kDealClockDelay);
    setToucheOff(kDealLock);
    scheduleEnableKeypad(kDealKeypadDelay);
    return;
  }

  // Here flipIndex holds the number of the turning card and returns to 0 when its face shows,
  // unlike the count kept at the deal's end.
  flipIndex = c;
  cardSprites[c]->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kTurnUpHalf, 0, cardScaleY), engine::CallFunc::create([this, c] {
         showFace(c);
         flipIndex = 0;
       }),
       engine::ScaleTo::create(kTurnUpHalf, cardScaleX, cardScaleY)}));
  engine::Vec2 at = cardSprites[c]->getPosition();
  // The label is a fixed text, so a change to kTurnUpPoints needs this string changed with it.
  showPoints("+5", at, true);
  moveScore += kTurnUpPoints;
  // The event is stored with its place as well as its points, taken from where the card is at the
  // start of the turn.
  _ScoreData.push_back({kTurnUpPoints, at.x, at.y});
}

// The flag gain picks only the colour; the sign has to be in the text.
void Klondike::showPoints(const char* text, engine::Vec2 at, bool gain) {
  risingLabel(text, at, gain ? table::kGainColor : table::kLossColor, kPointsSeconds, kPointsRise);
}
