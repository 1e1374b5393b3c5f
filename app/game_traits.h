#pragma once

// Which snapshot type and undo history belong to each game, for code written once for all five.

#include <string>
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

// A game's own whole-table check of a snapshot (each card exactly once, its piles and lines in
// range, its list lengths): the fault it finds, empty when the snapshot can be laid out. A game
// registers it with its table; until then every snapshot passes.
template <class Snapshot>
using TableCheck = std::string (*)(const Snapshot&);

template <class Snapshot>
TableCheck<Snapshot>& registeredTableCheck() {
  static TableCheck<Snapshot> check = nullptr;
  return check;
}

template <class Snapshot>
std::string tableFault(const Snapshot& s) {
  const TableCheck<Snapshot> check = registeredTableCheck<Snapshot>();
  return check ? check(s) : std::string();
}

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
