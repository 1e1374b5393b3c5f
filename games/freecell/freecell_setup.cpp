// The FreeCell table's set-up: the pieces of the table in their drawing order, then the deal or
// the resume.

#include "app/globals.h"
#include "app/save_files.h"
#include "engine/actions.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"
#include "table/table_cards.h"

using namespace freecell;

namespace {

// Deal mode and high score go in as addresses of the globals, not as copies, so whoever reads them
// through these traits sees their current values.
constexpr table::TableTraits kFreeCellTraits{.level = 3,
                                             .resumableKey = "GameBackground_freecell",
                                             .decayPer10Ticks = 1,
                                             .burstZOffset = -1,
                                             .popupZ = 2500,
                                             .dealMode = &FreeCellPlay,
                                             .dealModeKey = "FreeCellPlay",
                                             .winDealMode = 2,
                                             .highScore = &FreeCellHighScore,
                                             .highScoreKey = "FreeCellHighScore",
                                             .themeScaleIn = 0.2f,
                                             .newGameButton1Image = "Rendom_Btn_1_1.png",
                                             .noMoveMagic = false,
                                             .winRestartsAtOnce = true};
constexpr int kThemePrice = 100;

}  // namespace

engine::ScenePtr FreeCell::createScene() { return table::createTableScene<FreeCell>(); }

engine::ScenePtr FreeCell::freshScene() { return createScene(); }

FreeCell::FreeCell() : table::TableScene(kFreeCellTraits) {}

FreeCell::~FreeCell() = default;

// The base set-up comes first, and its failure ends init() before any piece is built. The bases
// must stand before the deal or the restore, because board() and restoreSnapshot() both go through
// them.
bool FreeCell::init() {
  if (!initTable()) return false;
  createTouchListener();
  // Tabs and items count from 1, so index 0 of either dimension is not written here.
  for (int tab = 1; tab <= 3; ++tab)
    for (int item = 1; item <= 10; ++item) themePrice[tab][item] = kThemePrice;
  score = moves = tick10 = 0;
  rowGap = kRowGap;

  // A missing file or game dictionary reads as a game never dealt. A new deal never takes the
  // clock or the undo floor of a game the file may still hold.
  resumeFrom_ = table::resumeAtSetUp(traits(), VFreeCellUserData, app::readTotalmoves(app::Game::FreeCell),
                                     snapshotProblem, "FreeCell");

  addBackground();
  cardScaleX = kCardScaleX;
  cardScaleY = kCardScaleY;
  addHudPanels();
  addHudButtons();
  addBases();
  addAutoAndBanner();
  touchListener->setEnabled(false);

  // A negative resumeFrom_ means there is nothing to resume and calls for a new deal. Zero is a
  // valid snapshot index, so a game saved right after its deal is still resumed.
  if (resumeFrom_ < 0) {
    SetDataToData(true);
    app::writeGameString(app::Game::FreeCell, "IsFirstTime", "1");
  } else {
    SetDataToData(false);
  }
  ThemeCreate();
  return true;
}

// The tags set here are the starting state of the position, since board() reads them back from
// these sprites: foundations 1 (empty), columns 0, free cells 14. Pile 8 therefore starts closed
// to cards when empty, while pile 9 starts open.
void FreeCell::addBases() {
  for (int k = 1; k <= kFoundationCount; ++k) {
    auto base = engine::Sprite::create("Card_Start.png");
    base->setTag(kFoundationTagEmpty);
    base->setPosition(foundationPosition(k));
    addChild(base, 0);
    auto shade = engine::Sprite::create("Card_Blank_Sedow.png");
    engine::Size size = base->getContentSize();
    // The shade is a child of the base, so its position is relative to the base; half the base's
    // size centres it.
    shade->setPosition(size.width / 2, size.height / 2);
    base->addChild(shade);
    foundationBases[k] = base;
  }
  for (int i = 1; i <= kPileCount; ++i) {
    auto base = engine::Sprite::create("Crad_Row.png");
    base->setTag(isCell(i) ? kOpenPileTag : kColumnTagDealt);
    base->setPosition(pileBasePosition(i));
    addChild(base, 0);
    pileBases[i] = base;
  }
}

void FreeCell::addAutoAndBanner() {
  autoButton = engine::Sprite::create("AutoBtn.png");
  autoButton->setPosition(at(kAutoButtonAt));
  autoButton->setVisible(false);
  addChild(autoButton, 0);
  // One pulse takes twice kAutoPulseSeconds: up to kAutoPulseScale, then back to 1. It is started
  // once here and repeats without end.
  autoButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(kAutoPulseSeconds, kAutoPulseScale), engine::ScaleTo::create(kAutoPulseSeconds, 1.0f)})));

  errorBanner = engine::Sprite::create("ErrorFreeCell.png");
  errorBanner->setPosition(kBannerX * ViewResolutionSize.width, kBannerWaitY);
  errorBanner->setVisible(false);
  addChild(errorBanner, kRaisedZ + 1);
}

// The returned view points at the scene's own cards, piles and foundations, so a change made
// through it takes effect at once. Tags are different: they are copied from the base sprites into
// tags_, and a rule that changes them reaches only that copy. If a move empties column 3,
// tags_.pile[3] becomes 14 while the sprite still says 0; calling board() again before storeTags()
// would read the 0 back and lose the change.
freecell::Board FreeCell::board() {
  for (int i = 1; i <= kPileCount; ++i) tags_.pile[static_cast<size_t>(i)] = pileBases[i]->getTag();
  for (int k = 1; k <= kFoundationCount; ++k) tags_.foundation[static_cast<size_t>(k)] = foundationBases[k]->getTag();
  freecell::Board b;
  b.cards = &_SequenceCardDataType;
  b.piles = piles;
  b.foundations = Collect_Card;
  b.tags = &tags_;
  return b;
}

// The way back for tags: call it after any rule that changes them through board(), such as
// dealOut() or applyMove().
void FreeCell::storeTags() {
  for (int i = 1; i <= kPileCount; ++i) pileBases[i]->setTag(tags_.pile[static_cast<size_t>(i)]);
  for (int k = 1; k <= kFoundationCount; ++k) foundationBases[k]->setTag(tags_.foundation[static_cast<size_t>(k)]);
}
