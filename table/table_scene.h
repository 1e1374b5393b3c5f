#pragma once

// The one table-scene base of the five games. It carries what every table repeats: its scene,
// the touch lock, the back key's arming, the one-second clock with its score decay, the
// resumable flag, the star burst, the press effect, the rising points labels, the HUD (table
// background, the score, time and moves panels, the six bottom buttons) and the one pending
// snapshot of the move under way. A game derives from it, hands it its traits and overrides
// the hooks; popups and the ways out of a table hang on the hooks marked below.

#include <array>
#include <string>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "table/table_traits.h"

namespace table {

// Layout of the HUD at the 640 x 1136 design size, as fractions of the visible area or units.
inline constexpr float kPanelY = 0.963f;  // of the height, less LongdeviceScaleYDiff
inline constexpr float kScorePanelX = 0.171f, kTimePanelX = 0.5f, kMovesPanelX = 0.82f;
inline constexpr float kHudButtonY = 0.057f;
inline constexpr float kHudButtonFirstX = 0.109f, kHudButtonStepX = 0.16f;  // truncated at every step
inline constexpr int kHudButtonCount = 6;
inline constexpr int kHudHome = 1, kHudHelp = 2, kHudTheme = 3, kHudNewGame = 4, kHudHint = 5, kHudUndo = 6;
// A HUD button reacts only at full opacity; a dimmed one is disabled.
inline constexpr uint8_t kButtonLit = 255;
inline constexpr uint8_t kButtonDimmed = 150;

inline constexpr float kHomeLock = 1.0f;
inline constexpr float kHelpLock = 0.5f;
inline constexpr float kBurstSeconds = 0.9f;

// The texts that rise from a scoring card.
inline constexpr engine::Color4B kGainColor{255, 255, 0, 255};
inline constexpr engine::Color4B kLossColor{255, 0, 0, 255};

class TableScene : public engine::Layer {
 public:
  explicit TableScene(const TableTraits& traits);
  ~TableScene() override;
  const TableTraits& traits() const { return traits_; }

  // --- Services ---------------------------------------------------------------------------
  // Touches off now, back `seconds` later; a later lock replaces an earlier one.
  void setToucheOff(float seconds);
  // Enables the touch listener when `on` is not 0 (the lock's scheduled return), else disables.
  void setTouche(float on);
  void enableKeypad();
  void scheduleEnableKeypad(float delay);
  // One clock tick: the time label shows the count before the tick, which then grows by one;
  // every tenth tick takes the table's decay from the score, never below 0.
  void timerCounter();
  // The one clock, under "timerCounter": every second, the first tick `firstTick` from now.
  // Starting it while it runs re-arms it.
  void startClock(float firstTick);
  void stopClock();
  bool clockRunning() const;
  // The resumable flag of the tables that have one.
  void gameBackground();
  void ParticalCreate(int z, engine::Vec2 position);
  // The press effect of every button.
  static void jellyEffect(engine::Node& node);
  static void pressSound();
  // A text that rises `rise` units while fading to opacity 100 over `seconds`, then goes; on
  // this layer at z-order 1000.
  engine::Ptr<engine::Label> risingLabel(const std::string& text, engine::Vec2 at, engine::Color4B color,
                                         float seconds, float rise);

  // --- The move's snapshot ----------------------------------------------------------------
  // A move's snapshot is taken a moment after its cards start moving. It is taken earlier when
  // anything else would change the table first: the next move, the end of the touch lock, the
  // scene going away or covered, a save. There is never more than one pending.
  void scheduleSnapshot(float delay);
  void commitPendingSnapshot();
  bool snapshotPending() const { return snapshotPending_; }

  // --- Members every table shares ---------------------------------------------------------
  int score = 0;
  int tick10 = 0;
  engine::Vec2 touchPoint;
  engine::Ptr<engine::TouchAllAtOnceListener> touchListener;
  engine::Ptr<engine::KeyListener> keyboardListener;
  engine::Ptr<engine::Sprite> backgroundSprite, scorePanel, timePanel, movesPanel;
  engine::Ptr<engine::Label> scoreLabel, timeLabel, movesLabel;
  std::array<engine::Ptr<engine::Sprite>, kHudButtonCount + 1> hudButtons;  // [1..6]

  void update(float dt) final { onFrameTick(dt); }
  void onEnter() override;
  void onExit() override;

 protected:
  // The engine layer's own set-up (nothing in ours can fail) and the back-key listener,
  // created disabled.
  bool initTable();
  void createTouchListener();
  void addBackground();
  void addHudPanels();   // labels "0", the clock text of `timeCouter`, "0"
  void addHudButtons();  // the undo button dimmed
  // A HUD button that is hit at `p` and fully opaque.
  bool hudButtonReady(int k, engine::Vec2 p) const;
  void setUndoLit(bool lit);
  // Leaving: the home request replaces the table with the loading screen; help is pushed.
  void homeRequest();
  void openHelp();

  // --- Hooks ------------------------------------------------------------------------------
  // Touches: the last touch of the event in this layer's space.
  virtual void onTouchDown(engine::Vec2 p) {}
  virtual void onTouchDrag(engine::Vec2 p) {}
  virtual void onTouchUp(engine::Vec2 p) {}
  virtual void onBackKey(int keyCode) {}
  virtual void onFrameTick(float dt) {}
  // Appends the snapshot of the table as it stands to the game's history.
  virtual void insertUserData() = 0;
  // Popups and the theme shop (built on this base by the next piece of work).
  virtual void routePopupTouch(engine::Vec2 p) {}
  virtual void ThemeCreate() {}
  virtual void ThemeOpen() {}
  virtual void RandumCreate() {}
  virtual void NoHintCreate() {}
  virtual void WinPopupCreate() {}

 private:
  TableTraits traits_;
  bool snapshotPending_ = false;
};

// A scene holding a fresh table whose set-up (its `init`) has run; an empty scene when the
// set-up fails.
template <class T>
engine::ScenePtr createTableScene() {
  engine::ScenePtr scene = engine::Scene::create();
  auto layer = std::make_shared<T>();
  if (layer->init()) scene->addChild(layer);
  return scene;
}

}  // namespace table
