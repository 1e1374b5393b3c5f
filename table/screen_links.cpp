#include "table/screen_links.h"

#include <utility>

#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_scrren.h"

namespace table {
namespace {

struct Link {
  app::SceneFactory registered;
  engine::ScenePtr (*real)();
  engine::ScenePtr make() const { return registered ? registered() : real(); }
};

Link& loading() {
  static Link link{{}, &Loading_Screen::createScene};
  return link;
}
Link& help() {
  static Link link{{}, &Help_Screen::createScene};
  return link;
}
Link& home() {
  static Link link{{}, &Main_Scrren::createScene};
  return link;
}

}  // namespace

void setLoadingScreenFactory(app::SceneFactory factory) { loading().registered = std::move(factory); }
void setHelpScreenFactory(app::SceneFactory factory) { help().registered = std::move(factory); }
void setHomeScreenFactory(app::SceneFactory factory) { home().registered = std::move(factory); }
engine::ScenePtr createLoadingScreen() { return loading().make(); }
engine::ScenePtr createHelpScreen() { return help().make(); }
engine::ScenePtr createHomeScreen() { return home().make(); }

}  // namespace table
