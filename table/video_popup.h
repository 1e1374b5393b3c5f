#pragma once

// The reward-video popup: it asks before a reward video is shown, over the theme shop (kind 1,
// 20 coins) or over a game's magic popup (kind 2, one magic). The popup beneath stays open.

#include "engine/sprite.h"
#include "table/table_popup.h"

namespace table {

inline constexpr int kVideoForCoins = 1, kVideoForMagic = 2;
inline constexpr int kVideoCoins = 20;

class VideoPopup : public TablePopup {
 public:
  using TablePopup::TablePopup;
  void open(int kind);
  void onTouch(engine::Vec2 p) override;
  bool onBackKey() override;

  engine::Ptr<engine::Sprite> videoPanel, videoCloseButton, videoWatchButton;
};

}  // namespace table
