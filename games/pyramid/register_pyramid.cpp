/*
 * Registers the Pyramid scene factory and its snapshot check with the table code.
 */
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_rules.h"
#include "table/screen_links.h"

void registerPyramidScene() {
  table::registerTable<PyramidUserData>(true, [] { return Pyramid::createScene(); }, &pyramid::snapshotProblem);
}
