// The undo history: a snapshot of the whole table after every move, and the table rebuilt from
// one (an undo step, or the resume of a saved game).

#include <algorithm>
#include <cstdio>

#include "app/globals.h"
#include "engine/actions.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"
#include "table/theme_names.h"

using namespace klondike;

using table::intText;

// Appends the table as it stands after a move. DataSetAfterLoding looks a snapshot up by its move
// number, so moves must already be counted and the history must hold one entry per move, starting
// with the deal at 0.
void Klondike::insertUserData() {
  if (moves > LoopMove) setUndoLit(true);
  KlondikeUserData s;
  s.SequenceCardDataType = _SequenceCardDataType;
  landings.record(s, cardSprites, 1, kCardCount);
  s.TotalTapCard = TotalTapCard;
  s.TapCardInt = TapCardInt;
  s.Score = score;
  s.moves = moves;
  for (int i = 1; i <= kColumnCount; ++i) {
    // The tag lists are filled from index 0, while RowDataDic and CollectCard keep the pile's own
    // number; the restore subtracts 1 for the tags alone.
    s.CardRowTag.push_back(columnBase[i]->getTag());
    s.RowDataDic[i] = piles[i];
  }
  for (int k = 1; k <= kFoundationCount; ++k) {
    s.CardSpriteTag.push_back(foundationBase[k]->getTag());
    s.CollectCard[k] = Collect_Card[k];
  }
  s.FlipTure = opened;
  s.StartCardItems = stockList;
  s.ScoreData = _ScoreData;
  VKlondikeUserData.push_back(std::move(s));

  // The snapshot above keeps the score as it was before this floor; a resume applies the floor
  // again.
  if (score < 0) score = 0;
  scoreLabel->setString(intText(score));
  movesLabel->setString(intText(moves));
}

// Only the front card of a shown waste group has _isReverse set, so the others count as face up
// only when shownGroup is true.
bool Klondike::showsFace(int k, bool shownGroup) const {
  const CardDataType& c = _SequenceCardDataType[static_cast<size_t>(k - 1)];
  if (c._isReverse || std::find(opened.begin(), opened.end(), k) != opened.end()) return true;
  for (int f = 1; f <= kFoundationCount; ++f)
    for (const CardDataType& on : Collect_Card[f])
      if (on._WhichLine == k) return true;
  // Cards above 24 are never dealt to the stock, and the bounds protect the group index.
  if (!shownGroup || k > kStockCount || TapCardInt <= 0 || TapCardInt >= kGroupSlots) return false;
  const std::vector<int>& group = wasteGroups[TapCardInt];
  return std::find(group.begin(), group.end(), k) != group.end();
}

void Klondike::ThemeChangeCards() {
  for (int k = 1; k <= kCardCount; ++k) {
    if (!cardSprites[k] || static_cast<size_t>(k) > _SequenceCardDataType.size()) continue;
    if (showsFace(k, true)) showFace(k);
    else showBack(k);
  }
}

// Rebuilds the table from the snapshot at index moves, which the caller sets first. DataBackBool
// lets one request through once, and an index outside the history leaves the table alone.
void Klondike::DataSetAfterLoding() {
  if (!DataBackBool) return;
  DataBackBool = false;
  if (moves < 0 || static_cast<size_t>(moves) >= VKlondikeUserData.size()) return;
  const KlondikeUserData s = VKlondikeUserData[static_cast<size_t>(moves)];

  // Lit only above the undo floor.
  setUndoLit(moves > LoopMove);
  for (int k = 1; k <= kFoundationCount; ++k) {
    foundationBase[k]->setTag(s.CardSpriteTag[static_cast<size_t>(k - 1)]);
    Collect_Card[k] = s.CollectCard[k];
  }
  _SequenceCardDataType = s.SequenceCardDataType;
  for (int i = 1; i <= kColumnCount; ++i) {
    columnBase[i]->setTag(s.CardRowTag[static_cast<size_t>(i - 1)]);
    piles[i] = s.RowDataDic[i];
  }
  opened = s.FlipTure;

  landings.clear();
  for (int i = 1; i <= kCardCount; ++i) {
    const CardDataType& c = card(i);
    // The waste group is left out because TapCardInt and wasteGroups still describe the table
    // before the restore; StartCardChange turns that group up below.
    const std::string image = showsFace(i, false) ? table::faceImage(c._suit, c._value) : table::backImage();
    const engine::Vec2 position{s.POSX[static_cast<size_t>(i - 1)], s.POSY[static_cast<size_t>(i - 1)]};
    // A resume has no sprites yet and creates them in place; an undo keeps the existing ones and
    // slides them back.
    if (!undoInProgress) {
      createCardSprite(i, image, position);
    } else {
      cardSprites[i]->setTexture(image);
      cardSprites[i]->runAction(engine::MoveTo::create(kRestoreMove, position));
    }
    cardSprites[i]->setLocalZOrder(s.Zorder[static_cast<size_t>(i - 1)]);
  }

  stockList = s.StartCardItems;
  TapCardInt = s.TapCardInt;
  TotalTapCard = s.TotalTapCard;
  // Every card off the stock is in sight, whatever group it was shown or fetched from.
  for (int i = 1; i <= kCardCount; ++i)
    if (std::find(stockList.begin(), stockList.end(), i) == stockList.end()) cardSprites[i]->setVisible(true);
  // Needs the restored list and counter from just above, and cuts the groups again, since
  // snapshots do not store them.
  StartCardChange();

  if (undoInProgress) {
    // Going back from move 5 to 4 leaves moves at 4, so the score events to take back are in
    // snapshot 5. They must be read before the history is cut.
    const size_t undone = static_cast<size_t>(moves) + 1;
    if (undone < VKlondikeUserData.size()) score -= table::takeBackScoreEvents(*this, VKlondikeUserData[undone].ScoreData);
  } else {
    score = s.Score;
  }
  if (score < 0) score = 0;
  scoreLabel->setString(intText(score));
  movesLabel->setString(intText(moves));

  // The history again ends with the table shown.
  VKlondikeUserData.truncate(static_cast<size_t>(moves) + 1);
  if (!undoInProgress) startClock(kResumeClockDelay);
  // Cleared only here, after the last branch that tells an undo from a resume.
  undoInProgress = false;
  setToucheOff(kRestoreLock);
}
