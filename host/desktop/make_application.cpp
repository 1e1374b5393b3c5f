/*
 * Ties the screens and the five game tables to the application through registration calls, then
 * makes it. The registrations come first so that the scenes are known at launch. The loading and
 * help screens are handed over as factories, which create a scene when called, not here.
 */
#include "host/desktop/make_application.h"

#include "app/solitaire_app.h"
#include "games/freecell/freecell.h"
#include "games/klondike/klondike.h"
#include "games/pyramid/pyramid.h"
#include "games/spider/spider.h"
#include "games/tripeaks/tripeaks.h"
#include "screens/help_screen.h"
#include "screens/loading_screen.h"
#include "screens/registration.h"
#include "table/screen_links.h"

namespace desktop {

std::unique_ptr<engine::Application> makeApplication() {
  screens::registerFirstScene();
  screens::registerBridgeOverlays();
  table::setLoadingScreenFactory([] { return Loading_Screen::createScene(); });
  table::setHelpScreenFactory([] { return Help_Screen::createScene(); });
  registerKlondikeScene();
  registerSpiderScene();
  registerFreeCellScene();
  registerPyramidScene();
  registerTripeaksScene();
  return std::make_unique<SolitaireApp>();
}

}  // namespace desktop
