// The screens against the real bridge and ad mediation, with a scripted host: the rate popup's
// whole flow from the home screen's visit counter.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/url_opener.h"
#include "screens/main_scrren.h"
#include "screens/rate_popup.h"
#include "screens/registration.h"
#include "tests/support/platform_fixture.h"

namespace {

class RatingThroughTheBridge : public testing_support::PlatformFixture {
 protected:
  RatingThroughTheBridge() { screens::registerBridgeOverlays(); }
  // The handler is static state: the one a test installs would otherwise stay in force for later
  // tests.
  ~RatingThroughTheBridge() override { engine::UrlOpener::reset(); }

  // The visit that asks: the counter stands at 7.
  void openAskingHome(bool online) {
    // The host's answer and the counter are set before the scene is created, so it sees them from
    // the start.
    host->answer("isConnected", online);
    ads().reviewPromptCounter = 7;
    engine::Director::instance().replaceScene(Main_Scrren::createScene());
    h.frame();
    h.advance(3.7);
  }
  // Looked up afresh on each call: null means no popup in the running scene now. A tap can remove
  // it, so don't keep the pointer across one.
  RatePopup* popup() {
    engine::Scene* scene = h.runningScene();
    return scene ? dynamic_cast<RatePopup*>(scene->getChildByName("RatePopup").get()) : nullptr;
  }
  void tapOn(engine::Node* node) {
    // The centre is found in the node's own space, then converted, so its parents' transforms
    // count.
    engine::Size s = node->getContentSize();
    h.tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
};

TEST_F(RatingThroughTheBridge, YesOpensTheStorePageAndTheQuestionIsNeverAskedAgain) {
  openAskingHome(true);
  ASSERT_TRUE(popup());
  EXPECT_EQ(popup()->getLocalZOrder(), 5000);
  EXPECT_TRUE(isReviewRunning);
  tapOn(popup()->yesButton());
  EXPECT_FALSE(popup());
  EXPECT_EQ(h.store().getInt("isReviewCancle"), 1);
  EXPECT_EQ(h.links(), std::vector<std::string>{"https://store.example/app"});
  // The popup has already left the scene, but the flag stays up until some time within the next
  // 0.35 s.
  EXPECT_TRUE(isReviewRunning);
  h.advance(0.35);
  EXPECT_FALSE(isReviewRunning);

  // Counter and connection are the same as on the first visit; the stored 1 is what now keeps the
  // popup away.
  openAskingHome(true);
  EXPECT_FALSE(popup());
}

TEST_F(RatingThroughTheBridge, AStorePageThatDoesNotOpenLeavesThePopupUp) {
  engine::UrlOpener::setHandler([](const std::string&) { return false; });
  openAskingHome(true);
  ASSERT_TRUE(popup());
  tapOn(popup()->yesButton());
  EXPECT_TRUE(popup());
  EXPECT_EQ(h.store().getInt("isReviewCancle"), 0);
  EXPECT_TRUE(isReviewRunning);
  // Close works once its own press is over; nothing was rated.
  tapOn(popup()->closeButton());
  h.advance(0.4);
  EXPECT_FALSE(popup());
  EXPECT_FALSE(isReviewRunning);
  EXPECT_EQ(h.store().getInt("isReviewCancle"), 0);
}

TEST_F(RatingThroughTheBridge, OfflineNothingIsShown) {
  // The counter still stands at 7, so the missing connection alone decides.
  openAskingHome(false);
  EXPECT_FALSE(popup());
  EXPECT_FALSE(isReviewRunning);
}

TEST_F(RatingThroughTheBridge, TheHomeBackKeyClosesThePopupInsteadOfAskingToExit) {
  openAskingHome(true);
  ASSERT_TRUE(popup());
  h.back();
  EXPECT_FALSE(popup());
  EXPECT_FALSE(calls.contains("host showExitPop"));
  // With the popup gone, the same key now reaches the exit question.
  h.advance(1.1);
  h.back();
  EXPECT_TRUE(calls.contains("host showExitPop"));
}

}  // namespace
