// The ad mediation's set-up, identity conditions, reward videos and interstitials.

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "tests/support/platform_fixture.h"

namespace {

using platform::UnityFinishState;
using testing_support::PlatformFixture;
using Names = std::vector<std::string>;

// Runs the ad singleton against fake AdMob, Unity and host objects that record each call as a line
// of text. A test scripts what the networks will answer, starts the plugins, makes a request,
// feeds back the networks' reports and then compares the recorded calls with public state such as
// rewardResult and lastFullAdTime. The reports take effect in the next h.frame(), so checks on
// them come after one. The key-value store outlives the singleton: destroying the instance and
// calling ads() again acts as a new run of the app on the same stored data.
class AdSetUp : public PlatformFixture {};

TEST_F(AdSetUp, AFirstRunStoresTheDefaultsAndALaterOneReadsThem) {
  // The first ads() call creates the instance, and creating it fills the empty store with the
  // defaults checked below.
  ads();
  EXPECT_EQ(ads().reviewPromptCounter, 5);
  EXPECT_EQ(h.store().getInt("AD_SHOW_COUNTER"), 50);
  EXPECT_EQ(h.store().getInt("bannerAdSequence_counter"), 3);
  EXPECT_EQ(h.store().getInt("intertialAdSequence_counter"), 4);
  EXPECT_EQ(h.store().getInt("rewardAdSequence_counter"), 4);
  EXPECT_EQ(h.store().getString("bannerAdSequence_3"), "STARTAPP");
  EXPECT_EQ(h.store().getString("intertialAdSequence_2"), "UNITY");
  EXPECT_EQ(h.store().getString("rewardAdSequence_4"), "STARTAPP");
  // The interval, three counts, 3 + 4 + 4 sequence entries and the scale ratio make 1 + 3 + 11 + 1
  // = 16 keys.
  EXPECT_EQ(h.store().contents().size(), 16u);  // with "AdScaleRatio"
  EXPECT_EQ(bannerAdSequence, (Names{"ADMOB", "APPLOVIN", "STARTAPP"}));

  // A second run reads what is stored and writes nothing.
  h.store().setInt("AD_SHOW_COUNTER", 20);
  // The count decides how far the next run reads: with 2, the default entries 3 and 4 stay in the
  // store but do not reach rewardAdSequence.
  h.store().setInt("rewardAdSequence_counter", 2);
  h.store().setString("rewardAdSequence_1", "UNITY");
  h.store().setString("rewardAdSequence_2", "ADMOB");
  auto before = h.store().contents().size();
  AdNetwork::destroyInstance();
  ads();
  EXPECT_EQ(AD_SHOW_COUNTER, 20);
  EXPECT_EQ(rewardAdSequence, (Names{"UNITY", "ADMOB"}));
  EXPECT_EQ(h.store().contents().size(), before);
}

TEST_F(AdSetUp, AStoredIntervalBelowOneBecomesFiftyAndDamagedCountsAreBounded) {
  h.store().setInt("AD_SHOW_COUNTER", 0);
  // A damaged count must not drive the read loop: two billion is cut to 32 entries.
  h.store().setInt("bannerAdSequence_counter", 2000000000);
  h.store().setInt("intertialAdSequence_counter", 2);  // entries missing: read as ""
  ads();
  EXPECT_EQ(AD_SHOW_COUNTER, 50);
  EXPECT_EQ(h.store().getInt("AD_SHOW_COUNTER"), 50);
  EXPECT_EQ(bannerAdSequence.size(), 32u);
  EXPECT_EQ(intertialAdSequence, (Names{"", ""}));
}

TEST_F(AdSetUp, PluginsStartOnlyUnderAMatchingIdentity) {
  // Each case reports an identity in its own way and lists, in order, the AdMob, Unity and push
  // calls that must follow. Only AdMob depends on the identity here; Unity and push start in all
  // three cases.
  struct {
    const char* name;
    std::function<void(PlatformFixture&)> report;
    Names expected;
  } cases[] = {
      {"matching", [](PlatformFixture& f) { f.reportIdentity(); },
       {"admob start", "unity start", "push start", "admob listener", "unity listener", "admob cache gameover",
        "admob cache home", "admob cache rewarded", "admob show home"}},
      {"wrong package", [](PlatformFixture& f) { f.reportIdentity("org.other"); },
       {"unity start", "push start", "admob listener", "unity listener"}},
      // An empty setting never matches an empty report.
      {"never reported, empty setting",
       [](PlatformFixture&) {
         // Setting and reported name are then both empty, so a bare equality test would match. The
         // loop does not restore the settings, so a case added after this one would inherit the
         // empty identifier.
         auto s = platform::settings();
         s.packageIdentifier.clear();
         platform::setSettings(s);
       },
       {"unity start", "push start", "admob listener", "unity listener"}},
  };
  for (auto& c : cases) {
    AdNetwork::destroyInstance();
    calls.clear();
    // The reported name is a global that survives destroyInstance(), so without this the match of
    // the first case would leak into the later ones.
    CUR_PACKAGE_NAME.clear();
    // With a home banner ready, the matching case runs on to "admob show home" instead of stopping
    // at the cache call.
    admob->setAvailable("home", true);
    c.report(*this);
    ads().initAdPlugins();
    ads().loadAdPlugins();
    Names got;
    for (const auto& e : calls.entries()) {
      // rfind with position 0 can only match at the start, so this drops the lines that begin with
      // "host".
      if (e.rfind("host", 0) != 0) got.push_back(e);
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(AdSetUp, AnIdentityReportedLateCountsOnlyForLaterChecks) {
  // The call is still recorded, but no identity comes back, as when the host replies only after
  // the plugins were started.
  host->onCall("checkAPP", [] {});  // the host answers nothing yet
  ads().setPackageName();
  EXPECT_TRUE(calls.contains("host checkAPP"));
  ads().initAdPlugins();
  ads().loadAdPlugins();
  EXPECT_FALSE(calls.contains("admob start"));
  EXPECT_FALSE(calls.contains("admob cache gameover"));
  EXPECT_FALSE(ads().checkAdmobDisplay());
  // The display checks read the identity anew each time, so they turn true at once, while the
  // start that initAdPlugins() skipped is not made up for.
  reportIdentity();
  EXPECT_TRUE(ads().checkAdmobDisplay());
  EXPECT_TRUE(ads().checkApplovinDisplay());
  EXPECT_FALSE(calls.contains("admob start"));
}

// ---- Reward videos

class RewardWalk : public PlatformFixture {};

// Walks the providers in the order of rewardAdSequence until one starts a video. As the rows show,
// rewardResult is 0 while an outcome is pending, 1 once the reward is earned and 2 when there is
// none. The message box appears only when the walk runs out of providers; a video that was shown
// and then skipped gives 2 without a message.
TEST_F(RewardWalk, EachProviderShowsOrPassesOn) {
  struct Row {
    const char* name;
    Names sequence;
    std::function<void(RewardWalk&)> script;  // fills and answers before the request
    std::function<void(RewardWalk&)> events;  // what the networks report afterwards
    Names calls;                              // host, admob and unity calls after the request
    int messages;
    int result;
  };
  // A provider without a video leaves different traces: AdMob asks for a new cache, the host
  // methods are called and answer false, and Unity leaves no line at all. Names are matched by
  // case, so "admob" is an unknown provider and StartApp behind it is not asked.
  const Row rows[] = {
      {"empty sequence", {}, nullptr, nullptr, {}, 1, 2},
      {"AdMob has no video, Unity plays it to the end",
       {"ADMOB", "UNITY", "APPLOVIN", "STARTAPP"},
       [](RewardWalk& f) { f.unity->setReady("rewardedVideo", true); },
       [](RewardWalk& f) { f.unity->finish("rewardedVideo", UnityFinishState::Completed); },
       {"admob cache rewarded", "unity show rewardedVideo"}, 0, 1},
      {"Unity video skipped",
       {"UNITY"},
       [](RewardWalk& f) { f.unity->setReady("rewardedVideo", true); },
       [](RewardWalk& f) { f.unity->finish("rewardedVideo", UnityFinishState::Skipped); },
       {"unity show rewardedVideo"}, 0, 2},
      {"Unity video failed",
       {"UNITY"},
       [](RewardWalk& f) { f.unity->setReady("rewardedVideo", true); },
       [](RewardWalk& f) { f.unity->finish("rewardedVideo", UnityFinishState::Error); },
       {"unity show rewardedVideo"}, 0, 2},
      {"AdMob closed before the reward",
       {"ADMOB"},
       [](RewardWalk& f) { f.admob->setAvailable("rewarded", true); },
       [](RewardWalk& f) {
         // Closed without a reward, the placement is cached twice; in the next row, where the
         // reward comes first, once.
         f.admob->willDismiss("rewarded");
         f.admob->didDismiss("rewarded");
       },
       {"admob show rewarded", "admob cache rewarded", "admob cache rewarded"}, 0, 2},
      {"AdMob reward, then the close",
       {"ADMOB"},
       [](RewardWalk& f) { f.admob->setAvailable("rewarded", true); },
       [](RewardWalk& f) {
         f.admob->reward("rewarded");
         f.admob->willDismiss("rewarded");
         f.admob->didDismiss("rewarded");
       },
       {"admob show rewarded", "admob cache rewarded"}, 0, 1},
      {"a reward reported after the close still counts",
       {"ADMOB"},
       [](RewardWalk& f) { f.admob->setAvailable("rewarded", true); },
       [](RewardWalk& f) {
         // Both reports arrive before the single frame that follows, in this order. The row ends
         // at 1, so a close without a reward must not settle the result for good.
         f.admob->didDismiss("rewarded");
         f.admob->reward("rewarded");
       },
       {"admob show rewarded", "admob cache rewarded", "admob cache rewarded"}, 0, 1},
      {"AppLovin plays and earns",
       {"APPLOVIN", "STARTAPP"},
       [](RewardWalk& f) { f.host->answer("showApplovinRewardAd", true); },
       [](RewardWalk&) { host_callbacks::rewardAdSuccessCallback(); },
       {"host showApplovinRewardAd"}, 0, 1},
      {"AppLovin fails after starting: StartApp next",
       {"APPLOVIN", "STARTAPP"},
       [](RewardWalk& f) {
         // An answer of true means only that a video has started. The failure callback then
         // resumes the walk at the next provider, and since StartApp starts too, the result is
         // pending again at 0.
         f.host->answer("showApplovinRewardAd", true);
         f.host->answer("showStartAppRewardAd", true);
       },
       [](RewardWalk&) { host_callbacks::rewardAdFailedCallback(); },
       {"host showApplovinRewardAd", "host showStartAppRewardAd"}, 0, 0},
      {"StartApp, the last, fails after starting",
       {"ADMOB", "UNITY", "APPLOVIN", "STARTAPP"},
       [](RewardWalk& f) { f.host->answer("showStartAppRewardAd", true); },
       [](RewardWalk&) { host_callbacks::rewardAdFailedCallback(); },
       {"admob cache rewarded", "host showApplovinRewardAd", "host showStartAppRewardAd"}, 1, 2},
      {"an unknown name ends the walk and leaves the result pending",
       {"admob", "STARTAPP"},
       [](RewardWalk& f) { f.host->answer("showStartAppRewardAd", true); },
       nullptr, {}, 0, 0},
      {"a host without the method counts as no video",
       {"STARTAPP"},
       [](RewardWalk& f) { f.host->remove("showStartAppRewardAd"); },
       nullptr, {}, 1, 2},
  };
  for (const Row& row : rows) {
    AdNetwork::destroyInstance();
    engine::MessageBox::reset();
    // The fakes are shared by all rows, so what an earlier row filled or answered is taken back
    // before the next one.
    admob->setAvailable("rewarded", false);
    unity->setReady("rewardedVideo", false);
    host->answer("showApplovinRewardAd", false);
    host->answer("showStartAppRewardAd", false);
    // A row may remove this method from the host, so its JNI signature, no arguments and a boolean
    // result, is set again each time.
    host->setSignature("showStartAppRewardAd", "()Z");
    startAds();
    // Assigned after startAds(), because creating the instance loads the sequence from the store
    // and would overwrite it.
    rewardAdSequence = row.sequence;
    if (row.script) row.script(*this);
    // Drops the calls made while starting, so that row.calls holds only what the request and its
    // events cause.
    calls.clear();
    ads().showRewardAd();
    if (row.events) {
      // The frame delivers the reports queued by the events; without it the result would still be
      // that of the request alone.
      row.events(*this);
      h.frame();
    }
    EXPECT_EQ(calls.entries(), row.calls) << row.name;
    EXPECT_EQ(h.messageBoxes().size(), static_cast<size_t>(row.messages)) << row.name;
    if (row.messages > 0) {
      EXPECT_EQ(h.messageBoxes()[0].title, "No Ads To Display");
      EXPECT_EQ(h.messageBoxes()[0].text, "Please Try After Sometime");
    }
    EXPECT_EQ(ads().rewardResult, row.result) << row.name;
  }
}

TEST_F(RewardWalk, WithoutTheIdentitiesAdMobOnlyCachesAndAppLovinIsNeverAsked) {
  // Neither identity matches now. AdMob has a video and AppLovin would answer true, so only the
  // identity checks can keep them from showing; StartApp has no such check and is asked.
  reportIdentity("org.other", "wrong");
  ads().initAdPlugins();
  ads().loadAdPlugins();
  admob->setAvailable("rewarded", true);
  host->answer("showApplovinRewardAd", true);
  calls.clear();
  ads().showRewardAd();
  EXPECT_EQ(calls.with("host "), (Names{"host showStartAppRewardAd"}));
  EXPECT_EQ(calls.with("admob "), (Names{"admob cache rewarded"}));
  EXPECT_EQ(ads().rewardResult, 2);
}

TEST_F(RewardWalk, ASecondRequestStartsOverFromTheFirstProvider) {
  startAds();
  admob->setAvailable("rewarded", true);
  ads().showRewardAd();
  admob->didDismiss("rewarded");
  h.frame();
  ASSERT_EQ(ads().rewardResult, 2);
  calls.clear();
  // The new request puts the result back from 2 to 0 and walks from index 0. The index ends at 1,
  // one past AdMob, which is where a later failure would go on.
  ads().showRewardAd();  // while the first may still be on screen
  EXPECT_EQ(ads().rewardResult, 0);
  EXPECT_EQ(ads().rewardIndex, 1u);
  EXPECT_EQ(calls.entries(), (Names{"admob show rewarded"}));
}

TEST_F(RewardWalk, NotificationsWaitForTheEngineThread) {
  startAds();
  unity->setReady("rewardedVideo", true);
  ads().showRewardAd();
  std::thread other([this] { unity->finish("rewardedVideo", UnityFinishState::Completed); });
  // Joining first makes sure the report has been made, so the 0 below shows that it waits for the
  // frame and not that it is late.
  other.join();
  EXPECT_EQ(ads().rewardResult, 0);
  h.frame();
  EXPECT_EQ(ads().rewardResult, 1);
}

// ---- Interstitials

class Interstitials : public PlatformFixture {
 protected:
  // The clock takes milliseconds, while the tests and lastFullAdTime count in seconds.
  void at(int64_t seconds) { engine::Clock::instance().fixTime(seconds * 1000); }
};

TEST_F(Interstitials, TheFirstRequestIsServedWhateverTheInterval) {
  // Stored before startAds() so that the new instance reads it. With 100000 seconds between ads,
  // only the rule for the first request can let this one through.
  h.store().setInt("AD_SHOW_COUNTER", 100000);
  startAds();
  unity->setReady("video", true);
  ads().showFullAd();
  EXPECT_TRUE(calls.contains("unity show video"));
}

// The default interval is 50 seconds. The show at 1100 sets the time and the close moves it to
// 1130, so 1170 is refused at 40 seconds, though 70 have passed since the show, and 1180 passes at
// exactly 50.
TEST_F(Interstitials, SpacingCountsFromTheShowOrTheReportedClose) {
  at(1000);
  startAds();
  admob->setAvailable("gameover", true);
  at(1100);
  ads().showFullAd();
  EXPECT_EQ(calls.count("admob show gameover"), 1);
  EXPECT_EQ(ads().lastFullAdTime, 1100);
  at(1130);
  admob->willDismiss("gameover");  // not a close
  h.frame();
  EXPECT_EQ(ads().lastFullAdTime, 1100);
  admob->didDismiss("gameover");
  h.frame();
  EXPECT_EQ(ads().lastFullAdTime, 1130);
  at(1170);
  ads().showFullAd();
  EXPECT_EQ(calls.count("admob show gameover"), 1);
  EXPECT_TRUE(h.logged("Time Diffrent : 40"));
  at(1180);
  ads().showFullAd();  // exactly the interval passes
  EXPECT_EQ(calls.count("admob show gameover"), 2);
}

// Showing sets lastFullAdTime to 5010 and the close moves it to 5030, whichever provider ran. A
// skipped Unity video counts as closed, and the two host networks share one close callback.
TEST_F(Interstitials, EveryProviderHasItsOwnWayToShowAndToClose) {
  struct Row {
    const char* name;
    std::function<void(Interstitials&)> fill;
    std::function<void(Interstitials&)> close;
    const char* shown;
  };
  const Row rows[] = {
      {"Unity", [](Interstitials& f) { f.unity->setReady("video", true); },
       [](Interstitials& f) { f.unity->finish("video", UnityFinishState::Skipped); }, "unity show video"},
      {"AppLovin", [](Interstitials& f) { f.host->answer("showApplovinFullAd", true); },
       [](Interstitials&) { host_callbacks::whenCloseFullAd(); }, "host showApplovinFullAd"},
      {"StartApp", [](Interstitials& f) { f.host->answer("showStartAppFullAd", true); },
       [](Interstitials&) { host_callbacks::whenCloseFullAd(); }, "host showStartAppFullAd"},
  };
  for (const Row& row : rows) {
    AdNetwork::destroyInstance();
    // Only the provider under test gets an ad back from row.fill, so the walk has to pass over the
    // others to reach it.
    unity->setReady("video", false);
    host->answer("showApplovinFullAd", false);
    host->answer("showStartAppFullAd", false);
    at(5000);
    startAds();
    row.fill(*this);
    calls.clear();
    at(5010);
    ads().showFullAd();
    EXPECT_TRUE(calls.contains(row.shown)) << row.name;
    EXPECT_EQ(ads().lastFullAdTime, 5010) << row.name;
    at(5030);
    row.close(*this);
    h.frame();
    EXPECT_EQ(ads().lastFullAdTime, 5030) << row.name;
  }
}

TEST_F(Interstitials, AWalkWithoutFillChangesNothingAndMayTryAgainAtOnce) {
  at(2000);
  startAds();
  const int64_t before = ads().lastFullAdTime;
  calls.clear();
  ads().showFullAd();
  // Unlike the reward walk, an interstitial walk that finds nothing shows no message box. The time
  // stays as it was, so the request one second later is not held back by the interval.
  EXPECT_EQ(calls.entries(), (Names{"host showApplovinFullAd", "host showStartAppFullAd"}));
  EXPECT_EQ(ads().lastFullAdTime, before);
  EXPECT_TRUE(h.messageBoxes().empty());
  at(2001);
  ads().showFullAd();
  EXPECT_EQ(calls.count("host showStartAppFullAd"), 2);
}

TEST_F(Interstitials, AnIntervalOfMinusOneLetsEveryRequestThrough) {
  startAds();
  // Set on the global after the start, because creating the instance reads the interval from the
  // store. Two requests in a row then both show.
  AD_SHOW_COUNTER = -1;
  unity->setReady("video", true);
  ads().showFullAd();
  ads().showFullAd();
  EXPECT_EQ(calls.count("unity show video"), 2);
}

}  // namespace
