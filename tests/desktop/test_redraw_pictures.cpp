// The application as the desktop program runs it, with the stand-in's banner and ads drawn over
// its frames and the stand-in's pass between frames, drawn in software: drawing only the frames that differ shows after every frame the
// picture drawing every frame gives, through the splash, a spin of the daily wheel, a reward
// video over the stopped game and a second spin, the home screen, the loading screen, a Klondike
// deal, a card dragged, the stock turned, and the table standing still with its clock ticking.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/scene_registry.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_loop.h"
#include "engine/director.h"
#include "games/klondike/klondike.h"
#include "host/desktop/make_application.h"
#include "host/desktop/standin.h"
#include "host/desktop/standin_overlay.h"
#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "platform/http_client.h"
#include "platform/platform_settings.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "table/screen_links.h"
#include "tests/sdl/recorded_frames.h"
#include "tests/support/fresh_application.h"
#include "tests/support/harness.h"
#include "tests/support/platform_doubles.h"

namespace {

using engine::Vec2;
using sdl_testing::FrameRecorder;

Vec2 centreOf(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void tap(testing_support::Harness& h, FrameRecorder& rec, Vec2 at) {
  h.touchDown(at.x, at.y);
  rec.frame();
  h.touchUp(at.x, at.y);
  rec.frame();
}

std::string play(FrameRecorder& rec) {
  testing_support::freshApplication();
  const platform::Settings s = testing_support::standInSettings();
  platform::setSettings(s);
  auto http = std::make_shared<testing_support::FakeHttpClient>();
  http->status = 0;
  platform::setHttpClient(http);

  testing_support::Harness h({.frameSize = {320, 568}});
  std::string error;
  auto backend = engine::sdl::SdlBackend::openOffscreen(320, 568, error);
  if (!backend) return error;
  rec.watch(*backend);
  // The host's clock runs with the frames recorded, so both runs see the same countdowns.
  desktop::StandIn standIn(
      desktop::readStandInConfig({{"standin.ad_seconds", "2"}, {"standin.auto_close_seconds", "1"}}, s),
      [&rec] { return rec.elapsed(); });
  standIn.install();
  desktop::StandInPresenter presenter(standIn);
  rec.betweenFrames([&] { engine::sdl::hostOverlayPass(presenter, *backend); });
  if (!h.startApp(desktop::makeApplication)) return "the application did not launch";

  if (!rec.until([&] { return h.shownLayer<DailyReward>() != nullptr; }, 15)) return "no daily wheel";
  rec.seconds(0.5);
  DailyReward* wheel = h.shownLayer<DailyReward>();
  tap(h, rec, centreOf(wheel->spinButton()));
  if (!rec.until([&] { return wheel->prizePopupShown(); }, 15)) return "the wheel gave no prize";
  rec.seconds(1);
  // The prize given up for a video: the stand-in's reward video covers the game, counts down
  // over its stopped frames and closes by itself; the reward is a second spin.
  tap(h, rec, centreOf(wheel->closeButton()));
  rec.seconds(0.7);
  tap(h, rec, centreOf(wheel->spinAgainButton()));
  rec.seconds(0.9);
  if (!wheel->watchButton()) return "no video was offered";
  tap(h, rec, centreOf(wheel->watchButton()));
  if (!rec.until([&] { return standIn.isModal(); }, 3)) return "the reward video did not show";
  if (!rec.until([&] { return !standIn.isModal(); }, 6)) return "the reward video did not close";
  rec.seconds(1);
  tap(h, rec, centreOf(wheel->spinButton()));
  if (!rec.until([&] { return wheel->prizePopupShown(); }, 15)) return "the second spin gave no prize";
  rec.seconds(1);
  tap(h, rec, centreOf(wheel->claimButton()));
  if (!rec.until([&] { return h.shownLayer<Main_Scrren>() != nullptr; }, 5)) return "no home screen";
  rec.seconds(3.7);  // the buttons come in, pulse and light up
  tap(h, rec, centreOf(h.shownLayer<Main_Scrren>()->gameButton(1)));
  Klondike* table = nullptr;
  if (!rec.until([&] { return (table = h.shownLayer<Klondike>()) && table->touchListener->isEnabled(); }, 40)) {
    return "the Klondike table never took touches";
  }
  rec.seconds(1);
  // The last card of the seventh column dragged onto the first column (it flies back when the
  // move is not allowed), then the stock turned.
  engine::Node* card = table->cardSprites[static_cast<size_t>(table->piles[klondike::kColumnCount].back())].get();
  const Vec2 from = centreOf(card);
  const Vec2 to = centreOf(table->cardSprites[static_cast<size_t>(table->piles[1].back())].get());
  h.touchDown(from.x, from.y);
  rec.frame();
  for (int i = 1; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    h.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    rec.frame();
  }
  h.touchUp(to.x, to.y);
  rec.frame();
  rec.seconds(1.5);
  tap(h, rec, table->stockBase->getParent()->convertToWorldSpace(table->stockBase->getPosition()));
  rec.seconds(3);  // still, the clock ticking

  standIn.uninstall();
  AdNetwork::destroyInstance();
  testing_support::dropScreenFactories();
  platform::setHttpClient(nullptr);
  platform::setSettings({});
  return "";
}

TEST(RedrawPictures, TheGameShowsAfterEveryFrameWhatDrawingEveryFrameGives) {
  const sdl_testing::Comparison c = sdl_testing::compareRuns(play);
  // Every frame the game ran was drawn (the video stopped it for about three seconds).
  EXPECT_GT(c.drawnEvery, c.frames - 200);
  EXPECT_LT(c.drawnChanged, c.drawnEvery * 3 / 4);
  EXPECT_GT(c.distinctPictures, 300u);
}

}  // namespace
