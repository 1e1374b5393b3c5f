// A saved history read back: every snapshot must be a FreeCell table before it joins the
// history, so that no undo can lay out what the resume would refuse.

#include "app/save_codec.h"
#include "tests/games/freecell/freecell_fixture.h"

using namespace freecell_testing;

namespace {

using Damage = testing_support::SnapshotDamage<FreeCellUserData>;

class FreeCellSavedHistory : public FreeCellTable, public ::testing::WithParamInterface<Damage> {};

TEST_P(FreeCellSavedHistory, EndsBeforeTheFirstSnapshotThatIsNoTable) {
  // Clubs up to the 2 on foundation 1, the 3 free at the foot of column 1; four snapshots of it,
  // the third damaged.
  Position p;
  p.foundations[1] = upTo(C, 2);
  p.columns[1] = {{C, 3}};
  fillRest(p, {1, 2, 3, 4, 5, 6, 7, 8});
  std::vector<FreeCellUserData> history;
  for (int m = 0; m <= 3; ++m) history.push_back(snapshotOf(p, m));
  GetParam().apply(history[2]);
  ASSERT_EQ(app::snapshotFault(history[2]), "");  // whole as a record: only the game can tell
  ASSERT_NE(freecell::snapshotProblem(history[2]), "");
  testing_support::writeSavedGame(history, "GameBackground_freecell");

  registerFreeCellScene();
  h.startScene(app::createGameScene(3));
  h.advance(0.35);
  EXPECT_TRUE(h.logged("Stap_2 is damaged"));
  // It resumes from the last snapshot read and undoes down to the first; no further.
  ASSERT_EQ(VFreeCellUserData.size(), 2u);
  EXPECT_EQ(t().moves, 1);
  play(hud(table::kHudUndo));
  play(hud(table::kHudUndo));
  EXPECT_EQ(t().moves, 0);
  expectHistoryInStep();
  std::vector<int> seen(52, 0);
  for (int i = 1; i <= 12; ++i)
    for (int id : pile(i)) ++seen[static_cast<size_t>(id)];
  for (int k = 1; k <= 4; ++k)
    for (const CardDataType& c : Collect_Card[k]) ++seen[static_cast<size_t>(c._WhichLine)];
  EXPECT_EQ(seen, std::vector<int>(52, 1));
  // A move onto the foundation reads only the cards there are.
  play(grip(Card{C, 3}));
  ASSERT_EQ(Collect_Card[1].size(), 3u);
  EXPECT_EQ(pos(idOf({C, 3})), foundation(1));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, FreeCellSavedHistory,
    ::testing::Values(Damage{"CardTwice",
                             [](FreeCellUserData& s) { s.RowDataDic[2].push_back(s.RowDataDic[1].back()); }},
                      Damage{"FoundationLineOutOfRange",
                             [](FreeCellUserData& s) { s.CollectCard[1].back()._WhichLine = 52; }}),
    testing_support::DamageName());

}  // namespace
