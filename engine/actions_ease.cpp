/*
 * Bends the progress of a wrapped action through a curve. The ease keeps the time itself: step
 * turns ticks into linear progress, and update passes the curve's value to the inner action's
 * update, bypassing its step. That value is not clamped, so the inner action must cope with
 * progress below 0 or above 1.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions.h"

namespace engine {

namespace ease {

double elasticInOut(double t, double period) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  if (period <= 0) period = 0.3;
  double u = 2.0 * t - 1.0;
  double s = period / 4.0;
  double wave = std::sin((u - s) * 2.0 * std::numbers::pi / period);
  // The halves meet in the middle: at t = 0.5, u is 0 and wave is sin(-pi/2) = -1, so the second
  // gives -0.5 + 1 = 0.5.
  return u < 0 ? -0.5 * std::pow(2.0, 10.0 * u) * wave : 0.5 * std::pow(2.0, -10.0 * u) * wave + 1.0;
}

double bounceOut(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  // The arcs join at 1: at t = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 +
  // 0.9375.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

namespace {
constexpr double kOvershoot = 1.70158;
}

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double backIn(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

double backOut(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

}  // namespace ease

EaseAction::EaseAction(ActionPtr inner, Curve curve, double parameter)
    : inner_(inner ? std::move(inner) : DelayTime::create(0)), curve_(curve), parameter_(parameter) {
  duration_ = inner_->getDurationTicks();
}

void EaseAction::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

void EaseAction::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

void EaseAction::step(Ticks elapsed) {
  double t = duration_ > 0 ? std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(duration_)) : 1.0;
  if (elapsed >= duration_) t = 1.0;
  update(t);
  // The update may have run a callback that stopped this ease; then it is not marked done.
  if (target_ && elapsed >= duration_) done_ = true;
}

void EaseAction::update(double p) { inner_->update(p >= 1.0 ? 1.0 : curve_(p, parameter_)); }

std::shared_ptr<EaseAction> EaseElasticInOut::create(ActionPtr action, float period) {
  return std::make_shared<EaseAction>(std::move(action), ease::elasticInOut, period);
}
std::shared_ptr<EaseAction> EaseBounceOut::create(ActionPtr action) {
  return std::make_shared<EaseAction>(std::move(action), [](double t, double) { return ease::bounceOut(t); }, 0);
}
std::shared_ptr<EaseAction> EaseBackIn::create(ActionPtr action) {
  return std::make_shared<EaseAction>(std::move(action), [](double t, double) { return ease::backIn(t); }, 0);
}
std::shared_ptr<EaseAction> EaseBackOut::create(ActionPtr action) {
  return std::make_shared<EaseAction>(std::move(action), [](double t, double) { return ease::backOut(t); }, 0);
}

}  // namespace engine
