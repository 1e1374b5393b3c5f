#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/node.h"

namespace engine {

// A vertical list, clipped to its size, scrolled by dragging or by the mouse wheel over it (no
// bounce: the content stops at either end). Items are stacked from the top, each by its bounding
// box, left-aligned at the left padding. It swallows every touch that begins inside it, before
// the scene's all-at-once listeners see it. A scroll bar shows while scrolling and hides a while
// after.
class ListView : public Node {
 public:
  static constexpr float kDefaultScrollBarHide = 1.0f;
  static Ptr<ListView> create(Size viewSize);
  explicit ListView(Size viewSize);

  void pushBackItem(NodePtr item);
  void removeAllItems();
  const std::vector<NodePtr>& getItems() const { return items_; }
  void setPadding(float left, float top, float right, float bottom);
  void setItemsMargin(float margin);
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }

  void setScrollBarColor(Color3B color) { setShown(barColor_, color); }
  void setScrollBarWidth(float width) { setShown(barWidth_, width); }
  void setScrollBarOpacity(uint8_t opacity) { setShown(barOpacity_, opacity); }
  void setScrollBarAutoHideTime(float seconds) { barHide_ = seconds; }
  bool isScrollBarShown() const { return barShown_; }

  // 0 shows the top of the content; grows as the content moves up, up to getMaxScrollOffset().
  float getScrollOffset() const { return offset_; }
  float getMaxScrollOffset() const;
  void jumpToTop();
  void jumpToBottom();
  void scrollBy(float dy);
  // How far one notch of the wheel scrolls: as desktop toolkits do, the view's height to the
  // power 2/3 (about 97 units for a list 950 high), so a long view moves more per notch but
  // never a whole page.
  float getWheelStep() const;

  // The node that holds the items (moves as the list scrolls).
  Node* getInnerContainer() const { return inner_.get(); }

  void setContentSize(Size s) override;
  void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) override;

 private:
  void relayout();
  void placeInner();
  void showBar();
  bool contains(Vec2 world) const;

  NodePtr inner_;
  std::vector<NodePtr> items_;
  std::shared_ptr<TouchOneByOneListener> listener_;
  std::shared_ptr<WheelListener> wheel_;
  float padLeft_ = 0, padTop_ = 0, padRight_ = 0, padBottom_ = 0;
  float margin_ = 0;
  float contentHeight_ = 0;
  float offset_ = 0;
  bool touchEnabled_ = true;
  Color3B barColor_{128, 128, 128};
  float barWidth_ = 4;
  uint8_t barOpacity_ = 255;
  float barHide_ = kDefaultScrollBarHide;
  bool barShown_ = false;
};

}  // namespace engine
