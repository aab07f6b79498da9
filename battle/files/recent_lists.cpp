/*
 * Keeps two short lists of file paths, each in memory and in its own file. Both files hold a count
 * and then the paths; the count is a 16-bit word for the recent battles and one byte for the saved
 * games. Loading drops paths whose files are gone. The recent list survives a cut-short file,
 * while the saved-games list is cleared before reading.
 */
#include "battle/files/recent_lists.h"

#include "platform/core/paths.h"
#include "scenario/binary_io.h"

#include <algorithm>
#include <optional>

namespace yrk {
namespace {

// The largest list file read: a few paths.
constexpr std::size_t kLargestListBytes = 64 * 1024;

constexpr int kMaxPathLength = 2050;
constexpr std::size_t kSavedGamesKept = 5;
constexpr const char* kRecentListFile = "yrkRecentFiles.lst";
constexpr const char* kSavedGamesFile = "games.lst";

bool FileExists(const std::string& path) {
    return !path.empty() && scenario::FileExistsForRead(path) != 0;
}

// count paths, each whose file exists; nothing when the file ends before the last of them.
std::optional<std::vector<std::string>> ReadExistingPaths(scenario::BinaryReader& in, int count) {
    // Each path takes at least its terminating byte, so a count of 300 with 40 bytes left cannot
    // be met and is refused before the loop.
    if (static_cast<std::size_t>(count) > in.remaining()) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        std::string path = scenario::ReadCString(in, kMaxPathLength);
        if (in.failed()) {
            // The paths already read are dropped as well, so a half-read list does not reach the
            // callers.
            return std::nullopt;
        }
        if (FileExists(path)) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

void WritePaths(scenario::BinaryWriter& out, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        scenario::WriteCString(out, path);
    }
}

}  // namespace

std::vector<std::string> gameRecentList;
std::vector<std::string> savedGamesList;

bool LoadGameRecentList() {
    scenario::BinaryReader in;
    if (!in.open(platform::ProgramPath(kRecentListFile), kLargestListBytes)) {
        gameRecentList.clear();
        return false;
    }
    const int count = scenario::ReadInt16(in);
    if (in.failed()) {
        return false;
    }
    if (count < 1) {
        gameRecentList.clear();
        return true;
    }
    std::optional<std::vector<std::string>> paths = ReadExistingPaths(in, count);
    if (!paths) {
        return false;
    }
    gameRecentList = std::move(*paths);
    SaveGameRecentList();
    return true;
}

bool SaveGameRecentList() {
    // Shortens the list in memory too, so positions in gameRecentList can shift across a save.
    std::erase_if(gameRecentList, [](const std::string& path) { return !FileExists(path); });
    scenario::BinaryWriter out;
    scenario::WriteInt16(out, static_cast<int>(gameRecentList.size()));
    WritePaths(out, gameRecentList);
    return out.saveTo(platform::ProgramPath(kRecentListFile));
}

void LoadSavedGamesList() {
    savedGamesList.clear();
    scenario::BinaryReader in;
    if (!in.open(platform::ProgramPath(kSavedGamesFile), kLargestListBytes)) {
        return;
    }
    const int count = in.readByte();
    // A count above five rejects the whole file; its first five paths are not read.
    if (in.failed() || count < 0 || static_cast<std::size_t>(count) > kSavedGamesKept) {
        return;
    }
    std::optional<std::vector<std::string>> paths = ReadExistingPaths(in, count);
    if (paths) {
        savedGamesList = std::move(*paths);
    }
}

void AddSavedGameToList(const std::string& path) {
    if (std::find(savedGamesList.begin(), savedGamesList.end(), path) == savedGamesList.end()) {
        // A new path pushes the oldest off: A B C D E plus F becomes F A B C D. A path already
        // listed keeps its place.
        savedGamesList.insert(savedGamesList.begin(), path);
        if (savedGamesList.size() > kSavedGamesKept) {
            savedGamesList.resize(kSavedGamesKept);
        }
    }
    scenario::BinaryWriter out;
    out.writeByte(static_cast<int>(savedGamesList.size()));
    WritePaths(out, savedGamesList);
    out.saveTo(platform::ProgramPath(kSavedGamesFile));
    // Reading back drops missing files, so a saved game must be on disk before it is added. After
    // a failed write the list shows whatever the file holds.
    LoadSavedGamesList();
}

}  // namespace yrk
