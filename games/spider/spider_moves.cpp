// Moves: the legality of one target, the tap search, a move and a stock deal applied to the
// table, their animations, and completed runs leaving the table.
//
// The table's state (piles, marks, each card's resting place and z-order, the score) changes
// when a move is decided; the animations then show it with their own delays. So the move's
// snapshot, whenever it is taken, holds the whole move, its completed runs and their bonus
// included.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/spider/spider.h"
#include "table/texts.h"
#include "table/theme_names.h"

using namespace spider;

void Spider::later(float delay, std::function<void()> fn) {
  runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
}

void Spider::putRunZ(int firstZ) {
  for (size_t k = 0; k < movingRun.size(); ++k)
    cardSprites[static_cast<size_t>(movingRun[k])]->setLocalZOrder(firstZ + static_cast<int>(k));
}

void Spider::showScore() { scoreLabel->setString(table::intText(score)); }

void Spider::SpriteChackHint() {
  moveFound = false;
  putRunZ(kRaisedZ);
  targetPile = 0;
  targetIsEmptyPile = stockDealPending = false;
  const std::optional<Target> target = findTapTarget(board(), movingRun, sourcePile);
  if (!target) return;
  targetPile = target->column;
  targetIsEmptyPile = target->empty;
  OneTapChack();
}

void Spider::OneTapChack() {
  if (targetPile == 0) {
    if (!hintMode && dragged == 1) move_Sprite();
    return;
  }
  if (!isLegal(board(), movingRun, {targetPile, targetIsEmptyPile})) {
    if (hintMode) putRunZ(moveZ);
    else if (dragged == 1) move_Sprite();
    return;
  }
  engine::Vec2 to;
  int z = 1;
  if (targetIsEmptyPile) {
    to = pileBases[static_cast<size_t>(targetPile)]->getPosition();
  } else {
    const size_t top = static_cast<size_t>(piles[targetPile].back());
    to = homePos[top] - engine::Vec2(0, static_cast<float>(rowGap));
    z = homeZ[top] + 1;
  }
  // A hint only shows the move.
  if (hintMode) {
    hintPos = to;
    putRunZ(kRaisedZ);
    HintSpriteMove();
    return;
  }
  moveFound = true;
  movePos = to;
  moveZ = z;
  later(kSwapSoundDelay, [] { engine::AudioEngine::instance().playEffect("Card_Swap.mp3"); });
  VectorDataChange();
}

void Spider::VectorDataChange() {
  // One snapshot per move: the one before goes in first.
  commitPendingSnapshot();
  _ScoreData.clear();
  if (stockDealPending) {
    dealStockPile();
    return;
  }

  const size_t n = movingRun.size();
  const int source = sourcePile, target = targetPile;
  const MoveResult result = applyMove(board(), movingRun, source, {target, targetIsEmptyPile}, opened);
  for (size_t k = 0; k < n; ++k) {
    const size_t id = static_cast<size_t>(movingRun[k]);
    homePos[id] = movePos - engine::Vec2(0, static_cast<float>(rowGap) * static_cast<float>(k));
    homeZ[id] = moveZ + static_cast<int>(k);
  }
  move_Sprite();
  showColumnMarks(source);
  showColumnMarks(target);
  if (result.turned >= 0) Flip_Card(result.turned, false);

  ++moves;
  score = scoreAfterMove(score);
  showScore();
  ChackDoneSet(target, static_cast<float>(n) * kDoneCheckPerCard, movePos);
  scheduleSnapshot(static_cast<float>(n) * kSnapshotPerCard + kSnapshotDelay);
}

void Spider::move_Sprite() {
  const size_t n = movingRun.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t id = static_cast<size_t>(movingRun[k]);
    const engine::Vec2 to = movePos - engine::Vec2(0, static_cast<float>(rowGap) * static_cast<float>(k));
    const int z = moveZ + static_cast<int>(k);
    cardSprites[id]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kMoveSeconds, to), engine::CallFunc::create([this, id, z] {
           cardSprites[id]->setLocalZOrder(z);
           cardGlows[id]->setVisible(false);
           ++chainIndex;
         })}));
  }
  chainIndex = 1;
  setToucheOff(static_cast<float>(n) * kMoveLockPerCard);
  dragged = 0;
  pickIndex = 0;
}

void Spider::dealStockPile() {
  const int pile = sourcePile;
  std::array<int, kColumnCount> below{};
  for (int c = 1; c <= kColumnCount; ++c) below[static_cast<size_t>(c - 1)] = piles[c].back();
  const std::vector<int> dealt = dealStock(board(), pile);
  --SpiderWhichBoxSelect;
  stockDealPending = false;

  chainIndex = 0;
  for (size_t i = 0; i < dealt.size(); ++i) {
    const size_t id = static_cast<size_t>(dealt[i]);
    const size_t under = static_cast<size_t>(below[i]);
    const int column = static_cast<int>(i) + 1;
    movePos = homePos[under] - engine::Vec2(0, static_cast<float>(rowGap));
    homePos[id] = movePos;
    homeZ[id] = homeZ[under] + 1;
    const float step = static_cast<float>(i);
    later(step * kStockSoundStep, [] { engine::AudioEngine::instance().playEffect("playcard.mp3"); });
    cardSprites[id]->runAction(engine::Sequence::create(
        {engine::DelayTime::create(step * kStockCardWait), engine::MoveTo::create(kMoveSeconds, movePos),
         engine::CallFunc::create([this, id, column] {
           showFace(static_cast<int>(id));
           cardSprites[id]->setLocalZOrder(homeZ[id]);
           cardGlows[id]->setVisible(false);
           showColumnMarks(column);
           ++chainIndex;
         })}));
  }
  setToucheOff(static_cast<float>(kStockPileSize) * kMoveLockPerCard);
  dragged = 0;
  pickIndex = 0;

  ++moves;
  score = scoreAfterMove(score);
  showScore();
  // A run the deal completes leaves the table with the deal, in whichever column it lies; its
  // points rise where the card dealt to that column landed.
  for (size_t i = 0; i < dealt.size(); ++i)
    ChackDoneSet(static_cast<int>(i) + 1, static_cast<float>(kStockPileSize) * kDoneCheckPerCard,
                 homePos[static_cast<size_t>(dealt[i])]);
  targetPile = 1;
  scheduleSnapshot(static_cast<float>(kStockPileSize) * kSnapshotPerCard + kSnapshotDelay);
}

void Spider::ChackDoneSet(int column, float showAfter, engine::Vec2 pointsAt) {
  if (!isColumn(column)) return;
  std::optional<RunOff> off = takeOffRun(board(), column);
  if (!off) return;
  const int r = runsDone;
  const engine::Vec2 pilePos = runPilePosition(r);
  for (size_t i = 0; i < off->cards.size(); ++i) {
    const size_t id = static_cast<size_t>(off->cards[i]);
    homePos[id] = pilePos;
    homeZ[id] = kRunZ + r + 14 - static_cast<int>(i);
  }
  doneRun = off->cards;
  score += kRunPoints;
  _ScoreData.push_back({kRunPoints, pointsAt.x, pointsAt.y});
  ++runsDone;
  later(showAfter, [this, shown = *off, r, pointsAt] {
    AllSetCardMove(shown, r);
    risingLabel("+100", pointsAt, table::kGainColor, kPointsSeconds, kPointsRise);
  });
  if (runsDone == kRunsToWin) {
    // Touches and the back key wait for the win popup.
    winPending_ = true;
    keyboardListener->setEnabled(false);
    later(showAfter + kWinDelay, [this] {
      commitPendingSnapshot();
      winPending_ = false;
      setTouche(1);
      enableKeypad();
      WinPopupCreate();
    });
  }
}

void Spider::AllSetCardMove(const RunOff& off, int r) {
  for (int c : off.cards) {
    const size_t id = static_cast<size_t>(c);
    cardSprites[id]->setLocalZOrder(homeZ[id]);
    cardSprites[id]->runAction(engine::MoveTo::create(kRunOffSeconds, homePos[id]));
    // A run is complete by its values alone: a King that lay face down shows its face with it.
    showFace(c);
    showMarks(c);
  }
  later(kBurstDelay, [this, r] { ParticalCreate(kBurstZ, runPilePosition(r + 1)); });
  if (off.newTop >= 0) Flip_Card(off.newTop, false);
  showColumnMarks(off.column);
}
