// The headless harness itself: a clean world per test and its records.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/message_box.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/url_opener.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// The inner block ends the first harness before the folder is checked, so its removal is the
// destructor's work. The path is copied out because the harness that supplied it is gone by then.
TEST(Harness, GivesAFreshWritableFolderAndRemovesIt) {
  std::string folder;
  {
    Harness h;
    folder = h.writablePath();
    EXPECT_EQ(FileUtils::instance().writablePath(), folder);
    // The file name is appended directly, so the writable path has to end with a separator.
    ASSERT_TRUE(FileUtils::writeFileAtomic(folder + "KlondikeInfo.plist", "x"));
    EXPECT_TRUE(h.writableFileExists("KlondikeInfo.plist"));
    EXPECT_EQ(h.readWritableFile("KlondikeInfo.plist").value_or(""), "x");
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  Harness next;
  EXPECT_NE(next.writablePath(), folder);
}

TEST(Harness, FixesTheClockAndCalendarAndRecordsServices) {
  Harness h;
  EXPECT_EQ(Clock::instance().nowMs(), Harness::kDefaultClockMs);
  std::tm day = Clock::instance().localTime();
  // tm_year counts from 1900 and tm_mon from 0, while tm_mday counts from 1. The 2 in tm_mon is
  // thus the third month, and the 2 in tm_mday the second day.
  EXPECT_EQ(day.tm_year, 126);
  EXPECT_EQ(day.tm_mon, 2);
  EXPECT_EQ(day.tm_mday, 2);
  h.startScene(Scene::create());
  h.advance(0.5);
  AudioEngine::instance().playEffect("Setting_Btn_Sound.mp3");
  MessageBox::show("Hint Not Use", "Magic Hint Not Use This Time");
  UrlOpener::open("https://example.org/");
  EXPECT_EQ(h.sounds(), (std::vector<std::string>{"Setting_Btn_Sound.mp3"}));
  // The effect is stamped with frame time: advancing 0.5 s before playing it gives 500 ms.
  EXPECT_EQ(h.audio().records().back().timeMs, 500);
  ASSERT_EQ(h.messageBoxes().size(), 1u);
  EXPECT_EQ(h.messageBoxes()[0].text, "Magic Hint Not Use This Time");
  EXPECT_EQ(h.links(), (std::vector<std::string>{"https://example.org/"}));
  // Written through the harness and read back through the singleton, which shows that both reach
  // the same store.
  h.store().setInt("Total_Coin", 100);
  EXPECT_EQ(KeyValueStore::instance().getInt("Total_Coin"), 100);
}

TEST(Harness, StartsFromAnEmptyStoreEveryTime) {
  {
    Harness h;
    // Stores true because a missing key reads as false; storing false could not reveal a value
    // left over from the first harness.
    h.store().setBool("isMusicOn", true);
  }
  Harness h;
  EXPECT_FALSE(h.store().getBool("isMusicOn"));
  EXPECT_TRUE(h.sounds().empty());
}

// The card and the label sit three levels below the scene, so each lookup has to search the whole
// tree and not just direct children. A name that matches nothing yields null.
TEST(Harness, FindsNodesByNameTagTextureAndText) {
  Harness h({.fixtureResources = true});
  // The image is registered before the sprite that names it is created.
  h.addImage("Back_Img_1.png", 10, 10);
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer);
  auto deep = Node::create();
  layer->addChild(deep);
  auto card = Sprite::create("Back_Img_1.png");
  card->setTag(42);
  card->setName("card");
  deep->addChild(card);
  deep->addChild(Label::createWithTTF("+10", "ahronbd.ttf", 80));
  h.startScene(scene);
  EXPECT_EQ(h.findByName("card"), card);
  EXPECT_EQ(h.findByTag(42), card);
  EXPECT_EQ(h.findByTexture("Back_Img_1.png"), card);
  ASSERT_TRUE(h.findByText("+10"));
  EXPECT_EQ(h.findByName("missing"), nullptr);
  EXPECT_EQ(h.stackDepth(), 1u);
  EXPECT_EQ(h.runningScene(), scene.get());
}

// Puts its own scene on the stack during launch, which is why the test finds a depth of 1 without
// calling startScene.
class TinyApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director::instance().setAnimationInterval(1.0 / 60);
    Director::instance().runWithScene(Scene::create());
    return true;
  }
};

TEST(Harness, LaunchesAnApplicationThroughAFactory) {
  Harness h;
  ASSERT_TRUE(h.startApp([] { return std::make_unique<TinyApp>(); }));
  EXPECT_EQ(Application::getInstance(), h.app());
  EXPECT_EQ(h.stackDepth(), 1u);
  // TinyApp does not override the surface attributes, so 24 and 8 come from the base class.
  SurfaceAttributes surface = h.app()->surfaceAttributes();
  EXPECT_EQ(surface.depth, 24);
  EXPECT_EQ(surface.stencil, 8);
}

TEST(Harness, AdvanceRunsWholeFramesCoveringTheTime) {
  Harness h;
  h.startScene(Scene::create());
  h.advance(0.07);  // 4.2 frames: five
  EXPECT_EQ(Director::instance().frameIndex(), 5u);
  // One second is exactly 60 frames, added to the 5 already run: 65, with no extra frame from
  // rounding.
  h.advance(1);
  EXPECT_EQ(Director::instance().frameIndex(), 65u);
}

}  // namespace
