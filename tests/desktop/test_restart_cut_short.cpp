// A restart cut short: the back key 0.55 s after a new-game choice, between the removal of the
// save file and its return from the template, takes the player home. The file is put back
// before the home screen reads it, and the next game of every table is saved into it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_traits.h"
#include "app/games.h"
#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "games/spider/spider.h"
#include "games/tripeaks/tripeaks.h"
#include "host/desktop/make_application.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "table/restart_popups.h"
#include "table/screen_links.h"
#include "table/table_scene.h"
#include "tests/support/fresh_application.h"
#include "tests/support/harness.h"
#include "tests/support/save_reading.h"

namespace {

using app::Game;

// The centre of a node, in world coordinates: where a tap on it lands.
engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// Where a tap makes a move on a freshly dealt table of the game: the stock (Klondike, Spider,
// Pyramid's draw button, Tripeaks), or the last card of the first column (FreeCell: a free cell
// takes it).
engine::Vec2 moveTap(Game game, table::TableScene& table) {
  switch (game) {
    case Game::Klondike:
      return dynamic_cast<Klondike&>(table).stockBase->getPosition();
    case Game::Spider: {
      auto& s = dynamic_cast<Spider&>(table);
      return s.cardSprites[static_cast<size_t>(spider::stockBaseId(SpiderWhichBoxSelect))]->getPosition();
    }
    case Game::FreeCell: {
      auto& f = dynamic_cast<FreeCell&>(table);
      return f.cardSprites[static_cast<size_t>(f.piles[1].back())]->getPosition() + engine::Vec2(0, 25);
    }
    case Game::Pyramid:
      return dynamic_cast<Pyramid&>(table).drawButton->getPosition();
    case Game::Tripeaks: {
      auto& t = dynamic_cast<Tripeaks&>(table);
      return t.cardSprites[static_cast<size_t>(t.stockCards.front())]->getPosition() + engine::Vec2(20, 0);
    }
  }
  return {};
}

size_t historySize(Game game) {
  return app::withSnapshotType(game, [](auto type) { return app::SnapshotGame<typename decltype(type)::type>::history().size(); });
}

class RestartCutShort : public ::testing::TestWithParam<Game> {
 protected:
  RestartCutShort() { testing_support::freshApplication(); }
  ~RestartCutShort() override {
    testing_support::freshApplication();
    testing_support::dropScreenFactories();
  }

  Game game() const { return GetParam(); }
  bool saveExists() const { return h.writableFileExists(std::string(app::gameInfo(game()).fileName)); }

  void tapGameButton(Main_Scrren& home) { h.tap(centreOf(*home.gameButton(static_cast<int>(game())))); }
  // After the game button's tap: the game's table, dealt and taking touches.
  table::TableScene* dealtTable() {
    table::TableScene* table = h.showingLayer<table::TableScene>(25);
    if (!table) return nullptr;
    for (int i = 0; i < 20 * 60 && !(table->touchListener->isEnabled() && historySize(game()) == 1); ++i) h.frame();
    return table->touchListener->isEnabled() ? table : nullptr;
  }

  testing_support::Harness h;
};

INSTANTIATE_TEST_SUITE_P(Games, RestartCutShort,
                         ::testing::Values(Game::Klondike, Game::Spider, Game::FreeCell, Game::Pyramid, Game::Tripeaks),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(app::gameInfo(p.param).name); });

TEST_P(RestartCutShort, TheSaveFileComesBackBeforeTheHomeScreenReadsItAndHoldsTheNextGame) {
  ASSERT_TRUE(h.startApp(desktop::makeApplication));
  DailyReward* wheel = h.showingLayer<DailyReward>(12);
  ASSERT_TRUE(wheel);
  h.tap(centreOf(*wheel->backButton()));
  Main_Scrren* home = h.showingLayer<Main_Scrren>(3);
  ASSERT_TRUE(home);
  h.advance(3.7);
  tapGameButton(*home);
  table::TableScene* table = dealtTable();
  ASSERT_TRUE(table);

  // A new deal chosen, and the back key 0.55 s later: the file is gone, its template not back.
  h.tap(table->hudButtons[table::kHudNewGame]->getPosition());
  h.advance(0.5);
  ASSERT_TRUE(table->newGamePopupOpen());
  h.tap(centreOf(*table->newGamePopup.newGameButtons[table::kNewDeal]));
  h.advance(0.55);
  ASSERT_FALSE(saveExists());
  h.back();
  home = h.showingLayer<Main_Scrren>(20);
  ASSERT_TRUE(home);
  EXPECT_FALSE(saveExists());

  h.advance(3.7);
  tapGameButton(*home);
  EXPECT_TRUE(saveExists()) << "the home screen read a missing file";
  table = dealtTable();
  ASSERT_TRUE(table);
  const std::optional<engine::plist::Dict> dealt = testing_support::readGameDict(game());
  ASSERT_TRUE(dealt);
  EXPECT_EQ(dealt->text("IsFirstTime"), "1");

  // A move, then the back key: the ad break saves it into the file.
  h.tap(moveTap(game(), *table));
  for (int i = 0; i < 5 * 60 && table->moves == 0; ++i) h.frame();
  ASSERT_EQ(table->moves, 1);
  h.advance(3);
  h.back();
  ASSERT_TRUE(h.showingLayer<Main_Scrren>(20));
  const std::optional<engine::plist::Dict> saved = testing_support::readGameDict(game());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text("Totalmoves"), "1");
  EXPECT_EQ(saved->text("IsFirstTime"), "1");
  EXPECT_TRUE(saved->dict("Stap_1"));
}

}  // namespace
