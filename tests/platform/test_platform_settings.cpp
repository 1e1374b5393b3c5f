// The settings file and the identity rule.

#include <thread>

#include <gtest/gtest.h>

#include "platform/platform_settings.h"
#include "tests/support/harness.h"
#include "tests/support/platform_fixture.h"

namespace {

// Checks the parsing of settings text, the rule for matching identities, and a host callback
// raised on another thread. Known keys fill the settings and other keys are kept apart; a
// malformed line is skipped and logged by its number, not its text.
TEST(PlatformSettings, TheFileGivesTheSettingsAndKeepsOtherKeysForTheHost) {
  testing_support::Harness h;
  auto file = platform::parseSettings(
      "# comment\n"
      "  package_identifier =  org.kardovane.app  \n"
      "applovin_sdk_key=secret-key-value\n"
      "store_page = https://store.example/app?id=1&x=2\n"
      "mail_title =\n"
      "this line holds secret-key-value and no equals sign\n"
      "standin.connected = false\n"
      "\n");
  EXPECT_EQ(file.settings.packageIdentifier, "org.kardovane.app");
  EXPECT_EQ(file.settings.appLovinSdkKey, "secret-key-value");
  // Only the first equals sign splits the line, so the value keeps its own.
  EXPECT_EQ(file.settings.storePageLink, "https://store.example/app?id=1&x=2");
  // An empty value leaves the default in place.
  EXPECT_EQ(file.settings.mailTitle, "Kardovane");
  EXPECT_TRUE(file.settings.hostClassPath.empty());
  EXPECT_EQ(file.others.at("standin.connected"), "false");
  EXPECT_TRUE(h.logged("settings: line 6 is not \"key = value\"; skipped"));
  for (const auto& line : h.logs()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  EXPECT_FALSE(platform::readSettingsFile(h.writablePath() + "missing.conf"));
}

TEST(PlatformSettings, AnIdentityMatchesOnlyWhenBothSidesAreGiven) {
  EXPECT_TRUE(platform::identityMatches("a", "a"));
  EXPECT_FALSE(platform::identityMatches("a", "b"));
  // Two missing identities must not pass as equal.
  EXPECT_FALSE(platform::identityMatches("", ""));
  EXPECT_FALSE(platform::identityMatches("a", ""));
  EXPECT_FALSE(platform::identityMatches("", "a"));
}

class HostCallbacks : public testing_support::PlatformFixture {};

TEST_F(HostCallbacks, ACallbackFromAnotherThreadWaitsForTheEngine) {
  std::thread hostThread([] { host_callbacks::initscale(kPackage); });
  // Joining first proves that the callback has finished, so the empty name below means it is
  // waiting for a frame and not merely late.
  hostThread.join();
  EXPECT_TRUE(CUR_PACKAGE_NAME.empty());
  h.frame();
  EXPECT_EQ(CUR_PACKAGE_NAME, kPackage);
  EXPECT_EQ(host_callbacks::initScaleVal(), kAppLovinKey);
  EXPECT_EQ(host_callbacks::initStartApp(), "123456789");
}

}  // namespace
