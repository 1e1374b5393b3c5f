/*
 * Runs the game frame by frame: it keeps the stack of scenes, advances time by a fixed step and
 * draws when something changed. Scene changes are queued and applied at the end of a step, after
 * posted functions, input, actions and timers, so those work on a stable stack. A fade keeps the
 * outgoing scene alive for drawing only, while the incoming one already runs. Once end() has run,
 * steps and draws do nothing until reset().
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/action_manager.h"
#include "engine/backend.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace engine {

Director& Director::instance() {
  // Never destroyed: nodes in static storage may still reach it at exit.
  static Director* director = new Director;
  return *director;
}

// --- Scenes -------------------------------------------------------------------------------------

void Director::runWithScene(ScenePtr scene) {
  if (!scene) {
    log("runWithScene: null scene ignored");
    return;
  }
  if (!stack_.empty() || !requests_.empty()) {
    log("runWithScene: a scene is already running; replacing it");
    replaceScene(std::move(scene));
    return;
  }
  // With nothing running or queued there is no frame to wait for, so the scene enters before this
  // returns.
  Request r{SceneChange::Run, std::move(scene), 0, false};
  apply(r);
}

void Director::request(Request r) {
  // Only a pop has no scene of its own; the others would put a null on the stack.
  if (!r.scene && r.kind != SceneChange::Pop) {
    log("scene change with a null scene ignored");
    return;
  }
  requests_.push_back(std::move(r));
}

void Director::replaceScene(ScenePtr scene) { request({SceneChange::Replace, std::move(scene), 0, false}); }

void Director::replaceScene(ScenePtr scene, float fadeSeconds) {
  // A time that comes to zero ticks or less changes the scene without a fade.
  request({SceneChange::Replace, std::move(scene), secondsToTicks(fadeSeconds), false});
}

void Director::replaceStack(ScenePtr scene, float fadeSeconds) {
  request({SceneChange::Replace, std::move(scene), secondsToTicks(fadeSeconds), true});
}

void Director::pushScene(ScenePtr scene) { request({SceneChange::Push, std::move(scene), 0, false}); }

void Director::popScene() { request({SceneChange::Pop, nullptr, 0, false}); }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

ScenePtr Director::getRunningScenePtr() const { return stack_.empty() ? nullptr : stack_.back(); }

Scene* Director::getNextScene() const {
  if (requests_.empty()) return fade_.active ? getRunningScene() : nullptr;
  // Plays the queued changes on a plain copy of the stack, entering and stopping nothing. With A,
  // B on the stack, a replace by C followed by a pop gives A, C and then A.
  std::vector<Scene*> stack;
  for (const ScenePtr& s : stack_) stack.push_back(s.get());
  for (const Request& r : requests_) {
    if (r.kind == SceneChange::Pop) {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    if (r.kind == SceneChange::Replace && !stack.empty()) {
      if (r.wholeStack) {
        stack.clear();
      } else {
        stack.pop_back();
      }
    }
    stack.push_back(r.scene.get());
  }
  return stack.empty() ? nullptr : stack.back();
}

void Director::stopScene(const ScenePtr& scene) {
  // A scene covered by a push has had its onExit already, so here it may only need the cleanup.
  if (scene->isRunning()) scene->onExit();
  scene->cleanup();
}

void Director::applyRequests(Ticks dt) {
  if (fade_.active) {
    // Each frame of a fade is darker or lighter than the last, and the one that ends it is the
    // plain scene again.
    markRedraw();
    fade_.elapsed += dt;
    if (fade_.elapsed >= fade_.duration) finishFade();
  }
  if (requests_.empty()) return;
  applying_.clear();
  // Changes asked for by onEnter, onExit or the hook land in the emptied queue and wait for the
  // next frame, leaving this loop's list untouched.
  applying_.swap(requests_);
  for (Request& r : applying_) {
    // Popping the last scene ends the director, and the changes behind it must not start another.
    if (ended_) break;
    apply(r);
  }
  applying_.clear();
}

void Director::finishFade() {
  fade_.active = false;
  fade_.outgoing.reset();
  fade_.elapsed = fade_.duration = 0;
}

void Director::apply(Request& r) {
  if (fade_.active) finishFade();  // a new change ends a fade that is still running
  markRedraw();
  // Holds the scene past its removal from the stack, for stopScene(), the fade and the hook.
  ScenePtr outgoing = stack_.empty() ? nullptr : stack_.back();
  switch (r.kind) {
    case SceneChange::Run:
    case SceneChange::Replace: {
      if (r.scene == outgoing && !r.wholeStack) {
        log("replaceScene: the scene is already running; ignored");
        return;
      }
      if (r.wholeStack) {
        while (!stack_.empty()) {
          ScenePtr s = stack_.back();
          stack_.pop_back();
          // The new scene may already be on the stack; it is kept as it is, without exit or
          // cleanup.
          if (s != r.scene) stopScene(s);
        }
      } else if (outgoing) {
        stack_.pop_back();
        stopScene(outgoing);
      }
      stack_.push_back(r.scene);
      // The first scene has nothing to fade from. The fade's duration is above zero here, which
      // draw() relies on when it divides by it.
      if (r.fade > 0 && outgoing) fade_ = Fade{true, outgoing, r.fade, 0};
      // A scene kept from the old stack may still be running and must not enter twice.
      if (!r.scene->isRunning()) r.scene->onEnter();
      if (hook_) hook_(r.kind, r.scene.get(), outgoing.get());
      return;
    }
    case SceneChange::Push:
      // No cleanup here: the covered scene stays on the stack and enters again when it is
      // uncovered.
      if (outgoing) outgoing->onExit();
      stack_.push_back(r.scene);
      r.scene->onEnter();
      if (hook_) hook_(SceneChange::Push, r.scene.get(), outgoing.get());
      return;
    case SceneChange::Pop: {
      if (!outgoing) return;
      stack_.pop_back();
      stopScene(outgoing);
      Scene* uncovered = stack_.empty() ? nullptr : stack_.back().get();
      if (uncovered) uncovered->onEnter();
      if (hook_) hook_(SceneChange::Pop, uncovered, outgoing.get());
      // The hook hears of the last pop, with a null scene, before the director ends.
      if (!uncovered) end();
      return;
    }
  }
}

// --- Loop ---------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
  Ticks t = secondsToTicks(seconds);
  if (t <= 0) {
    log("frame interval %g ignored", seconds);
    return;
  }
  frameTicks_ = t;
}

void Director::stopAnimation() {
  animating_ = false;
  // Input queued before the stop would otherwise reach the scene when the frames resume.
  input_.clearPending();
}

void Director::startAnimation() {
  animating_ = true;
  // While the frames stood still the host may have drawn over the window.
  markRedraw();
}

void Director::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Director::drainPosted() {
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    if (posted_.empty()) return;
    // The functions run after the lock is released, so one that posts again does not block on the
    // mutex.
    draining_.swap(posted_);
  }
  for (auto& fn : draining_) fn();  // posts made now run next frame
  draining_.clear();
}

void Director::queueInput(const InputEvent& event) {
  if (animating_ && !ended_) input_.queue(event);
}

void Director::mainLoop() {
  if (ended_ || !animating_) return;
  step();
  // The step may have ended the director, so this is asked again before drawing.
  if (!ended_ && (drawEveryFrame_ || isRedrawPending())) draw();
}

void Director::stepWithoutDrawing() {
  if (ended_ || !animating_) return;
  step();
}

void Director::redraw() {
  if (!ended_) draw();
}

void Director::step() {
  ++frame_;
  // Every step counts as one frame interval, however much real time has passed.
  const Ticks dt = frameTicks_;
  totalTicks_ += dt;
  drainPosted();
  // Only the shown, uncovered scene takes input, and none while a fade runs.
  input_.deliver(fade_.active ? nullptr : getRunningScene());
  ActionManager::instance().update(dt, frame_);
  Scheduler::instance().updatePerFrame(dt, frame_);
  Scheduler::instance().updateTimers(dt, frame_);
  // Last, so a new fade is first drawn at zero elapsed and no scene is swapped out under the
  // updates above.
  applyRequests(dt);
}

void Director::draw() {
  Renderer* r = backend().renderer;
  // Returns with the redraw still pending, so the picture is drawn once there is a renderer.
  if (!r) return;
  // Lowered before the traversal: a change made while drawing (none is) would draw again.
  redraw_detail::pending = false;
  ++framesDrawn_;
  const Rect visible(getVisibleOrigin(), getVisibleSize());
  r->beginFrame(visible);
  Scene* shown = getRunningScene();
  uint8_t black = 0;
  if (fade_.active) {
    double p = static_cast<double>(fade_.elapsed) / static_cast<double>(fade_.duration);
    if (p < 0.5) shown = fade_.outgoing.get();
    // Black rises to full at the middle, where the scenes swap, then falls. At a quarter of the
    // way p is 0.25, a is 0.5 and black is 128 over the outgoing scene; at three quarters it is
    // 128 over the incoming one.
    double a = p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
    black = static_cast<uint8_t>(std::clamp(a * 255.0 + 0.5, 0.0, 255.0));
  }
  if (shown) shown->visit(*r, Affine::identity(), 255, Color3B::white());
  if (black > 0) r->drawRect(Affine{1, 0, 0, 1, visible.origin.x, visible.origin.y}, visible.size, {0, 0, 0, black});
  r->endFrame();
}

void Director::end() {
  if (ended_) return;
  // Set before any scene stops, so an end() called from an onExit returns at once.
  ended_ = true;
  finishFade();
  requests_.clear();
  while (!stack_.empty()) {
    ScenePtr s = stack_.back();
    stack_.pop_back();
    stopScene(s);
  }
}

void Director::reset() {
  // Scenes stop first, while the actions and timers they may refer to still exist.
  end();
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.clear();
  }
  draining_.clear();
  input_.reset();
  ActionManager::instance().clear();
  Scheduler::instance().clear();
  hook_ = nullptr;
  frameTicks_ = kTicksPerFrame;
  totalTicks_ = 0;
  frame_ = 0;
  framesDrawn_ = 0;
  drawEveryFrame_ = false;
  markRedraw();
  animating_ = true;
  // Lowered after everything is cleared; from here a scene can be run again.
  ended_ = false;
  view_ = View();
}

}  // namespace engine
