#pragma once

namespace app {

// Writes the settings of a first launch into the key-value store, each followed by a flush.
// The marker "isGameLaunchFirstTime" goes last: a first launch cut short leaves it unset, so
// the next launch writes the defaults again instead of running on half of them.
void writeFirstLaunchDefaults();

}  // namespace app
