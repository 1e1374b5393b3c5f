#pragma once

// The one table-scene base of the five games. It carries what every table repeats: its scene,
// the touch lock, the back key's arming, the one-second clock with its score decay, the
// resumable flag, the star burst, the press effect, the rising points labels, the HUD (table
// background, the score, time and moves panels, the six bottom buttons), the one pending
// snapshot of the move under way, the popups (new game, no move, reward video, theme shop, win)
// with their touch and back-key order, the reward-video poll, the restart chain and the ways out
// of a table. A game derives from it, hands it its traits and overrides the hooks.

#include <array>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "table/restart_popups.h"
#include "table/table_traits.h"
#include "table/theme_shop.h"
#include "table/video_popup.h"
#include "table/win_popup.h"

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
  // The return waits while the game holds touches off (touchesMayReturn).
  void setTouche(float on);
  // Touches off with no return pending: only a later lock or setTouche brings them back.
  void touchesOff();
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
  // The resumable flag of the tables that have one; not once the table is leaving.
  void gameBackground();
  // The deal's end: its snapshot, the first of the history, then a save. Nothing once the table
  // is leaving (the deal's last steps can fall in the very frame of a home request, after the
  // loading screen has chosen its work from the empty history); false then, and the game's deal
  // end does nothing more.
  bool takeDealSnapshot();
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

  // --- Popups -----------------------------------------------------------------------------
  void RandumCreate();
  void NoHintCreate();
  void ThemeCreate();
  void ThemeOpen();
  void ThemeTouch(engine::Vec2 p);  // p in this layer's space
  void ThemeChangeIcon(int tab);
  // Applies the chosen themes: the background, then every card by the game's rule.
  void ThemeChange();
  void ThemeClose();
  void Video_Popup_Create(int kind);
  // Starts the reward video and polls its result every frame.
  void showRewardAd();
  void checkIsAdLoad();
  void WinPopupCreate();

  bool videoPopupOpen() const { return videoPopup.isOpen(); }
  bool themePopupOpen() const { return themeShop.isOpen(); }
  bool newGamePopupOpen() const { return newGamePopup.isOpen(); }
  bool noMovePopupOpen() const { return noMovePopup.isOpen(); }
  bool winPopupOpen() const { return winPopup.isOpen(); }
  // `isPoppupOpen` again equal to "some popup of this table is open".
  void syncPopupFlag();
  // The first open popup in the touch order, none when no popup is open.
  TablePopup* firstOpenPopup() const;

  // --- Leaving ----------------------------------------------------------------------------
  // The back key (code 6 only): the home request with no popup open, else the first open popup
  // closes at once.
  virtual void onBackKey(int keyCode);
  // The table ends and the loading screen takes its place; it goes home after its ad break.
  // Nothing once the table is leaving (a home request or the restart's fresh table made).
  void homeRequest();
  void openHelp();
  // The restart chain: the save file goes, comes back from the template 0.5 s later, and 0.7 s
  // later a fresh table of the same game takes this one's place (not after a win).
  void DeleteObjectPosition();
  void NewDictionarySet();
  // The fresh table replaces this one, unless it is already leaving.
  void next_View();
  // The home request or the restart's fresh table has been asked for.
  bool leaving() const { return leaving_; }

  // --- Members every table shares ---------------------------------------------------------
  int score = 0;
  int moves = 0;
  int tick10 = 0;
  int newGameChoice = 0;    // 1 new deal, 2 new deal from the rank-grouped deck, 3 replay
  int videoRewardKind = 0;  // 1 while the video offered or shown pays one magic
  std::array<std::array<int, kThemeItems + 1>, kThemeTabs + 1> themePrice{};  // [tab 1..3][item 1..10]
  engine::Vec2 touchPoint;
  engine::Ptr<engine::TouchAllAtOnceListener> touchListener;
  engine::Ptr<engine::KeyListener> keyboardListener;
  engine::Ptr<engine::Sprite> backgroundSprite, scorePanel, timePanel, movesPanel;
  engine::Ptr<engine::Label> scoreLabel, timeLabel, movesLabel;
  std::array<engine::Ptr<engine::Sprite>, kHudButtonCount + 1> hudButtons;  // [1..6]

  NewGamePopup newGamePopup{*this};
  NoMovePopup noMovePopup{*this};
  VideoPopup videoPopup{*this};
  ThemeShop themeShop{*this};
  WinPopup winPopup{*this};

  void update(float dt) final { onFrameTick(dt); }
  void onEnter() override;
  void onExit() override;

  // --- Hooks ------------------------------------------------------------------------------
  // The game's magic power, offered by the no-move popup's first button (traits.noMoveMagic):
  // its popup when none is left, the use (one spent), and the fetch that follows the popup.
  virtual void MagicCreate() {}
  virtual void magicUse() {}
  virtual void MagicFunction() {}
  // A reward video for magic has paid.
  virtual void onMagicVideoReward() {}

 protected:
  // The engine layer's own set-up (nothing in ours can fail), the back-key listener created
  // disabled, and no popup open.
  bool initTable();
  void createTouchListener();
  void addBackground();
  void addHudPanels();   // labels "0", the clock text of `timeCouter`, "0"
  void addHudButtons();  // the undo button dimmed
  // A HUD button that is hit at `p` and fully opaque.
  bool hudButtonReady(int k, engine::Vec2 p) const;
  void setUndoLit(bool lit);
  // The HUD buttons at `p`, in order: home, help, theme shop, new game, then the game's hint and
  // undo. A reacting button sounds and runs the press effect first; after undo the rest are not
  // tested.
  void hudTouch(engine::Vec2 p);
  // Gives the touch to the first open popup.
  void routePopupTouch(engine::Vec2 p);
  // Puts a popup of the game's own into the touch and back-key order, before `before`.
  void insertPopup(TablePopup& popup, const TablePopup& before);

  // Touches: the last touch of the event in this layer's space.
  virtual void onTouchDown(engine::Vec2 p) {}
  virtual void onTouchDrag(engine::Vec2 p) {}
  virtual void onTouchUp(engine::Vec2 p) {}
  virtual void onFrameTick(float dt) {}
  // Appends the snapshot of the table as it stands to the game's history.
  virtual void insertUserData() = 0;
  // Gives every card sprite its face or its back by the game's rule.
  virtual void ThemeChangeCards() = 0;
  // A fresh scene of the same game.
  virtual engine::ScenePtr freshScene() = 0;
  virtual void onHintButton() {}
  virtual void onUndoButton() {}
  // Whether the undo button, lit, has something to undo.
  virtual bool canUndo() const { return true; }
  // False while the game keeps touches off whatever locks end (a magic fetch, auto-complete).
  virtual bool touchesMayReturn() const { return true; }

 private:
  TableTraits traits_;
  bool snapshotPending_ = false;
  bool leaving_ = false;  // the home request or the restart's fresh table has been asked for
  std::vector<TablePopup*> popups_;  // the touch and back-key order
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
