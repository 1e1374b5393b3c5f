#pragma once

// The desktop's stand-in for the host activity and the four ad networks. It answers the host
// methods and plays the networks' part visibly: a banner strip at the bottom of the window that
// reports its height, interstitials and reward videos as full-window overlays with a countdown
// and a close button, an exit dialog and the game's message boxes. Outcomes go back through the
// same callbacks and notifications a real host and real plug-ins use.
//
// A full-window ad covers the game as the ad's own screen does on a phone: the application goes
// to the background under it (its frames stop, it saves) and comes back when the ad closes,
// before the ad's outcome is reported. The ad counts down on the host's clock, which runs on
// while the game's stands still; the networks answer on the engine's clock.
//
// Which network fills, fails or stays silent is set in the settings file with "standin.*" keys
// (see kardovane.conf.example).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "platform/ad_plugins.h"
#include "platform/platform_settings.h"

namespace desktop {

// What a network does when asked for an ad.
enum class Fill { Fill, NoFill, Fail, Silent };

struct StandInConfig {
  std::string reportedPackage;      // checkAPP's answer (default: the package identifier setting)
  std::string reportedAppLovinKey;  // default: the SDK key setting
  bool connected = true;
  float bannerHeightPx = 100;
  double adSeconds = 5;         // a video's length before it may be closed as watched
  double autoCloseSeconds = 0;  // > 0: an overlay closes by itself this long after it ends
  // By network ("admob", "unity", "applovin", "startapp") and kind ("banner", "interstitial",
  // "reward"); missing: Fill.
  std::map<std::string, Fill> fills;
  platform::UnityFinishState unityFinish = platform::UnityFinishState::Completed;
  std::set<std::string> missingMethods;

  Fill fill(const std::string& network, const std::string& kind) const;
};

StandInConfig readStandInConfig(const std::map<std::string, std::string>& others, const platform::Settings& settings);

// What the stand-in shows, for the overlay to draw and for tests to read.
struct StandInScreen {
  // What may lie over the game and take its input (the banner takes none).
  enum class Layer { FullAd, ExitDialog, Message };

  struct Banner {
    bool shown = false;
    std::string network;
    float heightPx = 0;
  } banner;
  struct FullAd {
    bool reward = false;
    std::string network;    // "AdMob", "Unity Ads", "AppLovin", "StartApp"
    std::string placement;  // the plug-in's placement, empty for the host's networks
    double secondsLeft = 0;
    double closedFor = 0;  // seconds since the countdown ended
  } fullAd;
  std::string messageTitle, messageText;
  // The layers shown, each once, in the order they opened: drawn in this order, so the last one
  // lies on top and takes the input.
  std::vector<Layer> layers;

  bool shows(Layer layer) const;
  const Layer* top() const { return layers.empty() ? nullptr : &layers.back(); }
};

// Seconds on a steady clock of the host's own (tests give one they move by hand).
using HostClock = std::function<double()>;
HostClock steadyHostClock();

class StandIn {
 public:
  explicit StandIn(StandInConfig config, HostClock clock = steadyHostClock());
  ~StandIn();

  // Registers the host class under the host class path setting, installs the plug-ins and the
  // message box.
  void install();
  void uninstall();

  const StandInScreen& screen() const { return screen_; }
  const StandInConfig& config() const { return config_; }

  // The input of the layer on top only. A click in design coordinates on its buttons; true when
  // a layer took it (while one is up every click is taken).
  bool click(engine::Vec2 designPoint);
  // The back key: what the top layer's way out does (the ad's close button, the exit dialog's
  // "Stay", the message's "OK").
  void backKey();
  bool isModal() const { return !screen_.layers.empty(); }
  // The host's pass between the engine's frames, on the host's clock: a full-window ad just
  // shown covers the game now (between frames, as the ad's screen opening does), the ad counts
  // down and closes by itself when so set. True when the picture changed since the last pass.
  bool update();
  // Closes the full-window ad, watched when its countdown has run out: the game comes back to
  // the foreground, and the outcome reaches it at the start of its next frame.
  void closeFullAd();

  // Button rectangles in design coordinates for the visible area.
  static engine::Rect closeButton(const engine::Rect& visible);
  static engine::Rect dialogButton(const engine::Rect& visible, int which);  // 0 left, 1 right

  // Parts the plug-ins and the host share.
  // `closed(watched)` reports the outcome when the player closes it.
  void showFullAd(bool reward, const std::string& network, const std::string& placement,
                  std::function<void(bool watched)> closed);
  void showBanner(const std::string& network);
  void hideBanner(const std::string& network);
  void showExitDialog() { open(StandInScreen::Layer::ExitDialog); }
  void after(double seconds, std::function<void()> fn);

 private:
  class Host;
  class AdMob;
  class Unity;
  class Push;
  void tick();
  void scheduleTick();
  // Puts the layer on top (where it was open already, it moves there).
  void open(StandInScreen::Layer layer);
  void close(StandInScreen::Layer layer);
  void countDown();
  // The exit dialog's "Exit": the game ends as closing the window ends it.
  void exitGame();
  // What the overlay draws changed: for the next pass, and for the game's frames.
  void pictureChanged();

  StandInConfig config_;
  HostClock clock_;
  StandInScreen screen_;
  double adShownAt_ = 0;       // the host's clock when the full-window ad opened
  bool covering_ = false;      // the ad has sent the application to the background
  bool changed_ = false;       // the picture changed since the last pass
  std::shared_ptr<Host> host_;
  std::shared_ptr<AdMob> admob_;
  std::shared_ptr<Unity> unity_;
  std::shared_ptr<Push> push_;
  struct Pending {
    double at;
    std::function<void()> fn;
  };
  std::vector<Pending> pending_;
  std::function<void(bool)> fullAdClosed_;
  double now_ = 0;
  bool ticking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace desktop
