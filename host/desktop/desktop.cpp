#include "host/desktop/desktop.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_loop.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "host/desktop/instance_lock.h"
#include "host/desktop/link_opener.h"
#include "host/desktop/options.h"
#include "host/desktop/standin.h"
#include "host/desktop/standin_overlay.h"
#include "platform/platform_settings.h"

namespace desktop {
namespace {


// At namespace scope because a signal handler takes no context argument. runLoop gets its address,
// so the handler and the loop share this one flag.
std::atomic<bool> stopRequested{false};

// Does nothing but store the flag: logging, freeing or SDL calls are not allowed inside a signal
// handler, so the real shutdown happens in run() after the loop returns.
extern "C" void onStopSignal(int) { stopRequested.store(true); }

void fail(const std::string& message) { std::fprintf(stderr, "kardovane: %s\n", message.c_str()); }

// Returns the exit code so that run() can report and leave in one statement.
int wrongCommandLine(const std::string& message) {
  fail(message);
  std::fprintf(stderr, "Try 'kardovane --help'.\n");
  return kExitUsage;
}

// Follows the /proc link to the running program, so the result does not depend on how it was
// started. If the link cannot be read, the current folder is used instead.
std::string executableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The folders the engine reads and writes; false (with a message) when they cannot be used.
bool setUpFolders(const Options& options) {
  std::string data = options.dataDir;
  // Either variable may be unset, and getenv then gives null, which defaultDataDir accepts. An
  // empty result means neither gave a usable folder.
  if (data.empty()) data = defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (data.empty()) {
    fail("no folder to keep settings and saved games in: give --data-dir, or set XDG_DATA_HOME or HOME");
    return false;
  }
  if (!engine::FileUtils::instance().setWritablePath(data)) {
    fail("the data folder " + data + " cannot be created");
    return false;
  }
  std::error_code ec;
  std::string resources = options.resourceDir;
  if (resources.empty()) {
    // Only the default folder is tested here, and a missing one is just a warning. A folder given
    // with --resources was already checked in run(), where a missing one ends the program.
    resources = defaultResourceDir(KARDOVANE_RESOURCE_DIR, executableDir());
    if (!std::filesystem::is_directory(resources, ec)) {
      fail("warning: no resource folder at " + resources + "; images show as placeholders (give --resources)");
    }
  }
  engine::FileUtils::instance().setResourceRoot(resources);
  return true;
}

// False (with a message) when another program runs on the data folder.
bool holdsDataFolder(const InstanceLock& instance) {
  const std::string& folder = engine::FileUtils::instance().writablePath();
  switch (instance.state()) {
    case InstanceLock::State::Held:
      return true;
    case InstanceLock::State::InUse:
      fail("the game is already running on the data folder " + folder + "; give another --data-dir to run a second one");
      return false;
    case InstanceLock::State::NotLockable:
      // Such a folder is mostly one nothing can be written to anyway: the game runs.
      fail("warning: the data folder " + folder + " cannot be locked (" + std::strerror(instance.error()) +
           "); a second program started on it would not be stopped");
      return true;
  }
  // Each enumerator has returned above; this covers a value outside them.
  return true;
}

// Why a path from the command line is not the file (or folder) it should be.
std::string whyNot(const std::string& path, bool folder) {
  // Called only after a check has failed, so an existing path must be of the wrong kind. The
  // error_code overload keeps an unreadable path from throwing.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(st)) return "does not exist";
  if (folder) return "is not a folder";
  return std::filesystem::is_directory(st) ? "is a folder, not a file" : "is not a regular file";
}

}  // namespace

int run(int argc, const char* const* argv, const AppFactory& makeApp) {
  const ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.error.empty()) return wrongCommandLine(parsed.error);
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  // Shared by the path checks below, whose overloads then return false instead of throwing. Both
  // checks run before setUpFolders, so a mistyped path ends the program before the data folder is
  // touched.
  std::error_code ec;
  if (!options.settingsFile.empty() && !std::filesystem::is_regular_file(options.settingsFile, ec)) {
    return wrongCommandLine("the settings file " + options.settingsFile + " " + whyNot(options.settingsFile, false));
  }
  if (!options.resourceDir.empty() && !std::filesystem::is_directory(options.resourceDir, ec)) {
    return wrongCommandLine("the resource folder " + options.resourceDir + " " + whyNot(options.resourceDir, true));
  }
  if (!setUpFolders(options)) return kExitFailure;
  // Before anything reads or writes the data folder, and held until the program ends.
  const InstanceLock instance(engine::FileUtils::instance().writablePath());
  // The lock is a local of run(), so it outlasts the store's flush in the teardown below and is
  // released only on return.
  if (!holdsDataFolder(instance)) return kExitFailure;

  // A screenshot is always taken headless, on the engine's own clock.
  const bool headless = options.headless || !options.screenshot.empty();
  // Without --size the picture has the design's own size: headless one pixel a design unit, a
  // window shrunk to fit the screen.
  engine::sdl::WindowSettings window;
  // parseSize sets both sides or neither, so 0 x 0 means --size was not given and the defaults of
  // WindowSettings stay.
  if (options.width > 0 && options.height > 0) {
    window.width = options.width;
    window.height = options.height;
  }
  std::string error;
  std::unique_ptr<engine::sdl::SdlBackend> backend =
      headless ? engine::sdl::SdlBackend::openOffscreen(window.width, window.height, error)
               : engine::sdl::SdlBackend::openWindow(window, error);
  // SDL may be partly started even when no backend came back, so it is shut down here; the common
  // teardown is not reached.
  if (!backend) {
    fail(error + (headless ? "" : "; run with --headless to go without a window"));
    SDL_Quit();
    return kExitFailure;
  }
  engine::Director& director = engine::Director::instance();
  // The view needs its frame size before the application launches and lays out its first scene.
  director.getView().setFrameSize(backend->frameSize());
  engine::AudioEngine::install(headless ? engine::sdl::MixerAudio::silent() : engine::sdl::MixerAudio::open());
  // Must follow setUpFolders, which sets the writable folder this opens in.
  engine::KeyValueStore::instance().openInWritableFolder();

  // The platform settings, and the stand-in host and ad networks they configure.
  const std::string settingsPath = options.settingsFile.empty()
                                       ? defaultSettingsFile(engine::FileUtils::instance().writablePath(), executableDir())
                                       : options.settingsFile;
  // When no settings could be read, a default-constructed set is used and the launch goes on.
  platform::SettingsFile settings = platform::readSettingsFile(settingsPath).value_or(platform::SettingsFile{});
  // Must come before standIn.install(), which reads the host class path back through
  // platform::settings().
  platform::setSettings(settings.settings);
  StandIn standIn(readStandInConfig(settings.others, settings.settings));
  standIn.install();
  StandInPresenter presenter(standIn);
  installLinkOpener(headless);

  int code = 0;
  std::unique_ptr<engine::Application> app = makeApp ? makeApp() : nullptr;
  // An empty factory, a null application and a refused launch all end here, and still go through
  // the teardown below.
  if (!app || !app->applicationDidFinishLaunching()) {
    fail("the application did not start");
    code = kExitFailure;
  } else if (!options.screenshot.empty()) {
    if (!engine::sdl::renderFramesToPng(*backend, options.at, options.screenshot)) {
      fail("the screenshot could not be written to " + options.screenshot);
      code = kExitFailure;
    }
  } else {
    // Installed just before the loop, the one place that watches the flag. A headless run without
    // a screenshot also comes here, so these signals are how it can be stopped from a terminal.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    engine::sdl::runLoop(*backend, &stopRequested, &presenter);
  }

  director.end();
  standIn.uninstall();
  engine::KeyValueStore::instance().flush();
  app.reset();
  engine::TextureCache::instance().clear();
  engine::AudioEngine::install(nullptr);
  backend.reset();
  SDL_Quit();
  return code;
}

}  // namespace desktop
