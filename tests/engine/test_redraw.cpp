// A frame is drawn only when something it shows changed since the last frame drawn; the logic
// steps every frame either way.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/actions.h"
#include "engine/backend.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/list_view.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// 100 particles a second for 0.2 s makes 20, the maximum set here; with a life of 0.3 s the last
// is gone after about 0.5 s, or 30 frames.
const char* kSparks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>texture</key><string>card.png</string>
<key>maxParticles</key><integer>20</integer>
<key>duration</key><real>0.2</real>
<key>emissionRate</key><real>100</real>
<key>life</key><real>0.3</real>
<key>speed</key><real>100</real>
<key>startSize</key><real>10</real>
<key>startColorA</key><real>1</real>
</dict></plist>)";

// Counts its updates, so that a test can tell logic that still steps from logic that stopped along
// with the drawing.
class Ticker : public Node {
 public:
  int ticks = 0;
  void update(float) override { ++ticks; }
};

// Declared early because Change names it in a signature, while the fixture needs Change complete
// as its parameter type.
class StillScreen;

// One edit to the screen. The text names the case in test names and failure traces, and the
// function is called with the fixture after SetUp() has drawn the screen.
struct Change {
  const char* what;
  std::function<void(StillScreen&)> make;
};

// A screen of every kind of node, shown and drawn once, then left alone.
class StillScreen : public ::testing::TestWithParam<Change> {
 public:
  // Runs for the TEST_F tests as well as the TEST_P ones, so it must not call GetParam(). The
  // values set here are the ones the "same value" cases set again; change them in both places.
  void SetUp() override {
    h.addImage("card.png", 80, 110);
    h.addImage("other.png", 60, 60);
    h.addResource("Sparks.plist", kSparks);
    scene = Scene::create();
    backdrop = ColorLayer::create({0, 80, 0, 255});
    scene->addChild(backdrop, -1);
    card = Sprite::create("card.png");
    card->setPosition(200, 300);
    scene->addChild(card);
    label = Label::createWithTTF("Score 0", "font.ttf", 30);
    label->setPosition(320, 1000);
    scene->addChild(label);
    bar = ProgressBar::create("card.png");
    bar->setPercentage(50);
    bar->setPosition(320, 600);
    scene->addChild(bar);
    item = MenuItemImage::create("card.png", "other.png", [](MenuItemImage*) {});
    item->setPosition(500, 200);
    scene->addChild(Menu::create({item}));
    list = ListView::create({200, 200});
    list->setPosition(400, 700);
    // Four cards of height 110 do not fit a height of 200, which gives jumpToBottom() something to
    // scroll.
    for (int i = 0; i < 4; ++i) list->pushBackItem(Sprite::create("card.png"));
    scene->addChild(list);
    // A visible child under a hidden parent: showing the parent must draw, while changing the
    // child must not.
    hidden = Node::create();
    hidden->setVisible(false);
    hiddenChild = Sprite::create("card.png");
    hidden->addChild(hiddenChild);
    scene->addChild(hidden);
    ticker = std::make_shared<Ticker>();
    scene->addChild(ticker);
    // One callback for every frame and one on a 0.1 s timer, to check both kinds of logic while
    // nothing is drawn.
    ticker->scheduleUpdate();
    ticker->schedule([this](float) { ++timerCalls; }, 0.1f, "tick");
    h.startScene(scene);
    // Only the first of these frames draws; the other two already find nothing changed. Tests that
    // count ticks must include all three.
    h.frames(3);
  }
  size_t drawn() { return h.renderer().total().frames; }
  // The frames drawn while `frames` frames run.
  size_t drawnOver(int frames) {
    const size_t before = drawn();
    h.frames(frames);
    return drawn() - before;
  }

  // Declared first, so it is built before the nodes below and destroyed after them.
  Harness h{{.fixtureResources = true}};
  ScenePtr scene;
  Ptr<ColorLayer> backdrop;
  Ptr<Sprite> card;
  Ptr<Label> label;
  Ptr<ProgressBar> bar;
  Ptr<MenuItemImage> item;
  Ptr<ListView> list;
  NodePtr hidden;
  Ptr<Sprite> hiddenChild;
  Ptr<Ticker> ticker;
  int timerCalls = 0;
};

TEST_F(StillScreen, DrawsNoFrameAfterItsFirstWhileItsLogicRunsOn) {
  EXPECT_EQ(drawn(), 1u);
  EXPECT_EQ(drawnOver(120), 0u);
  // The 3 frames of SetUp() plus these 120.
  EXPECT_EQ(ticker->ticks, 123);
  // At 60 frames a second 0.1 s is 6 frames, and 123 frames hold 20 whole periods.
  EXPECT_EQ(timerCalls, 20);
  EXPECT_EQ(Director::instance().getFramesDrawn(), 1u);
  // The last frame drawn is still what the renderer holds.
  EXPECT_EQ(h.renderer().lastFrame().textures, 7u);
}

// Each change draws exactly one frame, the next one, and nothing after it.
TEST_P(StillScreen, OneChangeDrawsOneFrame) {
  // The change is made between two frames. The first count shows that it is not missed or delayed,
  // the second that drawing it clears the need to draw.
  GetParam().make(*this);
  EXPECT_EQ(drawnOver(1), 1u);
  EXPECT_EQ(drawnOver(30), 0u);
}

// Each entry must differ from what SetUp() set, or it would draw nothing and fail. The last two
// change no node: they ask for a frame through the director and through a capture.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillScreen,
    ::testing::Values(
      Change{"position", [](StillScreen& s) { s.card->setPosition(201, 300); }},
      Change{"position y", [](StillScreen& s) { s.card->setPositionY(301); }},
      Change{"anchor", [](StillScreen& s) { s.card->setAnchorPoint({0, 0}); }},
      Change{"content size", [](StillScreen& s) { s.backdrop->setContentSize({100, 100}); }},
      Change{"scale", [](StillScreen& s) { s.card->setScale(1.5f); }},
      Change{"scale y", [](StillScreen& s) { s.card->setScaleY(0.5f); }},
      Change{"the scene's squeeze", [](StillScreen& s) { s.scene->setScaleY(0.9f); }},
      Change{"rotation", [](StillScreen& s) { s.card->setRotation(10); }},
      Change{"z-order", [](StillScreen& s) { s.card->setLocalZOrder(5); }},
      Change{"hidden", [](StillScreen& s) { s.card->setVisible(false); }},
      Change{"a hidden group shown", [](StillScreen& s) { s.hidden->setVisible(true); }},
      Change{"opacity", [](StillScreen& s) { s.card->setOpacity(100); }},
      Change{"colour", [](StillScreen& s) { s.card->setColor({255, 0, 0}); }},
      Change{"texture", [](StillScreen& s) { s.card->setTexture("other.png"); }},
      Change{"text", [](StillScreen& s) { s.label->setString("Score 10"); }},
      Change{"text colour", [](StillScreen& s) { s.label->setTextColor({255, 255, 0, 255}); }},
      Change{"text outline", [](StillScreen& s) { s.label->enableOutline(Color4B::black(), 2); }},
      Change{"progress", [](StillScreen& s) { s.bar->setPercentage(60); }},
      Change{"a pressed button", [](StillScreen& s) { s.item->selected(); }},
      Change{"a node added", [](StillScreen& s) { s.scene->addChild(Sprite::create("other.png")); }},
      Change{"a node removed", [](StillScreen& s) { s.card->removeFromParent(); }},
      Change{"a list scrolled", [](StillScreen& s) { s.list->jumpToBottom(); }},
      Change{"the frame's size", [](StillScreen& s) { Director::instance().getView().setFrameSize({320, 568}); }},
      Change{"the host's overlay", [](StillScreen&) { Director::instance().setNeedsRedraw(); }},
      Change{"a screen capture", [](StillScreen&) { captureScreen("shot.png", nullptr); }}),
    [](const ::testing::TestParamInfo<Change>& change) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants them
      // unique: "the scene's squeeze" becomes "the_scene_s_squeeze". Two texts that differ only in
      // punctuation would clash.
      std::string name;
      // The cast matters because isalnum() is undefined for negative char values.
      for (const char* c = change.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Changes the picture cannot show draw nothing: a value set again, a change under a hidden node
// or off the screen's scene, and a covered scene's change (shown when it is uncovered).
TEST_F(StillScreen, AChangeThatCannotShowDrawsNothing) {
  // The cases run one after another on the same screen, so each starts from what the earlier ones
  // left. The endless action comes last because it keeps running.
  const Change changes[] = {
      {"the same position", [](StillScreen& s) { s.card->setPosition(200, 300); }},
      {"the same texture", [](StillScreen& s) { s.card->setTexture("card.png"); }},
      {"the same text", [](StillScreen& s) { s.label->setString("Score 0"); }},
      {"the same progress", [](StillScreen& s) { s.bar->setPercentage(50); }},
      {"under a hidden node", [](StillScreen& s) { s.hiddenChild->setPosition(10, 10); }},
      {"a hidden node's own change", [](StillScreen& s) { s.hidden->setScale(2); }},
      {"a hidden node added", [](StillScreen& s) {
         auto n = Sprite::create("card.png");
         // Hidden before it is added, so the scene never holds it visible.
         n->setVisible(false);
         s.scene->addChild(n);
       }},
      {"a node in no scene", [](StillScreen&) { Sprite::create("card.png")->setPosition(5, 5); }},
      {"an endless pulse of a hidden button", [](StillScreen& s) {
         // One pulse lasts 0.4 s, or 24 frames, so the 30 frames watched reach into its repeat.
         s.hiddenChild->runAction(RepeatForever::create(
             Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)})));
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    EXPECT_EQ(drawnOver(30), 0u);
  }
}

TEST_F(StillScreen, ACoveredScenesChangeShowsWhenItIsUncovered) {
  Director::instance().pushScene(Scene::create());
  // The empty scene is drawn once, then stands still like any other.
  EXPECT_EQ(drawnOver(2), 1u);
  card->setPosition(10, 10);
  EXPECT_EQ(drawnOver(30), 0u);
  Director::instance().popScene();
  // The uncovering and the move made while covered share one frame.
  EXPECT_EQ(drawnOver(30), 1u);
  EXPECT_EQ(h.renderer().lastFrame().textures, 7u);
}

// Animations draw every frame they change something, and stop drawing when they end.
TEST_F(StillScreen, AnAnimationDrawsEveryFrameWhileItRuns) {
  card->runAction(MoveBy::create(0.5f, {100, 0}));  // 30 frames
  // Watching twice the length of the move also shows that drawing stops when it ends.
  EXPECT_EQ(drawnOver(60), 30u);

  auto sparks = ParticleSystem::create("Sparks.plist");
  scene->addChild(sparks);  // emits for 0.2 s, each particle lives 0.3 s
  int framesInFlight = 0;
  for (int i = 0; i < 60; ++i) {
    // Particles are counted before and after the frame, because the frame that emits the first one
    // and the frame that removes the last one both change the picture.
    const bool inFlight = sparks->getParticleCount() > 0;
    const size_t drawnNow = drawnOver(1);
    if (inFlight || sparks->getParticleCount() > 0) {
      ++framesInFlight;
      EXPECT_EQ(drawnNow, 1u) << "frame " << i;
    }
  }
  // Keeps the loop from passing without having checked anything, as it would if no particle were
  // ever emitted.
  EXPECT_GT(framesInFlight, 20);
  EXPECT_EQ(sparks->getParticleCount(), 0u);
  EXPECT_EQ(drawnOver(30), 0u);

  auto next = Scene::create();
  next->addChild(ColorLayer::create({0, 0, 200, 255}));
  Director::instance().replaceScene(next, 0.5f);
  // The frame that starts the fade, each of its 30 frames, then the new scene stands still.
  EXPECT_EQ(drawnOver(60), 31u);
  EXPECT_EQ(drawnOver(30), 0u);
}

TEST_F(StillScreen, AFrameSteppedWithoutDrawingLeavesItsChangeForTheNextFrame) {
  card->setPosition(0, 0);
  // The logic steps but nothing reaches the screen, so the move must stay pending; if this step
  // cleared it, the picture would remain out of date.
  Director::instance().stepWithoutDrawing();
  EXPECT_EQ(drawnOver(1), 1u);
  Director::instance().setDrawEveryFrame(true);
  // Nothing changes during these frames; the setting alone makes all ten draw.
  EXPECT_EQ(drawnOver(10), 10u);
  // The step without drawing is counted by neither the director nor the renderer.
  EXPECT_EQ(Director::instance().getFramesDrawn(), drawn());
}

}  // namespace
