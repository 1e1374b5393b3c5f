// The Klondike table's set-up: the pieces of the table in their drawing order, then the deal
// or the resume.

#include <cstdio>

#include "app/globals.h"
#include "app/save_files.h"
#include "engine/actions.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/table_cards.h"

using namespace klondike;

namespace {

// The addresses of the globals are constants even though their values change, which lets the whole
// table be constexpr.
constexpr table::TableTraits kKlondikeTraits{.level = 1,
                                             .resumableKey = "GameBackground_Klondike",
                                             .decayPer10Ticks = 2,
                                             .burstZOffset = -1,
                                             .popupZ = 250,
                                             .dealMode = &KlondikePlay,
                                             .dealModeKey = "KlondikePlay",
                                             .winDealMode = 1,
                                             .highScore = &KlondikeHighScore,
                                             .highScoreKey = "KlondikeHighScore",
                                             .themeScaleIn = 0.3f,
                                             .noMoveMagic = true};
constexpr int kThemePrice = 100;

}  // namespace

engine::ScenePtr Klondike::createScene() { return table::createTableScene<Klondike>(); }

engine::ScenePtr Klondike::freshScene() { return createScene(); }

Klondike::Klondike() : table::TableScene(kKlondikeTraits) { insertPopup(magicPopup, noMovePopup); }

Klondike::~Klondike() = default;

// Builds the table in dependent steps: positions and prices first, then the choice between resume
// and deal, then the fixed sprites, and last the cards. A failed initTable ends it before anything
// else is touched.
bool Klondike::init() {
  if (!initTable()) return false;
  scheduleEnableKeypad(kSetUpKeypadDelay);

  fanSpacing = kFanSpacing;
  for (int i = 1; i <= 3; ++i) wastePos[i] = at({kWasteX[i], kStockCardY});
  createTouchListener();
  // Both indices count from 1, and every item in the three tabs gets the same price.
  for (int tab = 1; tab <= 3; ++tab)
    for (int item = 1; item <= 10; ++item) themePrice[tab][item] = kThemePrice;

  // A missing file or game dictionary reads as a game never dealt. A new deal never takes the
  // clock or the undo floor of a game the file may still hold.
  score = moves = tick10 = 0;
  // snapshotProblem is handed over as the check for saved snapshots. The result must be known
  // before the branch below, where a negative value means a new deal.
  resumeFrom_ = table::resumeAtSetUp(traits(), VKlondikeUserData, app::readTotalmoves(app::Game::Klondike),
                                     snapshotProblem, "Klondike");

  addBackground();
  cardScaleX = kCardScaleX;
  cardScaleY = kCardScaleY;
  addHudPanels();
  // The bases must exist before the cards are laid out, because board(), insertUserData and
  // DataSetAfterLoding read or write their tags.
  addBases();
  addMagicAndAuto();
  addHudButtons();
  // Touches go off before the cards are laid out; the listener has to exist by now, so
  // createTouchListener comes earlier.
  touchListener->setEnabled(false);

  if (resumeFrom_ < 0) {
    SetDataToData(true);
    app::writeGameString(app::Game::Klondike, "IsFirstTime", "1");
  } else {
    SetDataToData(false);
  }
  scheduleUpdate();
  ThemeCreate();
  return true;
}

// Besides being drawn, the foundation and column bases carry game state in their tags, which the
// rules read through board() and each snapshot saves.
void Klondike::addBases() {
  stockBase = engine::Sprite::create("Card_End.png");
  stockBase->setPosition(at({kStockX, kBaseY}));
  addChild(stockBase, 0);
  // Half the base's own content size puts the child image in its middle, whatever the size of the
  // base image.
  auto centred = [](engine::Sprite& base, const char* image) {
    auto child = engine::Sprite::create(image);
    engine::Size size = base.getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    base.addChild(child);
  };
  centred(*stockBase, "Card_Blank_Sedow.png");

  const float baseY = kBaseY * ViewResolutionSize.height;
  for (int k = 1; k <= kFoundationCount; ++k) {
    foundationBase[k] = engine::Sprite::create("Card_Start.png");
    // The starting tag, 1, is also the value of an Ace, which is how isLegal comes to accept one
    // here.
    foundationBase[k]->setTag(kFoundationTagEmpty);
    foundationBase[k]->setPosition(static_cast<float>(foundationX(k)), baseY);
    addChild(foundationBase[k], 0);
    centred(*foundationBase[k], "Card_Blank_Sedow.png");
  }
  for (int k = 1; k <= kColumnCount; ++k) {
    columnBase[k] = engine::Sprite::create("Crad_Row.png");
    // With this tag findTapTarget passes the column over as an empty target; it has to become
    // kColumnTagEmptied before a King can be sent there by a tap.
    columnBase[k]->setTag(kColumnTagDealt);
    columnBase[k]->setPosition(static_cast<float>(columnX(k)), kColumnY * ViewResolutionSize.height);
    addChild(columnBase[k], 0);
  }
}

// The label is a child of the badge and the badge a child of the button, so moving or hiding the
// button takes all three along.
void Klondike::addMagicAndAuto() {
  magicButton = engine::Sprite::create("magicBtn.png");
  magicButton->setPosition(at(kMagicButtonAt));
  addChild(magicButton, 0);
  magicBadge = engine::Sprite::create("MN_red1.png");
  magicBadge->setScale(kMagicBadgeScale);
  magicBadge->setPosition(kMagicBadgeAt);
  magicButton->addChild(magicBadge);

  autoButton = engine::Sprite::create("AutoBtn.png");
  autoButton->setPosition(at(kAutoButtonAt));
  autoButton->setVisible(false);
  addChild(autoButton, 0);
  // The pulse starts while the button is still hidden, so showing it later needs no further
  // action. Each round ends at scale 1.
  autoButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(kAutoPulseSeconds, kAutoPulseScale), engine::ScaleTo::create(kAutoPulseSeconds, 1.0f)})));

  // Sixteen characters hold any 32-bit number: at most eleven with the sign, plus the terminator.
  char count[16];
  std::snprintf(count, sizeof count, "%d", MagicTotal);
  magicLabel = engine::Label::createWithTTF(count, "Cartwheel.ttf", 30);
  engine::Size badge = magicBadge->getContentSize();
  magicLabel->setPosition(badge.width / 2, badge.height / 2);
  magicBadge->addChild(magicLabel);
}

// The card lists are pointers into this scene, but the tags are copied at the time of the call.
// Ask for a new Board after a move that changes a tag, and do not keep one longer than the scene.
klondike::Board Klondike::board() const {
  klondike::Board b;
  b.cards = &_SequenceCardDataType;
  b.columns = piles;
  b.foundations = Collect_Card;
  for (int i = 1; i <= kColumnCount; ++i) b.columnTag[i] = columnBase[i]->getTag();
  for (int k = 1; k <= kFoundationCount; ++k) b.foundationTag[k] = foundationBase[k]->getTag();
  return b;
}

// Numbers start at 1 and are not checked: 0 would wrap to a huge index. Unlike Board::card this
// gives write access, which the stock code uses to set _isReverse.
CardDataType& Klondike::card(int number) { return _SequenceCardDataType[static_cast<size_t>(number - 1)]; }

engine::Vec2 Klondike::stockPosition() const { return at({kStockX, kStockCardY}); }
