// The set-up and the deal: where the cards land and when, what the deal's end starts, what it
// saves, and what the table takes from the save file.

#include "app/solitaire_app.h"
#include "engine/plist.h"
#include "table/texts.h"
#include "tests/games/spider/spider_fixture.h"
#include "tests/support/save_reading.h"

using namespace spider_testing;

namespace {

TEST_F(SpiderTable, TheDealLaysOutTenColumnsAndFiveStockPiles) {
  scriptDeal({{50, 7}, {59, 13}});
  startPlaying();
  Spider& t = k();
  for (int c = 1; c <= kColumnCount; ++c) {
    const std::vector<int>& column = t.piles[c];
    ASSERT_EQ(column.size(), c <= 4 ? 6u : 5u) << c;
    for (size_t j = 0; j < column.size(); ++j) {
      EXPECT_EQ(t.card(column[j])._isReverse, j + 1 == column.size()) << c << " " << j;
      EXPECT_EQ(t.card(column[j])._rowInt, c);
      // The first card of each column at the deal's spot, each next one 15 lower.
      EXPECT_EQ(pos(column[j]), engine::Vec2(dealCardX(c), 829.0f - 15 * static_cast<float>(j))) << c << " " << j;
      EXPECT_EQ(t.cardSprites[static_cast<size_t>(column[j])]->getLocalZOrder(), static_cast<int>(j) + (c <= 4 ? 1 : 2));
    }
    EXPECT_EQ(column.back(), 50 + c - 1);
  }
  EXPECT_EQ(t.piles[1].front(), 100);
  EXPECT_EQ(t.piles[5].front(), 94);
  for (int p = 1; p <= kStockPileSize / 2; ++p) {
    const std::vector<int>& pile = t.piles[kColumnCount + p];
    ASSERT_EQ(pile.size(), 10u);
    EXPECT_EQ(pile.front(), (p - 1) * 10);
    EXPECT_EQ(pos(pile.back()), stockPosition(p));
  }
  EXPECT_EQ(t.cardSprites[59]->getTexture()->name(), "Play_Card_1_4_13.png");
  EXPECT_EQ(t.cardSprites[58]->getTexture()->name().rfind("Play_Card_", 0), 0u);
  EXPECT_EQ(t.cardSprites[60]->getTexture()->name(), "Back_Img_1.png");
  EXPECT_EQ((std::vector<int>(t.opened.begin(), t.opened.end())),
            (std::vector<int>{59, 58, 57, 56, 55, 54, 53, 52, 51, 50}));
  EXPECT_EQ(SpiderWhichBoxSelect, 5);
  EXPECT_EQ(t.score, 500);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(t.runsDone, 0);
  EXPECT_EQ(t.rowGap, 30);
  EXPECT_EQ(t.scoreLabel->getString(), "500");
  ASSERT_EQ(VSpiderUserData.size(), 1u);
  EXPECT_EQ(VSpiderUserData[0].Score, 500);
  EXPECT_EQ(VSpiderUserData[0].NumberofUpRow, 5);
  EXPECT_EQ(t.hudButtons[table::kHudUndo]->getOpacity(), table::kButtonDimmed);
}

TEST_F(SpiderTable, TheDealsTimeline) {
  // The 7 on column 1 fits only the 8 on column 10.
  scriptDeal({{50, 7}, {51, 2}, {52, 2}, {53, 2}, {54, 2}, {55, 2}, {56, 2}, {57, 2}, {58, 2}, {59, 8}});
  start();
  Spider& t = k();
  h.advance(1.02);
  EXPECT_EQ(count("playcard.mp3"), 1);
  h.advance(11.0);  // 12.02 s: every card has flown, nothing is saved yet
  EXPECT_EQ(count("playcard.mp3"), 104);
  EXPECT_TRUE(VSpiderUserData.empty());
  EXPECT_EQ(t.scoreLabel->getString(), "0");
  h.advance(0.5);  // 12.52 s: snapshot 0, the save, the turn-up
  EXPECT_EQ(VSpiderUserData.size(), 1u);
  EXPECT_EQ(app::readTotalmoves(app::Game::Spider), 0);
  EXPECT_EQ(app::readLoopMove(app::Game::Spider), 0);
  EXPECT_EQ(t.scoreLabel->getString(), "500");

  // A tap that would move the 7 onto the 8 does nothing until 15.5 s.
  h.advance(2.5);
  h.tap(grip(50));
  h.advance(0.5);
  EXPECT_EQ(t.piles[1].back(), 50);
  EXPECT_EQ(t.timeLabel->getString(), "00:00");
  h.advance(1.1);  // 16.6 s: the clock's second tick
  EXPECT_EQ(t.timeLabel->getString(), "00:01");
  h.tap(grip(50));
  h.advance(0.5);
  EXPECT_EQ(t.piles[10].back(), 50);
}

TEST_F(SpiderTable, TheBackKeyWorksFromOneSecondOn) {
  start();
  h.advance(0.9);
  h.back();
  h.advance(0.1);
  EXPECT_TRUE(shown<Spider>());
  h.advance(0.2);
  h.back();
  h.frames(2);
  EXPECT_FALSE(dynamic_cast<Spider*>(h.runningScene()->getChildren().front().get()));
}

TEST_F(SpiderTable, OnlyTheClockComesFromTheSaveFile) {
  // An older, longer game in the save file, with an undo floor.
  VSpiderUserData.load(std::vector<SpiderUserData>(6, SpiderUserData{}));
  ASSERT_TRUE(app::copyTemplate(app::Game::Spider));
  timeCouter = 75;
  LoopMove = 5;
  SolitaireApp::InsertDataToPlist();
  VSpiderUserData.clear();
  timeCouter = LoopMove = 0;
  startPlaying();
  Spider& t = k();
  EXPECT_EQ(t.timeLabel->getString(), "01:15");  // its first tick shows the saved time
  EXPECT_EQ(LoopMove, 0);
  EXPECT_EQ(VSpiderUserData.size(), 1u);
  EXPECT_EQ(app::readTotalmoves(app::Game::Spider), 0);
  EXPECT_EQ(app::readLoopMove(app::Game::Spider), 0);
  EXPECT_EQ(app::readIsFirstTime(app::Game::Spider), 1);
  // The snapshots past this deal's one stay in the file.
  const std::optional<engine::plist::Dict> spider = testing_support::readGameDict(app::Game::Spider);
  ASSERT_TRUE(spider);
  EXPECT_TRUE(spider->contains("Stap_3"));
}

}  // namespace
