#pragma once

namespace app {

// Writes the settings of a first launch into the key-value store and flushes them once. The
// marker "isGameLaunchFirstTime" goes last, and the one atomic write holds all of them or none:
// a first launch cut short leaves it unset, so the next launch writes the defaults again
// instead of running on half of them.
void writeFirstLaunchDefaults();

}  // namespace app
