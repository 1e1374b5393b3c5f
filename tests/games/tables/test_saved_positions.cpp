// A card position far off any layout, or no number at all, makes its snapshot damaged in each
// resumable table: the history read back from the file ends before it. A position a little off
// the design area is still a table's.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "engine/scene.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "tests/support/table_fixture.h"

namespace {

struct Table {
  const char* name;
  app::Game game;
  const char* resumableKey;
  void (*registerScene)();
};
constexpr Table kTables[] = {{"Klondike", app::Game::Klondike, "GameBackground_Klondike", &registerKlondikeScene},
                             {"FreeCell", app::Game::FreeCell, "GameBackground_freecell", &registerFreeCellScene},
                             {"Pyramid", app::Game::Pyramid, "GameBackground_pyramid", &registerPyramidScene}};

struct Far {
  const char* name;
  bool onY;
  float value;
  bool damaged;      // the table's own check refuses the snapshot
  bool damagedRead;  // and so does the read of it from the file
};
constexpr float kInf = std::numeric_limits<float>::infinity();
// The writer writes an infinity as the largest float, and NaN as 0 (the file holds decimals only):
// that 0 is a table's.
const Far kPositions[] = {{"x1e30", false, 1e30f, true, true},
                          {"xMinus1e30", false, -1e30f, true, true},
                          {"y3_4e38", true, 3.4e38f, true, true},
                          {"yInfinity", true, kInf, true, true},
                          {"yMinusInfinity", true, -kInf, true, true},
                          {"xNaN", false, std::numeric_limits<float>::quiet_NaN(), true, false},
                          {"xJustPastTheMargin", false, 640.0f + 4001.0f, true, true},
                          {"yWithinTheMargin", true, -3000.0f, false, false},
                          {"xWithinTheMargin", false, 640.0f + 3999.0f, false, false}};

struct Case {
  Table table;
  Far far;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.table.name << "_" << c.far.name; }

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Table& t : kTables)
    for (const Far& f : kPositions) cases.push_back({t, f});
  return cases;
}

class FarPosition : public ::testing::TestWithParam<Case> {
 protected:
  ~FarPosition() override { testing_support::freshCore(0); }

  // A history of four copies of the table's first snapshot, the third one's card 5 moved.
  template <class Snapshot>
  int saveAndRead() {
    const Case& c = GetParam();
    auto& history = app::SnapshotGame<Snapshot>::history();
    for (int frame = 0; frame < 600 && history.empty(); ++frame) h.frame();
    if (history.empty()) return -1;
    std::vector<Snapshot> saved(4, history.back());
    h.startScene(engine::Scene::create());  // the table is left: nothing of it runs on
    for (int m = 0; m <= 3; ++m) saved[static_cast<size_t>(m)].moves = m;
    (c.far.onY ? saved[2].POSY : saved[2].POSX)[5] = c.far.value;
    EXPECT_EQ(app::tableFault(saved[2]) == "a card position far off the table", c.far.damaged);
    testing_support::writeSavedGame(saved, c.table.resumableKey);
    return SolitaireApp::DataLoad(3);
  }

  testing_support::Harness h;
};

TEST_P(FarPosition, DamagesItsSnapshot) {
  const Case& c = GetParam();
  testing_support::freshCore(static_cast<int>(c.table.game));
  ASSERT_TRUE(app::copyTemplate(c.table.game));
  c.table.registerScene();
  h.startScene(app::createGameScene(static_cast<int>(c.table.game)));
  const int read = app::withSnapshotType(c.table.game, [this](auto type) { return saveAndRead<typename decltype(type)::type>(); });
  EXPECT_EQ(read, c.far.damagedRead ? 2 : 4);
  EXPECT_EQ(h.logged("Stap_2 is damaged (a card position far off the table)"), c.far.damagedRead);
}

INSTANTIATE_TEST_SUITE_P(Tables, FarPosition, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::string(p.param.table.name) + "_" + p.param.far.name;
                         });

}  // namespace
