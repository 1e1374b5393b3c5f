// The daily spin wheel: the winning segment, the spin, the prize popup, the extra spin after a
// reward video, and the ways out.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Checks the wheel's arithmetic on its own, then plays the whole screen through taps. Speeds are
// scripted, so a spin's final angle can be worked out by hand: the start angle plus speed + (speed
// - 1) + .. + 1, which segmentAt turns into a prize and a resting angle. The fixture's helpers
// follow the order the screen demands: spinAt opens the prize popup, closePrize gives the prize
// up, watchVideo asks for another spin, and a second spinAt starts from the angle where the first
// one rested.
TEST(WheelSegments, AnAngleGivesItsSegmentAndTheRestingAngle) {
  struct Row {
    long long angle;
    int segment;
    int rest;
  };
  // Segments are 45 degrees wide, numbered downward as the angle grows, and own their upper edge:
  // 45 is still 8, 46 is already 7. For 1253, the remainder 173 falls in 136 to 180, segment 5,
  // which rests at its middle, 135 + 22 = 157. Zero, full turns and the start angle -22 all land
  // in segment 1.
  for (Row r : {Row{1253, 5, 157}, Row{2463, 2, 292}, Row{45, 8, 22}, Row{46, 7, 67}, Row{0, 1, 337}, Row{359, 1, 337},
                Row{360, 1, 337}, Row{1, 8, 22}, Row{-22, 1, 337}}) {
    DailyReward::Segment s = DailyReward::segmentAt(r.angle, 8);
    EXPECT_EQ(s.prizeIndex, r.segment) << r.angle;
    EXPECT_EQ(s.restAngle, r.rest) << r.angle;
  }
}

class Wheel : public screens_testing::ScreensTest {
 protected:
  void SetUp() override { h.startScene(DailyReward::createScene()); }
  // Looked up afresh on each call, since tests replace the scene; null once another screen runs.
  DailyReward* wheel() { return layer<DailyReward>(); }
  // Spins at the given speed and waits for the prize popup.
  void spinAt(int speed) {
    engine::Random::instance().scriptUniformInt({speed});
    tapOn(wheel()->spinButton());
    // The frame limit turns a spin that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 60 * 12 && !wheel()->prizePopupShown(); ++i) h.frame();
    ASSERT_TRUE(wheel()->prizePopupShown());
  }
  void closePrize() {
    tapOn(wheel()->closeButton());
    h.advance(0.7);
  }
  // Spin again, watch the video, and let the mediation answer.
  void watchVideo(int result) {
    tapOn(wheel()->spinAgainButton());
    h.advance(0.9);  // press, then the popup grows and touches come back after 0.5 s
    ASSERT_TRUE(isPoppupOpen);
    tapOn(wheel()->watchButton());
    h.advance(0.6);
    // Exactly one request is expected, so a test that watches several videos must clear the
    // recorded calls in between.
    ASSERT_EQ(platform.count("showRewardAd"), 1);
    // Set only after the request, because the recording showRewardAd puts the result back to 0.
    platform.reward = result;
    h.advance(0.5);
  }
  std::vector<std::string> sounds(const std::string& file) {
    std::vector<std::string> out;
    for (const std::string& s : h.sounds()) {
      if (s == file) out.push_back(s);
    }
    return out;
  }
};

TEST_F(Wheel, ASpinTurnsTheExactSumOfItsSpeedsAndRestsOnTheWinner) {
  engine::Random::instance().scriptUniformInt({50});
  double tapped = now();
  tapOn(wheel()->spinButton());
  // 50 ticks of 50, 49, .., 1 degrees from -22; the winner is taken 0.5 s after the last.
  while (now() < tapped + 5.45) h.frame();
  // 50 * 51 / 2 = 1275. The rotation is still unreduced here; the step past 5.5 s brings it to the
  // resting angle.
  EXPECT_EQ(wheel()->wheel()->getRotationExact(), -22 + 1275);
  h.advance(0.2);
  EXPECT_EQ(wheel()->prizeIndex(), 5);
  EXPECT_EQ(wheel()->wheel()->getRotationExact(), 157);
  // Ticks sound only above speed 50, and this spin starts at 50, so the button's press is the one
  // sound.
  EXPECT_TRUE(sounds("bottlesound.mp3").empty());
  EXPECT_EQ(sounds("Setting_Btn_Sound.mp3").size(), 1u);
}

TEST_F(Wheel, AFastSpinTicksOnlyWhileAboveFifty) {
  engine::Random::instance().scriptUniformInt({70});
  double tapped = now();
  tapOn(wheel()->spinButton());
  while (now() < tapped + 2.05) h.frame();
  size_t ticks = sounds("bottlesound.mp3").size();
  EXPECT_GT(ticks, 5u);
  // Speeds 70 down to 51 are twenty ticks, all within the first two seconds, so the count may not
  // grow afterwards.
  EXPECT_LE(ticks, 20u);
  while (now() < tapped + 7.6) h.frame();
  EXPECT_EQ(sounds("bottlesound.mp3").size(), ticks);
  h.advance(0.5);
  EXPECT_EQ(wheel()->prizeIndex(), 2);  // 2463 degrees: 1 magic
  EXPECT_EQ(wheel()->hintPrize(), 1);
  EXPECT_EQ(wheel()->coinPrize(), 0);
}

TEST_F(Wheel, ClaimCreditsThePrizeWritesBothKeysAndGoesHome) {
  Total_Coin = 100;
  MagicTotal = 4;
  spinAt(50);  // 30 coins
  EXPECT_TRUE(h.findByText("30"));
  tapOn(wheel()->claimButton());
  EXPECT_EQ(Total_Coin, 130);
  EXPECT_EQ(h.store().getInt("Total_Coin"), 130);
  // A coin prize leaves the magic total at 4, yet its key is written as well.
  EXPECT_EQ(h.store().getInt("MagicTotal"), 4);
  EXPECT_TRUE(h.store().contents().contains("MagicTotal"));
  tapOn(wheel()->claimButton());  // disarmed
  EXPECT_EQ(Total_Coin, 130);
  h.advance(0.65);
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  h.advance(0.6);
  EXPECT_TRUE(layer<Main_Scrren>());
  // This line is logged when leaving by the back button, not by a claim.
  EXPECT_FALSE(h.logged("Remove DailyReward"));
}

TEST_F(Wheel, CloseGivesThePrizeUpAndOffersTheSpinAgainButton) {
  spinAt(50);
  closePrize();
  DailyReward* w = wheel();
  EXPECT_FALSE(w->prizePopupShown());
  EXPECT_TRUE(w->spinAgainButton()->isVisible());
  EXPECT_FALSE(w->spinButton()->isVisible());
  EXPECT_EQ(w->closeButton()->getScale(), 0);
  EXPECT_EQ(Total_Coin, 0);
}

TEST_F(Wheel, TheVideoResultDecidesTheSecondSpin) {
  struct Row {
    int result;
    bool spinBack;
    bool polling;
  };
  // Result 1 grants the spin, 2 refuses it, and 0 means no answer yet, so the polling goes on.
  for (Row r : {Row{1, true, false}, Row{2, false, false}, Row{0, false, true}}) {
    SCOPED_TRACE(r.result);
    platform.calls.clear();
    engine::Director::instance().replaceScene(DailyReward::createScene());
    h.frame();
    // A nonzero start value shows whether the result was consumed: an answer resets it to 0, while
    // polling leaves it at 5.
    h.store().setInt(REWARD_AD, 5);
    spinAt(50);
    closePrize();
    watchVideo(r.result);
    DailyReward* w = wheel();
    EXPECT_EQ(w->spinButton()->isVisible(), r.spinBack);
    EXPECT_EQ(w->spinAgainButton()->isVisible(), !r.spinBack);
    EXPECT_EQ(w->isScheduled("checkIsAdLoad"), r.polling);
    EXPECT_EQ(h.store().getInt(REWARD_AD), r.polling ? 5 : 0);
    EXPECT_FALSE(isPoppupOpen);
  }
}

TEST_F(Wheel, TheSecondPrizeCanOnlyBeClaimedAndAMagicPrizeLeavesNoMarkOnACoinPrize) {
  spinAt(70);  // 1 magic, with its "X"
  EXPECT_TRUE(h.findByText("X"));
  closePrize();
  watchVideo(1);
  // 292 + 51 * 52 / 2 = 1618, remainder 178, segment 5.
  spinAt(51);  // from 292: 1618 degrees, 30 coins
  DailyReward* w = wheel();
  EXPECT_EQ(w->coinPrize(), 30);
  EXPECT_FALSE(h.findByText("X"));
  tapOn(w->closeButton());
  h.advance(0.7);
  EXPECT_TRUE(w->prizePopupShown());
  tapOn(w->claimButton());
  EXPECT_EQ(Total_Coin, 30);
  // The magic prize given up by closing the first popup is not credited with the second claim.
  EXPECT_EQ(MagicTotal, 0);
}

TEST_F(Wheel, TwoMagicPrizesShowOneMark) {
  spinAt(70);  // 1 magic, resting at 292
  closePrize();
  watchVideo(1);
  spinAt(50);  // 292 + 1275 = 1567: 127 degrees, 3 magic
  EXPECT_EQ(wheel()->hintPrize(), 3);
  // A mark left over from the first popup would make this two.
  EXPECT_EQ(h.findAll([](const engine::Node& n) { return n.describeText() == "X"; }).size(), 1u);
}

TEST_F(Wheel, BackLeavesWithoutCreditAndTheBackKeyDoesNothing) {
  h.back();
  h.advance(1);
  EXPECT_TRUE(wheel());
  tapOn(wheel()->backButton());
  tapOn(wheel()->backButton());
  h.advance(0.35);
  EXPECT_TRUE(h.logged("Remove DailyReward"));
  h.advance(0.6);
  EXPECT_TRUE(layer<Main_Scrren>());
  EXPECT_EQ(Total_Coin, 0);
  EXPECT_EQ(MagicTotal, 0);
  // The second tap on the back button adds no sound, so the first one disarmed it.
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"Setting_Btn_Sound.mp3"});
}

TEST_F(Wheel, ADisarmedBackButtonTakesNoTap) {
  // Opacity doubles as the armed state: one step below the full 255 looks the same but refuses the
  // tap.
  wheel()->backButton()->setOpacity(254);
  tapOn(wheel()->backButton());
  h.advance(1);
  EXPECT_TRUE(wheel());
  EXPECT_TRUE(h.sounds().empty());
}

}  // namespace
