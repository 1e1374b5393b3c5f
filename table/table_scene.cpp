/*
 * Runs what the tables share: input, clock, score decay, move snapshots and HUD. Touches are
 * converted to the table's space and passed to onTouchDown, onTouchDrag and onTouchUp, while
 * hudTouch() turns a point into a button's action. The touch lock, the keypad delay, the clock and
 * the snapshot each have a timer under their own key, so one can be cancelled without the others.
 * A move's snapshot waits for its timer, but is committed sooner when touches return, another is
 * scheduled, a save begins or the scene exits.
 */
#include "table/table_scene.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/before_save.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "table/texts.h"
#include "table/theme_names.h"

namespace table {
namespace {

constexpr char kSetToucheKey[] = "setTouche";
constexpr char kEnableKeypadKey[] = "enableKeypad";
constexpr char kClockKey[] = "timerCounter";
constexpr char kSnapshotKey[] = "insertUserData";
constexpr int kTicksPerDecay = 10;
constexpr int kLabelZ = 1000;
constexpr uint8_t kLabelEndOpacity = 100;
constexpr char kHudFont[] = "Cartwheel.ttf";
constexpr float kHudFontSize = 40;
constexpr char kPointsFont[] = "ahronbd.ttf";
constexpr float kPointsFontSize = 80;

}  // namespace

TableScene::TableScene(const TableTraits& traits) : traits_(traits) {
  // The order is the priority for touches and the back key: the video popup comes first, so it
  // gets them even while the theme shop is open beneath it. The pointers are to the table's own
  // members and own nothing.
  popups_ = {&videoPopup, &themeShop, &newGamePopup, &noMovePopup, &winPopup};
}

TableScene::~TableScene() = default;

bool TableScene::initTable() {
  // A new table has no popup: a flag left by the table before it must not hold this one.
  isPoppupOpen = false;
  // A restart cut short by a way out leaves the save file removed: it is back before the game
  // reads or writes it.
  if (std::optional<app::Game> game = app::gameForLevel(traits_.level)) app::ensureSaveFile(*game);
  keyboardListener = engine::KeyListener::create();
  keyboardListener->onKeyReleased = [this](int code) { onBackKey(code); };
  addEventListener(keyboardListener);
  // The back key stays dead until enableKeypad(), so it cannot leave a table that is still being
  // set up.
  keyboardListener->setEnabled(false);
  return true;
}

void TableScene::createTouchListener() {
  touchListener = engine::TouchAllAtOnceListener::create();
  touchListener->onTouchesBegan = [this](const engine::TouchList& touches) {
    // With several fingers down, only the last touch of the list counts.
    if (!touches.empty()) onTouchDown(convertToNodeSpace(touches.back().location));
  };
  touchListener->onTouchesMoved = [this](const engine::TouchList& touches) {
    if (!touches.empty()) onTouchDrag(convertToNodeSpace(touches.back().location));
  };
  touchListener->onTouchesEnded = [this](const engine::TouchList& touches) {
    if (!touches.empty()) onTouchUp(convertToNodeSpace(touches.back().location));
  };
  addEventListener(touchListener);
}

// --- Services -------------------------------------------------------------------------------

void TableScene::setToucheOff(float seconds) {
  if (touchListener) touchListener->setEnabled(false);
  // The latest call decides when touches return, even if that is sooner: a 0.5 s lock set 0.2 s
  // into a 1 s lock ends at 0.7 s.
  unschedule(kSetToucheKey);
  scheduleOnce([this](float) { setTouche(1); }, std::max(seconds, 0.0f), kSetToucheKey);
}

void TableScene::setTouche(float on) {
  if (!touchListener) return;
  if (on != 0) {
    // A refusal schedules no new try, so touches stay off until a later call to setTouche() or
    // setToucheOff().
    if (!touchesMayReturn()) return;
    // The next touch may start a move: the one before it must be in the history by then.
    commitPendingSnapshot();
    touchListener->setEnabled(true);
  } else {
    touchListener->setEnabled(false);
  }
}

void TableScene::touchesOff() {
  if (touchListener) touchListener->setEnabled(false);
  // Cancelling the timer makes this lock open-ended; otherwise an earlier setToucheOff() would
  // switch touches on again.
  unschedule(kSetToucheKey);
}

void TableScene::enableKeypad() {
  if (keyboardListener) keyboardListener->setEnabled(true);
}

void TableScene::scheduleEnableKeypad(float delay) {
  scheduleOnce([this](float) { enableKeypad(); }, delay, kEnableKeypadKey);
}

void TableScene::timerCounter() {
  // Shown before it is counted up: with timeCouter at 59 the label shows 59 and 60 is kept for the
  // next tick.
  if (timeLabel) timeLabel->setString(clockText(timeCouter));
  ++timeCouter;
  // Every tenth tick costs decayPer10Ticks points. The tick count survives stopClock(), so a popup
  // opened after 7 ticks leaves 3 to go.
  if (traits_.decayPer10Ticks > 0 && ++tick10 >= kTicksPerDecay) {
    tick10 = 0;
    score -= traits_.decayPer10Ticks;
  }
  // With score 3 and a decay of 5 the result is 0, not -2.
  if (score < 0) score = 0;
  if (scoreLabel) scoreLabel->setString(intText(score));
}

void TableScene::startClock(float firstTick) {
  schedule([this](float) { timerCounter(); }, 1.0f, engine::kRepeatForever, firstTick, kClockKey);
}

void TableScene::stopClock() { unschedule(kClockKey); }

bool TableScene::clockRunning() const { return isScheduled(kClockKey); }

void TableScene::gameBackground() {
  // A table without this key never resumes. The flag stored here is the one savedGameResumable()
  // asks for.
  if (!traits_.resumableKey) return;
  storeInt(traits_.resumableKey, 1);
}

void TableScene::ParticalCreate(int z, engine::Vec2 position) {
  auto burst = engine::ParticleSystem::create("color_star_particle.plist");
  addChild(burst, z + traits_.burstZOffset);
  burst->setPosition(position);
  // The burst removes itself, so the caller has nothing to clean up.
  burst->runAction(engine::Sequence::create({engine::DelayTime::create(kBurstSeconds), engine::RemoveSelf::create()}));
  engine::AudioEngine::instance().playEffect("dress up sparkle.mp3");
}

void TableScene::jellyEffect(engine::Node& node) {
  // Squeezes x, then y, then ends at scale 1 after 0.3 s. The scales are absolute, so a node that
  // rests at another scale would be left at 1.
  node.runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.9f, 1.0f),
                                           engine::ScaleTo::create(0.1f, 1.0f, 0.9f),
                                           engine::ScaleTo::create(0.1f, 1.0f)}));
}

void TableScene::pressSound() { engine::AudioEngine::instance().playEffect("Setting_Btn_Sound.mp3"); }

engine::Ptr<engine::Label> TableScene::risingLabel(const std::string& text, engine::Vec2 at, engine::Color4B color,
                                                   float seconds, float rise) {
  auto label = engine::Label::createWithTTF(text, kPointsFont, kPointsFontSize);
  label->setTextColor(color);
  label->enableBold();
  label->enableOutline(engine::Color4B::black());
  label->setPosition(at);
  addChild(label, kLabelZ);
  // The rise and the fade run together for `seconds`, then the label leaves the table; opacity
  // ends at 100, so it vanishes while still partly visible.
  label->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveBy::create(seconds, {0, rise}), engine::FadeTo::create(seconds, kLabelEndOpacity)}),
       engine::RemoveSelf::create()}));
  return label;
}

// --- The move's snapshot --------------------------------------------------------------------

void TableScene::scheduleSnapshot(float delay) {
  // A second move made before the first one's delay is over must not swallow its snapshot: the
  // first is committed now, and each move keeps its own entry.
  commitPendingSnapshot();
  snapshotPending_ = true;
  scheduleOnce([this](float) { commitPendingSnapshot(); }, delay, kSnapshotKey);
}

void TableScene::commitPendingSnapshot() {
  if (!snapshotPending_) return;
  // Lowered before insertUserData(), so that a save started from there, which calls back through
  // the hook, finds nothing pending and does not commit twice.
  snapshotPending_ = false;
  unschedule(kSnapshotKey);
  insertUserData();
}

void TableScene::onEnter() {
  engine::Layer::onEnter();
  // The hook holds a weak handle, so it does not keep the table alive, and does nothing once the
  // table is gone. shared_from_this() needs the table to be owned by a shared pointer already.
  engine::Handle<TableScene> self = std::static_pointer_cast<TableScene>(shared_from_this());
  app::setBeforeSaveHook([self] {
    if (auto table = self.lock()) table->commitPendingSnapshot();
  });
}

void TableScene::onExit() {
  // The last move is committed while the table is still whole, before the hook is removed.
  commitPendingSnapshot();
  app::setBeforeSaveHook({});
  engine::Layer::onExit();
}

// --- HUD ------------------------------------------------------------------------------------

void TableScene::addBackground() {
  const engine::Size view = ViewResolutionSize;
  backgroundSprite = engine::Sprite::create(backgroundImage());
  backgroundSprite->setScale(BackgroundScale);
  backgroundSprite->setPosition(0.5f * view.width, 0.5f * view.height);
  addChild(backgroundSprite, 0);
}

void TableScene::addHudPanels() {
  const engine::Size view = ViewResolutionSize;
  // The same y serves all three panels, lowered by LongdeviceScaleYDiff.
  const float y = kPanelY * view.height - LongdeviceScaleYDiff;
  struct PanelSpec {
    engine::Ptr<engine::Sprite>* panel;
    engine::Ptr<engine::Label>* label;
    const char* image;
    float x;
    engine::Vec2 labelAt;
    std::string text;
  };
  // Each entry points at the member sprites and labels, so the loop below fills the members
  // themselves. Label positions are relative to their panel, as the labels are its children.
  PanelSpec specs[] = {
      {&scorePanel, &scoreLabel, "Score_Penal.png", kScorePanelX, {113, 20}, "0"},
      {&timePanel, &timeLabel, "Time_Penal.png", kTimePanelX, {110, 23}, clockText(timeCouter)},
      {&movesPanel, &movesLabel, "move_Penal.png", kMovesPanelX, {125, 20}, "0"},
  };
  for (PanelSpec& p : specs) {
    *p.panel = engine::Sprite::create(p.image);
    (*p.panel)->setPosition(p.x * view.width, y);
    addChild(*p.panel, 0);
    *p.label = engine::Label::createWithTTF(p.text, kHudFont, kHudFontSize);
    (*p.label)->setPosition(p.labelAt);
    (*p.panel)->addChild(*p.label);
  }
}

void TableScene::addHudButtons() {
  const engine::Size view = ViewResolutionSize;
  // x is cut to a whole unit at each step, as in steppedX(), so the cuts add up along the row.
  int x = static_cast<int>(kHudButtonFirstX * view.width);
  // Buttons count from 1, in step with the image numbers and the kHud constants.
  for (int k = 1; k <= kHudButtonCount; ++k) {
    hudButtons[k] = engine::Sprite::create(numbered("Setting_Btn_%d.png", k));
    hudButtons[k]->setPosition(static_cast<float>(x), kHudButtonY * view.height);
    addChild(hudButtons[k], 0);
    x = static_cast<int>(static_cast<float>(x) + kHudButtonStepX * view.width);
  }
  // A table starts with undo dimmed; setUndoLit() lights it.
  hudButtons[kHudUndo]->setOpacity(kButtonDimmed);
}

bool TableScene::hudButtonReady(int k, engine::Vec2 p) const {
  const auto& b = hudButtons[static_cast<size_t>(k)];
  // Opacity doubles as the enabled state: anything but exactly kButtonLit, as with a dimmed undo,
  // takes no touch.
  return b && b->getBoundingBox().containsPoint(p) && b->getOpacity() == kButtonLit;
}

void TableScene::setUndoLit(bool lit) {
  // Does nothing before addHudButtons() has made the button.
  if (hudButtons[kHudUndo]) hudButtons[kHudUndo]->setOpacity(lit ? kButtonLit : kButtonDimmed);
}

void TableScene::hudTouch(engine::Vec2 p) {
  for (int k = 1; k <= kHudButtonCount; ++k) {
    if (!hudButtonReady(k, p)) continue;
    // Tested before the sound and the effect, so a refused undo gives no feedback at all.
    if (k == kHudUndo && !canUndo()) continue;  // nothing to undo: the button acts as dimmed
    pressSound();
    jellyEffect(*hudButtons[static_cast<size_t>(k)]);
    switch (k) {
      case kHudHome:
        // Locked before the request, so a second tap cannot follow while the screen changes.
        setToucheOff(kHomeLock);
        homeRequest();
        break;
      case kHudHelp:
        setToucheOff(kHelpLock);
        openHelp();
        break;
      case kHudTheme:
        ThemeOpen();
        break;
      case kHudNewGame:
        RandumCreate();
        break;
      case kHudHint:
        onHintButton();
        break;
      default:
        onUndoButton();
        return;
    }
  }
}

}  // namespace table
