#pragma once

// Where the Pyramid table puts things, as fractions of the visible design area
// (`ViewResolutionSize`, 640 x 1136 or larger) or in design units, and the timings of its
// animations. Pyramid x and y positions are whole numbers, truncated at every step.

#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"

namespace pyramid {

inline constexpr float kCardScale = 0.7f;  // cardScaleX and cardScaleY
inline constexpr int kRowSpacing = 55;     // between two rows of the pyramid

// The pyramid: the apex at (trunc(0.48 W), trunc(0.81 H)); a row's cards 0.14 W apart, each row
// starting 0.066 W further left and `kRowSpacing` lower.
inline constexpr float kApexX = 0.48f, kApexY = 0.81f;
inline constexpr float kCardStepX = 0.14f, kRowShiftX = 0.066f;

// The board below the pyramid.
inline constexpr engine::Vec2 kStockAt{0.24f, 0.35f};
inline constexpr engine::Vec2 kWasteAt{0.68f, 0.35f};
inline constexpr float kPileBaseScale = 1.44f;
inline constexpr engine::Vec2 kArrowAt{0.45f, 0.35f};
inline constexpr engine::Vec2 kDrawGlowAt{0.47f, 0.196f};
inline constexpr engine::Vec2 kDrawButtonAt{0.47f, 0.194f};
inline constexpr engine::Vec2 kRecycleLabelAt{32, 42};  // in the stock base's own space
inline constexpr float kRecycleLabelSize = 35;
inline constexpr engine::Color4B kRecycleLabelColor{185, 199, 193, 255};
inline constexpr int kWasteBaseTag = 1;

// The deal: card id leaves the stock at 1 + 0.1 id s and flies 0.1 s; at 4 s the cards turn
// (0.1 s each half), the resumable flag is set and the first snapshot taken; touches and the
// clock come back 3 s later, the back key 4 s later.
inline constexpr float kDealFirstCard = 1.0f, kDealCardStep = 0.1f, kDealFly = 0.1f;
inline constexpr float kDealEnd = 4.0f, kResumableDelay = 4.0f;
inline constexpr float kDealFlipHalf = 0.1f;
inline constexpr float kDealLock = 3.0f, kDealClockDelay = 3.0f, kDealKeypadDelay = 4.0f;
inline constexpr float kSetUpKeypadDelay = 1.0f, kRestoreKeypadDelay = 2.0f;

// Touches: a finger that travels more than 50 units drags; a drop looks at a 10 x 10 area right
// of and above the finger.
inline constexpr float kDragThreshold = 50;
inline constexpr float kDropArea = 10;
inline constexpr int kDraggedZ = 999;
inline constexpr int kFlyingZ = 100;
inline constexpr float kReturnSeconds = 0.1f, kRefusedLock = 0.5f;

// A removal: a tapped card slides 0.3 s onto its partner; both fly two stages of 0.5 s (up and
// aside by 100 x 150 spinning to 720 degrees, then down off the table spinning back to -720);
// the points at 0.5 s, the snapshot at 1.0 s, the win test at 1.2 s.
inline constexpr float kTapSlide = 0.3f;
inline constexpr float kFlightStage = 0.5f;
inline constexpr engine::Vec2 kFlightAside{100, 150};
inline constexpr float kFlightBottomY = -200;
inline constexpr float kFlightTurn = 720;
inline constexpr float kScoreDelay = 0.5f, kRemovalSnapshot = 1.0f, kWinTestDelay = 1.2f, kWinTestLock = 0.3f;
inline constexpr float kTurnUpDelay = 0.3f, kTurnUpHalf = 0.05f;

// Points: "+50" rises 100 units in 0.5 s; a row clear shows "RowClear.png" and its bonus at
// (0.5 W, 0.5 H + 55 per row above row 7).
inline constexpr float kPointsSeconds = 0.5f, kPointsRise = 100;
inline constexpr engine::Vec2 kRowClearAt{0.5f, 0.5f};
inline constexpr float kRowClearWait = 0.3f, kRowClearGrow = 0.2f, kRowClearHold = 0.5f, kRowClearShrink = 0.2f;
inline constexpr float kBlastStart = 0.3f, kBlastLength = 0.5f;
inline constexpr float kBonusWait = 1.2f, kBonusGrow = 0.1f, kBonusHold = 0.3f, kBonusShrink = 0.1f;
inline constexpr int kEffectZ = 1000;

// The draw button: the draw 0.2 s after the press; the card slides 0.3 s; touches off 1 s; the
// next stock card turns after 0.3 s; the snapshot at 0.8 s. A recycle starts 0.3 s after the
// press, one card every 0.1 s; touches off 0.8 s and the snapshot 0.5 s after its last step.
inline constexpr float kDrawDelay = 0.2f, kDrawSlide = 0.3f, kDrawLock = 1.0f, kDrawSnapshot = 0.8f;
inline constexpr float kRecycleDelay = 0.3f, kRecycleStep = 0.1f, kRecycleLock = 0.8f, kRecycleSnapshot = 0.5f;

// Hints: a King pulses three times (to 0.6 at once, 0.2 s, back to 0.7 in 0.2 s); a pair hint
// slides 0.5 s onto the partner, waits 0.3 s and jumps home; the draw glow pulses three times
// (to 1 at once, 0.3 s, to 0.5 in 0.3 s). The hint sound 0.3 s in; touches off 1 s.
inline constexpr float kHintSoundDelay = 0.3f, kHintLock = 1.0f;
inline constexpr float kKingPulseScale = 0.6f, kKingPulseWait = 0.2f, kKingPulseBack = 0.2f;
inline constexpr float kHintSlide = 0.5f, kHintWait = 0.3f;
inline constexpr int kHintPulses = 3;
inline constexpr float kGlowPulseWait = 0.3f, kGlowPulseBack = 0.3f, kGlowRestScale = 0.5f;

// Undo and resume: cards slide 0.05 s to their places; a "-N" rises 100 units in 1 s; touches
// off 0.3 s; a resumed clock ticks first after 1 s.
inline constexpr float kRestoreMove = 0.05f, kRestoreLock = 0.3f, kResumeClockDelay = 1.0f;
inline constexpr float kUndoPointsRise = 100;

engine::Vec2 at(engine::Vec2 fraction);  // a point given as fractions of the visible area
// Where pyramid card `id` (0..27) lies.
engine::Vec2 pyramidSlot(int id);
// The centre of the bonus texts of row `row`.
engine::Vec2 rowClearPoint(int row);

}  // namespace pyramid
