// The node tree: drawing order, geometry, hit tests, removal and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/backend.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

std::vector<int> tagsInDrawOrder(Node& parent) {
  std::vector<int> tags;
  // sortedChildren gives the siblings in the order they are drawn, so the tests can compare plain
  // lists of tags.
  for (const NodePtr& c : parent.sortedChildren()) tags.push_back(c->getTag());
  return tags;
}

TEST(NodeTree, DrawsByZThenByInsertionAndAZChangeGoesOnTop) {
  auto parent = Node::create();
  for (auto [tag, z] : std::vector<std::pair<int, int>>{{1, 0}, {2, -1}, {3, 0}, {4, 5}, {5, -1}}) {
    auto c = Node::create();
    parent->addChild(c, z, tag);
  }
  // z -1 holds 2 and 5 in the order they were added, then z 0 holds 1 and 3, and z 5 holds 4.
  EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{2, 5, 1, 3, 4}));
  // Setting the z a node already has still counts as a new arrival, so 1 moves after 3. Tag 2 then
  // leaves the lowest group for z 10, which gives 5, 3, 1, 4, 2.
  parent->getChildByTag(1)->setLocalZOrder(0);  // same z, now the latest of its z
  parent->getChildByTag(2)->setLocalZOrder(10);
  EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{5, 3, 1, 4, 2}));
  EXPECT_EQ(parent->getChildByTag(2)->getLocalZOrder(), 10);
}

TEST(NodeTree, AddRemoveAndLookups) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child, 3, std::string("RatePopup"));
  EXPECT_EQ(parent->getChildByName("RatePopup"), child);
  EXPECT_EQ(child->getParent(), parent.get());
  parent->addChild(child, 1);  // already has a parent: ignored
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  parent->removeChildByName("RatePopup");
  EXPECT_EQ(child->getParent(), nullptr);
  child->removeFromParent();  // no parent: nothing happens
  parent->addChild(child, 0, 77);
  parent->removeChildByTag(77);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // A null child is ignored, and the count stays at 0.
  parent->addChild(nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeGeometry, BoundingBoxIsTheOwnContentInTheParentsSpace) {
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setPosition(200, 300);  // anchor at the centre
  n->setScale(2, 0.5f);
  // The width is 100 * 2 = 200 and the height 50 * 0.5 = 25. With the anchor at the centre the
  // lower left corner is (200 - 100, 300 - 12.5).
  EXPECT_EQ(n->getBoundingBox(), Rect(100, 287.5f, 200, 25));
  auto child = Node::create();
  // Far larger than its parent, so a box that took in the children would change at once.
  child->setContentSize({1000, 1000});
  n->addChild(child);
  EXPECT_EQ(n->getBoundingBox(), Rect(100, 287.5f, 200, 25));
  n->setRotation(90);  // clockwise: the box turns on its side
  Rect r = n->getBoundingBox();
  // Width and height change places while the middle stays on the anchor at x = 200. The checks
  // allow a tolerance because sine and cosine of 90 degrees are not exact in floating point.
  EXPECT_NEAR(r.size.width, 25, 1e-3);
  EXPECT_NEAR(r.size.height, 200, 1e-3);
  EXPECT_NEAR(r.getMidX(), 200, 1e-3);
}

TEST(NodeGeometry, ClockwiseRotationTurnsUpIntoRight) {
  auto n = Node::create();
  // With the anchor in the corner and the position left at the origin, only the rotation acts, and
  // (0, 10) goes to (10, 0).
  n->setAnchorPoint({0, 0});
  n->setRotation(90);
  Vec2 p = n->convertToWorldSpace({0, 10});
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
}

// A scene squeezed vertically about its top edge, with a layer at an offset and scaled about its
// centre, holding a sprite-sized node.
class SqueezedSceneWithScaledLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();  // 640 x 1136
    scene->setScaleY(0.5f);
    layer = Layer::create();
    layer->setPosition(100, 50);
    layer->setScale(0.5f);
    button = Node::create();
    button->setContentSize({100, 100});
    button->setPosition(320, 568);  // the layer's centre
    scene->addChild(layer);
    layer->addChild(button);
  }
  // Comes first so that it outlives the nodes declared after it.
  Harness h;
  ScenePtr scene;
  NodePtr layer, button;
};

TEST_F(SqueezedSceneWithScaledLayer, SceneScaleKeepsTheTopEdge) {
  // The scene's height shrinks toward y = 1136, so the top stays put and the bottom rises to 1136
  // - 1136 * 0.5 = 568.
  EXPECT_EQ(scene->convertToWorldSpace({320, 1136}), Vec2(320, 1136));
  EXPECT_EQ(scene->convertToWorldSpace({0, 0}), Vec2(0, 568));
}

TEST_F(SqueezedSceneWithScaledLayer, HitTestsGoThroughEveryAncestor) {
  // The button's centre: layer centre (420, 618) in the scene, then squeezed toward the top.
  Vec2 centre = button->convertToWorldSpace({50, 50});
  EXPECT_NEAR(centre.x, 420, 1e-3);
  // This is 1136 - 518 * 0.5 = 877.
  EXPECT_NEAR(centre.y, 1136 - (1136 - 618) * 0.5f, 1e-3);
  struct Case {
    Vec2 world;
    bool hit;
  };
  // Half-size 100 x 100 content: 25 wide each side in x, 12.5 in y after both scales.
  for (const Case& c : {Case{centre, true}, Case{centre + Vec2(24, 0), true}, Case{centre + Vec2(26, 0), false},
                        Case{centre + Vec2(0, 12), true}, Case{centre + Vec2(0, 13), false}}) {
    // Two routes must agree: the box tested in the layer's space, and hitTest given the world
    // point directly. The offsets 24 and 26 lie on either side of the edge at 25, and 12 and 13 on
    // either side of 12.5.
    EXPECT_EQ(button->getBoundingBox().containsPoint(layer->convertToNodeSpace(c.world)), c.hit)
        << c.world.x << "," << c.world.y;
    EXPECT_EQ(button->hitTest(c.world), c.hit);
  }
}

TEST_F(SqueezedSceneWithScaledLayer, HiddenOrZeroScaleNodesAreNeverHit) {
  // One world point, taken while every scale is nonzero, serves for all the ways of putting the
  // button out of reach.
  Vec2 centre = button->convertToWorldSpace({50, 50});
  button->setScale(0);
  EXPECT_FALSE(button->hitTest(centre));
  // Even the old hit rule (box contains point) fails: an empty box contains nothing.
  EXPECT_FALSE(button->getBoundingBox().containsPoint(button->getPosition()));
  button->setScale(1);
  layer->setVisible(false);
  EXPECT_FALSE(button->hitTest(centre));
  // Shown again so that the next miss can only come from the scale.
  layer->setVisible(true);
  // One axis at zero is enough: the layer's vertical scale is still 0.5, but the transform has no
  // inverse any more.
  layer->setScaleX(0);
  EXPECT_FALSE(button->hitTest(centre));
  // A transform that cannot be inverted converts to a point far from everything.
  Vec2 p = button->convertToNodeSpace(centre);
  EXPECT_LT(p.x, -1e6);
}

TEST(NodeRemoval, RemovingFromInsideItsOwnCallbackIsSafeAndStopsTheRest) {
  Harness h;
  auto scene = Scene::create();
  h.startScene(scene);
  int after = 0;
  // A handle does not keep its node alive. Once the block below ends, the tree holds the node, so
  // expired() shows that the removal really freed it.
  Handle<Node> handle;
  {
    auto n = Node::create();
    handle = n;
    scene->addChild(n);
    // The callbacks capture a raw pointer on purpose. A Ptr held by an action that the node itself
    // holds would make the node keep itself alive, and the handle would never expire.
    n->runAction(Sequence::create({CallFunc::create([raw = n.get()] { raw->removeFromParent(); }),
                                   CallFunc::create([&] { ++after; })}));
    // Both timers would be due straight away, but the action's removal comes first and drops them,
    // as it drops the rest of the sequence. That is why after stays 0.
    n->scheduleOnce([&](float) { ++after; }, 0, "same frame");
    n->schedule([raw = n.get()](float) { raw->removeFromParent(); }, "frame");
  }
  h.frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(handle.expired());
}

TEST(NodeRemoval, TimerRemovingItsNodeAndAnotherNodesPendingCall) {
  Harness h;
  auto scene = Scene::create();
  h.startScene(scene);
  // The locals keep both nodes alive, so what stops b's call is the removal from the tree and not
  // the end of the node.
  auto a = Node::create(), b = Node::create();
  scene->addChild(a);
  a->addChild(b);
  int bCalls = 0;
  a->scheduleOnce([&](float) { a->removeFromParent(); }, 0.5f, "a");
  b->scheduleOnce([&](float) { ++bCalls; }, 0.5f, "b");  // same frame, scheduled later
  h.advance(1);
  EXPECT_EQ(bCalls, 0);  // removed with its parent before its turn
  EXPECT_FALSE(b->isScheduled("b"));
}

TEST(NodeRemoval, ARemoveSelfOnAnOldNodeRemovesThatNodeEvenAfterTheMemberMoved) {
  Harness h;
  auto scene = Scene::create();
  h.startScene(scene);
  Handle<Node> dimLayer;
  auto first = Node::create();
  scene->addChild(first);
  // RemoveSelf acts on the node that runs it and does not look at dimLayer, so moving the handle
  // later cannot send the removal to the wrong node.
  first->runAction(Sequence::create({DelayTime::create(0.7f), RemoveSelf::create()}));
  dimLayer = first;
  // From here on the tree holds the first node, and this test has only the handle.
  first.reset();
  h.advance(0.3);
  auto second = Node::create();
  scene->addChild(second);
  dimLayer = second;  // the member now points at a new node
  // 0.3 + 0.5 = 0.8 seconds have now passed, beyond the first node's delay of 0.7. One child is
  // left, and it must be the second.
  h.advance(0.5);
  EXPECT_EQ(second->getParent(), scene.get());
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(dimLayer.lock(), second);
}

TEST(NodeRemoval, RemovingWithoutCleanupPausesAndReAddingResumes) {
  Harness h;
  auto scene = Scene::create();
  h.startScene(scene);
  auto n = Node::create();
  scene->addChild(n);
  n->runAction(MoveBy::create(1, {60, 0}));
  h.advance(0.5);
  // Passing false keeps the half-finished move, at x = 30, instead of dropping it.
  n->removeFromParent(false);
  // A whole second off the tree must not advance the move, though it would have been enough to
  // finish it.
  h.advance(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);
  scene->addChild(n);
  // The remaining half second carries the node from 30 to 60, so the action went on from where it
  // stood and did not start over.
  h.advance(0.5);
  EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

TEST(Sprites, ContentSizeComesFromTheImageAndSetTextureKeepsEverythingElse) {
  Harness h({.fixtureResources = true});
  h.addImage("card.png", 120, 160);
  h.addImage("back.png", 60, 80);
  auto scene = Scene::create();
  h.startScene(scene);
  auto s = Sprite::create("card.png");
  EXPECT_EQ(s->getContentSize(), Size(120, 160));
  auto child = Node::create();
  s->addChild(child);
  scene->addChild(s, 7);
  s->setPosition(10, 20);
  s->setScale(0.5f);
  s->setVisible(false);
  s->runAction(MoveBy::create(1, {100, 0}));
  // The texture is changed in the middle of the move, with the sprite near x = 60. The action must
  // survive the change and end at 10 + 100 = 110.
  h.advance(0.5);
  s->setTexture("back.png");
  EXPECT_EQ(s->getContentSize(), Size(60, 80));
  EXPECT_EQ(s->describeTexture(), "back.png");
  EXPECT_EQ(s->getLocalZOrder(), 7);
  EXPECT_EQ(s->getScale(), 0.5f);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(s->getChildrenCount(), 1u);
  EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(s->getPositionX(), 110);
  // The lookup goes by the current image and finds the sprite although it is hidden.
  EXPECT_EQ(h.findByTexture("back.png"), s);
}

TEST(Sprites, AMissingImageGivesAVisiblePlaceholderAndOneLogLine) {
  Harness h({.fixtureResources = true});
  auto scene = Scene::create();
  h.startScene(scene);
  auto a = Sprite::create("nowhere.png");
  // Asks for the same missing name a second time, which must not log a second line.
  auto b = Sprite::create("nowhere.png");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->getTexture()->isPlaceholder());
  EXPECT_EQ(a->getContentSize(), kPlaceholderSize);
  int lines = 0;
  // Each comparison adds 0 or 1, so lines ends up as the number of log lines that mention the
  // file.
  for (const auto& l : h.logs()) lines += l.find("nowhere.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
  scene->addChild(a);
  h.frame();
  EXPECT_EQ(h.renderer().lastFrame().placeholders, 1u);
}

TEST(Sprites, ANonPngFileIsTreatedAsMissing) {
  Harness h({.fixtureResources = true});
  // The name ends in .png but the content does not match, so the file's bytes decide and not its
  // extension.
  h.addResource("broken.png", "not an image at all, just text");
  auto s = Sprite::create("broken.png");
  EXPECT_TRUE(s->getTexture()->isPlaceholder());
  EXPECT_TRUE(h.logged("broken.png"));
}

TEST(Drawing, HiddenSubtreesAreNotDrawn) {
  Harness h({.fixtureResources = true});
  h.addImage("a.png", 10, 10);
  auto scene = Scene::create();
  h.startScene(scene);
  auto parent = Sprite::create("a.png");
  auto child = Sprite::create("a.png");
  parent->addChild(child);
  scene->addChild(parent);
  auto hidden = Sprite::create("a.png");
  hidden->addChild(Sprite::create("a.png"));
  hidden->setVisible(false);
  scene->addChild(hidden);
  h.frame();
  // The parent and its child make 2. The child of the hidden sprite is itself visible but goes
  // undrawn with its parent, otherwise the count would be higher.
  EXPECT_EQ(h.renderer().lastFrame().textures, 2u);
}

// Remembers the order and the colours of what it is asked to draw.
class RecordingRenderer : public Renderer {
 public:
  // One entry for each draw call: the texture's name, the word rect or the label's text, together
  // with the tint.
  std::vector<std::pair<std::string, Color4B>> drawn;
  // Starts afresh with each frame, so drawn describes the latest frame alone.
  void beginFrame(const Rect&) override { drawn.clear(); }
  void endFrame() override {}
  void drawTexture(const Texture& t, const Rect&, const Affine&, Size, Color4B tint) override {
    drawn.emplace_back(t.name(), tint);
  }
  void drawRect(const Affine&, Size, Color4B c) override { drawn.emplace_back("rect", c); }
  void drawText(const std::string& text, const LabelStyle&, const Affine&, Size, Color4B tint) override {
    drawn.emplace_back(text, tint);
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
};

TEST(Drawing, OpacityAndColourCascadeButAColourLayersFillDoesNot) {
  Harness h({.fixtureResources = true});
  for (const char* f : {"panel.png", "below.png", "above.png", "dimmed.png"}) h.addImage(f, 10, 10);
  RecordingRenderer rec;
  // The backend now points at a local object, so the harness renderer has to be put back before
  // this test ends.
  backend().renderer = &rec;
  auto scene = Scene::create();
  auto panel = Sprite::create("panel.png");
  panel->setOpacity(128);
  panel->setColor({255, 0, 255});
  panel->addChild(Sprite::create("below.png"), -1);
  panel->addChild(Sprite::create("above.png"), 1);
  scene->addChild(panel);
  auto dim = ColorLayer::create({0, 0, 0, 170});
  dim->addChild(Sprite::create("dimmed.png"));
  scene->addChild(dim);
  h.startScene(scene);
  h.frame();
  // Restored ahead of the first ASSERT, which returns from the test when it fails and would leave
  // a pointer to a dead renderer behind.
  backend().renderer = &h.renderer();
  const Color4B half{255, 0, 255, 128};
  // Must hold before the entries are read by index.
  ASSERT_EQ(rec.drawn.size(), 5u);
  EXPECT_EQ(rec.drawn[0], std::make_pair(std::string("below.png"), half));  // z < 0 before its parent
  EXPECT_EQ(rec.drawn[1], std::make_pair(std::string("panel.png"), half));
  EXPECT_EQ(rec.drawn[2], std::make_pair(std::string("above.png"), half));
  EXPECT_EQ(rec.drawn[3], std::make_pair(std::string("rect"), (Color4B{0, 0, 0, 170})));
  // The fill's black and its opacity of 170 belong to the rectangle alone, so the child is drawn
  // with an untouched white tint.
  EXPECT_EQ(rec.drawn[4], std::make_pair(std::string("dimmed.png"), Color4B::white()));
}

}  // namespace
