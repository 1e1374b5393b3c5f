#pragma once

// A small fan-out menu to lay over a screen: a toggle that unfolds three items below it
// (navigation, music on/off, screenshot and share). No screen adds it yet.

#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"

class SettingPanel : public engine::Layer {
 public:
  static constexpr int kItems = 4;
  static constexpr const char kCaptureFile[] = "Saved_Image.png";

  static engine::ScenePtr createScene();
  static engine::Ptr<SettingPanel> create();
  bool init();

  void settingAction(engine::MenuItemImage* item);
  void jellyEffect(engine::Node* node);
  void enablePanel();
  void disablePanel();
  void enableAll();
  void disableAll();
  void showPanel();
  void hidePanel();
  void penal_open();
  void level_btn_effect();
  void navigationLevel();
  void afterCaptured(bool ok, const std::string& path);
  void enableKeypad();
  void onBackKey(int keyCode);

  int panelOpen() const { return panelOpen_; }
  engine::MenuItemImage* item(int index) const;  // 1..4
  bool isListeningToKeys() const { return keyListener_->isEnabled(); }

 private:
  void setItemsEnabled(int from, bool enabled);
  void setItemsVisible(bool visible);
  void unfold();
  void fold();
  void scheduleEnablePanel(float seconds);
  void share();

  std::shared_ptr<engine::KeyListener> keyListener_;
  engine::Ptr<engine::Menu> menu_;
  engine::Ptr<engine::MenuItemImage> panelItems_[kItems + 1];  // [1]..[4]
  int panelOpen_ = 0;
  bool keypadOn_ = false;
};
