// The application's covers: the window and a screen of the host may hide it at once, and it goes
// to the background once and comes back only when nothing covers it any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"

namespace {

using Cover = engine::Application::Cover;

// Each lifecycle callback appends one letter to calls, so a single string comparison checks which
// callbacks ran, how often and in what order: "BF" means away once and back once.
class LifecycleApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls += "B"; }
  void applicationWillEnterForeground() override { calls += "F"; }
  std::string calls;
};

TEST(ApplicationCovers, TheFirstCoverSendsItAwayAndOnlyTheLastOneGoneBringsItBack) {
  struct Step {
    bool cover;
    Cover why;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // The whole expected trace, so a repeated callback fails the case as well; an empty string
    // means that neither callback ran.
    const char* calls;
    bool coveredAtEnd;
  };
  const Step window{true, Cover::Window}, windowBack{false, Cover::Window};
  const Step ad{true, Cover::HostScreen}, adGone{false, Cover::HostScreen};
  const Step ending{true, Cover::Ending}, endingGone{false, Cover::Ending};
  // In "an ad closes in a minimised window" the steps add HostScreen and Window, then take away
  // HostScreen alone: Window remains, so calls stays "B" and the app ends covered. Ending differs
  // from the other two covers: uncovering it brings nothing back.
  for (const Case& c : std::vector<Case>{
           {"minimised and restored", {window, windowBack}, "BF", false},
           {"minimised twice", {window, window, windowBack}, "BF", false},
           {"restored without a minimise", {windowBack}, "", false},
           {"an ad", {ad, adGone}, "BF", false},
           {"minimised under an ad, restored while it shows", {ad, window, windowBack}, "B", true},
           {"... and then the ad closes", {ad, window, windowBack, adGone}, "BF", false},
           {"an ad closes in a minimised window", {ad, window, adGone}, "B", true},
           {"the end", {ending}, "B", true},
           {"the end under an ad: no second trip", {ad, ending}, "B", true},
           {"the end stays", {ending, endingGone}, "B", true},
           {"an ad after the end", {ending, ad, adGone}, "B", true},
       }) {
    SCOPED_TRACE(c.name);
    // A new app for each case, so that neither covers nor recorded calls carry over into the next
    // one.
    LifecycleApp app;
    for (const Step& s : c.steps) {
      if (s.cover) {
        app.cover(s.why);
      } else {
        app.uncover(s.why);
      }
    }
    EXPECT_EQ(app.calls, c.calls);
    EXPECT_EQ(app.isCovered(), c.coveredAtEnd);
  }
}

}  // namespace
