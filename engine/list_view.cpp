/*
 * Scrolls a stack of items by moving one inner node behind a clip of the view's size. Adding items
 * or changing padding, margin or size runs relayout(), which places the items and limits offset_
 * to the new range. Drags and wheel turns both end in scrollBy(), which changes offset_, and
 * placeInner() turns that into the inner node's position. Scrolling also shows the bar, which a
 * scheduled call hides again.
 */
#include "engine/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"

namespace engine {
namespace {
const std::string kHideBarKey = "scrollBarHide";
}

Ptr<ListView> ListView::create(Size viewSize) { return std::make_shared<ListView>(viewSize); }

ListView::ListView(Size viewSize) : inner_(Node::create()) {
  setAnchorPoint({0, 0});
  // The base version is called so that no layout runs yet; relayout() follows once the inner node
  // and listeners are in place.
  Node::setContentSize(viewSize);
  inner_->setAnchorPoint({0, 0});
  insertChild(inner_, 0);
  listener_ = TouchOneByOneListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](const Touch& t) {
    return touchEnabled_ && isVisibleInTree() && contains(t.getLocation());
  };
  listener_->onTouchMoved = [this](const Touch& t) {
    // Both points are converted to the list's own space, so the content follows the finger even
    // when the list is scaled or turned.
    float dy = convertToNodeSpace(t.getLocation()).y - convertToNodeSpace(t.getPreviousLocation()).y;
    scrollBy(dy);
  };
  listener_->onTouchEnded = [this](const Touch&) {
    // Lifting the finger starts the hide delay from that moment if the bar is still showing.
    if (barShown_) showBar();
  };
  addEventListener(listener_);
  wheel_ = WheelListener::create();
  wheel_->onWheel = [this](Vec2 at, float notches) {
    if (!touchEnabled_ || !isVisibleInTree() || !contains(at)) return false;
    // A turn away from the user brings the top of the content back into view.
    scrollBy(-notches * getWheelStep());
    // The wheel counts as handled even when the list is already at an end, so no listener beneath
    // scrolls instead.
    return true;
  };
  addEventListener(wheel_);
  relayout();
}

bool ListView::contains(Vec2 world) const {
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

void ListView::setContentSize(Size s) {
  Node::setContentSize(s);
  if (inner_) relayout();
}

void ListView::pushBackItem(NodePtr item) {
  if (!item) return;
  // items_ keeps the stacking order for relayout(). The pointer is copied here because the next
  // line moves it away.
  items_.push_back(item);
  inner_->addChild(std::move(item));
  relayout();
}

void ListView::removeAllItems() {
  inner_->removeAllChildren();
  items_.clear();
  relayout();
}

void ListView::setPadding(float left, float top, float right, float bottom) {
  padLeft_ = left;
  padTop_ = top;
  padRight_ = right;
  padBottom_ = bottom;
  relayout();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  relayout();
}

// Stacks the items downwards. With a view 100 high, paddings of 5, a margin of 10 and items of 60
// and 50, the content is 130 high: the first item spans 125 to 65, the second 55 to 5, and the
// largest offset is 30.
void ListView::relayout() {
  float stack = padTop_ + padBottom_;
  for (size_t i = 0; i < items_.size(); ++i) {
    stack += items_[i]->getBoundingBox().size.height + (i > 0 ? margin_ : 0);
  }
  const Size view = getContentSize();
  // Content shorter than the view is stretched to it, so a few items still start at the top.
  contentHeight_ = std::max(stack, view.height);
  inner_->setContentSize({view.width, contentHeight_});
  // Lay the items out from the top of the content.
  float top = contentHeight_ - padTop_;
  for (const NodePtr& item : items_) {
    Rect box = item->getBoundingBox();
    // Shifting by the bounding box makes the placement independent of an item's anchor and scale.
    Vec2 shift{padLeft_ - box.getMinX(), top - box.getMaxY()};
    item->setPosition(item->getPosition() + shift);
    top -= box.size.height + margin_;
  }
  // Removing items can shorten the content below the old offset, so it is brought back into range.
  offset_ = std::clamp(offset_, 0.0f, getMaxScrollOffset());
  placeInner();
}

float ListView::getMaxScrollOffset() const { return std::max(0.0f, contentHeight_ - getContentSize().height); }

// At offset 0 the content's top edge meets the view's top; at the largest offset the inner node is
// at y 0 and its bottom edge shows.
void ListView::placeInner() { inner_->setPosition(0, offset_ - getMaxScrollOffset()); }

void ListView::jumpToTop() {
  offset_ = 0;
  placeInner();
}

void ListView::jumpToBottom() {
  offset_ = getMaxScrollOffset();
  placeInner();
}

void ListView::scrollBy(float dy) {
  float next = std::clamp(offset_ + dy, 0.0f, getMaxScrollOffset());
  if (next != offset_) {
    offset_ = next;
    placeInner();
  }
  // The bar also appears when the offset did not change, as when pulling at an end.
  showBar();
}

float ListView::getWheelStep() const { return std::cbrt(getContentSize().height * getContentSize().height); }

void ListView::showBar() {
  setShown(barShown_, getMaxScrollOffset() > 0);
  if (barShown_) scheduleOnce([this](float) { setShown(barShown_, false); }, barHide_, kHideBarKey);
}

void ListView::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) {
  // Leaving before pushClip() keeps pushes and pops paired.
  if (!isVisible()) return;
  const Affine world = parentTransform * getNodeToParentTransform();
  const Size view = getContentSize();
  renderer.pushClip(world.applyToRect(Rect(0, 0, view.width, view.height)));
  Node::visit(renderer, parentTransform, parentOpacity, parentColor);
  if (barShown_ && contentHeight_ > 0) {
    // The bar's share of the view equals the view's share of the content: a view of 100 over
    // content of 400 gives a bar 25 high with 75 left to travel. It is drawn after the children,
    // so it lies over the items.
    float barHeight = view.height * view.height / contentHeight_;
    float travel = view.height - barHeight;
    float y = travel * (1.0f - offset_ / getMaxScrollOffset());
    Affine at = world * Affine{1, 0, 0, 1, view.width - barWidth_, y};
    uint8_t alpha = mulChannel(mulChannel(barOpacity_, getOpacity()), parentOpacity);
    renderer.drawRect(at, {barWidth_, barHeight}, {barColor_.r, barColor_.g, barColor_.b, alpha});
  }
  renderer.popClip();
}

}  // namespace engine
