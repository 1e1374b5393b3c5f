// A saved history read back: every snapshot must be a Klondike table before it joins the
// history, so that no undo can lay out what the resume would refuse.

#include "app/save_codec.h"
#include "games/klondike/klondike_rules.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

using Damage = testing_support::SnapshotDamage<KlondikeUserData>;

class KlondikeSavedHistory : public KlondikeTable, public ::testing::WithParamInterface<Damage> {};

TEST_P(KlondikeSavedHistory, EndsBeforeTheFirstSnapshotThatIsNoTable) {
  // The ace and 2 of clubs lie on foundation 1 and the 3 of clubs is alone, face up, in column 1,
  // so the last move of the test has a card ready to go up.
  Position p;
  p.foundations[1] = upTo(C, 2);
  p.columns[1] = {{{C, 3}, true}};
  fillRest(p, {2, 3, 4, 5, 6, 7});
  std::vector<KlondikeUserData> history(4, snapshotOf(p));
  // The snapshots differ only in their move count, so k().moves tells which one is on the table.
  for (int m = 0; m <= 3; ++m) history[static_cast<size_t>(m)].moves = m;
  GetParam().apply(history[2]);
  // The damage has to pass the general check and fail Klondike's own, or the test would not reach
  // the check it is about.
  ASSERT_EQ(app::snapshotFault(history[2]), "");
  ASSERT_NE(klondike::snapshotProblem(history[2]), "");
  testing_support::writeSavedGame(history, "GameBackground_Klondike");

  registerKlondikeScene();
  h.startScene(app::createGameScene(1));
  h.advance(2.05);
  EXPECT_TRUE(h.logged("Stap_2 is damaged"));
  // Index 2 is damaged and index 3, though intact, goes with it: the history keeps 0 and 1, and
  // the game resumes at move 1. The first undo reaches move 0 and the second finds the floor.
  ASSERT_EQ(VKlondikeUserData.size(), 2u);
  EXPECT_EQ(k().moves, 1);
  play(hud(table::kHudUndo));
  play(hud(table::kHudUndo));
  EXPECT_EQ(k().moves, 0);
  expectHistoryInStep();
  std::vector<int> seen(53, 0);
  for (int i = 1; i <= 7; ++i)
    for (int n : k().piles[i]) ++seen[static_cast<size_t>(n)];
  for (int f = 1; f <= 4; ++f)
    for (const CardDataType& c : Collect_Card[f]) ++seen[static_cast<size_t>(c._WhichLine)];
  for (int n : k().stockList) ++seen[static_cast<size_t>(n)];
  EXPECT_EQ(std::vector<int>(seen.begin() + 1, seen.end()), std::vector<int>(52, 1));
  // A move onto the foundation reads only the cards there are.
  play(grip(numberOf({C, 3})));
  ASSERT_EQ(Collect_Card[1].size(), 3u);
  EXPECT_EQ(pos(numberOf({C, 3})), foundation(1));
}

// The line number 53 is one past the highest card number, 52.
INSTANTIATE_TEST_SUITE_P(
    Damages, KlondikeSavedHistory,
    ::testing::Values(Damage{"CardTwice",
                             [](KlondikeUserData& s) { s.RowDataDic[2].push_back(s.RowDataDic[1].back()); }},
                      Damage{"FoundationLineOutOfRange",
                             [](KlondikeUserData& s) { s.CollectCard[1].back()._WhichLine = 53; }}),
    testing_support::DamageName());

}  // namespace
