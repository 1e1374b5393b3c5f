#pragma once

// Draws the stand-in's banner strip, full-window ads and dialogs over every frame, and takes the
// mouse while one of them is up. It wraps the backend's renderer: the game's frame is drawn first,
// then the stand-in on top, outside the scenes (so the squeeze never scales it).

#include <memory>
#include <string>

#include "engine/backend.h"
#include "host/desktop/standin.h"

namespace desktop {

class StandInOverlay : public engine::Renderer {
 public:
  StandInOverlay(engine::Renderer& inner, const StandIn& standIn) : inner_(inner), standIn_(standIn) {}

  void beginFrame(const engine::Rect& visible) override;
  void endFrame() override;
  void drawTexture(const engine::Texture& texture, const engine::Rect& source, const engine::Affine& transform,
                   engine::Size size, engine::Color4B tint) override {
    inner_.drawTexture(texture, source, transform, size, tint);
  }
  void drawRect(const engine::Affine& transform, engine::Size size, engine::Color4B color) override {
    inner_.drawRect(transform, size, color);
  }
  void drawText(const std::string& text, const engine::LabelStyle& style, const engine::Affine& transform,
                engine::Size size, engine::Color4B tint) override {
    inner_.drawText(text, style, transform, size, tint);
  }
  void pushClip(const engine::Rect& rect) override { inner_.pushClip(rect); }
  void popClip() override { inner_.popClip(); }
  // The banner, an ad, its countdown's number or a dialog came or went since the last frame.
  bool takeOwnChanges() override { return shown_.take(standIn_.screen()); }

 private:
  // What the overlay draws, as of the last frame: a frame is drawn again only when some of it
  // changed (the game's frames are not drawn while nothing changes).
  struct Shown {
    bool banner = false;
    std::string bannerNetwork;
    float bannerHeight = 0, screenHeight = 0;
    bool fullAd = false, reward = false;
    std::string adNetwork;
    int secondsShown = 0;
    bool exitDialog = false, message = false;
    std::string messageTitle, messageText;
    // Copies what `screen` shows; true when any of it differs from the copy before.
    bool take(const StandInScreen& screen);
  };

  void box(const engine::Rect& r, engine::Color4B color);
  void text(const std::string& s, const engine::Rect& r, float size);

  engine::Renderer& inner_;
  const StandIn& standIn_;
  engine::Rect visible_;
  Shown shown_;
};

// Installs the overlay as the backend's renderer while it lives, and (with a window) an SDL event
// filter that hands clicks to the stand-in while it shows something over the game.
class StandInPresenter {
 public:
  explicit StandInPresenter(StandIn& standIn);
  ~StandInPresenter();

 private:
  StandIn& standIn_;
  engine::Backend previous_;
  std::unique_ptr<StandInOverlay> overlay_;
};

}  // namespace desktop
