// The undo history: a snapshot of the whole table after every move, and the table rebuilt from
// one (an undo step, or the resume of a saved game).

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"
#include "table/theme_names.h"

using namespace pyramid;

namespace {
bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

// Closes a move: its points join the score, then the whole table is appended to the history.
// moveScore goes back to 0 so the next snapshot cannot count them twice.
void Pyramid::insertUserData() {
  score += moveScore;
  moveScore = 0;
  // With an undo floor of 3, move 4 lights the button, while at move 3 it is left as it is.
  if (LoopMove < moves) setUndoLit(true);
  PyramidUserData s;
  s.SequenceCardDataType = _SequenceCardDataType;
  table::recordPlaces(s, cardPlace, cardPlaceZ);
  s.Score = score;
  s.moves = moves;
  s.RowCount = rowCount;
  s.Swipint = recyclesLeft;
  for (int r = 1; r <= kRowCount; ++r) s.RowDataDic[r] = pyramidRows[r];
  s.StartCardItems = stockCards;
  s.EndCardItems = wasteCards;
  s.FlipTure = opened;
  s.ScoreData = _ScoreData;
  s.ValueData = _ValueData;
  // Entry n must be the table after move n, because DataSetAfterLoding uses moves as the index.
  VPyramidUserData.push_back(std::move(s));

  if (score < 0) score = 0;
  showScoreAndMoves();
}

// A waste card below the top is not playable but still lies face up, so the playable mark alone is
// not enough.
bool Pyramid::showsFace(int id) const {
  const CardDataType& c = _SequenceCardDataType[static_cast<size_t>(id)];
  return c._isReverse || contains(opened, id) || contains(wasteCards, id);
}

void Pyramid::ThemeChangeCards() {
  if (_SequenceCardDataType.size() != kCardCount) return;
  for (int id = 0; id < kCardCount; ++id) {
    if (!cardSprites[static_cast<size_t>(id)]) continue;
    if (showsFace(id)) showFace(id);
    else cardSprites[static_cast<size_t>(id)]->setTexture(table::backImage());
  }
}

// Serves both the undo and the resume, told apart by undoInProgress. DataBackBool is a one-time
// request, and moves must already name the entry to restore; an index outside the history leaves
// the table untouched.
void Pyramid::DataSetAfterLoding() {
  if (!DataBackBool) return;
  DataBackBool = false;
  if (moves < 0 || static_cast<size_t>(moves) >= VPyramidUserData.size()) return;
  const PyramidUserData s = VPyramidUserData[static_cast<size_t>(moves)];

  // Lit only above the undo floor.
  setUndoLit(moves > LoopMove);
  _SequenceCardDataType = s.SequenceCardDataType;
  for (int r = 1; r <= kRowCount; ++r) pyramidRows[r] = s.RowDataDic[r];
  opened = s.FlipTure;
  stockCards = s.StartCardItems;
  wasteCards = s.EndCardItems;
  _ValueData = s.ValueData;
  rowCount = s.RowCount;
  recyclesLeft = s.Swipint;
  showRecycles();

  for (int id = 0; id < kCardCount; ++id) {
    const CardDataType& c = card(id);
    const std::string image = showsFace(id) ? table::faceImage(c._suit, c._value) : table::backImage();
    const engine::Vec2 position{s.POSX[static_cast<size_t>(id)], s.POSY[static_cast<size_t>(id)]};
    const int z = s.Zorder[static_cast<size_t>(id)];
    auto& sprite = cardSprites[static_cast<size_t>(id)];
    if (!undoInProgress || !sprite) {
      createCardSprite(id, image, position);
    } else {
      // A slide still running would pull the card away from its restored place, and an animation
      // cut short may leave it scaled or turned.
      sprite->stopAllActions();
      sprite->setScale(cardScaleX, cardScaleY);
      sprite->setRotation(0);
      sprite->setTexture(image);
      sprite->runAction(engine::MoveTo::create(kRestoreMove, position));
    }
    cardGlows[static_cast<size_t>(id)]->setVisible(false);
    // A removed card keeps its sprite, only hidden, so an undo can show it again.
    sprite->setVisible(c._rowInt != kRemovedRow);
    sprite->setLocalZOrder(z);
    setPlace(id, position, z);
  }
  // The next card drawn lands above every card the waste holds.
  wasteZ = 0;
  // Waste cards at z 1, 2 and 3 give 3, and the next draw adds one and lands at 4; an empty waste
  // gives 0.
  for (int id : wasteCards) wasteZ = std::max(wasteZ, cardPlaceZ[static_cast<size_t>(id)]);

  if (undoInProgress) {
    // Going back to move 4 takes off the points of entry 5, which must be read before the
    // truncation below drops it.
    const size_t undone = static_cast<size_t>(moves) + 1;
    if (undone < VPyramidUserData.size())
      score -= table::takeBackScoreEvents(*this, VPyramidUserData[undone].ScoreData, kUndoPointsRise);
  } else {
    score = s.Score;
  }
  if (score < 0) score = 0;
  showScoreAndMoves();

  // The history again ends with the table shown.
  VPyramidUserData.truncate(static_cast<size_t>(moves) + 1);
  if (!undoInProgress) startClock(kResumeClockDelay);
  // Cleared only now, since the sprites, the score and the clock above all depend on it.
  undoInProgress = false;
  setToucheOff(kRestoreLock);
}
