// The Pyramid table's set-up and deal: where the cards land and when, the deal's end with its
// first snapshot and the resumable flag, and the choice between dealing and resuming.

#include "app/solitaire_app.h"
#include "engine/plist.h"
#include "tests/games/pyramid/pyramid_fixture.h"
#include "tests/support/save_reading.h"

using namespace pyramid_testing;

namespace {

TEST_F(PyramidTable, TheDealLaysTheRowsOutCardByCardAndEndsAtFourSeconds) {
  scriptDeal({});
  start();
  Pyramid& p = t();
  EXPECT_FALSE(p.touchListener->isEnabled());
  const int xs[8][7] = {{},
                        {307},
                        {264, 353},
                        {221, 310, 399},
                        {178, 267, 356, 445},
                        {135, 224, 313, 402, 491},
                        {92, 181, 270, 359, 448, 537},
                        {49, 138, 227, 316, 405, 494, 583}};
  const int ys[8] = {0, 920, 865, 810, 755, 700, 645, 590};
  for (int id = 0; id < 28; ++id) {
    const int r = pyramid::rowOfId(id);
    EXPECT_EQ(pyramid::pyramidSlot(id), (engine::Vec2(xs[r][id - pyramid::firstIdOfRow(r)], ys[r]))) << id;
    EXPECT_EQ(p.cardSprites[id]->getLocalZOrder(), r);
  }
  for (int id = 28; id < 52; ++id) EXPECT_EQ(p.cardSprites[id]->getLocalZOrder(), 52 - id);
  EXPECT_EQ(p.stockBase->getPosition(), pyramid::at({0.24f, 0.35f}));
  EXPECT_EQ(p.drawButton->getPosition(), pyramid::at({0.47f, 0.194f}));

  // The last card leaves at 3.7 s and lands at 3.8 s; one "playcard" 0.1 s apart for each card.
  h.advance(3.65);
  EXPECT_EQ(count("playcard.mp3"), 27);
  EXPECT_EQ(pos(25), pyramid::pyramidSlot(25));
  EXPECT_EQ(pos(27), pyramid::at({0.24f, 0.35f}));
  h.advance(0.07);  // 3.72 s
  EXPECT_EQ(count("playcard.mp3"), 28);
  EXPECT_NE(pos(27), pyramid::at({0.24f, 0.35f}));
  EXPECT_NE(pos(27), pyramid::pyramidSlot(27));
  h.advance(0.1);  // 3.82 s
  EXPECT_EQ(pos(27), pyramid::pyramidSlot(27));
  EXPECT_TRUE(VPyramidUserData.empty());
  EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), 0);

  // The deal's end: the first snapshot, a save that is gated out, then the resumable flag.
  h.advance(0.2);
  ASSERT_EQ(VPyramidUserData.size(), 1u);
  EXPECT_EQ(VPyramidUserData[0].moves, 0);
  EXPECT_EQ(VPyramidUserData[0].RowCount, 7);
  EXPECT_EQ(VPyramidUserData[0].Swipint, 2);
  EXPECT_EQ(h.store().getInt("GameBackground_pyramid"), 1);
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Pyramid);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->text("IsFirstTime"), "1");
  EXPECT_FALSE(game->contains("Stap_0"));

  h.advance(0.3);
  for (int id = 0; id <= 28; ++id) EXPECT_TRUE(faceUp(id)) << id;
  for (int id = 29; id < 52; ++id) EXPECT_FALSE(faceUp(id)) << id;
  EXPECT_FALSE(p.touchListener->isEnabled());
  h.advance(2.75);  // 7.07 s
  EXPECT_TRUE(p.touchListener->isEnabled());
  EXPECT_EQ(timeCouter, 1);  // the first tick 3 s after the deal's end
  EXPECT_EQ(p.recycleLabel->getString(), "2");
}

TEST_F(PyramidTable, TheSecondDealModeShufflesTheRankGroupedDeck) {
  PyramidPlay = 2;
  std::vector<int> firsts(52, 0);  // always the first card left: the starting order itself
  engine::Random::instance().scriptGetRandom(firsts);
  start();
  for (int id = 0; id < 52; ++id) {
    EXPECT_EQ(t().card(id)._value, id / 4 + 1) << id;
    EXPECT_EQ(t().card(id)._suit, id % 4 + 1) << id;
  }
  ASSERT_EQ(_CardDataTypeD.size(), 52u);
}

TEST_F(PyramidTable, ItDealsUnlessTheSaveAndTheFlagBothSayResume) {
  struct Case {
    const char* isFirstTime;  // nullptr: absent
    int flag;
    bool resumes;
  } cases[] = {{nullptr, 1, false}, {"0", 1, false}, {"1", 0, false}, {"1", 1, true}};
  for (const Case& c : cases) {
    freshCore();
    Position saved;
    saved.draw(3);
    VPyramidUserData.load({laidOut(saved)});
    if (c.isFirstTime) app::writeGameString(app::Game::Pyramid, "IsFirstTime", c.isFirstTime);
    h.store().setInt("GameBackground_pyramid", c.flag);
    start();
    h.advance(0.1);
    EXPECT_EQ(t().wasteCards.size(), c.resumes ? 3u : 0u) << c.isFirstTime << " " << c.flag;
    EXPECT_EQ(VPyramidUserData.size(), c.resumes ? 1u : 0u);
    std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Pyramid);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->text("IsFirstTime"), "1");
  }
}

}  // namespace
