/*
 * Runs a four-item menu whose items 2 to 4 start hidden at the toggle's place, slide down below it
 * and fold back. A press reaches settingAction, which tells the items apart by tag; unfolding or
 * pressing an item locks items 2 to 4, and a named timer enables them again. Sharing hides the
 * menu, captures the screen and comes back through afterCaptured. panelOpen_ holds the fold state,
 * while the globals isMusicOn, isShareRunning and isReviewRunning decide what a press or the back
 * key may do.
 */
#include "screens/setting_panel.h"

#include <cstdio>

#include "app/globals.h"
#include "app/solitaire_app.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "screens/platform_calls.h"
#include "screens/press_effects.h"

namespace {

// Tags run from 101 to 104, so a tag minus this base is both the index in panelItems_ and the case
// in settingAction.
constexpr int kTagBase = 100;
constexpr int kToggle = 1, kNavigation = 2, kMusic = 3, kShare = 4;
constexpr float kItemX = 388, kItemY = 505;
constexpr float kUnfoldStep = 0.1f;
constexpr float kEnableAfterUnfold = 0.8f, kEnableAfterPress = 0.3f, kEnableAfterOpen = 0.5f;
constexpr float kNavigationAfter = 0.5f;
constexpr float kLevelEffectAfter = 1.0f, kLevelEffectHalf = 0.3f;
constexpr float kKeypadDelay = 1.0f;
constexpr const char kTapSound[] = "tap button.mp3";

std::string itemImage(int index) { return "setting_" + std::to_string(index) + ".png"; }

// The banner squeeze that the capture took off, put back.
void restoreSqueeze() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  float ratio = engine::KeyValueStore::instance().getFloat("AdScaleRatio");
  // A stored ratio of 1 or more leaves the scene's scale alone, as does having no running scene.
  if (scene && ratio < 1) scene->setScaleY(ratio);
}

}  // namespace

engine::ScenePtr SettingPanel::createScene() {
  auto scene = engine::Scene::create();
  if (auto panel = create()) scene->addChild(panel);
  return scene;
}

engine::Ptr<SettingPanel> SettingPanel::create() {
  auto panel = std::make_shared<SettingPanel>();
  return panel->init() ? panel : nullptr;
}

bool SettingPanel::init() {
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  for (int i = 1; i <= kItems; ++i) {
    // The music item starts with the picture that matches isMusicOn; settingAction later swaps
    // between the same two.
    std::string image = i == kMusic && !isMusicOn ? "Setting_3_off.png" : itemImage(i);
    auto item = engine::MenuItemImage::create(image, image, [this](engine::MenuItemImage* sender) {
      settingAction(sender);
    });
    item->setTag(kTagBase + i);
    item->setScale(1);
    item->setPosition(kItemX, kItemY);
    panelItems_[i] = item;
  }
  // Stacked, the toggle is drawn on top.
  for (int i = kItems; i >= 1; --i) menu_->addChild(panelItems_[i]);
  addChild(menu_);

  panelOpen_ = 0;
  // Until the first unfold only the toggle can be seen and pressed.
  for (int i = kNavigation; i <= kItems; ++i) panelItems_[i]->setVisible(false);
  disablePanel();

  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyReleased = [this](int code) { onBackKey(code); };
  addEventListener(keyListener_);
  // For its first second the panel ignores the back key, because onBackKey tests the flag this
  // timer sets.
  scheduleOnce([this](float) { enableKeypad(); }, kKeypadDelay, "enableKeypad");
  return true;
}

// Slot 0 of the array stays empty so that indices match the item numbers; 0 or anything above 4
// gives null here.
engine::MenuItemImage* SettingPanel::item(int index) const {
  return index >= 1 && index <= kItems ? panelItems_[index].get() : nullptr;
}

// `from` is 2 for enablePanel and disablePanel, which leave the toggle usable so that the menu can
// still be folded, and 1 for enableAll and disableAll.
void SettingPanel::setItemsEnabled(int from, bool enabled) {
  for (int i = from; i <= kItems; ++i) panelItems_[i]->setEnabled(enabled);
}
void SettingPanel::setItemsVisible(bool visible) {
  for (int i = 1; i <= kItems; ++i) panelItems_[i]->setVisible(visible);
}
void SettingPanel::enablePanel() { setItemsEnabled(kNavigation, true); }
void SettingPanel::disablePanel() { setItemsEnabled(kNavigation, false); }
void SettingPanel::enableAll() { setItemsEnabled(kToggle, true); }
void SettingPanel::disableAll() { setItemsEnabled(kToggle, false); }
void SettingPanel::showPanel() { setItemsVisible(true); }
void SettingPanel::hidePanel() { setItemsVisible(false); }

void SettingPanel::jellyEffect(engine::Node* node) { node->runAction(screens::pressSquash()); }

void SettingPanel::scheduleEnablePanel(float seconds) {
  // Dropping the pending timer makes the newest wait count. After an unfold at 0 s, a fold at 0.3
  // s and an unfold at 0.6 s, the enable due at 0.8 s is gone and the items open at 1.4 s.
  unschedule("enablePanel");
  scheduleOnce([this](float) { enablePanel(); }, seconds, "enablePanel");
}

void SettingPanel::settingAction(engine::MenuItemImage* sender) {
  if (!sender) return;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  switch (sender->getTag() - kTagBase) {
    case kToggle:
      audio.playEffect(kTapSound);
      jellyEffect(sender);
      // panelOpen_ changes as soon as a slide starts, so pressing the toggle in the middle of one
      // turns the items round.
      if (panelOpen_ != 1) {
        audio.playEffect(kTapSound);
        unfold();
        // The slowest item arrives after 0.3 s, so the items have been at rest for 0.5 s when they
        // start to take presses.
        scheduleEnablePanel(kEnableAfterUnfold);
      } else {
        fold();
      }
      break;
    case kNavigation:
      audio.stopAllEffects();
      audio.playEffect(kTapSound);
      disablePanel();
      scheduleEnablePanel(kEnableAfterPress);
      jellyEffect(sender);
      scheduleOnce([this](float) { navigationLevel(); }, kNavigationAfter, "navigationLevel");
      break;
    case kMusic:
      jellyEffect(sender);
      // The panel only reads isMusicOn and passes the wanted state, 1 or 0, to setMusicStatus. The
      // tap sound is played only when switching off, ahead of that call.
      if (!isMusicOn) {
        sender->setNormalImage("setting_3.png");
        sender->setSelectedImage("setting_3.png");
        SolitaireApp::setMusicStatus(1);
      } else {
        audio.playEffect(kTapSound);
        sender->setNormalImage("Setting_3_off.png");
        sender->setSelectedImage("Setting_3_off.png");
        SolitaireApp::setMusicStatus(0);
      }
      disablePanel();
      scheduleEnablePanel(kEnableAfterPress);
      break;
    case kShare:
      share();
      break;
    default:
      break;
  }
}

void SettingPanel::unfold() {
  panelOpen_ = 1;
  disablePanel();
  engine::Vec2 toggle = panelItems_[kToggle]->getPosition();
  // Item n stops n of its own heights below the toggle after n x 0.1 s. With the toggle at y 505
  // and a height of 60, the items stop at 445, 385 and 325 after 0.1, 0.2 and 0.3 s.
  for (int n = 1; n < kItems; ++n) {
    engine::MenuItemImage& moving = *panelItems_[kToggle + n];
    float h = moving.getBoundingBox().size.height;
    // Ends a fold still under way; its closing Hide would otherwise make the item vanish after the
    // menu had opened.
    moving.stopAllActions();
    moving.setVisible(true);
    moving.runAction(engine::MoveTo::create(n * kUnfoldStep, {toggle.x, toggle.y - n * h}));
  }
}

void SettingPanel::fold() {
  panelOpen_ = 0;
  disablePanel();
  engine::Vec2 toggle = panelItems_[kToggle]->getPosition();
  for (int n = 1; n < kItems; ++n) {
    engine::MenuItemImage& moving = *panelItems_[kToggle + n];
    moving.stopAllActions();
    // Hide comes last in the sequence, so an item stays in view until it is back at the toggle.
    moving.runAction(
        engine::Sequence::create({engine::MoveTo::create(n * kUnfoldStep, toggle), engine::Hide::create()}));
  }
}

// Opens the menu from code, without a toggle press. The lock of 0.5 s still outlasts the 0.3 s
// slide, and the pulse begins at 1 s, when the navigation item has come to rest.
void SettingPanel::penal_open() {
  engine::AudioEngine::instance().playEffect(kTapSound);
  unfold();
  scheduleEnablePanel(kEnableAfterOpen);
  scheduleOnce([this](float) { level_btn_effect(); }, kLevelEffectAfter, "level_btn_effect");
}

void SettingPanel::level_btn_effect() {
  // The pulse has no end of its own; the next fold or unfold stops it through stopAllActions().
  panelItems_[kNavigation]->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(kLevelEffectHalf, 0.9f), engine::ScaleTo::create(kLevelEffectHalf, 1.0f)})));
}

void SettingPanel::navigationLevel() {}

void SettingPanel::share() {
  if (isShareRunning) return;
  engine::AudioEngine::instance().playEffect(kTapSound);
  jellyEffect(panelItems_[kShare].get());
  disablePanel();
  scheduleEnablePanel(kEnableAfterPress);
  screens::platformCalls().showLoadingBar();
  // Hidden before the capture is asked for, so that the menu is not in the picture.
  hidePanel();
  // The picture is taken at full height, without the banner squeeze.
  if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->setScaleY(1);
  // The callback must not keep the panel alive: if the panel is gone when the capture ends, lock()
  // gives null and the result is dropped.
  engine::Handle<SettingPanel> self = std::static_pointer_cast<SettingPanel>(shared_from_this());
  engine::captureScreen(kCaptureFile, [self](bool ok, const std::string& path) {
    if (auto panel = self.lock()) panel->afterCaptured(ok, path);
  });
  isShareRunning = true;
}

void SettingPanel::afterCaptured(bool ok, const std::string& path) {
  if (ok) {
    engine::log(" screen shot%s", path.c_str());
    screens::platformCalls().openShareSheet(path.c_str());
  } else {
    // Nothing to share: the panel comes back and a later press may try again.
    engine::log("screen shot to %s failed; nothing shared", path.c_str());
    isShareRunning = false;
  }
  // Success and failure both end here, undoing the scale and visibility that share() changed for
  // the picture.
  restoreSqueeze();
  showPanel();
}

void SettingPanel::enableKeypad() { keypadOn_ = true; }

void SettingPanel::onBackKey(int keyCode) {
  if (keyCode != engine::kKeyBack || !keypadOn_ || isReviewRunning) return;
  // The first back press that gets through switches the listener off, so it is also the last one
  // handled; isListeningToKeys() then returns false.
  keyListener_->setEnabled(false);
}
