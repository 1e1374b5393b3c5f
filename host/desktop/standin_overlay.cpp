#include "host/desktop/standin_overlay.h"

#include <cmath>
#include <string>

#include "app/globals.h"
#include "engine/director.h"

namespace desktop {
namespace {

constexpr const char* kFont = "Cartwheel.ttf";
const engine::Color4B kBannerColor{40, 90, 200, 255};
// Alpha 220 of 255 covers about 86%, so what lies beneath stays faintly visible.
const engine::Color4B kShade{0, 0, 0, 220};
const engine::Color4B kPanel{250, 250, 250, 255};
const engine::Color4B kButton{60, 160, 80, 255};
const engine::Color4B kButtonOff{150, 150, 150, 255};

}  // namespace

void StandInOverlay::beginFrame(const engine::Rect& visible) {
  visible_ = visible;
  inner_.beginFrame(visible);
}

void StandInOverlay::box(const engine::Rect& r, engine::Color4B color) {
  inner_.drawRect(engine::Affine{1, 0, 0, 1, r.origin.x, r.origin.y}, r.size, color);
}

void StandInOverlay::text(const std::string& s, const engine::Rect& r, float size) {
  engine::LabelStyle style;
  style.fontFile = kFont;
  style.fontSize = size;
  style.textColor = {20, 20, 20, 255};
  style.wrapWidth = r.size.width;
  style.boxHeight = r.size.height;
  style.hAlign = engine::HAlign::Center;
  style.vAlign = engine::VAlign::Center;
  inner_.drawText(s, style, engine::Affine{1, 0, 0, 1, r.origin.x, r.origin.y}, r.size, engine::Color4B::white());
}

void StandInOverlay::endFrame() {
  const StandInScreen& screen = standIn_.screen();
  const engine::Rect& v = visible_;
  // The height is a divisor below, so a screen not yet measured gets no strip. With a visible
  // height of 960, a window 1920 high and a 100 px banner, the strip is 50 units high.
  if (screen.banner.shown && CurscreenSize.height > 0) {
    // The strip the squeeze frees: the banner's share of the window's height.
    const float h = v.size.height * screen.banner.heightPx / CurscreenSize.height;
    const engine::Rect strip{v.origin, {v.size.width, h}};
    box(strip, kBannerColor);
    text(screen.banner.network + " banner (stand-in)", strip, std::max(10.0f, h * 0.35f));
  }
  for (StandInScreen::Layer layer : screen.layers) {
    if (layer == StandInScreen::Layer::FullAd) {
      fullAd(screen.fullAd);
    } else {
      dialog(screen, layer);
    }
  }
  // Has to come last: the strip and layers above belong to the frame this call ends.
  inner_.endFrame();
}

void StandInOverlay::fullAd(const StandInScreen::FullAd& ad) {
  const engine::Rect& v = visible_;
  box(v, kShade);
  const engine::Rect panel{{v.origin.x + v.size.width * 0.1f, v.origin.y + v.size.height * 0.3f},
                           {v.size.width * 0.8f, v.size.height * 0.4f}};
  box(panel, kPanel);
  std::string line = ad.network + (ad.reward ? " reward video" : " interstitial") + " (stand-in)\n";
  if (ad.secondsLeft > 0) {
    // Rounding up shows 4.2 as "5 s" and 0.3 as "1 s", so "0 s" never appears while time is left.
    line += std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
    if (ad.reward) line += "\nClosing before the end forfeits the reward";
  } else {
    line += ad.reward ? "reward earned: close" : "close";
  }
  text(line, panel, 34);
  const engine::Rect close = StandIn::closeButton(v);
  box(close, ad.secondsLeft > 0 ? kButtonOff : kButton);
  text("X", close, 40);
}

void StandInOverlay::dialog(const StandInScreen& screen, StandInScreen::Layer layer) {
  const engine::Rect& v = visible_;
  box(v, kShade);
  const engine::Rect panel{{v.origin.x + v.size.width * 0.1f, v.origin.y + v.size.height * 0.35f},
                           {v.size.width * 0.8f, v.size.height * 0.3f}};
  box(panel, kPanel);
  // Spans 40% to 95% of the panel's height, leaving the lower part free of words.
  const engine::Rect words{{panel.origin.x, panel.origin.y + panel.size.height * 0.4f},
                           {panel.size.width, panel.size.height * 0.55f}};
  // endFrame sends FullAd elsewhere, so the other branch is the exit dialog.
  if (layer == StandInScreen::Layer::Message) {
    text(screen.messageTitle + "\n" + screen.messageText, words, 30);
    box(StandIn::dialogButton(v, 1), kButton);
    text("OK", StandIn::dialogButton(v, 1), 30);
  } else {
    text("Exit the game?", words, 34);
    box(StandIn::dialogButton(v, 0), kButton);
    text("Exit", StandIn::dialogButton(v, 0), 30);
    box(StandIn::dialogButton(v, 1), kButton);
    text("Stay", StandIn::dialogButton(v, 1), 30);
  }
}

StandInPresenter::StandInPresenter(StandIn& standIn) : standIn_(standIn), previous_(engine::backend()) {
  // Without a renderer there is nothing to wrap: overlay_ stays null and the backend is left
  // alone.
  if (previous_.renderer) {
    overlay_ = std::make_unique<StandInOverlay>(*previous_.renderer, standIn_);
    engine::Backend parts = previous_;
    parts.renderer = overlay_.get();
    engine::setBackend(parts);
  }
}

StandInPresenter::~StandInPresenter() {
  // Runs before the members are destroyed, so the backend never points at a dead overlay.
  if (overlay_) engine::setBackend(previous_);
}

}  // namespace desktop
