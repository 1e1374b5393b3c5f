#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// A button of two pictures: the normal one, and the pressed one while a finger holds it.
class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage* sender)>;
  static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed, Callback callback);
  MenuItemImage(TexturePtr normal, TexturePtr pressed, Callback callback);

  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // A disabled item takes no press.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void selected() { setSelected(true); }
  void unselected() { setSelected(false); }
  // Runs the callback when enabled.
  void activate();

  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;
  const std::string& describeTexture() const override { return normal_->name(); }

 private:
  // The pressed picture shows while selected.
  void setSelected(bool selected) { setShown(selected_, selected); }

  TexturePtr normal_, pressed_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// Holds menu items and presses them: a touch that begins on an enabled, visible item (not at
// scale 0) is swallowed, shows the pressed picture while the finger stays on it, and runs the
// item's callback when it lifts there. Touches that miss every item pass on. It is placed by its
// lower-left corner and covers the visible area.
class Menu : public Node {
 public:
  static Ptr<Menu> create();
  static Ptr<Menu> create(std::initializer_list<Ptr<MenuItemImage>> items);
  Menu();
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  MenuItemImage* itemAt(Vec2 world);
  std::shared_ptr<TouchOneByOneListener> listener_;
  Handle<MenuItemImage> selected_;
  bool enabled_ = true;
};

}  // namespace engine
