#pragma once

#include <SDL.h>

#include <array>
#include <functional>

#include "engine/input.h"
#include "engine/view.h"

namespace engine::sdl {

// Turns SDL events into the engine's input, in design coordinates (y up): the left mouse
// button and every finger are touches (the mouse is touch 0, fingers 1 and up), the vertical
// wheel is the wheel, Escape and AC Back are the back key. Window positions map through the
// view's letterbox: a press or a wheel on a bar beside the picture is nothing. Window events
// come back as what the loop must do. A touch still down when the window goes to the
// background or loses focus is lifted where it last was, so no finger stays pressed in the
// engine.
class EventTranslator {
 public:
  enum class Outcome { None, Quit, Background, Foreground };
  using Sink = std::function<void(const InputEvent&)>;
  static constexpr int kMaxFingers = 10;

  // The sink receives the input (default: the director's queue).
  explicit EventTranslator(Sink sink = {});

  // `view` maps window pixels to design units; a resized window updates its window size.
  Outcome handle(const SDL_Event& event, View& view);
  bool inBackground() const { return background_; }
  // Whether touches were lifted since the last call: the loop delivers them (one frame) before
  // the background handler stops the frames, which would drop them.
  bool takeLifted();
  // Lifts every touch still down where it last was (a layer of the host takes the input now).
  void liftAll();

 private:
  struct Finger {
    bool down = false;
    SDL_FingerID id = 0;
    Vec2 last;
  };
  void touch(InputEvent::Kind kind, int id, Vec2 design);
  void finger(const SDL_TouchFingerEvent& e, InputEvent::Kind kind, View& view);
  Outcome window(const SDL_WindowEvent& e, View& view);

  Sink sink_;
  bool mouseDown_ = false;
  Vec2 mouseLast_;
  std::array<Finger, kMaxFingers> fingers_{};
  bool background_ = false;
  bool lifted_ = false;
};

// Whether after this event the window's picture may be gone (the window uncovered, shown
// again, restored or resized): the next frame is drawn, and painted whole.
bool losesPicture(const SDL_WindowEvent& e);

// The input of a layer the host draws over the game, while that layer takes the input: the left
// button let go after it went down on the layer is a click there (in design units), Escape and
// AC Back let go are its back key. Every other press, motion, wheel turn, finger and key is
// taken too, and means nothing; window and other events are no input.
class OverlayInput {
 public:
  enum class Kind { NoInput, Taken, Click, Back };
  struct Meaning {
    Kind kind = Kind::NoInput;
    Vec2 at;  // a click's point
  };
  Meaning handle(const SDL_Event& event, const View& view);

 private:
  bool pressed_ = false;  // the left button went down on the layer
};

}  // namespace engine::sdl
