/*
 * Opens and closes the frame of a popup and keeps its flag in step with the table's. An opening
 * stops the clock, raises the flag and adds the dim and the panel at scale 0, which scaleIn() then
 * grows. A close either runs timed actions or takes effect at once. Delayed steps run on the
 * table, so they outlive the panel, and the opening count tells a late one whether its opening is
 * still the current one.
 */
#include "table/table_popup.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "table/table_scene.h"

namespace table {

TablePopup::TablePopup(TableScene& table) : table_(table) {}

TablePopup::~TablePopup() = default;

void TablePopup::setOpen(bool open) {
  // The flag changes first, because syncPopupFlag() reads it from every popup.
  open_ = open;
  table_.syncPopupFlag();
}

void TablePopup::markOpen() {
  table_.stopClock();
  // A new number makes any flag change still waiting from an earlier close void.
  ++openings_;
  setOpen(true);
}

void TablePopup::openFrame() {
  markOpen();
  if (popupLayer_) popupLayer_->removeFromParent();
  addLayers(BackgroundScale);
}

void TablePopup::addLayers(float dimScale) {
  const int z = table_.traits().popupZ;
  auto dim = engine::ColorLayer::create({0, 0, 0, kDimAlpha});
  dim->setPosition(0, 0);
  dim->setScale(dimScale);
  table_.addChild(dim, z);
  dimLayer_ = dim;
  popupLayer_ = engine::Layer::create();
  // The panel stays invisible until scaleIn() runs, so its content can be added first.
  popupLayer_->setScale(0);
  popupLayer_->setPosition(GameLayerPositionX, GameLayerPositionY);
  table_.addChild(popupLayer_, z);
}

void TablePopup::scaleIn() {
  popupLayer_->runAction(engine::EaseElasticInOut::create(engine::ScaleTo::create(kPopupScaleIn, 1.0f), kElasticPeriod));
  table_.setToucheOff(kPopupLock);
}

void TablePopup::clearFlagAfter(float seconds) {
  // Say opening 1 is closed and the popup reopens 0.2 s later as opening 2: at 0.5 s the captured
  // 1 no longer matches 2, and the flag stays up.
  const unsigned opening = openings_;
  table_.runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([this, opening] {
                                               // A reopening since owns the flag.
                                               if (opening == openings_) setOpen(false);
                                             })}));
}

void TablePopup::closeAnimated(std::function<void()> followUp) {
  clearFlagAfter(kCloseFlagDelay);
  if (popupLayer_) {
    popupLayer_->runAction(
        engine::Sequence::create({engine::DelayTime::create(kCloseFlagDelay), engine::ScaleTo::create(kCloseShrink, 0)}));
  }
  // The handle does not own the dim, which may already have gone with an instant close.
  if (auto dim = dimLayer_.lock()) {
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(kCloseDimDelay), engine::RemoveSelf::create()}));
  }
  if (followUp) {
    // Runs at 0.7 s, while the panel is still shrinking until 0.8 s.
    table_.runAction(
        engine::Sequence::create({engine::DelayTime::create(kCloseDimDelay), engine::CallFunc::create(std::move(followUp))}));
  }
}

void TablePopup::hideAtOnce() {
  if (popupLayer_) {
    // A scale-in still running would otherwise bring it back.
    popupLayer_->stopAllActions();
    popupLayer_->setScale(0);
  }
  if (auto dim = dimLayer_.lock()) dim->removeFromParent();
}

void TablePopup::closeInstant() {
  setOpen(false);
  hideAtOnce();
}

engine::Ptr<engine::Sprite> TablePopup::addSprite(const std::string& image, engine::Vec2 at, float scale, int z) {
  auto sprite = engine::Sprite::create(image);
  sprite->setPosition(at);
  sprite->setScale(scale);
  // Needs the panel layer, so addLayers() must have run before.
  popupLayer_->addChild(sprite, z);
  return sprite;
}

bool TablePopup::hit(const engine::Node* node, engine::Vec2 p) {
  // The bounding box is in the parent's space, which is why `p` must be in the panel layer's.
  return node && node->isVisible() && node->getBoundingBox().containsPoint(p);
}

void TablePopup::press(engine::Node& node) {
  TableScene::pressSound();
  TableScene::jellyEffect(node);
}

}  // namespace table
