// The Klondike table's set-up and deal: the layout, the deal's timeline, the save file at set-up.

#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/plist.h"
#include "tests/games/klondike/klondike_fixture.h"
#include "tests/support/save_reading.h"

using namespace klondike_testing;

namespace {

// Cards are numbered in deal order: 1 to 24 form the stock and 25 to 52 fill the columns. The
// checks run after the last card has landed but before the turn-up, so layout is final while the
// textures are still backs.
TEST_F(KlondikeTable, TheDealLaysOutStockAndColumns) {
  start();
  h.advance(3.85);  // the last card left at 3.7 s and has arrived
  Klondike& t = k();
  EXPECT_EQ(t.stockList.size(), 24u);
  for (int n = 1; n <= 24; ++n) {
    EXPECT_EQ(t.card(n)._rowInt, 0);
    // The stock is stacked in reverse, so card 1 has z-order 24 and lies on top, while card 24 has
    // 1.
    EXPECT_EQ(t.cardSprites[n]->getLocalZOrder(), 25 - n);
    EXPECT_NEAR(t.cardSprites[n]->getPositionX(), 57.6, 0.001);
    EXPECT_NEAR(t.cardSprites[n]->getPositionY(), 970.144, 0.001);
  }
  // Index 0 is padding, which lets columns 1 to 7 index the array directly.
  const int xs[] = {0, 44, 133, 222, 311, 400, 489, 578};
  for (int n = 25; n <= 52; ++n) {
    const int i = columnOfDealt(n);
    const auto& column = t.piles[i];
    // j counts from the column's bottom card. Card 30 is third in column 3, so j is 2, which gives
    // z-order 3 and position (222, 759).
    const int j = static_cast<int>(std::find(column.begin(), column.end(), n) - column.begin());
    EXPECT_EQ(t.card(n)._rowInt, i) << n;
    EXPECT_EQ(t.cardSprites[n]->getLocalZOrder(), j + 1) << n;
    EXPECT_EQ(t.cardSprites[n]->getPosition(), engine::Vec2(xs[i], 829 - 35 * j)) << n;
    // The flag is already set on each column's last card, ahead of the face texture.
    EXPECT_EQ(t.card(n)._isReverse, n == column.back()) << n;
  }
  // Column i ends at card 24 + i(i+1)/2: column 3 at 30, column 7 at 52.
  EXPECT_EQ(t.opened, (std::vector<int>{25, 27, 30, 34, 39, 45, 52}));
  // Every card shows its back until the deal's end.
  EXPECT_EQ(h.findAll([](const engine::Node& n) { return n.describeTexture() == "Back_Img_1.png"; }).size(), 52u);

  std::vector<std::pair<int, int>> seen;
  for (const CardDataType& c : _SequenceCardDataType) seen.push_back({c._suit, c._value});
  // std::unique only finds equal neighbours, so the pairs must be sorted before it can prove that
  // no card was dealt twice.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_TRUE(_CardDataType.empty());
}

TEST_F(KlondikeTable, DealTimeline) {
  start();
  // Frames run at 60 per second, and the times noted below are running totals: 59 + 166 = 225
  // frames, or 3.75 s.
  h.frames(59);  // 0.983 s
  EXPECT_EQ(count("playcard.mp3"), 0);
  h.frames(166);  // 3.75 s
  EXPECT_EQ(count("playcard.mp3"), 28);
  std::vector<int64_t> dealt;
  for (const auto& r : h.audio().records())
    if (r.file == "playcard.mp3") dealt.push_back(r.timeMs);
  // 28 cards leave 100 ms apart, so the last goes at 1000 + 27 * 100 = 3700 ms. The 17 ms
  // tolerance is about one frame.
  EXPECT_NEAR(static_cast<double>(dealt.front()), 1000, 17);
  EXPECT_NEAR(static_cast<double>(dealt.back()), 3700, 17);
  EXPECT_NEAR(static_cast<double>(dealt[1] - dealt[0]), 100, 17);

  // No deal is scripted here, so the expected face is built from whichever card was dealt.
  auto faceOf = [&](int n) {
    const CardDataType& c = k().card(n);
    return "Play_Card_1_" + std::to_string(c._suit) + "_" + std::to_string(c._value) + ".png";
  };
  h.frames(18);  // 4.05 s: the turn-up has begun, no face yet
  EXPECT_EQ(k().cardSprites[25]->describeTexture(), "Back_Img_1.png");
  h.frames(6);  // 4.15 s
  for (int n : k().opened) EXPECT_EQ(k().cardSprites[n]->describeTexture(), faceOf(n)) << n;

  // Touches and the clock's first tick come back at 7 s; the first tick shows 00:00.
  h.frames(168);  // 6.95 s
  EXPECT_EQ(timeCouter, 0);
  // A tap takes two frames, so the single frame after it lands exactly on 7.0 s.
  h.tap(stockPoint());  // down at 6.967 s: still locked
  EXPECT_EQ(k().TapCardInt, 0);
  h.frames(1);  // 7.0 s
  // The counter is already 1 while the label reads 00:00, so the label shows the value from before
  // the increment.
  EXPECT_EQ(timeCouter, 1);
  EXPECT_EQ(k().timeLabel->getString(), "00:00");
  h.tap(stockPoint());
  EXPECT_EQ(k().TapCardInt, 1);
}

TEST_F(KlondikeTable, TheDealEndsBeforeTheGameBecomesResumableInTheSameFrame) {
  start();
  while (VKlondikeUserData.empty()) h.frame();
  // This frame ran the deal's end (snapshot 0 and a save) and then the resumable flag.
  EXPECT_NEAR(static_cast<double>(engine::Director::instance().getTotalTicks()) / engine::kTicksPerSecond, 4.0, 0.02);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  EXPECT_EQ(VKlondikeUserData[0].moves, 0);
  EXPECT_EQ(h.store().getInt("GameBackground_Klondike"), 1);
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Klondike);
  ASSERT_TRUE(game);
  // Snapshot 0 is in memory but not in the file, which is how the test tells that the save ran
  // before the flag was set.
  EXPECT_FALSE(game->dict("Stap_0"));
}

TEST_F(KlondikeTable, TheDealMarksTheFileAndKeepsTheRest) {
  // The file must exist before start(), with values that differ from a new deal's, so that kept
  // and reset entries can be told apart.
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(
      app::savePath(app::Game::Klondike),
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Klondike</key><dict>"
      "<key>IsFirstTime</key><string>0</string><key>timeCouter</key><string>65</string>"
      "<key>LoopMove</key><string>3</string><key>Other</key><string>kept</string></dict></dict></plist>"));
  start();
  std::optional<engine::plist::Dict> game = testing_support::readGameDict(app::Game::Klondike);
  ASSERT_TRUE(game);
  EXPECT_EQ(app::readIsFirstTime(app::Game::Klondike), 1);
  // The file keeps its 65 even though the running clock below starts from 0.
  EXPECT_EQ(app::readTimeCouter(app::Game::Klondike), 65);
  EXPECT_EQ(game->text("Other"), "kept");
  // A new deal starts its own clock and undo floor.
  EXPECT_EQ(timeCouter, 0);
  EXPECT_EQ(LoopMove, 0);
  EXPECT_EQ(k().timeLabel->getString(), "00:00");
  // With no moves made and the floor at 0 there is nothing to undo, so the button is dimmed.
  EXPECT_EQ(k().hudButtons[6]->getOpacity(), 150);
  EXPECT_FALSE(k().autoButton->isVisible());
}

TEST_F(KlondikeTable, AMissingSaveFileDealsAndWritesACompleteOne) {
  ASSERT_FALSE(engine::FileUtils::isFileExist(app::savePath(app::Game::Klondike)));
  // The flag claims a resumable game, yet without a file the table must still deal.
  h.store().setInt("GameBackground_Klondike", 1);
  start();
  EXPECT_EQ(k().stockList.size(), 24u);
  engine::plist::Dict root = engine::plist::readFile(app::savePath(app::Game::Klondike));
  ASSERT_TRUE(root.dict("Klondike"));
  EXPECT_EQ(root.dict("Klondike")->text("IsFirstTime"), "1");
}

TEST_F(KlondikeTable, RankGroupedDeckForDealVariantTwo) {
  KlondikePlay = 2;
  // Scripted zeros replace the random draws and leave the deck in its built order, so each card
  // can be predicted from its number.
  engine::Random::instance().scriptGetRandom(std::vector<int>(52, 0));
  start();
  for (int n = 1; n <= 52; ++n) {
    // Four suits per rank: card 6 has value 5 / 4 + 1 = 2 and suit 5 % 4 + 1 = 2.
    EXPECT_EQ(k().card(n)._value, (n - 1) / 4 + 1) << n;
    EXPECT_EQ(k().card(n)._suit, (n - 1) % 4 + 1) << n;
    EXPECT_EQ(k().card(n)._WhichLine, n);
  }
  // This deck still holds its 52 cards after dealing, unlike _CardDataType, which the first test
  // finds empty.
  EXPECT_TRUE(_CardDataTypeD.size() == 52u);
}

}  // namespace
