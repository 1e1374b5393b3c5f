// The help screen: its tabs and page lists, and leaving it.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/director.h"
#include "screens/help_screen.h"
#include "tests/screens/screens_fixture.h"

namespace {

using engine::Director;

class Help : public screens_testing::ScreensTest {
 protected:
  // A table with the help screen pushed over it.
  Help_Screen* openOver(int level) {
    // Set before the help scene is created, because the opening tab comes from it.
    level_int = level;
    table = screens_testing::standInTable(level);
    h.startScene(table);
    h.frame();
    Director::instance().pushScene(Help_Screen::createScene());
    h.frame();
    return layer<Help_Screen>();
  }
  // The pictures of the list's items, in order.
  static std::vector<std::string> pictures(const Help_Screen* help) {
    std::vector<std::string> out;
    for (const engine::NodePtr& item : help->pageList()->getItems()) {
      // The picture has to be an item's first child; the lines between pages are items of the same
      // shape.
      out.push_back(item->getChildren().front()->describeTexture());
    }
    return out;
  }
  engine::ScenePtr table;
};

TEST_F(Help, OpensOnTheTabOfTheGameWithItsPagesEachFollowedByALine) {
  Help_Screen* help = openOver(2);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->currentTab(), 2);
  EXPECT_EQ(help->tabButton(2)->describeTexture(), "Help_Btn_2_1.png");
  // The current tab is lifted to 10, above the others, which keep their own number as z-order.
  EXPECT_EQ(help->tabButton(2)->getLocalZOrder(), 10);
  EXPECT_EQ(help->tabButton(3)->describeTexture(), "Help_Btn_3.png");
  EXPECT_EQ(help->tabButton(3)->getLocalZOrder(), 3);
  std::vector<std::string> items = pictures(help);
  // Seven pages, each with its line: page n sits at index 2(n - 1), so the seventh is at 12.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[0], "Help_Sprite_2_1.png");
  EXPECT_EQ(items[1], "Hint_Line.png");
  EXPECT_EQ(items[12], "Help_Sprite_2_7.png");
  // An item is its picture's height and 30 more.
  EXPECT_EQ(help->pageList()->getItems()[0]->getContentSize().height, 300 + 30);
}

TEST_F(Help, AnotherTabShowsItsListFromTheTopAndTheCurrentTabDoesNothing) {
  Help_Screen* help = openOver(1);
  tapOn(help->tabButton(3));
  EXPECT_EQ(help->currentTab(), 3);
  EXPECT_EQ(pictures(help).size(), 26u);
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"tap button.mp3"});
  EXPECT_EQ(help->tabButton(1)->describeTexture(), "Help_Btn_1.png");
  EXPECT_EQ(help->tabButton(3)->getLocalZOrder(), 10);

  h.advance(0.6);
  help->pageList()->scrollBy(400);
  engine::ListView* list = help->pageList();
  tapOn(help->tabButton(3));
  h.advance(0.6);
  // The same list object with its offset intact shows that tapping the current tab rebuilds
  // nothing.
  EXPECT_EQ(help->pageList(), list);
  EXPECT_EQ(list->getScrollOffset(), 400);
  EXPECT_EQ(h.sounds().size(), 1u);

  tapOn(help->tabButton(1));
  std::vector<std::string> items = pictures(help);
  EXPECT_EQ(items.size(), 18u);
  // No page of the previous tab may remain in the new list.
  for (const std::string& item : items) EXPECT_EQ(item.find("Help_Sprite_3_"), std::string::npos) << item;
  EXPECT_EQ(help->pageList()->getScrollOffset(), 0);
}

TEST_F(Help, TheWheelScrollsThePagesUnderThePointerAndNothingElse) {
  Help_Screen* help = openOver(3);
  engine::ListView* list = help->pageList();
  const engine::Vec2 overPages = centreOf(list);
  h.wheel(overPages.x, overPages.y, -2);
  // A negative wheel value moves down the pages, one wheel step per unit; the positive turn below
  // takes one step back.
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 2 * list->getWheelStep());
  h.wheel(overPages.x, overPages.y, 1);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getWheelStep());
  // Over a tab the wheel is no press: no sound, no tab change, the list stays.
  const engine::Vec2 overTab = centreOf(help->tabButton(1));
  h.wheel(overTab.x, overTab.y, 3);
  EXPECT_EQ(help->currentTab(), 3);
  EXPECT_EQ(help->pageList(), list);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getWheelStep());
  EXPECT_TRUE(h.sounds().empty());
}

TEST_F(Help, TheBackKeyIsHeardAfterASecondAndPopsAtOnce) {
  openOver(4);
  // At 0.8 s the key is still ignored; the further 0.3 s passes the one-second mark.
  h.advance(0.8);
  h.back();
  EXPECT_TRUE(layer<Help_Screen>());
  h.advance(0.3);
  h.back();
  EXPECT_EQ(running(), table.get());
  EXPECT_TRUE(h.sounds().empty());
}

TEST_F(Help, TheBackButtonPopsOnceEvenWithABackKeyDuringItsPress) {
  Help_Screen* help = openOver(5);
  // Waits until the back key is heard, so that it can cut into the button's press.
  h.advance(1.1);
  tapOn(help->backButton());
  h.advance(0.2);
  h.back();  // pops at once
  EXPECT_EQ(running(), table.get());
  h.advance(0.5);  // the press ends: no second pop
  EXPECT_EQ(running(), table.get());
  // A second pop would take the table off too and leave the stack empty.
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_FALSE(Director::instance().hasEnded());
}

TEST_F(Help, TheTableBelowResumesWhereItStood) {
  level_int = 1;
  table = screens_testing::standInTable(1);
  double ranAfter = -1;
  double start = 0;
  h.startScene(table);
  start = now();
  // The timer lives on the table's layer, so it counts only while the table runs; the lambda
  // writes to locals that outlive it in this test.
  table->getChildren().front()->scheduleOnce([&](float) { ranAfter = now() - start; }, 1.0f, "later");
  h.advance(0.5);
  Director::instance().pushScene(Help_Screen::createScene());
  h.advance(2.0);
  // 2.5 s have passed, but the one-second timer has not fired, because the covered table stands
  // still.
  EXPECT_LT(ranAfter, 0);
  Help_Screen* help = layer<Help_Screen>();
  tapOn(help->backButton());
  h.advance(1.0);
  // 0.5 s before the push, 2 s covered, 0.4 s of the press, then the remaining 0.5 s.
  EXPECT_NEAR(ranAfter, 3.4, 0.1);
}

TEST_F(Help, AGameOutsideTheFiveOpensTheFirstTab) {
  // 20 matches no tab, so the screen falls back to the first, whose nine pages and their lines
  // make 18 items.
  Help_Screen* help = openOver(20);
  EXPECT_EQ(help->currentTab(), 1);
  EXPECT_EQ(pictures(help).size(), 18u);
}

}  // namespace
