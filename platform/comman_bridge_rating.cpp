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

// A mailbox or title goes into the link as data: anything that could end its part is %XX.
std::string mailPart(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '@' || c == '+') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// "mailto:<mailbox>?cc=&subject=<title> <subject> &body=<body>", joined piece by piece.
std::string mailLink(const char* subject, const char* body) {
  const platform::Settings& s = platform::settings();
  if (s.supportMailbox.empty()) return {};
  return "mailto:" + mailPart(s.supportMailbox) + "?cc=&subject=" + mailPart(s.mailTitle) + " " + subject +
         " &body=" + body;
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
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  // The popup's own set-up sets isReviewRunning.
  engine::NodePtr popup = ratePopupFactory() ? ratePopupFactory()() : nullptr;
  if (!scene || !popup) {
    engine::log("the rate popup cannot be shown");
    return;
  }
  scene->addChild(popup, kOverlayZOrder, kRatePopupName);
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
