// Moves: the legality of one target, the tap search, applying a move to the piles, the
// animation that carries and scores it, and the end-of-move check.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "table/texts.h"

using namespace freecell;

namespace {

// Where the head of a run will land; the cards behind it are placed relative to this.
struct Destination {
  engine::Vec2 position;
  int z = 0;
};

}  // namespace

// Gives the run consecutive z-orders from the head on, so each card covers the one before: from
// 999, three cards get 999, 1000 and 1001.
void FreeCell::putRunZ(int firstZ) {
  int z = firstZ;
  for (int c : movingRun) cardSprites[static_cast<size_t>(c)]->setLocalZOrder(z++);
}

// The gate that taps, drops and hints pass through. It rechecks the target with isLegal, works out
// the landing place, then either shows the move or carries it out.
void FreeCell::OneTapChack() {
  moveFound = false;
  if (targetPile == 0 || movingRun.empty()) {
    // Only a dragged run has to be sent back here; a failed tap is brought home by
    // failedTapFeedback.
    if (!hintMode && dragged == 1 && !movingRun.empty()) move_Sprite(false);
    return;
  }
  // The foundation flag is tested first, and with neither flag set the target is a column.
  const Target target{targetPile, targetIsFoundation  ? TargetKind::Foundation
                                  : targetIsEmptyPile ? TargetKind::EmptyPile
                                                      : TargetKind::Column};
  if (!isLegal(board(), movingRun, target)) {
    if (hintMode) putRunZ(moveZ);
    else if (dragged == 1) move_Sprite(false);
    return;
  }

  Destination d;
  switch (target.kind) {
    case TargetKind::EmptyPile:
      d = {pileBases[target.pile]->getPosition(), kEmptyPileZ};
      break;
    case TargetKind::Foundation: {
      const std::vector<CardDataType>& f = Collect_Card[target.pile];
      // The first foundation card lies at z 10 and each later one goes one above the current top
      // card, so the newest stays visible.
      const int z = f.empty() ? kFoundationFirstZ
                              : cardSprites[static_cast<size_t>(f.back()._WhichLine)]->getLocalZOrder() + 1;
      d = {foundationBases[target.pile]->getPosition(), z};
      break;
    }
    case TargetKind::Column: {
      // isLegal has already refused an empty column, so back() is valid. The place must be read
      // before applyMove, after which the last card would belong to the run itself.
      const auto& bottom = cardSprites[static_cast<size_t>(piles[target.pile].back())];
      d = {bottom->getPosition() - engine::Vec2(0, static_cast<float>(rowGap)), bottom->getLocalZOrder() + 1};
      break;
    }
  }

  // A hint only shows the move: the tags, the run's home and its z-order stay as they are.
  if (hintMode) {
    hintPos = d.position;
    putRunZ(kRaisedZ);
    HintSpriteMove();
    return;
  }
  moveFound = true;
  // From here movePos and moveZ hold the destination instead of the run's home. move_Sprite sends
  // the run wherever they point, so they must be set before VectorDataChange.
  movePos = d.position;
  moveZ = d.z;
  runAction(engine::Sequence::create({engine::DelayTime::create(kSwapSoundDelay), engine::CallFunc::create([] {
                                        engine::AudioEngine::instance().playEffect("Card_Swap.mp3");
                                      })}));
  VectorDataChange();
}

// Finds the target of a tapped run. The run is raised for the flight first, so a search that finds
// nothing has to lower it again.
void FreeCell::SpriteChackHint() {
  putRunZ(kRaisedZ);
  targetPile = 0;
  targetIsEmptyPile = targetIsFoundation = moveFound = false;
  const Search s = findTarget(board(), movingRun, sourcePile, hintMode);
  if (s.refusedForSize) showErrorBanner();
  if (!s.target) {
    // No search took the run: it goes back to its own z-order (a tap's run is also put home by
    // the failed tap's feedback).
    putRunZ(moveZ);
    return;
  }
  targetPile = s.target->pile;
  targetIsFoundation = s.target->kind == TargetKind::Foundation;
  targetIsEmptyPile = s.target->kind == TargetKind::EmptyPile;
  OneTapChack();
}

// Carries out a move that has passed isLegal: the piles change at once, while the sprites catch up
// through the animation.
void FreeCell::VectorDataChange() {
  // One snapshot per move, holding that move's own score events.
  commitPendingSnapshot();
  _ScoreData.clear();

  const Target target{targetPile, targetIsFoundation  ? TargetKind::Foundation
                                  : targetIsEmptyPile ? TargetKind::EmptyPile
                                                      : TargetKind::Column};
  Board b = board();
  applyMove(b, movingRun, sourcePile, target);
  storeTags();
  // The final place and z-order of each card are recorded before the flight starts; move_Sprite
  // reports each card as landed when it arrives.
  for (size_t j = 0; j < movingRun.size(); ++j)
    landings_.land(movingRun[j], movePos - engine::Vec2(0, static_cast<float>(j) * static_cast<float>(rowGap)),
                   moveZ + static_cast<int>(j));
  move_Sprite(true);

  score = std::max(0, score - kMoveCost);
  ++moves;
  scoreLabel->setString(table::intText(score));
  // Three cards schedule the snapshot for 0.6 s, but endOfMoveCheck runs after 0.21 s and commits
  // it first.
  scheduleSnapshot(static_cast<float>(movingRun.size()) * kSnapshotPerCard);
  // move_Sprite has gathered these points, so it must run before this line; they are zeroed
  // afterwards so that the next move does not count them again.
  score += movePoints;
  movePoints = 0;
}

// Flies the run to movePos, which is its destination for a legal move and its old home otherwise.
// movingRun must not be empty, and OneTapChack checks this before either kind of call.
void FreeCell::move_Sprite(bool legal) {
  const size_t n = movingRun.size();
  const int firstZ = moveZ;
  const engine::Vec2 to = movePos;
  const int first = movingRun.front();
  cardSprites[static_cast<size_t>(first)]->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kMoveSeconds, to), engine::CallFunc::create([this, first, firstZ] {
         cardSprites[static_cast<size_t>(first)]->setLocalZOrder(firstZ);
         cardGlows[static_cast<size_t>(first)]->setVisible(false);
         landings_.landed(first);
       })}));

  // A run sent home may still have the foundation flag set, so legal is tested too before points
  // are given.
  if (legal && targetIsFoundation) {
    runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(n) * kBurstPerCard),
                                        engine::CallFunc::create([this, firstZ, to] { ParticalCreate(firstZ, to); })}));
    risingLabel("+30", to, table::kGainColor, kPointsSeconds, kPointsRise);
    movePoints += kFoundationPoints;
    _ScoreData.push_back({kFoundationPoints, to.x, to.y});
  }

  chainIndex = 1;
  for (size_t j = 1; j < n; ++j) {
    const int c = movingRun[j];
    const int above = movingRun[j - 1];
    const engine::Vec2 place = to - engine::Vec2(0, static_cast<float>(j) * static_cast<float>(rowGap));
    cardSprites[static_cast<size_t>(c)]->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kMoveSeconds, place), engine::CallFunc::create([this, c, above] {
           cardSprites[static_cast<size_t>(c)]->setLocalZOrder(cardSprites[static_cast<size_t>(above)]->getLocalZOrder() + 1);
           cardGlows[static_cast<size_t>(c)]->setVisible(false);
           landings_.landed(c);
           ++chainIndex;
         })}));
  }

  setToucheOff(static_cast<float>(n) * kMoveLockPerCard);
  dragged = 0;
  pickIndex = 0;
  // One card is checked at 0.07 s, just after its 0.05 s flight and before touches return at 0.2
  // s. A run sent home goes through the same check.
  runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(n) * kEndCheckPerCard),
                                      engine::CallFunc::create([this] { endOfMoveCheck(); })}));
}

// A win is tested first, so no further automatic step starts on a finished table. While
// auto-complete runs, the end of each move calls MagicFunction again, which keeps it going.
void FreeCell::endOfMoveCheck() {
  // The move is complete: its snapshot goes in before anything reads the history.
  commitPendingSnapshot();
  if (isWon(board())) WinPopupCreate();
  else if (autoCompleteRunning() && autoButton->isVisible()) MagicFunction();
  else if (!autoButton->isVisible()) ChackAutoBtnDisplay();
}

void FreeCell::showErrorBanner() {
  // A drag with too long a run asks for the banner again and again; this lets the one on show
  // finish its 2 s. onTouchDown ignores touches until the closing Hide.
  if (errorBanner->isVisible()) return;
  const engine::Size view = ViewResolutionSize;
  errorBanner->stopAllActions();
  errorBanner->setPosition(kBannerX * view.width, kBannerWaitY);
  errorBanner->setVisible(true);
  errorBanner->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kBannerSlide, {kBannerX * view.width, kBannerShowY * view.height}),
       engine::DelayTime::create(kBannerRest),
       engine::MoveTo::create(kBannerSlide, {kBannerX * view.width, kBannerLeaveY * view.height}),
       engine::Hide::create()}));
}
