#pragma once

#include <string>

namespace desktop {

// What the command line asks for.
struct Options {
  std::string dataDir;      // "": the default writable folder
  std::string resourceDir;  // "": the default resource folder
  std::string settingsFile;  // "": the default settings file
  bool headless = false;
  // The window's first size, and headless the frame's; 0 x 0: the default (640 x 1136, a window
  // shrunk to fit the screen).
  int width = 0;
  int height = 0;
  std::string screenshot;   // "": no screenshot
  double at = 0;            // seconds of engine time before the screenshot
  bool help = false;
};

// The options, or `error` set to a message naming what is wrong.
struct ParsedOptions {
  Options options;
  std::string error;
};

// The longest engine time a screenshot may ask for (it runs every frame up to it).
inline constexpr double kMaxScreenshotSeconds = 3600;

ParsedOptions parseOptions(int argc, const char* const* argv);
std::string usage();

// The writable folder when --data-dir is not given: $XDG_DATA_HOME/kardovane/ (an absolute
// XDG_DATA_HOME only), else $HOME/.local/share/kardovane/; "" when neither is known.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// The resource folder when --resources is not given: the build's generated folder when it is
// there, else resources/ beside the executable.
std::string defaultResourceDir(const std::string& buildResources, const std::string& executableDir);

// The settings file when --settings is not given: kardovane.conf in the writable folder when it
// is there, else the one beside the executable (the build puts the example there).
std::string defaultSettingsFile(const std::string& dataDir, const std::string& executableDir);

}  // namespace desktop
