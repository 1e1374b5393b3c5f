#pragma once

// The save files as the tables, the home screen and the loading screen use them: where a game's
// file is, its game-level values, its template. Reads are lenient: a missing file, game
// dictionary or key reads 0. The snapshot history itself goes through the store
// (SolitaireApp::InsertDataToPlist and SolitaireApp::DataLoad).

#include <string>
#include <string_view>

#include "app/games.h"
#include "engine/plist.h"

namespace app {

// "%s<Game>Info.plist" with the writable folder.
std::string savePath(Game game);

// A game-level value of the save file read as an integer (0 when missing).
int readGameInt(Game game, std::string_view key);
int readIsFirstTime(Game game);
int readTotalmoves(Game game);
int readTimeCouter(Game game);
int readLoopMove(Game game);

// Sets a game-level string (e.g. "IsFirstTime" = "1") and writes the file, keeping everything
// else in it. A file without the game dictionary gains one; a missing file is created. False
// when the write failed (logged; the old file stays whole).
bool writeGameString(Game game, std::string_view key, std::string_view text);

// Replaces the file with this tree, atomically. False when the write failed (logged), or when
// this run may not write the file: one that could not be read is never written or removed, and
// a damaged one is kept aside first ("<file>.damaged", "<file>.damaged-2", ...).
bool writeSaveRoot(Game game, const engine::plist::Dict& root);
// Removes the save file (a win or a restart), on the same terms.
bool removeSaveFile(Game game);

// Logs that a read of the history stopped short, in words a player's bug report can carry:
// which file, how many of the positions asked for were read, which entry stopped it and why
// ("is missing", "is damaged (...)").
void logShortRead(const std::string& path, std::string_view key, long long read, long long wanted, const std::string& why);

// The game's template from the resources, or, when that is missing or unreadable, the smallest
// valid one (the game's key mapped to an empty dictionary), with a log line.
engine::plist::Dict readTemplate(Game game);
// Writes the template over the save file.
bool copyTemplate(Game game);
// Puts the template in place of a missing save file, so that what is read or written next finds
// the game's file; an existing file is never touched. False only when the copy failed (logged).
bool ensureSaveFile(Game game);

}  // namespace app
