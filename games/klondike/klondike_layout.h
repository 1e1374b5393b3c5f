#pragma once

// Where the Klondike table puts things, as fractions of the visible design area
// (`ViewResolutionSize`, 640 x 1136 or larger) or in design units, and the timings of its
// animations. Column and foundation x positions are whole numbers, truncated at every step.

#include <cstdint>

#include "engine/geometry.h"

namespace klondike {

inline constexpr float kCardScaleX = 0.512f;
inline constexpr float kCardScaleY = 0.506f;
inline constexpr int kFanSpacing = 35;

inline constexpr float kStockX = 0.09f;
inline constexpr float kStockCardY = 0.854f;  // the stock's cards
inline constexpr float kBaseY = 0.85f;        // the stock and foundation bases
inline constexpr float kWasteX[4] = {0, 0.234f, 0.281f, 0.328f};
inline constexpr float kFoundationFirstX = 0.515f, kFoundationStepX = 0.125f;
inline constexpr float kColumnFirstX = 0.07f, kColumnStepX = 0.14f;
inline constexpr float kColumnY = 0.73f;
inline constexpr engine::Vec2 kMagicButtonAt{0.085f, 0.163f};
inline constexpr engine::Vec2 kMagicBadgeAt{68, 50};
inline constexpr float kMagicBadgeScale = 0.8f;
inline constexpr engine::Vec2 kAutoButtonAt{0.48f, 0.154f};
inline constexpr int kAutoOffered = 10;  // tag: the auto-complete button may be pressed
inline constexpr int kAutoRunning = 20;  // tag: auto-complete is under way
inline constexpr float kAutoPulseScale = 0.9f, kAutoPulseSeconds = 0.5f;
inline constexpr engine::Vec2 kHintStockPoint{0.094f, 0.85f};

// Deal: card 25 leaves the stock at 1 s, each next card 0.1 s later, each flying 0.1 s; the
// top cards turn at 4 s; touches and the clock come back 3 s after that.
inline constexpr float kDealFirstCard = 1.0f, kDealCardStep = 0.1f, kDealFly = 0.1f;
inline constexpr float kDealEnd = 4.0f;
inline constexpr float kDealFlipHalf = 0.1f;
inline constexpr float kDealLock = 3.0f, kDealClockDelay = 3.0f, kDealKeypadDelay = 4.0f;
inline constexpr float kSetUpKeypadDelay = 1.0f, kRestoreKeypadDelay = 2.0f;
inline constexpr float kTurnUpHalf = 0.05f;
inline constexpr float kWasteFlipHalf = 0.05f;

// A move of n cards: they arrive after 0.05 s; the swap sound at 0.3 s; touches back and the
// end-of-move check at n x 0.07 s; the snapshot at n x 0.1 s; the star burst at n x 0.05 s.
inline constexpr float kMoveSeconds = 0.05f;
inline constexpr float kSwapSoundDelay = 0.3f;
inline constexpr float kMoveLockPerCard = 0.07f;
inline constexpr float kSnapshotPerCard = 0.1f;
inline constexpr float kBurstPerCard = 0.05f;
inline constexpr float kStockTapLock = 0.9f, kStockTapSnapshot = 0.6f;
inline constexpr float kMagicButtonLock = 0.5f;
inline constexpr float kPointsSeconds = 0.5f, kPointsRise = 100;
inline constexpr float kRestoreMove = 0.05f, kRestoreLock = 0.3f, kResumeClockDelay = 1.0f;

// Touches: a finger that travels more than 20 units drags; a drop looks at a 10 x 10 area
// right of and above the finger. A failed tap: error sound at 0.3 s, a shake of 3 x 0.06 s by
// 5 units, touches off 0.3 s per card, the run's home forgotten after 0.2 s per card.
inline constexpr float kDragThreshold = 20;
inline constexpr float kDropArea = 10;
inline constexpr int kRaisedZ = 999;
inline constexpr float kErrorSoundDelay = 0.3f;
inline constexpr float kFailedTapLockPerCard = 0.3f, kFailedTapResetPerCard = 0.2f;

// Hints: the run slides there in 0.5 s, waits 0.3 s and jumps home; touches off 0.83 s a card.
inline constexpr float kHintSlide = 0.5f, kHintWait = 0.3f, kHintSoundDelay = 0.3f, kHintLockPerCard = 0.83f;
inline constexpr int kHintOverlayZ = 1000;
inline constexpr float kGlowFade = 0.5f;
inline constexpr int kGlowPulses = 3;
inline constexpr uint8_t kGlowDim = 150;

// Foundation z-order of a first card; an emptied column's first card lies at 1.
inline constexpr int kFoundationFirstZ = 10;
inline constexpr int kEmptyColumnZ = 1;

engine::Vec2 at(engine::Vec2 fraction);  // a point given as fractions of the visible area
int foundationX(int k);                  // Fx(1) = trunc(0.515 W), then + 0.125 W
int columnX(int k);                      // Cx(1) = trunc(0.07 W), then + 0.14 W
int columnCardY(int j);                  // trunc(0.73 H) - j x 35 for the j-th card (0-based)

}  // namespace klondike
