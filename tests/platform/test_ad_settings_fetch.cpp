// Fetching the ad settings: validated as a whole before anything changes, then stored.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/plist_value.h"
#include "platform/ad_settings_response.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/platform_fixture.h"

namespace {

using testing_support::FakeHttpClient;
using testing_support::LoopbackHttpServer;
using testing_support::PlatformFixture;
using Names = std::vector<std::string>;

// Follows the ad settings from the form post to the globals and the store. An answer is parsed and
// checked completely before it is applied, so a single bad field leaves memory and store as they
// were. The first fixture swaps in a fake HTTP client with a scripted status and body, while the
// second runs the curl client against a loopback server. In both, the answer takes effect during
// h.frame(), and a fetch ends by logging an "AdCounter : " line whether it succeeded or failed,
// which the tests over HTTP use as their sign of completion.
constexpr const char* kExample = R"({"status": 1, "message": "ok",
  "ads": {"id": "7", "game_name": "Kardovane", "package_name": "org.kardovane.test", "adTimer": "30",
          "rewardedAdSequence": [{"ad_name": "UNITY", "ad_id": "u1"}, {"ad_name": "ADMOB", "ad_id": "a1"}]}})";

class AdSettingsFetch : public PlatformFixture {
 public:
  // The member fake is declared further down but is already built here, since default member
  // initializers run before the constructor body. ads() comes last so that the instance is created
  // with the address and the client in place.
  AdSettingsFetch() {
    auto s = platform::settings();
    s.adServerAddress = "https://ads.example.org/";
    platform::setSettings(s);
    platform::setHttpClient(fake);
    ads();  // the defaults are in place
  }
  // Scripts the answer, sends the request and runs the one frame in which the fake's answer is
  // handled, so callers can check the outcome straight away.
  void fetch(long status, std::string body) {
    fake->status = status;
    fake->body = std::move(body);
    ads().getAdValues();
    h.frame();
  }
  // Shared with the platform layer, so the test can script answers and read the sent requests
  // while the client is in use.
  std::shared_ptr<FakeHttpClient> fake = std::make_shared<FakeHttpClient>();
};

TEST_F(AdSettingsFetch, TheRequestIsAFormPostOfThePlatformAndThePackage) {
  // Only the request matters here; the failing status keeps the answer from changing anything.
  fetch(500, "");
  ASSERT_EQ(fake->sent.size(), 1u);
  EXPECT_EQ(fake->sent[0].url, "https://ads.example.org/advertisement/ads/list");
  EXPECT_EQ(fake->sent[0].body, "platform=android&package_name=org.kardovane.test");
  EXPECT_TRUE(h.logged("Get Ad Values Call"));
}

TEST_F(AdSettingsFetch, AValidAnswerReplacesWhatItNamesAndStoresEverySequenceAgain) {
  // The answer names no banner sequence, yet a successful fetch writes all sequences from memory,
  // so this edit is overwritten with ADMOB.
  h.store().setString("bannerAdSequence_1", "edited");  // memory still holds ADMOB
  fetch(200, kExample);
  EXPECT_EQ(AD_SHOW_COUNTER, 30);
  EXPECT_EQ(h.store().getInt("AD_SHOW_COUNTER"), 30);
  EXPECT_EQ(rewardAdSequence, (Names{"UNITY", "ADMOB"}));
  EXPECT_EQ(h.store().getInt("rewardAdSequence_counter"), 2);
  EXPECT_EQ(h.store().getString("rewardAdSequence_1"), "UNITY");
  // Entries past the shorter count stay; the count bounds what the next run reads.
  EXPECT_EQ(h.store().getString("rewardAdSequence_3"), "APPLOVIN");
  EXPECT_EQ(bannerAdSequence, (Names{"ADMOB", "APPLOVIN", "STARTAPP"}));
  EXPECT_EQ(h.store().getString("bannerAdSequence_1"), "ADMOB");
  EXPECT_EQ(h.store().getInt("intertialAdSequence_counter"), 4);
  EXPECT_TRUE(h.logged("Succeeded"));
  // The log counts entries from 0 and the store keys from 1, so ADMOB is entry 1 here but
  // rewardAdSequence_2 in the store.
  EXPECT_TRUE(h.logged("Reward Ad Sequence 1 : ADMOB"));
  EXPECT_TRUE(h.logged("AdCounter : 30"));

  // A new instance reads the two entries that the stored count allows, not the older ones left
  // behind them.
  AdNetwork::destroyInstance();
  ads();
  EXPECT_EQ(rewardAdSequence, (Names{"UNITY", "ADMOB"}));
}

TEST_F(AdSettingsFetch, AnAnswerWithoutAnIntervalSwitchesTheSpacingOff) {
  // A missing adTimer is not an error: it becomes -1, which lets every interstitial request
  // through. A provider without ad_name is not refused either, but keeps its place under a
  // placeholder name.
  fetch(200, R"({"ads": {"bannerAdSequence": [{"ad_name": "STARTAPP"}, {"ad_id": "x"}]}})");
  EXPECT_EQ(AD_SHOW_COUNTER, -1);
  EXPECT_EQ(h.store().getInt("AD_SHOW_COUNTER"), -1);
  EXPECT_EQ(bannerAdSequence, (Names{"STARTAPP", "ad_name Not Set"}));
}

TEST_F(AdSettingsFetch, AnythingElseChangesNothing) {
  // Most cases hold one flaw in an otherwise acceptable answer. In the mixed case the good
  // interval of 10 and the good banner list must be dropped together with the bad reward list. An
  // empty body with status 200 is logged as a success, yet it changes nothing. The interval
  // 99999999999 is all digits but exceeds 2147483647, the largest 32-bit int.
  struct {
    const char* name;
    long status;
    std::string body;
    const char* logged;
  } cases[] = {
      {"server error", 500, kExample, "Failed"},
      {"no connection", 0, "", "Failed"},
      {"empty body", 200, "", "Succeeded"},
      {"not JSON", 200, "{\"ads\": {", "Failed"},
      {"not an object", 200, "[1, 2]", "Failed"},
      {"ads not an object", 200, R"({"ads": []})", "Failed"},
      {"numeric interval", 200, R"({"ads": {"adTimer": 30}})", "Failed"},
      {"interval not a number", 200, R"({"ads": {"adTimer": "abc"}})", "Failed"},
      {"interval with a tail", 200, R"({"ads": {"adTimer": "30s"}})", "Failed"},
      {"interval past an int", 200, R"({"ads": {"adTimer": "99999999999"}})", "Failed"},
      {"numeric name", 200, R"({"ads": {"adTimer": "30", "bannerAdSequence": [{"ad_name": 5}]}})", "Failed"},
      {"provider not an object", 200, R"({"ads": {"bannerAdSequence": ["ADMOB"]}})", "Failed"},
      {"sequence not an array", 200, R"({"ads": {"rewardedAdSequence": {"ad_name": "ADMOB"}}})", "Failed"},
      {"a good sequence beside a bad one", 200,
       R"({"ads": {"adTimer": "10", "bannerAdSequence": [{"ad_name": "STARTAPP"}], "rewardedAdSequence": [{"ad_name": []}]}})",
       "Failed"},
      {"name too long", 200, R"({"ads": {"bannerAdSequence": [{"ad_name": ")" + std::string(65, 'A') + "\"}]}}",
       "Failed"},
      {"body too long", 200, R"({"ads": {}, "pad": ")" + std::string(70000, ' ') + "\"}", "Failed"},
  };
  // Taken once before the loop, so a change that any case lets through also fails the cases after
  // it.
  const engine::plist::Dict before = h.store().contents();
  const Names banner = bannerAdSequence, reward = rewardAdSequence, interstitial = intertialAdSequence;
  for (const auto& c : cases) {
    // Marks where this case's log lines begin; otherwise a "Failed" from an earlier case would
    // satisfy the check.
    const size_t from = h.logs().size();
    fetch(c.status, c.body);
    EXPECT_TRUE(h.store().contents() == before) << c.name;
    EXPECT_EQ(AD_SHOW_COUNTER, 50) << c.name;
    EXPECT_EQ(bannerAdSequence, banner) << c.name;
    EXPECT_EQ(rewardAdSequence, reward) << c.name;
    EXPECT_EQ(intertialAdSequence, interstitial) << c.name;
    EXPECT_EQ(h.logs().back(), "AdCounter : 50") << c.name;
    EXPECT_TRUE(loggedSince(from, c.logged)) << c.name;
  }
  EXPECT_TRUE(h.logged("Intertial Ad Sequence 3 : STARTAPP"));
}

TEST(AdSettingsResponse, ProviderCountsAreBounded) {
  std::string providers;
  // Builds 33 providers, one more than the 32 entries that a stored count is cut to. The comma
  // goes before each one but the first, which keeps the JSON valid, so only the number can be
  // refused.
  for (int i = 0; i < 33; ++i) providers += std::string(i ? "," : "") + R"({"ad_name": "ADMOB"})";
  std::string why;
  EXPECT_FALSE(platform::parseAdSettingsResponse(R"({"ads": {"bannerAdSequence": [)" + providers + "]}}", &why));
  EXPECT_EQ(why, "a provider sequence is too long");
  auto ok = platform::parseAdSettingsResponse(R"({"ads": {"adTimer": "-1"}})");
  ASSERT_TRUE(ok);
  // An explicit "-1" is accepted as an interval. A sequence that the answer does not name stays
  // unset, which lets the caller tell "keep what you have" from a new list.
  EXPECT_EQ(ok->adTimer, -1);
  EXPECT_FALSE(ok->banner);
}

// ---- Over libcurl, against a server on 127.0.0.1

class AdSettingsOverHttp : public PlatformFixture {
 public:
  // Installs the address and a curl client with these limits before ads(), which creates the
  // instance if there is none. Callers that need a fresh one destroy the old instance first.
  void useServer(const std::string& address, platform::HttpLimits limits = {}) {
    auto s = platform::settings();
    s.adServerAddress = address;
    platform::setSettings(s);
    platform::setHttpClient(platform::makeCurlHttpClient(limits));
    ads();
  }
  // Frames until the fetch has answered, or a few seconds of wall time.
  bool pumpUntilAnswered(size_t from) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      h.frame();
      if (loggedSince(from, "AdCounter : ")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

TEST_F(AdSettingsOverHttp, ARoundTripAppliesTheAnswer) {
  LoopbackHttpServer server({{200, kExample}});
  ASSERT_TRUE(server.listening());
  useServer(server.address());
  ads().getAdValues();
  ASSERT_TRUE(pumpUntilAnswered(0));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/advertisement/ads/list");
  EXPECT_EQ(requests[0].body, "platform=android&package_name=org.kardovane.test");
  // The header names are looked up in lower case. A header that was not sent would read as an
  // empty string and fail the comparison.
  EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(AD_SHOW_COUNTER, 30);
  EXPECT_EQ(rewardAdSequence, (Names{"UNITY", "ADMOB"}));
}

TEST_F(AdSettingsOverHttp, ARedirectIsNotFollowedAndAnOversizeAnswerIsCutOff) {
  {
    // The second answer is valid and would set the interval to 30, so a client that followed the
    // redirect would show up in the request count and in AD_SHOW_COUNTER.
    LoopbackHttpServer server({{302, "", false, "/elsewhere"}, {200, kExample}});
    ASSERT_TRUE(server.listening());
    useServer(server.address());
    ads().getAdValues();
    ASSERT_TRUE(pumpUntilAnswered(0));
    EXPECT_EQ(server.requests().size(), 1u);  // /elsewhere is never asked for
    EXPECT_TRUE(loggedSince(0, "Failed"));
    EXPECT_EQ(AD_SHOW_COUNTER, 50);
  }
  AdNetwork::destroyInstance();
  // The 65536 trailing spaces are legal JSON whitespace, so nothing but the length can make this
  // answer fail.
  const std::string oversize = std::string(kExample) + std::string(64 * 1024, ' ');  // valid, but too long
  LoopbackHttpServer server({{200, oversize}});
  ASSERT_TRUE(server.listening());
  useServer(server.address());
  const engine::plist::Dict before = h.store().contents();
  const Names reward = rewardAdSequence;
  // The first half has already logged "Failed" and a closing line, so the wait and the checks
  // start from here.
  const size_t logged = h.logs().size();
  ads().getAdValues();
  ASSERT_TRUE(pumpUntilAnswered(logged));
  EXPECT_TRUE(loggedSince(logged, "the answer is too long"));
  EXPECT_TRUE(loggedSince(logged, "Failed"));
  EXPECT_FALSE(loggedSince(logged, "Succeeded"));
  EXPECT_EQ(AD_SHOW_COUNTER, 50);
  EXPECT_EQ(rewardAdSequence, reward);
  EXPECT_TRUE(h.store().contents() == before);
}

TEST_F(AdSettingsOverHttp, RefusedSilentAndForbiddenAddressesFail) {
  // A case gives either a function that yields its address or silentServer, which starts a server
  // that accepts requests but sends nothing; address is null there and must not be called.
  struct {
    const char* name;
    std::function<std::string()> address;
    bool silentServer;
  } cases[] = {
      {"connection refused", [] { return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()); },
       false},
      {"plain http beyond loopback", [] { return std::string("http://ads.example.org"); }, false},
      {"no address", [] { return std::string(); }, false},
      {"a server that never answers", nullptr, true},
  };
  for (const auto& c : cases) {
    // Declared inside the loop body but outside the if, so the silent server stays alive until
    // this case's checks are done.
    std::unique_ptr<LoopbackHttpServer> silent;
    std::string address;
    if (c.silentServer) {
      silent = std::make_unique<LoopbackHttpServer>(std::vector<LoopbackHttpServer::Answer>{{200, "", true}});
      address = silent->address();
    } else {
      address = c.address();
    }
    AdNetwork::destroyInstance();
    // The total limit covers the whole transfer, so the silent server is given up after about 300
    // ms, well within the 5 seconds that pumpUntilAnswered() waits.
    useServer(address, {.connectTimeoutMs = 1000, .totalTimeoutMs = 300});
    const size_t logged = h.logs().size();
    ads().getAdValues();
    ASSERT_TRUE(pumpUntilAnswered(logged)) << c.name;
    EXPECT_TRUE(loggedSince(logged, "Failed")) << c.name;
    EXPECT_FALSE(loggedSince(logged, "Succeeded")) << c.name;
    EXPECT_EQ(AD_SHOW_COUNTER, 50) << c.name;
  }
}

TEST(AllowedAddresses, HttpsAnywherePlainHttpOnlyToLoopback) {
  struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://ads.example.org/advertisement/ads/list", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.5.6.7/x", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:9/x", true},
      {"http://ads.example.org/x", false},
      {"http://127.0.0.1.example.org/x", false},
      {"http://127.0.0.1@ads.example.org/x", false},
      {"http://10.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"/advertisement/ads/list", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::isAllowedAddress(c.url), c.allowed) << c.url;
}

}  // namespace
