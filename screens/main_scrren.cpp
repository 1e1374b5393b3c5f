/*
 * Builds the home screen and turns a press on one of its nine buttons into a delayed action. A
 * press sets touchBlocked_, plays its sound and schedules what follows; touch_true lifts the block
 * again, except after a game button. level_int carries the choice to Go_Effect, which opens the
 * loading screen for a game or handles the More and rate requests. For a game, openGame first
 * leaves the globals that Loading_Screen reads in its own init, so they must be set before that
 * scene is created.
 */
#include "screens/main_scrren.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/url_opener.h"
#include "platform/platform_settings.h"
#include "screens/loading_screen.h"
#include "screens/platform_calls.h"
#include "screens/press_effects.h"
#include "screens/scene_setup.h"
#include "screens/screen_layout.h"

namespace {

constexpr float kKeypadDelay = 1.0f;
constexpr float kFirstEffectDelay = 1.0f;
// The bottom buttons reach their places after 2.0 + 1.0 = 3.0 s, so touches start once they have
// settled.
constexpr float kTouchesFrom = 3.6f;
constexpr float kMusicVolume = 0.5f;
constexpr int kPromptEvery = 7;  // the counter runs 5, 6, 7: every third visit
constexpr int kPromptRestart = 5;
constexpr float kPromptDelay = 0.7f;

constexpr float kGameButtonX[Main_Scrren::kGames] = {0.265f, 0.718f, 0.265f, 0.718f, 0.5f};
constexpr float kGameButtonY[Main_Scrren::kGames] = {0.8f, 0.8f, 0.53f, 0.53f, 0.27f};
constexpr float kLightOffset = 125;
constexpr float kLightWait = 2.0f, kLightFrame = 0.2f, kLightRest = 1.0f;
constexpr int kLightFrames = 8;

constexpr int kBottomZ = 16;
constexpr float kBottomStartY = -200;
constexpr float kBottomY = 0.07f;
constexpr float kBottomDelay = 2.0f, kBottomMove = 1.0f;

constexpr float kPulseWait = 2.0f, kPulseHalf = 0.5f;
constexpr float kPressHalf = 0.2f;

constexpr float kSoundUnblock = 0.4f;
constexpr float kButtonUnblock = 1.0f;
constexpr float kMoreGo = 0.2f, kMoreLink = 0.4f, kMoreLinkAgain = 1.0f;
constexpr float kRateGo = 0.5f;
constexpr float kGameGo = 0.3f;
constexpr float kFade = 0.5f;

// Values for level_int that stand for buttons and not games; they must stay clear of the 1..5 that
// the game buttons use.
constexpr int kLevelMore = 10;
constexpr int kLevelRate = 20;

// The developer's and the social page come from the settings; only an https page is opened.
void openPage(const std::string& link, const char* what) {
  // Searching from position 0 alone makes this a prefix test. It is case-sensitive, so an
  // upper-case scheme is refused as well.
  if (link.rfind("https://", 0) != 0) {
    engine::log("the %s page is not set to an https address; nothing opened", what);
    return;
  }
  engine::UrlOpener::open(link);
}

}  // namespace

engine::ScenePtr Main_Scrren::createScene() { return screens::sceneWith<Main_Scrren>(); }

bool Main_Scrren::init() {
  // Ends the state a win left behind: while it is set, Loading_Screen neither reads the saved move
  // count nor saves the history.
  WinBool = false;

  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.playMusic("bg_music.mp3");
  // The track is started even when the sound is switched off, then at volume 0.
  audio.setMusicVolume(isMusicOn ? kMusicVolume : 0);

  touchListener_ = screens::addTouchListener(*this, [this](const engine::TouchList& t) { onTouchDown(t); });
  scheduleOnce([this](float dt) { enableKeypad(dt); }, kKeypadDelay, "enableKeypad");
  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyReleased = [this](int code) { onBackKey(code); };
  addEventListener(keyListener_);

  rewardRember = engine::KeyValueStore::instance().getInt("rewardRember");

  buildLayout();

  scheduleOnce([this](float dt) { first_effect(dt); }, kFirstEffectDelay, "first_effect");
  scheduleOnce([this](float dt) { touch_true(dt); }, kTouchesFrom, "touch_true");
  // The listener is already live, so this flag is what holds presses back until touch_true runs at
  // 3.6 s.
  touchBlocked_ = true;

  // A reference, so the change outlasts this screen. Coming in with 5, one visit leaves 6, the
  // next leaves 7, and the third asks for the popup and writes 5 back.
  int& visits = screens::platformCalls().reviewPromptCounter();
  if (visits == kPromptEvery) {
    visits = kPromptRestart;
    scheduleOnce([](float) { screens::platformCalls().showReviewPopUp(); }, kPromptDelay, "showReviewPopUp");
  } else {
    ++visits;
  }
  return true;
}

// Places the button below the bottom edge, at -200 times the vertical design factor. With movesIn
// it waits 2 s and bounces up to its place in 1 s; without it the button exists but stays out of
// view.
engine::Ptr<engine::Sprite> Main_Scrren::bottomButton(const char* file, float fx, bool movesIn) {
  screens::DesignFactors f = screens::designFactors();
  auto button = engine::Sprite::create(file);
  button->setPosition(screens::visibleArea().width * fx, kBottomStartY * f.sy);
  button->setScale(f.s);
  addChild(button, kBottomZ);
  if (movesIn) {
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBottomDelay),
         engine::EaseBounceOut::create(engine::MoveTo::create(kBottomMove, screens::atFraction(fx, kBottomY)))}));
  }
  return button;
}

void Main_Scrren::buildLayout() {
  screens::DesignFactors f = screens::designFactors();
  auto background = engine::Sprite::create("mainscreen_Background.png");
  background->setPosition(screens::atFraction(0.5f, 0.5f));
  background->setScale(f.s * BackgroundScale);
  addChild(background, 0);

  std::vector<std::string> frames;
  for (int k = 1; k <= kLightFrames; ++k) frames.push_back("Main_Ligth_" + std::to_string(k) + ".png");
  for (int i = 0; i < kGames; ++i) {
    auto button = engine::Sprite::create("Main_Level_" + std::to_string(i + 1) + ".png");
    button->setPosition(screens::atFraction(kGameButtonX[i], kGameButtonY[i]));
    button->setScale(f.sx, f.sy);
    addChild(button, 0);
    auto light = engine::Sprite::create(frames.front());
    // Measured from the button's own origin, as the light is its child and moves and scales with
    // it.
    light->setPosition(kLightOffset * f.sx, kLightOffset * f.sy);
    button->addChild(light, 0);
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(kLightWait),
                                  engine::FrameAnimation::create(frames, kLightFrame),
                                  engine::DelayTime::create(kLightRest)})));
    gameButtons_[i] = button;
  }

  soundButton_ = bottomButton(isMusicOn ? "mainscreen_Sound.png" : "mainscreen_Sound_off.png", 0.125f, true);
  // With Is_Samsung set, this button and the rate button are created but never slide in. They
  // still have to exist, because onTouchDown tests them for hits.
  moreButton_ = bottomButton("mainscreen_More.png", 0.375f, !Is_Samsung);
  socialButton_ = bottomButton("facebookBtn.png", 0.875f, true);
  rateButton_ = bottomButton("RateBtn.png", 0.625f, !Is_Samsung);

  auto panel = engine::Sprite::create("Coin_panel.png");
  engine::Vec2 panelAt = screens::atFraction(0.5f, 0.95f);
  panel->setPosition(panelAt.x, panelAt.y - LongdeviceScaleYDiff);
  panel->setScale(f.s);
  addChild(panel, 0);
  // Shows the balance of the moment the screen opened.
  auto coinLabel = engine::Label::createWithTTF(std::to_string(Total_Coin), "Cartwheel.ttf", 35);
  coinLabel->setTextColor(engine::Color4B::white());
  coinLabel->setPosition(130, panel->getContentSize().height / 2);
  panel->addChild(coinLabel, 0);
}

// Game numbers start at 1 and the array at 0; a number outside 1..5 gives null.
engine::Sprite* Main_Scrren::gameButton(int game) const {
  return game >= 1 && game <= kGames ? gameButtons_[game - 1].get() : nullptr;
}

// Starts endless pulses on three of the bottom buttons. The wait is part of the repeated sequence,
// so the rounds last 1.5 + 0.5 + 0.5 + 2.0 = 4.5 s, then 5.0 s and 5.5 s, and the buttons drift
// out of step. Scales are multiplied by s because that is the buttons' size at rest.
void Main_Scrren::first_effect(float) {
  float s = screens::designFactors().s;
  struct Pulse {
    engine::Sprite* button;
    float wait;
  };
  for (Pulse p : {Pulse{soundButton_.get(), 1.5f}, Pulse{moreButton_.get(), 2.0f}, Pulse{socialButton_.get(), 2.5f}}) {
    p.button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(p.wait), engine::ScaleTo::create(kPulseHalf, 0.9f * s),
         engine::ScaleTo::create(kPulseHalf, s), engine::DelayTime::create(kPulseWait)})));
  }
}

void Main_Scrren::touch_true(float) { touchBlocked_ = false; }

void Main_Scrren::enableKeypad(float) { keyListener_->setEnabled(true); }

void Main_Scrren::pressPulse(engine::Node& button) {
  button.runAction(screens::pressPulse(screens::designFactors().s, kPressHalf));
}

void Main_Scrren::onTouchDown(const engine::TouchList& touches) {
  if (isReviewRunning || touches.empty()) return;
  engine::Vec2 at = touches.front().location;
  // The first button under the touch, in this order, acts if touches are not blocked.
  std::vector<engine::Sprite*> buttons{soundButton_.get(), moreButton_.get(), rateButton_.get(), socialButton_.get()};
  // The games follow the four other buttons, at indexes 4 to 8; openGame's argument below depends
  // on this.
  for (const auto& game : gameButtons_) buttons.push_back(game.get());
  auto hit = std::find_if(buttons.begin(), buttons.end(), [at](engine::Sprite* b) { return b->hitTest(at); });
  if (hit == buttons.end() || touchBlocked_) return;
  engine::Sprite* button = *hit;
  // Set before anything is scheduled. The branches for the four bottom buttons each have to call
  // unblockAfter, or the screen would stay deaf to touches.
  touchBlocked_ = true;
  auto unblockAfter = [this](float seconds) {
    scheduleOnce([this](float dt) { touch_true(dt); }, seconds, "touch_true");
  };
  auto goAfter = [this](float seconds) { scheduleOnce([this](float dt) { Go_Effect(dt); }, seconds, "Go_Effect"); };
  engine::AudioEngine& audio = engine::AudioEngine::instance();

  if (button == soundButton_.get()) {
    // Asked for before toggleSound, so the press that turns the sound off comes while it is still
    // on.
    audio.playEffect("Btn_Sound.mp3");
    unblockAfter(kSoundUnblock);
    pressPulse(*button);
    toggleSound();
  } else if (button == moreButton_.get()) {
    level_int = kLevelMore;
    unblockAfter(kButtonUnblock);
    goAfter(kMoreGo);
    audio.playEffect("Btn_Sound.mp3");
    // Go_Effect runs at 0.2 s, before this is due, and schedules the same key again with 1.0 s, so
    // the page opens about 1.2 s after the press.
    scheduleOnce([this](float dt) { openLink(dt); }, kMoreLink, "openLink");
    pressPulse(*button);
  } else if (button == rateButton_.get()) {
    level_int = kLevelRate;
    unblockAfter(kButtonUnblock);
    // The rate request waits for Go_Effect, which finds kLevelRate in level_int after 0.5 s.
    goAfter(kRateGo);
    audio.playEffect("Btn_Sound.mp3");
    pressPulse(*button);
  } else if (button == socialButton_.get()) {
    unblockAfter(kButtonUnblock);
    audio.playEffect("Btn_Sound.mp3");
    // Opened within the press itself, with no timer and without touching level_int.
    openPage(platform::settings().socialPageLink, "social");
    pressPulse(*button);
  } else {
    // Index 4 is game 1 and index 8 is game 5. Another button placed before the games would change
    // the 3.
    openGame(static_cast<int>(hit - buttons.begin()) - 3);
  }
}

// One button drives both music and effects, and isMusicOn alone decides the direction, so both get
// the same status.
void Main_Scrren::toggleSound() {
  if (isMusicOn) {
    soundButton_->setTexture("mainscreen_Sound_off.png");
    SolitaireApp::setMusicStatus(0);
    SolitaireApp::setSoundStatus(0);
  } else {
    soundButton_->setTexture("mainscreen_Sound.png");
    SolitaireApp::setMusicStatus(1);
    SolitaireApp::setSoundStatus(1);
  }
}

// Expects a game from 1 to 5, as it indexes gameButtons_.
void Main_Scrren::openGame(int game) {
  // touchBlocked stays set: one press opens one game.
  level_int = game;
  LevelScreenTap = true;
  if (std::optional<app::Game> g = app::gameForLevel(game)) {
    // A restart cut short by the home request leaves the save file removed: the template comes
    // back in its place before it is read.
    app::ensureSaveFile(*g);
    // Makes the loading screen load the saved history; without it the bar just fills. The flag is
    // only raised here, and Loading_Screen lowers it when it finishes.
    if (app::readIsFirstTime(*g) != 0) DataLoadbool = true;
  }
  engine::AudioEngine::instance().playEffect("Level_Btn.mp3");
  pressPulse(*gameButtons_[game - 1]);
  scheduleOnce([this](float dt) { Go_Effect(dt); }, kGameGo, "Go_Effect");
}

// Acts on level_int as it stands when the timer fires. Games are tested first; 10 and 20 then pick
// the two button requests.
void Main_Scrren::Go_Effect(float) {
  if (app::gameForLevel(level_int)) {
    engine::Director::instance().replaceScene(Loading_Screen::createScene(), kFade);
  } else if (level_int == kLevelMore) {
    // Pushes the More button's own request back, so the page opens once.
    scheduleOnce([this](float dt) { openLink(dt); }, kMoreLinkAgain, "openLink");
  } else if (level_int == kLevelRate) {
    screens::platformCalls().giveRate();
  }
}

void Main_Scrren::openLink(float) { openPage(platform::settings().developerPageLink, "developer"); }

// While the rate popup is up the back key closes it; otherwise it brings the exit dialog. The
// listener then rests for a second, so quick repeats do not ask again.
void Main_Scrren::onBackKey(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  if (isReviewRunning) {
    screens::platformCalls().removeReviewPopUp();
  } else {
    screens::platformCalls().showExitDialog();
  }
  keyListener_->setEnabled(false);
  scheduleOnce([this](float dt) { enableKeypad(dt); }, kKeypadDelay, "enableKeypad");
}
