#pragma once

// The first scene of a launch: splash art and a progress bar. On the first launch of a calendar
// day it resets the daily state; 1 s in it asks the host for its identity; when the bar is full
// it starts the ad plug-ins and leaves, without a transition, for the daily wheel (once a day)
// or the home screen.

#include <ctime>
#include <memory>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "screens/loading_art.h"

class SplashScreen : public engine::Layer {
 public:
  static engine::ScenePtr createScene();
  bool init();

  // The daily reset for the given local date: writes the day's keys and the daily state unless
  // the day was already seen.
  static void dailyReset(const std::tm& today);

  void Loding_Schadule(float dt);
  void ProgressLoading(float dt);
  void setPackageName(float dt);
  void gotoHome(float dt);

  const screens::LoadingArt& art() const { return art_; }

 private:
  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  screens::LoadingArt art_;
};
