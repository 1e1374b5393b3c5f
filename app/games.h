#pragma once

// The five games as the save files know them: level number, root key, file name, resumable gate.

#include <optional>
#include <string_view>

namespace app {

enum class Game { Klondike = 1, Spider = 2, FreeCell = 3, Pyramid = 4, Tripeaks = 5 };

inline constexpr Game kAllGames[] = {Game::Klondike, Game::Spider, Game::FreeCell, Game::Pyramid, Game::Tripeaks};

struct GameInfo {
  Game game;
  std::string_view name;      // the key of the game dictionary in the save file's root
  std::string_view fileName;  // the save file in the writable folder, and its template resource
  // The int key that must not be 0 for the store to touch the history (a resumable game
  // exists); empty for Spider and Tripeaks, which have none.
  std::string_view gateKey;
};

const GameInfo& gameInfo(Game game);

// The game of a `level_int` value; none for anything but 1..5 (the home screen also uses 10 and 20).
std::optional<Game> gameForLevel(int level);

}  // namespace app
