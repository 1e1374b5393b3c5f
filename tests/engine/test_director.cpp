// The scene stack: covered scenes stand still, replaced scenes stop for good, fades, the hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// A scene with one node that moves, counts and calls back.
struct Busy {
  ScenePtr scene = Scene::create();
  NodePtr node = Node::create();
  int timerCalls = 0;
  int actionCalls = 0;
  Busy() {
    scene->addChild(node);
    node->setPosition(0, 0);
    // The move, the action callback and the timer all fall due at 1 s, which is 60 frames, so a
    // scene that runs when it should not shows in three ways. The callbacks hold `this`, so a Busy
    // must stay at its address while its node can still call them.
    node->runAction(MoveTo::create(1.0f, {600, 0}));
    node->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ++actionCalls; })}));
    node->scheduleOnce([this](float) { ++timerCalls; }, 1.0f, "done");
  }
};

TEST(Director, ACoveredSceneStandsStillAndResumesExactly) {
  Harness h;
  Busy table;
  h.startScene(table.scene);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(table.node->getPositionX(), 300);
  Director::instance().pushScene(Scene::create());
  h.frame();  // the push takes effect at the end of this frame
  float atPush = table.node->getPositionX();
  h.advance(10);
  // Compared exactly, since even one step during the 10 covered seconds would change the position.
  EXPECT_EQ(table.node->getPositionX(), atPush);
  EXPECT_EQ(table.timerCalls + table.actionCalls, 0);
  // The pop too waits for the end of its frame, so the table gets no step from that frame.
  Director::instance().popScene();
  h.frame();
  // 31 frames ran before the push; 29 are left.
  h.frames(28);
  // 31 + 28 = 59 frames, one short of the full second; the next frame completes all three.
  EXPECT_EQ(table.timerCalls + table.actionCalls, 0);
  h.frame();
  EXPECT_EQ(table.actionCalls, 1);
  EXPECT_EQ(table.timerCalls, 1);
  EXPECT_FLOAT_EQ(table.node->getPositionX(), 600);
}

TEST(Director, ReplaceStopsTheOutgoingSceneAndDropsItsPendingCallbacks) {
  Harness h;
  Busy old;
  h.startScene(old.scene);
  h.advance(0.5);
  Director::instance().replaceScene(Scene::create());
  h.advance(2);
  // 2.5 s have passed since the start, well over the 1 s at which both callbacks were due.
  EXPECT_EQ(old.timerCalls + old.actionCalls, 0);
  EXPECT_FALSE(old.scene->isRunning());
  EXPECT_EQ(old.node->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(old.node->isScheduled("done"));
  EXPECT_EQ(h.stackDepth(), 1u);
}

TEST(Director, ReplacingTheWholeStackReleasesTheScenesBeneathWithoutTheirCallbacks) {
  Harness h;
  Busy table;
  h.startScene(table.scene);
  // The handle does not keep the scene alive; it tells whether something else does.
  Handle<Scene> tableHandle = table.scene;
  Director::instance().pushScene(Scene::create());
  h.frame();
  EXPECT_EQ(h.stackDepth(), 2u);
  auto home = Scene::create();
  Director::instance().replaceStack(home, 0.5f);
  h.frame();
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(h.runningScene(), home.get());
  // These are the test's own owning pointers; while they are held, the handle could not expire.
  // `table` itself stays, so a stray callback would still find its counters.
  table.scene.reset();
  table.node.reset();
  EXPECT_TRUE(tableHandle.expired());  // nothing keeps the table alive
  h.advance(3);
  EXPECT_EQ(table.timerCalls + table.actionCalls, 0);
}

TEST(Director, APopThatLeavesNoSceneEndsTheApplication) {
  Harness h;
  h.startScene(Scene::create());
  Director::instance().popScene();
  h.frame();
  EXPECT_TRUE(Director::instance().hasEnded());
  EXPECT_EQ(h.runningScene(), nullptr);
}

TEST(Director, TheHookSeesEveryChangeWithItsIncomingAndOutgoingScenes) {
  Harness h;
  struct Seen {
    SceneChange kind;
    Scene* in;
    Scene* out;
  };
  std::vector<Seen> seen;
  // The hook notes bare addresses; `a`, `b` and `c` below keep their scenes alive, so no address
  // can be reused by another scene.
  Director::instance().setSceneChangeHook([&](SceneChange k, Scene* in, Scene* out) { seen.push_back({k, in, out}); });
  auto a = Scene::create(), b = Scene::create(), c = Scene::create();
  h.startScene(a);
  Director::instance().replaceScene(b, 0.5f);
  h.frame();
  Director::instance().pushScene(c);
  h.frame();
  Director::instance().popScene();
  h.frame();
  ASSERT_EQ(seen.size(), 4u);
  // Starting the first scene counts as a change too, one with nothing outgoing. The fade given to
  // the replacement adds no second report.
  EXPECT_TRUE(seen[0].kind == SceneChange::Run && seen[0].in == a.get() && !seen[0].out);
  EXPECT_TRUE(seen[1].kind == SceneChange::Replace && seen[1].in == b.get() && seen[1].out == a.get());
  EXPECT_TRUE(seen[2].kind == SceneChange::Push && seen[2].in == c.get() && seen[2].out == b.get());
  EXPECT_TRUE(seen[3].kind == SceneChange::Pop && seen[3].in == b.get() && seen[3].out == c.get());
}

TEST(Director, ChangesAskedForInOneFrameApplyAtItsEndInOrder) {
  Harness h;
  auto a = Scene::create(), b = Scene::create(), c = Scene::create();
  h.startScene(a);
  Director::instance().pushScene(b);
  // The replacement meets the pushed b, not a: the stack goes from a to a, b and then to a, c,
  // hence the depth of 2. In the opposite order b would end up on top.
  Director::instance().replaceScene(c);
  EXPECT_EQ(h.runningScene(), a.get());
  EXPECT_EQ(Director::instance().getNextScene(), c.get());
  h.frame();
  EXPECT_EQ(h.runningScene(), c.get());
  EXPECT_EQ(h.stackDepth(), 2u);
  EXPECT_EQ(Director::instance().getNextScene(), nullptr);
}

TEST(Director, AFadeRunsTheIncomingSceneAtOnceAndEndsAfterItsLength) {
  Harness h;
  auto a = Scene::create();
  auto b = Scene::create();
  auto n = Node::create();
  b->addChild(n);
  int calls = 0;
  n->scheduleOnce([&](float) { ++calls; }, 0.25f, "early");
  h.startScene(a);
  Director::instance().replaceScene(b, 0.5f);
  h.frame();
  EXPECT_TRUE(Director::instance().isInTransition());
  // The old scene stops as the fade begins, so the two scenes do not run side by side.
  EXPECT_FALSE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
  h.advance(0.25);
  EXPECT_EQ(calls, 1);  // timers of the incoming scene count during the fade
  h.advance(0.25);
  EXPECT_FALSE(Director::instance().isInTransition());
  EXPECT_GE(h.renderer().total().rects, 1u);  // the black overlay was drawn
}

TEST(Director, AStoppedLoopRunsNothingUntilStarted) {
  Harness h;
  Busy table;
  h.startScene(table.scene);
  int posted = 0;
  Director::instance().stopAnimation();
  Director::instance().post([&] { ++posted; });
  h.advance(5);
  // Time spent stopped is not caught up later: the node has not moved, and the one second after
  // the restart is what completes the move and fires the callback.
  EXPECT_EQ(table.node->getPositionX(), 0);
  EXPECT_EQ(posted, 0);
  Director::instance().startAnimation();
  h.advance(1);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(table.actionCalls, 1);
}

TEST(Director, PostedCallsRunOncePerFrameAndLaterPostsWaitAFrame) {
  Harness h;
  h.startScene(Scene::create());
  std::vector<int> order;
  Director::instance().post([&] {
    order.push_back(1);
    // A call posted from within a posted call goes to the next frame, so one that posts itself
    // again cannot keep a frame from ending.
    Director::instance().post([&] { order.push_back(3); });
  });
  Director::instance().post([&] { order.push_back(2); });
  h.frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  h.frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
