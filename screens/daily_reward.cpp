/*
 * Runs a visit to the wheel as a chain of timed steps: a touch starts the spin, a repeating tick
 * slows it to zero, the resting angle becomes a prize, and a popup slides in to pay it. Each press
 * turns touches off first, and a later step of the same chain turns them on again unless the
 * screen is being left. The totals and the flag for the video popup live outside the layer, so
 * they outlast it. Popups that come and go are held through handles that must be locked before
 * use, while the fixed nodes are owned for the whole visit.
 */
#include "screens/daily_reward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "screens/press_effects.h"
#include "screens/scene_setup.h"
#include "screens/screen_layout.h"

namespace {

constexpr int kSegments = 8;
// The speed is both the degrees of the first turn and the number of turns: 50 gives 50 ticks (5 s)
// and 1275 degrees, 70 gives 7 s and 2485 degrees.
constexpr int kSlowestSpin = 50, kFastestSpin = 70;
// Only the fast part of a spin ticks: the sound restarts while the speed is above this.
constexpr int kSoundAbove = 50;
// Also the length of each turn, so one turn ends as the next begins.
constexpr float kTick = 0.1f;
constexpr float kSoundLock = 0.2f;
// Both delays count from the end of the spin. The prize must be worked out, and the 0.1 s snap
// finished, before the popup reads it: 0.5 + 0.1 is less than 1.0.
constexpr float kRewardAfter = 0.5f, kPopupAfter = 1.0f;
constexpr float kSnap = 0.1f;
constexpr float kLightFrame = 0.2f;

constexpr float kPopupWait = 0.3f, kPopupMove = 0.3f;
constexpr float kOffScreenX = -2000;
constexpr float kRewardLightWait = 0.6f, kRewardLightGrow = 0.3f, kRewardLightTurn = 2.0f;
// The largest 32-bit unsigned value; at 2 s a turn the light in effect turns until its actions are
// stopped.
constexpr unsigned kRewardLightTurns = 4294967295u;

// The dim layer starts under the art (1 below 2) and is raised to 10 while a prize is shown, which
// covers the wheel but stays below the popup at 50.
constexpr int kDimZ = 1, kDimRaisedZ = 10, kArtZ = 2, kPopupZ = 50, kParticlesZ = 500, kVideoZ = 250;
constexpr uint8_t kDimOpacity = 120, kVideoDimOpacity = 170;
// Opacity doubles as a flag: onTouchDown takes a press only at exactly 255, and one step less is
// hardly visible.
constexpr uint8_t kArmed = 255, kDisarmed = 254;

constexpr float kVideoGrow = 0.2f, kVideoElasticPeriod = 0.3f, kVideoTouchesAfter = 0.5f;
constexpr float kWatchLock = 1.0f, kWatchFlagAfter = 0.5f, kWatchShrinkWait = 0.5f, kWatchShrink = 0.3f;
constexpr float kWatchDimGone = 0.7f, kWatchAdAfter = 0.5f;
constexpr float kFade = 0.5f;

constexpr const char kFont[] = "ahronbd.ttf";
constexpr const char kButtonSound[] = "Setting_Btn_Sound.mp3";
constexpr const char kVideoSound[] = "Button_Click.mp3";

engine::Ptr<engine::Label> shadowedLabel(const std::string& text, float size) {
  auto label = engine::Label::createWithTTF(text, kFont, size);
  label->setTextColor(engine::Color4B::white());
  label->enableShadow(engine::Color4B::black(), {2, -2}, 0);
  return label;
}

engine::Ptr<engine::Sprite> place(engine::Node& parent, const std::string& file, engine::Vec2 at, int z) {
  auto sprite = engine::Sprite::create(file);
  sprite->setPosition(at);
  parent.addChild(sprite, z);
  return sprite;
}

// Flushes at once, so a stored total does not wait for a later save.
void storeInt(const char* key, int value) {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setInt(key, value);
  store.flush();
}

}  // namespace

engine::ScenePtr DailyReward::createScene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

engine::Ptr<DailyReward> DailyReward::create() {
  auto layer = std::make_shared<DailyReward>();
  return layer->init() ? layer : nullptr;
}

bool DailyReward::init() {
  // Must come before buildLayout, which divides by it.
  segmentCount_ = kSegments;
  buildLayout();
  touchListener_ = screens::addTouchListener(*this, [this](const engine::TouchList& t) { onTouchDown(t); });
  // The back key is not heard on the wheel.
  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyReleased = [](int) {};
  addEventListener(keyListener_);
  return true;
}

void DailyReward::buildLayout() {
  dimLayer_ = engine::ColorLayer::create({0, 0, 0, kDimOpacity});
  dimLayer_->setPosition(0, 0);
  addChild(dimLayer_, kDimZ);

  auto background = place(*this, "Play_bg_1.png", screens::atFraction(0.5f, 0.5f), kArtZ);
  background->setScale(BackgroundScale);
  spinButton_ = place(*this, "DR_btn_spin.png", screens::atFraction(0.5046875f, 0.08802816901f), kArtZ);
  // Both spin buttons stand in the same spot and swap visibility, so the player sees one at a
  // time.
  spinAgainButton_ = place(*this, "DR_btn_spin_again.png", spinButton_->getPosition(), kArtZ);
  spinAgainButton_->setVisible(false);
  wheel_ = place(*this, "DR_wheel.png", screens::atFraction(0.5f, 0.5246478873f), kArtZ);
  // The middle of segment 1 under the pointer (-180 / 8 in whole degrees).
  wheel_->setRotation(static_cast<float>(-180 / segmentCount_));
  place(*this, "DR_wheel_top.png", screens::atFraction(0.5f, 0.5580985915f), kArtZ);
  lights_ = place(*this, "DR_Ligth.png", screens::atFraction(0.503125f, 0.5580985915f), kArtZ);
  place(*this, "DR_LC_Arraw.png", screens::atFraction(0.5f, 0.7702464789f), kArtZ);
  engine::Vec2 backAt = screens::atFraction(0.1515625f, 0.9419014085f);
  backButton_ = place(*this, "BTN_back.png", {backAt.x, backAt.y - LongdeviceScaleYDiff}, kArtZ);

  buildPrizePopup();

  particles_ = engine::ParticleSystem::create("DonePartical.plist");
  particles_->setPosition(320, 1136);
  // Kept quiet until the first prize popup has landed, when resetSystem starts it.
  particles_->stopSystem();
  addChild(particles_, kParticlesZ);
}

void DailyReward::buildPrizePopup() {
  prizePopup_ = engine::Layer::create();
  // Waits off screen to the left; stopWheel slides it in and popupOut sends it back.
  prizePopup_->setPosition(kOffScreenX, GameLayerPositionY);
  addChild(prizePopup_, kPopupZ);
  engine::Layer& popup = *prizePopup_;
  place(popup, "DR_LC_popup_Back.png", {320, 568}, 0);
  rewardLight_ = place(popup, "PA_reward_light.png", {434, 600}, 0);
  rewardLight_->setScale(0);
  place(popup, "DR_LC_popup.png", {320, 568}, 0);
  claimButton_ = place(popup, "DR_LC_btn_claim.png", {320, 418}, 0);
  closeButton_ = place(popup, "TCloseBtn.png", {585, 745}, 0);
  prizeIcon_ = place(popup, "DR_LC_hint.png", {422, 595}, 0);

  coinAmount_ = shadowedLabel("25", 80);
  coinAmount_->setPosition(218, 620);
  popup.addChild(coinAmount_, 0);
  coinCaption_ = shadowedLabel("Coins", 60);
  coinCaption_->setPosition(212, 538);
  popup.addChild(coinCaption_, 0);
  magicAmount_ = shadowedLabel("2", 80);
  magicAmount_->setPosition(228, 640);
  // Coin and magic labels both exist from the start; stopWheel shows one pair and hides the other
  // by scale.
  magicAmount_->setScale(0);
  popup.addChild(magicAmount_, 0);
  magicCaption_ = shadowedLabel("Magic Hint", 50);
  magicCaption_->setPosition(223, 552);
  magicCaption_->setScale(0);
  popup.addChild(magicCaption_, 0);
}

void DailyReward::set_touch_off() { touchListener_->setEnabled(false); }
void DailyReward::set_touch_on() { touchListener_->setEnabled(true); }
// Runs 0.2 s after a spin sound starts and lets the next one start, so with 0.1 s ticks not every
// tick restarts it.
void DailyReward::setSoundFlag(float) { spinSoundBusy_ = false; }

// Handles only the topmost open layer: video popup, then prize popup, then the wheel. Each popup
// branch returns even when nothing was hit, so a touch beside its buttons does not reach what lies
// under it.
void DailyReward::onTouchDown(const engine::TouchList& touches) {
  if (touches.empty()) return;
  engine::Vec2 at = touches.front().location;
  if (isPoppupOpen) {
    if (auto close = videoCloseButton_.lock(); close && close->hitTest(at)) {
      closeVideo();
    } else if (auto watchNow = watchButton_.lock(); watchNow && watchNow->hitTest(at)) {
      watch();
    }
    return;
  }
  if (prizePopupShown_) {
    if (claimButton_->hitTest(at) && claimButton_->getOpacity() == kArmed) {
      claim();
    } else if (closeButton_->hitTest(at) && closeButton_->getOpacity() == kArmed) {
      closePrize();
    }
    return;
  }
  if (spinButton_->hitTest(at)) {
    spin();
  } else if (spinAgainButton_->hitTest(at)) {
    offerSpin();
  } else if (backButton_->hitTest(at) && backButton_->getOpacity() == kArmed) {
    back();
  }
}

// Touches stay off from here until the prize popup has landed, so a second spin cannot start over
// a running one.
void DailyReward::spin() {
  set_touch_off();
  engine::AudioEngine::instance().playEffect(kButtonSound);
  spinButton_->runAction(screens::pressSquash());
  spinSpeed_ = engine::Random::instance().uniformInt(kSlowestSpin, kFastestSpin);
  // The first turn starts at once instead of one tick later.
  checkRotation(0);
  schedule([this](float dt) { checkRotation(dt); }, kTick, engine::kRepeatForever, 0, "checkRotation");
  lights_->runAction(engine::RepeatForever::create(
      engine::FrameAnimation::create({"DR_Ligth_1.png", "DR_Ligth.png"}, kLightFrame)));
}

// One tick of the spin: turns the wheel by the current speed, then lowers the speed by one. The
// tick that finds zero turns nothing; it books the two closing steps and ends the repetition.
void DailyReward::checkRotation(float) {
  if (spinSpeed_ == 0) {
    scheduleOnce([this](float dt) { calculateReward(dt); }, kRewardAfter, "calculateReward");
    scheduleOnce([this](float dt) { stopWheel(dt); }, kPopupAfter, "stopWheel");
    unschedule("checkRotation");
    return;
  }
  // A spin from 70 can sound during its first 20 ticks (70 down to 51); a spin from 50 is silent.
  if (spinSpeed_ > kSoundAbove && !spinSoundBusy_) {
    spinSoundBusy_ = true;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("bottlesound.mp3");
    scheduleOnce([this](float dt) { setSoundFlag(dt); }, kSoundLock, "setSoundFlag");
  }
  // Whole degrees: overlapping turns sum exactly, so the wheel ends on start + s(s+1)/2.
  wheel_->runAction(engine::RotateBy::create(kTick, static_cast<float>(spinSpeed_)));
  --spinSpeed_;
}

// Sectors are counted by rising angle while prizes run the other way, hence n - c + 1. For 173
// degrees and 8 segments: span 45, c = (173 + 44) / 45 = 4, prize 5, rest angle 22 + 3 * 45 = 157.
DailyReward::Segment DailyReward::segmentAt(long long angle, int segmentCount) {
  int n = segmentCount > 0 ? segmentCount : kSegments;
  int span = 360 / n;
  // The double remainder brings negative angles into 0..359: the starting -22 becomes 338, which
  // is sector 8 and so prize 1.
  int a = static_cast<int>(((angle % 360) + 360) % 360);
  if (a == 0) a = 360;  // the top edge belongs to the last sector
  // Rounding up puts an edge in the lower sector: 45 is still sector 1, 46 is sector 2. The clamp
  // matters when 360 does not divide evenly: with 7 segments the span is 51 and 360 would give
  // sector 8.
  int c = std::clamp((a + span - 1) / span, 1, n);
  return {n - c + 1, 180 / n + (c - 1) * span};
}

void DailyReward::calculateReward(float) {
  // Reads the angle after the last turn has had time to finish. From -22, a spin of 50 ends on
  // 1253, which is 173 within the circle.
  Segment won = segmentAt(std::llround(wheel_->getRotationExact()), segmentCount_);
  prizeIndex_ = won.prizeIndex;
  wheel_->runAction(engine::RotateTo::create(kSnap, static_cast<float>(won.restAngle)));
}

void DailyReward::stopWheel(float) {
  lights_->stopAllActions();
  // Both are cleared and then just one is set, which lets claim() add both without asking which
  // kind was won.
  hintPrize_ = coinPrize_ = 0;
  magicAmount_->setScale(0);
  // Prizes count from 1 and the table from 0, so prize 5 reads rewardCoin[4]. The table needs at
  // least eight entries.
  int prize = rewardCoin[std::clamp(prizeIndex_, 1, kSegments) - 1];
  std::string amount = std::to_string(prize);
  if (prizeIndex_ % 2 == 0) {
    // One "X" however many magic prizes the visit brings.
    if (!timesLabel_.lock()) {
      auto times = shadowedLabel("X", 50);
      times->setPosition(188, 635);
      prizePopup_->addChild(times, 0);
      timesLabel_ = times;
    }
    coinAmount_->setScale(0);
    coinCaption_->setScale(0);
    magicAmount_->setScale(1);
    magicAmount_->setString(amount);
    magicCaption_->setScale(1);
    prizeIcon_->setTexture("DR_LC_hint.png");
    hintPrize_ = prize;
  } else {
    if (auto times = timesLabel_.lock()) times->removeFromParent();
    magicAmount_->setScale(0);
    magicCaption_->setScale(0);
    coinCaption_->setScale(1);
    coinAmount_->setScale(1);
    coinAmount_->setString(amount);
    prizeIcon_->setTexture("DR_LC_coin_" + std::to_string(2) + ".png");
    coinPrize_ = prize;
  }

  // Touches return only in the last step, about 0.6 s after the start, together with the flag that
  // sends them to the popup. Turning them on sooner would let a touch reach the wheel's buttons.
  prizePopup_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kPopupWait),
       engine::EaseBackOut::create(engine::MoveTo::create(kPopupMove, {GameLayerPositionX, GameLayerPositionY})),
       engine::CallFunc::create([this] {
         particles_->resetSystem();
         dimLayer_->setLocalZOrder(kDimRaisedZ);
         prizePopupShown_ = true;
         set_touch_on();
       })}));
  // The wait equals the popup's own delay and slide (0.3 + 0.3), so the light grows once the popup
  // is in place.
  rewardLight_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kRewardLightWait),
       engine::EaseBackOut::create(engine::ScaleTo::create(kRewardLightGrow, 1)),
       engine::Repeat::create(engine::RotateBy::create(kRewardLightTurn, 360), kRewardLightTurns)}));
}

// Slides the prize popup out and runs the given action last, when it is off screen. Callers turn
// touches off first; the action decides whether they come back.
void DailyReward::popupOut(engine::ActionPtr then) {
  prizePopup_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kPopupWait),
       engine::EaseBackIn::create(engine::MoveTo::create(kPopupMove, {kOffScreenX, GameLayerPositionY})),
       std::move(then)}));
}

void DailyReward::closePrize() {
  set_touch_off();
  engine::AudioEngine::instance().playEffect(kButtonSound);
  closeButton_->runAction(screens::pressSquash());
  // Ends the near-endless turning; the next prize starts it afresh.
  rewardLight_->stopAllActions();
  popupOut(engine::CallFunc::create([this] {
    set_touch_on();
    dimLayer_->setLocalZOrder(kDimZ);
    spinAgainButton_->setVisible(true);
    spinButton_->setVisible(false);
    prizePopupShown_ = false;
    // Gone for the rest of the visit: the prize of the second spin can only be claimed.
    closeButton_->setScale(0);
  }));
}

// Opens the video offer when the button's squash has finished; touches come back through
// Video_Popup_Create.
void DailyReward::offerSpin() {
  set_touch_off();
  engine::AudioEngine::instance().playEffect(kButtonSound);
  spinAgainButton_->runAction(engine::Sequence::create(
      {screens::pressSquash(), engine::CallFunc::create([this] { Video_Popup_Create(3); })}));
}

// The kind only picks the picture, so 3 loads Watch_Popup_3.png. Leftovers of an earlier offer are
// removed first, because closeVideo and watch shrink the video layer to nothing without detaching
// it.
void DailyReward::Video_Popup_Create(int kind) {
  isPoppupOpen = true;
  if (auto old = videoLayer_.lock()) old->removeFromParent();
  if (auto old = videoBlack_.lock()) old->removeFromParent();

  auto black = engine::ColorLayer::create({0, 0, 0, kVideoDimOpacity});
  black->setPosition(0, 0);
  black->setScale(BackgroundScale);
  addChild(black, kVideoZ);
  videoBlack_ = black;

  auto video = engine::Layer::create();
  video->setPosition(GameLayerPositionX, GameLayerPositionY);
  video->setScale(0);
  addChild(video, kVideoZ);
  videoLayer_ = video;
  place(*video, "Watch_Popup_" + std::to_string(kind) + ".png", {320, 568}, 0);
  videoCloseButton_ = place(*video, "TCloseBtn.png", {585, 750}, 0);
  watchButton_ = place(*video, "Watch_Now_Btn.png", {320, 455}, 0);
  video->runAction(engine::EaseElasticInOut::create(engine::ScaleTo::create(kVideoGrow, 1), kVideoElasticPeriod));
  // Touches wait until 0.5 s, well after the 0.2 s growth, so the buttons are at full size when
  // they can be pressed.
  scheduleOnce([this](float) { set_touch_on(); }, kVideoTouchesAfter, "set_touch_on");
}

// Accepts the offer. At 0.5 s the popup begins to shrink, its flag is cleared and the ad is
// requested; the dim layer goes at 0.7 s and the shrink ends at 0.8 s.
void DailyReward::watch() {
  set_touch_off();
  scheduleOnce([this](float) { set_touch_on(); }, kWatchLock, "set_touch_on");
  engine::AudioEngine::instance().playEffect(kVideoSound);
  if (auto button = watchButton_.lock()) button->runAction(screens::pressSquash());
  // The flag is no field of this layer, so the callback captures nothing.
  scheduleOnce([](float) { isPoppupOpen = false; }, kWatchFlagAfter, "videoPopupClosed");
  if (auto video = videoLayer_.lock()) {
    video->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kWatchShrinkWait), engine::ScaleTo::create(kWatchShrink, 0)}));
  }
  if (auto black = videoBlack_.lock()) {
    black->runAction(engine::Sequence::create({engine::DelayTime::create(kWatchDimGone), engine::RemoveSelf::create()}));
  }
  scheduleOnce([this](float dt) { showRewardAd(dt); }, kWatchAdAfter, "showRewardAd");
}

// Declines the offer: the flag is cleared at once and the spin-again button stays, so the offer
// can be opened again.
void DailyReward::closeVideo() {
  set_touch_off();
  scheduleOnce([this](float) { set_touch_on(); }, kWatchLock, "set_touch_on");
  engine::AudioEngine::instance().playEffect(kVideoSound);
  if (auto button = videoCloseButton_.lock()) button->runAction(screens::pressSquash());
  isPoppupOpen = false;
  if (auto video = videoLayer_.lock()) video->setScale(0);
  if (auto black = videoBlack_.lock()) black->removeFromParent();
}

void DailyReward::showRewardAd(float) {
  set_touch_on();
  screens::platformCalls().showRewardAd();
  // The request brings back no result here, so the answer is polled for.
  schedule([this](float dt) { checkIsAdLoad(dt); }, "checkIsAdLoad");
}

// Zero means no answer yet and keeps the polling going. Any other value ends it, but only 1 brings
// the spin button back; otherwise the spin-again button remains.
void DailyReward::checkIsAdLoad(float) {
  int result = screens::platformCalls().rewardResult();
  if (result == 0) return;
  storeInt(REWARD_AD, 0);
  unschedule("checkIsAdLoad");
  if (result == 1) {
    spinButton_->setVisible(true);
    spinAgainButton_->setVisible(false);
  }
}

void DailyReward::claim() {
  isRewardRunning = false;
  set_touch_off();
  engine::AudioEngine::instance().playEffect(kButtonSound);
  // Disarmed before paying, so a second press cannot add the prize twice.
  claimButton_->setOpacity(kDisarmed);
  claimButton_->runAction(screens::pressSquash());
  MagicTotal += hintPrize_;
  // Both totals are saved before the popup slides away, so the prize is kept even if the
  // application ends during the animation.
  storeInt("MagicTotal", MagicTotal);
  Total_Coin += coinPrize_;
  storeInt("Total_Coin", Total_Coin);
  popupOut(engine::CallFunc::create([this] { next_View(); }));
}

void DailyReward::back() {
  set_touch_off();
  engine::AudioEngine::instance().playEffect(kButtonSound);
  backButton_->setOpacity(kDisarmed);
  backButton_->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kTick, 1.0f, 1.1f), engine::ScaleTo::create(kTick, 1.1f, 1.0f),
       engine::ScaleTo::create(kTick, 1.0f, 1.0f), engine::CallFunc::create([this] { removePopup(); })}));
}

void DailyReward::removePopup() {
  engine::log("Remove DailyReward");
  next_View();
}

void DailyReward::next_View() {
  engine::Director::instance().replaceScene(Main_Scrren::createScene(), kFade);
}
