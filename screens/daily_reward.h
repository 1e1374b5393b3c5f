#pragma once

// The daily spin wheel. Eight segments pay coins (odd) or magic hints (even); a prize popup
// offers Claim and, for the first prize only, Close. After a Close a reward video earns one more
// spin. Every exit goes to a new home screen under a 0.5 s fade.

#include <memory>

#include "engine/color_layer.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class DailyReward : public engine::Layer {
 public:
  // A new scene holding a new wheel whose set-up has run.
  static engine::ScenePtr createScene();
  // The wheel layer alone, for a caller that lays it over another scene.
  static engine::Ptr<DailyReward> create();
  bool init();

  void onTouchDown(const engine::TouchList& touches);

  void checkRotation(float dt);
  void calculateReward(float dt);
  void stopWheel(float dt);
  void Video_Popup_Create(int kind);
  void showRewardAd(float dt);
  void checkIsAdLoad(float dt);
  void removePopup();
  void next_View();
  void set_touch_off();
  void set_touch_on();
  void setSoundFlag(float dt);

  // The winning segment of a wheel angle: 1..8, and the angle that puts its middle under the
  // pointer.
  struct Segment {
    int prizeIndex;
    int restAngle;
  };
  static Segment segmentAt(long long angle, int segmentCount);

  // State and nodes, for the tests.
  int spinSpeed() const { return spinSpeed_; }
  int prizeIndex() const { return prizeIndex_; }
  int hintPrize() const { return hintPrize_; }
  int coinPrize() const { return coinPrize_; }
  bool prizePopupShown() const { return prizePopupShown_; }
  engine::Sprite* wheel() const { return wheel_.get(); }
  engine::Sprite* spinButton() const { return spinButton_.get(); }
  engine::Sprite* spinAgainButton() const { return spinAgainButton_.get(); }
  engine::Sprite* backButton() const { return backButton_.get(); }
  engine::Sprite* claimButton() const { return claimButton_.get(); }
  engine::Sprite* closeButton() const { return closeButton_.get(); }
  engine::Layer* prizePopup() const { return prizePopup_.get(); }
  engine::Sprite* watchButton() const { return watchButton_.lock().get(); }
  engine::Sprite* videoCloseButton() const { return videoCloseButton_.lock().get(); }

 private:
  void buildLayout();
  void buildPrizePopup();
  void spin();
  void closePrize();
  void offerSpin();
  void watch();
  void closeVideo();
  void claim();
  void back();
  void popupOut(engine::ActionPtr then);

  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  std::shared_ptr<engine::KeyListener> keyListener_;

  int segmentCount_ = 0;
  int spinSpeed_ = 0;
  int prizeIndex_ = 0;
  int hintPrize_ = 0;
  int coinPrize_ = 0;
  bool spinSoundBusy_ = false;
  bool prizePopupShown_ = false;

  engine::Ptr<engine::ColorLayer> dimLayer_;
  engine::Ptr<engine::Sprite> spinButton_, spinAgainButton_, wheel_, lights_, backButton_;
  engine::Ptr<engine::Layer> prizePopup_;
  engine::Ptr<engine::ParticleSystem> particles_;
  engine::Ptr<engine::Sprite> rewardLight_, claimButton_, closeButton_, prizeIcon_;
  engine::Ptr<engine::Label> coinAmount_, coinCaption_, magicAmount_, magicCaption_;
  engine::Handle<engine::Label> timesLabel_;
  engine::Handle<engine::Layer> videoLayer_;
  engine::Handle<engine::ColorLayer> videoBlack_;
  engine::Handle<engine::Sprite> watchButton_, videoCloseButton_;
};
