#include "host/desktop/standin_overlay.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "app/globals.h"
#include "engine/director.h"

namespace desktop {
namespace {

constexpr const char* kFont = "Cartwheel.ttf";
const engine::Color4B kBannerColor{40, 90, 200, 255};
const engine::Color4B kShade{0, 0, 0, 220};
const engine::Color4B kPanel{250, 250, 250, 255};
const engine::Color4B kButton{60, 160, 80, 255};
const engine::Color4B kButtonOff{150, 150, 150, 255};

StandIn* filterTarget = nullptr;

// Runs where SDL queues events (the engine's thread with a window); the click itself is handed
// to the engine's thread through the director's queue.
int onSdlEvent(void*, SDL_Event* event) {
  StandIn* standIn = filterTarget;
  if (!standIn || !standIn->isModal()) return 1;
  switch (event->type) {
    case SDL_MOUSEBUTTONUP: {
      const engine::Vec2 design = engine::Director::instance().getView().windowToDesign(
          {static_cast<float>(event->button.x), static_cast<float>(event->button.y)});
      engine::Director::instance().post([standIn, design] { standIn->click(design); });
      return 0;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return 0;
    default:
      return 1;
  }
}

// The number the countdown shows ("5 s"), 0 once it has run out.
int secondsShown(const StandInScreen::FullAd& ad) {
  return ad.secondsLeft > 0 ? static_cast<int>(std::ceil(ad.secondsLeft)) : 0;
}

template <class T, class U>
void keep(T& mine, const U& now, bool& changed) {
  if (mine == now) return;
  mine = now;
  changed = true;
}

}  // namespace

bool StandInOverlay::Shown::take(const StandInScreen& s) {
  bool changed = false;
  keep(banner, s.banner.shown, changed);
  keep(bannerNetwork, s.banner.network, changed);
  keep(bannerHeight, s.banner.heightPx, changed);
  keep(screenHeight, CurscreenSize.height, changed);
  keep(fullAd, s.fullAd.shown, changed);
  keep(reward, s.fullAd.reward, changed);
  keep(adNetwork, s.fullAd.network, changed);
  keep(secondsShown, desktop::secondsShown(s.fullAd), changed);
  keep(exitDialog, s.exitDialog, changed);
  keep(message, s.message, changed);
  keep(messageTitle, s.messageTitle, changed);
  keep(messageText, s.messageText, changed);
  return changed;
}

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
  if (screen.banner.shown && CurscreenSize.height > 0) {
    // The strip the squeeze frees: the banner's share of the window's height.
    const float h = v.size.height * screen.banner.heightPx / CurscreenSize.height;
    const engine::Rect strip{v.origin, {v.size.width, h}};
    box(strip, kBannerColor);
    text(screen.banner.network + " banner (stand-in)", strip, std::max(10.0f, h * 0.35f));
  }
  if (screen.fullAd.shown) {
    box(v, kShade);
    const engine::Rect panel{{v.origin.x + v.size.width * 0.1f, v.origin.y + v.size.height * 0.3f},
                             {v.size.width * 0.8f, v.size.height * 0.4f}};
    box(panel, kPanel);
    const auto& ad = screen.fullAd;
    std::string line = ad.network + (ad.reward ? " reward video" : " interstitial") + " (stand-in)\n";
    line += ad.secondsLeft > 0 ? std::to_string(secondsShown(ad)) + " s"
                               : std::string(ad.reward ? "reward earned: close" : "close");
    text(line, panel, 34);
    const engine::Rect close = StandIn::closeButton(v);
    box(close, ad.secondsLeft > 0 ? kButtonOff : kButton);
    text("X", close, 40);
  }
  if (screen.exitDialog || screen.message) {
    box(v, kShade);
    const engine::Rect panel{{v.origin.x + v.size.width * 0.1f, v.origin.y + v.size.height * 0.35f},
                             {v.size.width * 0.8f, v.size.height * 0.3f}};
    box(panel, kPanel);
    const engine::Rect words{{panel.origin.x, panel.origin.y + panel.size.height * 0.4f},
                             {panel.size.width, panel.size.height * 0.55f}};
    if (screen.message) {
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
  inner_.endFrame();
}

StandInPresenter::StandInPresenter(StandIn& standIn) : standIn_(standIn), previous_(engine::backend()) {
  if (previous_.renderer) {
    overlay_ = std::make_unique<StandInOverlay>(*previous_.renderer, standIn_);
    engine::Backend parts = previous_;
    parts.renderer = overlay_.get();
    engine::setBackend(parts);
  }
  filterTarget = &standIn_;
  SDL_SetEventFilter(onSdlEvent, nullptr);
}

StandInPresenter::~StandInPresenter() {
  SDL_SetEventFilter(nullptr, nullptr);
  filterTarget = nullptr;
  if (overlay_) engine::setBackend(previous_);
}

}  // namespace desktop
