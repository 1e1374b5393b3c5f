// The rating flow: the rate popup now and then, until the player has gone to the store page or
// written a mail; then "isReviewCancle" is 1 for good.

#include <utility>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/url_opener.h"
#include "platform/comman_bridge.h"
#include "platform/link_text.h"
#include "platform/overlays.h"
#include "platform/platform_settings.h"

namespace {

constexpr const char* kReviewKey = "isReviewCancle";
constexpr int kMayAsk = 0;
constexpr int kNeverAskAgain = 1;
// The screen beneath keeps ignoring touches this long after the popup went.
constexpr float kReviewClearDelay = 0.3f;

CommanBridge::OverlayFactory& ratePopupFactory() {
  static CommanBridge::OverlayFactory factory;
  return factory;
}

// A link the opener reports as opened. An empty setting opens nothing.
bool opened(const std::string& link) {
  if (link.empty()) {
    engine::log("no link to open");
    return false;
  }
  return engine::UrlOpener::open(link);
}

// "mailto:<mailbox>?cc=&subject=<title> <subject> &body=<body>", each value percent-encoded
// whole (the space before "&body" is the subject's last character), so the link holds no raw
// space and nothing in the settings can change its shape.
std::string mailLink(const char* subject, const char* body) {
  const platform::Settings& s = platform::settings();
  if (s.supportMailbox.empty()) return {};
  return "mailto:" + platform::percentEncode(s.supportMailbox, "@+") + "?cc=&subject=" +
         platform::percentEncode(s.mailTitle + " " + subject + " ") + "&body=" + platform::percentEncode(body);
}

void ratedCloseOut(CommanBridge& bridge) {
  bridge.Remove_ReviewPopUP();
  engine::KeyValueStore::instance().setInt(kReviewKey, kNeverAskAgain);
  engine::KeyValueStore::instance().flush();
}

// The mail, else the store page; either one opened counts as rated.
void mailOrStorePage(CommanBridge& bridge, const std::string& mail) {
  if (opened(mail) || opened(platform::settings().storePageLink)) ratedCloseOut(bridge);
}

}  // namespace

void CommanBridge::setRatePopupFactory(OverlayFactory factory) { ratePopupFactory() = std::move(factory); }

void CommanBridge::showReviewPopUp() {
  if (engine::KeyValueStore::instance().getInt(kReviewKey) != kMayAsk) return;
  if (!isInternetConnected()) return;
  // The popup's own set-up sets isReviewRunning.
  platform::showOverlay(ratePopupFactory(), kRatePopupName);
}

void CommanBridge::Remove_ReviewPopUP() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene) {
    isReviewRunning = false;
    return;
  }
  // On the scene, not the popup, so the delayed clear outlives the popup.
  scene->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kReviewClearDelay), engine::CallFunc::create([] { isReviewRunning = false; })}));
  scene->removeChildByName(kRatePopupName, true);
}

void CommanBridge::giveRate() {
  if (opened(platform::settings().storePageLink)) ratedCloseOut(*this);
}

void CommanBridge::contactUs() { mailOrStorePage(*this, mailLink("Review", "Write us your valuable review")); }

void CommanBridge::openSupportMail() {
  mailOrStorePage(*this, mailLink("Support", "Please write below your feedback / issue:"));
}
