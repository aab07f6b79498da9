/*
 * Keeps g_marked in step with the losMark fields, so clearing visits only the listed hexes. An
 * open trial is told of each change because it restores hexes, not this list, and must rescan
 * afterwards.
 */
#include "battle/state/los_marks.h"

#include "battle/state/battle_records.h"
#include "battle/state/hex_trial.h"

#include <vector>

namespace yrk {
namespace {

std::vector<int> g_marked;

}  // namespace

void ClearLosMarks() {
    HexTrial::noteLosMarks();
    for (int hex : g_marked) {
        if (IsValidHex(hex)) {
            // Noted before the write, so the saved copy still has its mark.
            NoteHexWrite(hex);
            hexList[static_cast<std::size_t>(hex)].losMark = 0;
        }
    }
    g_marked.clear();
}

void SetLosMark(int hex) {
    HexTrial::noteLosMarks();
    NoteHexWrite(hex);
    HexAt(hex).losMark = 1;
    g_marked.push_back(hex);
}

void RescanLosMarks() {
    g_marked.clear();
    for (std::size_t h = 0; h < hexList.size(); ++h) {
        if (hexList[h].losMark != 0) {
            g_marked.push_back(static_cast<int>(h));
        }
    }
}

}  // namespace yrk
