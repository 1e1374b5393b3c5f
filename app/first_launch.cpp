#include "app/first_launch.h"

#include <string>

#include "app/globals.h"
#include "engine/key_value_store.h"

namespace app {
namespace {

constexpr int kThemeTabs = 3;
constexpr int kThemeItems = 10;
constexpr int kStartingCoins = 100;

void setBool(const std::string& key, bool value) { engine::KeyValueStore::instance().setBool(key, value); }

void setInt(const std::string& key, int value) { engine::KeyValueStore::instance().setInt(key, value); }

}  // namespace

void writeFirstLaunchDefaults() {
  setBool("isMusicOn", true);
  setBool("isSoundOn", true);
  setInt("isReviewCancle", 0);
  setInt("Total_spin", 0);
  setInt("GameBackground_Klondike", 0);
  setInt("GameBackground_freecell", 0);
  setInt("GameBackground_pyramid", 0);
  // In every shop tab the odd items are owned and the even ones locked; item 1 is chosen.
  for (int tab = 1; tab <= kThemeTabs; ++tab) {
    for (int item = 1; item <= kThemeItems; ++item) {
      setBool("Theame_Card_" + std::to_string(tab) + "_" + std::to_string(item), item % 2 == 0);
    }
    setInt("Theame_Card_int_" + std::to_string(tab), 1);
  }
  setInt("Total_Coin", kStartingCoins);
  setInt("KlondikePlay", 1);
  setInt("SpiderPlay", 1);
  setInt("FreeCellPlay", 2);
  setInt("PyramidPlay", 1);
  setInt("TripeaksPlay", 1);
  setInt("MagicTotal", 0);
  setInt("KlondikeHighScore", 0);
  setInt("SpiderHighScore", 0);
  setInt("FreeCellHighScore", 0);
  setInt("PyramidHighScore", 0);
  setInt("TripeaksHighScore", 0);
  setInt("avalableNoOfChanceToViewVideo", firstTimeAvalableNoOfChanceToViewVideo);
  setInt("avalableNoOfChanceToViewVideoForSpin", firstTimeAvalableNoOfChanceToViewVideoForSpin);
  isSpinEnable = true;
  setBool("isSpinEnable", true);
  setBool("isGameLaunchFirstTime", true);
  // One write for them all: the file holds every default or none of them.
  engine::KeyValueStore::instance().flush();
}

}  // namespace app
