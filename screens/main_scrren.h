#pragma once

// The home screen: the five game buttons, the sound switch, the links and the coin balance.
// Every creation counts one visit; every third visit asks for the rate popup.

#include "engine/layer.h"
#include "engine/scene.h"

class Main_Scrren : public engine::Layer {
 public:
  // A new scene holding a new home screen whose set-up has run.
  static engine::ScenePtr createScene();
};
