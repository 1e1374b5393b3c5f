#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/redraw.h"

namespace engine {

class Action;
class EventListener;
class Node;
class Renderer;
class Scene;

// Nodes are shared-owned: a parent owns its children, code outside the tree holds a NodePtr (keeps
// the node alive) or a Handle (std::weak_ptr: never dangles, reads empty once the node is gone).
using NodePtr = std::shared_ptr<Node>;
template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using Handle = std::weak_ptr<T>;
using ActionPtr = std::shared_ptr<Action>;

using TimerCallback = std::function<void(float dt)>;
inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public std::enable_shared_from_this<Node> {
 public:
  static Ptr<Node> create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- Tree -----------------------------------------------------------------------------------
  void addChild(NodePtr child);
  void addChild(NodePtr child, int z);
  void addChild(NodePtr child, int z, int tag);
  void addChild(NodePtr child, int z, const std::string& name);
  // Removing with cleanup stops the actions and timers of the node and all its descendants at
  // once; none of their pending callbacks fire. Without an owner it is a no-op.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getParent() const { return parent_; }
  // In insertion order; drawing sorts by z (equal z: insertion order, later on top).
  const std::vector<NodePtr>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  NodePtr getChildByTag(int tag) const;
  NodePtr getChildByName(std::string_view name) const;
  // The scene this node is in, or null.
  Scene* getScene() const;
  NodePtr self() { return shared_from_this(); }

  // --- Properties -----------------------------------------------------------------------------
  // Every setter of what the picture shows asks for a redraw when the value really changes and
  // the node is in the picture (see redrawIfShown).
  void setPosition(Vec2 p) { setShown(position_, p); }
  void setPosition(float x, float y) { setShown(position_, {x, y}); }
  void setPositionX(float x) { setShown(position_.x, x); }
  void setPositionY(float y) { setShown(position_.y, y); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  // Normalised: (0, 0) lower-left, (1, 1) upper-right of the content.
  void setAnchorPoint(Vec2 a) { setShown(anchor_, a); }
  Vec2 getAnchorPoint() const { return anchor_; }
  // When set, the position places the lower-left corner of the content, while scale and
  // rotation still turn about the anchor (layers and scenes).
  void setIgnoreAnchorPointForPosition(bool ignore) { setShown(ignoreAnchor_, ignore); }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size s) { setShown(contentSize_, s); }
  Size getContentSize() const { return contentSize_; }

  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    setShown(scaleX_, sx);
    setShown(scaleY_, sy);
  }
  void setScaleX(float s) { setShown(scaleX_, s); }
  void setScaleY(float s) { setShown(scaleY_, s); }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise positive. Kept in double so that relative rotations sum exactly.
  void setRotation(float degrees) { setShown(rotation_, static_cast<double>(degrees)); }
  float getRotation() const { return static_cast<float>(rotation_); }
  double getRotationExact() const { return rotation_; }
  void setRotationExact(double degrees) { setShown(rotation_, degrees); }

  void setVisible(bool v);
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { setShown(opacity_, o); }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B c) { setShown(color_, c); }
  Color3B getColor() const { return color_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  // Changing the z at run time puts the node on top of its equal-z siblings.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }

  // --- Geometry -------------------------------------------------------------------------------
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  // Through every ancestor, the scene's own scale included. A transform that cannot be inverted
  // (some scale 0 on the way) gives a far-away point that hits nothing.
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The content rectangle in the parent's space (own content only, not the children).
  Rect getBoundingBox() const;
  // Whether a point (world space) falls on this node: its bounding box holds the point converted
  // into the parent's space, and neither it nor an ancestor is hidden or at scale 0.
  bool hitTest(Vec2 worldPoint) const;
  // Visible with every ancestor.
  bool isVisibleInTree() const;

  // --- Actions --------------------------------------------------------------------------------
  // Runs from the next frame's action step. Returns the action (for stopAction).
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- Timers ---------------------------------------------------------------------------------
  // Scheduling a key that is pending re-arms it: one pending call, the new delay and callback.
  // The callback receives the seconds since it was scheduled or last called (never 0).
  void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
  // Calls after `delay` (or after one interval when delay is 0), then every `interval` seconds,
  // 1 + repeat times in all (kRepeatForever: without end). Interval 0 with no delay: every frame.
  void schedule(TimerCallback fn, float interval, unsigned repeat, float delay, const std::string& key);
  void schedule(TimerCallback fn, float interval, const std::string& key);
  // Every frame, in the per-frame step.
  void schedule(TimerCallback fn, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame in the per-frame step.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // --- Input ----------------------------------------------------------------------------------
  // The listener serves while this node is in the running scene; it goes with the node.
  void addEventListener(std::shared_ptr<EventListener> listener);
  void removeEventListener(EventListener* listener);
  const std::vector<std::shared_ptr<EventListener>>& getEventListeners() const { return listeners_; }

  // --- Life cycle -----------------------------------------------------------------------------
  // In a scene that is shown (running and not covered). Actions, timers and listeners of a node
  // that is not running stand still.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and timers of this node and its descendants.
  virtual void cleanup();

  // --- Drawing and inspection -----------------------------------------------------------------
  // Draws the subtree: children with z < 0, this node, children with z >= 0.
  virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor);
  virtual void draw(Renderer& renderer, const Affine& transform, Color4B color) {}
  // The image or the text a node shows (for lookups); empty when none.
  virtual const std::string& describeTexture() const;
  virtual const std::string& describeText() const;
  // Children in drawing order (sorts when needed).
  const std::vector<NodePtr>& sortedChildren();

 protected:
  // Stores a value the picture shows; a change asks for a redraw (setting the same value again,
  // as an action at its end or a per-frame update does, draws nothing).
  template <class T>
  void setShown(T& field, const T& value) {
    if (field == value) return;
    field = value;
    redrawIfShown();
  }
  // Asks for a redraw when this node is in the picture: it and every ancestor visible, under the
  // scene the director draws. A change anywhere else shows only once something brings the node
  // into the picture (showing it or an ancestor, adding it, a scene change), and that asks for
  // its own redraw; so a hidden button's endless pulse draws nothing.
  void redrawIfShown() const;
  // Whether this node's opacity and colour reach its children.
  virtual bool cascadesToChildren() const { return true; }
  // Lets subclasses keep a private child that is not in getChildren()'s public meaning.
  void insertChild(NodePtr child, int z);

 private:
  friend class ActionManager;
  friend class Scheduler;
  static bool drawsInPicture(const Node* node);
  void detachChild(size_t index, bool cleanup);
  void setRunningTree(bool running);

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::vector<NodePtr> sorted_;
  bool sortDirty_ = false;
  uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_{0.5f, 0.5f};
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  bool running_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = -1;
  int z_ = 0;
  std::string name_;

  std::vector<std::shared_ptr<EventListener>> listeners_;
  // Bookkeeping of the action manager and the scheduler (so that a node without entries skips
  // their scans on removal).
  uint32_t actionCount_ = 0;
  uint32_t timerCount_ = 0;
};

}  // namespace engine
