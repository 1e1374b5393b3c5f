/*
 * Turns SDL events into engine input and remembers which touches are down, so that moves and
 * releases without a known press are dropped. EventTranslator::handle() is the way in: it passes
 * window events to window() and finger events to finger(), and input leaves through the sink while
 * the return value tells the caller about quitting or a change of background state. The mouse, the
 * finger slots and the background flag are shared by these paths, and liftAll() ends whatever is
 * still down. OverlayInput keeps only a flag of its own and returns what an event means instead of
 * sending it on.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/director.h"
#include "engine/redraw.h"

namespace engine::sdl {

EventTranslator::EventTranslator(Sink sink) : sink_(std::move(sink)) {
  // The sink is called unchecked from here on, and calling an empty std::function throws.
  if (!sink_) sink_ = [](const InputEvent& e) { Director::instance().queueInput(e); };
}

void EventTranslator::touch(InputEvent::Kind kind, int id, Vec2 design) { sink_(InputEvent{kind, id, design}); }

// Reading clears the flag, so one lift is reported once, however many touches it ended.
bool EventTranslator::takeLifted() {
  const bool lifted = lifted_;
  lifted_ = false;
  return lifted;
}

// Each touch is marked up before its event is sent, so a second call sends nothing. The real
// release that comes later is dropped too, since the mouse or finger no longer counts as down.
void EventTranslator::liftAll() {
  if (mouseDown_) {
    mouseDown_ = false;
    lifted_ = true;
    touch(InputEvent::Kind::TouchUp, 0, mouseLast_);
  }
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].down) continue;
    fingers_[i].down = false;
    lifted_ = true;
    touch(InputEvent::Kind::TouchUp, static_cast<int>(i) + 1, fingers_[i].last);
  }
}

void EventTranslator::finger(const SDL_TouchFingerEvent& e, InputEvent::Kind kind, View& view) {
  // Finger positions are fractions of the window.
  const Size window = view.getWindowSize();
  // In a window 800 wide, an x of 0.5 becomes pixel 400.
  const Vec2 pixel{e.x * window.width, e.y * window.height};
  const Vec2 design = view.windowToDesign(pixel);
  // The array's size stands for no slot found.
  size_t slot = fingers_.size();
  for (size_t i = 0; i < fingers_.size(); ++i) {
    // A released slot keeps its old id, so the id alone would match a finger that is gone.
    if (fingers_[i].down && fingers_[i].id == e.fingerId) slot = i;
  }
  if (kind == InputEvent::Kind::TouchDown) {
    if (slot != fingers_.size()) return;  // already down
    if (!view.isOnPicture(pixel)) return;  // on a bar beside the picture
    // The lowest free slot is taken, so touch ids are reused: with touches 1 and 2 down, lifting 1
    // makes the next finger touch 1 again.
    for (size_t i = 0; i < fingers_.size() && slot == fingers_.size(); ++i) {
      if (!fingers_[i].down) slot = i;
    }
    if (slot == fingers_.size()) return;  // more fingers than tracked
    fingers_[slot] = Finger{true, e.fingerId, design};
  } else {
    if (slot == fingers_.size()) return;  // not a finger we saw go down
    // Kept for liftAll(), which has no event to take a position from. Moves and releases are not
    // tested against the picture, so a drag may run out over a bar.
    fingers_[slot].last = design;
    if (kind == InputEvent::Kind::TouchUp) fingers_[slot].down = false;
  }
  touch(kind, static_cast<int>(slot) + 1, design);
}

bool losesPicture(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

EventTranslator::Outcome EventTranslator::window(const SDL_WindowEvent& e, View& view) {
  // The next frame is drawn even when nothing in it changed.
  if (losesPicture(e)) markRedraw();
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The layout stays as the launch fitted it: the picture is scaled into the new window. A
      // minimised window reports no size; the view keeps the last one.
      if (e.data1 > 0 && e.data2 > 0) view.setWindowSize({static_cast<float>(e.data1), static_cast<float>(e.data2)});
      return Outcome::None;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Losing focus ends the touches but leaves the background state alone, as the window may
      // still be visible.
      liftAll();
      return Outcome::None;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Hiding and minimising can both be reported for one change; the flag lets only the first
      // through.
      if (background_) return Outcome::None;
      // The releases must reach the sink before the caller learns of the background and stops the
      // frames.
      liftAll();
      background_ = true;
      return Outcome::Background;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // These events also come to a window that never left, such as one maximised while in view,
      // and then nothing resumes.
      if (!background_) return Outcome::None;
      background_ = false;
      return Outcome::Foreground;
    case SDL_WINDOWEVENT_CLOSE:
      return Outcome::Quit;
    default:
      return Outcome::None;
  }
}

EventTranslator::Outcome EventTranslator::handle(const SDL_Event& event, View& view) {
  switch (event.type) {
    case SDL_QUIT:
      return Outcome::Quit;
    case SDL_WINDOWEVENT:
      return window(event.window, view);
    case SDL_APP_DIDENTERBACKGROUND:
      // The flag is shared with window(), so an app event and a window event for the same change
      // give one outcome.
      if (background_) return Outcome::None;
      liftAll();
      background_ = true;
      return Outcome::Background;
    case SDL_APP_WILLENTERFOREGROUND:
      if (!background_) return Outcome::None;
      background_ = false;
      return Outcome::Foreground;
    case SDL_KEYUP:
      // Acting on the release gives one back key per press, since a held key repeats only its
      // key-down event.
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        sink_(InputEvent{InputEvent::Kind::KeyRelease, kKeyBack, {}});
      }
      return Outcome::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them are left out.
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return Outcome::None;
      const Vec2 pixel{static_cast<float>(b.x), static_cast<float>(b.y)};
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops repeats, and also the release of a press that began on a bar or was already ended by
      // liftAll().
      if (down == mouseDown_) return Outcome::None;
      // A press on a bar hits nothing; a drag begun on the picture ends wherever it is let go.
      if (down && !view.isOnPicture(pixel)) return Outcome::None;
      const Vec2 design = view.windowToDesign(pixel);
      mouseDown_ = down;
      mouseLast_ = design;
      touch(down ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchUp, 0, design);
      return Outcome::None;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      // Without the button held there is no touch to move, so plain hovering sends nothing.
      if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Outcome::None;
      mouseLast_ = view.windowToDesign({static_cast<float>(m.x), static_cast<float>(m.y)});
      touch(InputEvent::Kind::TouchMove, 0, mouseLast_);
      return Outcome::None;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = event.wheel;
      const Vec2 pixel{static_cast<float>(w.mouseX), static_cast<float>(w.mouseY)};
      // A purely horizontal turn has a preciseY of 0. Fractions of a step, as smooth wheels
      // report, are passed on.
      if (w.which == SDL_TOUCH_MOUSEID || w.preciseY == 0 || !view.isOnPicture(pixel)) return Outcome::None;
      sink_(InputEvent{InputEvent::Kind::Wheel, 0, view.windowToDesign(pixel), w.preciseY});
      return Outcome::None;
    }
    case SDL_FINGERDOWN:
      finger(event.tfinger, InputEvent::Kind::TouchDown, view);
      return Outcome::None;
    case SDL_FINGERMOTION:
      finger(event.tfinger, InputEvent::Kind::TouchMove, view);
      return Outcome::None;
    case SDL_FINGERUP:
      finger(event.tfinger, InputEvent::Kind::TouchUp, view);
      return Outcome::None;
    default:
      return Outcome::None;
  }
}

// Mouse events that SDL makes from touches are not filtered here, unlike in EventTranslator, so a
// tap can click through them while its finger events are merely taken.
OverlayInput::Meaning OverlayInput::handle(const SDL_Event& event, const View& view) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) pressed_ = true;
      return {Kind::Taken, {}};
    case SDL_MOUSEBUTTONUP: {
      // The release of a press the game had is no click: it would act on the layer at once.
      const bool click = event.button.button == SDL_BUTTON_LEFT && pressed_;
      // Other buttons leave the flag alone: a right click made while the left button is held does
      // not spoil the left click.
      if (event.button.button == SDL_BUTTON_LEFT) pressed_ = false;
      if (!click) return {Kind::Taken, {}};
      // The click lands where the button was let go, not where it went down.
      return {Kind::Click, view.windowToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})};
    }
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) return {Kind::Back, {}};
      return {Kind::Taken, {}};
    case SDL_KEYDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return {Kind::Taken, {}};
    // Window and quit events end up here, and NoInput lets the caller hand them on to
    // EventTranslator even while the overlay has the input.
    default:
      return {Kind::NoInput, {}};
  }
}

}  // namespace engine::sdl
