#pragma once

// Where the Tripeaks table puts things, as fractions of the visible design area
// (`ViewResolutionSize`, 640 x 1136 or larger), and the timings of its animations.

#include "engine/geometry.h"

namespace tripeaks {

inline constexpr float kCardScaleX = 0.452f;
inline constexpr float kCardScaleY = 0.446f;

// The peaks: each card of rows 1..3 sits half a step left and right of the two cards of the
// next row that cover it, and 0.03 of the height above them.
inline constexpr float kRowY[5] = {0, 0.79f, 0.76f, 0.73f, 0.70f};
inline constexpr float kSlotStepX = 0.09375f;
inline constexpr float kRow1X[3] = {0.203125f, 0.484375f, 0.765625f};
inline constexpr float kRow2X[6] = {0.15625f, 0.25f, 0.4375f, 0.53125f, 0.71875f, 0.8125f};
inline constexpr float kRow3FirstX = 0.109375f;
inline constexpr float kRow4FirstX = 0.0625f;

inline constexpr engine::Vec2 kStockAt{0.375f, 0.35f};
inline constexpr engine::Vec2 kWasteAt{0.54f, 0.35f};
inline constexpr float kFanStepX = 0.01f;  // the stock fans out leftwards, whole units at every step

// Z-orders: the deal stacks ids 0..28 at 60 and stock card id at 60 - id; the tableau shares 1
// (a higher id drawn above a lower one); a hinted card travels at 100, the stock hint at 1000.
inline constexpr int kDealZ = 60;
inline constexpr int kTableauZ = 1;
inline constexpr int kHintZ = 100;
inline constexpr int kStockHintZ = 1000;

// The deal: card i leaves the stock at 1.0 + 0.1 i s and flies 0.1 s; at 4.0 s card 28 goes to
// the waste, the turned cards flip (0.1 s a half), the cover table is found and the stock fans
// out (card k waits 0.05 k s, then moves 0.1 s). The clock's first tick is 3 s after the turn;
// the first snapshot waits 0.18 s per stock card after it.
inline constexpr float kDealFirstCard = 1.0f, kDealCardStep = 0.1f, kDealFly = 0.1f;
inline constexpr float kDealEnd = 4.0f;
inline constexpr float kDealFlipHalf = 0.1f;
inline constexpr float kDealClockDelay = 3.0f, kDealLock = 3.0f, kDealKeypadDelay = 4.0f;
inline constexpr float kDealSnapshotPerStockCard = 0.18f;
inline constexpr float kSetUpKeypadDelay = 1.0f, kRestoreKeypadDelay = 2.0f;
inline constexpr float kFanWaitPerCard = 0.05f, kFanMove = 0.1f;
inline constexpr float kFanLockPerCard = 0.1f, kFanLockExtra = 0.3f;
inline constexpr float kStuckTestDelay = 0.3f, kStuckTestLock = 0.5f;

// A play: the card spins to the waste (720 degrees) in 0.5 s while the cards it frees turn
// (0.05 s a half); the play ends at 0.7 s with its "+100" (rising 100 units in 0.5 s), its
// snapshot 0.3 s later and touches back 0.5 s after the end.
inline constexpr float kPlayFly = 0.5f, kPlaySpin = 720;
inline constexpr float kUncoverHalf = 0.05f;
inline constexpr float kPlayEnd = 0.7f, kPlaySnapshotDelay = 0.3f, kPlayEndLock = 0.5f;
inline constexpr float kPointsSeconds = 0.5f, kPointsRise = 100;
// A refused tap shakes the card three times by 5 units, 0.02 s a step; touches off 0.5 s.
inline constexpr float kRefusedLock = 0.5f;
// A draw: the card moves 0.1 s to the waste, then turns (0.1 s a half); the snapshot after 0.1 s
// per card left, touches back 0.3 s after that.
inline constexpr float kDrawMove = 0.1f, kDrawFlipHalf = 0.1f;
inline constexpr float kDrawSnapshotPerCard = 0.1f;

// A hint slides to the waste in 0.5 s, waits 0.3 s and jumps home; its sound at 0.3 s.
inline constexpr float kHintSlide = 0.5f, kHintWait = 0.3f, kHintSoundDelay = 0.3f;

// Undo: the cards go back in 0.05 s; "-100" rises 100 units in 1 s; touches off 0.3 s.
inline constexpr float kRestoreMove = 0.05f, kRestoreLock = 0.3f;
inline constexpr float kUndoPointsRise = 100;

// The slot of tableau card `id` (0..27) as fractions of the visible area.
engine::Vec2 slotFraction(int id);
// A point given as fractions of a visible area of this size.
engine::Vec2 at(engine::Vec2 fraction, engine::Size view);
// The x of the k-th card of the stock fan (0 = the top card): trunc(0.375 W), then
// trunc(x - 0.01 W) for each next card.
int fanX(int k, float viewWidth);

}  // namespace tripeaks
