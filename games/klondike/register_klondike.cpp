/*
 * Registers the factory of the Klondike scene together with its snapshot check.
 */
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_rules.h"
#include "table/screen_links.h"

void registerKlondikeScene() {
  table::registerTable<KlondikeUserData>(true, [] { return Klondike::createScene(); }, &klondike::snapshotProblem);
}
