#pragma once

// The two popups that end in the restart chain: the new-game popup (HUD button 4) with a new
// deal, a new deal from the rank-grouped deck and a replay of the same deal; and the no-move
// popup (the hint search found nothing) with a new deal and a replay, in a table with a magic
// power first that.

#include <array>

#include "engine/label.h"
#include "engine/sprite.h"
#include "table/table_popup.h"

namespace table {

inline constexpr int kNewDeal = 1, kRankDeal = 2, kReplay = 3;  // `newGameChoice`
inline constexpr float kChoiceRestartDelay = 0.5f;                // the new-game choice's restart

class NewGamePopup : public TablePopup {
 public:
  using TablePopup::TablePopup;
  void open();
  void onTouch(engine::Vec2 p) override;
  bool onBackKey() override;

  engine::Ptr<engine::Sprite> newGamePanel, newGameCloseButton;
  std::array<engine::Ptr<engine::Sprite>, 4> newGameButtons;  // [1..3]

 private:
  void choose(int k);
};

class NoMovePopup : public TablePopup {
 public:
  using TablePopup::TablePopup;
  void open();
  void onTouch(engine::Vec2 p) override;
  bool onBackKey() override;

  engine::Ptr<engine::Sprite> noMovePanel, noMoveCloseButton;
  engine::Ptr<engine::Label> noMoveLabel;
  std::array<engine::Ptr<engine::Sprite>, 4> noMoveButtons;  // [1..3]

 private:
  void magicButton();
};

}  // namespace table
