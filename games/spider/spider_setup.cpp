// The Spider table's set-up: the pieces of the table in their drawing order, then the deal; the
// face rule of a theme change; the registration of the scene.

#include <algorithm>

#include "app/globals.h"
#include "app/save_files.h"
#include "games/spider/spider.h"
#include "games/spider/spider_layout.h"
#include "table/screen_links.h"
#include "table/table_cards.h"
#include "table/theme_names.h"

using namespace spider;

namespace {

// The traits hold the addresses of SpiderPlay and SpiderHighScore, not copies, so a value changed
// later is the one read through them.
constexpr table::TableTraits kSpiderTraits{.level = 2,
                                           .resumableKey = nullptr,
                                           .decayPer10Ticks = 0,
                                           .burstZOffset = 0,
                                           .popupZ = 2500,
                                           .dealMode = &SpiderPlay,
                                           .dealModeKey = "SpiderPlay",
                                           .winDealMode = 1,
                                           .highScore = &SpiderHighScore,
                                           .highScoreKey = "SpiderHighScore",
                                           .themeScaleIn = 0.3f};
constexpr int kThemePrice = 100;

}  // namespace

engine::ScenePtr Spider::createScene() { return table::createTableScene<Spider>(); }

engine::ScenePtr Spider::freshScene() { return createScene(); }

Spider::Spider() : table::TableScene(kSpiderTraits) {}

Spider::~Spider() = default;

// Builds from back to front and deals last: the deal needs the card scale, the column bases and
// the listener to exist already. Returns false only when the shared table set-up fails, before
// anything here is added.
bool Spider::init() {
  if (!initTable()) return false;
  scheduleEnableKeypad(kSetUpKeypadDelay);

  // Indexed by stock pile number from 1, so element 0 is not written; pile 3, for example, starts
  // at card id 20.
  for (int k = 1; k <= kStockPileCount; ++k) stockBaseIds[static_cast<size_t>(k)] = stockBaseId(k);
  for (auto& tab : themePrice) tab.fill(kThemePrice);
  // The deal's own row spacing; undoRestore switches to kPlayRowGap before it lays a snapshot out.
  rowGap = kDealRowGap;
  createTouchListener();

  // Spider always deals; only the clock goes on from the save file (a missing file or key reads
  // 0). The undo floor starts at 0.
  score = moves = 0;
  table::takeSavedClockIntoNewDeal(traits());

  addBackground();
  addHudPanels();
  cardScaleX = kCardScaleX;
  cardScaleY = kCardScaleY;

  const engine::Size view = ViewResolutionSize;
  errorBanner = engine::Sprite::create("ErrorSpider.png");
  errorBanner->setPosition(0.5f * view.width, kErrorBannerHiddenY);
  errorBanner->setVisible(false);
  addChild(errorBanner, kErrorBannerZ);

  addHudButtons();
  addColumnBases();
  // Touches go off before the deal starts, so a tap cannot pick a card that is still being dealt.
  touchListener->setEnabled(false);

  SetDataToData(true);
  app::writeGameString(app::Game::Spider, "IsFirstTime", "1");
  ThemeCreate();
  return true;
}

void Spider::addColumnBases() {
  for (int k = 1; k <= kColumnCount; ++k) {
    pileBases[static_cast<size_t>(k)] = engine::Sprite::create("Crad_Row.png");
    auto& base = pileBases[static_cast<size_t>(k)];
    base->setScale(kBaseScaleX, kBaseScaleY);
    base->setPosition(static_cast<float>(columnBaseX(k)), kColumnY * ViewResolutionSize.height);
    // Marked as holding cards while still bare, because the deal that follows puts cards on all
    // ten columns.
    base->setTag(kColumnTagHolds);
    addChild(base, 0);
  }
}

// The view points into the scene's own members, so a rule's move changes the table at once.
// Sprites do not follow by themselves: after a change of tags, showMarks or showColumnMarks must
// run.
spider::Board Spider::board() {
  spider::Board b;
  b.cards = &_SequenceCardDataType;
  b.piles = piles;
  b.tags = cardTags.data();
  b.columnTags = columnTags.data();
  return b;
}

CardDataType& Spider::card(int id) { return _SequenceCardDataType[static_cast<size_t>(id)]; }

// Three separate reasons to show a face. A completed run is no longer face up in play, so its done
// mark keeps it shown; once an undo restores tag 0, a King that lay face down shows its back
// again.
bool Spider::showsFace(int id) const {
  return _SequenceCardDataType[static_cast<size_t>(id)]._isReverse || cardTags[static_cast<size_t>(id)] == kTagDone ||
         std::find(opened.begin(), opened.end(), id) != opened.end();
}

void Spider::showFace(int id) {
  const CardDataType& c = card(id);
  cardSprites[static_cast<size_t>(id)]->setTexture(table::faceImage(c._suit, c._value));
}

void Spider::showBack(int id) { cardSprites[static_cast<size_t>(id)]->setTexture(table::backImage()); }

void Spider::ThemeChangeCards() {
  for (int id = 0; id < kCardCount; ++id) {
    // Skips cards with no sprite or no deck entry yet, so a theme change before the deal does no
    // harm.
    if (!cardSprites[static_cast<size_t>(id)] || static_cast<size_t>(id) >= _SequenceCardDataType.size()) continue;
    if (showsFace(id)) showFace(id);
    else showBack(id);
  }
}

void Spider::showMarks(int id) {
  const int tag = cardTags[static_cast<size_t>(id)];
  auto& sprite = cardSprites[static_cast<size_t>(id)];
  sprite->setTag(tag);
  sprite->setColor(tag == kTagGreyed ? kGreyTint : kNoTint);
}

// Reaches only cards still in the pile; those of a run already taken off need showMarks one by
// one.
void Spider::showColumnMarks(int column) {
  for (int id : piles[column]) showMarks(id);
  pileBases[static_cast<size_t>(column)]->setTag(columnTags[static_cast<size_t>(column)]);
}

void registerSpiderScene() {
  table::registerTable(app::Game::Spider, false, [] { return Spider::createScene(); });
}
