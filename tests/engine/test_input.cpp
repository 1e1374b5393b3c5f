// Touch and key delivery: who receives, when nothing is delivered, one finger at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// A scene whose layer records every touch and key it gets.
struct RecordingScene {
  // The handlers capture this, so an instance has to stay where it was built, neither copied nor
  // moved, while its listeners can still be called.
  ScenePtr scene = Scene::create();
  Ptr<Layer> layer = Layer::create();
  std::shared_ptr<TouchAllAtOnceListener> touches = TouchAllAtOnceListener::create();
  std::shared_ptr<KeyListener> keys = KeyListener::create();
  std::vector<std::string> got;

  RecordingScene() {
    scene->addChild(layer);
    touches->onTouchesBegan = [this](const TouchList& t) { got.push_back("down " + where(t)); };
    touches->onTouchesMoved = [this](const TouchList& t) { got.push_back("move " + where(t)); };
    touches->onTouchesEnded = [this](const TouchList& t) { got.push_back("up " + where(t)); };
    keys->onKeyReleased = [this](int code) { got.push_back("key " + std::to_string(code)); };
    layer->addEventListener(touches);
    layer->addEventListener(keys);
  }
  // Formats the last touch of the list, cutting the coordinates to whole numbers. The list must
  // not be empty.
  static std::string where(const TouchList& t) {
    return std::to_string(static_cast<int>(t.back().getLocation().x)) + "," +
           std::to_string(static_cast<int>(t.back().getLocation().y));
  }
};

TEST(Input, TouchesAndTheBackKeyReachTheRunningScene) {
  Harness h;
  RecordingScene r;
  h.startScene(r.scene);
  // Two steps from 10,20 to 30,40 give moves at the halfway point 20,30 and at the end, then the
  // lift at the end point.
  h.drag({10, 20}, {30, 40}, 2);
  h.back();
  EXPECT_EQ(r.got, (std::vector<std::string>{"down 10,20", "move 20,30", "move 30,40", "up 30,40", "key 6"}));
}

// The down and the move each get a frame while the listener is off. The frame after switching it
// on again delivers neither, so they were dropped and not queued. Touch and key listeners are
// switched separately.
TEST(Input, ADisabledListenerDropsTouchesAndReplaysNothing) {
  Harness h;
  RecordingScene r;
  h.startScene(r.scene);
  r.touches->setEnabled(false);
  h.touchDown(1, 1);
  h.frame();
  h.touchMove(2, 2);
  h.frame();
  r.touches->setEnabled(true);
  h.frame();
  EXPECT_TRUE(r.got.empty());
  h.touchUp(3, 3);  // an up without its down reaches the handler
  h.frame();
  EXPECT_EQ(r.got, (std::vector<std::string>{"up 3,3"}));
  r.keys->setEnabled(false);
  h.back();
  EXPECT_EQ(r.got.size(), 1u);
}

// The last argument is the finger. While finger 0 is down, everything from finger 1 is dropped,
// including its lift at 6,6. Once finger 0 lifts at 2,2, a new down from finger 1 is accepted,
// even within the same frame.
TEST(Input, ASecondFingerIsIgnoredUntilTheFirstLifts) {
  Harness h;
  RecordingScene r;
  h.startScene(r.scene);
  h.touchDown(1, 1, 0);
  h.touchDown(5, 5, 1);
  h.touchMove(6, 6, 1);
  h.touchUp(6, 6, 1);
  h.touchUp(2, 2, 0);
  h.touchDown(7, 7, 1);
  h.frame();
  EXPECT_EQ(r.got, (std::vector<std::string>{"down 1,1", "up 2,2", "down 7,7"}));
}

TEST(Input, ACoveredSceneGetsNothingAndItsListenersResumeOnPop) {
  Harness h;
  RecordingScene table;
  RecordingScene help;
  h.startScene(table.scene);
  Director::instance().pushScene(help.scene);
  // Lets the pushed scene take over before any input is sent.
  h.frame();
  h.tap(5, 5);
  h.back();
  EXPECT_TRUE(table.got.empty());
  EXPECT_EQ(help.got, (std::vector<std::string>{"down 5,5", "up 5,5", "key 6"}));
  Director::instance().popScene();
  h.frame();
  h.back();
  // The covered scene's listeners were never added again, yet the key arrives after the pop. The
  // earlier tap and key are not replayed.
  EXPECT_EQ(table.got, (std::vector<std::string>{"key 6"}));
}

TEST(Input, NothingIsDeliveredDuringAFade) {
  Harness h;
  RecordingScene a, b;
  h.startScene(a.scene);
  Director::instance().replaceScene(b.scene, 0.5f);
  h.frame();
  // A fade of 0.5 s lasts 30 frames: these 29 and the one after the loop, with the frame before
  // the loop letting the fade begin. Input is sent in each of the 29, and neither the outgoing nor
  // the incoming scene may see it.
  for (int i = 0; i < 29; ++i) {
    h.touchDown(1, 1);
    h.touchUp(1, 1);
    h.keyRelease(kKeyBack);
    h.frame();
  }
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(b.got.empty());
  h.frame();  // the fade ends at the end of this frame
  h.back();
  EXPECT_EQ(b.got, (std::vector<std::string>{"key 6"}));
}

TEST(Input, OneByOneListenersAreServedFirstAndASwallowedTouchGoesNowhereElse) {
  Harness h;
  RecordingScene r;
  auto list = Node::create();
  r.layer->addChild(list);
  auto one = TouchOneByOneListener::create();
  one->setSwallowTouches(true);
  std::vector<std::string> oneGot;
  one->onTouchBegan = [&](const Touch& t) {
    oneGot.push_back("began");
    return t.getLocation().x < 100;  // claims touches that begin left of 100
  };
  one->onTouchMoved = [&](const Touch&) { oneGot.push_back("moved"); };
  one->onTouchEnded = [&](const Touch&) { oneGot.push_back("ended"); };
  list->addEventListener(one);
  h.startScene(r.scene);
  // The claim is settled when the touch begins. This one starts at x = 50 and is claimed, so its
  // later move to x = 300 still goes to the same listener, and the layer's listener sees nothing.
  h.drag({50, 50}, {300, 50}, 1);
  EXPECT_EQ(oneGot, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_TRUE(r.got.empty());
  oneGot.clear();
  // Starting at x = 200, the touch is refused. The one-by-one listener gets no end for it, and the
  // layer's listener receives the whole tap.
  h.tap(200, 50);
  EXPECT_EQ(oneGot, (std::vector<std::string>{"began"}));
  EXPECT_EQ(r.got, (std::vector<std::string>{"down 200,50", "up 200,50"}));
}

TEST(Input, AnOverlayDoesNotHoldTouchesBackFromTheSceneBeneath) {
  Harness h;
  RecordingScene r;
  std::vector<std::string> order;
  auto overlay = Layer::create();
  auto overlayTouches = TouchAllAtOnceListener::create();
  overlayTouches->onTouchesBegan = [&](const TouchList&) { order.push_back("overlay"); };
  overlay->addEventListener(overlayTouches);
  // Replaces the recording handler so that both listeners write to one list and their order can be
  // compared.
  r.touches->onTouchesBegan = [&](const TouchList&) { order.push_back("table"); };
  r.scene->addChild(overlay, 5000, std::string("RatePopup"));
  h.startScene(r.scene);
  h.tap(1, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"overlay", "table"}));  // topmost first
}

TEST(Input, AHandlerMayRemoveItsOwnLayer) {
  Harness h;
  RecordingScene r;
  // A weak handle, so that the test can see the layer die without keeping it alive.
  Handle<Layer> layer = r.layer;
  r.touches->onTouchesBegan = [&](const TouchList&) { layer.lock()->removeFromParent(); };
  // Drops the struct's own reference; with it in place the layer would outlive its removal and
  // expired() would stay false. The listener is still held by the struct, so the running handler
  // is not destroyed together with the layer.
  r.layer.reset();
  h.startScene(r.scene);
  h.tap(1, 1);
  EXPECT_TRUE(layer.expired());
  // The tap's lift would have been recorded as "up 1,1", so a removed layer gets no further
  // touches.
  EXPECT_TRUE(r.got.empty());
}

// The window is half the design size, so positions double, and y is flipped because window y grows
// downwards. For 160,480 that gives x = 160 * 2 = 320 and y = 960 - 480 * 2 = 0.
TEST(Input, WindowPixelsBecomeDesignCoordinates) {
  Harness h({.frameSize = {320, 480}});
  View& view = Director::instance().getView();
  EXPECT_EQ(view.getVisibleSize(), Size(640, 960));
  EXPECT_EQ(view.windowToDesign({0, 0}), Vec2(0, 960));
  EXPECT_EQ(view.windowToDesign({160, 480}), Vec2(320, 0));
}

}  // namespace
