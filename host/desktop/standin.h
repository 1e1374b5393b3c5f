#pragma once

// The desktop's stand-in for the host activity and the four ad networks. It answers the host
// methods and plays the networks' part visibly: a banner strip at the bottom of the window that
// reports its height, interstitials and reward videos as full-window overlays with a countdown
// and a close button, an exit dialog and the game's message boxes. Outcomes go back through the
// same callbacks and notifications a real host and real plug-ins use.
//
// Which network fills, fails or stays silent is set in the settings file with "standin.*" keys
// (see kardovane.conf.example). Timing runs on the engine's clock.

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
  struct Banner {
    bool shown = false;
    std::string network;
    float heightPx = 0;
  } banner;
  struct FullAd {
    bool shown = false;
    bool reward = false;
    std::string network;    // "AdMob", "Unity Ads", "AppLovin", "StartApp"
    std::string placement;  // the plug-in's placement, empty for the host's networks
    double secondsLeft = 0;
    double closedFor = 0;  // seconds since the countdown ended
  } fullAd;
  bool exitDialog = false;
  bool message = false;
  std::string messageTitle, messageText;
};

class StandIn {
 public:
  explicit StandIn(StandInConfig config);
  ~StandIn();

  // Registers the host class under the host class path setting, installs the plug-ins, the
  // message box, and starts the per-frame countdown.
  void install();
  void uninstall();

  const StandInScreen& screen() const { return screen_; }
  const StandInConfig& config() const { return config_; }

  // A click in design coordinates: the overlay's buttons. True when an overlay took it (while
  // one is up every click is taken).
  bool click(engine::Vec2 designPoint);
  bool isModal() const { return screen_.fullAd.shown || screen_.exitDialog || screen_.message; }
  // Closes the full-window ad: watched when its countdown has run out.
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
  void showExitDialog() { screen_.exitDialog = true; }
  void after(double seconds, std::function<void()> fn);

 private:
  class Host;
  class AdMob;
  class Unity;
  class Push;
  void tick();
  void scheduleTick();

  StandInConfig config_;
  StandInScreen screen_;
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
