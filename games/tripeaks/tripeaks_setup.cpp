// The Tripeaks table's set-up: the pieces of the table in their drawing order, the clock taken
// over from the save file, then the deal.

#include "app/globals.h"
#include "app/save_files.h"
#include "engine/log.h"
#include "games/tripeaks/tripeaks.h"
#include "games/tripeaks/tripeaks_layout.h"
#include "table/texts.h"

using namespace tripeaks;

namespace {

constexpr table::TableTraits kTripeaksTraits{.level = 5,
                                             .resumableKey = nullptr,
                                             .decayPer10Ticks = 2,
                                             .burstZOffset = -1,
                                             .popupZ = 2500,
                                             .dealMode = &TripeaksPlay,
                                             .dealModeKey = "TripeaksPlay",
                                             .winDealMode = 1,
                                             .highScore = &TripeaksHighScore,
                                             .highScoreKey = "TripeaksHighScore",
                                             .themeScaleIn = 0.2f};
constexpr int kThemePrice = 100;

}  // namespace

engine::ScenePtr Tripeaks::createScene() { return table::createTableScene<Tripeaks>(); }

engine::ScenePtr Tripeaks::freshScene() { return createScene(); }

Tripeaks::Tripeaks() : table::TableScene(kTripeaksTraits) {}

Tripeaks::~Tripeaks() = default;

bool Tripeaks::init() {
  if (!initTable()) return false;
  scheduleEnableKeypad(kSetUpKeypadDelay);
  // The listener stays on through the deal; cards answer only once the deal has turned them.
  createTouchListener();

  for (auto& tab : themePrice) tab.fill(kThemePrice);
  for (int id = 0; id < kTableauCards; ++id) slotPos[static_cast<size_t>(id)] = at(slotFraction(id));
  score = moves = 0;
  cardScaleX = kCardScaleX;
  cardScaleY = kCardScaleY;

  // Every deal goes on with the clock of the game saved last (a replay relies on it). The undo
  // floor is not taken over: nothing in this game raises it, and a floor read from an older
  // game would leave the first moves of this deal without undo.
  const int savedTime = app::readTimeCouter(app::Game::Tripeaks);
  if (savedTime < 0) engine::log("Tripeaks save holds a negative timeCouter (%d); the clock starts at 0", savedTime);
  timeCouter = savedTime < 0 ? 0 : savedTime;
  if (app::readLoopMove(app::Game::Tripeaks) != 0) engine::log("Tripeaks save holds an undo floor; a new deal starts at 0");
  LoopMove = 0;

  addBackground();
  addHudPanels();
  addHudButtons();

  SetDataToData(true);
  app::writeGameString(app::Game::Tripeaks, "IsFirstTime", "1");
  ThemeCreate();
  return true;
}

tripeaks::Table Tripeaks::table() { return {_SequenceCardDataType, _ValueData, stockCards, wasteCards, opened}; }

CardDataType& Tripeaks::card(int id) { return _SequenceCardDataType[static_cast<size_t>(id)]; }

engine::Vec2 Tripeaks::at(engine::Vec2 fraction) const { return tripeaks::at(fraction, ViewResolutionSize); }

void Tripeaks::setPlace(int id, engine::Vec2 position, int z) {
  cardPlace[static_cast<size_t>(id)] = position;
  cardPlaceZ[static_cast<size_t>(id)] = z;
}

int Tripeaks::wasteLandingZ() const {
  if (wasteCards.size() < 2) return kDealZ;
  return cardPlaceZ[static_cast<size_t>(wasteCards[wasteCards.size() - 2])] + 1;
}

void Tripeaks::showScoreAndMoves() {
  scoreLabel->setString(table::intText(score));
  movesLabel->setString(table::intText(moves));
}
