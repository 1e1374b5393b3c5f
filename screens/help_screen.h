#pragma once

// The help pages of the five games. A table pushes it; it opens on the tab of `level_int` and
// pops itself when the player leaves, so the table resumes where it stood.

#include <memory>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class Help_Screen : public engine::Layer {
 public:
  static constexpr int kTabs = 5;

  // A new scene holding a new help screen whose set-up has run. The caller pushes it.
  static engine::ScenePtr createScene();
  bool init();

  void HelpListCreate(int tab);
  void setToucheOff(float t);
  void setTouche(float on);
  void enableKeypad(float dt);
  void onTouchDown(const engine::TouchList& touches);
  void onBackKey(int keyCode);

  int currentTab() const { return currentTab_; }
  int pageCountOf(int tab) const;
  engine::ListView* pageList() const { return pageList_.lock().get(); }
  engine::Sprite* tabButton(int tab) const;  // 1..5
  engine::Sprite* backButton() const { return backButton_.get(); }

 private:
  void buildLayout();
  void selectTab(int tab);
  // Leaves once, and only while this screen is the one shown.
  void leave();

  std::shared_ptr<engine::KeyListener> keyListener_;
  std::shared_ptr<engine::TouchAllAtOnceListener> touchListener_;
  int currentTab_ = 1;
  int pageCount_[kTabs] = {};
  engine::Ptr<engine::Sprite> backButton_;
  engine::Ptr<engine::Sprite> tabButtons_[kTabs];
  engine::Handle<engine::ListView> pageList_;
  bool left_ = false;
};
