#pragma once

// The frame every popup of a table is built on: a black dimming layer over the table, a panel
// layer that scales in with an elastic ease, the popup's own open flag, the clock stopped while it
// is open, and two ways of closing (animated, or at once). A popup is a small object owned by
// its table; the table hands it the touches while it is the first open popup in the table's
// order, and the back key likewise.
//
// The table keeps the global `isPoppupOpen` equal to "some popup of this table is open": every
// change of a flag goes through setOpen().

#include <cstdint>
#include <functional>
#include <string>

#include "engine/color_layer.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace table {

class TableScene;

inline constexpr uint8_t kDimAlpha = 170;
inline constexpr float kPopupScaleIn = 0.2f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kPopupLock = 0.5f;
// The animated close: the flags clear at 0.5 s, the panel shrinks from 0.5 s to 0.8 s, the dim
// goes at 0.7 s and the follow-up step runs then.
inline constexpr float kCloseFlagDelay = 0.5f;
inline constexpr float kCloseShrink = 0.3f;
inline constexpr float kCloseDimDelay = 0.7f;
inline constexpr float kCloseClockDelay = 1.0f;

class TablePopup {
 public:
  explicit TablePopup(TableScene& table);
  virtual ~TablePopup();
  TablePopup(const TablePopup&) = delete;
  TablePopup& operator=(const TablePopup&) = delete;

  bool isOpen() const { return open_; }
  // A touch while this popup has them; `p` is in the popup layer's space.
  virtual void onTouch(engine::Vec2 p) = 0;
  // The back key while this popup is the first open one: closes it at once. False when the back
  // key does nothing here.
  virtual bool onBackKey() = 0;

  engine::Layer* popupLayer() const { return popupLayer_.get(); }
  engine::ColorLayer* dimLayer() const { return dimLayer_.lock().get(); }

 protected:
  // The opening: the clock stops, the flag is set, the panel layer of an earlier opening goes,
  // and a new dim and a new panel layer (at scale 0) are added at the table's popup z-order.
  void openFrame();
  // Only the clock and the flag of the opening.
  void markOpen();
  // A new dim (at `dimScale`) and a new panel layer (at scale 0) at the table's popup z-order.
  void addLayers(float dimScale);
  // The panel layer scales in (elastic, 0.2 s) and touches are locked for 0.5 s.
  void scaleIn();
  // The animated close; `followUp` runs on the table's own timeline 0.7 s from now, so it runs
  // even when the back key has closed the popup at once in the meantime.
  void closeAnimated(std::function<void()> followUp = {});
  // The instant close: flag down, panel at scale 0, dim removed, all at once.
  void closeInstant();
  // Only the panel and the dim of the instant close; the flag is the caller's.
  void hideAtOnce();
  void setOpen(bool open);
  // The flag goes down `seconds` from now, unless the popup has been opened again meanwhile.
  void clearFlagAfter(float seconds);

  // A sprite on the panel layer.
  engine::Ptr<engine::Sprite> addSprite(const std::string& image, engine::Vec2 at, float scale = 1, int z = 0);
  // Whether `node` (a child of the panel layer) is hit at `p`.
  static bool hit(const engine::Node* node, engine::Vec2 p);
  static void press(engine::Node& node);  // the press sound and the press effect

  TableScene& table_;
  engine::Ptr<engine::Layer> popupLayer_;
  engine::Handle<engine::ColorLayer> dimLayer_;

 private:
  bool open_ = false;
  unsigned openings_ = 0;  // a close's delayed flag change belongs to the opening it closed
};

}  // namespace table
