// The stand-in drawn over the game's frame by the SDL backend: the banner in the strip the squeeze
// frees, and a reward video over the whole window.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/director.h"
#include "host/desktop/standin.h"
#include "host/desktop/standin_overlay.h"
#include "platform/ad_network.h"
#include "platform/platform_settings.h"
#include "tests/support/harness.h"

namespace {

// One pixel read back from the offscreen frame, so that the test can compare what was really drawn
// with the expected colours.
struct Rgb {
  int r, g, b;
};

// Rows are pitch bytes apart, which may exceed width times pixel size. x and y must lie inside the
// surface, as nothing checks them here.
Rgb pixel(SDL_Surface* s, int x, int y) {
  uint32_t raw = 0;
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&raw, p, s->format->BytesPerPixel);
  uint8_t r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return {r, g, b};
}

// Each channel may differ by at most 7: 47 matches 40, 48 does not.
bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }

TEST(StandInPicture, TheBannerFillsTheFreedStripAndAVideoCoversTheWindow) {
  testing_support::Harness h;
  std::string error;
  auto backend = engine::sdl::SdlBackend::openOffscreen(640, 1136, error);
  ASSERT_TRUE(backend) << error;
  app::resetGlobals();
  platform::Settings s;
  s.packageIdentifier = "org.kardovane.desktop";
  s.hostClassPath = "org/kardovane/desktop/HostActivity";
  platform::setSettings(s);
  // Same size as the offscreen window, so one scene unit is one pixel in the checks below.
  CurscreenSize = {640, 1136};
  h.store().setFloat("AdScaleRatio", 1.0f);
  h.startScene(engine::Scene::create());
  AdNetwork::destroyInstance();
  {
    desktop::StandIn standIn(desktop::readStandInConfig({{"standin.banner_height", "100"}}, s));
    standIn.install();
    desktop::StandInPresenter presenter(standIn);
    AdNetwork* ads = AdNetwork::getInstance();
    ads->setPackageName();
    h.frame();
    ads->initAdPlugins();
    ads->loadAdPlugins();
    h.advance(2.0);
    SDL_Surface* frame = backend->surface();
    const Rgb banner{40, 90, 200};
    // Surface rows count down from the top, so a 100-pixel banner covers rows 1036 to 1135. Rows
    // 1133 and 1039 fall inside it, and row 1026 lies just above.
    EXPECT_TRUE(near(pixel(frame, 3, 1136 - 3), banner));
    EXPECT_TRUE(near(pixel(frame, 3, 1136 - 97), banner));
    EXPECT_FALSE(near(pixel(frame, 3, 1136 - 110), banner));

    ads->showRewardAd();
    h.frame();
    // Row 736 is far above the banner strip, so only the video can have painted it.
    EXPECT_TRUE(near(pixel(frame, 320, 1136 - 400), {250, 250, 250}));  // the video's panel
    // Saves the frame with the video still open, and only when the variable is set.
    if (const char* out = std::getenv("KARDOVANE_STANDIN_PNG")) backend->renderer().writeOutputPng(out);
    standIn.uninstall();
  }
  AdNetwork::destroyInstance();
  platform::setSettings({});
  app::resetGlobals();
}

}  // namespace
