// The design resolution laid over the window.
#include <gtest/gtest.h>

#include "engine/view.h"

namespace {

using namespace engine;

TEST(View, FitPoliciesKeepOneDesignSideAndShowTheWholeWindow) {
  struct Case {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
  };
  for (const Case& c : {Case{{1080, 2340}, ResolutionPolicy::FixedWidth, {640, 1386.6666f}},
                        Case{{1536, 2048}, ResolutionPolicy::FixedHeight, {852, 1136}},
                        Case{{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}}}) {
    View v;
    v.setFrameSize(c.frame);
    v.setDesignResolutionSize(kDesignSize, c.policy);
    EXPECT_NEAR(v.getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(v.getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_EQ(v.getVisibleOrigin(), Vec2(0, 0));
    // The window's bottom-left pixel is the design origin, its top-right the visible corner.
    Vec2 corner = v.windowToDesign({c.frame.width, 0});
    EXPECT_NEAR(corner.x, c.visible.width, 1e-2);
    EXPECT_NEAR(corner.y, c.visible.height, 1e-2);
    EXPECT_EQ(v.windowToDesign({0, c.frame.height}), Vec2(0, 0));
  }
}

TEST(View, AZeroFrameKeepsThePreviousOne) {
  View v;
  v.setFrameSize({320, 568});
  v.setFrameSize({0, 0});
  EXPECT_EQ(v.getFrameSize(), Size(320, 568));
  EXPECT_EQ(v.getContentScaleFactor(), 1.0f);
}

}  // namespace
