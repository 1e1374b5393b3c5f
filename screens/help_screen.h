#pragma once

// The help pages of the five games. A table pushes it; it opens on the tab of `level_int` and
// pops itself when the player leaves, so the table resumes where it stood.

#include "engine/layer.h"
#include "engine/scene.h"

class Help_Screen : public engine::Layer {
 public:
  // A new scene holding a new help screen whose set-up has run. The caller pushes it.
  static engine::ScenePtr createScene();
};
