// The stand-in's layers in the window's frame loop: Escape and a click act on the layer drawn on
// top, whichever opened last, and never reach the game beneath; a full-window ad holds the game
// in the background until it closes, also across a minimised window, and the picture over the
// stopped game follows what the stand-in shows.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_loop.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/message_box.h"
#include "host/desktop/standin.h"
#include "host/desktop/standin_overlay.h"
#include "tests/support/harness.h"
#include "tests/support/recording_app.h"

namespace {

using engine::Director;
using testing_support::RecordingApp;
using Layer = desktop::StandInScreen::Layer;

const engine::Color4B kSceneColour{0, 90, 0, 255};

// The stand-in's part of the loop with a script: on its first pass the input goes in as window
// events, and a few passes later (and a few frames, while they run) the loop is asked to stop,
// as a signal asks it.
class ScriptedPasses : public engine::sdl::HostOverlay {
 public:
  static constexpr int kPasses = 5;
  static constexpr uint64_t kFrames = 3;
  ScriptedPasses(engine::sdl::HostOverlay& inner, std::function<void()> input, std::atomic<bool>& stop)
      : inner_(inner), input_(std::move(input)), stop_(stop) {}
  bool takesInput() const override { return inner_.takesInput(); }
  void click(engine::Vec2 design) override { inner_.click(design); }
  void backKey() override { inner_.backKey(); }
  bool update() override {
    const bool changed = inner_.update();
    const Director& director = Director::instance();
    if (++passes_ == 1) {
      input_();
      inputFrame_ = director.frameIndex();
    }
    if (passes_ >= kPasses && (!director.isAnimating() || director.frameIndex() >= inputFrame_ + kFrames)) stop_ = true;
    // The loop waits for events while the frames are stopped: one more to go on at once.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    return changed;
  }

 private:
  engine::sdl::HostOverlay& inner_;
  std::function<void()> input_;
  std::atomic<bool>& stop_;
  int passes_ = 0;
  uint64_t inputFrame_ = 0;
};

void pushKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
}

void pushClick(engine::Vec2 design) {
  const engine::Vec2 pixel = Director::instance().getView().designToWindow(design);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(pixel.x);
    e.button.y = static_cast<Sint32>(pixel.y);
    SDL_PushEvent(&e);
  }
}

void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

engine::Vec2 centreOf(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

engine::Rect visibleArea() { return {Director::instance().getVisibleOrigin(), Director::instance().getVisibleSize()}; }

// The way out of a layer: the ad's close button, the dialogs' right button ("Stay", "OK").
engine::Rect wayOut(Layer layer) {
  return layer == Layer::FullAd ? desktop::StandIn::closeButton(visibleArea())
                                : desktop::StandIn::dialogButton(visibleArea(), 1);
}

enum class Action { Escape, ClickTopWayOut, ClickAdClose, MinimiseAndRestore };

struct Case {
  const char* name;
  std::vector<Layer> opened;  // in this order
  Action action;
  std::vector<Layer> left;
  const char* adOutcome;  // "" when the ad's outcome was not reported
  std::vector<std::string> calls;  // the application's, the stop's included
};

// The colour shown at a design point of the window.
engine::Color4B shownAt(SDL_Window* window, engine::Vec2 design) {
  const engine::Vec2 pixel = Director::instance().getView().designToWindow(design);
  const SDL_Rect one{static_cast<int>(pixel.x), static_cast<int>(pixel.y), 1, 1};
  Uint32 raw = 0;
  if (SDL_RenderReadPixels(SDL_GetRenderer(window), &one, SDL_PIXELFORMAT_RGB888, &raw, 4) != 0) return {};
  return {static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw), 255};
}

bool near(engine::Color4B a, engine::Color4B b) {
  return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

TEST(StandInLayers, TheLayerOnTopTakesEscapeAndTheClickAndTheGameBeneathGetsNeither) {
  const std::vector<std::string> adOpenedAndClosed{"background", "foreground", "background"};
  const std::vector<std::string> adStays{"background"};
  const std::vector<std::string> noAd{"background"};  // the stop's only
  const std::vector<Case> cases{
      {"interstitial, Escape", {Layer::FullAd}, Action::Escape, {}, "closed early", adOpenedAndClosed},
      {"interstitial, its close button", {Layer::FullAd}, Action::ClickTopWayOut, {}, "closed early", adOpenedAndClosed},
      {"reward video, Escape", {Layer::FullAd}, Action::Escape, {}, "closed early", adOpenedAndClosed},
      {"exit dialog, Escape: Stay", {Layer::ExitDialog}, Action::Escape, {}, "", noAd},
      {"exit dialog, Stay", {Layer::ExitDialog}, Action::ClickTopWayOut, {}, "", noAd},
      {"message, Escape", {Layer::Message}, Action::Escape, {}, "", noAd},
      {"the dialog over an ad, Escape", {Layer::FullAd, Layer::ExitDialog}, Action::Escape, {Layer::FullAd}, "", adStays},
      {"the dialog over an ad, Stay", {Layer::FullAd, Layer::ExitDialog}, Action::ClickTopWayOut, {Layer::FullAd}, "",
       adStays},
      {"the dialog over an ad, the ad's close button beneath it",
       {Layer::FullAd, Layer::ExitDialog},
       Action::ClickAdClose,
       {Layer::FullAd, Layer::ExitDialog},
       "",
       adStays},
      {"an ad over the dialog, Escape", {Layer::ExitDialog, Layer::FullAd}, Action::Escape, {Layer::ExitDialog},
       "closed early", adOpenedAndClosed},
      {"a message over an ad, Escape", {Layer::FullAd, Layer::Message}, Action::Escape, {Layer::FullAd}, "", adStays},
      {"an ad, the window minimised and restored", {Layer::FullAd}, Action::MinimiseAndRestore, {Layer::FullAd}, "",
       adStays},
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness h;
    std::string error;
    auto backend = engine::sdl::SdlBackend::openWindow({.title = "test", .width = 640, .height = 1136, .fitToScreen = false},
                                                       error);
    ASSERT_TRUE(backend) << error;
    Director::instance().getView().setFrameSize(backend->frameSize());
    RecordingApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.layer->addChild(engine::ColorLayer::create(kSceneColour));
    {
      // The host's clock stands still: a video is always closed before its end.
      desktop::StandIn standIn(desktop::StandInConfig{}, [] { return 0.0; });
      standIn.install();
      desktop::StandInPresenter presenter(standIn);
      std::string outcome;
      for (Layer layer : c.opened) {
        if (layer == Layer::FullAd) {
          const bool reward = std::string(c.name).find("reward") != std::string::npos;
          standIn.showFullAd(reward, "AdMob", reward ? "rewarded" : "gameover",
                             [&outcome](bool watched) { outcome = watched ? "watched" : "closed early"; });
        } else if (layer == Layer::ExitDialog) {
          standIn.showExitDialog();
        } else {
          engine::MessageBox::show("No Network", "Please check your connection");
        }
      }
      const Layer top = c.opened.back();
      std::atomic<bool> stop{false};
      ScriptedPasses script(
          presenter,
          [&] {
            switch (c.action) {
              case Action::Escape:
                pushKey(SDLK_ESCAPE);
                break;
              case Action::ClickTopWayOut:
                pushClick(centreOf(wayOut(top)));
                break;
              case Action::ClickAdClose:
                pushClick(centreOf(wayOut(Layer::FullAd)));
                break;
              case Action::MinimiseAndRestore:
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                break;
            }
          },
          stop);
      engine::sdl::runLoop(*backend, &stop, &script);

      EXPECT_EQ(standIn.screen().layers, c.left);
      EXPECT_EQ(outcome, c.adOutcome);
      EXPECT_EQ(app.calls, c.calls);
      EXPECT_TRUE(app.touches.empty()) << app.touches.front();
      EXPECT_TRUE(app.keys.empty()) << app.keys.front();
      EXPECT_FALSE(Director::instance().hasEnded());
      // What lies on top now shows where the dialogs have their right button, also over the
      // stopped game.
      const engine::Color4B expected = c.left.empty()                  ? kSceneColour
                                       : c.left.back() == Layer::FullAd ? engine::Color4B{250, 250, 250, 255}
                                                                        : engine::Color4B{60, 160, 80, 255};
      const engine::Color4B shown = shownAt(backend->window(), centreOf(wayOut(Layer::ExitDialog)));
      EXPECT_TRUE(near(shown, expected)) << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
      standIn.uninstall();
    }
    Director::instance().end();
  }
}

}  // namespace
