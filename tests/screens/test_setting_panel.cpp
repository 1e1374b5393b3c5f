// The settings panel: unfolding and folding, the music item, and the screenshot share.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "screens/setting_panel.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Each test starts with the panel on screen and folded: item 1, the toggle, is visible and items 2
// to 4 are hidden.
class Settings : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    h.startScene(SettingPanel::createScene());
    h.frame();
  }
  SettingPanel* panel() { return layer<SettingPanel>(); }
  void press(int index) { tapOn(panel()->item(index)); }
  // What is visible and what takes presses, items 1..4.
  std::vector<bool> visible() {
    // Item numbers start at 1 but the result starts at 0, so enabled()[1] speaks of item 2.
    std::vector<bool> out;
    for (int i = 1; i <= 4; ++i) out.push_back(panel()->item(i)->isVisible());
    return out;
  }
  std::vector<bool> enabled() {
    std::vector<bool> out;
    for (int i = 1; i <= 4; ++i) out.push_back(panel()->item(i)->isEnabled());
    return out;
  }
};

// Visibility and readiness come apart here: the column shows at once, but its items take presses
// only from about 0.8 s, checked at 0.7 and 0.85 s. That gives y values of 409, 313 and 217 for
// items 2 to 4.
TEST_F(Settings, TheToggleUnfoldsAColumnAndEnablesItAfterItsMotion) {
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));
  press(1);
  EXPECT_EQ(panel()->panelOpen(), 1);
  EXPECT_EQ(h.sounds(), (std::vector<std::string>{"tap button.mp3", "tap button.mp3"}));
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
  h.advance(0.7);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));
  h.advance(0.15);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
  // 96 high each, one under the other.
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(panel()->item(i)->getPositionY(), 505 - (i - 1) * 96) << i;

  press(1);
  EXPECT_EQ(panel()->panelOpen(), 0);
  // Folding hides the items only after their motion, which must be over by 0.4 s.
  h.advance(0.4);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));
}

// Folding does not cancel the enabling started by the unfold, so the items end up enabled while
// hidden. Being invisible is what must keep them from taking a press.
TEST_F(Settings, APendingEnableLeavesFoldedItemsUnpressable) {
  press(1);
  h.advance(0.2);
  press(1);  // folds within 0.8 s
  h.advance(1);
  EXPECT_EQ(enabled()[1], true);  // the unfold's enable came
  EXPECT_FALSE(panel()->item(2)->isVisible());
  // Where item 4 stood unfolded.
  size_t sounds = h.sounds().size();
  // This is y = 217, the unfolded place of the share item. Sounds, share flag and panel state
  // together show that nothing reacted.
  h.tap(388, 505 - 3 * 96);
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_FALSE(isShareRunning);
  EXPECT_EQ(panel()->panelOpen(), 0);
}

TEST_F(Settings, TheMusicItemClicksOnlyWhenTurningMusicOff) {
  press(1);
  h.advance(0.9);
  // Unfolding has already made sounds, so the clicks are counted from here.
  size_t before = h.sounds().size();
  press(3);
  EXPECT_FALSE(isMusicOn);
  EXPECT_EQ(panel()->item(3)->describeTexture(), "Setting_3_off.png");
  EXPECT_EQ(h.sounds().size(), before + 1);
  h.advance(0.4);
  press(3);
  EXPECT_TRUE(isMusicOn);
  EXPECT_EQ(panel()->item(3)->describeTexture(), "setting_3.png");
  EXPECT_EQ(h.sounds().size(), before + 1);
}

TEST_F(Settings, AShareCapturesAtFullHeightThenPutsTheSqueezeBack) {
  // The stored ratio and the scene's scale start out equal, as with a scene squeezed to leave room
  // for an ad. The share sets the scale to 1 for the picture and must bring 0.9 back.
  h.store().setFloat("AdScaleRatio", 0.9f);
  running()->setScaleY(0.9f);
  press(1);
  h.advance(0.9);
  press(4);
  EXPECT_TRUE(isShareRunning);
  // These checks run before any time passes: full height, hidden items and the loading bar must
  // all be in place before the picture is taken.
  EXPECT_EQ(running()->getScaleY(), 1);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(platform.count("showLoadingBar"), 1);
  h.advance(0.4);
  std::string path = h.writablePath() + "Saved_Image.png";
  EXPECT_EQ(platform.count("openShareSheet " + path), 1);
  EXPECT_TRUE(h.logged(" screen shot" + path));
  EXPECT_TRUE(h.writableFileExists("Saved_Image.png"));
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.9f);
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));

  // Until the bridge reports the share finished, item 4 does nothing at all.
  size_t sounds = h.sounds().size();
  press(4);
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_EQ(platform.count("showLoadingBar"), 1);
}

TEST_F(Settings, AFailedCaptureBringsThePanelBackAndAllowsAnotherTry) {
  // Works on a copy of the current backend, so only the capturer is taken away and the other parts
  // stay as they were.
  engine::Backend parts = engine::backend();
  parts.capturer = nullptr;
  engine::setBackend(parts);
  // The scene itself is not squeezed here, so finding 0.8 afterwards shows that the scale is
  // restored from the store and not from a remembered value.
  h.store().setFloat("AdScaleRatio", 0.8f);
  press(1);
  h.advance(0.9);
  press(4);
  h.advance(0.2);
  // Cleared without any report from the bridge, unlike after a successful capture, since no share
  // sheet was opened that could finish.
  EXPECT_FALSE(isShareRunning);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.8f);
  EXPECT_TRUE(panel()->item(4)->isVisible());
  EXPECT_EQ(platform.count("openShareSheet " + h.writablePath() + "Saved_Image.png"), 0);
  EXPECT_TRUE(h.logged("failed"));
}

// Three presses, of which only the last counts: the first comes too early, the second meets the
// rate popup's flag.
TEST_F(Settings, AfterASecondTheBackKeySwitchesKeyListeningOff) {
  h.back();
  EXPECT_TRUE(panel()->isListeningToKeys());
  h.advance(1);
  isReviewRunning = true;
  h.back();
  EXPECT_TRUE(panel()->isListeningToKeys());
  isReviewRunning = false;
  h.back();
  EXPECT_FALSE(panel()->isListeningToKeys());
}

}  // namespace
