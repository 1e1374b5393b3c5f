#include "host/desktop/desktop.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
#include "host/desktop/options.h"

namespace desktop {
namespace {

// The headless picture has the design's own size: one pixel a design unit.
constexpr int kHeadlessWidth = 640;
constexpr int kHeadlessHeight = 1136;

std::atomic<bool> stopRequested{false};

extern "C" void onStopSignal(int) { stopRequested.store(true); }

void fail(const std::string& message) { std::fprintf(stderr, "kardovane: %s\n", message.c_str()); }

std::string executableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The folders the engine reads and writes; false (with a message) when they cannot be used.
bool setUpFolders(const Options& options) {
  std::string data = options.dataDir;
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
  if (!resources.empty()) {
    if (!std::filesystem::is_directory(resources, ec)) {
      fail("the resource folder " + resources + " does not exist");
      return false;
    }
  } else {
    resources = defaultResourceDir(KARDOVANE_RESOURCE_DIR, executableDir());
    if (!std::filesystem::is_directory(resources, ec)) {
      fail("warning: no resource folder at " + resources + "; images show as placeholders (give --resources)");
    }
  }
  engine::FileUtils::instance().setResourceRoot(resources);
  return true;
}

}  // namespace

int run(int argc, const char* const* argv, const AppFactory& makeApp) {
  const ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    fail(parsed.error);
    std::fprintf(stderr, "Try 'kardovane --help'.\n");
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (!setUpFolders(options)) return kExitFailure;

  // A screenshot is always taken headless, on the engine's own clock.
  const bool headless = options.headless || !options.screenshot.empty();
  std::string error;
  std::unique_ptr<engine::sdl::SdlBackend> backend =
      headless ? engine::sdl::SdlBackend::openOffscreen(kHeadlessWidth, kHeadlessHeight, error)
               : engine::sdl::SdlBackend::openWindow(engine::sdl::WindowSettings{}, error);
  if (!backend) {
    fail(error + (headless ? "" : "; run with --headless to go without a window"));
    SDL_Quit();
    return kExitFailure;
  }
  engine::Director& director = engine::Director::instance();
  director.getView().setFrameSize(backend->frameSize());
  engine::AudioEngine::install(headless ? engine::sdl::MixerAudio::silent() : engine::sdl::MixerAudio::open());
  engine::KeyValueStore::instance().openInWritableFolder();

  int code = 0;
  std::unique_ptr<engine::Application> app = makeApp ? makeApp() : nullptr;
  if (!app || !app->applicationDidFinishLaunching()) {
    fail("the application did not start");
    code = kExitFailure;
  } else if (!options.screenshot.empty()) {
    if (!engine::sdl::renderFramesToPng(*backend, options.at, options.screenshot)) {
      fail("the screenshot could not be written to " + options.screenshot);
      code = kExitFailure;
    }
  } else {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    engine::sdl::runLoop(*backend, &stopRequested);
  }

  director.end();
  engine::KeyValueStore::instance().flush();
  app.reset();
  engine::TextureCache::instance().clear();
  engine::AudioEngine::install(nullptr);
  backend.reset();
  SDL_Quit();
  return code;
}

}  // namespace desktop
