// The real application, headless, from its launch to a FreeCell game chosen on the home screen:
// the loading screen resumes a saved game, the last card wins it, and the win popup leads home;
// the next visit deals.

#include <memory>

#include "app/solitaire_app.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/registration.h"
#include "tests/games/freecell/freecell_fixture.h"
#include "tests/support/full_game.h"

using namespace freecell_testing;

namespace {

using FullGame = testing_support::FullGameOf<FreeCellTable>;

TEST_F(FullGame, FromTheHomeScreenToAWinAndHomeAgain) {
  screens::registerFirstScene();
  screens::registerBridgeOverlays();
  registerFreeCellScene();
  ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));

  // A game saved with one card left, as an earlier run would have left it.
  Position p;
  for (int s = C; s <= H; ++s) p.foundations[s] = upTo(s, 13);
  p.foundations[4] = upTo(S, 12);
  p.columns[2] = {{S, 13}};
  p.score = 300;
  level_int = 3;
  VFreeCellUserData.load({snapshotOf(p)});
  h.store().setInt("GameBackground_freecell", 1);
  app::writeGameString(app::Game::FreeCell, "IsFirstTime", "1");
  SolitaireApp::InsertDataToPlist();
  VFreeCellUserData.clear();

  ASSERT_TRUE(chooseOnHomeScreen(3));
  FreeCell* table = showing<FreeCell>(22);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->score, 300);
  h.advance(0.5);

  const int coins = Total_Coin;
  h.tap(table->cardSprites[static_cast<size_t>(table->piles[2].back())]->getPosition() + engine::Vec2(0, 25));
  h.advance(0.3);
  ASSERT_TRUE(table->winPopupOpen());
  EXPECT_EQ(Total_Coin, coins + 10);
  EXPECT_EQ(FreeCellHighScore, 329);
  ASSERT_TRUE(showing<Loading_Screen>(1));  // the ad break over the table
  ASSERT_EQ(showing<FreeCell>(22), table);
  h.advance(1.2);
  EXPECT_EQ(app::readIsFirstTime(app::Game::FreeCell), 0);

  h.tap(320, 260);
  Main_Scrren* after = showing<Main_Scrren>(2);
  ASSERT_TRUE(after);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(h.store().getInt("GameBackground_freecell"), 0);
  EXPECT_EQ(h.store().getInt("FreeCellPlay"), 2);

  // The next visit deals a new game.
  h.advance(3.7);
  h.tap(centreOf(after->gameButton(3)));
  FreeCell* fresh = showing<FreeCell>(22);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->moves, 0);
  EXPECT_EQ(fresh->piles[1].size(), 7u);
  EXPECT_TRUE(Collect_Card[4].empty());
}

}  // namespace
