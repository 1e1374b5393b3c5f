// Each screen drawn with the generated art through the SDL backend offscreen: the picture is
// not blank, shows many colours, and holds the screen's own pictures where they belong. The
// pictures are kept in the build folder (tests/screens/pictures) for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/globals.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_png.h"
#include "engine/director.h"
#include "engine/random.h"
#include "screens/daily_reward.h"
#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"
#include "screens/rate_popup.h"
#include "screens/setting_panel.h"
#include "screens/splash_screen.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Renders screens into an offscreen SDL surface and judges the pixels that land there. Each test
// starts a scene, runs the harness clock to a settled moment and calls checkPicture, which draws
// one more frame, writes the PNG and samples the surface. checkShows draws nothing itself: it
// reads the frame already on the surface, so it has to come after checkPicture. Rgb is the sample
// both work with, and its ordering lets a std::set count distinct colours.
struct Rgb {
  int r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

class ScreenPictures : public screens_testing::ScreensTest {
 protected:
  static constexpr int kWidth = 640, kHeight = 1136;
  // The backend opens here and not in a constructor because ASSERT_TRUE can only return from a
  // void function; a failure here also keeps the test body from running.
  void SetUp() override {
    std::string error;
    backend = engine::sdl::SdlBackend::openOffscreen(kWidth, kHeight, error);
    ASSERT_TRUE(backend) << error;
  }
  void TearDown() override { backend.reset(); }

  // Takes design coordinates, where y grows upward, and flips them to surface rows: y = 4 reads
  // row 1132. Nothing is clamped, so x must lie in 0 to below 640 and y above 0 up to 1136.
  Rgb at(float x, float y) const {
    SDL_Surface* s = backend->surface();
    int px = static_cast<int>(x), py = static_cast<int>(kHeight - y);
    uint32_t raw = 0;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * s->format->BytesPerPixel;
    // Copying just the pixel's own bytes into a zeroed word avoids an unaligned read and works for
    // formats narrower than four bytes.
    std::memcpy(&raw, p, s->format->BytesPerPixel);
    uint8_t r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return {r, g, b};
  }
  // Draws a frame, keeps the picture and checks that it is a drawn screen.
  void checkPicture(const std::string& name) {
    h.frame();
    std::filesystem::create_directories(SCREENS_PICTURE_DIR);
    engine::sdl::writePng(backend->surface(), std::string(SCREENS_PICTURE_DIR) + "/" + name + ".png");
    std::set<Rgb> colours;
    int dark = 0, samples = 0;
    // One sample from each 8 x 8 cell gives 80 x 142 = 11360 samples, so the darkness limit below
    // is 5680.
    for (int y = 4; y < kHeight; y += 8) {
      for (int x = 4; x < kWidth; x += 8) {
        Rgb c = at(static_cast<float>(x), static_cast<float>(y));
        colours.insert(c);
        // The channel sum decides: (8, 8, 7) makes 23 and counts as dark, (8, 8, 8) makes 24 and
        // does not.
        dark += c.r + c.g + c.b < 24;
        ++samples;
      }
    }
    EXPECT_LT(dark, samples / 2) << name << ": mostly black";
    EXPECT_GT(colours.size(), 50u) << name << ": too few colours";
  }
  // The picture under the centre of a node is not the backdrop's.
  void checkShows(const engine::Node* node, Rgb backdrop) {
    engine::Vec2 c = centreOf(node);
    Rgb seen = at(c.x, c.y);
    // The three channel differences are added, so against black a grey of (10, 10, 10) gives 30
    // and still fails.
    EXPECT_TRUE(std::abs(seen.r - backdrop.r) + std::abs(seen.g - backdrop.g) + std::abs(seen.b - backdrop.b) > 30)
        << node->describeTexture();
  }

  std::unique_ptr<engine::sdl::SdlBackend> backend;
};

TEST_F(ScreenPictures, Splash) {
  // Fixed 1 % steps keep the progress at 5 s independent of random draws.
  stepsOf(1);
  h.startScene(SplashScreen::createScene());
  h.advance(5);
  checkPicture("splash");
}

TEST_F(ScreenPictures, Home) {
  Total_Coin = 1234;
  h.startScene(Main_Scrren::createScene());
  h.advance(4);
  checkPicture("home");
  Rgb black{0, 0, 0};
  for (int game = 1; game <= 5; ++game) checkShows(layer<Main_Scrren>()->gameButton(game), black);
}

TEST_F(ScreenPictures, Loading) {
  stepsOf(1);
  LevelScreenTap = true;
  h.startScene(Loading_Screen::createScene());
  h.advance(7);
  checkPicture("loading");
}

TEST_F(ScreenPictures, WheelWithItsPrize) {
  h.startScene(DailyReward::createScene());
  // Scripted before the tap, which draws the speed. Sixty ticks of 0.1 s and the 0.5 s pause end
  // near 6.5 s, leaving time for the popup to open.
  engine::Random::instance().scriptUniformInt({60});
  tapOn(layer<DailyReward>()->spinButton());
  h.advance(8.5);
  ASSERT_TRUE(layer<DailyReward>()->prizePopupShown());
  checkPicture("wheel_prize");
}

TEST_F(ScreenPictures, Help) {
  // The screen picks its tab from this global, so it is set before the scene is created.
  level_int = 3;
  h.startScene(Help_Screen::createScene());
  h.advance(0.5);
  checkPicture("help");
}

TEST_F(ScreenPictures, RatePopupOverHome) {
  h.startScene(Main_Scrren::createScene());
  h.advance(4);
  h.runningScene()->addChild(RatePopup::create(), 5000, "RatePopup");
  h.advance(0.2);
  checkPicture("rate_popup");
}

TEST_F(ScreenPictures, SettingsPanelUnfoldedOverHome) {
  h.startScene(Main_Scrren::createScene());
  h.advance(4);
  auto panel = SettingPanel::create();
  h.runningScene()->addChild(panel, 100);
  h.frame();
  // The tap on item 1 unfolds the panel; half a second later all four items must be visible.
  tapOn(panel->item(1));
  h.advance(0.5);
  checkPicture("settings_panel");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(panel->item(i)->isVisible());
}

}  // namespace
