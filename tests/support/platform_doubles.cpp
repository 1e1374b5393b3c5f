/*
 * Scripted host and ad plug-ins write the calls they receive into one shared CallLog, so a test
 * can check the order across all of them. A test first sets signatures, answers, reactions, fill
 * or readiness, then lets the game call in. Traffic the other way goes from the test through the
 * stored listener, and is neither logged nor delivered while no listener is set. The HTTP double
 * keeps its own list of requests and answers through the director's queue.
 */
#include "tests/support/platform_doubles.h"

#include <algorithm>

namespace testing_support {
namespace {

struct HostMethod {
  const char* name;
  std::string_view signature;
};

// Copied into each ScriptedHost, so remove and setSignature change that one host and leave the
// table whole for the next.
constexpr HostMethod kHostMethods[] = {
    {"checkAPP", platform::kVoidSignature},
    {"startAppBannerLoad", platform::kVoidSignature},
    {"appLovinBannerLoad", platform::kVoidSignature},
    {"startAppBannerUnLoad", platform::kVoidSignature},
    {"appLovinBannerUnLoad", platform::kVoidSignature},
    {"showStartAppRewardAd", platform::kBoolSignature},
    {"showApplovinRewardAd", platform::kBoolSignature},
    {"showStartAppFullAd", platform::kBoolSignature},
    {"showApplovinFullAd", platform::kBoolSignature},
    {"showExitPop", platform::kVoidSignature},
    {"CopaMoreApp", platform::kVoidSignature},
    {"isConnected", platform::kBoolSignature},
    {"showNetworkErrorMessage", platform::kVoidSignature},
    {"showLoadingBar", platform::kVoidSignature},
    {"sharePhoto", platform::kVoidStringSignature},
};

}  // namespace

int CallLog::count(const std::string& entry) const {
  // Whole entries are compared: "admob cache" does not count "admob cache home".
  return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
}

std::vector<std::string> CallLog::with(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    // rfind from position 0 can match only at the start, so this is a prefix test; an empty prefix
    // keeps every entry.
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

ScriptedHost::ScriptedHost(CallLog& log) : log_(log) {
  for (const HostMethod& m : kHostMethods) signatures_[m.name] = std::string(m.signature);
}

void ScriptedHost::remove(const std::string& name) { signatures_.erase(name); }

void ScriptedHost::setSignature(const std::string& name, const std::string& signature) { signatures_[name] = signature; }

void ScriptedHost::answer(const std::string& name, bool value) { answers_[name] = value; }

void ScriptedHost::onCall(const std::string& name, std::function<void()> reaction) {
  reactions_[name] = std::move(reaction);
}

// Name and signature must both match. The call methods do not look here, so a call to a removed
// method is still logged and still reacts.
bool ScriptedHost::hasMethod(std::string_view name, std::string_view signature) const {
  auto it = signatures_.find(std::string(name));
  return it != signatures_.end() && it->second == signature;
}

void ScriptedHost::react(const std::string& name) {
  auto it = reactions_.find(name);
  if (it != reactions_.end() && it->second) it->second();
}

void ScriptedHost::callVoid(std::string_view name) {
  // Logged before the reaction runs, so whatever the reaction causes comes later in the log.
  log_.add("host " + std::string(name));
  react(std::string(name));
}

bool ScriptedHost::callBool(std::string_view name) {
  const std::string n(name);
  log_.add("host " + n);
  auto it = answers_.find(n);
  // Read before the reaction, so a reaction that changes this answer affects the next call, not
  // this one.
  const bool value = it != answers_.end() && it->second;
  react(n);
  return value;
}

void ScriptedHost::callVoidString(std::string_view name, const std::string& argument) {
  log_.add("host " + std::string(name) + " " + argument);
  react(std::string(name));
}

// Changes only what isAvailable reports; the listener hears nothing until the test calls received
// or failed.
void ScriptedAdMob::setAvailable(const std::string& placement, bool available) {
  if (available) {
    available_.insert(placement);
  } else {
    available_.erase(placement);
  }
}

void ScriptedAdMob::setListener(platform::AdMobListener* listener) {
  listener_ = listener;
  log_.add(listener ? "admob listener" : "admob no listener");
}

void ScriptedAdMob::received(const std::string& p) {
  if (listener_) listener_->onAdMobAdReceived(p);
}
void ScriptedAdMob::failed(const std::string& p, const std::string& error) {
  if (listener_) listener_->onAdMobAdFailed(p, error);
}
void ScriptedAdMob::willDismiss(const std::string& p) {
  if (listener_) listener_->onAdMobWillDismiss(p);
}
void ScriptedAdMob::didDismiss(const std::string& p) {
  if (listener_) listener_->onAdMobDidDismiss(p);
}
void ScriptedAdMob::reward(const std::string& p, const std::string& currency, double amount) {
  if (listener_) listener_->onAdMobReward(p, currency, amount);
}

void ScriptedUnity::setReady(const std::string& placement, bool ready) {
  if (ready) {
    ready_.insert(placement);
  } else {
    ready_.erase(placement);
  }
}

void ScriptedUnity::setListener(platform::UnityAdsListener* listener) {
  listener_ = listener;
  log_.add(listener ? "unity listener" : "unity no listener");
}

// Leaves readiness as it was: a placement stays ready after its ad finishes until setReady clears
// it.
void ScriptedUnity::finish(const std::string& placement, platform::UnityFinishState state) {
  if (listener_) listener_->onUnityAdFinished(placement, state);
}

}  // namespace testing_support

#include "engine/director.h"

namespace testing_support {

void FakeHttpClient::post(const std::string& url, const std::string& requestBody, Completion done) {
  sent.push_back({url, requestBody});
  // Status and body are copied now, so changing them before the answer arrives affects only later
  // posts.
  platform::HttpResponse response{status, body};
  // The queued task holds a pointer to this client and hands it to the completion, so the client
  // must outlive the task.
  engine::Director::instance().post([this, response, done = std::move(done)] {
    if (done) done(this, response);
  });
}

}  // namespace testing_support
