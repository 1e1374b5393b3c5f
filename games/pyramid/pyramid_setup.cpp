// The Pyramid table's set-up: the pieces of the table in their drawing order, then the deal or
// the resume.

#include "app/globals.h"
#include "app/save_files.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/table_cards.h"
#include "table/texts.h"

using namespace pyramid;

namespace {

constexpr char kResumableKey[] = "GameBackground_pyramid";
// The deal mode and the high score go in as addresses of the globals, so code holding these traits
// reaches the current values and not copies from start-up.
constexpr table::TableTraits kPyramidTraits{.level = 4,
                                            .resumableKey = kResumableKey,
                                            .decayPer10Ticks = 0,
                                            .burstZOffset = -1,
                                            .popupZ = 2500,
                                            .dealMode = &PyramidPlay,
                                            .dealModeKey = "PyramidPlay",
                                            .winDealMode = 1,
                                            .highScore = &PyramidHighScore,
                                            .highScoreKey = "PyramidHighScore",
                                            .themeScaleIn = 0.2f};
constexpr int kThemePrice = 100;

// A sprite centred on its parent.
void addCentred(engine::Node& parent, const char* image) {
  // The position is in the parent's own coordinates, so the child stays centred and scales along
  // with the parent whatever scale the parent has.
  auto child = engine::Sprite::create(image);
  const engine::Size size = parent.getContentSize();
  child->setPosition(size.width / 2, size.height / 2);
  parent.addChild(child);
}

}  // namespace

engine::ScenePtr Pyramid::createScene() { return table::createTableScene<Pyramid>(); }

engine::ScenePtr Pyramid::freshScene() { return createScene(); }

Pyramid::Pyramid() : table::TableScene(kPyramidTraits) {}

Pyramid::~Pyramid() = default;

// The order matters: resumeFrom_ must be known before the choice between dealing and restoring,
// and the board with its recycle label must exist before the restore, which writes to that label.
bool Pyramid::init() {
  if (!initTable()) return false;
  // Rows count from 1, so slot 0 is left alone.
  for (int r = 1; r <= kRowCount; ++r) rowBonus[static_cast<size_t>(r)] = kRowBonus[r];
  scheduleEnableKeypad(kSetUpKeypadDelay);
  createTouchListener();

  for (auto& tab : themePrice) tab.fill(kThemePrice);
  score = moves = 0;
  rowSpacing = kRowSpacing;
  // A missing file or game dictionary reads as a game never dealt. A new deal never takes the
  // clock or the undo floor of a game the file may still hold.
  resumeFrom_ = table::resumeAtSetUp(traits(), VPyramidUserData, app::readTotalmoves(app::Game::Pyramid),
                                     snapshotProblem, "Pyramid");

  addBackground();
  cardScaleX = cardScaleY = kCardScale;
  addHudPanels();
  addHudButtons();
  addBoard();
  touchListener->setEnabled(false);

  if (resumeFrom_ < 0) {
    SetDataToData(true);
    app::writeGameString(app::Game::Pyramid, "IsFirstTime", "1");
  } else {
    SetDataToData(false);
  }
  ThemeCreate();
  return true;
}

// These pieces share z-order 0, so the order of the addChild calls decides what covers what: the
// glow is added before the button and lies behind it.
void Pyramid::addBoard() {
  stockBase = engine::Sprite::create("Crad_Row_Arrow.png");
  stockBase->setPosition(at(kStockAt));
  stockBase->setScale(kPileBaseScale);
  addChild(stockBase, 0);
  // The text matches kRecycles at a new deal; showRecycles replaces it when a recycle is used or a
  // snapshot is restored.
  recycleLabel = engine::Label::createWithTTF("2", "Cartwheel.ttf", kRecycleLabelSize);
  recycleLabel->setTextColor(kRecycleLabelColor);
  recycleLabel->setPosition(kRecycleLabelAt);
  stockBase->addChild(recycleLabel);
  addCentred(*stockBase, "Card_Blank_Sedow.png");

  wasteBase = engine::Sprite::create("Crad_Row.png");
  wasteBase->setPosition(at(kWasteAt));
  wasteBase->setScale(kPileBaseScale);
  wasteBase->setTag(kWasteBaseTag);
  addChild(wasteBase, 0);
  addCentred(*wasteBase, "Card_Blank_Sedow.png");

  stockArrow = engine::Sprite::create("Arrow.png");
  stockArrow->setPosition(at(kArrowAt));
  addChild(stockArrow, 0);

  drawGlow = engine::Sprite::create("BtnGlow.png");
  drawGlow->setPosition(at(kDrawGlowAt));
  drawGlow->setVisible(false);
  addChild(drawGlow, 0);
  drawButton = engine::Sprite::create("DrawBtn.png");
  drawButton->setPosition(at(kDrawButtonAt));
  addChild(drawButton, 0);
}

// The fields are filled by position and must follow the order of Table. Stock, waste and opened
// share one type, as do the two counters, so a swap would still compile. The rules write straight
// into this scene's members through the references, so the result must not outlive the scene.
pyramid::Table Pyramid::table() {
  return {_SequenceCardDataType, _ValueData, pyramidRows, stockCards, wasteCards, opened, rowCount, recyclesLeft};
}

// The id must be 0..51: there is no range check, and kNone (-1) would turn into a huge index.
CardDataType& Pyramid::card(int id) { return _SequenceCardDataType[static_cast<size_t>(id)]; }

// Records where a card ends up without moving its sprite. A snapshot reads these places, so they
// are set when a move is decided, before its animation ends. Recycling three cards gives the
// earliest drawn z 3 and the last drawn z 1.
void Pyramid::setPlace(int id, engine::Vec2 at, int z) {
  cardPlace[static_cast<size_t>(id)] = at;
  cardPlaceZ[static_cast<size_t>(id)] = z;
}

void Pyramid::showRecycles() { recycleLabel->setString(table::intText(recyclesLeft)); }

// Shows the values as they are; callers bring a negative score up to 0 first.
void Pyramid::showScoreAndMoves() {
  scoreLabel->setString(table::intText(score));
  movesLabel->setString(table::intText(moves));
}
