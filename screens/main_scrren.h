#pragma once

// The home screen: the five game buttons, the sound switch, the links and the coin balance.
// Every creation counts one visit; every third visit asks for the rate popup.

#include <memory>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class Main_Scrren : public engine::Layer {
 public:
  static constexpr int kGames = 5;

  // A new scene holding a new home screen whose set-up has run.
  static engine::ScenePtr createScene();
  bool init();

  void onTouchDown(const engine::TouchList& touches);
  void onBackKey(int keyCode);

  void first_effect(float dt);
  void touch_true(float dt);
  void enableKeypad(float dt);
  void Go_Effect(float dt);
  void openLink(float dt);

  // The buttons, for the tests that press them.
  engine::Sprite* gameButton(int game) const;  // 1..5
  engine::Sprite* soundButton() const { return soundButton_.get(); }
  engine::Sprite* moreButton() const { return moreButton_.get(); }
  engine::Sprite* rateButton() const { return rateButton_.get(); }
  engine::Sprite* socialButton() const { return socialButton_.get(); }
  bool isTouchBlocked() const { return touchBlocked_; }

 private:
  void buildLayout();
  engine::Ptr<engine::Sprite> bottomButton(const char* file, float fx, bool movesIn);
  void pressPulse(engine::Node& button);
  void toggleSound();
  void openGame(int game);

  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  std::shared_ptr<engine::KeyListener> keyListener_;
  engine::Ptr<engine::Sprite> gameButtons_[kGames];
  engine::Ptr<engine::Sprite> soundButton_, moreButton_, rateButton_, socialButton_;
  bool touchBlocked_ = false;
};
