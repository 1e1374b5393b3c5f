// The design resolution laid over the window.
#include <gtest/gtest.h>

#include "engine/view.h"

namespace {

using namespace engine;

// The policy fixes one design side and derives the other from the frame's shape. FixedWidth on
// 1080x2340 keeps 640 and gives 2340 * 640 / 1080 = 1386.67 high; FixedHeight on 1536x2048 keeps
// 1136 and gives 852 wide.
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
    // No window size is set here, so the window takes the frame's size and no bars appear.
    v.setFrameSize(c.frame);
    v.setDesignResolutionSize(kDesignSize, c.policy);
    EXPECT_NEAR(v.getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(v.getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_EQ(v.getVisibleOrigin(), Vec2(0, 0));
    // The window's bottom-left pixel is the design origin, its top-right the visible corner.
    Vec2 corner = v.windowToDesign({c.frame.width, 0});
    // Window y grows downwards and design y upwards, so window y 0 maps to the full visible
    // height.
    EXPECT_NEAR(corner.x, c.visible.width, 1e-2);
    EXPECT_NEAR(corner.y, c.visible.height, 1e-2);
    EXPECT_EQ(v.windowToDesign({0, c.frame.height}), Vec2(0, 0));
  }
}

// A window of another shape than the frame: the picture keeps its layout, scaled to fit the
// window and centred, with bars on the two free sides.
TEST(View, AWindowOfAnotherShapeShowsThePictureScaledAndCentred) {
  // The scale is the smaller of the window-to-frame ratios, and the offset is half of what
  // remains. For 640x1136 in 1000x700 the ratios are 1.5625 and 0.6162; the picture is 394.37
  // wide, leaving (1000 - 394.37) / 2 = 302.82 on each side.
  struct Case {
    Size frame;
    ResolutionPolicy policy;
    Size window;
    float scale;
    Vec2 offset;
  };
  for (const Case& c : {Case{{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}, 1, {0, 0}},
                        Case{{640, 1136}, ResolutionPolicy::FixedWidth, {1000, 700}, 700.0f / 1136, {302.8169f, 0}},
                        Case{{640, 1136}, ResolutionPolicy::FixedWidth, {320, 1136}, 0.5f, {0, 284}},
                        Case{{640, 1136}, ResolutionPolicy::FixedWidth, {1280, 2272}, 2, {0, 0}},
                        Case{{1536, 2048}, ResolutionPolicy::FixedHeight, {1000, 700}, 700.0f / 2048, {237.5f, 0}},
                        Case{{1080, 2340}, ResolutionPolicy::FixedWidth, {1080, 1920}, 1920.0f / 2340, {96.9231f, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
    View v;
    v.setFrameSize(c.frame);
    v.setDesignResolutionSize(kDesignSize, c.policy);
    // Taken before the window changes, to show that resizing the window leaves the visible design
    // area exactly as it was.
    const Size visible = v.getVisibleSize();
    v.setWindowSize(c.window);
    EXPECT_EQ(v.getFrameSize(), c.frame);
    EXPECT_EQ(v.getVisibleSize(), visible);
    const Letterbox box = v.getLetterbox();
    EXPECT_NEAR(box.scale, c.scale, 1e-4);
    EXPECT_NEAR(box.offset.x, c.offset.x, 1e-2);
    EXPECT_NEAR(box.offset.y, c.offset.y, 1e-2);
    // The picture's corners are the visible area's corners.
    const Vec2 topLeft = box.offset;
    // The picture is the frame times the scale, placed at the offset, in window coordinates.
    const Vec2 bottomRight = box.offset + Vec2{c.frame.width, c.frame.height} * box.scale;
    EXPECT_NEAR(v.windowToDesign(topLeft).x, 0, 1e-2);
    EXPECT_NEAR(v.windowToDesign(topLeft).y, visible.height, 1e-2);
    EXPECT_NEAR(v.windowToDesign(bottomRight).x, visible.width, 1e-2);
    EXPECT_NEAR(v.windowToDesign(bottomRight).y, 0, 1e-2);
    EXPECT_NEAR(v.designToWindow({visible.width, 0}).x, bottomRight.x, 1e-2);
    EXPECT_TRUE(v.isOnPicture(topLeft));
    // Probes one pixel inside the far corner, leaving open whether the edge itself belongs to the
    // picture.
    EXPECT_TRUE(v.isOnPicture(bottomRight - Vec2{1, 1}));
    // Beyond the picture lie the bars: on them a point is on no picture.
    if (box.offset.x > 1) {
      EXPECT_FALSE(v.isOnPicture({box.offset.x - 1, c.window.height / 2}));
      EXPECT_FALSE(v.isOnPicture({bottomRight.x + 1, c.window.height / 2}));
    }
    if (box.offset.y > 1) {
      EXPECT_FALSE(v.isOnPicture({c.window.width / 2, box.offset.y - 1}));
      EXPECT_FALSE(v.isOnPicture({c.window.width / 2, bottomRight.y + 1}));
    }
  }
}

// A zero size is ignored by both setters. The window was never given a usable size of its own, so
// it still reports the frame's 320x568.
TEST(View, AZeroFrameKeepsThePreviousOne) {
  View v;
  v.setFrameSize({320, 568});
  v.setFrameSize({0, 0});
  v.setWindowSize({0, 0});
  EXPECT_EQ(v.getFrameSize(), Size(320, 568));
  EXPECT_EQ(v.getWindowSize(), Size(320, 568));
  EXPECT_EQ(v.getContentScaleFactor(), 1.0f);
}

}  // namespace
