// The undo history: a snapshot of the whole table after the deal and after every move and stock
// deal, and the table laid out again from one by the undo button.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "games/spider/spider.h"
#include "table/table_cards.h"
#include "table/texts.h"

using namespace spider;

void Spider::insertUserData() {
  if (moves > LoopMove) setUndoLit(true);
  SpiderUserData s;
  s.SequenceCardDataType = _SequenceCardDataType;
  table::recordPlaces(s, homePos, homeZ);
  s.Tag.assign(cardTags.begin(), cardTags.end());
  s.Score = score;
  s.moves = moves;
  s.NumberofUpRow = SpiderWhichBoxSelect;
  s.DoneRow = runsDone;
  s.ScoreData = _ScoreData;
  for (int p = 1; p <= kLastStockPile; ++p) s.RowDataDic[p] = piles[p];
  s.CardRowTag.assign(columnTags.begin() + 1, columnTags.end());
  s.FlipTure = opened;
  VSpiderUserData.push_back(std::move(s));

  if (score < 0) score = 0;
  showScore();
  movesLabel->setString(table::intText(moves));
}

bool Spider::canUndo() const {
  // The snapshot to go back to and the one of the move undone are both in the history.
  return moves > LoopMove && moves >= 1 && VSpiderUserData.size() > static_cast<size_t>(moves);
}

void Spider::onUndoButton() { undoStep(); }

void Spider::undoStep() {
  if (!canUndo() || !wholeTable(VSpiderUserData[static_cast<size_t>(moves) - 1])) {
    engine::log("Spider undo refused: no whole snapshot to go back to at move %d", moves);
    return;
  }
  undoInProgress = true;
  --moves;
  SetDataToData(false);
}

bool Spider::wholeTable(const SpiderUserData& s) {
  const size_t n = static_cast<size_t>(kCardCount);
  if (s.SequenceCardDataType.size() != n || s.POSX.size() != n || s.POSY.size() != n || s.Zorder.size() != n ||
      s.Tag.size() != n || s.CardRowTag.size() != static_cast<size_t>(kColumnCount))
    return false;
  if (s.NumberofUpRow < 0 || s.NumberofUpRow > kStockPileCount || s.DoneRow < 0 || s.DoneRow > kRunsToWin) return false;
  // Every card once: in a pile, or in a completed run.
  std::vector<int> seen(n, 0);
  for (int p = 1; p <= kLastStockPile; ++p)
    for (int id : s.RowDataDic[p]) {
      if (id < 0 || id >= kCardCount || seen[static_cast<size_t>(id)]++) return false;
    }
  for (size_t id = 0; id < n; ++id)
    if (!seen[id] && s.Tag[id] != kTagDone) return false;
  return std::all_of(s.FlipTure.begin(), s.FlipTure.end(), [](int id) { return id >= 0 && id < kCardCount; });
}

void Spider::undoRestore() {
  const size_t m = static_cast<size_t>(moves);
  const SpiderUserData s = VSpiderUserData[m];
  rowGap = kPlayRowGap;
  removeChildByTag(kStockGlowTag);
  SpiderWhichBoxSelect = s.NumberofUpRow;
  runsDone = s.DoneRow;
  setUndoLit(moves > LoopMove);

  _SequenceCardDataType = s.SequenceCardDataType;
  for (int p = 1; p <= kLastStockPile; ++p) piles[p] = s.RowDataDic[p];
  for (int k = 1; k <= kColumnCount; ++k) {
    columnTags[static_cast<size_t>(k)] = s.CardRowTag[static_cast<size_t>(k - 1)];
    pileBases[static_cast<size_t>(k)]->setTag(columnTags[static_cast<size_t>(k)]);
  }
  opened = s.FlipTure;

  for (size_t id = 0; id < static_cast<size_t>(kCardCount); ++id) {
    cardTags[id] = s.Tag[id];
    homePos[id] = {s.POSX[id], s.POSY[id]};
    homeZ[id] = s.Zorder[id];
    const int c = static_cast<int>(id);
    // Each card as the snapshot has it: a run brought back shows a King that lay face down so.
    if (showsFace(c)) showFace(c);
    else showBack(c);
    auto& sprite = cardSprites[id];
    sprite->stopAllActions();
    sprite->setScale(cardScaleX, cardScaleY);
    sprite->runAction(engine::MoveTo::create(kRestoreMove, homePos[id]));
    sprite->setLocalZOrder(homeZ[id]);
    cardGlows[id]->setVisible(false);
    showMarks(c);
  }

  // The undone move's run bonuses come off again; the point the move cost stays spent.
  score = std::max(0, score - table::takeBackScoreEvents(*this, VSpiderUserData[m + 1].ScoreData));
  showScore();
  movesLabel->setString(table::intText(moves));

  VSpiderUserData.truncate(m + 1);
  undoInProgress = false;
  setToucheOff(kRestoreLock);
  scheduleEnableKeypad(kRestoreKeypadDelay);
}
