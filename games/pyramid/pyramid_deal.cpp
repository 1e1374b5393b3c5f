// The deck, the deal with its timed animation, the deal's end, and the restore entry.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace pyramid;

int Pyramid::getRandom(int n) { return engine::Random::instance().getRandom(n); }

void Pyramid::Card_Sequence() {
  _SequenceCardDataType = cards::shuffle(PyramidPlay, _CardDataType, _CardDataTypeD, [this](int m) { return getRandom(m); });
}

void Pyramid::createCardSprite(int id, const std::string& image, engine::Vec2 position) {
  table::CardSprite made = table::addCardSprite(*this, image, position, cardScaleX, cardScaleY, 1);
  const auto k = static_cast<size_t>(id);
  cardSprites[k] = made.sprite;
  cardShadows[k] = made.shadow;
  cardGlows[k] = made.glow;
}

// Only swaps the texture, so the flips call it while the sprite is scaled to zero width and the
// change is not seen.
void Pyramid::showFace(int id) {
  const CardDataType& c = card(id);
  cardSprites[static_cast<size_t>(id)]->setTexture(table::faceImage(c._suit, c._value));
}

// A restore empties the live table and lets DataSetAfterLoding refill it from the chosen snapshot;
// a new deal starts a new history, then animates cards the rules have already placed.
void Pyramid::SetDataToData(bool newDeal) {
  if (!newDeal) {
    // Undo and the resume only ask for a snapshot the history holds; anything else leaves the
    // table as it stands rather than emptied.
    const int index = undoInProgress ? moves : resumeFrom_;
    if (index < 0 || static_cast<size_t>(index) >= VPyramidUserData.size()) {
      engine::log("Pyramid has no snapshot %d to show; the table stays as it is", index);
      // onUndoButton has already lowered the count; with nothing to show, it goes back up.
      if (undoInProgress) ++moves;
      undoInProgress = false;
      return;
    }
    _SequenceCardDataType.clear();
    _ValueData.clear();
    opened.clear();
    stockCards.clear();
    wasteCards.clear();
    for (int r = 1; r <= kRowCount; ++r) pyramidRows[r].clear();
    // An undo comes with moves already at the wanted snapshot; a resume has to set it here, before
    // DataSetAfterLoding runs.
    if (!undoInProgress) moves = DataloadInt = resumeFrom_;
    DataBackBool = true;
    DataSetAfterLoding();
    scheduleEnableKeypad(kRestoreKeypadDelay);
    return;
  }

  VPyramidUserData.clear();
  Card_Sequence();
  deal(table());
  showRecycles();

  const std::string back = table::backImage();
  const engine::Vec2 stockAt = at(kStockAt);
  for (int id = 0; id < kCardCount; ++id) {
    createCardSprite(id, back, stockAt);
    // Lower ids lie higher: card 0 gets z 52 and card 51 gets z 1, so the next card to draw covers
    // the rest.
    cardSprites[static_cast<size_t>(id)]->setLocalZOrder(kCardCount - id);
    setPlace(id, stockAt, kCardCount - id);
  }
  for (int id = 0; id < kPyramidCards; ++id) {
    // Card 0 leaves at 1.0 s; card 27 leaves at 1 + 2.7 = 3.7 s and lands at 3.8 s, before the
    // flip at 4 s.
    const float delay = kDealFirstCard + kDealCardStep * static_cast<float>(id);
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                          engine::AudioEngine::instance().playEffect("playcard.mp3");
                                        })}));
    const engine::Vec2 slot = pyramidSlot(id);
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(kDealFly, slot)}));
    // Set at once, while the card still waits in the pile; a lower row has the higher z, so it is
    // drawn over the row it covers.
    sprite->setLocalZOrder(rowOfId(id));
    setPlace(id, slot, rowOfId(id));
  }

  scheduleOnce([this](float) { gameBackground(); }, kResumableDelay, "gameBackground");
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kDealEnd), engine::CallFunc::create([this] { Flip_Card(0, true); })}));
}

// Acts on the whole opened list and ignores the card number. If the deal snapshot is not taken, no
// card turns and the clock is not started here.
void Pyramid::Flip_Card(int, bool atDealEnd) {
  if (!atDealEnd) return;
  moves = 0;
  // The resumable flag of a new deal is set later in this same frame, so this save is gated
  // out: a new deal reaches the file at the next save event.
  if (!takeDealSnapshot()) return;
  animIndex = 1;
  for (int id : opened) {
    cardSprites[static_cast<size_t>(id)]->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kDealFlipHalf, 0, cardScaleY), engine::CallFunc::create([this] {
           // Each callback takes the next entry of a shared counter, not its own card. The flips
           // reach zero width together, so 29 opened cards give 29 calls that show 29 faces, in
           // whatever order they come.
           if (animIndex >= 1 && static_cast<size_t>(animIndex) <= opened.size())
             showFace(opened[static_cast<size_t>(animIndex - 1)]);
           ++animIndex;
         }),
         engine::ScaleTo::create(kDealFlipHalf, cardScaleX, cardScaleY)}));
  }
  startClock(kDealClockDelay);
  setToucheOff(kDealLock);
  scheduleEnableKeypad(kDealKeypadDelay);
}
