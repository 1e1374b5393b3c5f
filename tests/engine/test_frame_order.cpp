// The order of work inside one frame and the one integer time base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// Adds one shared log to the fixture. Callbacks from posts, listeners, actions and timers append
// to it, so comparing it with a list checks both the order and the number of calls.
class RunningScene : public testing_support::NodeInRunningScene {
 protected:
  std::vector<std::string> calls;
};

// Records its per-frame update.
class Ticking : public Node {
 public:
  // Has to be set before the first update, which dereferences it without a check.
  std::vector<std::string>* calls = nullptr;
  void update(float) override { calls->push_back("update"); }
};

// The registration order differs from the expected order: the post is queued after the action and
// the timer, yet runs before both. The result therefore comes from the stages of the frame and not
// from who registered first.
TEST_F(RunningScene, OneFrameRunsPostInputActionsUpdatesTimersThenTheSceneChange) {
  auto ticking = std::make_shared<Ticking>();
  ticking->calls = &calls;
  scene->addChild(ticking);
  auto listener = TouchAllAtOnceListener::create();
  listener->onTouchesBegan = [&](const TouchList&) { calls.push_back("input"); };
  node->addEventListener(listener);
  // Everything falls due in the same frame, frame 1.
  node->runAction(CallFunc::create([&] { calls.push_back("action"); }));
  node->scheduleOnce([&](float) {
    calls.push_back("timer");
    Director::instance().replaceScene(Scene::create());
  }, 0, "t");
  ticking->scheduleUpdate();
  // The log expects a single entry from this hook, caused by the replaceScene call inside the
  // timer.
  Director::instance().setSceneChangeHook([&](SceneChange, Scene*, Scene*) { calls.push_back("scene change"); });
  Director::instance().post([&] { calls.push_back("post"); });
  h.touchDown(10, 10);
  h.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"post", "input", "action", "update", "timer", "scene change"}));
}

// The timer is scheduled before the action, so plain schedule order would give the opposite
// result. At 60 frames a second the delays take 30 + 12 = 42 frames and the timer 0.7 * 60 = 42.
TEST_F(RunningScene, AnActionCallbackRunsBeforeATimerDueInTheSameFrame) {
  // 0.5 s + 0.2 s of delays and a 0.7 s timer fall on exactly the same tick.
  node->scheduleOnce([&](float) { calls.push_back("timer"); }, 0.7f, "t");
  node->runAction(Sequence::create(
      {DelayTime::create(0.5f), DelayTime::create(0.2f), CallFunc::create([&] { calls.push_back("action"); })}));
  // Frame 41 is about 0.683 s, so neither callback may have run yet.
  h.frames(41);
  EXPECT_TRUE(calls.empty());
  h.frame();  // frame 42 = 0.7 s
  EXPECT_EQ(calls, (std::vector<std::string>{"action", "timer"}));
}

// At 60 frames a second, 0.25 s is frame 15 and 0.24 s is 14.4 frames, which also falls to frame
// 15. Inside that frame the earlier due time wins although "c" was scheduled last; equal due times
// keep schedule order.
TEST_F(RunningScene, TimersFireInDueOrderThenInScheduleOrder) {
  node->scheduleOnce([&](float) { calls.push_back("late"); }, 0.30f, "a");
  node->scheduleOnce([&](float) { calls.push_back("first of two"); }, 0.25f, "b");
  auto other = Node::create();
  scene->addChild(other);
  // Reuses the key "b" on another node. Both timers fire, so a key belongs to its node and does
  // not replace a timer elsewhere.
  other->scheduleOnce([&](float) { calls.push_back("second of two"); }, 0.25f, "b");
  node->scheduleOnce([&](float) { calls.push_back("early"); }, 0.24f, "c");  // same frame, earlier tick
  h.advance(0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "first of two", "second of two", "late"}));
}

// A zero delay means the next frame. Otherwise a callback that schedules itself again with delay 0
// could keep one frame from ever ending. In the second frame the action precedes the timer,
// although the timer was scheduled first.
TEST_F(RunningScene, NothingScheduledInAFrameFiresInThatFrame) {
  node->scheduleOnce([&](float) {
    calls.push_back("outer");
    node->scheduleOnce([&](float) { calls.push_back("inner timer"); }, 0, "inner");
    node->runAction(CallFunc::create([&] { calls.push_back("inner action"); }));
  }, 0, "outer");
  h.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  h.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner action", "inner timer"}));
}

TEST_F(RunningScene, CallbacksOfActionsStartedInOneFrameFireInStartOrder) {
  std::vector<NodePtr> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back(), 5 - i);  // z order must not matter
  }
  for (int i : {3, 0, 4, 1, 2}) {
    // The index is captured by value because the loop variable is gone when the callback runs. The
    // delay of 0.21 s is 12.6 frames, so all five fall due in frame 13.
    nodes[static_cast<size_t>(i)]->runAction(
        Sequence::create({DelayTime::create(0.07f * 3), CallFunc::create([&, i] { calls.push_back(std::to_string(i)); })}));
  }
  h.advance(0.21);
  EXPECT_EQ(calls, (std::vector<std::string>{"3", "0", "4", "1", "2"}));
}

// The arguments after the callback are interval, repeats and first delay. Repeats come on top of
// the first call: 2 repeats give 3 calls, at frames 60, 66 and 72. The test runs on to frame 120
// to show that no fourth call follows.
TEST_F(RunningScene, RepeatingTimerKeepsItsSpacingAndCountsItsRepeats) {
  std::vector<uint64_t> frames;
  node->schedule([&](float) { frames.push_back(Director::instance().frameIndex()); }, 0.1f, 2, 1.0f, "tick");
  h.advance(2);
  // First after 1 s, then two more 0.1 s apart: three calls in all.
  EXPECT_EQ(frames, (std::vector<uint64_t>{60, 66, 72}));
  EXPECT_FALSE(node->isScheduled("tick"));
}

// One frame of 0.5 s covers ticks at 0.1, 0.2, 0.3, 0.4 and 0.5 s, with the single shot at 0.25 s
// between the second and third. The tick due exactly at the frame's end still belongs to it.
TEST_F(RunningScene, ALongFrameFiresEveryDueTickInOrder) {
  node->schedule([&](float) { calls.push_back("tick"); }, 0.1f, "tick");
  node->scheduleOnce([&](float) { calls.push_back("once"); }, 0.25f, "once");
  Director::instance().setAnimationInterval(0.5);
  h.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"tick", "tick", "once", "tick", "tick", "tick"}));
}

TEST_F(RunningScene, CallbacksReceiveTheTimeSinceTheyWereScheduled) {
  std::vector<float> dts;
  node->scheduleOnce([&](float dt) { dts.push_back(dt); }, 0, "zero");
  node->scheduleOnce([&](float dt) { dts.push_back(dt); }, 0.5f, "half");
  node->schedule([&](float dt) { dts.push_back(dt); }, "every");
  h.frame();
  ASSERT_EQ(dts.size(), 2u);
  EXPECT_FLOAT_EQ(dts[0], 1.0f / 60);  // every frame
  EXPECT_FLOAT_EQ(dts[1], 1.0f / 60);  // delay 0: the next frame, never 0
  // Stopped so that only "half" can report. It fires 30 frames after it was scheduled and receives
  // the whole 0.5 s, not the 1/60 s of its last frame.
  node->unschedule("every");
  dts.clear();
  h.advance(0.5);
  ASSERT_EQ(dts.size(), 1u);
  EXPECT_FLOAT_EQ(dts[0], 0.5f);
}

}  // namespace
