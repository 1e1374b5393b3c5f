#pragma once

// A table may hold a move whose snapshot is not yet in the history (it is taken a moment after
// the cards start moving). The running table registers here how to take it at once, and the
// saved-game store runs that first, so a save never misses the move just made.

#include <functional>

namespace app {

// One hook at a time (there is one running table); an empty function removes it.
void setBeforeSaveHook(std::function<void()> hook);
void runBeforeSaveHook();

}  // namespace app
