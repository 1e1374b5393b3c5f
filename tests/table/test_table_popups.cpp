// The popups as the other tables have them, on bare tables with a Spider's and a FreeCell's
// traits: the no-move popup without magic, the new-game choices' keys, the theme shop's scale-in
// and theme change, and the win popup's restart at once, its keys and its z-orders.

#include <gtest/gtest.h>

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "table/table_scene.h"
#include "tests/support/harness.h"

namespace {

// Runs the shared popups on a table that has no game, built from two trait sets that differ in
// their keys, timings and win handling. A test calls start(), which sets the level, copies that
// game's save template and shows a new scene; it then opens a popup, lets harness time pass and
// taps at screen points. Results are read from the globals, the key store, the save files and the
// scene stack. Many checks sit just before or just after a delay, so changing an advance() changes
// what is tested. The fixture resets the shared globals before and after a test.
inline constexpr table::TableTraits kSpiderLike{.level = 2,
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
// Unlike the Spider-like set, this one has a resumable key, an image for its first new-game button
// and a win that restarts at once. Running both shows which behaviour comes from the traits. They
// are passed as a template reference argument, which needs an object with static storage such as
// this one.
inline constexpr table::TableTraits kFreeCellLike{.level = 3,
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
                                                  .winRestartsAtOnce = true};

// A table with the HUD, the shop and the popups, and nothing of a game: touches go to the open
// popup or to the HUD.
template <const table::TableTraits& Traits>
class GameTable : public table::TableScene {
 public:
  GameTable() : TableScene(Traits) {}
  bool init() {
    initTable();
    createTouchListener();
    addBackground();
    addHudPanels();
    addHudButtons();
    // The price slots are filled before ThemeCreate builds the shop.
    for (auto& tab : themePrice) tab.fill(100);
    ThemeCreate();
    return true;
  }
  // Does nothing, so this table adds no records of its own to the histories a test prepares.
  void insertUserData() override {}
  void ThemeChangeCards() override { ++themeChanges; }
  // A restart brings back the same kind of table, with the same traits.
  engine::ScenePtr freshScene() override { return table::createTableScene<GameTable>(); }
  void onTouchDown(engine::Vec2 p) override {
    if (isPoppupOpen) routePopupTouch(p);
    else hudTouch(p);
  }
  int themeChanges = 0;
};

class OtherTables : public ::testing::Test {
 protected:
  // The member h is built before this body runs and is destroyed after the destructor's body, so
  // both resets happen while the harness is alive.
  OtherTables() { fresh(); }
  ~OtherTables() override { fresh(); }
  static void fresh() {
    app::resetGlobals();
    app::forgetSaveFileCaches();
    app::clearSceneFactories();
  }
  // Shows a new table for these traits. The first call starts the harness's scene; a later call in
  // the same test replaces the running one and runs a frame. Don't use the returned reference
  // after the next start(), since the old scene may be gone.
  template <const table::TableTraits& Traits>
  GameTable<Traits>& start() {
    level_int = Traits.level;
    app::copyTemplate(static_cast<app::Game>(Traits.level));
    engine::ScenePtr scene = table::createTableScene<GameTable<Traits>>();
    // The cast relies on the table being the first child of its scene.
    auto* t = static_cast<GameTable<Traits>*>(scene->getChildren().front().get());
    if (h.runningScene()) {
      engine::Director::instance().replaceScene(scene);
      h.frame();
    } else {
      h.startScene(scene);
    }
    return *t;
  }
  // The level number doubles as the app::Game value: 2 asks for the Spider's file, 3 for the
  // FreeCell's.
  bool saveExists(int level) { return h.writableFileExists(std::string(app::gameInfo(static_cast<app::Game>(level)).fileName)); }

  testing_support::Harness h;
};

TEST_F(OtherTables, TheNoMovePopupWithoutMagicPassesOverItsHiddenButton) {
  auto& t = start<kSpiderLike>();
  t.NoHintCreate();
  EXPECT_EQ(t.noMovePopup.noMoveLabel->getString(), "No useful move detected. Do you want to replay or start a new game?");
  EXPECT_FALSE(t.noMovePopup.noMoveButtons[1]->isVisible());
  EXPECT_EQ(t.noMovePopup.noMoveButtons[2]->getPositionY(), 550);
  EXPECT_EQ(t.noMovePopup.noMoveButtons[3]->getPositionY(), 450);
  EXPECT_EQ(t.noMovePopup.dimLayer()->getLocalZOrder(), 2500);
  h.advance(0.5);
  h.tap(320, 610);  // only where the hidden button lies
  EXPECT_TRUE(h.sounds().empty());
  EXPECT_TRUE(t.noMovePopupOpen());
  h.tap(320, 560);  // where it lies over button 2
  EXPECT_EQ(t.newGameChoice, table::kNewDeal);
  EXPECT_EQ(h.sounds().back(), "Setting_Btn_Sound.mp3");
  h.advance(0.7);
  EXPECT_FALSE(saveExists(2));
  h.advance(0.75);
  // By now 0.7 + 0.75 = 1.45 s have passed since the tap. The old table may be gone, so its
  // address is compared and nothing is read through it.
  EXPECT_NE(h.runningScene()->getChildren().front().get(), &t);  // a fresh Spider-like table
}

struct ChoiceKeys {
  int resumable;  // the resumable flag afterwards (it starts at 1); -1: the table has none
  int dealMode;   // the deal-mode key afterwards (it starts at 1)
};

// Opens the new-game popup, taps button k (1 to 3) and reads the keys back. The flag and the deal
// mode start at 1, so a write of 0 or 2 shows. The if constexpr keeps a null key away from the
// store; such a table reports -1.
template <const table::TableTraits& Traits>
ChoiceKeys choose(testing_support::Harness& h, int k, GameTable<Traits>* table) {
  if constexpr (Traits.resumableKey != nullptr) h.store().setInt(Traits.resumableKey, 1);
  h.store().setInt(Traits.dealModeKey, 1);
  *Traits.dealMode = 1;
  table->RandumCreate();
  h.advance(0.5);
  // Slot 0 is filler, so k indexes directly: k = 2 taps at y = 550.
  const float ys[] = {0, 730, 550, 370};
  h.tap(320, ys[k]);
  int resumable = -1;
  if constexpr (Traits.resumableKey != nullptr) resumable = h.store().getInt(Traits.resumableKey);
  return {resumable, h.store().getInt(Traits.dealModeKey)};
}

TEST_F(OtherTables, TheNewGameChoicesWriteTheirTablesKeys) {
  struct Case {
    int k;
    ChoiceKeys spider, freeCell;
  };
  // On the FreeCell-like table choice 1 clears the flag, choice 2 clears it and sets deal mode 2,
  // and choice 3 leaves both at 1.
  const Case cases[] = {{1, {-1, 1}, {0, 1}}, {2, {-1, 2}, {0, 2}}, {3, {-1, 1}, {1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    auto* spider = &start<kSpiderLike>();
    ChoiceKeys got = choose<kSpiderLike>(h, c.k, spider);
    EXPECT_EQ(got.resumable, c.spider.resumable);
    EXPECT_EQ(got.dealMode, c.spider.dealMode);
    EXPECT_EQ(SpiderPlay, c.spider.dealMode);
    EXPECT_EQ(spider->newGameChoice, c.k);
    EXPECT_FALSE(spider->touchListener->isEnabled());

    auto* freeCell = &start<kFreeCellLike>();
    ChoiceKeys gotFreeCell = choose<kFreeCellLike>(h, c.k, freeCell);
    EXPECT_EQ(freeCell->newGamePopup.newGameButtons[1]->describeTexture(), "Rendom_Btn_1_1.png");
    EXPECT_EQ(gotFreeCell.resumable, c.freeCell.resumable);
    EXPECT_EQ(gotFreeCell.dealMode, c.freeCell.dealMode);
    h.advance(0.55);
    EXPECT_FALSE(saveExists(3));
  }
}

TEST_F(OtherTables, TheShopScalesInAtItsPaceAndItsCloseChangesTheThemes) {
  auto& spider = start<kSpiderLike>();
  spider.ThemeOpen();
  h.advance(0.2);
  EXPECT_LT(spider.themeShop.popupLayer()->getScale(), 1.0f);  // still on its way in 0.2 s on
  h.advance(0.15);
  // 0.35 s in all, past the 0.3 s of themeScaleIn.
  EXPECT_EQ(spider.themeShop.popupLayer()->getScale(), 1.0f);
  EXPECT_EQ(spider.themeShop.popupLayer()->getLocalZOrder(), 2500);
  // Changes the choice while the shop is open, so that closing has something to apply: slot 3 set
  // to 4 gives Play_bg_4.png.
  Theame_Card[3] = 4;
  h.advance(0.2);
  h.tap(598, 855);
  EXPECT_EQ(spider.themeChanges, 1);
  EXPECT_EQ(spider.backgroundSprite->describeTexture(), "Play_bg_4.png");
  EXPECT_TRUE(IsPageCHange);

  auto& freeCell = start<kFreeCellLike>();
  freeCell.ThemeOpen();
  h.advance(0.22);
  // 0.22 s is enough for this table's 0.2 s, but would not be for the Spider-like 0.3 s.
  EXPECT_EQ(freeCell.themeShop.popupLayer()->getScale(), 1.0f);
  freeCell.ThemeClose();
  EXPECT_EQ(freeCell.themeChanges, 0);
}

TEST_F(OtherTables, AFreeCellLikeWinRestartsAtOnceAndStoresItsOwnKeys) {
  auto& t = start<kFreeCellLike>();
  h.store().setInt("GameBackground_freecell", 1);
  VFreeCellUserData.clear();
  // The win takes WhichMoveStart from the last record, so this single record's 7 must turn up
  // there.
  FreeCellUserData last;
  last.moves = 7;
  VFreeCellUserData.push_back(last);
  t.score = 30;
  FreeCellPlay = 1;
  ASSERT_FALSE(t.keyboardListener->isEnabled());
  t.WinPopupCreate();
  EXPECT_FALSE(saveExists(3));  // before the ad break
  EXPECT_TRUE(t.keyboardListener->isEnabled());
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 0);
  EXPECT_EQ(WhichMoveStart, 7);
  EXPECT_EQ(FreeCellHighScore, 30);
  EXPECT_EQ(h.store().getInt("FreeCellHighScore"), 30);
  EXPECT_EQ(t.winPopup.dimLayer()->getLocalZOrder(), 2500);
  EXPECT_LT(t.winPopup.winParticles->getLocalZOrder(), t.winPopup.dimLayer()->getLocalZOrder());
  // The ad break covers the table 0.3 s on; the template comes back 0.5 s of table time on.
  h.advance(0.55);
  // Depth 2 is the table with the ad break on top. The table's time stopped at about 0.3 s, short
  // of the 0.5 s the template needs, so the save is still absent.
  EXPECT_EQ(h.stackDepth(), 2u);
  EXPECT_FALSE(saveExists(3));
}

TEST_F(OtherTables, ASpiderLikeWinWritesNoResumableFlagAndItsButtonStoresItsDealMode) {
  auto& t = start<kSpiderLike>();
  // Another table's flag, set to show that a win with a null resumableKey leaves it alone.
  h.store().setInt("GameBackground_Klondike", 1);
  // Differs from the traits' winDealMode of 1, so the button's write can be seen.
  SpiderPlay = 2;
  VSpiderUserData.clear();  // an empty history leaves WhichMoveStart alone
  WhichMoveStart = 4;
  t.WinPopupCreate();
  EXPECT_EQ(WhichMoveStart, 4);
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 1);
  EXPECT_TRUE(saveExists(2));
  // Under the ad break the table stands still; its button waits for the table.
  h.advance(0.35);
  ASSERT_EQ(h.stackDepth(), 2u);
  // The limit of 900 frames, 15 s at 60 a second, makes an ad break that does not end fail the
  // next assertion instead of hanging the test.
  for (int i = 0; i < 15 * 60 && h.stackDepth() > 1; ++i) h.frame();
  ASSERT_EQ(h.stackDepth(), 1u);
  h.advance(0.3);
  EXPECT_FALSE(saveExists(2));
  h.advance(0.3);
  h.tap(320, 260);
  EXPECT_EQ(SpiderPlay, 1);
  EXPECT_EQ(h.store().getInt("SpiderPlay"), 1);
}

}  // namespace
