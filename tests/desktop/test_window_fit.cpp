// The launch's design fit at the window shapes a desktop gives: the help pages stay inside
// their list and the screen at each of them.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/scene_registry.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/director.h"
#include "host/desktop/make_application.h"
#include "screens/help_screen.h"
#include "tests/support/harness.h"

namespace {

engine::Rect worldBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  return n.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class WindowFit : public ::testing::Test {
 protected:
  void SetUp() override { forget(); }
  void TearDown() override { forget(); }
  static void forget() {
    app::clearSceneFactories();
    app::forgetSaveFileCaches();
    app::resetGlobals();
  }
};

TEST_F(WindowFit, EveryHelpPageLiesInsideItsListAndTheScreen) {
  // The design's shape as a 1024 x 768 screen's default window gets it, the design itself, tall
  // phones, a tablet, and shapes a little wider than the design (where 0.1 of the width leaves
  // the pages too little room).
  const engine::sdl::WindowSize small = engine::sdl::fitToScreen({640, 1136}, {1024, 768});
  for (engine::Size frame : {engine::Size(static_cast<float>(small.width), static_cast<float>(small.height)),
                             engine::Size(640, 1136), engine::Size(1080, 1920), engine::Size(1080, 2340),
                             engine::Size(1536, 2048), engine::Size(641, 1136), engine::Size(660, 1136),
                             engine::Size(768, 1280), engine::Size(480, 800)}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    forget();
    testing_support::Harness h({.frameSize = frame});
    ASSERT_TRUE(h.startApp(desktop::makeApplication));
    const engine::Rect screen({0, 0}, ViewResolutionSize);
    for (int tab = 1; tab <= Help_Screen::kTabs; ++tab) {
      level_int = tab;
      engine::Director::instance().pushScene(Help_Screen::createScene());
      h.frame();
      const Help_Screen* help = h.shownLayer<Help_Screen>();
      ASSERT_TRUE(help);
      const engine::Rect list = worldBox(*help->pageList());
      // A tablet has room for the pages at 0.1 of its width, and the list stays there.
      if (frame == engine::Size(1536, 2048)) {
        EXPECT_NEAR(list.getMinX(), 0.1f * screen.size.width, 0.01f);
      }
      for (const engine::NodePtr& item : help->pageList()->getItems()) {
        const engine::Rect picture = worldBox(*item->getChildren().front());
        // Only the width counts: the list scrolls its pages through its height.
        EXPECT_TRUE(inside({picture.getMinX(), list.getMinY(), picture.size.width, list.size.height}, list))
            << item->getChildren().front()->describeTexture() << " at x " << picture.getMinX() << " to "
            << picture.getMaxX() << ", the list " << list.getMinX() << " to " << list.getMaxX();
        EXPECT_TRUE(picture.getMinX() >= screen.getMinX() && picture.getMaxX() <= screen.getMaxX())
            << item->getChildren().front()->describeTexture() << " at x " << picture.getMinX() << " to "
            << picture.getMaxX() << " on a screen " << screen.size.width << " wide";
      }
      engine::Director::instance().popScene();
      h.frame();
    }
  }
}

}  // namespace
