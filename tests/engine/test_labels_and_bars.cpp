// Labels, progress bars and the screen capture.
#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/backend/headless/png_file.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// Only relative sizes are checked, so the test holds whatever metrics the font gives. One more
// digit must widen the label at once, which shows that setString measures the text again without
// waiting for a frame.
TEST(Labels, SizeFollowsTheTextAndTheWrapBox) {
  Harness h;
  auto label = Label::createWithTTF("+10", "ahronbd.ttf", 80);
  Size one = label->getContentSize();
  EXPECT_GT(one.width, 0);
  label->setString("+100");
  EXPECT_GT(label->getContentSize().width, one.width);
  EXPECT_EQ(label->getString(), "+100");
  EXPECT_EQ(label->describeText(), "+100");

  // The wrap box has a width of 400 and a height of 0. The width is reported as given, even where
  // the lines are shorter, while the height comes from the wrapped lines.
  auto wrapped = Label::createWithTTF("No more moves are possible in this game at all", "arial.ttf", 30,
                                      {400, 0}, HAlign::Left, VAlign::Top);
  EXPECT_EQ(wrapped->getContentSize().width, 400);
  auto single = Label::createWithTTF("No", "arial.ttf", 30);
  EXPECT_GT(wrapped->getContentSize().height, 2.5f * single->getContentSize().height);  // three lines
  // A font that cannot be found is logged, yet the label still gets the usable sizes that the
  // height comparison above needs.
  EXPECT_TRUE(h.logged("font not found: arial.ttf"));
}

TEST(Labels, StyleIsKeptForTheRenderer) {
  Harness h;
  auto label = Label::createWithTTF("5", "ahronbd.ttf", 50);
  label->enableBold();
  label->enableOutline(Color4B::black(), 2);
  label->enableShadow(Color4B::black(), {2, -2}, 0);
  label->setTextColor({255, 255, 0, 255});
  const LabelStyle& s = label->getStyle();
  EXPECT_TRUE(s.bold && s.outline && s.shadow);
  EXPECT_EQ(s.outlineWidth, 2);
  EXPECT_EQ(s.shadowOffset, Vec2(2, -2));
  EXPECT_EQ(s.textColor, (Color4B{255, 255, 0, 255}));
}

TEST(ProgressBars, PercentageIsClampedAndAnEmptyBarDrawsNothing) {
  Harness h({.fixtureResources = true});
  h.addImage("loading_bar.png", 400, 20);
  auto scene = Scene::create();
  auto bar = ProgressBar::create("loading_bar.png");
  scene->addChild(bar);
  h.startScene(scene);
  EXPECT_EQ(bar->getContentSize(), Size(400, 20));
  h.frame();
  // No percentage has been set yet, so the frame draws no texture although the bar is in the
  // running scene.
  EXPECT_EQ(h.renderer().lastFrame().textures, 0u);
  // The three pairs lie below, inside and above the range. The last one leaves the bar at 100, and
  // the draw count after the loop relies on that.
  for (auto [in, out] : std::vector<std::pair<float, float>>{{-5, 0}, {37.5f, 37.5f}, {250, 100}}) {
    bar->setPercentage(in);
    EXPECT_EQ(bar->getPercentage(), out);
  }
  h.frame();
  EXPECT_EQ(h.renderer().lastFrame().textures, 1u);
}

TEST(ScreenCapture, WritesAPngIntoTheWritableFolderAndAnswersLater) {
  Harness h({.frameSize = {320, 568}});
  h.startScene(Scene::create());
  bool called = false, ok = false;
  std::string path;
  captureScreen("Saved_Image.png", [&](bool good, const std::string& p) {
    called = true;
    ok = good;
    path = p;
  });
  // The request is only noted here and the next frame answers it. The callback holds references to
  // locals, so it has to run before the test returns.
  EXPECT_FALSE(called);
  h.frame();
  ASSERT_TRUE(called);
  EXPECT_TRUE(ok);
  EXPECT_EQ(path, h.writablePath() + "Saved_Image.png");
  auto bytes = h.readWritableFile("Saved_Image.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(headless::readPngSize(*bytes), Size(320, 568));
}

TEST(ScreenCapture, AFailedWriteAnswersFalse) {
  Harness h;
  h.startScene(Scene::create());
  // Starts as true so that a callback that never ran would fail the test too.
  bool ok = true;
  captureScreen("no/such/folder/shot.png", [&](bool good, const std::string&) { ok = good; });
  h.frame();
  EXPECT_FALSE(ok);
}

}  // namespace
