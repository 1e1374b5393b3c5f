/*
 * Gives the shared globals their start values and lets resetGlobals put each of them back at run
 * time. The start values therefore stand twice, once in the definitions and once in the function,
 * and a new or changed global needs both places edited. Nothing here reads or writes the key-value
 * store, so a reset leaves the saved settings as they are.
 */
#include "app/globals.h"

app::History<KlondikeUserData> VKlondikeUserData;
app::History<SpiderUserData> VSpiderUserData;
app::History<FreeCellUserData> VFreeCellUserData;
app::History<PyramidUserData> VPyramidUserData;
app::History<TripeaksUserData> VTripeaksUserData;

std::vector<CardDataType> _SequenceCardDataType;
std::vector<CardDataType> _CardDataType;
std::vector<CardDataType> _CardDataTypeD;
std::vector<ScoreData> _ScoreData;
std::vector<ValueData> _ValueData;
std::vector<CardDataType> Collect_Card[8];

int level_int = 1;
bool IsDataStore = false;
bool WinBool = false;
int WhichMoveStart = 0;
int DataloadInt = 0;
bool DataBackBool = false;
bool BackBtnTap = false;
bool BackBtnbool = false;
bool IsPageCHange = false;
bool isPoppupOpen = false;
bool LevelScreenTap = false;
bool DataLoadbool = false;

int timeCouter = 0;
int LoopMove = 0;
int SpiderWhichBoxSelect = 0;

int Total_Coin = 0;
int MagicTotal = 0;
// Slots 1 to 3 start at item 1, the same choice that writeFirstLaunchDefaults stores for each shop
// tab.
int Theame_Card[5] = {0, 1, 1, 1, 0};
int KlondikePlay = 1, SpiderPlay = 1, FreeCellPlay = 1, PyramidPlay = 1, TripeaksPlay = 1;
int KlondikeHighScore = 0, SpiderHighScore = 0, FreeCellHighScore = 0, PyramidHighScore = 0, TripeaksHighScore = 0;
int rewardRember = 10;
bool isMusicOn = true;
bool isSoundOn = true;

engine::Size screenSize{0, 0};
engine::Size ViewResolutionSize{640, 1136};
float BackgroundScale = 1.0f;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleYDiff = 0;
bool isiPhoneX = false;
bool isPad = false;
engine::Size CurscreenSize{0, 0};

int avalableNoOfChanceToViewVideo = 0;
int avalableNoOfChanceToViewVideoForSpin = 0;
// These two are starting amounts, not counters: writeFirstLaunchDefaults stores them under the
// keys of the two counters above, which themselves begin at 0 in memory.
int firstTimeAvalableNoOfChanceToViewVideo = 7;
int firstTimeAvalableNoOfChanceToViewVideoForSpin = 7;
int64_t nextRewardAdSeconds = 0;
int64_t nextRewardAdTime = 0;
int64_t nextSpinSeconds = 0;
int64_t nextSpinTime = 0;
bool isSpinTimerStart = false;
bool isSpinEnable = false;

bool Is_Samsung = true;
int AD_SHOW_COUNTER = 50;
int rewardCoin[8] = {10, 1, 20, 2, 30, 3, 40, 4};
bool isReviewRunning = false;
bool isShareRunning = false;
bool isRewardRunning = false;
std::vector<std::string> bannerAdSequence;
std::vector<std::string> intertialAdSequence;
std::vector<std::string> rewardAdSequence;
std::string CUR_PACKAGE_NAME;
std::string CUR_APLOVIN_ID;

void app::resetGlobals() {
  // Assigning a fresh history also sets its change and saved counts to 0, so changedSinceSave() is
  // false afterwards. Calling clear() instead would count one more change and could make an empty
  // history look unsaved.
  VKlondikeUserData = {};
  VSpiderUserData = {};
  VFreeCellUserData = {};
  VPyramidUserData = {};
  VTripeaksUserData = {};
  _SequenceCardDataType.clear();
  _CardDataType.clear();
  _CardDataTypeD.clear();
  _ScoreData.clear();
  _ValueData.clear();
  // Empties all eight slots, not only the foundations at 1 to 4.
  for (auto& pile : Collect_Card) pile.clear();

  level_int = 1;
  IsDataStore = WinBool = DataBackBool = BackBtnTap = BackBtnbool = false;
  IsPageCHange = isPoppupOpen = LevelScreenTap = DataLoadbool = false;
  WhichMoveStart = DataloadInt = 0;
  timeCouter = LoopMove = SpiderWhichBoxSelect = 0;

  Total_Coin = MagicTotal = 0;
  Theame_Card[0] = 0;
  Theame_Card[1] = Theame_Card[2] = Theame_Card[3] = 1;
  Theame_Card[4] = 0;
  KlondikePlay = SpiderPlay = FreeCellPlay = PyramidPlay = TripeaksPlay = 1;
  KlondikeHighScore = SpiderHighScore = FreeCellHighScore = PyramidHighScore = TripeaksHighScore = 0;
  rewardRember = 10;
  isMusicOn = isSoundOn = true;

  screenSize = {0, 0};
  ViewResolutionSize = {640, 1136};
  BackgroundScale = 1.0f;
  GameLayerPositionX = GameLayerPositionY = LongdeviceScaleYDiff = 0;
  isiPhoneX = isPad = false;
  CurscreenSize = {0, 0};

  avalableNoOfChanceToViewVideo = avalableNoOfChanceToViewVideoForSpin = 0;
  firstTimeAvalableNoOfChanceToViewVideo = firstTimeAvalableNoOfChanceToViewVideoForSpin = 7;
  nextRewardAdSeconds = nextRewardAdTime = nextSpinSeconds = nextSpinTime = 0;
  isSpinTimerStart = isSpinEnable = false;

  Is_Samsung = true;
  AD_SHOW_COUNTER = 50;
  // An array cannot be assigned from a braced list after its definition, hence the copy loop. The
  // numbers must match the initializer of rewardCoin above.
  const int coins[8] = {10, 1, 20, 2, 30, 3, 40, 4};
  for (int i = 0; i < 8; ++i) rewardCoin[i] = coins[i];
  isReviewRunning = isShareRunning = isRewardRunning = false;
  bannerAdSequence.clear();
  intertialAdSequence.clear();
  rewardAdSequence.clear();
  CUR_PACKAGE_NAME.clear();
  CUR_APLOVIN_ID.clear();
}
