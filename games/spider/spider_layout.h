#pragma once

// Where the Spider table puts things, as fractions of the visible design area
// (`ViewResolutionSize`, 640 x 1136 or larger) or in design units, and the timings of its
// animations. Column bases and stock piles stand at whole-number x positions, truncated at every
// step; the deal puts the first card of each column by another formula, so a column's cards
// sit 0.72 units a column further right than its base.

#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"

namespace spider {

inline constexpr float kCardScaleX = 0.452f;
inline constexpr float kCardScaleY = 0.446f;
inline constexpr float kBaseScaleX = 0.939f, kBaseScaleY = 0.94f;

inline constexpr float kColumnFirstX = 0.054f, kColumnStepX = 0.098f;
inline constexpr float kColumnY = 0.73f;
inline constexpr float kStockFirstX = 0.617f, kStockStepX = 0.054f, kStockY = 0.858f;
inline constexpr engine::Vec2 kDeckAt{0.09f, 0.854f};  // every card starts here, face down
inline constexpr float kRunPileX = 0.094f, kRunPileStep = 30, kRunPileY = 0.85f;
inline constexpr float kErrorBannerHiddenY = -200;
inline constexpr float kErrorBannerShownY = 0.2f, kErrorBannerGoneY = -0.2f;

// Vertical units between two cards of a column: 15 while the deal lays the columns out, 30 from
// its end on.
inline constexpr int kDealRowGap = 15, kPlayRowGap = 30;

inline constexpr engine::Color3B kGreyTint{150, 150, 150};
inline constexpr engine::Color3B kNoTint{255, 255, 255};

// Deal: the first card leaves the deck at 1 s, one every 0.1 s, each flying 0.05 s; the ten top
// cards turn at 12.5 s; touches and the first clock tick come back 3 s later, the back key 4 s.
inline constexpr float kDealFirstCard = 1.0f, kDealCardStep = 0.1f, kDealFly = 0.05f;
inline constexpr float kDealEnd = 12.5f;
inline constexpr float kDealFlipHalf = 0.1f;
inline constexpr float kDealLock = 3.0f, kDealClockDelay = 3.0f, kDealKeypadDelay = 4.0f;
inline constexpr float kSetUpKeypadDelay = 1.0f, kRestoreKeypadDelay = 2.0f;
inline constexpr float kTurnUpHalf = 0.05f;

// A move of n cards: they arrive after 0.05 s; the swap sound at 0.3 s; touches back after
// n x 0.35 s; the completed-run test at n x 0.105 s; the snapshot at n x 0.12 + 0.3 s.
inline constexpr float kMoveSeconds = 0.05f;
inline constexpr float kSwapSoundDelay = 0.3f;
inline constexpr float kMoveLockPerCard = 0.35f;
inline constexpr float kDoneCheckPerCard = 0.105f;
inline constexpr float kSnapshotPerCard = 0.12f, kSnapshotDelay = 0.3f;

// A stock deal: card i waits i x 0.05 s and flies 0.05 s, its sound at i x 0.1 s.
inline constexpr float kStockCardWait = 0.05f, kStockSoundStep = 0.1f;

// A completed run flies 0.3 s to its pile; the burst 0.03 s later; "+100" rises 100 units over
// 0.5 s; the eighth run opens the win popup 1 s later.
inline constexpr float kRunOffSeconds = 0.3f, kBurstDelay = 0.03f;
inline constexpr float kPointsSeconds = 0.5f, kPointsRise = 100;
inline constexpr float kWinDelay = 1.0f;
inline constexpr int kRunZ = 1000;  // run r's card i (Ace 0) lies at 1000 + r + 14 - i
inline constexpr int kBurstZ = 1;

// The refused stock deal's banner: 0.5 s in, 1 s shown, 0.5 s out; above every card (the run
// piles reach z-order 1021) and the rising points, below the popups (2500).
inline constexpr float kBannerSlide = 0.5f, kBannerWait = 1.0f;
inline constexpr int kErrorBannerZ = 1100;

// Touches: more than 20 units of travel drags; a drop looks at a 10 x 10 square right of and
// above the finger. A refused tap: error sound at 0.3 s, three shakes of 3 x 0.02 s by 5 units,
// touches off 0.3 s a card, the run's home forgotten after 0.2 s a card.
inline constexpr float kDragThreshold = 20;
inline constexpr float kDropArea = 10;
inline constexpr int kRaisedZ = 999;
inline constexpr float kErrorSoundDelay = 0.3f;
inline constexpr float kRefusedLockPerCard = 0.3f, kRefusedResetPerCard = 0.2f;

// Hints: the run slides there in 0.5 s, waits 0.3 s and jumps home; touches off 0.83 s a card.
// With no move the next stock pile's glow pulses three times (0.5 s to 150, 0.5 s back).
inline constexpr float kHintSlide = 0.5f, kHintWait = 0.3f, kHintSoundDelay = 0.3f, kHintLockPerCard = 0.83f;
inline constexpr float kStockGlowScale = 0.48f;
inline constexpr int kStockGlowZ = 100, kStockGlowTag = 100000;
inline constexpr float kGlowFade = 0.5f;
inline constexpr int kGlowPulses = 3;
inline constexpr uint8_t kGlowDim = 150;
inline constexpr float kStockGlowLock = 0.35f;

// Undo: the cards go back in 0.05 s; each undone bonus rises as "-100" 200 units over 1 s.
inline constexpr float kRestoreMove = 0.05f, kRestoreLock = 0.3f;

engine::Vec2 at(engine::Vec2 fraction);  // a point given as fractions of the visible area
int columnBaseX(int k);                  // bx(1) = trunc(0.054 W), then + 0.098 W
float dealCardX(int k);                  // trunc(0.054 W) + 0.098 W x (k - 1)
int columnTopY();                        // trunc(0.73 H)
int stockX(int k);                       // sx(1) = trunc(0.617 W), then + 0.054 W
engine::Vec2 stockPosition(int k);       // stock pile 10 + k
engine::Vec2 runPilePosition(int r);     // completed run r (0..7)

}  // namespace spider
