// Touches: where a touch-down goes (popups, the auto-complete button, the HUD, the cards),
// picking a card and its run, dragging it, and dropping or tapping it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "table/table_cards.h"

using namespace freecell;

namespace {
bool contains(const std::vector<int>& list, int c) { return std::find(list.begin(), list.end(), c) != list.end(); }
}  // namespace

// Each early return gives the touch to one taker, so the state of the last pick is reset only when
// the touch gets as far as the HUD and the cards.
void FreeCell::onTouchDown(engine::Vec2 p) {
  if (errorBanner->isVisible()) return;
  touchPoint = p;
  // onTouchUp ignores a tap while either flag is set, so a new touch has to clear both.
  hintShown = hintMode = false;
  if (isPoppupOpen) {
    routePopupTouch(p);
    return;
  }
  if (autoButton->isVisible() && autoButton->getTag() == kAutoOfferedTag &&
      autoButton->getBoundingBox().containsPoint(p)) {
    autoCompleteStart();
    return;
  }
  if (autoCompleteRunning()) return;

  // The last move's snapshot may still be waiting on its timer. It has to go in before _ScoreData,
  // which holds that move's score events, is cleared below.
  commitPendingSnapshot();
  movePoints = 0;
  dragged = 0;
  _ScoreData.clear();
  targetIsFoundation = false;
  pickIndex = 0;

  hudTouch(p);

  touchedCards.clear();
  for (int id = 0; id < kCardCount; ++id) {
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    if (!sprite || static_cast<size_t>(id) >= _SequenceCardDataType.size()) continue;
    // _isReverse marks the cards that can be picked up. Cards buried above a column's run and
    // cards on a foundation do not carry it, so touching them picks nothing.
    if (sprite->getBoundingBox().containsPoint(p) && card(id)._isReverse && sprite->isVisible()) {
      sourcePile = card(id)._rowInt;
      touchedCards.push_back(id);
    }
  }
  if (!touchedCards.empty()) ChackTouchSprite();
}

void FreeCell::onHintButton() {
  hintMode = true;
  setToucheOff(kHintLock);
  HintChack();
}

void FreeCell::onUndoButton() {
  undoInProgress = true;
  --moves;
  SetDataToData(false);
}

// With LoopMove at 0 and moves at 3, at least 4 snapshots must exist.
bool FreeCell::canUndo() const {
  // Lit only above the undo floor, and only with the snapshot to go back to and the one undone.
  return moves > LoopMove && moves >= 1 && VFreeCellUserData.size() > static_cast<size_t>(moves);
}

// Turns the touched cards into movingRun and records the head's position and z-order as the run's
// home. If nothing qualifies, pickIndex stays at the 0 set by onTouchDown, and dragging and
// releasing then do nothing.
void FreeCell::ChackTouchSprite() {
  movingRun.clear();
  moveZ = 0;
  movePos = {0, 0};
  if (isCell(sourcePile)) {
    if (piles[sourcePile].empty()) return;
    const int id = piles[sourcePile].front();
    pickIndex = 1;
    movingRun.push_back(id);
    moveZ = cardSprites[static_cast<size_t>(id)]->getLocalZOrder();
    movePos = cardSprites[static_cast<size_t>(id)]->getPosition();
    return;
  }
  if (!isColumn(sourcePile)) return;
  // The front-most touched card: lower cards of a column are drawn above higher ones.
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

void FreeCell::ChackMoveSprite(int, int index) {
  std::vector<int> run = runFrom(board(), sourcePile, index);
  // The head is already in movingRun, so only the cards after it are appended.
  if (run.size() > 1) movingRun.insert(movingRun.end(), run.begin() + 1, run.end());
}

void FreeCell::onTouchDrag(engine::Vec2 p) {
  if (isPoppupOpen || pickIndex <= 0 || movingRun.empty()) return;
  const engine::Vec2 d = p - touchPoint;
  // The comparison is strict: a finger 30 across and 40 down is exactly 50 units away and does not
  // yet count as a drag.
  const bool far = std::sqrt(d.x * d.x + d.y * d.y) > kDragThreshold;
  // A run that is too long does not follow the finger, and dragged stays 0, so its release is
  // treated as a failed tap.
  if (static_cast<int>(movingRun.size()) > GetTotalMove()) {
    if (far) showErrorBanner();
    return;
  }
  if (far) dragged = 1;
  int z = kRaisedZ;
  for (size_t j = 0; j < movingRun.size(); ++j) {
    const auto k = static_cast<size_t>(movingRun[j]);
    cardSprites[k]->setLocalZOrder(z++);
    cardSprites[k]->setPosition(p.x, p.y - static_cast<float>(j) * static_cast<float>(rowGap));
    cardGlows[k]->setVisible(true);
  }
}

// A release after a real drag looks for what lies under the finger; otherwise it is a tap, and the
// rules choose the target. moveFound becomes true only when OneTapChack accepts a move, so it
// tells whether the failed-tap feedback is due.
void FreeCell::onTouchUp(engine::Vec2 p) {
  if (isPoppupOpen || pickIndex <= 0 || movingRun.empty()) return;
  if (dragged == 1) {
    dropRun(p);
    return;
  }
  if (hintMode || hintShown) return;
  moveFound = false;
  if (static_cast<int>(movingRun.size()) > GetTotalMove()) {
    showErrorBanner();
  } else {
    hintShown = false;
    SpriteChackHint();
  }
  if (!moveFound) failedTapFeedback();
}

void FreeCell::dropRun(engine::Vec2 p) {
  // A release at (100, 200) tests the square from there to (110, 210).
  const engine::Rect area{p, {kDropArea, kDropArea}};
  auto hits = [&area](const engine::Ptr<engine::Sprite>& s) { return s && area.intersectsRect(s->getBoundingBox()); };
  DropHits h;
  // back() needs a pile that is not empty; findDropTarget checks that before it calls this.
  h.bottomCard = [&](int pile) { return hits(cardSprites[static_cast<size_t>(piles[pile].back())]); };
  h.pileBase = [&](int pile) { return hits(pileBases[pile]); };
  h.foundationBase = [&](int k) { return hits(foundationBases[k]); };
  const Search s = findDropTarget(board(), static_cast<int>(movingRun.size()), sourcePile, h);
  if (s.refusedForSize) showErrorBanner();
  // Piles and foundations count from 1, so 0 stands for no target and makes OneTapChack send the
  // run home.
  targetPile = s.target ? s.target->pile : 0;
  targetIsFoundation = s.target && s.target->kind == TargetKind::Foundation;
  targetIsEmptyPile = s.target && s.target->kind == TargetKind::EmptyPile;
  OneTapChack();
}

void FreeCell::failedTapFeedback() {
  const size_t n = movingRun.size();
  runAction(engine::Sequence::create({engine::DelayTime::create(kErrorSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Error.mp3");
                                      })}));
  std::vector<engine::Sprite*> cards, glows;
  for (int id : movingRun) {
    cards.push_back(cardSprites[static_cast<size_t>(id)].get());
    glows.push_back(cardGlows[static_cast<size_t>(id)].get());
  }
  table::shakeRunHome(cards, glows, movePos, moveZ, static_cast<float>(rowGap));
  setToucheOff(static_cast<float>(n) * kFailedTapLockPerCard);
  // The home is cleared after 0.2 s a card while touches stay off for 0.3 s a card. For two cards
  // that is 0.4 s against 0.6 s, so the reset cannot wipe the home of a newly picked run.
  runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(n) * kFailedTapResetPerCard),
                                      engine::CallFunc::create([this] {
                                        moveZ = 0;
                                        movePos = {0, 0};
                                      })}));
  dragged = 0;
  pickIndex = 0;
}
