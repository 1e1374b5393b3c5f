/*
 * Plays the part of the phone host and its ad networks, so the game's ad, banner, message and exit
 * paths can run on a desktop. Calls from the game arrive through the nested host and plug-in
 * classes, which look up the configured outcome and either queue a delayed answer or change the
 * shared screen state. Delayed answers run on the engine's clock through posted ticks, while a
 * full-screen ad counts on the host clock, because the game's frames stop beneath it. install()
 * connects everything, update() drives an open ad, and uninstall() must run while the object still
 * exists.
 */
#include "host/desktop/standin.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/ticks.h"
#include "platform/host_activity.h"
#include "platform/host_callbacks.h"

namespace desktop {
namespace {

// How long a network takes to answer a load.
constexpr double kLoadSeconds = 0.5;

// An unknown word is logged and treated as a successful fill, so a typing error in the settings
// does not stop the launch.
Fill parseFill(const std::string& text) {
  if (text == "nofill") return Fill::NoFill;
  if (text == "fail") return Fill::Fail;
  if (text == "silent") return Fill::Silent;
  if (text != "fill") engine::log("stand-in: \"%s\" is not fill, nofill, fail or silent; taken as fill", text.c_str());
  return Fill::Fill;
}

// stod reads a leading number and ignores what follows, so "5s" gives 5; text with no number
// throws and gives the fallback. Negative values, 3600 and above, and NaN, which fails both
// comparisons, also give the fallback.
double parseSeconds(const std::string& text, double fallback) {
  try {
    double v = std::stod(text);
    return v >= 0 && v < 3600 ? v : fallback;
  } catch (...) {
    return fallback;
  }
}

// Name and JNI signature of the methods the host admits to having: "()V" takes nothing and returns
// nothing, "()Z" returns a boolean. hasMethod compares both as exact text.
const char* const kHostMethods[][2] = {
    {"checkAPP", "()V"},          {"startAppBannerLoad", "()V"},   {"appLovinBannerLoad", "()V"},
    {"startAppBannerUnLoad", "()V"}, {"appLovinBannerUnLoad", "()V"}, {"showStartAppRewardAd", "()Z"},
    {"showApplovinRewardAd", "()Z"}, {"showStartAppFullAd", "()Z"},   {"showApplovinFullAd", "()Z"},
    {"showExitPop", "()V"},       {"CopaMoreApp", "()V"},          {"isConnected", "()Z"},
    {"showNetworkErrorMessage", "()V"}, {"showLoadingBar", "()V"}, {"sharePhoto", "(Ljava/lang/String;)V"},
};

// Points on the edges count as inside.
bool inside(const engine::Rect& r, engine::Vec2 p) {
  return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y && p.y <= r.origin.y + r.size.height;
}

}  // namespace

// A steady clock does not jump when the system time is changed. Its start is arbitrary, so only
// differences between two readings mean anything.
HostClock steadyHostClock() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

// True for a layer anywhere in the stack, even when another one lies over it.
bool StandInScreen::shows(Layer layer) const {
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// The key joins the two names, as in "admob.reward". A pair that was not configured fills, so ads
// work with no settings at all.
Fill StandInConfig::fill(const std::string& network, const std::string& kind) const {
  auto it = fills.find(network + "." + kind);
  return it == fills.end() ? Fill::Fill : it->second;
}

// Starts from the platform settings, so the identities reported back match them unless a key
// overrides one.
StandInConfig readStandInConfig(const std::map<std::string, std::string>& others, const platform::Settings& settings) {
  StandInConfig c;
  c.reportedPackage = settings.packageIdentifier;
  c.reportedAppLovinKey = settings.appLovinSdkKey;
  for (const auto& [key, value] : others) {
    if (key.rfind("standin.", 0) != 0) {
      engine::log("settings: unknown key %s", key.c_str());
      continue;
    }
    // 8 is the length of "standin.", which the test above has found at the front.
    const std::string name = key.substr(8);
    if (name == "reported_package") {
      c.reportedPackage = value;
    } else if (name == "reported_applovin_key") {
      c.reportedAppLovinKey = value;
    } else if (name == "connected") {
      // Anything except these three words counts as connected, including an empty value.
      c.connected = value != "false" && value != "0" && value != "no";
    } else if (name == "banner_height") {
      // Borrows the seconds parser, so a height must also be from 0 to below 3600 or the default
      // stays.
      c.bannerHeightPx = static_cast<float>(parseSeconds(value, c.bannerHeightPx));
    } else if (name == "ad_seconds") {
      c.adSeconds = parseSeconds(value, c.adSeconds);
    } else if (name == "auto_close_seconds") {
      c.autoCloseSeconds = parseSeconds(value, c.autoCloseSeconds);
    } else if (name == "unity.finish") {
      c.unityFinish = value == "skipped" ? platform::UnityFinishState::Skipped
                      : value == "error" ? platform::UnityFinishState::Error
                                         : platform::UnityFinishState::Completed;
    } else if (name == "missing_methods") {
      std::istringstream words(value);
      // Names are separated by white space, and a repeated one is stored once.
      for (std::string w; words >> w;) c.missingMethods.insert(w);
    } else {
      // Whatever is left is taken as a network and kind, such as "unity.reward", and is kept under
      // that text for fill() to find.
      c.fills[name] = parseFill(value);
    }
  }
  return c;
}

// ---- The host activity

class StandIn::Host : public platform::HostActivity {
 public:
  explicit Host(StandIn& s) : s_(s) {}

  bool hasMethod(std::string_view name, std::string_view signature) const override {
    // A name listed as missing is denied even though the table has it, which lets the game's path
    // for an absent method be tried.
    if (s_.config_.missingMethods.contains(std::string(name))) return false;
    for (const auto& m : kHostMethods) {
      // The first row with this name decides: the right name with another signature is not a
      // match.
      if (name == m[0]) return signature == m[1];
    }
    return false;
  }

  void callVoid(std::string_view name) override {
    engine::log("stand-in host: %.*s", static_cast<int>(name.size()), name.data());
    if (name == "checkAPP") {
      // At once, as the game's own callbacks: the identities hold with the default settings.
      host_callbacks::initscale(s_.config_.reportedPackage);
      host_callbacks::initscale1(s_.config_.reportedAppLovinKey);
    } else if (name == "startAppBannerLoad" || name == "appLovinBannerLoad") {
      loadBanner(name == "startAppBannerLoad" ? "startapp" : "applovin");
    } else if (name == "startAppBannerUnLoad") {
      // Takes the displayed name, not the lower-case key used for fills, because hideBanner
      // compares it with what showBanner stored.
      s_.hideBanner("StartApp");
    } else if (name == "appLovinBannerUnLoad") {
      s_.hideBanner("AppLovin");
    } else if (name == "showExitPop" || name == "CopaMoreApp") {
      s_.showExitDialog();
    } else if (name == "showNetworkErrorMessage") {
      engine::MessageBox::show("No Network", "Please check your connection");
    }
  }

  bool callBool(std::string_view name) override {
    engine::log("stand-in host: %.*s", static_cast<int>(name.size()), name.data());
    if (name == "isConnected") return s_.config_.connected;
    const bool reward = name == "showStartAppRewardAd" || name == "showApplovinRewardAd";
    const bool startApp = name == "showStartAppRewardAd" || name == "showStartAppFullAd";
    const std::string network = startApp ? "startapp" : "applovin";
    // showStartAppRewardAd, for example, looks up "startapp.reward".
    const Fill f = s_.config_.fill(network, reward ? "reward" : "interstitial");
    // An interstitial that fails is one the host does not have.
    if (f == Fill::NoFill || (f == Fill::Fail && !reward)) return false;
    if (f == Fill::Fill) {
      // The callback runs when the ad closes. An interstitial reports only that it closed; a
      // reward video reports success or failure by whether it was watched to the end.
      s_.showFullAd(reward, startApp ? "StartApp" : "AppLovin", "", [reward](bool watched) {
        if (!reward) {
          host_callbacks::whenCloseFullAd();
        } else if (watched) {
          host_callbacks::rewardAdSuccessCallback();
        } else {
          host_callbacks::rewardAdFailedCallback();
        }
      });
    } else if (f == Fill::Fail) {
      // A video that started, then failed.
      s_.after(kLoadSeconds, [] { host_callbacks::rewardAdFailedCallback(); });
    }
    return true;  // silent: the host says it is showing, and never reports
  }

  void callVoidString(std::string_view name, const std::string& argument) override {
    engine::log("stand-in host: %.*s %s", static_cast<int>(name.size()), name.data(), argument.c_str());
    if (name == "sharePhoto") host_callbacks::saveShareCallback();
  }

 private:
  // The outcome and height are fixed at the request, and the answer comes after the load delay. On
  // a fill the banner is put up before the game is told its height; no fill and failure both
  // report a failed load, and silent reports nothing.
  void loadBanner(const std::string& network) {
    const Fill f = s_.config_.fill(network, "banner");
    const std::string shown = network == "startapp" ? "StartApp" : "AppLovin";
    const float height = s_.config_.bannerHeightPx;
    s_.after(kLoadSeconds, [this, f, shown, height] {
      if (f == Fill::Fill) {
        s_.showBanner(shown);
        host_callbacks::resetviewscale(height);
      } else if (f != Fill::Silent) {
        host_callbacks::failedToLoadBanner();
      }
    });
  }

  StandIn& s_;
};

// ---- AdMob

class StandIn::AdMob : public platform::AdMobPlugin {
 public:
  explicit AdMob(StandIn& s) : s_(s) {}
  void start() override { engine::log("stand-in AdMob: start"); }
  void setListener(platform::AdMobListener* listener) override { listener_ = listener; }

  // The outcome is chosen now, but the listener is read when the answer arrives, so one set in
  // between is still told. The placement is marked loaded before the notice, so isAvailable is
  // already true inside it.
  void cache(const std::string& placement) override {
    const Fill f = s_.config_.fill("admob", kind(placement));
    s_.after(kLoadSeconds, [this, f, placement] {
      if (f == Fill::Fill) {
        loaded_.insert(placement);
        if (listener_) listener_->onAdMobAdReceived(placement);
      } else if (f != Fill::Silent && listener_) {
        listener_->onAdMobAdFailed(placement, "no fill");
      }
    });
  }

  bool isAvailable(const std::string& placement) override { return loaded_.contains(placement); }

  void show(const std::string& placement) override {
    // The banner placement shows at once, without needing a load or using one up.
    if (placement == "home") {
      s_.showBanner("AdMob");
      return;
    }
    // A shown video must be loaded again.
    loaded_.erase(placement);
    const bool reward = kind(placement) == "reward";
    s_.showFullAd(reward, "AdMob", placement, [this, placement, reward](bool watched) {
      if (!listener_) return;
      // The reward comes before the two dismissal notices and only for a reward video watched to
      // the end. The dismissals come either way.
      if (reward && watched) listener_->onAdMobReward(placement, "coins", 1);
      listener_->onAdMobWillDismiss(placement);
      listener_->onAdMobDidDismiss(placement);
    });
  }

  int bannerHeightPx() override { return static_cast<int>(s_.config_.bannerHeightPx); }

 private:
  // Maps a placement to the kind used in the fill keys. Names other than these two count as
  // interstitials.
  static std::string kind(const std::string& placement) {
    return placement == "home" ? "banner" : placement == "rewarded" ? "reward" : "interstitial";
  }
  StandIn& s_;
  platform::AdMobListener* listener_ = nullptr;
  std::set<std::string> loaded_;
};

// ---- Unity Ads and the push service

class StandIn::Unity : public platform::UnityAdsPlugin {
 public:
  explicit Unity(StandIn& s) : s_(s) {}
  void start() override { engine::log("stand-in Unity Ads: start"); }
  void setListener(platform::UnityAdsListener* listener) override { listener_ = listener; }
  // There is no load step here: readiness follows from the configured fill alone, so a placement
  // stays ready after it has been shown.
  bool isReady(const std::string& placement) override {
    return s_.config_.fill("unity", placement == "video" ? "interstitial" : "reward") == Fill::Fill;
  }
  void show(const std::string& placement) override {
    const auto finish = s_.config_.unityFinish;
    s_.showFullAd(placement != "video", "Unity Ads", placement, [this, placement, finish](bool watched) {
      // The configured finish state applies only to an ad watched to its end; closing it early
      // reports Skipped whatever the setting.
      if (listener_) listener_->onUnityAdFinished(placement, watched ? finish : platform::UnityFinishState::Skipped);
    });
  }

 private:
  StandIn& s_;
  platform::UnityAdsListener* listener_ = nullptr;
};

class StandIn::Push : public platform::PushService {
 public:
  void start() override { engine::log("stand-in push service: start"); }
};

// ---- The stand-in

StandIn::StandIn(StandInConfig config, HostClock clock)
    : config_(std::move(config)),
      clock_(std::move(clock)),
      host_(std::make_shared<Host>(*this)),
      admob_(std::make_shared<AdMob>(*this)),
      unity_(std::make_shared<Unity>(*this)),
      push_(std::make_shared<Push>()) {}

// A tick may still be posted to the director. It holds only a weak reference to this flag and
// checks it before using the object.
StandIn::~StandIn() { *alive_ = false; }

// The message handler captures this object, so uninstall() has to remove it before the object
// goes. An empty class path is only logged, and the other parts are still installed.
void StandIn::install() {
  const std::string& path = platform::settings().hostClassPath;
  if (path.empty()) engine::log("stand-in: no host_class_path setting; the game finds no host");
  platform::registerHostClass(path, host_);
  platform::installAdPlugins({admob_, unity_, push_});
  engine::MessageBox::setHandler([this](const std::string& title, const std::string& text) {
    engine::log("message box: %s: %s", title.c_str(), text.c_str());
    screen_.messageTitle = title;
    screen_.messageText = text;
    open(StandInScreen::Layer::Message);
  });
}

// Undoes install() and also clears the alive flag, so a tick already posted returns without
// delivering its answers.
void StandIn::uninstall() {
  platform::unregisterHostClasses();
  platform::installAdPlugins({});
  engine::MessageBox::setHandler(nullptr);
  *alive_ = false;
}

void StandIn::scheduleTick() {
  // Keeps at most one tick posted, however many answers are waiting.
  if (ticking_) return;
  ticking_ = true;
  std::weak_ptr<bool> alive = alive_;
  engine::Director::instance().post([this, alive] {
    auto a = alive.lock();
    if (!a || !*a) return;
    // Cleared before tick() runs, so that tick() and the callbacks it makes can post the next one.
    ticking_ = false;
    tick();
  });
}

// Queues the answer for tick() to run and makes sure a tick is on its way.
void StandIn::after(double seconds, std::function<void()> fn) {
  pending_.push_back({now_ + seconds, std::move(fn)});
  scheduleTick();
}

// Once a frame while a network's answer is pending, on the engine's clock.
void StandIn::tick() {
  now_ = engine::ticksToSeconds(engine::Director::instance().getTotalTicks());
  std::vector<Pending> due;
  // Waiting entries move to the front and due ones to the back, both in the order they were
  // queued. At time 2.0, entries due at 1.5, 2.5 and 2.0 become 2.5, then 1.5 and 2.0, with the
  // split after the first.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.at > now_; });
  std::move(split, pending_.end(), std::back_inserter(due));
  // The due entries leave the queue before they run, because a callback may call after() and grow
  // the vector.
  pending_.erase(split, pending_.end());
  for (auto& p : due) p.fn();
  // Posting stops when nothing is waiting. If a callback has already posted a tick, this call does
  // nothing.
  if (!pending_.empty()) scheduleTick();
}

// Any earlier entry is removed first, so a layer appears once in the stack and a reopened one
// comes to the top.
void StandIn::open(StandInScreen::Layer layer) {
  auto& layers = screen_.layers;
  layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
  layers.push_back(layer);
  pictureChanged();
}

// Removes the layer wherever it lies in the stack, so the ones above it stay open.
void StandIn::close(StandInScreen::Layer layer) {
  auto& layers = screen_.layers;
  layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
  pictureChanged();
}

void StandIn::pictureChanged() {
  changed_ = true;
  // The game's frame under way (or the next) is drawn with it, though nothing of the game's
  // changed.
  engine::Director::instance().setNeedsRedraw();
}

// Advances an open ad and tells the caller whether the picture has changed since the last call.
bool StandIn::update() {
  if (screen_.shows(StandInScreen::Layer::FullAd)) {
    // The ad's screen opens between the game's frames and covers it: the game goes to the
    // background (its frames stop, it saves as it does there).
    if (!covering_) {
      // Set once per ad, so the game is covered a single time however often update() runs;
      // closeFullAd reads it to undo exactly that.
      covering_ = true;
      if (engine::Application* app = engine::Application::getInstance()) app->cover(engine::Application::Cover::HostScreen);
    }
    countDown();
    const auto& ad = screen_.fullAd;
    // Zero turns automatic closing off. With an ad of 5 seconds and a setting of 2, the ad closes
    // once it has been up for 7.
    if (ad.secondsLeft <= 0 && config_.autoCloseSeconds > 0 && ad.closedFor >= config_.autoCloseSeconds) closeFullAd();
  }
  // Reads and clears the flag in one step, so one change is reported once.
  return std::exchange(changed_, false);
}

// Works from the time the ad opened instead of adding up steps, so uneven calls do not drift. For
// a 5 second ad shown for 1.2 seconds, 3.8 are left and the overlay reads 4; closedFor stays 0
// until the 5 seconds are over.
void StandIn::countDown() {
  auto& ad = screen_.fullAd;
  const double shown = clock_() - adShownAt_;
  const double left = std::max(0.0, config_.adSeconds - shown);
  // The overlay shows whole seconds, and the close button turns on at 0.
  if (std::ceil(left) != std::ceil(ad.secondsLeft)) pictureChanged();
  ad.secondsLeft = left;
  ad.closedFor = std::max(0.0, shown - config_.adSeconds);
}

// Only records the ad and puts its layer up. The game is covered by the next update(), and the
// closed callback waits for closeFullAd, which passes whether the ad was watched.
void StandIn::showFullAd(bool reward, const std::string& network, const std::string& placement,
                         std::function<void(bool)> closed) {
  engine::log("stand-in: %s %s", network.c_str(), reward ? "reward video" : "interstitial");
  screen_.fullAd = {reward, network, placement, config_.adSeconds, 0};
  adShownAt_ = clock_();
  fullAdClosed_ = std::move(closed);
  open(StandInScreen::Layer::FullAd);
}

void StandIn::closeFullAd() {
  if (!screen_.shows(StandInScreen::Layer::FullAd)) return;
  // The count may date from the last update(), so it is brought up to the moment of closing before
  // deciding whether the ad was watched.
  countDown();
  const bool watched = screen_.fullAd.secondsLeft <= 0;
  close(StandInScreen::Layer::FullAd);
  // Taken out of the member before it is called, so a callback that opens another ad can store its
  // own without it being overwritten.
  auto closed = std::move(fullAdClosed_);
  fullAdClosed_ = nullptr;
  // An ad closed before update() covered the game has nothing to uncover.
  if (covering_) {
    covering_ = false;
    if (engine::Application* app = engine::Application::getInstance()) app->uncover(engine::Application::Cover::HostScreen);
  }
  // The host's callbacks and the plug-ins' notifications reach the game on its thread at the
  // start of a frame, so after it is back in the foreground and running.
  if (closed) closed(watched);
}

// There is one banner slot, so a new banner replaces the one of any other network.
void StandIn::showBanner(const std::string& network) {
  screen_.banner = {true, network, config_.bannerHeightPx};
  pictureChanged();
}

void StandIn::hideBanner(const std::string& network) {
  // An unload from a network whose banner has since been replaced must not hide the newer one.
  if (screen_.banner.network != network) return;
  screen_.banner.shown = false;
  pictureChanged();
}

// A square of 12% of the width, a quarter of its size in from the far edges. For a 640 x 1136 area
// at the origin it is 76.8 wide and starts at 544, 1040.
engine::Rect StandIn::closeButton(const engine::Rect& v) {
  const float size = v.size.width * 0.12f;
  return {{v.origin.x + v.size.width - size * 1.25f, v.origin.y + v.size.height - size * 1.25f}, {size, size}};
}

// Button 0 is centred at 30% of the width and any other at 70%. For a 640 x 1136 area at the
// origin both are 192 wide and start at x 96 and 352, with y at 454.4.
engine::Rect StandIn::dialogButton(const engine::Rect& v, int which) {
  const float w = v.size.width * 0.3f, hgt = v.size.height * 0.06f;
  const float cx = v.origin.x + v.size.width * (which == 0 ? 0.3f : 0.7f);
  return {{cx - w / 2, v.origin.y + v.size.height * 0.4f}, {w, hgt}};
}

// Only the top layer reacts. The result is true whenever a layer is open, even if no button was
// hit, and false when there is none; a banner is not a layer and takes no clicks.
bool StandIn::click(engine::Vec2 p) {
  const StandInScreen::Layer* top = screen_.top();
  if (!top) return false;
  const engine::Director& director = engine::Director::instance();
  const engine::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
  switch (*top) {
    case StandInScreen::Layer::FullAd:
      if (inside(closeButton(visible), p)) closeFullAd();
      break;
    case StandInScreen::Layer::Message:
      // The message has a single button, in the place of the dialog's second one.
      if (inside(dialogButton(visible, 1), p)) close(StandInScreen::Layer::Message);
      break;
    case StandInScreen::Layer::ExitDialog:
      if (inside(dialogButton(visible, 0), p)) {
        exitGame();
      } else if (inside(dialogButton(visible, 1), p)) {
        close(StandInScreen::Layer::ExitDialog);
      }
      break;
  }
  return true;
}

// Acts on the top layer alone: an ad goes through closeFullAd so its callback still runs, and the
// exit dialog is dismissed without ending the game.
void StandIn::backKey() {
  const StandInScreen::Layer* top = screen_.top();
  if (!top) return;
  if (*top == StandInScreen::Layer::FullAd) {
    closeFullAd();
  } else {
    // Passes the layer by value, which matters because top points into the vector that close()
    // changes.
    close(*top);
  }
}

void StandIn::exitGame() {
  close(StandInScreen::Layer::ExitDialog);
  // The game saves as it does when sent to the background (unless something covering it has
  // sent it there already), then ends.
  if (engine::Application* app = engine::Application::getInstance()) app->cover(engine::Application::Cover::Ending);
  // Must follow the cover call, which gives the application its chance to save before the director
  // ends.
  engine::Director::instance().end();
}

}  // namespace desktop
