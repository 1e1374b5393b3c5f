#pragma once

// The overlay that asks the player to rate the game: a dimmed backdrop, a panel, a yes and a
// close button. The rating flow lays it over the running scene (as the child "RatePopup" at
// z 5000) and removes it; it holds no touches back from the scene beneath.

#include <memory>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class RatePopup : public engine::Layer {
 public:
  // The overlay, set up; null when its set-up failed.
  static engine::Ptr<RatePopup> create();
  // A scene of its own holding one overlay.
  static engine::ScenePtr createScene();
  ~RatePopup() override;
  bool init();

  void onTouchDown(const engine::TouchList& touches);
  void onTouchDrag(const engine::TouchList& touches);
  void onTouchUp(const engine::TouchList& touches);
  void jellyEffect(engine::Node* node);

  engine::Sprite* backdrop() const { return backdrop_.get(); }
  engine::Sprite* yesButton() const { return yesButton_.get(); }
  engine::Sprite* closeButton() const { return closeButton_.get(); }

 private:
  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  engine::Ptr<engine::Sprite> backdrop_, panel_, closeButton_, yesButton_;
};
