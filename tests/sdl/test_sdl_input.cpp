// Window events into the engine's input and the loop's lifecycle calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/sdl_input.h"

namespace {

using engine::InputEvent;
using engine::sdl::EventTranslator;
using Kind = InputEvent::Kind;
using Outcome = EventTranslator::Outcome;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event keyUp(SDL_Keycode key, Uint32 type = SDL_KEYUP) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// A window of half the design's size: one pixel is two design units.
class SdlTranslator : public ::testing::Test {
 protected:
  SdlTranslator() {
    view.setFrameSize({320, 568});
    view.setDesignResolutionSize(engine::kDesignSize, engine::ResolutionPolicy::FixedWidth);
  }
  Outcome feed(const SDL_Event& e) { return input.handle(e, view); }

  engine::View view;
  std::vector<InputEvent> events;
  EventTranslator input{[this](const InputEvent& e) { events.push_back(e); }};
};

void expectEvent(const InputEvent& e, Kind kind, int id, engine::Vec2 at) {
  EXPECT_EQ(e.kind, kind);
  EXPECT_EQ(e.id, id);
  EXPECT_FLOAT_EQ(e.location.x, at.x);
  EXPECT_FLOAT_EQ(e.location.y, at.y);
}

TEST_F(SdlTranslator, LeftMouseIsTouchZeroInDesignUnitsWithYUp) {
  feed(mouseMotion(10, 10));  // no button: nothing
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  feed(mouseMotion(110, 90));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 120, 80));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
  // SDL's mouse copies of touches are left to the finger events.
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(events.size(), 3u);
  expectEvent(events[0], Kind::TouchDown, 0, {200, 936});
  expectEvent(events[1], Kind::TouchMove, 0, {220, 956});
  expectEvent(events[2], Kind::TouchUp, 0, {240, 976});
}

TEST_F(SdlTranslator, FingersAreTouchesFromOneOn) {
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  feed(finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
  feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 12345, 0.5f, 0.5f));  // never went down: nothing
  ASSERT_EQ(events.size(), 4u);
  expectEvent(events[0], Kind::TouchDown, 1, {320, 852});
  expectEvent(events[1], Kind::TouchDown, 2, {64, 1022.4f});
  expectEvent(events[2], Kind::TouchMove, 1, {320, 568});
  expectEvent(events[3], Kind::TouchUp, 1, {320, 568});
}

TEST_F(SdlTranslator, EscapeAndAcBackReleaseTheBackKey) {
  feed(keyUp(SDLK_ESCAPE, SDL_KEYDOWN));
  feed(keyUp(SDLK_ESCAPE));
  feed(keyUp(SDLK_AC_BACK));
  feed(keyUp(SDLK_a));
  ASSERT_EQ(events.size(), 2u);
  for (const InputEvent& e : events) {
    EXPECT_EQ(e.kind, Kind::KeyRelease);
    EXPECT_EQ(e.id, engine::kKeyBack);
  }
}

TEST_F(SdlTranslator, MinimisedAndRestoredAlternateAndLiftWhatIsDown) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  feed(mouseMotion(150, 100));
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), Outcome::Background);
  EXPECT_TRUE(input.takeLifted());
  EXPECT_FALSE(input.takeLifted());
  ASSERT_EQ(events.size(), 3u);
  expectEvent(events[2], Kind::TouchUp, 0, {300, 936});
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_HIDDEN)), Outcome::None);
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_RESTORED)), Outcome::Foreground);
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_SHOWN)), Outcome::None);
  // The mouse's release after the lift is not a second touch end.
  feed(mouseButton(SDL_MOUSEBUTTONUP, 150, 100));
  EXPECT_EQ(events.size(), 3u);
}

SDL_Event wheel(int x, int y, float notches, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  e.wheel.preciseY = notches;
  e.wheel.y = static_cast<Sint32>(notches);
  return e;
}

TEST_F(SdlTranslator, TheWheelTurnsAtThePointerInDesignUnits) {
  feed(wheel(100, 100, -1.5f));
  feed(wheel(100, 100, 0));  // a sideways turn
  feed(wheel(5, 5, 1, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(events.size(), 1u);
  expectEvent(events[0], Kind::Wheel, 0, {200, 936});
  EXPECT_FLOAT_EQ(events[0].notches, -1.5f);
}

// The window widened to 1000 x 568: the 320 x 568 picture stands in its middle, 340 pixels of bar
// on either side, and keeps its layout.
TEST_F(SdlTranslator, AResizedWindowLetterboxesThePictureAndItsBarsHitNothing) {
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 568)), Outcome::None);
  EXPECT_EQ(view.getFrameSize(), engine::Size(320, 568));
  EXPECT_EQ(view.getWindowSize(), engine::Size(1000, 568));
  EXPECT_EQ(view.getVisibleSize(), engine::Size(640, 1136));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));  // on the left bar
  feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
  feed(finger(SDL_FINGERDOWN, 5, 0.95f, 0.5f));  // on the right bar
  feed(finger(SDL_FINGERUP, 5, 0.95f, 0.5f));
  feed(wheel(900, 100, 1));
  EXPECT_TRUE(events.empty());

  // A drag begun on the picture ends where it is let go, on a bar too.
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 440, 100));
  feed(mouseMotion(700, 100));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 700, 100));
  feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  ASSERT_EQ(events.size(), 4u);
  expectEvent(events[0], Kind::TouchDown, 0, {200, 936});
  expectEvent(events[1], Kind::TouchMove, 0, {720, 936});
  expectEvent(events[2], Kind::TouchUp, 0, {720, 936});
  expectEvent(events[3], Kind::TouchDown, 1, {320, 568});

  // A minimised window reports no size: the view keeps the last one.
  feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));
  EXPECT_EQ(view.getWindowSize(), engine::Size(1000, 568));
  EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_CLOSE)), Outcome::Quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(feed(quit), Outcome::Quit);
}

}  // namespace
