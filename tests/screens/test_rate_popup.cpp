// The rate popup overlay: its buttons, their press lock, and the touches it lets through.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/solitaire_app.h"
#include "engine/audio.h"
#include "screens/main_scrren.h"
#include "screens/rate_popup.h"
#include "tests/screens/screens_fixture.h"

namespace {

class Rate : public screens_testing::ScreensTest {
 protected:
  // The home screen, ready for touches, with the popup laid over it as the bridge does.
  RatePopup* showOverHome() {
    h.startScene(Main_Scrren::createScene());
    // Past the home screen's opening lock, so that its silence in these tests is owed to the popup
    // and not to the lock.
    h.advance(3.7);
    auto popup = RatePopup::create();
    running()->addChild(popup, 5000, "RatePopup");
    h.frame();
    // The raw pointer stays valid after the local handle is gone, because the running scene now
    // holds the popup as its child.
    return popup.get();
  }
};

TEST_F(Rate, SetsUpOverTheSceneWithADimmedBackdrop) {
  RatePopup* popup = showOverHome();
  EXPECT_TRUE(isReviewRunning);
  EXPECT_EQ(popup->backdrop()->getOpacity(), 150);
  EXPECT_EQ(popup->backdrop()->getPosition(), (engine::Vec2{320, 568}));
  EXPECT_TRUE(h.findByTexture("RP_Rate_Us.png"));
}

// The press acts at once and then locks the button: a second one at 0.4 s is dropped, a third at
// 0.7 s counts. The popup stays up after a yes, so it can be pressed again.
TEST_F(Rate, YesAsksForTheStorePageAndIgnoresPressesDuringItsAnimation) {
  RatePopup* popup = showOverHome();
  tapOn(popup->yesButton());
  EXPECT_EQ(platform.count("giveRate"), 1);
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"tap button.mp3"});
  h.advance(0.4);
  tapOn(popup->yesButton());
  EXPECT_EQ(platform.count("giveRate"), 1);
  h.advance(0.3);
  tapOn(popup->yesButton());
  EXPECT_EQ(platform.count("giveRate"), 2);
}

TEST_F(Rate, CloseAsksTheBridgeToRemoveItAndOtherTouchesDoNothing) {
  RatePopup* popup = showOverHome();
  h.tap(40, 1100);
  EXPECT_TRUE(platform.calls.empty() || platform.names() == std::vector<std::string>{"showReviewPopUp"});
  // Closing only sends the request; the popup does not take itself off the scene.
  tapOn(popup->closeButton());
  EXPECT_EQ(platform.count("Remove_ReviewPopUP"), 1);
  EXPECT_EQ(platform.count("giveRate"), 0);
}

TEST_F(Rate, TheSceneBeneathSeesTheSameTouch) {
  RatePopup* popup = showOverHome();
  int beneath = 0;
  auto listener = engine::TouchAllAtOnceListener::create();
  listener->onTouchesBegan = [&](const engine::TouchList&) { ++beneath; };
  // This extra listener counts touches that get through. The popup does not swallow them, so the
  // screen beneath has to hold back by itself while the popup is up.
  running()->addEventListener(listener);
  tapOn(popup->yesButton());
  EXPECT_EQ(beneath, 1);
  // The home screen's buttons stay quiet while the popup is up.
  EXPECT_FALSE(LevelScreenTap);
}

TEST_F(Rate, WithSoundOffItsClickIsSilent) {
  SolitaireApp::setSoundStatus(0);
  RatePopup* popup = showOverHome();
  tapOn(popup->closeButton());
  ASSERT_FALSE(h.audio().records().empty());
  // The effect is still played and recorded, only at volume 0, so silence is checked by volume and
  // not by a missing record.
  EXPECT_EQ(h.audio().records().back().event, engine::RecordingAudio::Event::PlayEffect);
  EXPECT_EQ(h.audio().records().back().volume, 0);
}

}  // namespace
