// Image menu items: which presses count.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// Four 80 x 80 items stacked at (388, 505) as a fold-out panel builds them, the toggle on top.
class SettingsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    h.addImage("setting_1.png", 80, 80);
    h.addImage("setting_1_on.png", 80, 80);
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto touches = TouchAllAtOnceListener::create();
    // Counts the touches that get past the menu. A press taken by an item must leave this number
    // as it was.
    touches->onTouchesBegan = [this](const TouchList&) { ++layerDowns; };
    layer->addEventListener(touches);
    scene->addChild(layer);
    menu = Menu::create();
    // All four items get the same z, so the last one added lies on top. Adding from 4 down to 1
    // makes item 1 the topmost, with 2, 3 and 4 beneath it.
    for (int i = 4; i >= 1; --i) {
      auto item = MenuItemImage::create("setting_1.png", "setting_1_on.png",
                                        [this](MenuItemImage* sender) { pressed.push_back(sender->getTag()); });
      item->setTag(100 + i);
      item->setPosition(388, 505);
      menu->addChild(item);
      items[i] = item;
    }
    menu->setPosition(0, 0);
    layer->addChild(menu);
    h.startScene(scene);
  }
  // Declared first and so destroyed last, after the node pointers below it.
  Harness h{{.fixtureResources = true}};
  Ptr<Menu> menu;
  // Index 0 stays null, so that items 1 to 4 match the tags 101 to 104.
  Ptr<MenuItemImage> items[5];
  std::vector<int> pressed;
  int layerDowns = 0;
};

TEST_F(SettingsPanel, APressOnTheTopmostItemRunsItsCallbackOnRelease) {
  h.touchDown(390, 510);
  h.frame();
  EXPECT_TRUE(items[1]->isSelected());
  // The press alone only selects the item. The callback waits for the release.
  EXPECT_TRUE(pressed.empty());
  h.touchUp(390, 510);
  h.frame();
  EXPECT_EQ(pressed, (std::vector<int>{101}));
  EXPECT_FALSE(items[1]->isSelected());
  EXPECT_EQ(layerDowns, 0);  // swallowed
}

TEST_F(SettingsPanel, HiddenDisabledOrZeroScaleItemsAreNeverHit) {
  struct Case {
    const char* name;
    void (*prepare)(MenuItemImage&);
  };
  for (const Case& c : {Case{"hidden", [](MenuItemImage& i) { i.setVisible(false); }},
                        Case{"disabled", [](MenuItemImage& i) { i.setEnabled(false); }},
                        Case{"scale 0", [](MenuItemImage& i) { i.setScale(0); }}}) {
    // The cases share one fixture, so every item is first shown, enabled and at full size again.
    // Otherwise the state left by one case would decide the next.
    for (int i = 1; i <= 4; ++i) {
      items[i]->setVisible(true);
      items[i]->setEnabled(true);
      items[i]->setScale(1);
    }
    for (int i = 1; i <= 3; ++i) c.prepare(*items[i]);
    pressed.clear();
    h.tap(388, 505);
    EXPECT_EQ(pressed, (std::vector<int>{104})) << c.name;  // the press falls through to item 4
    c.prepare(*items[4]);
    pressed.clear();
    // Taken just before the tap because the count keeps growing from case to case.
    int downs = layerDowns;
    h.tap(388, 505);
    EXPECT_TRUE(pressed.empty()) << c.name;
    EXPECT_EQ(layerDowns, downs + 1) << c.name;  // a touch that hits no item passes on
  }
}

TEST_F(SettingsPanel, SlidingOffTheItemBeforeReleaseCancelsThePress) {
  // The press lands on item 1 and ends far outside its 80 x 80 box, so the release must both skip
  // the callback and clear the selection.
  h.drag({388, 505}, {100, 100}, 2);
  EXPECT_TRUE(pressed.empty());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(items[i]->isSelected());
}

TEST_F(SettingsPanel, ADisabledMenuOrAHiddenMenuTakesNothing) {
  menu->setEnabled(false);
  h.tap(388, 505);
  // Enabled again before it is hidden, so that the second tap tests visibility alone. Both taps
  // reach the layer, which makes 2.
  menu->setEnabled(true);
  menu->setVisible(false);
  h.tap(388, 505);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(layerDowns, 2);
}

TEST_F(SettingsPanel, ThePictureCanChange) {
  h.addImage("Setting_3_off.png", 90, 70);
  // The new picture is 90 x 70 against the old 80 x 80, so the content size shows that the item
  // took its measure from the new image.
  items[3]->setNormalImage("Setting_3_off.png");
  EXPECT_EQ(items[3]->describeTexture(), "Setting_3_off.png");
  EXPECT_EQ(items[3]->getContentSize(), Size(90, 70));
}

}  // namespace
