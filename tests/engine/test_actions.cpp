// Actions: end values, eases, composition, relative rotation, stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

using ActionsOnANode = testing_support::NodeInRunningScene;

TEST(Eases, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  struct Curve {
    const char* name;
    double (*f)(double);
  };
  // The elastic curve takes a second argument, so a lambda binds it to 0.3 and gives it the
  // one-argument form that the function pointer needs.
  for (const Curve& c : {Curve{"elastic", [](double t) { return ease::elasticInOut(t, 0.3); }},
                         Curve{"bounce out", ease::bounceOut}, Curve{"back in", ease::backIn},
                         Curve{"back out", ease::backOut}}) {
    EXPECT_EQ(c.f(0.0), 0.0) << c.name;
    EXPECT_EQ(c.f(1.0), 1.0) << c.name;
  }
  // The shapes: elastic and back-out overshoot, back-in dips below 0 first, bounce-out stays in.
  EXPECT_GT(ease::elasticInOut(0.6, 0.3), 1.0);
  EXPECT_GT(ease::backOut(0.7), 1.0);
  EXPECT_LT(ease::backIn(0.2), 0.0);
  for (double t = 0; t <= 1; t += 0.01) EXPECT_LE(ease::bounceOut(t), 1.0);
  EXPECT_NEAR(ease::elasticInOut(0.5, 0.3), 0.5, 1e-9);
}

// Each case grows the node from 0.1 to 1.0 in 18 frames of 1/60 s, the action's whole 0.3 s. An
// eased value of 1.1 would give 0.1 + 0.9 * 1.1 = 1.09, so an overshoot shows as a scale above
// 1.0.
TEST_F(ActionsOnANode, EasedActionsOvershootButLandExactlyOnTheTarget) {
  struct Case {
    const char* name;
    ActionPtr action;
  };
  for (auto& c : std::vector<Case>{{"elastic", EaseElasticInOut::create(ScaleTo::create(0.3f, 1.0f), 0.3f)},
                                   {"back out", EaseBackOut::create(ScaleTo::create(0.3f, 1.0f))},
                                   {"back in", EaseBackIn::create(ScaleTo::create(0.3f, 1.0f))},
                                   {"bounce", EaseBounceOut::create(ScaleTo::create(0.3f, 1.0f))}}) {
    // The case before leaves the scale at 1.0, where a ScaleTo of 1.0 would have nothing to
    // change.
    node->setScale(0.1f);
    node->runAction(c.action);
    float extreme = 0.1f;
    for (int i = 0; i < 18; ++i) {
      h.frame();
      extreme = std::max(extreme, node->getScale());
    }
    EXPECT_EQ(node->getScale(), 1.0f) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    // The greatest scale proves nothing for these two: back-in swings below its start instead, and
    // bounce-out stays at or below 1.
    if (std::string(c.name) != "back in" && std::string(c.name) != "bounce") {
      EXPECT_GT(extreme, 1.0f) << c.name;
    }
  }
}

TEST_F(ActionsOnANode, OverlappingRotateBysSumExactly) {
  // A wheel: every 0.1 s a 0.1 s rotate-by of `speed` degrees, speed falling by one each time,
  // so consecutive ones overlap by a frame.
  int speed = 70;
  // The postfix decrement turns by 70 first and by 1 last, 70 calls in about 7 s, so the 10 s
  // below let the last turn finish. The sum holds only if each action adds its share to the
  // current angle; writing start plus progress would wipe out the overlapping one.
  node->schedule([&](float) {
    if (speed > 0) node->runAction(RotateBy::create(0.1f, static_cast<float>(speed--)));
  }, 0.1f, "spin");
  h.advance(10);
  EXPECT_EQ(node->getRotationExact(), 70.0 * 71.0 / 2.0);  // 2485
  EXPECT_EQ(node->getRotation(), 2485.0f);
}

TEST_F(ActionsOnANode, RotateByRepeatedForeverStaysOnWholeTurns) {
  node->runAction(RepeatForever::create(RotateBy::create(3, 360)));
  // 30 s at 3 s a turn make ten turns. The angle keeps counting past 360, and the joins between
  // repeats leave no rounding behind.
  h.advance(30);
  EXPECT_EQ(node->getRotationExact(), 3600.0);
}

// The start first loses its whole turns, then the nearer direction is taken: 1275 becomes 195, 202
// lies 7 further on, and half-way is 198.5. From 350 to 10 the node passes 360 and yet ends on 10,
// not 370. Whole turns in the target are really made, so 0 to 720 is at 360 half-way.
TEST_F(ActionsOnANode, RotateToTakesTheShorterWayAndTurnsWholeTurnsOfTheTarget) {
  struct Case {
    double from, to;
    double halfway;  // the angle half-way through
    double end;
  };
  for (const Case& c : {Case{0, -20, -10, -20}, Case{-20, 20, 0, 20}, Case{20, 0, 10, 0}, Case{350, 10, 360, 10},
                        Case{10, 350, 0, 350}, Case{1275, 202, 198.5, 202}, Case{0, 720, 360, 720},
                        Case{720, -720, -360, -720}}) {
    node->setRotationExact(c.from);
    node->runAction(RotateTo::create(0.2f, static_cast<float>(c.to)));
    h.advance(0.1);
    EXPECT_NEAR(node->getRotationExact(), c.halfway, 1e-9) << c.from << " -> " << c.to;
    h.advance(0.1);
    EXPECT_EQ(node->getRotationExact(), c.end) << c.from << " -> " << c.to;
  }
}

TEST_F(ActionsOnANode, DurationZeroTakesEffectAtItsFirstStepAndInsideASequenceAtOnce) {
  node->runAction(ScaleTo::create(0, 0, 0.506f));
  h.frame();
  EXPECT_EQ(node->getScaleX(), 0.0f);
  EXPECT_EQ(node->getScaleY(), 0.506f);
  node->runAction(Sequence::create({ScaleTo::create(0.2f, 0, 0.506f), ScaleTo::create(0, 0.512f, 0.506f),
                                    MoveTo::create(0, {5, 6}), TintTo::create(0, 100, 100, 100)}));
  // The first scaling takes all of the 0.2 s, so the three zero-length actions must run in the
  // same step that ends it; a frame spent on each would leave old values here.
  h.advance(0.2);
  EXPECT_EQ(node->getScaleX(), 0.512f);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));
}

TEST_F(ActionsOnANode, RepeatRunsItsActionNTimesBackToBack) {
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
  // Calls fall at 0.1 s and 0.2 s; the third is due at 0.3 s. The extra second afterwards would
  // expose a fourth.
  h.advance(0.25);
  EXPECT_EQ(calls, 2);
  h.advance(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // The largest count is accepted and runs on.
  auto endless = Repeat::create(RotateBy::create(2, 360), 4294967295u);
  node->setRotationExact(0);
  node->runAction(endless);
  // 20 s at 2 s a turn make ten turns. A count held in a signed 32-bit integer would turn
  // 4294967295 into -1.
  h.advance(20);
  EXPECT_EQ(node->getRotationExact(), 3600.0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsOnANode, SpawnStartsEverythingTogetherAndLastsAsLongAsTheLongest) {
  int calls = 0;
  node->runAction(Sequence::create({Spawn::create({MoveTo::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }),
                                                   RotateTo::create(0.3f, 90)}),
                                    CallFunc::create([&] { calls += 10; })}));
  h.frame();
  EXPECT_EQ(calls, 1);
  h.advance(0.3);
  EXPECT_EQ(node->getRotation(), 90.0f);
  // The turn is over at 0.3 s but the move lasts until 0.5 s, so the callback after the spawn must
  // still wait; it adds 10, which tells it from the inner one.
  EXPECT_EQ(calls, 1);
  h.advance(0.2);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsOnANode, InstantsShowHidePlaceAndFadeTint) {
  node->setVisible(false);
  node->runAction(Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create()}));
  h.frame();
  EXPECT_TRUE(node->isVisible());
  h.advance(0.1);
  EXPECT_FALSE(node->isVisible());
  node->runAction(Sequence::create({Place::create({7, 8}), FadeTo::create(0.5f, 100), TintTo::create(0.1f, 1, 2, 3)}));
  h.advance(0.6);
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  EXPECT_EQ(node->getOpacity(), 100);
  EXPECT_EQ(node->getColor(), (Color3B{1, 2, 3}));
}

TEST_F(ActionsOnANode, StopAllActionsCancelsWithoutFiringCallbacks) {
  int calls = 0;
  node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
  auto tagged = MoveBy::create(1, {100, 0});
  tagged->setTag(9);
  node->runAction(tagged);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(node->getActionByTag(9), tagged.get());
  h.advance(0.25);
  node->stopActionByTag(9);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // A stopped move leaves the node where it was, neither finishing nor going back.
  float x = node->getPositionX();
  node->stopAllActions();
  h.advance(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(node->getPositionX(), x);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Both MoveTo actions aim at an absolute position, so the one stepped last decides. MoveBy adds
// its change: from (0, 100), 10 across and -100 in height end at (10, 0).
TEST_F(ActionsOnANode, TheLaterStartedActionWinsAndMoveByAddsToOtherMoves) {
  node->runAction(MoveTo::create(1, {100, 0}));
  node->runAction(MoveTo::create(1, {0, 100}));
  h.advance(1);
  EXPECT_EQ(node->getPosition(), Vec2(0, 100));
  node->runAction(MoveBy::create(0.5f, {10, 0}));
  node->runAction(MoveBy::create(0.5f, {0, -100}));
  h.advance(0.5);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(ActionsOnANode, AnActionAlreadyRunningCannotBeRunTwice) {
  auto move = MoveBy::create(1, {10, 0});
  EXPECT_NE(node->runAction(move), nullptr);
  EXPECT_EQ(node->runAction(move), nullptr);
  EXPECT_TRUE(h.logged("already running"));
}

TEST(FrameAnimation, ShowsEachImageForItsDelayAndLeavesTheLastShownOnStop) {
  Harness h({.fixtureResources = true});
  for (int i = 1; i <= 3; ++i) h.addImage("light_" + std::to_string(i) + ".png", 10 * i, 10);
  auto scene = Scene::create();
  h.startScene(scene);
  auto s = Sprite::create("light_1.png");
  scene->addChild(s);
  s->runAction(RepeatForever::create(FrameAnimation::create({"light_1.png", "light_2.png", "light_3.png"}, 0.2f)));
  std::vector<std::string> shown;
  // Samples are 0.1 s apart with 0.2 s per image: changes fall due at 0.2, 0.4, 0.6 and 0.8 s, and
  // the sample at that moment already shows the next image.
  for (int i = 0; i < 8; ++i) {
    h.advance(0.1);
    shown.push_back(s->describeTexture());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"light_1.png", "light_2.png", "light_2.png", "light_3.png",
                                             "light_3.png", "light_1.png", "light_1.png", "light_2.png"}));
  s->stopAllActions();
  h.advance(1);
  EXPECT_EQ(s->describeTexture(), "light_2.png");
  // The images were made 10, 20 and 30 wide, so the size shows that the node follows its current
  // image.
  EXPECT_EQ(s->getContentSize(), Size(20, 10));
}

}  // namespace
