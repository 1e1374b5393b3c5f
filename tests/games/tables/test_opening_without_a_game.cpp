// A resumable table opened straight away (no loading screen before it) while its flag says a game
// exists, but its file holds no dealt game (the template, or a folder in the file's place): it
// reads nothing, says nothing of a saved game, and deals.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "tests/support/table_fixture.h"

namespace {

struct Opening {
  const char* name;
  app::Game game;
  const char* resumableKey;
  void (*registerScene)();
  bool folder;  // a folder where the file should be, else the template
};
void PrintTo(const Opening& c, std::ostream* os) { *os << c.name; }

class OpeningWithoutAGame : public ::testing::TestWithParam<Opening> {
 protected:
  ~OpeningWithoutAGame() override { testing_support::freshCore(0); }
  testing_support::Harness h;
};

TEST_P(OpeningWithoutAGame, ReadsNothingAndDeals) {
  const Opening& c = GetParam();
  testing_support::freshCore(static_cast<int>(c.game));
  h.store().setInt(c.resumableKey, 1);
  if (c.folder) std::filesystem::create_directory(app::savePath(c.game));
  ASSERT_EQ(app::ensureSaveFile(c.game), !c.folder);
  c.registerScene();
  h.startScene(app::createGameScene(static_cast<int>(c.game)));
  auto dealt = [&c] {
    return app::withSnapshotType(c.game, [](auto type) {
      const auto& history = app::SnapshotGame<typename decltype(type)::type>::history();
      return !history.empty() && history.front().moves == 0;
    });
  };
  for (int frame = 0; frame < 20 * 60 && !dealt(); ++frame) h.frame();
  EXPECT_TRUE(dealt());
  EXPECT_FALSE(h.logged("the saved game stops"));
  EXPECT_EQ(h.logged("cannot be read (it is a folder)"), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OpeningWithoutAGame,
    ::testing::Values(
        Opening{"KlondikeTemplate", app::Game::Klondike, "GameBackground_Klondike", &registerKlondikeScene, false},
        Opening{"KlondikeFolder", app::Game::Klondike, "GameBackground_Klondike", &registerKlondikeScene, true},
        Opening{"FreeCellTemplate", app::Game::FreeCell, "GameBackground_freecell", &registerFreeCellScene, false},
        Opening{"FreeCellFolder", app::Game::FreeCell, "GameBackground_freecell", &registerFreeCellScene, true},
        Opening{"PyramidTemplate", app::Game::Pyramid, "GameBackground_pyramid", &registerPyramidScene, false},
        Opening{"PyramidFolder", app::Game::Pyramid, "GameBackground_pyramid", &registerPyramidScene, true}),
    [](const ::testing::TestParamInfo<Opening>& p) { return std::string(p.param.name); });

}  // namespace
