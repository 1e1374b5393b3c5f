// The window's frame loop, on SDL's display-less dummy video driver: events become input and
// lifecycle calls, closing leaves cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/application.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_loop.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/recording_app.h"

namespace {

using engine::Director;
using testing_support::RecordingApp;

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

// A window too large for the screen keeps its shape, smaller, and is never a fraction of a pixel
// wider than asked: the design's own shape must not become a wide screen.
TEST(SdlWindowSize, ATooLargeWindowKeepsItsShapeOnTheScreen) {
  using engine::sdl::WindowSize;
  struct Case {
    WindowSize asked, usable, expected;
  };
  for (const Case& c : {Case{{640, 1136}, {2560, 1440}, {640, 1136}},
                        Case{{640, 1136}, {1920, 1080}, {581, 1032}},
                        Case{{640, 1136}, {1024, 768}, {405, 720}},
                        Case{{1080, 2340}, {1920, 1080}, {476, 1032}},
                        Case{{1536, 2048}, {1280, 1024}, {732, 976}},
                        Case{{640, 1136}, {100, 100}, {160, 284}}}) {
    const WindowSize got = engine::sdl::fitToScreen(c.asked, c.usable);
    EXPECT_EQ(got, c.expected) << c.asked.width << "x" << c.asked.height << " on " << c.usable.width << "x"
                               << c.usable.height << ": " << got.width << "x" << got.height;
    EXPECT_LE(static_cast<long>(got.width) * c.asked.height, static_cast<long>(got.height) * c.asked.width);
  }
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

// A window whose picture may be lost (exposed, shown again, resized) is painted whole at its next
// frame, though nothing in it changed; otherwise a frame paints only what changed.
TEST(SdlWindowLoop, AnExposedWindowIsPaintedWhole) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_support::Harness h({.fixtureResources = true});
  std::string error;
  auto backend = engine::sdl::SdlBackend::openWindow({.title = "test", .width = 320, .height = 568, .fitToScreen = false},
                                                     error);
  ASSERT_TRUE(backend) << error;
  engine::sdl::SdlRenderer& r = backend->renderer();
  if (!r.keepsOutput()) GTEST_SKIP() << "the window's renderer keeps nothing between frames";
  Director::instance().getView().setFrameSize(backend->frameSize());
  auto scene = engine::Scene::create();
  scene->addChild(engine::ColorLayer::create({0, 120, 0, 255}));
  h.startScene(scene);
  auto paintedNext = [&] {
    Director::instance().setNeedsRedraw();
    h.frame();
    return r.takeChangedArea();
  };
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    paintedNext();
    EXPECT_TRUE(engine::sdl::isEmpty(paintedNext()));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&e);
    const SDL_Rect whole = paintedNext();
    EXPECT_EQ(whole.w, 320) << static_cast<int>(event);
    EXPECT_EQ(whole.h, 568) << static_cast<int>(event);
  }
  Director::instance().end();
  backend.reset();
}

// A screenshot steps every frame up to its time but draws only the last: the picture is the one
// drawing every frame gives, pixel for pixel. The scene turns, moves, fades, counts its frames in
// a label and is being replaced through a fade when the picture is taken.
TEST(SdlScreenshot, TheLastFrameAfterUndrawnOnesIsTheFrameDrawnWithAllOthers) {
  struct Shot {
    std::vector<uint8_t> pixels;
    size_t textsRendered = 0;
  };
  constexpr double kAt = 1.0;
  auto shoot = [](bool drawEveryFrame) {
    testing_support::Harness h({.fixtureResources = true});
    std::string error;
    auto backend = engine::sdl::SdlBackend::openOffscreen(320, 568, error);
    EXPECT_TRUE(backend) << error;
    Director::instance().getView().setFrameSize({320, 568});
    const std::string resources = h.writablePath() + "resources/";
    sdl_testing::writeImage(resources + "halves.png", 100, 60, {255, 0, 0}, {0, 0, 255});
    std::filesystem::copy_file(std::string(KARDOVANE_DEJAVU_DIR) + "/DejaVuSans.ttf", resources + "font.ttf");

    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("halves.png");
    sprite->setPosition(100, 100);
    sprite->runAction(engine::MoveTo::create(2, {500, 900}));
    sprite->runAction(engine::RotateBy::create(2, 170));
    sprite->runAction(engine::FadeTo::create(2, 60));
    scene->addChild(sprite);
    auto label = engine::Label::createWithTTF("0", "font.ttf", 48);
    label->setPosition(320, 300);
    scene->addChild(label);
    int frames = 0;
    label->schedule([&frames, l = label.get()](float) { l->setString("frame " + std::to_string(++frames)); }, "count");
    label->scheduleOnce([](float) {
      auto next = engine::Scene::create();
      next->addChild(engine::ColorLayer::create({0, 160, 0, 255}));
      Director::instance().replaceScene(next, 0.6f);
    }, 0.8f, "leave");
    h.startScene(scene);

    const std::string path = h.writablePath() + "shot.png";
    if (drawEveryFrame) {
      for (int i = 0; i < 60; ++i) Director::instance().mainLoop();
      EXPECT_TRUE(backend->renderer().writeOutputPng(path));
    } else {
      EXPECT_TRUE(engine::sdl::renderFramesToPng(*backend, kAt, path));
    }
    EXPECT_EQ(Director::instance().getTotalTicks(), engine::secondsToTicks(kAt));
    Shot shot;
    shot.textsRendered = backend->renderer().stats().textsRendered;
    SDL_Surface* png = IMG_Load(path.c_str());
    EXPECT_NE(png, nullptr) << IMG_GetError();
    if (!png) return shot;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
    for (int y = 0; y < rgb->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
      shot.pixels.insert(shot.pixels.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    Director::instance().end();
    return shot;
  };
  const Shot everyFrame = shoot(true);
  const Shot lastOnly = shoot(false);
  // A new label picture every frame until the fade stops the old scene at 0.8 s; the screenshot
  // drew one frame.
  EXPECT_EQ(everyFrame.textsRendered, 48u);
  EXPECT_EQ(lastOnly.textsRendered, 1u);
  ASSERT_EQ(lastOnly.pixels.size(), everyFrame.pixels.size());
  ASSERT_EQ(lastOnly.pixels.size(), 320u * 568 * 3);
  size_t differing = 0;
  for (size_t i = 0; i < everyFrame.pixels.size(); ++i) differing += everyFrame.pixels[i] != lastOnly.pixels[i];
  EXPECT_EQ(differing, 0u);
  // Not a blank picture: the fade, the sprite and the label are in it.
  EXPECT_GT(std::set<uint8_t>(everyFrame.pixels.begin(), everyFrame.pixels.end()).size(), 20u);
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
