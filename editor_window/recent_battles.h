#pragma once

#include <string>
#include <vector>

namespace cwr {

// The longest path a slot of the recent list holds.
inline constexpr std::size_t recentPathLimit = 255;
inline constexpr std::size_t recentListSlots = 5;

// The editor's recent battles, most recent first, at most five.
extern std::vector<std::string> editorRecentList;

// Reads "yaBattles.lst" of the program folder: the listed paths whose files exist, at most five.
// A file that cannot be opened is an empty list; reading stops at an entry the file ends inside.
void ReadEditorRecentList();
// Puts path at the head of the list unless it is listed already (the fifth drops out), then
// writes the list file; false when the file cannot be written. A path too long for a slot is
// not listed.
bool AddEditorRecentPath(const std::string& path);

}  // namespace cwr
