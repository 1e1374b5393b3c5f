// Touches: where a touch-down goes (popups, the HUD, the stock, the cards), picking a card and
// the run below it, dragging it, and dropping or tapping it.

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/spider/spider.h"
#include "table/table_cards.h"

using namespace spider;

namespace {
bool contains(const std::vector<int>& list, int c) { return std::find(list.begin(), list.end(), c) != list.end(); }
}  // namespace

// Gathers the face-up, ungreyed cards under the finger and lets ChackTouchSprite choose among
// them. A stock pile only gets armed here; its deal waits for the release.
void Spider::onTouchDown(engine::Vec2 p) {
  // While the refused deal's banner shows, the touch is not taken at all.
  if (errorBanner->isVisible()) return;
  touchPoint = p;
  hintShown = hintMode = stockDealPending = false;
  if (isPoppupOpen) {
    routePopupTouch(p);
    return;
  }

  // The last move's snapshot goes in before this touch can change the table.
  commitPendingSnapshot();
  hudTouch(p);

  // Nothing stays picked from an earlier touch (one whose release a hint or a popup swallowed).
  pickIndex = 0;
  movingRun.clear();
  _ScoreData.clear();
  touchedCards.clear();
  dragged = 0;
  for (int id = 0; id < kCardCount; ++id) {
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    if (!sprite || !sprite->isVisible() || cardTags[static_cast<size_t>(id)] == kTagGreyed) continue;
    if (!sprite->getBoundingBox().containsPoint(p)) continue;
    const CardDataType& c = card(id);
    if (!c._isReverse) {
      // The _rowInt test ties the base id to a card still in the stock, since dealStock gives a
      // dealt card its column number.
      for (int k = 1; k <= kStockPileCount; ++k)
        if (id == stockBaseIds[static_cast<size_t>(k)] && c._rowInt == kColumnCount + k) stockTap(k);
      continue;
    }
    sourcePile = c._rowInt;
    touchedCards.push_back(id);
  }
  if (!touchedCards.empty()) ChackTouchSprite();
}

void Spider::onHintButton() {
  // Set first, or OneTapChack would make the suggested move.
  hintMode = true;
  HintChack();
}

// Walks the column from its last card back, because later cards lie over earlier ones. With the
// cards at index 4 and 5 touched, 5 is taken and pickIndex becomes 6; it is one-based so that 0
// can mean nothing is picked.
void Spider::ChackTouchSprite() {
  movingRun.clear();
  moveZ = 0;
  movePos = {0, 0};
  if (!isColumn(sourcePile)) return;
  const std::vector<int>& column = piles[sourcePile];
  for (int j = static_cast<int>(column.size()) - 1; j >= 0; --j) {
    const int id = column[static_cast<size_t>(j)];
    if (!contains(touchedCards, id)) continue;
    pickIndex = j + 1;
    movingRun.push_back(id);
    moveZ = cardSprites[static_cast<size_t>(id)]->getLocalZOrder();
    movePos = cardSprites[static_cast<size_t>(id)]->getPosition();
    ChackMoveSprite(pickIndex, j);
    return;
  }
}

void Spider::ChackMoveSprite(int, int index) {
  const std::vector<int> run = runFrom(board(), sourcePile, index);
  // runFrom starts with the picked card, which movingRun already holds, so the copy begins at the
  // second.
  if (run.size() > 1) movingRun.insert(movingRun.end(), run.begin() + 1, run.end());
}

void Spider::onTouchDrag(engine::Vec2 p) {
  if (isPoppupOpen || pickIndex < 1 || movingRun.empty()) return;
  const engine::Vec2 d = p - touchPoint;
  // A shift of (12, 16) is exactly 20 units and still a tap. Once set, dragged stays 1 even if the
  // finger comes back to where it started.
  if (std::sqrt(d.x * d.x + d.y * d.y) > kDragThreshold) dragged = 1;
  for (size_t k = 0; k < movingRun.size(); ++k) {
    const size_t id = static_cast<size_t>(movingRun[k]);
    cardSprites[id]->setLocalZOrder(kRaisedZ + static_cast<int>(k));
    cardSprites[id]->setPosition(p.x, p.y - static_cast<float>(rowGap) * static_cast<float>(k));
    cardGlows[id]->setVisible(true);
  }
}

void Spider::onTouchUp(engine::Vec2 p) {
  if (isPoppupOpen) return;
  // A stock tap fills movingRun but leaves pickIndex at 0, which brings its release in here.
  if (pickIndex < 1 || movingRun.empty()) {
    if (stockDealPending) stockRelease();
    return;
  }
  if (dragged == 1) {
    dropRun(p);
    return;
  }
  if (hintMode || hintShown) return;
  // A tap looks for its own target; moveFound tells whether OneTapChack made a move.
  SpriteChackHint();
  if (!moveFound) refusedTap();
}

// If nothing is hit, targetPile stays 0 and OneTapChack slides the run back to movePos.
void Spider::dropRun(engine::Vec2 p) {
  targetPile = 0;
  targetIsEmptyPile = false;
  stockDealPending = false;
  const engine::Rect area{p, {kDropArea, kDropArea}};
  // The last column hit counts, with its kind.
  for (int k = 1; k <= kColumnCount; ++k) {
    // The dragged cards are still in the source pile and lie under the finger, so the run would
    // hit itself.
    if (k == sourcePile) continue;
    const std::vector<int>& column = piles[k];
    if (!column.empty()) {
      const int top = column.back();
      if (card(top)._isReverse && area.intersectsRect(cardSprites[static_cast<size_t>(top)]->getBoundingBox())) {
        targetPile = k;
        targetIsEmptyPile = false;
      }
    } else if (columnTags[static_cast<size_t>(k)] == kColumnTagEmpty &&
               area.intersectsRect(pileBases[static_cast<size_t>(k)]->getBoundingBox())) {
      targetPile = k;
      targetIsEmptyPile = true;
    }
  }
  OneTapChack();
}

void Spider::refusedTap() {
  const size_t n = movingRun.size();
  later(kErrorSoundDelay, [] { engine::AudioEngine::instance().playEffect("Error.mp3"); });
  const float x0 = std::trunc(movePos.x);
  std::vector<engine::Sprite*> run, glows;
  for (size_t k = 0; k < n; ++k) {
    const size_t id = static_cast<size_t>(movingRun[k]);
    run.push_back(cardSprites[id].get());
    glows.push_back(cardGlows[id].get());
    homePos[id] = {x0, movePos.y - static_cast<float>(rowGap) * static_cast<float>(k)};  // where the shake leaves it
  }
  table::shakeRunHome(run, glows, movePos, moveZ, static_cast<float>(rowGap));
  setToucheOff(static_cast<float>(n) * kRefusedLockPerCard);
  // The reset comes before touches return, so it can't wipe the next pick: for three cards 0.6 s
  // against 0.9 s.
  later(static_cast<float>(n) * kRefusedResetPerCard, [this] {
    moveZ = 0;
    movePos = {0, 0};
  });
  dragged = 0;
  pickIndex = 0;
}

// --- The stock ---------------------------------------------------------------------------------

void Spider::stockTap(int p) {
  // Only the pile dealt next answers (15 first).
  if (p != SpiderWhichBoxSelect) return;
  removeChildByTag(kStockGlowTag);
  movingRun.clear();
  stockDealPending = true;
  moveZ = 0;
  movePos = {0, 0};
  // dealStockPile takes its pile from here: p = 5 gives pile 15.
  sourcePile = kColumnCount + p;
  for (int i = 0; i < kStockPileSize; ++i) movingRun.push_back(stockBaseIds[static_cast<size_t>(p)] + i);
}

// dealStockPile reads the last card of every column without a test, so a deal with an empty column
// must be turned away here.
void Spider::stockRelease() {
  if (!GetRowIsBlank(board())) {
    targetPile = 1;
    VectorDataChange();
    return;
  }
  refuseStockDeal();
}

void Spider::refuseStockDeal() {
  movingRun.clear();
  moveZ = 0;
  movePos = {0, 0};
  sourcePile = 0;
  stockDealPending = false;
  if (errorBanner->isVisible()) return;
  const float w = ViewResolutionSize.width, h = ViewResolutionSize.height;
  errorBanner->setVisible(true);
  // The banner stays visible for 2 s, and Hide at the end is what lets onTouchDown take touches
  // again.
  errorBanner->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kBannerSlide, {0.5f * w, kErrorBannerShownY * h}), engine::DelayTime::create(kBannerWait),
       engine::MoveTo::create(kBannerSlide, {0.5f * w, kErrorBannerGoneY * h}), engine::Hide::create()}));
}
