#pragma once

// The shared state of the whole game: globals defined here, set to their start values before
// anything runs. Scenes never hand data to the scene that follows; they leave it here. The
// economy and settings mirror keys of the key-value store: the launch loads them, and whoever
// changes one writes its key and flushes at once. Only the engine's thread touches them.

#include <cstdint>
#include <string>
#include <vector>

#include "app/history.h"
#include "app/records.h"
#include "engine/geometry.h"

// ---- Undo histories and the working state of the running table (empty at start)

extern app::History<KlondikeUserData> VKlondikeUserData;
extern app::History<SpiderUserData> VSpiderUserData;
extern app::History<FreeCellUserData> VFreeCellUserData;
extern app::History<PyramidUserData> VPyramidUserData;
extern app::History<TripeaksUserData> VTripeaksUserData;

extern std::vector<CardDataType> _SequenceCardDataType;  // the cards of the deal; index = identity
extern std::vector<CardDataType> _CardDataType;          // the base deck the shuffle draws from
extern std::vector<CardDataType> _CardDataTypeD;         // the base deck grouped by rank
extern std::vector<ScoreData> _ScoreData;                // the score events of the move under way
extern std::vector<ValueData> _ValueData;                // the cover table (Pyramid, Tripeaks)
extern std::vector<CardDataType> Collect_Card[8];        // the foundations at [1]..[4]

// ---- Scene flow: one request each; the reader of a one-shot flag clears it

extern int level_int;          // 1 Klondike, 2 Spider, 3 FreeCell, 4 Pyramid, 5 Tripeaks; 10 More, 20 Rate
extern bool IsDataStore;       // the loading screen is at work: opening a game, no save on going to the background
extern bool WinBool;           // a win is pending: no save on going to the background
extern int WhichMoveStart;     // move count of the last snapshot saved
extern int DataloadInt;        // the snapshot the loading screen loads up to
extern bool DataBackBool;      // a table's restore is under way
extern bool BackBtnTap;        // a home request: the ad break skips its first interstitial chance
extern bool BackBtnbool;
extern bool IsPageCHange;      // the ad break pops back to the table instead of going home
extern bool isPoppupOpen;      // a table's popup has the touches
extern bool LevelScreenTap;    // the loading screen opens a game
extern bool DataLoadbool;      // ... and loads its saved history first

// ---- Game progress, saved beside the history

extern int timeCouter;  // play seconds ("timeCouter")
extern int LoopMove;    // undo floor: undo works only above this move count ("LoopMove")
extern int SpiderWhichBoxSelect;

// ---- Economy and settings, mirrored from the key of the same name

extern int Total_Coin;
extern int MagicTotal;
extern int Theame_Card[5];  // [1] face set, [2] back set, [3] background ("Theame_Card_int_1..3")
extern int KlondikePlay, SpiderPlay, FreeCellPlay, PyramidPlay, TripeaksPlay;
extern int KlondikeHighScore, SpiderHighScore, FreeCellHighScore, PyramidHighScore, TripeaksHighScore;
extern int rewardRember;  // loaded by the home screen, 10 until then
extern bool isMusicOn;
extern bool isSoundOn;

// ---- Layout, set once by the launch

extern engine::Size screenSize;          // the design size once launched
extern engine::Size ViewResolutionSize;  // the visible design area
extern float BackgroundScale;
extern float GameLayerPositionX;
extern float GameLayerPositionY;
extern float LongdeviceScaleYDiff;  // 25 when the visible height passes 1161
extern bool isiPhoneX;              // tall screen: fixed-width fit
extern bool isPad;                  // wide screen: fixed-height fit
extern engine::Size CurscreenSize;  // the window in pixels

// ---- Reward-video and spin cool-downs (milliseconds; the keys hold decimal text)

extern int avalableNoOfChanceToViewVideo;
extern int avalableNoOfChanceToViewVideoForSpin;
extern int firstTimeAvalableNoOfChanceToViewVideo;
extern int firstTimeAvalableNoOfChanceToViewVideoForSpin;
extern int64_t nextRewardAdSeconds;
extern int64_t nextRewardAdTime;
extern int64_t nextSpinSeconds;
extern int64_t nextSpinTime;
extern bool isSpinTimerStart;
extern bool isSpinEnable;

// ---- Screens and platform

extern bool Is_Samsung;     // store variant; never changes
extern int AD_SHOW_COUNTER;  // least seconds between interstitials
extern int rewardCoin[8];    // the daily wheel's prizes by segment
extern bool isReviewRunning;
extern bool isShareRunning;
extern bool isRewardRunning;
extern std::vector<std::string> bannerAdSequence;
extern std::vector<std::string> intertialAdSequence;
extern std::vector<std::string> rewardAdSequence;
extern std::string CUR_PACKAGE_NAME;
extern std::string CUR_APLOVIN_ID;

// The int key every reward-video poll sets to 0 once a video has ended.
inline constexpr const char REWARD_AD[] = "isRecievedVideoAd";

namespace app {
// Puts every global back to its start value (tests; a host that launches twice in one process).
void resetGlobals();
}  // namespace app
