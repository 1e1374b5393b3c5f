#pragma once

// The art that the splash and the loading screen share: background pieces, a progress bar that
// fills in random steps of 1 to 3 %, the percentage on it and a "Loading" label whose dots
// cycle. The screens own one each and drive it from their ticks.

#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_bar.h"

namespace screens {

class LoadingArt {
 public:
  // Adds the nine nodes to `layer` in drawing order; the bar starts empty, the label at "0%".
  void build(engine::Node& layer);

  // One progress tick: adds 1 + 2 x r / 2^32 (r a random unsigned 32-bit number) and shows the
  // value. True when the bar is full; the value is then exactly 100.
  bool step();
  // The next dot state: "Loading.", "Loading..", "Loading...", then "Loading" again.
  void nextDot();

  float progressPercent = 0;
  int dotCount = 0;
  engine::Handle<engine::ProgressBar> progressBar;
  engine::Handle<engine::Label> percentLabel;
  engine::Handle<engine::Label> loadingLabel;
};

// The percentage as the bar shows it: "%2.0f" and "%" (" 1%", "10%", "100%").
std::string percentText(float percent);
// "Loading" followed by `dots` dots.
std::string loadingText(int dots);

}  // namespace screens
