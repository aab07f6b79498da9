#pragma once

#include <string>
#include <vector>

namespace yrk {

// Paths of the battles most recently opened or saved, most recent first ("yrkRecentFiles.lst").
extern std::vector<std::string> gameRecentList;
// Paths of the last five games saved with Save Battle, most recent first ("games.lst").
extern std::vector<std::string> savedGamesList;

// Reads the recent-battles list, keeping the paths whose files exist, and writes it back when
// it held any. False, with the list empty, when the file cannot be opened; false, with the
// list as it was, when the file is cut short.
bool LoadGameRecentList();
// Drops the paths whose files are gone and writes the list safely; false when not written.
bool SaveGameRecentList();
// Reads the saved-games list, keeping the paths whose files exist; a missing, cut-short or
// over-long file leaves the list empty.
void LoadSavedGamesList();
// Puts path first in the saved-games list unless it is there already, keeps five, writes the
// file and reads it back.
void AddSavedGameToList(const std::string& path);

}  // namespace yrk
