// The vertical list view: layout from the top, scrolling without bounce, swallowing, scroll bar.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// A 400 x 500 list at (100, 100) holding five 400 x 300 pages, under a layer that listens too.
class HelpList : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    auto layerTouches = TouchAllAtOnceListener::create();
    layerTouches->onTouchesBegan = [this](const TouchList&) { ++layerDowns; };
    layer->addEventListener(layerTouches);
    list = ListView::create({400, 500});
    list->setPosition(100, 100);
    list->setPadding(13, 20, 0, 100);
    list->setScrollBarWidth(10);
    for (int i = 0; i < 5; ++i) {
      auto page = Node::create();
      page->setContentSize({400, 300});
      page->setTag(i);
      list->pushBackItem(page);
    }
    layer->addChild(list);
    h.startScene(scene);
  }
  Harness h;
  Ptr<Layer> layer;
  Ptr<ListView> list;
  int layerDowns = 0;
};

TEST_F(HelpList, ItemsStackFromTheTopInsideThePadding) {
  // 20 + 5 * 300 + 100 = 1620 high; the first page's top is 20 below the view's top.
  EXPECT_EQ(list->getMaxScrollOffset(), 1120);
  Rect first = list->getItems()[0]->getBoundingBox();
  EXPECT_EQ(first.getMinX(), 13);
  Vec2 topInView = list->convertToNodeSpace(list->getInnerContainer()->convertToWorldSpace({0, first.getMaxY()}));
  EXPECT_FLOAT_EQ(topInView.y, 480);
}

TEST_F(HelpList, DraggingScrollsAndStopsAtBothEnds) {
  h.drag({200, 200}, {200, 500}, 6);  // finger up: content up
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 300);
  h.drag({200, 200}, {200, 590}, 3);
  h.drag({200, 200}, {200, 590}, 3);
  h.drag({200, 200}, {200, 590}, 3);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 1120);  // no further than the end, no bounce
  h.drag({200, 590}, {200, 100}, 1);
  h.drag({200, 590}, {200, 100}, 1);
  h.drag({200, 590}, {200, 100}, 1);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
  list->jumpToBottom();
  list->jumpToTop();
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(HelpList, TouchesBeginningInsideAreSwallowedOthersPassOn) {
  h.tap(200, 200);
  EXPECT_EQ(layerDowns, 0);
  h.tap(50, 50);  // outside the list
  EXPECT_EQ(layerDowns, 1);
  list->setVisible(false);
  h.tap(200, 200);
  EXPECT_EQ(layerDowns, 2);
}

TEST_F(HelpList, TheWheelOverTheListScrollsItAndElsewhereDoesNothing) {
  // A 500-high view steps 500^(2/3) = 63 units a notch.
  const float step = list->getWheelStep();
  EXPECT_NEAR(step, 63.0f, 0.01f);
  int layerWheels = 0;
  auto layerWheel = WheelListener::create();
  layerWheel->onWheel = [&](Vec2, float) {
    ++layerWheels;
    return true;
  };
  layer->addEventListener(layerWheel);

  h.wheel(200, 200, -2);  // towards the user: further down the content
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 2 * step);
  EXPECT_TRUE(list->isScrollBarShown());
  h.wheel(200, 200, 0.5f);  // a touchpad's part of a notch
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 1.5f * step);
  h.wheel(200, 200, 10);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);  // the top, no bounce
  h.wheel(200, 200, -100);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 1120);
  EXPECT_EQ(layerWheels, 0);  // the list took every turn over it
  EXPECT_EQ(layerDowns, 0);   // and none of them was a touch

  h.wheel(50, 50, 3);  // beside the list
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 1120);
  EXPECT_EQ(layerWheels, 1);
  list->setVisible(false);
  h.wheel(200, 200, 3);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 1120);
  EXPECT_EQ(layerWheels, 2);
  EXPECT_EQ(layerDowns, 0);
}

TEST_F(HelpList, TheScrollBarShowsWhileScrollingAndHidesASecondLater) {
  EXPECT_FALSE(list->isScrollBarShown());
  h.drag({200, 200}, {200, 300}, 2);
  EXPECT_TRUE(list->isScrollBarShown());
  h.advance(0.9);
  EXPECT_TRUE(list->isScrollBarShown());
  h.advance(0.2);
  EXPECT_FALSE(list->isScrollBarShown());
}

TEST_F(HelpList, DrawingClipsToTheView) {
  h.frame();
  EXPECT_EQ(h.renderer().lastFrame().clips, 1u);
  EXPECT_EQ(h.renderer().clipDepth(), 0);
}

TEST_F(HelpList, RemovingTheListFromItsParentIsClean) {
  Handle<ListView> handle = list;
  h.drag({200, 200}, {200, 300}, 2);  // leaves the bar's hide timer pending
  list->removeFromParent();
  list.reset();
  EXPECT_TRUE(handle.expired());
  h.advance(2);
}

}  // namespace
