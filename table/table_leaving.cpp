// The ways out of a table: the back key, the home request, the help pages, and the restart chain
// that ends in a fresh table of the same game.

#include "app/game_traits.h"
#include "app/globals.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "table/screen_links.h"
#include "table/table_scene.h"

namespace table {
namespace {

constexpr float kNewDictionaryAfter = 0.5f;
constexpr float kNextViewAfter = 0.7f;
constexpr float kNextViewFade = 0.5f;

}  // namespace

void TableScene::onBackKey(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  if (!isPoppupOpen) {
    homeRequest();
    return;
  }
  // The first open popup that the back key closes; with only the win popup open, nothing.
  for (TablePopup* popup : popups_) {
    if (popup->isOpen() && popup->onBackKey()) return;
  }
}

void TableScene::homeRequest() {
  // A table leaves once. The back key's home request can come in the very frame the restart
  // chain brings the fresh table: the loading screen made for it would never show, and the save
  // and home request it has flagged would hold the fresh table (its next background trip would
  // not save). The first way out wins.
  if (leaving_) return;
  leaving_ = true;
  commitPendingSnapshot();
  BackBtnTap = true;
  engine::Director::instance().replaceScene(createLoadingScreen());
}

void TableScene::openHelp() { engine::Director::instance().pushScene(createHelpScreen()); }

void TableScene::DeleteObjectPosition() {
  std::optional<app::Game> game = app::gameForLevel(traits_.level);
  if (game) app::removeSaveFile(*game);
  scheduleOnce([this](float) { NewDictionarySet(); }, kNewDictionaryAfter, "NewDictionarySet");
  if (!winPopupOpen()) scheduleOnce([this](float) { next_View(); }, kNextViewAfter, "next_View");
}

void TableScene::NewDictionarySet() {
  std::optional<app::Game> game = app::gameForLevel(traits_.level);
  if (!game) return;
  // Written again meanwhile (the program went to the background): left as it is.
  if (engine::FileUtils::isFileExist(app::savePath(*game))) return;
  engine::plist::Dict root = app::readTemplate(*game);
  const bool replay = newGameChoice == kReplay;
  if (replay) {
    root.ensureDict(app::gameInfo(*game).name).set("IsFirstTime", engine::plist::Value::string("1"));
    app::withSnapshotType(*game, [](auto type) { app::SnapshotGame<typename decltype(type)::type>::history().truncate(1); });
  }
  if (!app::writeSaveRoot(*game, root)) {
    engine::log("the restart could not write the save file; no replay is written either");
    return;
  }
  if (replay) SolitaireApp::InsertDataToPlist();
}

void TableScene::next_View() {
  if (leaving_) return;
  leaving_ = true;
  engine::Director::instance().replaceScene(freshScene(), kNextViewFade);
}

}  // namespace table
