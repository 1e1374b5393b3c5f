// The hint button: the first column whose whole run can move shows it, else the stock pile
// dealt next glows, else the no-move popup opens. A hint changes nothing on the table.

#include "tests/games/spider/spider_fixture.h"

using namespace spider_testing;

namespace {

// No column can move anything: a lone King heads each.
Position stuck() {
  Position p;
  for (int c = 1; c <= kColumnCount; ++c) p.columns[c] = up({13});
  return p;
}

struct Shown {
  int column;  // the column whose run slides; 0 none
  engine::Vec2 to;
};

class SpiderHints : public SpiderTable {
 protected:
  // Presses the hint button and follows the first card that slides away, at the top of its slide.
  Shown hint() {
    std::vector<engine::Vec2> before;
    for (int id = 0; id < kCardCount; ++id) before.push_back(pos(id));
    h.tap(hud(table::kHudHint));
    h.advance(0.5);
    for (int c = 1; c <= kColumnCount; ++c)
      for (int id : k().piles[c])
        if (pos(id) != before[static_cast<size_t>(id)]) return {c, pos(id)};
    return {0, {}};
  }
};

TEST_F(SpiderHints, TheFirstColumnWithAMoveShowsItWithoutChangingAnything) {
  Position p = stuck();
  p.columns[3] = up({12, 9, 8});
  p.columns[5] = up({12, 10});
  p.columns[6] = {};
  p.columns[7] = up({12, 5});
  p.columns[8] = up({6});
  p.columns[9] = up({10});
  startAt(p);
  Spider& t = k();
  const int nine = at(3, 1), eight = at(3, 2);
  const engine::Vec2 nineHome = pos(nine), eightHome = pos(eight);
  const int nineZ = t.cardSprites[static_cast<size_t>(nine)]->getLocalZOrder();
  const Shown s = hint();
  // Column 3 before column 7; its whole run, to column 5 before column 9 and the empty 6.
  EXPECT_EQ(s.column, 3);
  EXPECT_EQ(pos(nine), pos(top(5)) - engine::Vec2(0, 30));
  EXPECT_EQ(pos(eight), pos(top(5)) - engine::Vec2(0, 60));
  EXPECT_TRUE(t.cardGlows[static_cast<size_t>(nine)]->isVisible());
  h.advance(0.4);
  EXPECT_EQ(pos(nine), nineHome);
  EXPECT_EQ(pos(eight), eightHome);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(nine)]->getLocalZOrder(), nineZ);
  EXPECT_EQ(t.cardSprites[static_cast<size_t>(eight)]->getLocalZOrder(), nineZ + 1);
  EXPECT_FALSE(t.cardGlows[static_cast<size_t>(nine)]->isVisible());
  EXPECT_EQ(count("Hint_Sound.mp3"), 1);
  EXPECT_EQ(t.score, 500);
  EXPECT_EQ(t.moves, 0);
  EXPECT_EQ(VSpiderUserData.size(), 1u);
  EXPECT_EQ(t.piles[3].size(), 3u);
}

TEST_F(SpiderHints, ARunThatCouldMoveOnlyInPartIsNotHinted) {
  Position p = stuck();
  p.columns[2] = up({12, 9, 7, 6});  // the 9 greyed; the 7 has no target, though its 6 has
  p.columns[7] = up({13, 7});
  startAt(p);
  EXPECT_EQ(hint().column, 0);
  // The stock is used up: the no-move popup.
  h.advance(1);
  EXPECT_TRUE(k().noMovePopupOpen());
  EXPECT_EQ(k().noMovePopup.noMoveLabel->getString(),
            "No useful move detected. Do you want to replay or start a new game?");
  EXPECT_FALSE(k().noMovePopup.noMoveButtons[1]->isVisible());
}

TEST_F(SpiderHints, AKingRunHeadingItsColumnIsNeverHinted) {
  Position p = stuck();
  p.columns[3] = down({13}) + run(13, 11);  // a King by value at the head, face down
  p.columns[4] = {};
  startAt(p);
  EXPECT_EQ(hint().column, 0);
  p.columns[3] = down({12}) + run(13, 11);
  startAt(p);
  EXPECT_EQ(hint().column, 3);
}

TEST_F(SpiderHints, WithNoMoveTheStockPileDealtNextGlows) {
  Position p = stuck();
  p.stockLeft = 3;
  startAt(p);
  Spider& t = k();
  h.tap(hud(table::kHudHint));
  h.frames(2);
  engine::NodePtr glow = t.getChildByTag(kStockGlowTag);
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->getPosition(), stockPosition(3));
  EXPECT_FALSE(t.noMovePopupOpen());
  h.advance(1.5);
  EXPECT_TRUE(t.getChildByTag(kStockGlowTag));
  // A tap on that pile takes the glow away and deals.
  h.tap(stockPoint());
  EXPECT_FALSE(t.getChildByTag(kStockGlowTag));
  h.advance(3.6);
  EXPECT_EQ(SpiderWhichBoxSelect, 2);
}

}  // namespace
