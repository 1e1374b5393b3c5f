// A table left in the very frame its deal ends runs no more of that deal: no snapshot, no
// resumable flag, no save.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "table/table_scene.h"
#include "tests/support/table_fixture.h"
#include "tests/support/save_reading.h"

namespace {

struct LeavingCase {
  const char* name;
  app::Game game;
  const char* resumableKey;
  std::function<engine::ScenePtr()> create;
  // The way out the player has on that frame: the back key, or the home button while the back
  // key is not armed yet.
  bool backKey;
};
void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class LeavingOnTheDealEndFrame : public ::testing::TestWithParam<LeavingCase> {
 protected:
  // A fresh save file and no flag; the table replaces whatever runs. Both runs of a test start
  // the same way, so the deal's steps fall on the same frames.
  void startTable() {
    const LeavingCase& c = GetParam();
    testing_support::freshCore(static_cast<int>(c.game));
    h.store().setInt(c.resumableKey, 0);
    engine::FileUtils::removeFile(app::savePath(c.game));
    ASSERT_TRUE(app::copyTemplate(c.game));
    engine::Director::instance().replaceScene(c.create());
    h.frame();
  }
  std::shared_ptr<table::TableScene> table() {
    return std::dynamic_pointer_cast<table::TableScene>(h.runningScene()->getChildren().front());
  }
  bool flagSet() { return h.store().getInt(GetParam().resumableKey) != 0; }
  bool historyEmpty() {
    return app::withSnapshotType(GetParam().game, [](auto type) {
      return app::SnapshotGame<typename decltype(type)::type>::history().empty();
    });
  }

  testing_support::Harness h;
};

TEST_P(LeavingOnTheDealEndFrame, SetsNoFlagTakesNoSnapshotAndSavesNothing) {
  const LeavingCase& c = GetParam();
  h.startScene(engine::Scene::create());
  // The frame whose deal step sets the resumable flag.
  ASSERT_NO_FATAL_FAILURE(startTable());
  int flagFrame = 0;
  for (int f = 1; f <= 600 && !flagSet(); ++f, h.frame()) flagFrame = f;
  ASSERT_TRUE(flagSet());
  const bool emptyBeforeFlag = c.game != app::Game::FreeCell;  // FreeCell's snapshot comes a second earlier

  // Again, leaving in that frame.
  ASSERT_NO_FATAL_FAILURE(startTable());
  for (int f = 1; f < flagFrame; ++f) h.frame();
  ASSERT_FALSE(flagSet());
  EXPECT_EQ(historyEmpty(), emptyBeforeFlag);
  const std::shared_ptr<table::TableScene> left = table();
  ASSERT_TRUE(left);
  if (c.backKey) {
    h.back();
  } else {
    h.tap(left->hudButtons[table::kHudHome]->getPosition());
  }
  ASSERT_TRUE(left->leaving());
  h.advance(3);
  EXPECT_FALSE(flagSet());
  EXPECT_EQ(historyEmpty(), emptyBeforeFlag);
  const std::optional<engine::plist::Dict> saved = testing_support::readGameDict(c.game);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->contains("Stap_0"));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LeavingOnTheDealEndFrame,
    ::testing::Values(LeavingCase{"Klondike", app::Game::Klondike, "GameBackground_Klondike", [] { return Klondike::createScene(); }, true},
                      LeavingCase{"Pyramid", app::Game::Pyramid, "GameBackground_pyramid", [] { return Pyramid::createScene(); }, true},
                      LeavingCase{"FreeCell", app::Game::FreeCell, "GameBackground_freecell", [] { return FreeCell::createScene(); }, false}),
    [](const ::testing::TestParamInfo<LeavingCase>& p) { return std::string(p.param.name); });

}  // namespace
