// The undo history: a snapshot of the whole table after every move, and the table rebuilt from
// one (an undo step, or the resume of a saved game).

#include "app/globals.h"
#include "engine/actions.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"
#include "table/theme_names.h"

using namespace freecell;

using table::intText;

// restoreSnapshot() finds a snapshot by its move number, so the history has to hold one per move
// in order: the deal at index 0, the table after move 5 at index 5.
void FreeCell::insertUserData() {
  if (LoopMove < moves) setUndoLit(true);
  FreeCellUserData s;
  s.SequenceCardDataType = _SequenceCardDataType;
  // Resting places are recorded for cards still on their way, so a restore does not leave them in
  // mid-flight.
  landings_.record(s, cardSprites, 0, kCardCount);
  s.Score = score;
  s.moves = moves;
  // The tag lists are filled from index 0, unlike CollectCard and RowDataDic, which keep the
  // table's 1-based numbers. Foundation 1 has its tag at index 0, hence the minus 1 when
  // restoring.
  for (int k = 1; k <= kFoundationCount; ++k) {
    s.CollectCard[k] = Collect_Card[k];
    s.CardSpriteTag.push_back(foundationBases[k]->getTag());
  }
  for (int i = 1; i <= kPileCount; ++i) {
    s.CardRowTag.push_back(pileBases[i]->getTag());
    s.RowDataDic[i] = piles[i];
  }
  s.ScoreData = _ScoreData;
  VFreeCellUserData.push_back(std::move(s));

  if (score < 0) score = 0;
  scoreLabel->setString(intText(score));
  movesLabel->setString(intText(moves));
}

// For an undo step, moves must already be lowered to the move wanted; a resume takes its index
// from resumeFrom_ and sets moves from it.
void FreeCell::restoreSnapshot() {
  const int i = undoInProgress ? moves : resumeFrom_;
  if (i < 0 || static_cast<size_t>(i) >= VFreeCellUserData.size()) {
    // Nothing to lay out (the undo button refuses this): the table stays as it is.
    if (undoInProgress) ++moves;
    undoInProgress = false;
    return;
  }
  if (!undoInProgress) moves = DataloadInt = i;
  const FreeCellUserData s = VFreeCellUserData[static_cast<size_t>(i)];

  for (int p = 1; p <= kPileCount; ++p) piles[p].clear();
  _SequenceCardDataType.clear();
  for (int k = 1; k <= kFoundationCount; ++k) Collect_Card[k].clear();

  // LoopMove is the undo floor. With a floor of 4, restoring move 5 leaves the button lit and
  // restoring move 4 dims it.
  setUndoLit(i != LoopMove && i > LoopMove);
  for (int k = 1; k <= kFoundationCount; ++k) {
    foundationBases[k]->setTag(s.CardSpriteTag[static_cast<size_t>(k - 1)]);
    Collect_Card[k] = s.CollectCard[k];
  }
  _SequenceCardDataType = s.SequenceCardDataType;
  for (int p = 1; p <= kPileCount; ++p) {
    pileBases[p]->setTag(s.CardRowTag[static_cast<size_t>(p - 1)]);
    piles[p] = s.RowDataDic[p];
  }

  landings_.clear();
  for (int id = 0; id < kCardCount; ++id) {
    const auto k = static_cast<size_t>(id);
    const engine::Vec2 position{s.POSX[k], s.POSY[k]};
    // An undo reuses the sprites and stops their running actions, so an unfinished flight cannot
    // compete with the move back. A resume creates each sprite directly at its place.
    if (undoInProgress) {
      cardSprites[k]->stopAllActions();
      const CardDataType& c = card(id);
      cardSprites[k]->setTexture(table::faceImage(c._suit, c._value));
      cardSprites[k]->runAction(engine::MoveTo::create(kRestoreMove, position));
      cardGlows[k]->setVisible(false);
    } else {
      createCardSprite(id, position, kLandedZ);
    }
    cardSprites[k]->setLocalZOrder(s.Zorder[k]);
  }
  // Column cards get their depth from their order instead of the snapshot: index 0 gets 1, index 1
  // gets 2, so lower cards cover upper ones.
  for (int c = 1; c <= kColumnCount; ++c)
    for (size_t j = 0; j < piles[c].size(); ++j)
      cardSprites[static_cast<size_t>(piles[c][j])]->setLocalZOrder(static_cast<int>(j) + 1);

  // Going back from move 8 to 7 takes back the events stored with snapshot 8, so this must run
  // before the history is truncated.
  if (undoInProgress) {
    const size_t undone = static_cast<size_t>(i) + 1;
    if (undone < VFreeCellUserData.size()) score -= table::takeBackScoreEvents(*this, VFreeCellUserData[undone].ScoreData);
  } else {
    score = s.Score;
  }
  if (score < 0) score = 0;
  scoreLabel->setString(intText(score));
  movesLabel->setString(intText(moves));

  // The history again ends with the table shown.
  VFreeCellUserData.truncate(static_cast<size_t>(i) + 1);
  if (!undoInProgress) startClock(kResumeClockDelay);
  undoInProgress = false;
  setToucheOff(kRestoreLock);
  scheduleEnableKeypad(kRestoreKeypad);
}
