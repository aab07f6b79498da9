#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace yrk {

// The player's saved game that Save Battle writes and Load Battle reads (kind 1).
extern std::string currentGamePath;
// The stamp of the scenario the battle was loaded from, written into every saved game; a kind-1
// file with another stamp than its scenario's (other than 0) is refused.
extern int savedGameStamp;

// A scenario file's stamp: a checksum of its bytes in 1..65279, so that it survives a word.
int ScenarioStamp(const std::vector<std::uint8_t>& bytes);
// The stamp of what the scenario holds: the same checksum of its bytes less the save count and the
// opening view (the two words at viewWordsAt), which the editor writes anew on every save. A kind-1
// file whose stamp differs from its scenario's is still taken when the content stamp it carries
// matches its scenario's; 0 when the battle has no stamp.
extern int savedGameContentStamp;
int ScenarioContentStamp(const std::vector<std::uint8_t>& bytes, std::size_t viewWordsAt);

// The kinds of RestoreGameFile.
enum SavedGameKind : int {
    savedGameUserFile = 1,  // currentGamePath: re-reads its scenario first
    savedGameReplay = 2,    // "saved games/yrkRestore.yrpl", over the battle in memory
    savedGameNet = 3,       // "saved games/yrkRestore.ynet", over the battle in memory
};

// Writes the battle to path through a temporary file; false after "Yarrowick: Could not write
// file: " + path, with the previous file kept. Rows 18 and 19 of turnStats carry each side's
// leader replacement and army break point.
bool SaveGameFile(const std::string& path);

// Brings what the game derives from the units and shows on every look (each group's figures with
// their targets, the victory points and the objective's state) up to date, so that the battle
// written next reads back as any later look at it finds it; nothing else changes.
void BringWrittenFiguresUpToDate();

// While this machine only mirrors the net opponent's segment, its battle is not the battle as it
// stands (mirrored moves charge nothing, mirrored fire takes no losses), so a save then writes
// the battle as it was when the opponent's segment began here. KeepBattleAsHandedOver keeps that
// battle (written with its figures brought up to date; the battle in memory keeps its own);
// SaveBattleAsHandedOver writes it while kept, else the battle in memory with its figures brought
// up to date on a copy, so that the save changes nothing in the battle; ForgetBattleAsHandedOver
// drops it when this machine plays again or the battle is replaced.
void KeepBattleAsHandedOver();
void ForgetBattleAsHandedOver();
bool IsBattleAsHandedOverKept();
bool SaveBattleAsHandedOver(const std::string& path);

// Whether the battle is still as its file holds it: MarkBattleInItsFile notes the battle after it
// was saved to or loaded from its file, ForgetBattleInItsFile drops that (a battle without a file
// of its own), and IsBattleAsInItsFile tells whether a save would write the same battle now, the
// view (its place, zoom, selection and marked hex) aside.
void MarkBattleInItsFile();
void ForgetBattleInItsFile();
bool IsBattleAsInItsFile();

// The largest saved game a restore reads: the largest battle with a long event log is a few MiB.
inline constexpr std::size_t largestSavedGameBytes = std::size_t{64} << 20;

// Restores a saved game of the kind: true when restored. The whole file is read and checked
// against its scenario (kind 1, whose name is taken as a bare file name in "scenarios") or the
// battle in memory before anything changes; a file over largestSavedGameBytes is not read. "Could
// not open selected file.", the scenario loader's messages, or the four-line scenario-modified
// warning, with the battle as it was.
bool RestoreGameFile(int kind);
// Whether the last successful restore gave back the units' spotted and visible flags as written;
// false for files written before they were kept, whose flags are left cleared.
extern bool lastRestoreKeptSighting;

// Forgets the battle: no selection, no map, no hexes, units, events, battle groups, structures or
// objectives.
void ClearBattleData();

}  // namespace yrk
