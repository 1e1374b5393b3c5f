// Keyed timers: re-arming, unscheduling and per-frame callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "tests/support/fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// The callback stores the frame number rather than the time, so tests can compare exact frames at
// 60 frames per second. It captures the fixture by pointer and must not run after the fixture is
// gone.
class TimersOnARunningNode : public testing_support::NodeInRunningScene {
 protected:
  std::vector<uint64_t> fired;
  TimerCallback record() {
    return [this](float) { fired.push_back(Director::instance().frameIndex()); };
  }
};

TEST_F(TimersOnARunningNode, SchedulingAPendingKeyReArmsItWithTheNewDelay) {
  node->scheduleOnce(record(), 1.0f, "lock");
  h.advance(0.5);                                // frame 30
  node->scheduleOnce(record(), 0.2f, "lock");    // replaces the pending one
  h.advance(1.0);
  EXPECT_EQ(fired, (std::vector<uint64_t>{42}));  // 30 + 12 frames; the 1 s call never comes
}

// The first timer would have fired at frame 12. Re-armed at frame 6 with 30 frames to go, it fires
// once, at 36.
TEST_F(TimersOnARunningNode, ReArmingALongerDelayPostponesTheCall) {
  node->scheduleOnce(record(), 0.2f, "lock");
  h.advance(0.1);
  node->scheduleOnce(record(), 0.5f, "lock");
  h.advance(1.0);
  EXPECT_EQ(fired, (std::vector<uint64_t>{36}));
}

// The first call comes at frame 60. Re-arming at frame 90 drops the old rhythm, which would have
// given 120 and 180, and counts afresh: 150, then 210, the last frame advanced.
TEST_F(TimersOnARunningNode, ARepeatingTimerReArmedRestartsItsClock) {
  node->schedule(record(), 1.0f, kRepeatForever, 1.0f, "timerCounter");
  h.advance(1.5);
  node->schedule(record(), 1.0f, kRepeatForever, 1.0f, "timerCounter");
  h.advance(2.0);
  EXPECT_EQ(fired, (std::vector<uint64_t>{60, 150, 210}));
}

TEST_F(TimersOnARunningNode, UnscheduleAndIsScheduled) {
  node->scheduleOnce(record(), 0.1f, "a");
  // With no interval given, this is the per-frame form; it shares the key lookup with timed
  // entries.
  node->schedule(record(), "frame");
  EXPECT_TRUE(node->isScheduled("a"));
  EXPECT_TRUE(node->isScheduled("frame"));
  EXPECT_FALSE(node->isScheduled("b"));
  node->unschedule("a");
  node->unschedule("frame");
  // Unscheduling an unknown key must do nothing.
  node->unschedule("never there");
  h.advance(0.5);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(node->isScheduled("a"));
}

TEST_F(TimersOnARunningNode, AOnceTimerIsNoLongerPendingInsideItsCallAndMayReArmItself) {
  int calls = 0;
  // A named std::function lets the lambda pass itself on; it is captured by reference, so it has
  // to outlive the pending timer.
  std::function<void(float)> again = [&](float) {
    // The entry must be gone before the call starts, otherwise clearing it afterwards would also
    // remove the timer armed inside.
    EXPECT_FALSE(node->isScheduled("again"));
    if (++calls < 3) node->scheduleOnce(again, 0.1f, "again");
  };
  node->scheduleOnce(again, 0.1f, "again");
  h.advance(1);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimersOnARunningNode, ARepeatingTimerMayUnscheduleItselfInItsCall) {
  int calls = 0;
  // Left alone, the timer would run about ten times in the second. Removing its own entry during
  // the call must stop it at two.
  node->schedule([&](float) {
    if (++calls == 2) node->unschedule("tick");
  }, 0.1f, "tick");
  h.advance(1);
  EXPECT_EQ(calls, 2);
}

// Keys are scoped to their node. Were they shared, the second call would replace the first and
// only one frame would be recorded.
TEST_F(TimersOnARunningNode, TheSameKeyOnTwoNodesIsTwoTimers) {
  auto other = Node::create();
  scene->addChild(other);
  node->scheduleOnce(record(), 0.1f, "k");
  other->scheduleOnce(record(), 0.1f, "k");
  h.advance(0.1);
  EXPECT_EQ(fired.size(), 2u);
}

TEST(Timers, TimersMadeBeforeTheSceneRunsCountFromItsStart) {
  Harness fresh;
  std::vector<uint64_t> fired;
  auto record = [&] { return [&](float) { fired.push_back(Director::instance().frameIndex()); }; };
  auto s = Scene::create();
  auto n = Node::create();
  s->addChild(n);
  n->scheduleOnce(record(), 0.5f, "setup");
  fresh.frames(10);  // no scene running yet: nothing counts
  fresh.startScene(s);
  // Read after the scene starts, so the expectation holds however many frames came before. Had the
  // ten idle frames counted, the call would come at start + 20.
  uint64_t start = Director::instance().frameIndex();
  fresh.advance(0.5);
  EXPECT_EQ(fired, (std::vector<uint64_t>{start + 30}));
}

}  // namespace
