// The real application, headless, from its launch to a Klondike win and back home: the splash,
// the day's wheel, the home screen, the loading screen resuming a saved game with one card left,
// the winning move, the win's ad break and the win popup's button.

#include <memory>

#include "app/solitaire_app.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/registration.h"
#include "tests/games/klondike/klondike_fixture.h"
#include "tests/support/full_game.h"

using namespace klondike_testing;

namespace {

using FullGame = testing_support::FullGameOf<KlondikeTable>;

TEST_F(FullGame, FromTheSplashToAWinAndHome) {
  screens::registerFirstScene();
  screens::registerBridgeOverlays();
  registerKlondikeScene();
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));

  // A game saved with one card left, as an earlier run would have left it.
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 12);
  p.columns[1] = {{{S, 13}, true}};
  p.score = 300;
  level_int = 1;
  VKlondikeUserData.load({snapshotOf(p)});
  h.store().setInt("GameBackground_Klondike", 1);
  app::writeGameString(app::Game::Klondike, "IsFirstTime", "1");
  SolitaireApp::InsertDataToPlist();
  VKlondikeUserData.clear();
  ASSERT_EQ(Total_Coin, 100);

  ASSERT_TRUE(chooseOnHomeScreen(1));
  ASSERT_TRUE(showing<Loading_Screen>(1));
  Klondike* table = showing<Klondike>(22);
  ASSERT_TRUE(table);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(table->score, 300);
  h.advance(2.1);

  int king = 0;
  for (int n = 1; n <= 52; ++n)
    if (table->card(n)._suit == S && table->card(n)._value == 13) king = n;
  h.tap(table->cardSprites[king]->getPosition() + engine::Vec2(0, 25));
  h.advance(0.3);
  EXPECT_TRUE(table->winPopupOpen());
  EXPECT_EQ(Total_Coin, 110);
  EXPECT_EQ(KlondikeHighScore, 310);
  ASSERT_TRUE(showing<Loading_Screen>(1));  // the ad break over the table
  EXPECT_EQ(h.stackDepth(), 2u);
  ASSERT_EQ(showing<Klondike>(22), table);
  h.advance(1.2);
  EXPECT_EQ(app::readIsFirstTime(app::Game::Klondike), 0);  // the next visit deals

  h.tap(320, 260);
  Main_Scrren* after = showing<Main_Scrren>(2);
  ASSERT_TRUE(after);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_FALSE(WinBool);
  EXPECT_EQ(h.store().getInt("Total_Coin"), 110);
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 0);
  EXPECT_EQ(h.store().getInt("KlondikePlay"), 1);
}

}  // namespace
