#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Scene;

// The back key's code (Escape and the platform back button on the desktop).
inline constexpr int kKeyBack = 6;

// One finger, in design coordinates (y up, origin at the lower-left of the visible area).
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};
using TouchList = std::vector<Touch>;

// A listener serves while its node is in the running scene and nothing covers or fades it. A
// disabled listener drops what comes; nothing is replayed when it is enabled again.
class EventListener {
 public:
  virtual ~EventListener() = default;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* owner() const { return owner_; }
  void attach(Node* owner) { owner_ = owner; }
  void detach() { owner_ = nullptr; }

 private:
  bool enabled_ = true;
  Node* owner_ = nullptr;
};

// Down, move and up with the list of touches (one finger at a time: the list holds one).
class TouchAllAtOnceListener : public EventListener {
 public:
  static std::shared_ptr<TouchAllAtOnceListener> create() { return std::make_shared<TouchAllAtOnceListener>(); }
  std::function<void(const TouchList&)> onTouchesBegan;
  std::function<void(const TouchList&)> onTouchesMoved;
  std::function<void(const TouchList&)> onTouchesEnded;
};

// Served before the all-at-once listeners. A listener whose onTouchBegan answers true owns the
// touch's moves and end; when it swallows, no other listener sees that touch at all.
class TouchOneByOneListener : public EventListener {
 public:
  static std::shared_ptr<TouchOneByOneListener> create() { return std::make_shared<TouchOneByOneListener>(); }
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;

 private:
  bool swallow_ = false;
};

// The mouse wheel at a point. Served topmost first; the first listener that answers true (it
// scrolled something under the point) ends the wheel's delivery.
class WheelListener : public EventListener {
 public:
  static std::shared_ptr<WheelListener> create() { return std::make_shared<WheelListener>(); }
  // `notches` is positive when the wheel turns away from the user.
  std::function<bool(Vec2 location, float notches)> onWheel;
};

class KeyListener : public EventListener {
 public:
  static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }
  std::function<void(int keyCode)> onKeyReleased;
};

// Input waiting for the next frame, in design coordinates. Backends and the test harness queue
// here; the director delivers everything at the start of a frame.
struct InputEvent {
  enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, KeyRelease, Wheel };
  Kind kind;
  int id = 0;  // touch id or key code
  Vec2 location;
  float notches = 0;  // the wheel's turn, positive away from the user
};

class InputDispatcher {
 public:
  void queue(const InputEvent& event) { pending_.push_back(event); }
  void clearPending() { pending_.clear(); }
  // Delivers the queued events to the scene (or drops them when scene is null).
  void deliver(Scene* scene);
  void reset();

 private:
  void deliverOne(Scene* scene, const InputEvent& e);
  void collect(Node* node);
  void touchBegan(Scene* scene);
  void wheel(Scene* scene, const InputEvent& e);
  void touchMovedOrEnded(Scene* scene, bool ended);
  bool serves(const EventListener& l) const;
  // The list handed to the all-at-once listeners: the touch under way.
  const TouchList& touchList();

  std::vector<InputEvent> pending_;
  std::vector<InputEvent> delivering_;
  std::vector<std::shared_ptr<EventListener>> collected_;
  std::vector<std::shared_ptr<TouchOneByOneListener>> claimed_;
  Touch touch_;
  TouchList touches_;
  bool fingerDown_ = false;
  bool swallowed_ = false;
};

}  // namespace engine
