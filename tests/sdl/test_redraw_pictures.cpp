// Drawing only the frames that differ shows, after every frame, the picture drawing every frame
// gives: a scripted run of every kind of node through animations, a drag, a press, scene changes
// and still stretches, drawn in software at half the design size (so every image is scaled).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/actions.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/list_view.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/sdl/recorded_frames.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using sdl_testing::FrameRecorder;

// The emitter lasts 0.4 s at 80 sparks a second, about 32 of the 40 allowed, and a spark lives up
// to 0.7 s, so the burst is over about 1.1 s after it is added.
const char* kSparks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>texture</key><string>spark.png</string>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>0.4</real>
<key>emissionRate</key><real>80</real>
<key>life</key><real>0.5</real>
<key>lifeVariance</key><real>0.2</real>
<key>speed</key><real>200</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>60</real>
<key>startSize</key><real>30</real>
<key>endSize</key><real>5</real>
<key>startColorR</key><real>1</real>
<key>startColorA</key><real>1</real>
<key>endColorB</key><real>1</real>
<key>endColorA</key><real>0.2</real>
</dict></plist>)";

// Records one frame for the press, one for each move and one for the release, so 10 moves give 12
// frames. The last move already lies on `to`, so the release does not shift the finger.
void touch(testing_support::Harness& h, FrameRecorder& rec, Vec2 from, Vec2 to, int moves) {
  h.touchDown(from.x, from.y);
  rec.frame();
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    h.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    rec.frame();
  }
  h.touchUp(to.x, to.y);
  rec.frame();
}

// Runs once in each child process and must do the same both times, so its steps are counted in
// recorded frames and not by a clock.
std::string script(FrameRecorder& rec) {
  testing_support::Harness h({.frameSize = {320, 568}, .fixtureResources = true});
  std::string error;
  auto backend = sdl::SdlBackend::openOffscreen(320, 568, error);
  if (!backend) return error;
  // Needed before the first frame: without a surface to watch, the recorder notes 0 for each
  // picture and the two runs would agree whatever they drew.
  rec.watch(*backend);
  const std::string resources = h.writablePath() + "resources/";
  sdl_testing::writeImage(resources + "bg.png", 640, 1136, {20, 60, 20}, {30, 30, 90});
  sdl_testing::writeImage(resources + "card.png", 100, 140, {230, 230, 230}, {200, 40, 40});
  sdl_testing::writeImage(resources + "other.png", 100, 140, {40, 40, 200}, {240, 200, 0});
  sdl_testing::writeImage(resources + "spark.png", 16, 16, {255, 255, 255}, {255, 255, 255});
  std::filesystem::copy_file(std::string(KARDOVANE_DEJAVU_DIR) + "/DejaVuSans.ttf", resources + "font.ttf");
  h.addResource("Sparks.plist", kSparks);

  auto scene = Scene::create();
  scene->addChild(Sprite::create("bg.png"), -10);
  scene->getChildren().back()->setPosition(320, 568);
  auto card = Sprite::create("card.png");
  card->setPosition(120, 900);
  scene->addChild(card, 2);
  // Lasts 2.7 s in all, the first 0.3 s of it still. The turns add up to 123 degrees, so the card
  // is also drawn slanted.
  card->runAction(Sequence::create({DelayTime::create(0.3f), MoveBy::create(0.8f, {300, -200}),
                                    RotateBy::create(0.4f, 90), RotateBy::create(0.6f, 33),
                                    FadeTo::create(0.3f, 120), ScaleTo::create(0.3f, 1.4f)}));
  auto mirrored = Sprite::create("other.png");
  mirrored->setPosition(450, 950);
  mirrored->setScaleX(-1);
  scene->addChild(mirrored, 1);
  auto group = Node::create();
  group->setPosition(60, 60);
  scene->addChild(group, 3);
  auto inGroup = Sprite::create("other.png");
  inGroup->setAnchorPoint({0, 0});
  group->addChild(inGroup);
  auto label = Label::createWithTTF("0", "font.ttf", 44);
  label->enableOutline({0, 0, 0, 255}, 2);
  label->setPosition(320, 1060);
  scene->addChild(label, 4);
  int ticks = 0;
  // The callback holds a plain pointer, as an owning one stored in the label itself would keep the
  // label alive.
  label->schedule([&ticks, l = label.get()](float) { l->setString("tick " + std::to_string(++ticks)); }, 0.5f, "count");
  auto bar = ProgressBar::create("card.png");
  bar->setPosition(560, 1000);
  scene->addChild(bar, 4);
  bar->schedule([b = bar.get()](float) { b->setPercentage(b->getPercentage() + 10); }, 0.25f, "fill");
  auto list = ListView::create({300, 300});
  list->setPosition(300, 300);
  // Five items 140 high make 700 in a view of 300, so the drag below has something to scroll.
  for (int i = 0; i < 5; ++i) list->pushBackItem(Sprite::create(i % 2 ? "card.png" : "other.png"));
  scene->addChild(list, 5);
  auto item = MenuItemImage::create("card.png", "other.png", [](MenuItemImage*) {});
  item->setPosition(150, 450);
  scene->addChild(Menu::create({item}), 6);
  auto hidden = Node::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  auto pulsing = Sprite::create("card.png");
  hidden->addChild(pulsing);
  // Never stops, but sits under an invisible node. If its steps counted as changes, they would
  // push the drawn count towards the upper bound in the test.
  pulsing->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 1)})));
  h.startScene(scene);

  rec.seconds(1);
  scene->addChild(ParticleSystem::create("Sparks.plist"), 7);
  rec.seconds(1);
  touch(h, rec, {450, 350}, {450, 560}, 10);  // the list scrolls and shows its bar
  rec.seconds(1.2);                            // the bar hides again
  h.touchDown(150, 450);                       // the button shows its pressed picture
  rec.frames(10);
  h.touchUp(150, 450);
  rec.frames(10);
  // Puts it on the card's level and changes nothing else, so a new drawing order alone has to be
  // noticed.
  mirrored->setLocalZOrder(2);
  rec.frames(5);
  mirrored->setTexture("card.png");
  group->setOpacity(90);
  group->setColor({255, 120, 120});
  rec.frames(5);
  group->setVisible(false);
  rec.seconds(0.5);
  auto covering = Scene::create();
  covering->addChild(ColorLayer::create({90, 0, 90, 200}));
  Director::instance().pushScene(covering);
  rec.seconds(0.5);
  // The scene coming back needs a full redraw, even where none of its nodes changed.
  Director::instance().popScene();
  rec.seconds(0.5);
  auto next = Scene::create();
  next->addChild(Sprite::create("bg.png"));
  next->getChildren().back()->setPosition(320, 568);
  next->addChild(Label::createWithTTF("next", "font.ttf", 60));
  next->getChildren().back()->setPosition(320, 600);
  Director::instance().replaceScene(next, 0.5f);
  // The change of scene takes 0.5 s; the last second shows a scene without actions, a still
  // stretch.
  rec.seconds(1.5);
  return "";
}

TEST(RedrawPictures, EveryFrameShowsWhatDrawingEveryFrameGives) {
  const sdl_testing::Comparison c = sdl_testing::compareRuns(script);
  EXPECT_EQ(c.drawnEvery, c.frames);
  // The still stretches were not drawn; every animation frame was.
  EXPECT_LT(c.drawnChanged, c.frames * 3 / 4);
  // The script records 414 frames, so together the bounds allow 104 to 309 drawn ones.
  EXPECT_GT(c.drawnChanged, c.frames / 4);
  // Guards against two runs that agree because both show a blank or frozen picture.
  EXPECT_GT(c.distinctPictures, 100u);
}

}  // namespace
