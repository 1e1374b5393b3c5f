#pragma once

// Which snapshot type and undo history belong to each game, for code written once for all five.

#include <type_traits>

#include "app/games.h"
#include "app/globals.h"

namespace app {

template <class Snapshot>
struct SnapshotGame;

template <>
struct SnapshotGame<KlondikeUserData> {
  static constexpr Game kGame = Game::Klondike;
  static History<KlondikeUserData>& history() { return VKlondikeUserData; }
};
template <>
struct SnapshotGame<SpiderUserData> {
  static constexpr Game kGame = Game::Spider;
  static History<SpiderUserData>& history() { return VSpiderUserData; }
};
template <>
struct SnapshotGame<FreeCellUserData> {
  static constexpr Game kGame = Game::FreeCell;
  static History<FreeCellUserData>& history() { return VFreeCellUserData; }
};
template <>
struct SnapshotGame<PyramidUserData> {
  static constexpr Game kGame = Game::Pyramid;
  static History<PyramidUserData>& history() { return VPyramidUserData; }
};
template <>
struct SnapshotGame<TripeaksUserData> {
  static constexpr Game kGame = Game::Tripeaks;
  static History<TripeaksUserData>& history() { return VTripeaksUserData; }
};

// Calls fn(std::type_identity<Snapshot>{}) with the snapshot type of the game.
template <class Fn>
decltype(auto) withSnapshotType(Game game, Fn&& fn) {
  switch (game) {
    case Game::Spider:
      return fn(std::type_identity<SpiderUserData>{});
    case Game::FreeCell:
      return fn(std::type_identity<FreeCellUserData>{});
    case Game::Pyramid:
      return fn(std::type_identity<PyramidUserData>{});
    case Game::Tripeaks:
      return fn(std::type_identity<TripeaksUserData>{});
    case Game::Klondike:
      break;
  }
  return fn(std::type_identity<KlondikeUserData>{});
}

}  // namespace app
