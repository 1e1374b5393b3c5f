// A table's ways out when two come in one frame: the back key's home request and the restart
// chain's fresh table.

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/save_files.h"
#include "engine/director.h"
#include "engine/input.h"
#include "table/screen_links.h"
#include "table/table_scene.h"
#include "tests/support/harness.h"

namespace {

constexpr table::TableTraits kTraits{
    .level = 1, .resumableKey = "GameBackground_Klondike", .decayPer10Ticks = 0, .burstZOffset = 0, .popupZ = 250};

int freshTables = 0;

// A table with its back key armed and nothing else; counts the fresh tables it makes.
class LeavingTable : public table::TableScene {
 public:
  LeavingTable() : TableScene(kTraits) {}
  bool init() {
    initTable();
    enableKeypad();
    return true;
  }
  void insertUserData() override {}
  void ThemeChangeCards() override {}
  engine::ScenePtr freshScene() override {
    ++freshTables;
    return table::createTableScene<LeavingTable>();
  }
};

class TableLeaving : public ::testing::Test {
 protected:
  TableLeaving() {
    app::resetGlobals();
    freshTables = 0;
    table::setLoadingScreenFactory([this] {
      // As the loading screen's set-up does: a save is under way until it finishes.
      IsDataStore = true;
      loading = engine::Scene::create();
      return loading;
    });
    app::copyTemplate(app::Game::Klondike);
    h.startScene(table::createTableScene<LeavingTable>());
  }
  ~TableLeaving() override {
    table::setLoadingScreenFactory(nullptr);
    app::resetGlobals();
  }

  testing_support::Harness h;
  engine::ScenePtr loading;
};

TEST_F(TableLeaving, AHomeRequestInTheFrameOfTheRestartsFreshTableLeavesOnce) {
  // The frames from the start of a restart to its fresh table.
  ASSERT_TRUE(h.shownLayer<LeavingTable>());
  h.shownLayer<LeavingTable>()->DeleteObjectPosition();
  int frames = 0;
  for (; freshTables == 0 && frames < 120; ++frames) h.frame();
  ASSERT_EQ(freshTables, 1);
  LeavingTable* t = h.waitForLayer<LeavingTable>(1.0);
  ASSERT_TRUE(t);

  // The same restart, with the back key in the frame the fresh table is due.
  t->DeleteObjectPosition();
  h.frames(frames - 1);
  h.keyRelease(engine::kKeyBack);
  h.frame();
  h.advance(1.0);
  EXPECT_EQ(freshTables, 1) << "the fresh table came after the home request";
  EXPECT_EQ(h.runningScene(), loading.get());
  EXPECT_EQ(h.stackDepth(), 1u);
}

}  // namespace
