#pragma once

// What a benchmark of the application's screens runs on for its life: a fresh writable folder,
// the generated resources, the in-memory store and the headless backend; when it goes, the
// director, the globals and the textures are reset and the folder removed.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/globals.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/texture.h"

namespace bench {

class HeadlessApp {
 public:
  HeadlessApp() {
    char pattern[] = "/tmp/kardovane-bench-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    engine::FileUtils::instance().setResourceRoot(KARDOVANE_RESOURCE_DIR);
    engine::FileUtils::instance().setWritablePath(dir_);
    engine::KeyValueStore::instance().openInMemory();
    backend_ = std::make_unique<engine::headless::HeadlessBackend>();
  }
  ~HeadlessApp() {
    engine::Director::instance().reset();
    app::resetGlobals();
    engine::TextureCache::instance().clear();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  engine::headless::HeadlessBackend& backend() { return *backend_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::headless::HeadlessBackend> backend_;
};

}  // namespace bench
