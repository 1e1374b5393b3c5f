#include "screens/loading_screen.h"

#include <algorithm>

#include "app/game_traits.h"
#include "app/games.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "app/solitaire_app.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "screens/main_scrren.h"
#include "screens/platform_calls.h"
#include "screens/scene_setup.h"

namespace {

constexpr float kFirstTick = 1.0f;
constexpr float kDotInterval = 0.5f;
constexpr float kQuickTicks = 0.1f;
// While a load or a save is due the bar fills at half speed, so it always ends after them.
constexpr float kSlowTicks = 0.2f;
constexpr float kSaveAfter = 1.3f;
constexpr float kLoadAfter = 1.7f;
constexpr float kAdPast = 80;
constexpr float kLeaveAfter = 0.3f;
constexpr float kFade = 0.5f;

// "Totalmoves" of the game's save file; a damaged negative count reads as none.
int savedMoves(app::Game game) { return std::max(0, app::readTotalmoves(game)); }

// The defaults describe a history with nothing in it, which is also what a level without a game
// gets.
struct HistoryState {
  bool empty = true;
  bool changed = false;
  int lastMoves = 0;
};

// Copies the few facts needed out of the game's typed history, so the rest of the screen need not
// know the snapshot type. lastMoves stays 0 for an empty history, where back() must not be called.
HistoryState historyState(app::Game game) {
  return app::withSnapshotType(game, [](auto type) {
    using Snapshot = typename decltype(type)::type;
    const auto& history = app::SnapshotGame<Snapshot>::history();
    HistoryState s;
    s.empty = history.empty();
    s.changed = history.changedSinceSave();
    if (!s.empty) s.lastMoves = history.back().moves;
    return s;
  });
}

}  // namespace

engine::ScenePtr Loading_Screen::createScene() { return screens::sceneWith<Loading_Screen>(); }

bool Loading_Screen::init() {
  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyReleased = [](int) {};
  addEventListener(keyListener_);
  keyListener_->setEnabled(false);
  touchListener_ = screens::addTouchListener(*this);

  art_.build(*this);

  std::optional<app::Game> game = app::gameForLevel(level_int);
  HistoryState history;
  if (game) {
    // After a win WhichMoveStart already holds the caller's value and must not be overwritten from
    // the file.
    if (!WinBool) WhichMoveStart = savedMoves(*game);
    if (!LevelScreenTap) {
      history = historyState(*game);
      lastSnapshotMoves_ = history.lastMoves;
    }
  }

  schedule([this](float dt) { Loding_Schadule(dt); }, kDotInterval, engine::kRepeatForever, kFirstTick,
           "Loding_Schadule");
  adShown_ = 0;
  IsDataStore = true;

  Work work = game ? chooseWork(history.empty, history.changed) : Work::None;
  if (work == Work::Load) {
    // The action reads this global when it runs, 1.7 s later, so it has to keep its value until
    // then.
    DataloadInt = savedMoves(*game);
    runAction(engine::Sequence::create({engine::DelayTime::create(kLoadAfter),
                                        engine::CallFunc::create([] { SolitaireApp::DataLoad(DataloadInt); })}));
  } else if (work == Work::Save) {
    runAction(engine::Sequence::create({engine::DelayTime::create(kSaveAfter),
                                        engine::CallFunc::create([] { SolitaireApp::InsertDataToPlist(); })}));
  }
  // Even in steps of 3 % the bar takes 34 ticks: about 1.0 + 33 x 0.2 = 7.6 s at the slow rate,
  // 4.3 s at the quick one.
  float interval = work == Work::None ? kQuickTicks : kSlowTicks;
  schedule([this](float dt) { ProgressLoading(dt); }, interval, engine::kRepeatForever, kFirstTick,
           "ProgressLoading");
  return true;
}

// A table being opened can only load, a table being left can only save. With 15 moves in the last
// snapshot and 12 in WhichMoveStart the result is Save; with 12 in both, historyChanged decides.
Loading_Screen::Work Loading_Screen::chooseWork(bool historyEmpty, bool historyChanged) {
  if (LevelScreenTap) return DataLoadbool ? Work::Load : Work::None;
  if (WinBool || historyEmpty) return Work::None;
  // An undo followed by a different move ends on the same count: the change counter tells.
  bool behind = lastSnapshotMoves_ != WhichMoveStart || historyChanged;
  return behind ? Work::Save : Work::None;
}

void Loading_Screen::Loding_Schadule(float) { art_.nextDot(); }

void Loading_Screen::ProgressLoading(float) {
  if (art_.step()) {
    finish();
    return;
  }
  // An opening table asks for no ad. After a home request the tick at 81.5 clears BackBtnTap and
  // the next, at 84 say, shows the ad; steps of at most 3 leave room for that before 100.
  if (art_.progressPercent > kAdPast && !LevelScreenTap) {
    if (BackBtnTap) {
      // A home request lets the first tick past 80 % go by.
      BackBtnTap = false;
    } else if (adShown_ == 0) {
      adShown_ = 1;
      isReviewRunning = false;
      screens::platformCalls().showFullAd();
    }
  }
}

void Loading_Screen::finish() {
  IsDataStore = false;
  unschedule("ProgressLoading");
  unschedule("Loding_Schadule");
  engine::ActionPtr change;
  if (LevelScreenTap) {
    LevelScreenTap = false;
    DataLoadbool = false;
    int level = level_int;
    change = engine::CallFunc::create(
        [level] { engine::Director::instance().replaceScene(app::createGameScene(level), kFade); });
  } else if (IsPageCHange && engine::Director::instance().getStackDepth() > 1) {
    IsPageCHange = false;
    change = engine::CallFunc::create([] { engine::Director::instance().popScene(); });
  } else {
    // A pop with nothing beneath would end the program: a home request in the very frame the
    // leaving table opened its win popup (which asks for a pop) goes home all the same.
    IsPageCHange = false;
    // The table beneath goes with the loading screen: the home screen is the only scene.
    change = engine::CallFunc::create(
        [] { engine::Director::instance().replaceStack(Main_Scrren::createScene(), kFade); });
  }
  runAction(engine::Sequence::create({engine::DelayTime::create(kLeaveAfter), change}));
}
