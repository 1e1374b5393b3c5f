/*
 * Builds a two-page demo from engine nodes and runs it as an application. At launch the
 * application fits the design size to the frame, starts the music and runs page 0. createDemoScene
 * makes a scene with one layer and has the builder for the asked page fill it. Both builders end
 * by adding the page button, whose tap and timer call createDemoScene again for the other page, so
 * the two pages alternate. Repeating callbacks reach the nodes they change through weak handles,
 * so a callback never keeps a node alive.
 */
#include "host/desktop/demo_app.h"

#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace desktop {
namespace {

using engine::Color4B;
using engine::Director;
using engine::Vec2;

// The builders place nodes in these units: 320 is the middle of the width, and headings are
// counted down from the visible height, which can exceed 1136.
constexpr engine::Size kDesign{640, 1136};
// Both volumes are also what a return to the foreground restores, since going to the background
// sets them to 0.
constexpr float kMusicVolume = 0.5f;
constexpr float kEffectsVolume = 1.0f;
constexpr float kProgressSeconds = 4.0f;
constexpr float kBurstSeconds = 1.5f;
const std::string kTitleFont = "ahronbd.ttf";
const std::string kTextFont = "Cartwheel.ttf";

// Makes a heading with a dark outline and a half-transparent shadow set 3 units right and 3 down
// (y grows upwards).
engine::Ptr<engine::Label> title(const std::string& text, float size) {
  auto label = engine::Label::createWithTTF(text, kTitleFont, size);
  label->enableOutline({40, 20, 0, 255}, 3);
  label->enableShadow({0, 0, 0, 160}, {3, -3}, 2);
  return label;
}

// The background, scaled to cover the visible area whatever its shape.
void addBackground(engine::Layer& layer, const std::string& file, engine::Size visible) {
  auto bg = engine::Sprite::create(file);
  const engine::Size s = bg->getContentSize();
  // The larger ratio covers, the smaller would leave bars. A 640 x 960 picture in a 640 x 1136
  // area has ratios 1 and 1.18; at 1.18 it is 1136 high and about 757 wide, so its sides run past
  // the edges.
  bg->setScale(std::max(visible.width / s.width, visible.height / s.height));
  bg->setPosition(visible.width / 2, visible.height / 2);
  // Order -10 keeps the picture under the rest of the page, whose orders start at 1.
  layer.addChild(bg, -10);
}

// The button that turns the page; a tap plays a sound and starts the fade.
void addPageButton(engine::Layer& layer, Vec2 at, int nextPage) {
  auto button = engine::Sprite::create("Setting_Btn_1.png");
  button->setPosition(at);
  button->setName("pageButton");
  layer.addChild(button, 5);
  auto caption = engine::Label::createWithTTF("tap to turn the page", kTextFont, 22);
  caption->setPosition(at.x, at.y - 70);
  layer.addChild(caption, 5);

  auto touch = engine::TouchOneByOneListener::create();
  touch->setSwallowTouches(true);
  // The listener gets a weak handle, so it does not own the button. Once the button is gone,
  // lock() gives null and the touch is not claimed.
  engine::Handle<engine::Sprite> weak = button;
  touch->onTouchBegan = [weak](const engine::Touch& t) {
    auto b = weak.lock();
    return b && b->hitTest(t.getLocation());
  };
  // The next page is built inside the callback, when it is needed. Built up front, page 0 would
  // build page 1, which would build page 0 again, without end.
  touch->onTouchEnded = [nextPage](const engine::Touch&) {
    engine::AudioEngine::instance().playEffect("Btn_Sound.mp3");
    Director::instance().replaceScene(createDemoScene(nextPage), kDemoFadeSeconds);
  };
  layer.addEventListener(touch);

  auto keys = engine::KeyListener::create();
  // Pages replace each other instead of stacking up, so popping the one running scene leaves none
  // beneath it.
  keys->onKeyReleased = [](int code) {
    if (code == engine::kKeyBack) Director::instance().popScene();
  };
  layer.addEventListener(keys);

  // Pages also turn by themselves.
  layer.scheduleOnce([nextPage](float) { Director::instance().replaceScene(createDemoScene(nextPage), kDemoFadeSeconds); },
                     kDemoPageSeconds, "turnPage");
}

// Fills page 0. The order given to addChild decides what covers what: fan 1, cards 2, particles 3,
// bar track 4, bar and texts 5.
void buildTable(engine::Layer& layer, engine::Size visible) {
  addBackground(layer, "Play_bg_1.png", visible);
  const float top = visible.height;
  auto heading = title("Kardovane", 64);
  heading->setPosition(320, top - 110);
  layer.addChild(heading, 5);
  auto sub = engine::Label::createWithTTF("sprites, labels, actions, particles and a fade on our own engine", kTextFont,
                                          24, {520, 0}, engine::HAlign::Center);
  sub->setPosition(320, top - 190);
  layer.addChild(sub, 5);

  // Three cards: one turning, one bobbing, a back breathing on one axis.
  auto ace = engine::Sprite::create("Play_Card_1_1_1.png");
  ace->setPosition(150, 720);
  // A full turn ends at the angle it began with, so the repeat shows no jump.
  ace->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
  layer.addChild(ace, 2);
  auto queen = engine::Sprite::create("Play_Card_1_3_12.png");
  queen->setPosition(320, 720);
  // The two moves cancel out: 720 to 790 and back in two seconds. Without the second the card
  // would climb 70 units on each pass.
  queen->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(1.0f, {0, 70}), engine::MoveBy::create(1.0f, {0, -70})})));
  layer.addChild(queen, 2);
  auto back = engine::Sprite::create("Back_Img_1.png");
  back->setPosition(490, 720);
  // ScaleTo aims at absolute scales, so the second step brings the card back to its true shape
  // before the next pass begins.
  back->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(0.8f, 1.25f, 0.8f), engine::ScaleTo::create(0.8f, 1.0f, 1.0f)})));
  layer.addChild(back, 2);

  // A fan inside a squashed, turning parent: its cards are drawn skewed.
  auto fan = engine::Node::create();
  fan->setPosition(320, 470);
  // The uneven scale causes the skew: a card turned 25 degrees inside a parent flattened to 0.6
  // loses its right angles, while the middle card, at 0 degrees, keeps them.
  fan->setScale(1.0f, 0.6f);
  fan->runAction(engine::RepeatForever::create(engine::RotateBy::create(8.0f, -360)));
  layer.addChild(fan, 1);
  // For i = 0, 1, 2 the pictures end in 2_9, 3_10 and 4_11, the angles are -25, 0 and 25, and x is
  // -60, 0 and 60 around the parent's origin. Using i as the order lays each card over the one
  // before it.
  for (int i = 0; i < 3; ++i) {
    auto card = engine::Sprite::create("Play_Card_1_" + std::to_string(i + 2) + "_" + std::to_string(i + 9) + ".png");
    card->setScale(0.6f);
    card->setRotation(static_cast<float>(i - 1) * 25.0f);
    card->setPosition(static_cast<float>(i - 1) * 60.0f, 0);
    fan->addChild(card, i);
  }

  auto burst = engine::ParticleSystem::create("color_star_particle.plist");
  // The same spot as the turning ace, one order higher, so the stars come out over that card.
  burst->setPosition(150, 720);
  layer.addChild(burst, 3);
  engine::Handle<engine::ParticleSystem> weakBurst = burst;
  layer.schedule([weakBurst](float) {
    if (auto b = weakBurst.lock()) b->resetSystem();
  }, kBurstSeconds, "burst");

  auto track = engine::Sprite::create("SP_Loading_Back.png");
  track->setPosition(320, 150);
  layer.addChild(track, 4);
  auto bar = engine::ProgressBar::create("SP_Loading_Progress.png");
  bar->setPosition(320, 150);
  layer.addChild(bar, 5);
  engine::Handle<engine::ProgressBar> weakBar = bar;
  // The count lives behind a shared pointer because the lambda's own captures are constant; copies
  // of the callback would also go on with the same count.
  auto elapsed = std::make_shared<float>(0.0f);
  // fmod wraps the time and keeps the remainder: 3.9 s plus a step of 0.2 s gives 0.1 s, which
  // shows as 2.5 percent. The bar so starts over every four seconds without a separate reset.
  layer.schedule([weakBar, elapsed](float dt) {
    *elapsed = std::fmod(*elapsed + dt, kProgressSeconds);
    if (auto b = weakBar.lock()) b->setPercentage(*elapsed / kProgressSeconds * 100.0f);
  }, "progress");

  addPageButton(layer, {320, 290}, 1);
}

// Fills page 1, with the same layering idea: panel 1, list 2, coin 3, button and texts 5.
void buildList(engine::Layer& layer, engine::Size visible) {
  addBackground(layer, "Play_bg_2.png", visible);
  auto heading = title("Page two", 56);
  heading->setPosition(320, visible.height - 110);
  layer.addChild(heading, 5);

  auto panel = engine::ColorLayer::create({0, 0, 0, 120}, 420, 420);
  // The panel spans 110 to 530 across and the list 120 to 520, which leaves a rim of 10 units on
  // each side; move or resize both together.
  panel->setPosition(110, 520);
  layer.addChild(panel, 1);
  // A list longer than its box, clipped to it, scrolling slowly by itself.
  auto list = engine::ListView::create({400, 400});
  list->setPosition(120, 530);
  list->setPadding(10, 10, 10, 10);
  list->setItemsMargin(12);
  for (int i = 1; i <= 12; ++i) {
    // Ten pictures serve twelve rows: rows 11 and 12 show pictures 1 and 2 again, while their
    // labels still count on.
    auto row = engine::Sprite::create("Card_Icon_1_" + std::to_string(i > 10 ? i - 10 : i) + ".png");
    row->setAnchorPoint({0, 0});
    auto label = engine::Label::createWithTTF("Face set " + std::to_string(i), kTextFont, 30);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(120, 70);
    // As a child of the row the label is placed from the row's origin and scrolls along with it.
    row->addChild(label);
    list->pushBackItem(row);
  }
  layer.addChild(list, 2);
  engine::Handle<engine::ListView> weakList = list;
  layer.schedule([weakList](float dt) {
    if (auto l = weakList.lock()) {
      // The end is tested before the step, so the last position is seen for one frame before the
      // list starts over. The step scales with dt: 120 units a second, or 2 units in a frame of
      // 1/60 s.
      if (l->getScrollOffset() >= l->getMaxScrollOffset()) l->jumpToTop();
      l->scrollBy(dt * 120.0f);
    }
  }, "scroll");

  auto coin = engine::Sprite::create("CoinSprite.png");
  coin->setPosition(320, 440);
  // Going from 1 to -1 the width passes through zero and comes out mirrored, which looks like a
  // coin flipping over; one cycle takes a second.
  coin->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(0.5f, -1.0f, 1.0f), engine::ScaleTo::create(0.5f, 1.0f, 1.0f)})));
  // Runs beside the flip without disturbing it, as one action changes the scale and the other the
  // colour.
  coin->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::TintTo::create(1.0f, 255, 200, 120), engine::TintTo::create(1.0f, 255, 255, 255)})));
  layer.addChild(coin, 3);

  addPageButton(layer, {320, 290}, 0);
}

}  // namespace

// Any page number other than 0 gives the list page.
engine::ScenePtr createDemoScene(int page) {
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  const engine::Size visible = Director::instance().getVisibleSize();
  if (page == 0) {
    buildTable(*layer, visible);
  } else {
    buildList(*layer, visible);
  }
  scene->addChild(layer);
  return scene;
}

bool DemoApp::applicationDidFinishLaunching() {
  Director& director = Director::instance();
  engine::View& view = director.getView();
  // The whole design width on screens as tall as it or taller, the whole height on wider ones.
  const engine::Size frame = view.getFrameSize();
  // Compares width over height. The design has 0.5634: a 1080 x 1920 frame has 0.5625 and keeps
  // the width of 640, with about 1138 units of height; a 1024 x 768 frame has 1.33 and keeps the
  // height of 1136, with about 1515 units of width.
  const bool tall = kDesign.width / kDesign.height >= frame.width / frame.height;
  view.setDesignResolutionSize(kDesign, tall ? engine::ResolutionPolicy::FixedWidth : engine::ResolutionPolicy::FixedHeight);
  director.setAnimationInterval(1.0 / 60.0);
  auto& audio = engine::AudioEngine::instance();
  audio.setMusicVolume(kMusicVolume);
  audio.setEffectsVolume(kEffectsVolume);
  audio.playMusic("bg_music.mp3");
  // Comes after the design resolution is set, because building the page reads the visible size.
  director.runWithScene(createDemoScene(0));
  return true;
}

// Silences the sound through the volumes and leaves the music track itself alone, so the return
// needs only the animation and the two volumes back.
void DemoApp::applicationDidEnterBackground() {
  Director::instance().stopAnimation();
  engine::AudioEngine::instance().setMusicVolume(0);
  engine::AudioEngine::instance().setEffectsVolume(0);
}

void DemoApp::applicationWillEnterForeground() {
  Director::instance().startAnimation();
  engine::AudioEngine::instance().setMusicVolume(kMusicVolume);
  engine::AudioEngine::instance().setEffectsVolume(kEffectsVolume);
}

}  // namespace desktop
