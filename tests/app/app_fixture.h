#pragma once

// A fresh process, as far as the application core can tell: globals at their start values, no
// save file remembered, no scene factory, and a harness with an empty writable folder and an
// empty key-value store.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/games.h"
#include "app/globals.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/scene_registry.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "tests/support/harness.h"

namespace app_testing {

inline void freshCore() {
  app::resetGlobals();
  app::forgetSaveFileCaches();
  app::clearSceneFactories();
}

class FreshCore : public ::testing::Test {
 protected:
  FreshCore() { freshCore(); }
  ~FreshCore() override { freshCore(); }
};

// The core and a harness around it.
class CoreTest : public FreshCore {
 protected:
  explicit CoreTest(testing_support::Harness::Options options = {}) : h(options) {}

  engine::KeyValueStore& store() { return h.store(); }
  std::optional<std::string> fileText(app::Game game) { return h.readWritableFile(std::string(app::gameInfo(game).fileName)); }
  void writeFileText(app::Game game, const std::string& text) {
    engine::FileUtils::writeFileAtomic(app::savePath(game), text);
  }
  // Every resumable flag set.
  void openGates() {
    for (app::Game g : app::kAllGames) {
      std::string_view gate = app::gameInfo(g).gateKey;
      if (!gate.empty()) store().setInt(gate, 1);
    }
  }

  testing_support::Harness h;
};

}  // namespace app_testing
