#pragma once

// Klondike's magic popup, opened when the player wants magic and has none: a free daily claim of
// two, and one magic for each reward video, a few a day. An offer that cannot be taken again
// today is greyed and counts down to the next local midnight.

#include <array>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "table/table_popup.h"

class Klondike;

namespace klondike {

inline constexpr int kDailyOffer = 1, kVideoOffer = 2;
inline constexpr int kUpperSlot = 1, kLowerSlot = 2;
inline constexpr int kOfferSpent = 10;  // tag of a spent offer's button
inline constexpr int kDailyMagic = 2;

// The time left until the next local midnight, "hh:mm:ss" (midnight itself reads 24:00:00).
std::string countdownToMidnight(int hour, int minute, int second);

class MagicPopup : public table::TablePopup {
 public:
  explicit MagicPopup(Klondike& table);
  void open();  // MagicCreate
  void onTouch(engine::Vec2 p) override;
  bool onBackKey() override;
  // A magic video has paid: one more magic, one video fewer today.
  void afterMagicVideo();
  // Every frame once the popup has been built in this scene, also while it is hidden.
  void tick();

  engine::Ptr<engine::Sprite> magicPanel, magicCloseButton;
  std::array<engine::Ptr<engine::Sprite>, 3> magicBars, magicOfferButtons;           // [1..2]
  std::array<engine::Ptr<engine::Label>, 3> magicAmountLabels, magicNoteLabels;      // [1..2]

 private:
  void addOffer(int offer);
  // Puts an offer's bar and button into a slot, at once or over `seconds`.
  void place(int offer, int slot, float seconds);
  void spend(int offer);
  bool spent(int offer) const;
  void setNote(int offer, const std::string& text);

  Klondike& klondike_;
  bool built_ = false;
};

}  // namespace klondike
