#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

// --- Interval actions -------------------------------------------------------------------------
// A duration of 0 puts the end state at the action's first step.

class DelayTime : public Action {
 public:
  static std::shared_ptr<DelayTime> create(float seconds);
};

class MoveTo : public Action {
 public:
  static std::shared_ptr<MoveTo> create(float seconds, Vec2 position);
  void start(Node* target) override;
  void update(double p) override;

 private:
  Vec2 from_, to_;
};

// Relative: applies its movement step by step, so it adds to other movements of the node.
// Overlapping moves by whole units end exactly on the sum.
class MoveBy : public Action {
 public:
  static std::shared_ptr<MoveBy> create(float seconds, Vec2 delta);
  void start(Node* target) override;
  void update(double p) override;

 private:
  Vec2 delta_, applied_;
};

class ScaleTo : public Action {
 public:
  static std::shared_ptr<ScaleTo> create(float seconds, float scale);
  static std::shared_ptr<ScaleTo> create(float seconds, float scaleX, float scaleY);
  void start(Node* target) override;
  void update(double p) override;

 private:
  float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Turns the shorter way to the target angle. Whole turns in the target are turned as well, so a
// target of 720 from 0 spins twice and -720 spins back.
class RotateTo : public Action {
 public:
  static std::shared_ptr<RotateTo> create(float seconds, float degrees);
  void start(Node* target) override;
  void update(double p) override;

 private:
  double to_ = 0, from_ = 0, diff_ = 0;
};

// Relative and additive: overlapping rotate-bys on one node sum exactly (each applies its own
// progress as a delta in steps of 1/65536 degree, and whole-degree totals stay exact).
class RotateBy : public Action {
 public:
  static std::shared_ptr<RotateBy> create(float seconds, float degrees);
  void start(Node* target) override;
  void update(double p) override;

 private:
  double angle_ = 0, applied_ = 0;
};

class FadeTo : public Action {
 public:
  static std::shared_ptr<FadeTo> create(float seconds, uint8_t opacity);
  void start(Node* target) override;
  void update(double p) override;

 private:
  uint8_t from_ = 255, to_ = 255;
};

class TintTo : public Action {
 public:
  static std::shared_ptr<TintTo> create(float seconds, uint8_t r, uint8_t g, uint8_t b);
  void start(Node* target) override;
  void update(double p) override;

 private:
  Color3B from_, to_;
};

// Shows a list of images on a sprite, `delay` seconds each; stopping it leaves the image it shows.
class FrameAnimation : public Action {
 public:
  static std::shared_ptr<FrameAnimation> create(std::vector<std::string> files, float delay);
  void start(Node* target) override;
  void step(Ticks elapsed) override;
  void update(double p) override;

 private:
  void show(size_t index);
  std::vector<std::string> files_;
  std::vector<TexturePtr> textures_;
  Ticks delay_ = 0;
  size_t shown_ = SIZE_MAX;
};

// --- Instant actions --------------------------------------------------------------------------

class InstantAction : public Action {
 public:
  void start(Node* target) override;
  void update(double p) override;

 protected:
  virtual void fire() = 0;

 private:
  bool fired_ = false;
};

class Show : public InstantAction {
 public:
  static std::shared_ptr<Show> create();

 protected:
  void fire() override;
};

class Hide : public InstantAction {
 public:
  static std::shared_ptr<Hide> create();

 protected:
  void fire() override;
};

class Place : public InstantAction {
 public:
  static std::shared_ptr<Place> create(Vec2 position);

 protected:
  void fire() override;

 private:
  Vec2 position_;
};

class CallFunc : public InstantAction {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn);

 protected:
  void fire() override;

 private:
  std::function<void()> fn_;
};

// Removes its node from the parent with cleanup.
class RemoveSelf : public InstantAction {
 public:
  static std::shared_ptr<RemoveSelf> create();

 protected:
  void fire() override;
};

// --- Composition ------------------------------------------------------------------------------

// Each item starts in the step in which the previous one ends; an instant after a delay fires in
// the frame the delay runs out.
class Sequence : public Action {
 public:
  static std::shared_ptr<Sequence> create(std::initializer_list<ActionPtr> actions);
  static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
  void start(Node* target) override;
  void stop() override;
  void step(Ticks elapsed) override;
  void update(double p) override;

 private:
  std::vector<ActionPtr> items_;
  std::vector<Ticks> offsets_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// All items start together (instants fire at once); it lasts as long as the longest.
class Spawn : public Action {
 public:
  static std::shared_ptr<Spawn> create(std::initializer_list<ActionPtr> actions);
  static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
  void start(Node* target) override;
  void stop() override;
  void step(Ticks elapsed) override;
  void update(double p) override;

 private:
  std::vector<ActionPtr> items_;
};

// Runs its action `times` times (up to 2^32 - 1), each run starting where the previous ended.
class Repeat : public Action {
 public:
  static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times);
  void start(Node* target) override;
  void stop() override;
  void step(Ticks elapsed) override;
  void update(double p) override;

 protected:
  ActionPtr inner_;
  uint64_t times_ = 1;
  uint64_t runsDone_ = 0;
  Ticks runStart_ = 0;
};

class RepeatForever : public Repeat {
 public:
  static std::shared_ptr<RepeatForever> create(ActionPtr action);
};

// --- Eases ------------------------------------------------------------------------------------
// Reshape the progress of the action they wrap; progress 0 and 1 stay exactly 0 and 1.

// An action whose progress runs through a curve; every curve keeps 0 and 1 exactly.
class EaseAction : public Action {
 public:
  using Curve = double (*)(double t, double parameter);
  EaseAction(ActionPtr inner, Curve curve, double parameter);
  void start(Node* target) override;
  void stop() override;
  void step(Ticks elapsed) override;
  void update(double p) override;

 private:
  ActionPtr inner_;
  Curve curve_;
  double parameter_;
};

struct EaseElasticInOut {
  static std::shared_ptr<EaseAction> create(ActionPtr action, float period = 0.3f);
};
struct EaseBounceOut {
  static std::shared_ptr<EaseAction> create(ActionPtr action);
};
struct EaseBackIn {
  static std::shared_ptr<EaseAction> create(ActionPtr action);
};
struct EaseBackOut {
  static std::shared_ptr<EaseAction> create(ActionPtr action);
};

// The curves themselves, for tests and for code that animates by hand.
namespace ease {
double elasticInOut(double t, double period);
double bounceOut(double t);
double backIn(double t);
double backOut(double t);
}  // namespace ease

}  // namespace engine
