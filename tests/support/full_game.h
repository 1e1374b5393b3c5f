#pragma once

// A test of the real application around a game table: no ad network or bridge overlay is left
// from an earlier test, nor kept for a later one.

#include "platform/ad_network.h"
#include "platform/comman_bridge.h"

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
};

}  // namespace testing_support
