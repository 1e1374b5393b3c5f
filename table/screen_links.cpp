#include "table/screen_links.h"

#include <utility>

#include "engine/log.h"

namespace table {
namespace {

app::SceneFactory& loadingFactory() {
  static app::SceneFactory factory;
  return factory;
}
app::SceneFactory& helpFactory() {
  static app::SceneFactory factory;
  return factory;
}

engine::ScenePtr make(const app::SceneFactory& factory, const char* what) {
  if (!factory) {
    engine::log("no %s screen is registered; the table stays", what);
    return nullptr;
  }
  return factory();
}

}  // namespace

void setLoadingScreenFactory(app::SceneFactory factory) { loadingFactory() = std::move(factory); }
void setHelpScreenFactory(app::SceneFactory factory) { helpFactory() = std::move(factory); }
engine::ScenePtr createLoadingScreen() { return make(loadingFactory(), "loading"); }
engine::ScenePtr createHelpScreen() { return make(helpFactory(), "help"); }

}  // namespace table
