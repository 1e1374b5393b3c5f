/*
 * Turns the command line into an Options value and works out the default paths for what it leaves
 * open. parseOptions walks the arguments once, stops at the first error and returns the message
 * instead of printing it, so the caller decides how to report it. The value parsers write their
 * results only on full success. The path functions touch the disk only to see whether a preferred
 * folder or file exists, and create nothing.
 */
#include "host/desktop/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/backend/sdl/sdl_backend.h"

namespace desktop {
namespace {

// The whole text must be a number: "2.5" is taken, while "2.5s" stops before the end and is
// refused. from_chars also reads "inf" and "nan", hence the isfinite test. On failure out keeps
// its value.
bool parseSeconds(std::string_view text, double& out) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0 || v > kMaxScreenshotSeconds) return false;
  out = v;
  return true;
}

// "WxH": two positive whole numbers of pixels, neither above the backend's limit.
bool parseSize(std::string_view text, int& width, int& height) {
  // Splits at the first x: "640x1136" gives "640" and "1136". In "1x2x3" the second part is "2x3",
  // which does not parse to its end and is refused.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view part, int& out) {
    int v = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, v);
    // Emptiness is tested before part[0] is read. A number too large for int sets ec, so it is
    // refused like any other bad text.
    if (part.empty() || part[0] == '+' || ec != std::errc() || ptr != end || v < 1 || v > engine::sdl::kMaxFrameSide) return false;
    out = v;
    return true;
  };
  // Both sides are parsed into locals first, so a bad height cannot leave a new width behind.
  int w = 0, h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

// An empty path stays empty; adding a slash would turn it into the root folder.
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
         "  --settings FILE        the settings file (identity, links, ad server, stand-in ads)\n"
         "                         (default: kardovane.conf in the data folder, else beside the program)\n"
         "  --size WxH             the window's first size in pixels, and headless the picture's\n"
         "                         (default: 640x1136, the window shrunk to fit the screen)\n"
         "  --headless             run without a window (software drawing, no sound)\n"
         "  --screenshot FILE      headless: run on the engine's own clock and write one frame as a PNG\n"
         "  --at SECONDS           the time of that frame (default 0: the first frame)\n"
         "  --help                 show this text\n"
         "\n"
         "An option's value may also follow it after '=', as in --size=1080x1920.\n"
         "\n"
         "In the window: mouse or touch to play, the wheel to scroll a list, Escape for the back key.\n"
         "A window of another shape shows the picture scaled to fit, centred between bars.\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  ParsedOptions r;
  Options& o = r.options;
  bool atGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // "--name=value" is "--name value".
    std::optional<std::string_view> attached;
    // Splits at the first '=' only, so "--data-dir=/a=b" has the value "/a=b". Arguments without
    // the leading "--" are left whole.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      attached = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // The value (NUL-terminated: the rest of an argument), or null with the error set.
    auto value = [&](const char* what) -> const char* {
      // An empty attached value is an error and does not fall through to the next argument.
      // Without '=', the next argument is taken even when it starts with a dash: "--data-dir
      // --headless" names a folder called "--headless".
      if (attached) {
        if (!attached->empty()) return attached->data();
      } else if (i + 1 < argc && argv[i + 1][0] != '\0') {
        // Moves the loop's own index, so the value is not read again as an option.
        return argv[++i];
      }
      r.error = std::string(arg) + " needs " + what;
      return nullptr;
    };
    const bool flag = arg == "--help" || arg == "-h" || arg == "--headless";
    if (flag && attached) {
      r.error = std::string(arg) + " takes no value";
      return r;
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a later bad argument is still reported.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--size") {
      const char* v = value("a size such as 1080x1920");
      if (!v) return r;
      if (!parseSize(v, o.width, o.height)) {
        r.error = "--size needs a width and a height in pixels such as 1080x1920, each from 1 to " +
                  std::to_string(engine::sdl::kMaxFrameSide) + ", not '" + v + "'";
        return r;
      }
    } else if (arg == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return r;
      o.dataDir = v;
    } else if (arg == "--settings") {
      const char* v = value("a file name");
      if (!v) return r;
      o.settingsFile = v;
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
      // Records that --at was present, because "--at 0" leaves the same time as the default.
      atGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      r.error = "unknown option '" + std::string(arg) + "'";
      return r;
    } else {
      r.error = "unexpected argument '" + std::string(arg) + "'";
      return r;
    }
  }
  // Checked after the loop so that the two options may come in either order. A request for help is
  // not refused over it.
  if (atGiven && o.screenshot.empty() && !o.help) r.error = "--at only goes with --screenshot";
  return r;
}

// Both arguments may be null. "/data" gives "/data/kardovane/"; a relative XDG_DATA_HOME is passed
// over and HOME is tried next.
std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + "kardovane/";
  if (home && home[0] != '\0') return withSlash(home) + ".local/share/kardovane/";
  return {};
}

// The fallback is returned without a check that it exists; setUpFolders does that and warns.
std::string defaultResourceDir(const std::string& buildResources, const std::string& executableDir) {
  std::error_code ec;
  if (!buildResources.empty() && std::filesystem::is_directory(buildResources, ec)) return buildResources;
  return withSlash(executableDir) + "resources";
}

}  // namespace desktop

namespace desktop {

// The file in the data folder wins when it exists. Otherwise the path beside the program is
// returned whether or not a file is there.
std::string defaultSettingsFile(const std::string& dataDir, const std::string& executableDir) {
  std::error_code ec;
  std::string own = dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / "kardovane.conf").string();
  if (!own.empty() && std::filesystem::is_regular_file(own, ec)) return own;
  return (std::filesystem::path(executableDir) / "kardovane.conf").string();
}

}  // namespace desktop
