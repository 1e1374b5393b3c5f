// Touches: where a touch-down goes (popups, the table's controls, the HUD, the cards), picking
// a card and its run, dragging it, and dropping or tapping it.

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/table_cards.h"

using namespace klondike;

namespace {
bool contains(const std::vector<int>& list, int c) { return std::find(list.begin(), list.end(), c) != list.end(); }
}  // namespace

// The magic button, the stock and the auto-complete button return once hit, so such a tap picks up
// no card; hudTouch does not end the search, and the cards are still tested after it.
void Klondike::onTouchDown(engine::Vec2 p) {
  touchPoint = p;
  hintFound = hintMode = false;
  if (isPoppupOpen) {
    routePopupTouch(p);
    return;
  }

  // Must come before _ScoreData is cleared: the pending snapshot belongs to the last move and
  // holds that move's score events.
  commitPendingSnapshot();
  _ScoreData.clear();
  moveScore = 0;
  dragged = 0;

  // MagicFunction takes a visible auto-complete button as its sign to run in auto mode, so magic
  // cannot be used while that button shows.
  if (magicButton->getBoundingBox().containsPoint(p) && !autoButton->isVisible()) {
    pressSound();
    jellyEffect(*magicButton);
    setToucheOff(kMagicButtonLock);
    if (MagicTotal > 0) {
      magicUse();
      MagicFunction();
    } else {
      MagicCreate();
    }
    return;
  }
  if (stockBase->getBoundingBox().containsPoint(p)) {
    // Every stock tap is a move, also one on an empty stock.
    setToucheOff(kStockTapLock);
    ++TapCardInt;
    ++moves;
    StartCardChange();
    scheduleSnapshot(kStockTapSnapshot);
    return;
  }
  if (autoButton->getBoundingBox().containsPoint(p) && autoButton->isVisible() && autoButton->getTag() == kAutoOffered) {
    autoCompleteStart();
    return;
  }

  hudTouch(p);

  touchedCards.clear();
  for (int k = 1; k <= kCardCount; ++k) {
    if (!cardSprites[k] || static_cast<size_t>(k) > _SequenceCardDataType.size()) continue;
    if (cardSprites[k]->getBoundingBox().containsPoint(p) && card(k)._isReverse && cardSprites[k]->isVisible()) {
      touchedCards.push_back(k);
      sourceRow = card(k)._rowInt;
    }
  }
  if (!touchedCards.empty()) ChackTouchSprite();
}

void Klondike::onHintButton() {
  hintMode = true;
  HintChack();
}

void Klondike::onUndoButton() { undoStep(); }

// LoopMove is the undo floor that magicUse raises to the current count: magic used at move 5
// blocks undo until move 6. The history also needs more entries than moves, so 3 moves need at
// least 4 snapshots.
bool Klondike::canUndo() const {
  return moves > LoopMove && moves >= 1 && VKlondikeUserData.size() > static_cast<size_t>(moves);
}

void Klondike::undoStep() {
  undoInProgress = true;
  --moves;
  SetDataToData(false);
}

// Reduces touchedCards to one card of the pile in sourceRow and records its run, z-order and home.
// Each early return comes before the first push to pickedRun, which stays empty and so makes
// dragging and releasing do nothing.
void Klondike::ChackTouchSprite() {
  pickedRun.clear();
  runZ = 0;
  targetPos = {0, 0};
  int picked = 0;
  int j = -1;
  if (sourceRow == 0) {
    // Only the playable card of the group shown can be picked up.
    if (TapCardInt < 1 || TapCardInt >= kGroupSlots || wasteGroups[TapCardInt].empty()) return;
    picked = wasteGroups[TapCardInt].front();
    if (!contains(touchedCards, picked)) return;
    pickIndex = 1;
  } else if (sourceRow <= kColumnCount) {
    const std::vector<int>& column = piles[sourceRow];
    // Fanned cards overlap and the later one lies on top, so the search starts at the end: hits at
    // indices 2 and 3 pick index 3 and give a pickIndex of 4.
    for (int i = static_cast<int>(column.size()) - 1; i >= 0; --i) {
      if (contains(touchedCards, column[static_cast<size_t>(i)])) {
        picked = column[static_cast<size_t>(i)];
        j = i;
        break;
      }
    }
    if (j < 0) return;
    pickIndex = j + 1;
  } else {
    const int s = sourceRow - kFoundationCode;
    if (s < 1 || s > kFoundationCount || Collect_Card[s].empty()) return;
    picked = Collect_Card[s].back()._WhichLine;
    pickIndex = 1;
  }
  pickedRun.push_back(picked);
  runZ = cardSprites[picked]->getLocalZOrder();
  targetPos = cardSprites[picked]->getPosition();
  if (j >= 0) ChackMoveSprite(pickIndex, j);
}

// The first entry of runFrom's list is skipped because ChackTouchSprite has already stored the
// picked card; the list must not be empty.
void Klondike::ChackMoveSprite(int, int j) {
  std::vector<int> run = runFrom(board(), sourceRow, j);
  pickedRun.insert(pickedRun.end(), run.begin() + 1, run.end());
}

void Klondike::onTouchDrag(engine::Vec2 p) {
  if (isPoppupOpen || pickIndex <= 0 || pickedRun.empty()) return;
  const engine::Vec2 d = p - touchPoint;
  // Stays 1 once set, even when the finger comes back. A travel of 12 across and 16 up is exactly
  // 20 and still a tap.
  if (std::sqrt(d.x * d.x + d.y * d.y) > kDragThreshold) dragged = 1;
  int z = kRaisedZ;
  for (size_t j = 0; j < pickedRun.size(); ++j) {
    const int c = pickedRun[j];
    cardSprites[c]->setLocalZOrder(z++);
    cardSprites[c]->setPosition(p.x, p.y - static_cast<float>(j) * static_cast<float>(fanSpacing));
    cardGlow[c]->setVisible(true);
  }
}

void Klondike::onTouchUp(engine::Vec2 p) {
  if (isPoppupOpen || pickIndex <= 0 || pickedRun.empty()) return;
  if (dragged == 1) {
    dropRun(p);
    return;
  }
  if (hintMode || hintFound) return;
  // Clears moveDone and lets OneTapChack set it when the move is made, which is how the next line
  // knows that the tap failed.
  SpriteChackHint();
  if (!moveDone) failedTapFeedback();
}

void Klondike::dropRun(engine::Vec2 p) {
  targetPile = 0;
  targetIsEmptyColumn = targetIsFoundation = false;
  const engine::Rect area{p, {kDropArea, kDropArea}};
  // The last pile hit counts, and only its kind.
  auto hit = [this](int pile, bool emptyColumn, bool foundation) {
    targetPile = pile;
    targetIsEmptyColumn = emptyColumn;
    targetIsFoundation = foundation;
  };
  // A column hit skips the foundations for that pass, but later passes test them again: an area
  // over both column 3 and a foundation ends on the foundation, while one over the last column and
  // a foundation ends on the column.
  for (int i = 1; i <= kColumnCount; ++i) {
    const std::vector<int>& column = piles[i];
    if (i != sourceRow && !column.empty() && area.intersectsRect(cardSprites[column.back()]->getBoundingBox()) &&
        card(column.back())._isReverse) {
      hit(card(column.back())._rowInt, false, false);
      continue;
    }
    if (column.empty()) {
      if (columnBase[i]->getTag() == kColumnTagEmptied && area.intersectsRect(columnBase[i]->getBoundingBox())) {
        hit(i, true, false);
        continue;
      }
    }
    for (int k = 1; k <= kFoundationCount; ++k)
      if (area.intersectsRect(foundationBase[k]->getBoundingBox())) hit(k, false, true);
  }
  OneTapChack();
}

void Klondike::failedTapFeedback() {
  const size_t n = pickedRun.size();
  runAction(engine::Sequence::create({engine::DelayTime::create(kErrorSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Error.mp3");
                                      })}));
  std::vector<engine::Sprite*> cards, glows;
  for (int c : pickedRun) {
    cards.push_back(cardSprites[c].get());
    glows.push_back(cardGlow[c].get());
  }
  table::shakeRunHome(cards, glows, targetPos, runZ, static_cast<float>(fanSpacing));
  setToucheOff(static_cast<float>(n) * kFailedTapLockPerCard);
  // The home is cleared before touches return: two cards reset at 0.4 s and unlock at 0.6 s, so a
  // later pick keeps its own values.
  runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(n) * kFailedTapResetPerCard),
                                      engine::CallFunc::create([this] {
                                        runZ = 0;
                                        targetPos = {0, 0};
                                      })}));
  dragged = 0;
  pickIndex = 0;
}
