// A saved history read back: every snapshot must be a Pyramid table before it joins the
// history, so that no undo can lay out what the resume would refuse.

#include "app/save_codec.h"
#include "tests/games/pyramid/pyramid_fixture.h"

using namespace pyramid_testing;

namespace {

using Damage = testing_support::SnapshotDamage<PyramidUserData>;

class PyramidSavedHistory : public PyramidTable, public ::testing::WithParamInterface<Damage> {};

TEST_P(PyramidSavedHistory, EndsBeforeTheFirstSnapshotThatIsNoTable) {
  Position p;
  p.draw(3);
  std::vector<PyramidUserData> history(4, laidOut(p));
  for (int m = 0; m <= 3; ++m) history[static_cast<size_t>(m)].moves = m;
  GetParam().apply(history[2]);
  ASSERT_EQ(app::snapshotFault(history[2]), "");
  ASSERT_NE(pyramid::snapshotProblem(history[2]), "");
  testing_support::writeSavedGame(history, "GameBackground_pyramid");

  registerPyramidScene();
  h.startScene(app::createGameScene(4));
  h.advance(2.05);
  EXPECT_TRUE(h.logged("Stap_2 is damaged"));
  ASSERT_EQ(VPyramidUserData.size(), 2u);
  EXPECT_EQ(t().moves, 1);
  play(hud(table::kHudUndo));
  play(hud(table::kHudUndo));
  EXPECT_EQ(t().moves, 0);
  expectHistoryInStep();
  // Each card once: on the pyramid, in the stock or on the waste.
  std::vector<int> seen(52, 0);
  for (int r = 1; r <= 7; ++r)
    for (int id : t().pyramidRows[r]) ++seen[static_cast<size_t>(id)];
  for (int id : t().stockCards) ++seen[static_cast<size_t>(id)];
  for (int id : t().wasteCards) ++seen[static_cast<size_t>(id)];
  EXPECT_EQ(seen, std::vector<int>(52, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PyramidSavedHistory,
    ::testing::Values(Damage{"CardTwice", [](PyramidUserData& s) { s.EndCardItems.push_back(s.StartCardItems.back()); }},
                      Damage{"RowOutOfRange", [](PyramidUserData& s) { s.RowCount = 9; }}),
    testing_support::DamageName());

}  // namespace
