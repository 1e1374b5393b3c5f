// The real application, headless, into Tripeaks from the home screen: the loading screen reads
// the saved game, the table deals anew all the same with the saved clock, a move is played, and
// the back key leaves through the ad break with the move saved.

#include <memory>

#include "app/solitaire_app.h"
#include "screens/daily_reward.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/registration.h"
#include "tests/games/tripeaks/tripeaks_fixture.h"
#include "tests/support/full_game.h"

using namespace tripeaks_testing;

namespace {

using FullGame = testing_support::FullGameOf<TripeaksTable>;

TEST_F(FullGame, FromTheHomeScreenIntoANewDealAndBackHome) {
  screens::registerFirstScene();
  screens::registerBridgeOverlays();
  registerTripeaksScene();
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));

  // An earlier game saved after three draws, with 95 s on its clock.
  {
    level_int = 5;
    TripeaksUserData old;
    old.moves = 3;
    VTripeaksUserData.load({old, old, old, old});
    app::writeGameString(app::Game::Tripeaks, "IsFirstTime", "1");
    timeCouter = 95;
    SolitaireApp::InsertDataToPlist();
    VTripeaksUserData.clear();
    timeCouter = 0;
  }

  DailyReward* wheel = waitFor<DailyReward>(12);
  ASSERT_TRUE(wheel);
  h.tap(centreOf(wheel->backButton()));
  Main_Scrren* home = waitFor<Main_Scrren>(3);
  ASSERT_TRUE(home);
  h.advance(3.7);
  h.tap(centreOf(home->gameButton(5)));
  ASSERT_TRUE(waitFor<Loading_Screen>(1));
  Tripeaks* table = waitFor<Tripeaks>(22);
  ASSERT_TRUE(table);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_TRUE(VTripeaksUserData.empty());  // what the loading screen read is not shown
  EXPECT_EQ(timeCouter, 95);
  h.advance(7.0);
  ASSERT_EQ(VTripeaksUserData.size(), 1u);
  EXPECT_EQ(table->stockCards.size(), 23u);

  const int id = table->stockCards.front();
  h.tap(table->cardSprites[id]->getPosition() + engine::Vec2(20, 0));
  h.advance(2.6);
  EXPECT_EQ(table->moves, 1);
  h.back();
  ASSERT_TRUE(waitFor<Main_Scrren>(15));
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(app::readTotalmoves(app::Game::Tripeaks), 1);
  EXPECT_EQ(app::readIsFirstTime(app::Game::Tripeaks), 1);
}

}  // namespace
