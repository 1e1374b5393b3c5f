#pragma once

#include <functional>
#include <memory>

#include "engine/application.h"

namespace desktop {

using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

// Exit codes besides 0.
inline constexpr int kExitFailure = 1;  // no display, no writable folder, the folder in use, a failed launch or screenshot
inline constexpr int kExitUsage = 2;    // the command line is wrong

// The whole desktop program: reads the command line, sets up the folders, the SDL backend (a
// window, or an offscreen surface when headless) and the audio, makes the application through
// `makeApp`, launches it and runs its frames until it ends, the window closes or the process is
// asked to stop. Returns the exit code.
int run(int argc, const char* const* argv, const AppFactory& makeApp);

}  // namespace desktop
