/*
 * Actions that change a node as a progress value p runs up to 1. start() records what the run
 * needs, then update(p) writes the node's state for that progress. The To variants blend from the
 * recorded start to a fixed end and overwrite other changes to the same property; the By variants
 * add only what is new since their last update, so they combine with other movement. Frame
 * animation can also be driven by elapsed ticks through step(), which sets done_ itself.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// Progress 1 gives exactly the end value.
float lerp(float a, float b, double p) { return p == 1.0 ? b : static_cast<float>(a + (b - a) * p); }
// Blends one colour or opacity byte: 100 to 200 at 0.5 gives 150. The clamp keeps the cast in
// range, since a progress outside 0..1 could leave 0..255.
uint8_t lerpChannel(uint8_t a, uint8_t b, double p) {
  if (p == 1.0) return b;
  double v = std::round(a + (static_cast<double>(b) - a) * p);
  return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

std::shared_ptr<DelayTime> DelayTime::create(float seconds) { return makeTimed<DelayTime>(seconds); }

std::shared_ptr<MoveTo> MoveTo::create(float seconds, Vec2 position) {
  auto a = makeTimed<MoveTo>(seconds);
  a->to_ = position;
  return a;
}
void MoveTo::start(Node* target) {
  Action::start(target);
  from_ = target->getPosition();
}
void MoveTo::update(double p) {
  if (target_) target_->setPosition(lerp(from_.x, to_.x, p), lerp(from_.y, to_.y, p));
}

std::shared_ptr<MoveBy> MoveBy::create(float seconds, Vec2 delta) {
  auto a = makeTimed<MoveBy>(seconds);
  a->delta_ = delta;
  return a;
}
void MoveBy::start(Node* target) {
  Action::start(target);
  // A restart must begin with nothing applied, or its first update would subtract the previous
  // run's movement.
  applied_ = {};
}
void MoveBy::update(double p) {
  if (!target_) return;
  // Steps of 1/1024 unit: sums of such steps stay exact in a float across the design space, so
  // overlapping moves end exactly where their deltas add up to.
  auto part = [p](float d) { return p == 1.0 ? d : static_cast<float>(std::round(d * p * 1024.0) / 1024.0); };
  Vec2 want{part(delta_.x), part(delta_.y)};
  // With a delta of 10, going from p 0.25 to 0.5 adds 5 - 2.5 = 2.5 to whatever position the node
  // has by now.
  target_->setPosition(target_->getPosition() + (want - applied_));
  applied_ = want;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }
std::shared_ptr<ScaleTo> ScaleTo::create(float seconds, float scaleX, float scaleY) {
  auto a = makeTimed<ScaleTo>(seconds);
  a->toX_ = scaleX;
  a->toY_ = scaleY;
  return a;
}
void ScaleTo::start(Node* target) {
  Action::start(target);
  fromX_ = target->getScaleX();
  fromY_ = target->getScaleY();
}
void ScaleTo::update(double p) {
  if (target_) target_->setScale(lerp(fromX_, toX_, p), lerp(fromY_, toY_, p));
}

std::shared_ptr<RotateTo> RotateTo::create(float seconds, float degrees) {
  auto a = makeTimed<RotateTo>(seconds);
  a->to_ = degrees;
  return a;
}
void RotateTo::start(Node* target) {
  Action::start(target);
  // The same pose with the start angle brought within one turn.
  from_ = std::fmod(target->getRotationExact(), 360.0);
  target->setRotationExact(from_);
  // Whole turns in the target are kept as real spins and only the rest takes the short way: from
  // 350 to 10 turns by 20, from 350 to 370 by 20 + 360 = 380.
  double wholeTurns = std::trunc(to_ / 360.0) * 360.0;
  double shorter = std::remainder(to_ - wholeTurns - from_, 360.0);  // in [-180, 180]
  diff_ = shorter + wholeTurns;
}
void RotateTo::update(double p) {
  // The last step lands on the target itself (the same pose as from + diff).
  if (target_) target_->setRotationExact(p == 1.0 ? to_ : from_ + diff_ * p);
}

std::shared_ptr<RotateBy> RotateBy::create(float seconds, float degrees) {
  auto a = makeTimed<RotateBy>(seconds);
  a->angle_ = degrees;
  return a;
}
void RotateBy::start(Node* target) {
  Action::start(target);
  applied_ = 0;
}
void RotateBy::update(double p) {
  if (!target_) return;
  constexpr double kQuantum = 65536.0;
  // Steps are multiples of 1/65536, so adding them up in double gathers no rounding error at
  // ordinary angles; the last step uses the full angle.
  double want = p == 1.0 ? angle_ : std::round(angle_ * p * kQuantum) / kQuantum;
  target_->setRotationExact(target_->getRotationExact() + (want - applied_));
  applied_ = want;
}

std::shared_ptr<FadeTo> FadeTo::create(float seconds, uint8_t opacity) {
  auto a = makeTimed<FadeTo>(seconds);
  a->to_ = opacity;
  return a;
}
void FadeTo::start(Node* target) {
  Action::start(target);
  from_ = target->getOpacity();
}
void FadeTo::update(double p) {
  if (target_) target_->setOpacity(lerpChannel(from_, to_, std::clamp(p, 0.0, 1.0)));
}

std::shared_ptr<TintTo> TintTo::create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
  auto a = makeTimed<TintTo>(seconds);
  a->to_ = {r, g, b};
  return a;
}
void TintTo::start(Node* target) {
  Action::start(target);
  from_ = target->getColor();
}
void TintTo::update(double p) {
  if (!target_) return;
  p = std::clamp(p, 0.0, 1.0);
  target_->setColor({lerpChannel(from_.r, to_.r, p), lerpChannel(from_.g, to_.g, p), lerpChannel(from_.b, to_.b, p)});
}

std::shared_ptr<FrameAnimation> FrameAnimation::create(std::vector<std::string> files, float delay) {
  auto a = std::make_shared<FrameAnimation>();
  // At least one tick per frame, because step() divides by delay_.
  a->delay_ = std::max<Ticks>(1, secondsToTicks(delay));
  // With no files the duration is 0, so the first step() marks the action done.
  a->duration_ = files.empty() ? 0 : a->delay_ * static_cast<Ticks>(files.size());
  a->files_ = std::move(files);
  return a;
}
void FrameAnimation::start(Node* target) {
  Action::start(target);
  // Matches no frame, so the first frame is set again even if the last run ended on that same
  // index.
  shown_ = SIZE_MAX;
  if (textures_.empty()) {
    textures_.reserve(files_.size());
    for (const std::string& f : files_) textures_.push_back(TextureCache::instance().get(f));
  }
  if (!dynamic_cast<Sprite*>(target)) log("frame animation on a node that is not a sprite: ignored");
}
void FrameAnimation::show(size_t index) {
  if (index == shown_ || index >= textures_.size()) return;
  if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(textures_[index]);
  shown_ = index;
}
void FrameAnimation::step(Ticks elapsed) {
  if (!target_) return;
  // With delay_ 5 and 3 textures, 12 ticks show index 2; from 15 on the index stays at 2 and the
  // action is done.
  if (!textures_.empty()) show(std::min<size_t>(textures_.size() - 1, static_cast<size_t>(elapsed / delay_)));
  if (elapsed >= duration_) done_ = true;
}
void FrameAnimation::update(double p) {
  if (textures_.empty() || !target_) return;
  // Four textures at progress 0.5 give index 2; progress 1 gives 4, which the min below brings
  // back to 3.
  double i = std::floor(std::clamp(p, 0.0, 1.0) * static_cast<double>(textures_.size()));
  show(std::min(textures_.size() - 1, static_cast<size_t>(i)));
}

}  // namespace engine
