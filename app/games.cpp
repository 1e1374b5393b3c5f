/*
 * Finds a game's save-file facts in a table indexed by its level number less one.
 */
#include "app/games.h"

namespace app {
namespace {

// Rows must stand in enum order: Pyramid is 4, so gameInfo reads row 3.
constexpr GameInfo kGames[] = {
    {Game::Klondike, "Klondike", "KlondikeInfo.plist", "GameBackground_Klondike"},
    {Game::Spider, "Spider", "SpiderInfo.plist", ""},
    {Game::FreeCell, "FreeCell", "FreeCellInfo.plist", "GameBackground_freecell"},
    {Game::Pyramid, "Pyramid", "PyramidInfo.plist", "GameBackground_pyramid"},
    {Game::Tripeaks, "Tripeaks", "TripeaksInfo.plist", ""},
};

}  // namespace

const GameInfo& gameInfo(Game game) { return kGames[static_cast<int>(game) - 1]; }

std::optional<Game> gameForLevel(int level) {
  if (level < 1 || level > 5) return std::nullopt;
  return static_cast<Game>(level);
}

}  // namespace app
