// The bridge's host services, volumes, links and the rating flow.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/url_opener.h"
#include "tests/support/platform_fixture.h"

namespace {

using testing_support::PlatformFixture;
using Names = std::vector<std::string>;

// Runs the bridge against a fake host: each test sets what the host methods answer, calls the
// bridge or a host callback, then checks the recorded calls, the globals and the stored keys. The
// share callback shows its effect only after h.frame(), so the checks straddle that call. The
// Rating tests add a popup factory and a URL handler that records the links tried, so a test
// decides whether a link opens. The stored key isReviewCancle turns 1 once a link has opened, and
// the popup then stays away.
class BridgeServices : public PlatformFixture {};

TEST_F(BridgeServices, VolumesFollowTheMusicSwitchOnly) {
  struct {
    bool music, sound;
    bool off, on;  // the host's callbacks, in that order
    float musicVolume, effectsVolume;
  } cases[] = {
      {false, true, false, true, 0.6f, 0.7f},  // music off: nothing changes, not even the effects
      {true, false, false, true, 0.1f, 1.0f},  // the sound switch does not count
      {true, true, true, true, 0.1f, 1.0f},    // not back to the earlier level
      {true, true, true, false, 0.0f, 0.0f},
  };
  auto& audio = engine::AudioEngine::instance();
  for (const auto& c : cases) {
    isMusicOn = c.music;
    isSoundOn = c.sound;
    // The start levels are set afresh for each row and differ from the levels 0, 0.1 and 1 that
    // the callbacks lead to, so an untouched volume can be told from a changed one.
    audio.setMusicVolume(0.6f);
    audio.setEffectsVolume(0.7f);
    // Both callbacks run before the one frame below. In the third row, off then on ends at 0.1 and
    // 1.0, which shows that they are applied in the order they were raised.
    if (c.off) host_callbacks::volumeOff();
    if (c.on) host_callbacks::volumeOn();
    h.frame();
    EXPECT_FLOAT_EQ(audio.musicVolume(), c.musicVolume) << c.music << c.sound << c.off << c.on;
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effectsVolume) << c.music << c.sound << c.off << c.on;
    // The callbacks change volumes only; the player's switches must come out as they went in.
    EXPECT_EQ(isMusicOn, c.music);
    EXPECT_EQ(isSoundOn, c.sound);
  }
}

TEST_F(BridgeServices, HostCallsAndTheirMissingMethods) {
  bridge().showExitDialog();
  EXPECT_EQ(calls.entries(), (Names{"host showExitPop"}));
  EXPECT_FALSE(bridge().getBoolValue("neverStored"));
  bridge().setBoolValue("someFlag", true);
  EXPECT_TRUE(bridge().getBoolValue("someFlag"));

  isShareRunning = true;
  // The fake host calls back from inside the share call itself, the earliest moment a callback can
  // come. The flag must still hold until the frame has run.
  host->onCall("sharePhoto", [] { host_callbacks::saveShareCallback(); });
  bridge().openShareSheet("/tmp/Saved_Image.png");
  EXPECT_TRUE(calls.contains("host sharePhoto /tmp/Saved_Image.png"));
  EXPECT_TRUE(isShareRunning);
  h.frame();
  EXPECT_FALSE(isShareRunning);

  // Connected: links open. Offline or without the method: the host's message, nothing opened.
  host->answer("isConnected", true);
  bridge().openLink("https://example.org/page");
  bridge().showMoreApps();
  // The order matters: openLink's address comes first, then the one showMoreApps opens.
  EXPECT_EQ(h.links(), (Names{"https://example.org/page", "https://store.example/maker"}));
  host->remove("isConnected");
  EXPECT_FALSE(bridge().isInternetConnected());
  bridge().openLink("https://example.org/other");
  // Still the two links from before, so the offline request opened nothing.
  EXPECT_EQ(h.links().size(), 2u);
  EXPECT_TRUE(calls.contains("host showNetworkErrorMessage"));

  // A method under another signature counts as missing.
  host->setSignature("isConnected", "()V");
  host->answer("isConnected", true);
  EXPECT_FALSE(bridge().isInternetConnected());
}

TEST_F(BridgeServices, NoHostClassUnderTheConfiguredPathMeansEveryMethodIsMissing) {
  auto s = platform::settings();
  s.hostClassPath = "org/other/Activity";
  platform::setSettings(s);
  // The host would say it is connected, so the false below can come only from the class path that
  // no longer matches.
  host->answer("isConnected", true);
  bridge().showExitDialog();
  EXPECT_FALSE(bridge().isInternetConnected());
  EXPECT_TRUE(calls.entries().empty());
}

// ---- Rating

class Rating : public PlatformFixture {
 public:
  // Connected by default, because an offline host would keep the popup from showing. Tests about
  // being offline override the answer.
  Rating() {
    host->answer("isConnected", true);
    // Stands in for the screens' popup: its set-up marks the flow as running.
    CommanBridge::setRatePopupFactory([] {
      isReviewRunning = true;
      return engine::Layer::create();
    });
  }
  bool popupUp() { return scene->getChildByName("RatePopup") != nullptr; }
  int key() { return h.store().getInt("isReviewCancle"); }
  // Records each link before answering, so refused links are listed too. The handler captures the
  // fixture and is therefore good only for the length of the test.
  void openerAnswers(bool opened) {
    engine::UrlOpener::setHandler([this, opened](const std::string& url) {
      tried.push_back(url);
      return opened;
    });
  }
  // Links in the order they were tried.
  Names tried;
};

TEST_F(Rating, ThePopupShowsOnlyWhileNotRatedAndOnline) {
  h.store().setInt("isReviewCancle", 1);
  bridge().showReviewPopUp();
  EXPECT_FALSE(popupUp());
  EXPECT_TRUE(calls.entries().empty());  // not even the connectivity is asked

  h.store().setInt("isReviewCancle", 0);
  host->answer("isConnected", false);
  bridge().showReviewPopUp();
  EXPECT_FALSE(popupUp());
  EXPECT_FALSE(isReviewRunning);
  host->answer("isConnected", true);  // the next eligible visit asks again
  bridge().showReviewPopUp();
  // An ASSERT, since the next line dereferences the child found by name.
  ASSERT_TRUE(popupUp());
  EXPECT_EQ(scene->getChildByName("RatePopup")->getLocalZOrder(), 5000);
  EXPECT_TRUE(isReviewRunning);
}

TEST_F(Rating, ClosingRemovesThePopupAtOnceAndClearsTheFlagLater) {
  bridge().showReviewPopUp();
  bridge().Remove_ReviewPopUP();
  EXPECT_FALSE(popupUp());
  EXPECT_TRUE(isReviewRunning);
  // The flag falls somewhere after 0.25 s and no later than 0.35 s (0.25 + 0.1) from closing.
  h.advance(0.25);
  EXPECT_TRUE(isReviewRunning);
  h.advance(0.1);
  EXPECT_FALSE(isReviewRunning);
  // Closing is not rating: the key stays 0, so the popup may be offered again.
  EXPECT_EQ(key(), 0);
}

TEST_F(Rating, RatingStoresOneOnlyWhenALinkOpened) {
  struct Row {
    const char* name;
    bool withPopup;
    std::function<void(CommanBridge&)> act;
    bool opens;
    // The links expected, in order, whether or not they opened.
    Names tried;
    int key;
    bool popupAfter;
  };
  // Spaces in the subject and body are written as %20, while the separators ?, & and = stay plain.
  // The support text below also has its slash as %2F and its colon as %3A.
  const std::string mail =
      "mailto:help@example.org?cc=&subject=Kardovane%20Review%20&body=Write%20us%20your%20valuable%20review";
  const std::string support =
      "mailto:help@example.org?cc=&subject=Kardovane%20Support%20&body=Please%20write%20below%20your%20feedback%20%2F%"
      "20issue%3A";
  // The last row shows the full chain: the mail link is refused, the store page is tried second
  // and refused too, so the key stays 0 and the popup stays up. The rows without a popup show that
  // rating also works when there is none to remove.
  const Row rows[] = {
      {"yes, store page opens", true, [](CommanBridge& b) { b.giveRate(); }, true, {"https://store.example/app"}, 1,
       false},
      {"yes, store page fails", true, [](CommanBridge& b) { b.giveRate(); }, false, {"https://store.example/app"}, 0,
       true},
      {"the home screen's Rate button", false, [](CommanBridge& b) { b.giveRate(); }, true,
       {"https://store.example/app"}, 1, false},
      {"review mail", true, [](CommanBridge& b) { b.contactUs(); }, true, {mail}, 1, false},
      {"support mail", false, [](CommanBridge& b) { b.openSupportMail(); }, true, {support}, 1, false},
      {"mail and store page fail", true, [](CommanBridge& b) { b.contactUs(); }, false,
       {mail, "https://store.example/app"}, 0, true},
  };
  for (const Row& row : rows) {
    // Rows must not see each other's results. A key of 1 left by one row would keep the popup from
    // showing in the next, and the row whose store page fails leaves its popup on the scene.
    h.store().setInt("isReviewCancle", 0);
    scene->removeChildByName("RatePopup");
    tried.clear();
    openerAnswers(row.opens);
    if (row.withPopup) bridge().showReviewPopUp();
    row.act(bridge());
    EXPECT_EQ(tried, row.tried) << row.name;
    EXPECT_EQ(key(), row.key) << row.name;
    EXPECT_EQ(popupUp(), row.popupAfter) << row.name;
  }
}

TEST_F(Rating, AMailThatFailsFallsBackToTheStorePage) {
  engine::UrlOpener::setHandler([this](const std::string& url) {
    tried.push_back(url);
    // True only when the link begins with "https:", since rfind from position 0 can match nowhere
    // else. Mail links are refused and the store page is accepted.
    return url.rfind("https:", 0) == 0;
  });
  bridge().showReviewPopUp();
  bridge().openSupportMail();
  // Stops here if the fallback was not tried, as tried[1] would then be out of range.
  ASSERT_EQ(tried.size(), 2u);
  EXPECT_EQ(tried[1], "https://store.example/app");
  EXPECT_EQ(key(), 1);
  EXPECT_FALSE(popupUp());
}

TEST_F(Rating, MailPartsFromTheSettingsCannotChangeTheLinksShape) {
  auto s = platform::settings();
  // A plain & here would start another field of the link, and the ? in the title below would look
  // like the start of the query. They must arrive as %26 and %3F, while the @ stays as it is.
  s.supportMailbox = "a&b@example.org";
  s.mailTitle = "Big Game?";
  platform::setSettings(s);
  openerAnswers(true);
  bridge().openSupportMail();
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0], "mailto:a%26b@example.org?cc=&subject=Big%20Game%3F%20Support%20&body=Please%20write%20below%"
                      "20your%20feedback%20%2F%20issue%3A");
}

}  // namespace
