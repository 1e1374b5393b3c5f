#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/input.h"
#include "engine/redraw.h"
#include "engine/scene.h"
#include "engine/ticks.h"
#include "engine/view.h"

namespace engine {

enum class SceneChange { Run, Replace, Push, Pop };

// The scene stack and the frame loop.
//
// One frame, in order: the post() queue, queued input, actions (with their callbacks, in start
// order), per-frame updates, due timers (due order, then schedule order), the pending scene
// changes, drawing. Scene changes requested during a frame take effect at its end, in the order
// they were asked for. A frame whose picture would equal the last one drawn is not drawn (see
// engine/redraw.h): the scenes, actions and timers still step every frame.
class Director {
 public:
  // The incoming scene is null when a pop leaves no scene.
  using SceneChangeHook = std::function<void(SceneChange kind, Scene* incoming, Scene* outgoing)>;
  static constexpr float kDefaultFade = 0.5f;

  static Director& instance();

  // --- Scenes ---------------------------------------------------------------------------------
  // The first scene starts at once.
  void runWithScene(ScenePtr scene);
  // The outgoing scene stops for good: its actions, timers and pending callbacks never fire.
  void replaceScene(ScenePtr scene);
  // Through black: the old picture darkens for the first half, the new one lightens in the
  // second. The new scene runs from the start of the fade; no input is delivered during it.
  void replaceScene(ScenePtr scene, float fadeSeconds);
  // Stops every scene on the stack and leaves `scene` as the only one.
  void replaceStack(ScenePtr scene, float fadeSeconds = 0);
  // The covered scene stands still (actions, timers, updates, listeners) until it is shown again.
  void pushScene(ScenePtr scene);
  // A pop that leaves no scene ends the application.
  void popScene();

  // The scene on top (during a fade: the incoming one); null when there is none.
  Scene* getRunningScene() const;
  ScenePtr getRunningScenePtr() const;
  // The scene a pending change or a running fade is about to show; null when none.
  Scene* getNextScene() const;
  size_t getStackDepth() const { return stack_.size(); }
  bool isInTransition() const { return fade_.active; }
  // Called after every applied run, replace, push and pop.
  void setSceneChangeHook(SceneChangeHook hook) { hook_ = std::move(hook); }

  // --- Loop -----------------------------------------------------------------------------------
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return ticksToSeconds(frameTicks_); }
  Ticks getFrameTicks() const { return frameTicks_; }
  // While stopped a frame does nothing: no actions, timers or input (input is dropped).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Runs one frame of the frame interval, and draws it when anything it shows changed since the
  // last frame drawn.
  void mainLoop();
  // Runs one frame without drawing it: the scenes, actions, timers and input go exactly as in
  // mainLoop, only the renderer is not asked for a picture (drawing changes no node).
  void stepWithoutDrawing();
  // Draws the scenes as they stand without running a frame, also while the frames are stopped
  // (a host showing something of its own over the stopped game).
  void redraw();
  // Runs `fn` at the start of the next frame, on the engine's thread. Safe from any thread.
  void post(std::function<void()> fn);
  void end();
  bool hasEnded() const { return ended_; }
  uint64_t frameIndex() const { return frame_; }
  // Frames drawn since the start (or the last reset).
  uint64_t getFramesDrawn() const { return framesDrawn_; }

  // --- Redrawing ------------------------------------------------------------------------------
  // For what the nodes do not show: the host's overlays drawn over the frame call this whenever
  // what they show changes, so the next frame is drawn.
  void setNeedsRedraw() { markRedraw(); }
  bool needsRedraw() const { return isRedrawPending(); }
  // Draws every frame whether or not anything changed (the picture is the same either way).
  void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
  bool isDrawingEveryFrame() const { return drawEveryFrame_; }
  // Running time of the loop (frames run times the interval).
  Ticks getTotalTicks() const { return totalTicks_; }

  // --- View and input -------------------------------------------------------------------------
  View& getView() { return view_; }
  Size getVisibleSize() const { return view_.getVisibleSize(); }
  Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
  Size getWinSize() const { return view_.getVisibleSize(); }
  // Input in design coordinates, delivered at the start of the next frame.
  void queueInput(const InputEvent& event);

  // Stops and drops every scene, action, timer, posted call and queued input (tests).
  void reset();

 private:
  struct Request {
    SceneChange kind;
    ScenePtr scene;
    Ticks fade;
    bool wholeStack;
  };
  struct Fade {
    bool active = false;
    ScenePtr outgoing;
    Ticks duration = 0;
    Ticks elapsed = 0;
  };
  Director() = default;
  void drainPosted();
  void applyRequests(Ticks dt);
  void apply(Request& r);
  void finishFade();
  void stopScene(const ScenePtr& scene);
  void step();
  void draw();
  void request(Request r);

  std::vector<ScenePtr> stack_;
  std::vector<Request> requests_;
  std::vector<Request> applying_;
  Fade fade_;
  SceneChangeHook hook_;
  View view_;
  InputDispatcher input_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> draining_;

  Ticks frameTicks_ = kTicksPerFrame;
  Ticks totalTicks_ = 0;
  uint64_t frame_ = 0;
  uint64_t framesDrawn_ = 0;
  bool drawEveryFrame_ = false;
  bool animating_ = true;
  bool ended_ = false;
};

}  // namespace engine
