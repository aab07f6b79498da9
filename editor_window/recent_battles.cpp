/*
 * Keeps the recent battles in one global list, mirrored in a small file: a count byte, then each
 * path closed by a zero byte. Reading replaces the list in memory. Adding writes that list back
 * whole, so it has to be read first or the stored entries are missing from the new file.
 */
#include "editor_window/recent_battles.h"

#include "platform/core/paths.h"
#include "scenario/binary_io.h"

#include <algorithm>

namespace cwr {

namespace {

// The largest recent list read (five slots of a path each).
constexpr std::size_t kLargestListBytes = 64 * 1024;

std::string RecentListPath() {
    return platform::ProgramPath("yaBattles.lst");
}

}  // namespace

std::vector<std::string> editorRecentList;

void ReadEditorRecentList() {
    editorRecentList.clear();
    scenario::BinaryReader in;
    if (!in.open(RecentListPath(), kLargestListBytes)) {
        return;
    }
    int count = in.readByte();
    for (int i = 0; i < count && editorRecentList.size() < recentListSlots; ++i) {
        // The limit is 256: a path of 255 bytes plus its closing zero.
        std::string path = scenario::ReadCString(in, static_cast<int>(recentPathLimit) + 1);
        if (in.failed()) {
            break;
        }
        // An entry that fails this test takes up no slot.
        if (!path.empty() && path.size() <= recentPathLimit &&
            scenario::FileExistsForRead(path) == 1) {
            editorRecentList.push_back(path);
        }
    }
}

bool AddEditorRecentPath(const std::string& path) {
    if (!path.empty() && path.size() <= recentPathLimit &&
        std::find(editorRecentList.begin(), editorRecentList.end(), path) ==
            editorRecentList.end()) {
        editorRecentList.insert(editorRecentList.begin(), path);
        if (editorRecentList.size() > recentListSlots) {
            editorRecentList.resize(recentListSlots);
        }
    }
    // Reached on every call, even when the path was listed already or refused.
    scenario::BinaryWriter out;
    out.writeByte(static_cast<int>(editorRecentList.size()));
    for (const std::string& entry : editorRecentList) {
        out.writeBytes(entry.data(), entry.size());
        out.writeByte(0);
    }
    return out.saveTo(RecentListPath());
}

}  // namespace cwr
