/*
 * Keeps the tree of nodes: who owns whom, where a node sits in its parent, whether it runs and how
 * it is drawn. Insertion ends in insertChild and removal in detachChild, which keep the parent
 * link, the running flag and the cached drawing order in step. A change to what is shown asks for
 * a frame only if the climb to the root ends at the running scene. Actions and timers live in
 * singletons that are handed the raw node pointer, so cleanup and the destructor withdraw them
 * there.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes, so no two siblings share a number and the z sort has no ties,
// which std::sort could leave in either order.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// Has static lifetime because describeTexture and describeText return a reference to it.
const std::string kNoText;

// Far outside any layout: what a point converts to through a transform that cannot be inverted.
constexpr Vec2 kNowhere{-1.0e9f, -1.0e9f};

}  // namespace

// Whether `node` (null: none) is drawn: it and every ancestor visible, the root the scene shown.
bool Node::drawsInPicture(const Node* node) {
  // Stays null for a null argument, so that case gives false even while no scene is running.
  const Node* root = nullptr;
  for (; node; node = node->parent_) {
    if (!node->visible_) return false;
    root = node;
  }
  return root && root == Director::instance().getRunningScene();
}

void Node::redrawIfShown() const {
  if (drawsInPicture(this)) markRedraw();
}

// Asks about the parent, not this node: once visible_ is false, drawsInPicture(this) fails, and
// the frame that takes the node off the screen would not be requested.
void Node::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // Shown or hidden, the node changes the picture when its parent is in it.
  if (parent_ ? drawsInPicture(parent_) : this == Director::instance().getRunningScene()) markRedraw();
}

Ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
  // Children outlive their link to this node only through outside handles.
  for (const NodePtr& child : children_) child->parent_ = nullptr;
  // Entries left in either manager would refer to a node that no longer exists.
  ActionManager::instance().removeAllFor(this);
  Scheduler::instance().removeAllFor(this);
  for (const auto& l : listeners_) l->detach();
}

// --- Tree ---------------------------------------------------------------------------------------

void Node::addChild(NodePtr child) {
  // Read in a statement of its own: inside the call, the argument could be moved from before
  // child->z_ is evaluated.
  int z = child ? child->z_ : 0;
  insertChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z) { insertChild(std::move(child), z); }

void Node::addChild(NodePtr child, int z, int tag) {
  // Set before insertion so that an onEnter override already sees the tag. A child that
  // insertChild refuses keeps it as well.
  if (child) child->tag_ = tag;
  insertChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, const std::string& name) {
  if (child) child->name_ = name;
  insertChild(std::move(child), z);
}

void Node::insertChild(NodePtr child, int z) {
  if (!child) {
    log("addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    log("addChild: the node already has a parent; ignored");
    return;
  }
  // A child without a parent can still be the root of this very tree. Linking it here would close
  // a loop, and the walks along parent_ would not end.
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      log("addChild: a node cannot be added below itself; ignored");
      return;
    }
  }
  child->parent_ = this;
  child->z_ = z;
  // The newest number places the child after its equal-z siblings: beside arrivals 4 and 7 it gets
  // 8 or more and is drawn last of the three.
  child->arrival_ = nextArrival();
  Node* raw = child.get();
  children_.push_back(std::move(child));
  sortDirty_ = true;
  if (raw->visible_) redrawIfShown();
  // Comes last, when parent, z and ownership are in place, so an onEnter override can reach the
  // scene or change the tree.
  if (running_) raw->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
  NodePtr child = children_[index];  // alive until the end of this call
  // The child stays linked during onExit and cleanup, so their overrides can still use getParent
  // and getScene.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may have changed the children; find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  // The drawing order must not keep the child alive either.
  sorted_.clear();
  sortDirty_ = true;
  if (child->visible_) redrawIfShown();
}

// The parent may hold the last reference. Then this node is destroyed before the call returns, and
// the caller must not touch it again.
void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, cleanup);
      return;
    }
  }
}

// Takes out the first match among the direct children, in insertion order; others with the same
// tag stay.
void Node::removeChildByTag(int tag, bool cleanup) {
  if (NodePtr c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (NodePtr c = getChildByName(name)) removeChild(c.get(), cleanup);
}

// Works from the back so that the erase normally shifts nothing, and tests for emptiness again
// after each removal, so children added by an onExit override go too.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

NodePtr Node::getChildByTag(int tag) const {
  for (const NodePtr& c : children_) {
    if (c->tag_ == tag) return c;
  }
  return nullptr;
}

NodePtr Node::getChildByName(std::string_view name) const {
  for (const NodePtr& c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

// Climbs to the root; the cast gives null when that root is not a Scene. A scene asked about
// itself returns itself.
Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Takes a new arrival number even when z is unchanged: with A and B both at 0 and B on top,
// A->setLocalZOrder(0) puts A on top.
void Node::setLocalZOrder(int z) {
  z_ = z;
  arrival_ = nextArrival();
  if (parent_) parent_->sortDirty_ = true;
  redrawIfShown();
}

// Sorts a copy, since children_ must keep insertion order for getChildren and the lookups. The
// reference shows new contents after a later change and sort.
const std::vector<NodePtr>& Node::sortedChildren() {
  if (sortDirty_ || sorted_.size() != children_.size()) {
    sorted_ = children_;  // reuses the capacity once it has grown
    std::sort(sorted_.begin(), sorted_.end(), [](const NodePtr& a, const NodePtr& b) {
      return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    sortDirty_ = false;
  }
  return sorted_;
}

// --- Geometry -----------------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
  // p' = position (+ anchor when the anchor is ignored for the position) + R * S * (p - anchor)
  const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  const double radians = rotation_ * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(radians));
  const float sn = static_cast<float>(std::sin(radians));
  // Clockwise in a y-up space.
  Affine t;
  // At 90 degrees and scale 1, a and d are about 0, b is -1 and c is 1, so the point (1, 0) goes
  // to (0, -1): a clockwise turn.
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  Vec2 base = ignoreAnchor_ ? position_ + anchorPts : position_;
  // The translation makes the anchor land on base. With content 100 x 50, anchor (0.5, 0.5), scale
  // 2 and position (10, 20), tx is 10 - 100 = -90 and ty is 20 - 50 = -30; the anchor point (50,
  // 25) then maps back to (10, 20).
  t.tx = base.x - (t.a * anchorPts.x + t.c * anchorPts.y);
  t.ty = base.y - (t.b * anchorPts.x + t.d * anchorPts.y);
  return t;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Parents multiply from the left, so a point passes through the node's own transform first and
  // the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  Affine t = getNodeToWorldTransform();
  if (!t.invertible()) return kNowhere;
  return t.inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

bool Node::hitTest(Vec2 worldPoint) const {
  // The node's own scale has to be tested here, because the conversion below goes only through the
  // ancestors' transforms.
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_ || n->scaleX_ == 0 || n->scaleY_ == 0) return false;
  }
  // getBoundingBox is in the parent's space, so the point must be too. For a root that space is
  // the world itself.
  Vec2 p = parent_ ? parent_->convertToNodeSpace(worldPoint) : worldPoint;
  return getBoundingBox().containsPoint(p);
}

// --- Actions ------------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
  if (!action) {
    log("runAction: null action ignored");
    return nullptr;
  }
  if (action->isRunning() || action->getTarget()) {
    log("runAction: the action is already running; create a new one");
    return nullptr;
  }
  // Taken before the move empties the pointer. The caller gets no ownership, so the result is good
  // only while something else holds the action.
  Action* raw = action.get();
  ActionManager::instance().add(this, std::move(action));
  return raw;
}

void Node::stopAllActions() { ActionManager::instance().removeAllFor(this); }
void Node::stopAction(Action* action) { ActionManager::instance().remove(this, action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getByTag(this, tag); }
size_t Node::getNumberOfRunningActions() const { return actionCount_; }

// --- Timers -------------------------------------------------------------------------------------

void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
  // Repeat 0 means a single call, so the interval of 0 plays no part and the delay alone sets the
  // time.
  Scheduler::instance().schedule(this, key, std::move(fn), 0, 0, secondsToTicks(delay));
}

void Node::schedule(TimerCallback fn, float interval, unsigned repeat, float delay, const std::string& key) {
  Scheduler::instance().schedule(this, key, std::move(fn), secondsToTicks(interval), repeat, secondsToTicks(delay));
}

void Node::schedule(TimerCallback fn, float interval, const std::string& key) {
  schedule(std::move(fn), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback fn, const std::string& key) { schedule(std::move(fn), 0, kRepeatForever, 0, key); }

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { Scheduler::instance().removeAllFor(this); }
void Node::scheduleUpdate() { Scheduler::instance().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

// --- Input --------------------------------------------------------------------------------------

void Node::addEventListener(std::shared_ptr<EventListener> listener) {
  if (!listener) return;
  if (listener->owner()) {
    log("addEventListener: the listener already belongs to a node; ignored");
    return;
  }
  listener->attach(this);
  listeners_.push_back(std::move(listener));
}

// Detaches before erasing, because the vector may hold the last reference to the listener.
void Node::removeEventListener(EventListener* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  (*it)->detach();
  listeners_.erase(it);
}

// --- Life cycle ---------------------------------------------------------------------------------

void Node::onEnter() { setRunningTree(true); }
// An override of onEnter or onExit must call the base version, or running_ and the subtree keep
// their old state.
void Node::onExit() { setRunningTree(false); }

// The flag changes before the loop, so a child added by an override during entry is entered by
// insertChild at once and then skipped here by the comparison.
void Node::setRunningTree(bool running) {
  running_ = running;
  // By index: an override of onEnter/onExit may add or remove children.
  for (size_t i = 0; i < children_.size(); ++i) {
    // A copy of the pointer keeps the child alive if its override removes it from the tree.
    NodePtr c = children_[i];
    if (c->running_ == running) continue;
    if (running) {
      c->onEnter();
    } else {
      c->onExit();
    }
  }
}

// Children and listeners stay attached: a node that is removed and added again keeps its input but
// needs its actions and timers started anew.
void Node::cleanup() {
  ActionManager::instance().removeAllFor(this);
  Scheduler::instance().removeAllFor(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- Drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) {
  if (!visible_) return;
  const Affine world = parentTransform * getNodeToParentTransform();
  const uint8_t opacity = mulChannel(opacity_, parentOpacity);
  const Color3B color{mulChannel(color_.r, parentColor.r), mulChannel(color_.g, parentColor.g),
                      mulChannel(color_.b, parentColor.b)};
  // Without cascading, children receive what this node got from its parent, so tints from further
  // up still reach them.
  const bool cascade = cascadesToChildren();
  const uint8_t childOpacity = cascade ? opacity : parentOpacity;
  const Color3B childColor = cascade ? color : parentColor;
  // A reference into the cache, used until the end of this call: draw and the children's visits
  // must not add, remove or re-sort children of this node.
  const std::vector<NodePtr>& kids = sortedChildren();
  size_t i = 0;
  // Sorting puts negative z first. For -2, -1, 0, 3 this loop stops at i = 2, the node draws
  // itself, and the second loop goes on with 0 and 3.
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, world, childOpacity, childColor);
  draw(renderer, world, Color4B{color.r, color.g, color.b, opacity});
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, childOpacity, childColor);
}

const std::string& Node::describeTexture() const { return kNoText; }
const std::string& Node::describeText() const { return kNoText; }

}  // namespace engine
