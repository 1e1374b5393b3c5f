#pragma once

// Pieces the tables share around their cards: a card sprite with its glow and shadow, a run
// sent home shaking after a tap that found no move, the score events an undo takes back, and
// which saved snapshot a resume lays out.

#include <string>
#include <vector>

#include "app/history.h"
#include "app/records.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "table/table_traits.h"

namespace table {

class TableScene;

// A card sprite at `z` on `parent`, scaled (sx, sy), with its glow (hidden, z 1) and its
// shadow (z -1) centred on it.
struct CardSprite {
  engine::Ptr<engine::Sprite> sprite, glow, shadow;
};
CardSprite addCardSprite(engine::Node& parent, const std::string& image, engine::Vec2 at, float sx, float sy, int z);

// A card that found no move shakes three times about `home` (its x truncated), at home's y.
void shakeCard(engine::Node& card, engine::Vec2 home);

// A run that found no move: each card (with its glow, hidden) goes back under the first at
// `home`, `gap` lower a card, takes its z-order from `firstZ` up, and shakes three times.
void shakeRunHome(const std::vector<engine::Sprite*>& cards, const std::vector<engine::Sprite*>& glows,
                  engine::Vec2 home, int firstZ, float gap);

// A snapshot's card places (its POSX, POSY and Zorder, by card): where each card rests once the
// animations under way have ended, and its z-order there.
template <class Snapshot, class Places, class ZOrders>
void recordPlaces(Snapshot& s, const Places& at, const ZOrders& z) {
  s.POSX.clear();
  s.POSY.clear();
  s.POSX.reserve(at.size());
  s.POSY.reserve(at.size());
  for (const engine::Vec2& p : at) {
    s.POSX.push_back(p.x);
    s.POSY.push_back(p.y);
  }
  s.Zorder.assign(z.begin(), z.end());
}

// The cards of a move that are still on their way, for a snapshot taken before they land (a
// save, the back key or a trip to the background commits a move's snapshot at once): it records
// each flying card at its landing and its z-order there, every other card where its sprite
// stands. A card's landing holds from the start of its flight until the flight ends, is called
// off, or another flight of the same card replaces it.
class Landings {
 public:
  void land(int card, engine::Vec2 at, int z);
  void landed(int card);
  void clear() { flying_.clear(); }

  // A snapshot's POSX, POSY and Zorder: snapshot card k is shown by sprites[first + k], k from 0
  // to count - 1; the landings are looked up by sprite index.
  template <class Snapshot, class Sprites>
  void record(Snapshot& s, const Sprites& sprites, size_t first, size_t count) const {
    s.POSX.clear();
    s.POSY.clear();
    s.Zorder.clear();
    s.POSX.reserve(count);
    s.POSY.reserve(count);
    s.Zorder.reserve(count);
    for (size_t k = 0; k < count; ++k) {
      const auto& sprite = sprites[first + k];
      const Landing* l = find(static_cast<int>(first + k));
      const engine::Vec2 at = l ? l->at : sprite->getPosition();
      s.POSX.push_back(at.x);
      s.POSY.push_back(at.y);
      s.Zorder.push_back(l ? l->z : sprite->getLocalZOrder());
    }
  }

 private:
  struct Landing {
    int card;
    engine::Vec2 at;
    int z;
  };
  const Landing* find(int card) const;
  std::vector<Landing> flying_;
};

// The score events of an undone move: a red label of each negated points rises `rise` where it
// was won; the points to take back.
inline constexpr float kUndoPointsRise = 200;
int takeBackScoreEvents(TableScene& table, const std::vector<ScoreData>& events, float rise = kUndoPointsRise);

// The snapshot a resume lays out: element `saved` (the file's move count) when the history
// holds it, else the last one read; -1 (deal instead) when there is none or when `problem`
// finds it cannot be laid out, which is logged.
template <class Snapshot, class Problem>
int resumeSnapshotIndex(const app::History<Snapshot>& history, int saved, Problem&& problem, const char* game) {
  int index = -1;
  if (saved >= 0 && static_cast<size_t>(saved) < history.size()) index = saved;
  else if (!history.empty()) index = static_cast<int>(history.size()) - 1;
  if (index < 0) return -1;
  const std::string fault = problem(history[static_cast<size_t>(index)]);
  if (!fault.empty()) {
    engine::log("saved %s snapshot %d cannot be laid out (%s); dealing a new game", game, index, fault.c_str());
    return -1;
  }
  return index;
}

// Whether the set-up of a table with a resumable flag resumes: its file says a game was dealt
// ("IsFirstTime" not 0) and the flag is set.
bool savedGameResumable(const TableTraits& traits);
// The clock and the undo floor of the game a set-up lays out: the file's on a resume; a new deal
// never takes those of a game the file may still hold.
void takeSavedClock(const TableTraits& traits, bool resume);
// The clock and the undo floor of a table that always deals and keeps its clock running from
// game to game: the clock goes on from the file's (a negative one, from a damaged file, starts at
// 0), the undo floor starts at 0 (a floor kept from another game would refuse this one's first
// undos).
void takeSavedClockIntoNewDeal(const TableTraits& traits);

// The set-up's choice: the snapshot to resume from (see resumeSnapshotIndex), or -1 to deal;
// the clock and the undo floor follow it.
template <class Snapshot, class Problem>
int resumeAtSetUp(const TableTraits& traits, const app::History<Snapshot>& history, int saved, Problem&& problem,
                  const char* game) {
  const int index = savedGameResumable(traits) ? resumeSnapshotIndex(history, saved, problem, game) : -1;
  takeSavedClock(traits, index >= 0);
  return index;
}

}  // namespace table
