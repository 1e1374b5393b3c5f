#include "host/desktop/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace desktop {
namespace {

bool parseSeconds(std::string_view text, double& out) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0 || v > kMaxScreenshotSeconds) return false;
  out = v;
  return true;
}

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

}  // namespace

std::string usage() {
  return "Usage: kardovane [options]\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR         writable folder for settings and saved games\n"
         "                         (default: $XDG_DATA_HOME/kardovane/, else ~/.local/share/kardovane/)\n"
         "  --resources DIR        folder of images, sounds, fonts and templates\n"
         "                         (default: the build's generated folder, else resources/ beside the program)\n"
         "  --headless             run without a window (software drawing, no sound)\n"
         "  --screenshot FILE      headless: run on the engine's own clock and write one frame as a PNG\n"
         "  --at SECONDS           the time of that frame (default 0: the first frame)\n"
         "  --help                 show this text\n"
         "\n"
         "In the window: mouse or touch to play, Escape for the back key.\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  ParsedOptions r;
  Options& o = r.options;
  bool atGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        r.error = std::string(arg) + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return r;
      o.dataDir = v;
    } else if (arg == "--resources") {
      const char* v = value("a folder");
      if (!v) return r;
      o.resourceDir = v;
    } else if (arg == "--screenshot") {
      const char* v = value("a file name");
      if (!v) return r;
      o.screenshot = v;
    } else if (arg == "--at") {
      const char* v = value("a number of seconds");
      if (!v) return r;
      if (!parseSeconds(v, o.at)) {
        r.error = "--at needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxScreenshotSeconds)) +
                  ", not '" + v + "'";
        return r;
      }
      atGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      r.error = "unknown option '" + std::string(arg) + "'";
      return r;
    } else {
      r.error = "unexpected argument '" + std::string(arg) + "'";
      return r;
    }
  }
  if (atGiven && o.screenshot.empty() && !o.help) r.error = "--at only goes with --screenshot";
  return r;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + "kardovane/";
  if (home && home[0] != '\0') return withSlash(home) + ".local/share/kardovane/";
  return {};
}

std::string defaultResourceDir(const std::string& buildResources, const std::string& executableDir) {
  std::error_code ec;
  if (!buildResources.empty() && std::filesystem::is_directory(buildResources, ec)) return buildResources;
  return withSlash(executableDir) + "resources";
}

}  // namespace desktop
