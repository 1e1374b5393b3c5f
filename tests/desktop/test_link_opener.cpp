// The desktop's link opener: which links it hands to xdg-open, and that it hands them over as
// they are and waits for no process but the openers it started.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/url_opener.h"
#include "host/desktop/link_opener.h"
#include "platform/platform_settings.h"
#include "tests/engine/service_fixtures.h"

extern char** environ;

namespace {

class LinkOpener : public ::testing::Test {
 protected:
  LinkOpener() { storePage("market://details?id=org.kardovane.desktop"); }
  ~LinkOpener() override {
    engine::UrlOpener::reset();
    platform::setSettings({});
  }
  static void storePage(const std::string& link) {
    platform::Settings s;
    s.storePageLink = link;
    platform::setSettings(s);
  }
};

TEST_F(LinkOpener, OpensHttpsMailAndTheStorePageOnlyAndNoLinkWithAnUnsafeByte) {
  struct {
    std::string link;
    bool opens;
  } cases[] = {
      {"https://store.kardovane.invalid/app/org.kardovane.desktop", true},
      {"HTTPS://store.kardovane.invalid/app", true},  // a scheme is the same in any case
      {"mailto:help@example.org?cc=&subject=Kardovane%20Support%20&body=Please%20write%20below", true},
      {"market://details?id=org.kardovane.desktop", true},  // the store page
      {"market://details?id=org.other.game", false},        // the store's scheme, another page
      {"http://store.kardovane.invalid/app", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"ftp://example.org/file", false},
      {"xdg-open", false},
      {"", false},
      {":nothing", false},
      {"https://example.org/a b", false},
      {"mailto:help@example.org?subject=Kardovane Support &body=x", false},
      {"https://example.org/\ta", false},
      {"https://example.org/\na", false},
      {std::string("https://example.org/") + '\0' + "a", false},
      {"https://example.org/\x7f", false},
      {"https://example.org/\"a", false},
      {"https://example.org/'a", false},
      {"https://example.org/\\a", false},
      {"mailto:a@b.org?body=\"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::isOpenableLink(c.link), c.opens) << c.link;

  // A store page the settings put in another scheme opens only when that scheme opens anyway.
  for (const char* page : {"file:///tmp/page", "javascript:alert(1)", "http://store.kardovane.invalid/app"}) {
    storePage(page);
    EXPECT_FALSE(desktop::isOpenableLink(page)) << page;
  }
  storePage("https://store.kardovane.invalid/app");
  EXPECT_TRUE(desktop::isOpenableLink("https://store.kardovane.invalid/app"));
  EXPECT_FALSE(desktop::isOpenableLink("market://details?id=org.kardovane.desktop"));
}

// A stand-in xdg-open first on the search path, which writes down what it was handed.
class FakeXdgOpen {
 public:
  FakeXdgOpen() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const std::string script = folder_.file("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << folder_.file("opened") << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv("PATH", (folder_.path() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeXdgOpen() { ::setenv("PATH", oldPath_.c_str(), 1); }

  // What the openers wrote, once `lines` lines are there (at most a few seconds).
  std::string opened(int lines) const {
    std::string text;
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(folder_.file("opened"));
      std::stringstream all;
      all << in.rdbuf();
      text = all.str();
      if (std::count(text.begin(), text.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
  }

 private:
  engine::testing::ScratchFolder folder_;
  std::string oldPath_;
};

TEST_F(LinkOpener, HandsTheLinkOverAsOneArgumentAndWaitsOnlyForItsOwnOpeners) {
  FakeXdgOpen xdg;
  desktop::installLinkOpener(false);

  // A child of the program's own that has ended and is not yet waited for.
  char* argv[] = {const_cast<char*>("true"), nullptr};
  pid_t own = 0;
  ASSERT_EQ(posix_spawnp(&own, "true", nullptr, nullptr, argv, environ), 0);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(own), &info, WEXITED | WNOWAIT), 0);

  const std::string mail = "mailto:help@example.org?cc=&subject=Kardovane%20Review%20&body=Write%20us";
  EXPECT_TRUE(engine::UrlOpener::open("https://example.org/a?b=1&c=2;$(true)"));
  EXPECT_FALSE(engine::UrlOpener::open("file:///etc/passwd"));
  EXPECT_TRUE(engine::UrlOpener::open(mail));  // reaps the first opener once it has ended
  // The two openers run side by side, so either may write first.
  std::vector<std::string> lines;
  std::istringstream opened(xdg.opened(2));
  for (std::string line; std::getline(opened, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"1|https://example.org/a?b=1&c=2;$(true)", "1|" + mail}));

  int status = -1;
  EXPECT_EQ(::waitpid(own, &status, 0), own) << "the opener waited for a process it did not start";
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
