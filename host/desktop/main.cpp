// The desktop program. The application object it runs is made here, and only here: the screens
// and the game tables register their scenes with the application before it launches.
#include <memory>

#include "app/solitaire_app.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "host/desktop/desktop.h"
#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/registration.h"
#include "table/screen_links.h"

namespace {

std::unique_ptr<engine::Application> makeApplication() {
  screens::registerFirstScene();
  screens::registerBridgeOverlays();
  table::setLoadingScreenFactory([] { return Loading_Screen::createScene(); });
  table::setHelpScreenFactory([] { return Help_Screen::createScene(); });
  registerKlondikeScene();
  registerPyramidScene();
  return std::make_unique<SolitaireApp>();
}

}  // namespace

int main(int argc, char** argv) { return desktop::run(argc, argv, makeApplication); }
