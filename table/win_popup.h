#pragma once

// The win popup: the score, the time, the moves and the high score of the won game, 10 coins, the
// ad break, and one button that leads home. Nothing else on the table takes a touch while it is
// open, and the back key does nothing.

#include "engine/particles.h"
#include "engine/sprite.h"
#include "table/table_popup.h"

namespace table {

inline constexpr int kWinCoins = 10;

class WinPopup : public TablePopup {
 public:
  using TablePopup::TablePopup;
  void open();
  void onTouch(engine::Vec2 p) override;
  bool onBackKey() override { return false; }

  engine::Ptr<engine::Sprite> winButton, highScoreBadge;
  engine::Ptr<engine::ParticleSystem> winParticles;

 private:
  void addRows();
};

}  // namespace table
