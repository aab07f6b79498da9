#include "battle/state/hex_occupancy.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/state/hex_trial.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace yrk {
namespace {

// {walker, the unit it stands over}; only walkers in the middle of a step are listed.
std::vector<std::pair<int, int>> covers;
std::vector<std::pair<int, int>> coversBackup;
const ForgottenWithBattle forgetCovers{[] {
    covers.clear();
    coversBackup.clear();
}};

void Forget(int walker) {
    covers.erase(std::remove_if(covers.begin(), covers.end(),
                                [walker](const auto& c) { return c.first == walker; }),
                 covers.end());
}

}  // namespace

int CoveredUnit(int unit) {
    for (const auto& [walker, covered] : covers) {
        if (walker != unit) {
            continue;
        }
        // A record outlived by a reload or a direct placement names nothing any more.
        if (!IsValidUnit(covered) || covered == unit || !IsOnMap(UnitAt(covered)) ||
            !IsValidUnit(unit) || UnitAt(covered).hexIndex != UnitAt(unit).hexIndex) {
            return -1;
        }
        return covered;
    }
    return -1;
}

void LeaveHex(int unit) {
    if (!IsValidUnit(unit)) {
        return;
    }
    const int h = UnitAt(unit).hexIndex;
    if (IsValidHex(h)) {
        hextype_struct& hex = HexAt(h);
        NoteHexWrite(h);
        if (hex.unitIndex == unit) {
            hex.unitIndex = CoveredUnit(unit);
        } else {
            // The unit was stood over: the walker keeps the hex.
            for (const auto& c : covers) {
                if (c.second == unit && hex.unitIndex == c.first) {
                    Forget(c.first);
                    break;
                }
            }
        }
    }
    Forget(unit);
}

void SaveOccupancySnapshot() {
    coversBackup = covers;
}

void RestoreOccupancySnapshot() {
    covers = coversBackup;
}

std::vector<std::pair<int, int>> TakeCovers() {
    return covers;
}

void PutBackCovers(const std::vector<std::pair<int, int>>& kept) {
    covers = kept;
}

void StepOntoHex(int unit, int hex) {
    LeaveHex(unit);
    NoteHexWrite(hex);
    hextype_struct& to = HexAt(hex);
    if (to.unitIndex >= 0 && to.unitIndex != unit) {
        covers.emplace_back(unit, to.unitIndex);
    }
    UnitAt(unit).hexIndex = hex;
    to.unitIndex = unit;
}

}  // namespace yrk
