/*
 * Turns touches into presses of picture buttons. The menu's listener claims a touch that begins on
 * an enabled item, remembers that item in selected_, and moves the pressed look as the finger
 * slides between items. Lifting the finger clears the selection first and then activates the item
 * if the finger is still on it. The item itself holds the two pictures and the callback.
 */
#include "engine/menu.h"

#include "engine/backend.h"
#include "engine/director.h"

namespace engine {

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed, Callback callback) {
  auto& cache = TextureCache::instance();
  // With no pressed picture named, the normal one serves for both states.
  return std::make_shared<MenuItemImage>(cache.get(normal), cache.get(pressed.empty() ? normal : pressed),
                                         std::move(callback));
}

MenuItemImage::MenuItemImage(TexturePtr normal, TexturePtr pressed, Callback callback)
    : normal_(std::move(normal)), pressed_(std::move(pressed)), callback_(std::move(callback)) {
  // The member is read because the parameter has already been moved from. The button's size
  // follows the normal picture.
  setContentSize(normal_->size());
}

void MenuItemImage::setNormalImage(const std::string& file) {
  normal_ = TextureCache::instance().get(file);
  setContentSize(normal_->size());
  redrawIfShown();
}

void MenuItemImage::setSelectedImage(const std::string& file) {
  pressed_ = TextureCache::instance().get(file);
  redrawIfShown();
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // An item disabled during a press loses its pressed look, and itemAt() skips it when the finger
  // lifts, so its callback does not run.
  if (!enabled) setSelected(false);
}

void MenuItemImage::activate() {
  if (enabled_ && callback_) {
    // Replacing callback_ while it runs would destroy the function being executed, so a copy is
    // called.
    Callback keep = callback_;  // the callback may replace itself
    keep(this);
  }
}

void MenuItemImage::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  const Texture& t = selected_ ? *pressed_ : *normal_;
  Size s = t.size();
  // Either picture is drawn at the content size, so a pressed picture of other dimensions does not
  // change the button's size.
  renderer.drawTexture(t, Rect(0, 0, s.width, s.height), transform, getContentSize(), color);
}

Ptr<Menu> Menu::create() { return std::make_shared<Menu>(); }

Ptr<Menu> Menu::create(std::initializer_list<Ptr<MenuItemImage>> items) {
  auto menu = create();
  for (const auto& item : items) menu->addChild(item);
  return menu;
}

Menu::Menu() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
  listener_ = TouchOneByOneListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](const Touch& t) {
    if (!enabled_ || !isVisibleInTree()) return false;
    MenuItemImage* item = itemAt(t.getLocation());
    // Answering false leaves the touch unclaimed for other listeners.
    if (!item) return false;
    item->selected();
    selected_ = std::static_pointer_cast<MenuItemImage>(item->self());
    return true;
  };
  listener_->onTouchMoved = [this](const Touch& t) {
    MenuItemImage* now = itemAt(t.getLocation());
    // The handle does not keep the item alive, so lock() gives null if it was destroyed during the
    // touch.
    auto old = selected_.lock();
    if (old.get() == now) return;
    if (old) old->unselected();
    if (now) now->selected();
    if (now) {
      selected_ = std::static_pointer_cast<MenuItemImage>(now->self());
    } else {
      selected_.reset();
    }
  };
  listener_->onTouchEnded = [this](const Touch& t) {
    auto item = selected_.lock();
    // The selection is cleared before the callback can run, while the local pointer keeps the item
    // alive through activate().
    selected_.reset();
    if (!item) return;
    item->unselected();
    if (itemAt(t.getLocation()) == item.get()) item->activate();
  };
  addEventListener(listener_);
}

MenuItemImage* Menu::itemAt(Vec2 world) {
  const auto& kids = sortedChildren();
  // Goes from the last child to the first, so where items overlap the later one in sorted order
  // gets the touch. Children that are not menu items are passed over.
  for (size_t i = kids.size(); i-- > 0;) {
    auto* item = dynamic_cast<MenuItemImage*>(kids[i].get());
    if (item && item->isEnabled() && item->hitTest(world)) return item;
  }
  return nullptr;
}

}  // namespace engine
