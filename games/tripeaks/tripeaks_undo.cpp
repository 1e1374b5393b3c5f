// The undo history: a snapshot of the whole table after every move, and the table put back to
// the one before the last move, with the points that move won taken off again.

#include <algorithm>

#include "app/globals.h"
#include "engine/actions.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"
#include "table/theme_names.h"

using namespace tripeaks;

namespace {

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A snapshot that can be laid out: every list as long as the table and every card id in range.
bool layable(const TripeaksUserData& s) {
  const size_t n = kCardCount;
  if (s.SequenceCardDataType.size() != n || s.POSX.size() != n || s.POSY.size() != n || s.Zorder.size() != n ||
      s.ValueData.size() != n)
    return false;
  for (const std::vector<int>* list : {&s.StartCardItems, &s.EndCardItems, &s.FlipTure})
    for (int id : *list)
      if (id < 0 || id >= kCardCount) return false;
  return !s.EndCardItems.empty();
}

}  // namespace

void Tripeaks::insertUserData() {
  score += moveScore;
  moveScore = 0;
  if (moves > LoopMove) setUndoLit(true);
  if (score < 0) score = 0;
  TripeaksUserData s;
  s.SequenceCardDataType = _SequenceCardDataType;
  table::recordPlaces(s, cardPlace, cardPlaceZ);
  s.Score = score;
  s.moves = moves;
  s.StartCardItems = stockCards;
  s.EndCardItems = wasteCards;
  s.FlipTure = opened;
  s.ScoreData = _ScoreData;
  s.ValueData = _ValueData;
  VTripeaksUserData.push_back(std::move(s));
  showScoreAndMoves();
}

bool Tripeaks::restorable(int index) const {
  return index >= 0 && static_cast<size_t>(index) < VTripeaksUserData.size() &&
         layable(VTripeaksUserData[static_cast<size_t>(index)]);
}

bool Tripeaks::canUndo() const {
  // The element to go back to must exist and be whole, and the one after it (the move undone).
  if (!dealt || moves <= LoopMove || moves < 1 || VTripeaksUserData.size() <= static_cast<size_t>(moves)) return false;
  return restorable(moves - 1);
}

bool Tripeaks::showsFace(int id) const {
  if (!dealt || contains(stockCards, id)) return false;
  return contains(opened, id) || _SequenceCardDataType[static_cast<size_t>(id)]._isReverse;
}

void Tripeaks::ThemeChangeCards() {
  if (_SequenceCardDataType.size() != kCardCount) return;
  for (int id = 0; id < kCardCount; ++id) {
    if (!cardSprites[static_cast<size_t>(id)]) continue;
    if (showsFace(id)) showFace(id);
    else showBack(id);
  }
}

void Tripeaks::DataSetAfterLoding() {
  if (!DataBackBool) return;
  DataBackBool = false;
  if (moves < 0 || static_cast<size_t>(moves) >= VTripeaksUserData.size()) return;
  const TripeaksUserData s = VTripeaksUserData[static_cast<size_t>(moves)];

  setUndoLit(moves > LoopMove);
  _SequenceCardDataType = s.SequenceCardDataType;
  opened = s.FlipTure;
  stockCards = s.StartCardItems;
  wasteCards = s.EndCardItems;
  _ValueData = s.ValueData;
  hintedCard = kNone;
  selectedCard = kNone;

  for (int id = 0; id < kCardCount; ++id) {
    const engine::Vec2 position{s.POSX[static_cast<size_t>(id)], s.POSY[static_cast<size_t>(id)]};
    const int z = s.Zorder[static_cast<size_t>(id)];
    const auto& sprite = cardSprites[static_cast<size_t>(id)];
    sprite->stopAllActions();
    sprite->setScale(cardScaleX, cardScaleY);
    sprite->setRotation(0);
    if (showsFace(id)) showFace(id);
    else showBack(id);
    sprite->runAction(engine::MoveTo::create(kRestoreMove, position));
    sprite->setLocalZOrder(z);
    cardGlows[static_cast<size_t>(id)]->setVisible(false);
    setPlace(id, position, z);
  }

  const size_t undone = static_cast<size_t>(moves) + 1;
  if (undone < VTripeaksUserData.size()) {
    const std::vector<ScoreData>& events = VTripeaksUserData[undone].ScoreData;
    table::takeBackScoreEvents(*this, events, kUndoPointsRise);
    score = scoreAfterUndo(score, events);
  }
  showScoreAndMoves();

  // The history again ends with the table shown.
  VTripeaksUserData.truncate(undone);
  undoInProgress = false;
  setToucheOff(kRestoreLock);
}
