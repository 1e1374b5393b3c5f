// The services every table shares, on a bare table: the touch lock, the back key's arming, the
// clock and its decay, the resumable flag, the star burst and the pending snapshot.

#include <gtest/gtest.h>

#include "app/before_save.h"
#include "app/globals.h"
#include "engine/director.h"
#include "table/texts.h"
#include "table/table_scene.h"
#include "tests/support/harness.h"

namespace {

constexpr table::TableTraits kTraits{
    .level = 1, .resumableKey = "GameBackground_Test", .decayPer10Ticks = 2, .burstZOffset = -1, .popupZ = 250};

// A table with the HUD and listeners and nothing else; counts its snapshots and touches.
class BareTable : public table::TableScene {
 public:
  explicit BareTable(const table::TableTraits& traits = kTraits) : TableScene(traits) {}
  bool init() {
    initTable();
    createTouchListener();
    addBackground();
    addHudPanels();
    addHudButtons();
    return true;
  }
  void insertUserData() override { ++snapshots; }
  void ThemeChangeCards() override {}
  engine::ScenePtr freshScene() override { return table::createTableScene<BareTable>(); }
  void onTouchDown(engine::Vec2 p) override { downs.push_back(p); }
  void onBackKey(int code) override { keys.push_back(code); }

  int snapshots = 0;
  std::vector<engine::Vec2> downs;
  std::vector<int> keys;
};

class TableServices : public ::testing::Test {
 protected:
  TableServices() {
    app::resetGlobals();
    scene = table::createTableScene<BareTable>();
    t = std::static_pointer_cast<BareTable>(scene->getChildren().front());
    h.startScene(scene);
  }
  ~TableServices() override { app::resetGlobals(); }

  // Whether a tap now reaches the table (it is delivered in the next frame).
  bool touchReaches() {
    size_t before = t->downs.size();
    h.touchDown(320, 568);
    h.frame();
    h.touchUp(320, 568);
    return t->downs.size() > before;
  }

  testing_support::Harness h;
  engine::ScenePtr scene;
  std::shared_ptr<BareTable> t;
};

TEST(ClockText, MinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},  {59, "00:59"},   {65, "01:05"},
                                               {599, "09:59"}, {600, "10:00"}, {6000, "100:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(table::clockText(seconds), text) << seconds;
}

TEST_F(TableServices, ALaterLockReplacesAnEarlierOne) {
  t->setToucheOff(1.0f);
  h.advance(0.2);
  t->setToucheOff(0.5f);
  h.advance(0.45);
  EXPECT_FALSE(t->touchListener->isEnabled());
  h.advance(0.1);
  EXPECT_TRUE(t->touchListener->isEnabled());  // 0.7 s after the first lock, not 1 s

  t->setToucheOff(0);
  EXPECT_FALSE(touchReaches());
  h.frame();
  EXPECT_TRUE(touchReaches());  // back on the next frame
}

TEST_F(TableServices, TheBackKeyWorksOnlyOnceArmed) {
  t->scheduleEnableKeypad(1.0f);
  h.advance(0.9);
  h.back();
  EXPECT_TRUE(t->keys.empty());
  h.advance(0.2);
  h.back();
  EXPECT_EQ(t->keys, std::vector<int>{engine::kKeyBack});
}

TEST_F(TableServices, TheClockShowsTheCountBeforeEachTickAndTakesTwoEveryTenth) {
  timeCouter = 0;
  t->score = 11;
  t->startClock(1.0f);
  h.advance(1.0);
  EXPECT_EQ(t->timeLabel->getString(), "00:00");
  EXPECT_EQ(timeCouter, 1);
  h.advance(9.0);
  EXPECT_EQ(t->score, 9);
  EXPECT_EQ(t->tick10, 0);
  t->score = 1;
  // Starting the running clock again re-arms it: still one tick a second.
  t->startClock(1.0f);
  h.advance(10.0);
  EXPECT_EQ(timeCouter, 20);
  EXPECT_EQ(t->score, 0);  // 1 - 2 is held at 0
  EXPECT_EQ(t->scoreLabel->getString(), "0");
  t->stopClock();
  h.advance(3);
  EXPECT_EQ(timeCouter, 20);
}

TEST_F(TableServices, TheResumableFlagAndTheBurst) {
  t->gameBackground();
  EXPECT_EQ(h.store().getInt("GameBackground_Test"), 1);

  t->ParticalCreate(10, {100, 200});
  h.frame();
  engine::NodePtr burst = h.findByTexture("particle_star.png");
  ASSERT_TRUE(burst);
  EXPECT_EQ(burst->getLocalZOrder(), 9);
  EXPECT_EQ(h.sounds().back(), "dress up sparkle.mp3");
  h.advance(0.95);
  EXPECT_FALSE(h.findByTexture("particle_star.png"));
}

TEST_F(TableServices, APendingSnapshotIsTakenOnceAtItsTimeOrEarlier) {
  t->scheduleSnapshot(0.1f);
  EXPECT_TRUE(t->snapshotPending());
  h.advance(0.12);
  EXPECT_EQ(t->snapshots, 1);

  // The next move's snapshot: the one before it is taken first, never merged.
  t->scheduleSnapshot(0.5f);
  t->scheduleSnapshot(0.5f);
  EXPECT_EQ(t->snapshots, 2);
  // The end of the touch lock takes it.
  t->setToucheOff(0.07f);
  h.advance(0.09);
  EXPECT_EQ(t->snapshots, 3);
  h.advance(1);
  EXPECT_EQ(t->snapshots, 3);

  // A save takes it, and so does the scene going away.
  t->scheduleSnapshot(0.5f);
  app::runBeforeSaveHook();
  EXPECT_EQ(t->snapshots, 4);
  t->scheduleSnapshot(0.5f);
  engine::Director::instance().replaceScene(engine::Scene::create());
  h.frame();
  EXPECT_EQ(t->snapshots, 5);
}

TEST_F(TableServices, TheHudLayout) {
  const float xs[] = {69, 171, 273, 375, 477, 579};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FLOAT_EQ(t->hudButtons[k]->getPositionX(), xs[k - 1]) << k;
    EXPECT_EQ(t->hudButtons[k]->getOpacity(), k == 6 ? 150 : 255) << k;
  }
  EXPECT_FLOAT_EQ(t->timePanel->getPositionY(), 0.963f * 1136);
  EXPECT_EQ(t->timeLabel->getString(), "00:00");
}

TEST(TableLayout, ATallScreenLowersOnlyThePanels) {
  testing_support::Harness h;
  app::resetGlobals();
  LongdeviceScaleYDiff = 25;
  auto scene = table::createTableScene<BareTable>();
  auto t = std::static_pointer_cast<BareTable>(scene->getChildren().front());
  EXPECT_FLOAT_EQ(t->scorePanel->getPositionY(), 0.963f * 1136 - 25);
  EXPECT_FLOAT_EQ(t->hudButtons[1]->getPositionY(), 0.057f * 1136);
  app::resetGlobals();
}

}  // namespace
