// Moves: the legality of one target, the tap search, applying a move to the piles, and the
// animation that carries and scores it.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"

using namespace klondike;

namespace {

struct Destination {
  engine::Vec2 position;
  int z = 0;
};

}  // namespace

void Klondike::raiseRun() { putRunZ(kRaisedZ); }

// Gives the run consecutive z values: three cards from 999 get 999, 1000 and 1001. Called with
// runZ, it takes a raised run back down.
void Klondike::putRunZ(int firstZ) {
  int z = firstZ;
  for (int c : pickedRun) cardSprites[c]->setLocalZOrder(z++);
}

// Shared end of taps, drops and hints. It reads the target from the fields, asks isLegal, and then
// either shows the move (hintMode) or records the destination and calls VectorDataChange. An
// illegal target changes no pile.
void Klondike::OneTapChack() {
  if (targetPile == 0) {
    // Dragging has moved the sprites, so they are carried home; a tapped run has not left its
    // place.
    if (!hintMode && dragged == 1) move_Sprite(false);
    return;
  }
  const Target target{targetPile, targetIsFoundation    ? TargetKind::Foundation
                                  : targetIsEmptyColumn ? TargetKind::EmptyColumn
                                                        : TargetKind::Column};
  if (!isLegal(board(), pickedRun, target)) {
    if (hintMode) putRunZ(runZ);
    else if (dragged == 1) move_Sprite(false);
    return;
  }

  Destination d;
  switch (target.kind) {
    case TargetKind::EmptyColumn:
      d = {columnBase[target.pile]->getPosition(), kEmptyColumnZ};
      break;
    case TargetKind::Foundation: {
      // The tag and Collect_Card must agree: a foundation not tagged empty has its last card read,
      // which needs at least one there.
      const bool empty = foundationBase[target.pile]->getTag() == kFoundationTagEmpty;
      const int z = empty ? kFoundationFirstZ
                          : cardSprites[Collect_Card[target.pile].back()._WhichLine]->getLocalZOrder() + 1;
      d = {foundationBase[target.pile]->getPosition(), z};
      break;
    }
    case TargetKind::Column: {
      const auto& top = cardSprites[piles[target.pile].back()];
      d = {top->getPosition() - engine::Vec2(0, static_cast<float>(fanSpacing)), top->getLocalZOrder() + 1};
      break;
    }
  }

  // A hint only shows the move: the tags, the run's home and its z-order stay as they are.
  if (hintMode) {
    hintTargetPos = d.position;
    raiseRun();
    HintSpriteMove();
    return;
  }
  moveDone = true;
  // From here targetPos and runZ hold the destination and no longer the run's home. move_Sprite
  // reads the same two fields in both cases, so they must be set before it starts.
  targetPos = d.position;
  runZ = d.z;
  if (target.kind == TargetKind::Foundation) foundationBase[target.pile]->setTag(kFoundationTagHolds);
  runAction(engine::Sequence::create({engine::DelayTime::create(kSwapSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Card_Swap.mp3");
                                      })}));
  VectorDataChange();
}

void Klondike::SpriteChackHint() {
  raiseRun();
  targetPile = 0;
  targetIsEmptyColumn = targetIsFoundation = moveDone = false;
  std::optional<Target> target = findTapTarget(board(), pickedRun, sourceRow);
  if (!target) {
    // No scanner took the run: a hint candidate goes back to its own z-order (a tap's run is
    // put home by the failed-tap feedback).
    if (hintMode) putRunZ(runZ);
    return;
  }
  targetPile = target->pile;
  targetIsFoundation = target->kind == TargetKind::Foundation;
  targetIsEmptyColumn = target->kind == TargetKind::EmptyColumn;
  OneTapChack();
}

void Klondike::toFoundation(int number, int k) {
  // Set before push_back, since Collect_Card keeps a copy of the card's data and would otherwise
  // hold the old row.
  card(number)._rowInt = kFoundationCode + k;
  std::vector<CardDataType>& f = Collect_Card[k];
  if (!f.empty()) {
    // Marks the covered card as not turned up, in the card data and in the pile's copy, so that
    // onTouchDown skips it.
    card(f.back()._WhichLine)._isReverse = false;
    f.back()._isReverse = false;
  }
  f.push_back(card(number));
  foundationBase[k]->setTag(kFoundationTagHolds);
}

// Applies pickedRun to the piles, with sourceRow choosing the branch: 0 is the waste, up to
// kColumnCount a column, above that a foundation. Each branch adds to the target, removes from the
// source, starts the animation and then settles the move count and history.
void Klondike::VectorDataChange() {
  // One snapshot per move, holding that move's own score events.
  commitPendingSnapshot();
  _ScoreData.clear();

  const size_t n = pickedRun.size();
  const int k = targetPile;
  const int first = pickedRun.front();
  auto toColumn = [this, k](int c) {
    piles[k].push_back(c);
    card(c)._rowInt = k;
  };

  if (sourceRow == 0) {
    if (targetIsFoundation) toFoundation(first, k);
    else toColumn(first);
    stockList.erase(std::remove(stockList.begin(), stockList.end(), first), stockList.end());
    move_Sprite(true);
    StartCardChange();
    // An uncounted move replaces the last snapshot: with 4 moves and 5 snapshots, one is popped
    // and the one scheduled below makes 5 again, so history and moves stay in step. This needs the
    // pending snapshot committed first, as above.
    if (autoButton->getTag() == kAutoRunning || magicMove) VKlondikeUserData.pop_back();
    else ++moves;
  } else if (sourceRow <= kColumnCount) {
    const int source = sourceRow;
    if (targetIsFoundation) toFoundation(first, k);
    else for (int c : pickedRun) toColumn(c);
    std::vector<int>& column = piles[source];
    column.erase(std::remove_if(column.begin(), column.end(),
                                [this](int c) { return std::find(pickedRun.begin(), pickedRun.end(), c) != pickedRun.end(); }),
                 column.end());
    move_Sprite(true);
    if (column.empty()) {
      columnBase[source]->setTag(kColumnTagEmptied);
    } else if (!card(column.back())._isReverse) {
      const int top = column.back();
      opened.push_back(top);
      card(top)._isReverse = true;
      Flip_Card(top, false);
    }
    if (magicMove) VKlondikeUserData.pop_back();
    else ++moves;
  } else {
    const int s = sourceRow - kFoundationCode;
    if (targetIsFoundation) toFoundation(first, k);
    else toColumn(first);
    Collect_Card[s].pop_back();
    move_Sprite(true);
    if (Collect_Card[s].empty()) foundationBase[s]->setTag(kFoundationTagEmpty);
    else card(Collect_Card[s].back()._WhichLine)._isReverse = true;
    if (magicMove) VKlondikeUserData.pop_back();
    else ++moves;
  }

  magicMove = false;
  // Due after 0.1 s for one card; endOfMoveCheck comes at 0.07 s and commits it earlier.
  scheduleSnapshot(static_cast<float>(n) * kSnapshotPerCard);
  // move_Sprite has gathered the gains in moveScore by now. A foundation loss is not among them,
  // since scoreMove took it from score directly.
  score = std::max(0, score + moveScore);
  moveScore = 0;
}

// Carries the run to targetPos, whether that is a destination or its home. With legal false
// nothing is registered as landing or scored, yet touches are still locked and endOfMoveCheck
// still runs.
void Klondike::move_Sprite(bool legal) {
  const size_t n = pickedRun.size();
  const int firstZ = runZ;
  const engine::Vec2 to = targetPos;
  const int first = pickedRun.front();
  if (legal) landings.land(first, to, firstZ);
  cardSprites[first]->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kMoveSeconds, to), engine::CallFunc::create([this, first, firstZ] {
         cardSprites[first]->setLocalZOrder(firstZ);
         cardGlow[first]->setVisible(false);
         landings.landed(first);
       })}));

  // Must run before dragged is cleared below, as pointsFor is given it.
  if (legal) scoreMove(targetIsFoundation);

  followIndex = 1;
  for (size_t j = 1; j < n; ++j) {
    const int c = pickedRun[j];
    const int below = pickedRun[j - 1];
    const engine::Vec2 place = to - engine::Vec2(0, static_cast<float>(j) * static_cast<float>(fanSpacing));
    // Each card lands one above the card before it.
    if (legal) landings.land(c, place, firstZ + static_cast<int>(j));
    cardSprites[c]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kMoveSeconds, place), engine::CallFunc::create([this, c, below] {
           cardSprites[c]->setLocalZOrder(cardSprites[below]->getLocalZOrder() + 1);
           cardGlow[c]->setVisible(false);
           landings.landed(c);
           ++followIndex;
         })}));
  }

  const float moveTime = static_cast<float>(n) * kMoveLockPerCard;
  setToucheOff(moveTime);
  dragged = 0;
  pickIndex = 0;
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(moveTime), engine::CallFunc::create([this] { endOfMoveCheck(); })}));
}

// Gains wait in moveScore until VectorDataChange adds them; a loss comes off score at once. Both
// leave an entry in _ScoreData for the move's snapshot.
void Klondike::scoreMove(bool toFoundation) {
  const size_t n = pickedRun.size();
  const engine::Vec2 at = targetPos;
  switch (pointsFor(sourceRow, toFoundation, dragged == 1)) {
    case MovePoints::FoundationGain: {
      const int z = runZ;
      runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(n) * kBurstPerCard),
                                          engine::CallFunc::create([this, z, at] { ParticalCreate(z, at); })}));
      showPoints("+10", at, true);
      moveScore += kFoundationPoints;
      _ScoreData.push_back({kFoundationPoints, at.x, at.y});
      break;
    }
    case MovePoints::FoundationLoss: {
      // Taken at once; the label reads -10 even when a lower score could give less, and the
      // event records what was really taken, so undo gives back no more.
      showPoints("-10", at, false);
      const int taken = lossTaken(score);
      score -= taken;
      _ScoreData.push_back({-taken, at.x, at.y});
      break;
    }
    case MovePoints::WasteGain:
      showPoints("+5", at, true);
      moveScore += kWastePoints;
      _ScoreData.push_back({kWastePoints, at.x, at.y});
      break;
    case MovePoints::None:
      break;
  }
}

// Closes the loop of auto-complete: MagicFunction moves one card, whose animation leads back here,
// until the game is won or no card is found. The win is tested first, so a finished game neither
// offers nor continues auto-complete.
void Klondike::endOfMoveCheck() {
  // The move is complete: its snapshot goes in before anything reads the history.
  commitPendingSnapshot();
  const bool won = std::all_of(Collect_Card + 1, Collect_Card + 1 + kFoundationCount,
                               [](const std::vector<CardDataType>& f) { return f.size() == kCardsPerSuit; });
  if (won) WinPopupCreate();
  else if (!autoButton->isVisible()) ChackAutoBtnDisplay();
  else if (autoButton->getTag() == kAutoRunning) MagicFunction();
}

// Offers auto-complete when no column holds a face-down card and at most one card is left in
// stockList; empty columns do not stand in the way.
void Klondike::ChackAutoBtnDisplay() {
  for (int i = 1; i <= kColumnCount; ++i)
    for (int c : piles[i])
      if (!card(c)._isReverse) return;
  if (stockList.size() > 1) return;
  autoButton->setTag(kAutoOffered);
  // Visibility also switches MagicFunction to auto mode and bars the magic button in onTouchDown.
  autoButton->setVisible(true);
}
