#pragma once

// A test of the real application around a game table: no ad network or bridge overlay is left
// from an earlier test, nor kept for a later one.

#include <gtest/gtest.h>

#include "platform/ad_network.h"
#include "platform/comman_bridge.h"
#include "screens/daily_reward.h"
#include "screens/main_scrren.h"

namespace testing_support {

template <class TableFixture>
class FullGameOf : public TableFixture {
 protected:
  FullGameOf() { AdNetwork::destroyInstance(); }
  ~FullGameOf() override {
    AdNetwork::destroyInstance();
    CommanBridge::setRatePopupFactory(nullptr);
    CommanBridge::setDailyRewardFactory(nullptr);
  }

  // The day's wheel closed by its back button, and on the home screen, once its buttons have
  // come in, game button `game` tapped: the home screen, or none (a failure) when a step did
  // not come.
  Main_Scrren* chooseOnHomeScreen(int game) {
    DailyReward* wheel = this->template showing<DailyReward>(12);
    if (!wheel) {
      ADD_FAILURE() << "no daily wheel";
      return nullptr;
    }
    this->h.tap(this->centreOf(wheel->backButton()));
    Main_Scrren* home = this->template showing<Main_Scrren>(3);
    if (!home) {
      ADD_FAILURE() << "no home screen";
      return nullptr;
    }
    this->h.advance(3.7);
    this->h.tap(this->centreOf(home->gameButton(game)));
    return home;
  }
};

}  // namespace testing_support
