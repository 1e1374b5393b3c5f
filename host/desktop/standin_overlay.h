#pragma once

// Draws the stand-in's banner strip, full-window ads and dialogs over every frame, and takes the
// mouse while one of them is up. It wraps the backend's renderer: the game's frame is drawn first,
// then the stand-in on top, outside the scenes (so the squeeze never scales it).

#include <memory>

#include "engine/backend.h"
#include "engine/backend/sdl/sdl_loop.h"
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

 private:
  void box(const engine::Rect& r, engine::Color4B color);
  void text(const std::string& s, const engine::Rect& r, float size);
  void fullAd(const StandInScreen::FullAd& ad);
  void dialog(const StandInScreen& screen, StandInScreen::Layer layer);

  engine::Renderer& inner_;
  const StandIn& standIn_;
  engine::Rect visible_;
};

// Installs the overlay as the backend's renderer while it lives, and is the stand-in's part of
// the frame loop: the loop hands it the input while the stand-in shows something over the game,
// and gives it its pass between frames.
class StandInPresenter : public engine::sdl::HostOverlay {
 public:
  explicit StandInPresenter(StandIn& standIn);
  ~StandInPresenter() override;

  bool takesInput() const override { return standIn_.isModal(); }
  void click(engine::Vec2 design) override { standIn_.click(design); }
  void backKey() override { standIn_.backKey(); }
  bool update() override { return standIn_.update(); }

 private:
  StandIn& standIn_;
  engine::Backend previous_;
  std::unique_ptr<StandInOverlay> overlay_;
};

}  // namespace desktop
