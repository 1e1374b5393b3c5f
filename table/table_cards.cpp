/*
 * Builds and shakes card sprites, tracks cards in flight, takes back the points of undone moves
 * and sets the clock and undo floor at set-up. Landings keeps one entry per flying card, so that a
 * snapshot can record where the card will rest. The saved-clock functions write the globals
 * timeCouter and LoopMove from the save file of the game found for the table's level.
 */
#include "table/table_cards.h"

#include <cmath>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "engine/actions.h"
#include "engine/key_value_store.h"
#include "table/table_scene.h"
#include "table/texts.h"

namespace table {
namespace {

// One shake is three moves of 0.02 s, so the three shakes last 0.18 s in all.
constexpr float kShakeStep = 0.02f;
constexpr float kShakeOffset = 5;
constexpr int kShakeTimes = 3;
constexpr float kUndoPointsSeconds = 1.0f;

}  // namespace

CardSprite addCardSprite(engine::Node& parent, const std::string& image, engine::Vec2 at, float sx, float sy, int z) {
  CardSprite card;
  card.sprite = engine::Sprite::create(image);
  card.sprite->setScale(sx, sy);
  card.sprite->setPosition(at);
  parent.addChild(card.sprite, z);
  // Glow and shadow are children of the card and follow it, so their centre is half the card's own
  // size, not `at`.
  const engine::Size size = card.sprite->getContentSize();
  card.glow = engine::Sprite::create("Card_Glow_5.png");
  card.glow->setPosition(size.width / 2, size.height / 2);
  card.glow->setVisible(false);
  card.sprite->addChild(card.glow, 1);
  card.shadow = engine::Sprite::create("Crad_UP_Sedow.png");
  card.shadow->setPosition(size.width / 2, size.height / 2);
  card.sprite->addChild(card.shadow, -1);
  return card;
}

void shakeCard(engine::Node& card, engine::Vec2 home) {
  const float x0 = home.x;
  // From home x 100.5 the card goes to 95, 105 and 100, and rests on that whole x, not on 100.5.
  card.runAction(engine::Repeat::create(
      engine::Sequence::create({engine::MoveTo::create(kShakeStep, {std::trunc(x0 - kShakeOffset), home.y}),
                                engine::MoveTo::create(kShakeStep, {std::trunc(x0 + kShakeOffset), home.y}),
                                engine::MoveTo::create(kShakeStep, {std::trunc(x0), home.y})}),
      kShakeTimes));
}

void shakeRunHome(const std::vector<engine::Sprite*>& cards, const std::vector<engine::Sprite*>& glows,
                  engine::Vec2 home, int firstZ, float gap) {
  int z = firstZ;
  for (size_t j = 0; j < cards.size(); ++j) {
    engine::Sprite* card = cards[j];
    // With home y 500 and gap 30, the third card (j = 2) goes to 440 and takes z firstZ + 2.
    const float y = home.y - static_cast<float>(j) * gap;
    // The glow list may be shorter than the run or hold nulls.
    if (j < glows.size() && glows[j]) glows[j]->setVisible(false);
    card->setPosition(home.x, y);
    card->setLocalZOrder(z++);
    shakeCard(*card, {home.x, y});
  }
}

void Landings::land(int card, engine::Vec2 at, int z) {
  // Dropping the card's earlier flight first keeps one entry per card, which lets find() stop at
  // its first match.
  landed(card);
  flying_.push_back({card, at, z});
}

void Landings::landed(int card) {
  // Does nothing for a card that is not in flight.
  std::erase_if(flying_, [card](const Landing& l) { return l.card == card; });
}

const Landings::Landing* Landings::find(int card) const {
  for (const Landing& l : flying_)
    if (l.card == card) return &l;
  // A null result means the card is at rest. A found pointer points into the vector, so it must
  // not be kept across land(), landed() or clear().
  return nullptr;
}

int takeBackScoreEvents(TableScene& table, const std::vector<ScoreData>& events, float rise) {
  int taken = 0;
  for (const ScoreData& e : events) {
    // Events of 10 and -5 show labels for -10 and 5 and return 5; the score itself is left to the
    // caller.
    table.risingLabel(intText(-e.SocreInt), {e.PosX, e.PosY}, kLossColor, kUndoPointsSeconds, rise);
    taken += e.SocreInt;
  }
  return taken;
}

bool savedGameResumable(const TableTraits& traits) {
  const std::optional<app::Game> game = app::gameForLevel(traits.level);
  // The tests run in order: the key is looked up only once it is known not to be null.
  return game && traits.resumableKey && app::readIsFirstTime(*game) != 0 &&
         engine::KeyValueStore::instance().getInt(traits.resumableKey) != 0;
}

void takeSavedClock(const TableTraits& traits, bool resume) {
  const std::optional<app::Game> game = app::gameForLevel(traits.level);
  // Without a resume, or for a level that belongs to no game, both start at 0.
  timeCouter = resume && game ? app::readTimeCouter(*game) : 0;
  LoopMove = resume && game ? app::readLoopMove(*game) : 0;
}

void takeSavedClockIntoNewDeal(const TableTraits& traits) {
  const std::optional<app::Game> game = app::gameForLevel(traits.level);
  const int saved = game ? app::readTimeCouter(*game) : 0;
  if (saved < 0) engine::log("the save file holds a negative timeCouter (%d); the clock starts at 0", saved);
  // A saved 120 goes on from 120, a saved -5 starts at 0.
  timeCouter = saved < 0 ? 0 : saved;
  if (game && app::readLoopMove(*game) != 0) engine::log("the save file holds an undo floor; a new deal starts at 0");
  LoopMove = 0;
}

}  // namespace table
