// The real application, headless: Spider chosen on the home screen, dealt through the loading
// screen, played, left by the back key with its history saved, and chosen again: a new deal
// whose clock goes on from the time saved.

#include <memory>

#include "app/solitaire_app.h"
#include "host/desktop/make_application.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "table/texts.h"
#include "tests/games/spider/spider_fixture.h"
#include "tests/support/full_game.h"

using namespace spider_testing;

namespace {

using SpiderFullGame = testing_support::FullGameOf<SpiderTable>;

TEST_F(SpiderFullGame, ChosenOnTheHomeScreenPlayedLeftAndChosenAgain) {
  ASSERT_TRUE(h.startApp([] { return desktop::makeApplication(); }));
  Main_Scrren* home = chooseOnHomeScreen(2);
  ASSERT_TRUE(home);
  ASSERT_TRUE(showing<Loading_Screen>(1));
  Spider* table = showing<Spider>(22);
  ASSERT_TRUE(table);
  EXPECT_EQ(level_int, 2);
  EXPECT_EQ(h.stackDepth(), 1u);
  h.advance(16);
  ASSERT_EQ(VSpiderUserData.size(), 1u);
  h.tap(table->cardSprites[40]->getPosition());
  h.advance(4);
  EXPECT_EQ(table->moves, 1);
  EXPECT_EQ(VSpiderUserData.size(), 2u);
  const std::string clock = table->timeLabel->getString();

  h.back();
  home = showing<Main_Scrren>(25);
  ASSERT_TRUE(home);
  EXPECT_EQ(app::readTotalmoves(app::Game::Spider), 1);
  EXPECT_EQ(app::readIsFirstTime(app::Game::Spider), 1);
  const int saved = app::readTimeCouter(app::Game::Spider);
  EXPECT_GT(saved, 0);

  h.advance(3.7);
  h.tap(centreOf(home->gameButton(2)));
  table = showing<Spider>(25);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->timeLabel->getString(), table::clockText(saved));
  EXPECT_TRUE(VSpiderUserData.empty());  // a new deal, whatever the file holds
  EXPECT_EQ(table->moves, 0);
  EXPECT_EQ(SpiderWhichBoxSelect, 5);
}

}  // namespace
