// The window's frame loop, on SDL's display-less dummy video driver: events become input and
// lifecycle calls, closing leaves cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_loop.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "tests/support/harness.h"

namespace {

using engine::Director;

// Stops and starts the frames from its lifecycle hooks, as the game's application does, and
// runs a layer that records its touches.
class RecordingApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    auto scene = engine::Scene::create();
    layer = engine::Layer::create();
    auto listener = engine::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [this](const engine::TouchList& t) { touches.push_back("down " + where(t)); };
    listener->onTouchesEnded = [this](const engine::TouchList& t) { touches.push_back("up " + where(t)); };
    layer->addEventListener(listener);
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    Director::instance().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    Director::instance().startAnimation();
  }
  static std::string where(const engine::TouchList& t) {
    return std::to_string(static_cast<int>(t.front().location.x)) + "," +
           std::to_string(static_cast<int>(t.front().location.y));
  }

  engine::Ptr<engine::Layer> layer;
  std::vector<std::string> touches;
  std::vector<std::string> calls;
};

void push(Uint32 type, Uint8 windowEvent = 0, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

TEST(SdlWindowLoop, EventsBecomeTouchesAndLifecycleCallsUntilTheWindowCloses) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_support::Harness h({.fixtureResources = true});
  std::string error;
  auto backend = engine::sdl::SdlBackend::openWindow({.title = "test", .width = 640, .height = 1136, .fitToScreen = false},
                                                     error);
  ASSERT_TRUE(backend) << error;
  ASSERT_TRUE(backend->hasWindow());
  Director::instance().getView().setFrameSize(backend->frameSize());
  ASSERT_EQ(backend->frameSize(), engine::Size(640, 1136));

  RecordingApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  // The script runs from inside the frames: a press, then a minimise while still pressed (the
  // touch is lifted where it was), a restore, and the window closing.
  int frame = 0;
  app.layer->schedule([&](float) {
    ++frame;
    if (frame == 2) push(SDL_MOUSEBUTTONDOWN, 0, 100, 136);
    if (frame == 4) {
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    }
    if (frame == 8) push(SDL_QUIT);
  }, "script");

  engine::sdl::runLoop(*backend);

  EXPECT_EQ(app.touches, (std::vector<std::string>{"down 100,1000", "up 100,1000"}));
  // Closing the window first sends the application to the background, as a phone would.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background"}));
  EXPECT_FALSE(Director::instance().hasEnded());
  Director::instance().end();
  backend.reset();
}

TEST(SdlWindowLoop, EndsWhenTheApplicationEnds) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_support::Harness h({.fixtureResources = true});
  std::string error;
  auto backend = engine::sdl::SdlBackend::openWindow({.fitToScreen = false}, error);
  ASSERT_TRUE(backend) << error;
  RecordingApp app;
  app.applicationDidFinishLaunching();
  app.layer->scheduleOnce([](float) { Director::instance().popScene(); }, 0.1f, "leave");
  engine::sdl::runLoop(*backend);
  EXPECT_TRUE(Director::instance().hasEnded());
  EXPECT_TRUE(app.calls.empty());
}

// Headless, a signal's stop request ends the loop the way closing the window does.
TEST(SdlWindowLoop, AStopRequestLeavesThroughTheBackground) {
  testing_support::Harness h({.fixtureResources = true});
  std::string error;
  auto backend = engine::sdl::SdlBackend::openOffscreen(640, 1136, error);
  ASSERT_TRUE(backend) << error;
  RecordingApp app;
  app.applicationDidFinishLaunching();
  std::atomic<bool> stop{false};
  app.layer->scheduleOnce([&stop](float) { stop = true; }, 0.1f, "stop");
  engine::sdl::runLoop(*backend, &stop);
  EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
  EXPECT_FALSE(Director::instance().hasEnded());
}

}  // namespace
