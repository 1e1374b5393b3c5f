#pragma once

// Scriptable doubles of the host activity and the ad plug-ins, with one ordered log of every call
// the game makes into any of them ("host checkAPP", "admob cache home", "unity show video").
// Notifications and callbacks go through the same paths a real host or plug-in uses, so they
// reach the game at the start of the next frame.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_plugins.h"
#include "platform/host_activity.h"

namespace testing_support {

class CallLog {
 public:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return entries_; }
  int count(const std::string& entry) const;
  bool contains(const std::string& entry) const { return count(entry) > 0; }
  // The entries that start with `prefix` ("host ", "admob "), in order.
  std::vector<std::string> with(const std::string& prefix) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
};

// Every static method of the host interface, present with its own signature until removed.
class ScriptedHost : public platform::HostActivity {
 public:
  explicit ScriptedHost(CallLog& log);

  // The method is missing, or present under another signature.
  void remove(const std::string& name);
  void setSignature(const std::string& name, const std::string& signature);
  // What a ()Z method answers (false until set).
  void answer(const std::string& name, bool value);
  // Runs after the call is logged, e.g. to fire the callbacks a real host would send.
  void onCall(const std::string& name, std::function<void()> reaction);

  bool hasMethod(std::string_view name, std::string_view signature) const override;
  void callVoid(std::string_view name) override;
  bool callBool(std::string_view name) override;
  void callVoidString(std::string_view name, const std::string& argument) override;

 private:
  void react(const std::string& name);

  CallLog& log_;
  std::map<std::string, std::string> signatures_;
  std::map<std::string, bool> answers_;
  std::map<std::string, std::function<void()>> reactions_;
};

class ScriptedAdMob : public platform::AdMobPlugin {
 public:
  explicit ScriptedAdMob(CallLog& log) : log_(log) {}

  // Fill per placement; may change at any time.
  void setAvailable(const std::string& placement, bool available);
  int bannerHeight = 0;
  platform::AdMobListener* listener() const { return listener_; }

  // Notifications, as the plug-in sends them.
  void received(const std::string& placement);
  void failed(const std::string& placement, const std::string& error = "no fill");
  void willDismiss(const std::string& placement);
  void didDismiss(const std::string& placement);
  void reward(const std::string& placement, const std::string& currency = "coins", double amount = 1);

  void start() override { log_.add("admob start"); }
  void setListener(platform::AdMobListener* listener) override;
  void cache(const std::string& placement) override { log_.add("admob cache " + placement); }
  bool isAvailable(const std::string& placement) override { return available_.contains(placement); }
  void show(const std::string& placement) override { log_.add("admob show " + placement); }
  int bannerHeightPx() override { return bannerHeight; }

 private:
  CallLog& log_;
  std::set<std::string> available_;
  platform::AdMobListener* listener_ = nullptr;
};

class ScriptedUnity : public platform::UnityAdsPlugin {
 public:
  explicit ScriptedUnity(CallLog& log) : log_(log) {}

  void setReady(const std::string& placement, bool ready);
  void finish(const std::string& placement, platform::UnityFinishState state);
  platform::UnityAdsListener* listener() const { return listener_; }

  void start() override { log_.add("unity start"); }
  void setListener(platform::UnityAdsListener* listener) override;
  bool isReady(const std::string& placement) override { return ready_.contains(placement); }
  void show(const std::string& placement) override { log_.add("unity show " + placement); }

 private:
  CallLog& log_;
  std::set<std::string> ready_;
  platform::UnityAdsListener* listener_ = nullptr;
};

class ScriptedPush : public platform::PushService {
 public:
  explicit ScriptedPush(CallLog& log) : log_(log) {}
  void start() override { log_.add("push start"); }

 private:
  CallLog& log_;
};

}  // namespace testing_support

#include "platform/http_client.h"

namespace testing_support {

// Answers every POST with the canned status and body at the start of the next frame, and keeps
// what it was asked.
class FakeHttpClient : public platform::HttpClient {
 public:
  struct Sent {
    std::string url;
    std::string body;
  };
  long status = 200;
  std::string body;
  std::vector<Sent> sent;

  void post(const std::string& url, const std::string& requestBody, Completion done) override;
};

}  // namespace testing_support
