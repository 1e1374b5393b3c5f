#pragma once

// One snapshot <-> one "Stap_%d" dictionary of a save file. The five games share the helpers for
// cards, positions, score events, covers and the three list kinds; each game only lists its
// keys and ranges (save_layouts.h).

#include <string>
#include <string_view>

#include "app/records.h"
#include "engine/plist.h"

namespace app {

// What reading a snapshot dictionary found besides the values.
struct DecodeReport {
  // False when a counted list has a gap ("0".."N-1" not all there, or an entry of the wrong
  // kind): the list cannot be trusted, so the snapshot is treated as damaged.
  bool complete = true;
  // True when writing the snapshot back gives exactly the dictionary that was read: the same
  // keys, element kinds and texts. Only then may a reader keep the record in place of the
  // dictionary without changing the file.
  bool canonical = true;
  // The first gap found, for the log.
  std::string fault;
};

// Writes the snapshot as the dictionary value of the key just written.
template <class Snapshot>
void encodeSnapshot(engine::plist::StreamWriter& w, const Snapshot& s);

// Reads a snapshot dictionary leniently: missing scalars read 0 / 0.0 / false, a missing fixed
// list or fixed entry reads as empty entries (the list keeps its length), a missing counted list
// as an empty list.
template <class Snapshot>
Snapshot decodeSnapshot(const engine::plist::Dict& d, DecodeReport* report = nullptr);

// Reads a snapshot from the text of its dictionary as it stands in the file (a piece), when that
// text is exactly what encodeSnapshot writes for the record read (written at the depth of a
// piece); false for any other text, which is then read through its dictionary. The record read
// is the one decodeSnapshot gives, with nothing for the writer to change. Fields outside the
// layout are left as they are.
template <class Snapshot>
bool decodeSnapshotText(std::string_view text, Snapshot& s);

// Whether the text is in that form, but for the reals, whose texts are only checked to hold
// nothing the writer escapes (not to be the text the writer gives for their value). Such text is
// well-formed: the check for an entry about to be replaced, whose values are not wanted.
// `scratch` takes what is read, its reals aside.
template <class Snapshot>
bool hasSnapshotForm(std::string_view text, Snapshot& scratch);

// The first reason a snapshot may not join a history ("" when it may): a card count other than
// 52 (Spider 104), a suit outside 1..4 or a value outside 1..13, a card id outside the game's
// range, a position, tag or cover list of the wrong length. Move counts are not checked: the
// tables' timing can leave a good history with a count that differs from its index.
template <class Snapshot>
std::string snapshotFault(const Snapshot& s);

}  // namespace app
