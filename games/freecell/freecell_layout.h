#pragma once

// Where the FreeCell table puts things, as fractions of the visible design area
// (`ViewResolutionSize`, 640 x 1136 or larger) or in design units, and the timings of its
// animations. Base x positions are whole numbers, truncated at every step.

#include <cstdint>

#include "engine/geometry.h"

namespace freecell {

inline constexpr float kCardScaleX = 0.512f;
inline constexpr float kCardScaleY = 0.506f;
inline constexpr int kRowGap = 35;  // between two cards of a column

inline constexpr float kTopRowY = 0.854f;  // foundations and free cells
inline constexpr float kFoundationFirstX = 0.59f, kFoundationStepX = 0.109f;
inline constexpr float kCellFirstX = 0.078f, kCellStepX = 0.109f;
inline constexpr float kColumnY = 0.73f;
inline constexpr float kColumnFirstX = 0.078f, kColumnStepX = 0.12f;
inline constexpr engine::Vec2 kAutoButtonAt{0.484f, 0.154f};
inline constexpr float kAutoPulseScale = 0.9f, kAutoPulseSeconds = 0.5f;
// The error banner waits below the screen, slides to 0.2 H, rests and slides away.
inline constexpr float kBannerX = 0.5f, kBannerWaitY = -200, kBannerShowY = 0.2f, kBannerLeaveY = -0.2f;
inline constexpr float kBannerSlide = 0.5f, kBannerRest = 1.0f;

// Deal: the pack waits on the first free cell; card n flies at 1.0 + 0.1 n s for 0.05 s; the
// first snapshot at 7.2 s; the resumable flag and the back key at 8.2 s; touches and the clock
// after 3 s.
inline constexpr float kDealFirstCard = 1.0f, kDealCardStep = 0.1f, kDealFly = 0.05f;
inline constexpr float kDealSnapshot = 7.2f, kDealResumable = 8.2f, kDealKeypad = 8.2f;
inline constexpr float kDealLock = 3.0f, kDealClockDelay = 3.0f;
inline constexpr int kDealPackZ = 53;  // card n waits at z 53 - n
inline constexpr int kLandedZ = 1;

// A move of n cards: they arrive after 0.05 s; the end check at 0.07 s x n; touches back at
// 0.2 s x n and the snapshot with them; the swap sound at 0.3 s; the star burst at 0.05 s x n.
inline constexpr float kMoveSeconds = 0.05f;
inline constexpr float kEndCheckPerCard = 0.07f;
inline constexpr float kMoveLockPerCard = 0.2f;
inline constexpr float kSnapshotPerCard = 0.2f;
inline constexpr float kSwapSoundDelay = 0.3f;
inline constexpr float kBurstPerCard = 0.05f;
inline constexpr float kPointsSeconds = 0.5f, kPointsRise = 100;
inline constexpr int kRaisedZ = 999;
inline constexpr int kFoundationFirstZ = 10;
inline constexpr int kEmptyPileZ = 1;

// Undo and resume.
inline constexpr float kRestoreMove = 0.05f, kRestoreLock = 0.3f, kRestoreKeypad = 2.0f;
inline constexpr float kResumeClockDelay = 1.0f;

// Touches: a drag is marked past 50 units; the drop square is 10 x 10 right of and above the
// finger. A failed tap: the error sound at 0.3 s, three shakes of 0.06 s by 5 units, touches
// off 0.3 s a card, the run's home forgotten after 0.2 s a card.
inline constexpr float kDragThreshold = 50;
inline constexpr float kDropArea = 10;
inline constexpr float kErrorSoundDelay = 0.3f;
inline constexpr float kFailedTapLockPerCard = 0.3f, kFailedTapResetPerCard = 0.2f;

// Auto-complete: the first step 0.3 s after the press; each step's card leaves 0.2 s after it
// is chosen.
inline constexpr float kAutoFirstStep = 0.3f, kAutoCardDelay = 0.2f;
inline constexpr int kAutoOfferedTag = 10, kAutoRunningTag = 20;

// Hints: touches off 2 s for the search; a run slides 0.5 s, waits 0.3 s and jumps home, the
// sound at 0.3 s, touches off 0.83 s a card. Empty free cells blink three times.
inline constexpr float kHintLock = 2.0f;
inline constexpr float kHintSlide = 0.5f, kHintWait = 0.3f, kHintSoundDelay = 0.3f, kHintLockPerCard = 0.83f;
inline constexpr float kCellBlinkFade = 0.3f;
inline constexpr int kCellBlinkTimes = 3;
inline constexpr uint8_t kCellBlinkDim = 150;
inline constexpr int kCellBlinkTag = 10000;

engine::Vec2 at(engine::Vec2 fraction);  // a point given as fractions of the visible area
int foundationX(int k);                  // trunc(0.59 W), then + 0.109 W
int cellX(int pile);                     // free cells 9..12: trunc(0.078 W), then + 0.109 W
int columnX(int k);                      // trunc(0.078 W), then + 0.12 W
float topRowY();                         // 0.854 H
float columnCardY(int row);              // 0.73 H - 35 x row
// Where a pile's base stands (columns 1..8, free cells 9..12) and a foundation's.
engine::Vec2 pileBasePosition(int pile);
engine::Vec2 foundationPosition(int k);

}  // namespace freecell
