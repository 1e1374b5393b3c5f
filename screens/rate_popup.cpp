/*
 * Builds the rating overlay from four sprites placed in 640 x 1136 design coordinates times the
 * screen factors, and turns a touch-down on a button into a call on platformCalls(). Setting it up
 * raises the global isReviewRunning. The buttons only ask the platform to act; the popup does not
 * take itself off the scene.
 */
#include "screens/rate_popup.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "screens/platform_calls.h"
#include "screens/screen_layout.h"

namespace {

constexpr uint8_t kBackdropOpacity = 150;
constexpr float kJellyStep = 0.2f;
constexpr float kSquash = 0.9f;

}  // namespace

engine::Ptr<RatePopup> RatePopup::create() {
  auto popup = std::make_shared<RatePopup>();
  return popup->init() ? popup : nullptr;
}

engine::ScenePtr RatePopup::createScene() {
  auto scene = engine::Scene::create();
  if (auto popup = create()) scene->addChild(popup);
  return scene;
}

RatePopup::~RatePopup() = default;

bool RatePopup::init() {
  touchListener_ = engine::TouchAllAtOnceListener::create();
  touchListener_->onTouchesBegan = [this](const engine::TouchList& t) { onTouchDown(t); };
  touchListener_->onTouchesMoved = [this](const engine::TouchList& t) { onTouchDrag(t); };
  touchListener_->onTouchesEnded = [this](const engine::TouchList& t) { onTouchUp(t); };
  addEventListener(touchListener_);

  // While this is true SettingPanel::onBackKey ignores the back key.
  isReviewRunning = true;

  screens::DesignFactors f = screens::designFactors();
  auto design = [&f](float x, float y) { return engine::Vec2{x * f.sx, y * f.sy}; };
  backdrop_ = engine::Sprite::create("RP_BG.png");
  backdrop_->setPosition(design(320, 568));
  // Only the backdrop is stretched, by a factor of its own for each axis; the panel and the
  // buttons are placed by the factors but not scaled here.
  backdrop_->setScale(f.sx, f.sy);
  backdrop_->setOpacity(kBackdropOpacity);
  addChild(backdrop_);
  panel_ = engine::Sprite::create("RP_Rate_Us.png");
  panel_->setPosition(design(320, 568));
  addChild(panel_);
  closeButton_ = engine::Sprite::create("Rate_Close_Button.png");
  closeButton_->setPosition(design(430, 435));
  addChild(closeButton_);
  yesButton_ = engine::Sprite::create("Rate_Yes_Button.png");
  yesButton_->setPosition(design(200, 435));
  addChild(yesButton_);
  return true;
}

void RatePopup::onTouchDown(const engine::TouchList& touches) {
  if (touches.empty()) return;
  // Only the first touch of the list counts; the yes button is tested before the close button.
  engine::Vec2 at = touches.front().location;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // A button ignores presses while its own animation runs.
  if (yesButton_->hitTest(at) && yesButton_->getNumberOfRunningActions() == 0) {
    audio.playEffect("tap button.mp3");
    // The animation takes 3 x 0.2 s, so a second press within 0.6 s fails the running-actions test
    // and giveRate() is not called twice.
    jellyEffect(yesButton_.get());
    screens::platformCalls().giveRate();
  } else if (closeButton_->hitTest(at) && closeButton_->getNumberOfRunningActions() == 0) {
    audio.playEffect("tap button.mp3");
    jellyEffect(closeButton_.get());
    screens::platformCalls().removeReviewPopUp();
  }
}

void RatePopup::onTouchDrag(const engine::TouchList&) {}
void RatePopup::onTouchUp(const engine::TouchList&) {}

// With factors 1.5 and 1.3 the steps go to (1.35, 1.3), then (1.5, 1.17), and end at the mean,
// 1.4.
void RatePopup::jellyEffect(engine::Node* node) {
  screens::DesignFactors f = screens::designFactors();
  node->runAction(engine::Sequence::create({engine::ScaleTo::create(kJellyStep, kSquash * f.sx, f.sy),
                                            engine::ScaleTo::create(kJellyStep, f.sx, kSquash * f.sy),
                                            engine::ScaleTo::create(kJellyStep, (f.sx + f.sy) / 2)}));
}
