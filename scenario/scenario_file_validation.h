#pragma once

#include <cstddef>

namespace scenario {
class BinaryReader;
}

namespace cwr {

struct EditorBattle;

// A count that is not negative and whose records, each at least smallestRecord bytes, fit into
// what is left of the file.
bool CountFits(const scenario::BinaryReader& in, int count, std::size_t smallestRecord);

// Columns 16..160, rows 9..90.
bool MapSizeInRange(int columns, int rows);

namespace validation {

inline bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// A record index into a list of count records, or -1.
inline bool IndexOrNone(int index, std::size_t count) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < count);
}

}  // namespace validation

// The reference and code checks of a scenario read into either program's records (their fields
// are named alike): every reference between records inside its list (or -1 where a record may
// name none), every code inside its range; rowsValid checks a unit's equipment rows against the
// program's own tables. A unit and its hex name each other: a hex names only a unit that stands
// on it, and a unit's hex names it or no unit.
template <typename Battle, typename RowsValid>
bool ScenarioReferencesValid(const Battle& b, RowsValid rowsValid) {
    using validation::IndexOrNone;
    using validation::InRange;
    const int hexes = static_cast<int>(b.hexList.size());
    const auto onMap = [hexes](int hex) { return InRange(hex, 0, hexes - 1); };
    const auto sideCode = [](int side) { return InRange(side, 1, 2); };
    if (!InRange(b.ZoomLevel, 0, 2) || !InRange(b.weatherCode, 0, 5) ||
        !sideCode(b.initiativeSide)) {
        return false;
    }
    for (int colour : b.factionColourIndex) {
        if (!InRange(colour, 0, 7)) {
            return false;
        }
    }
    for (std::size_t u = 0; u < b.unitList.size(); ++u) {
        const auto& unit = b.unitList[u];
        if (!onMap(unit.hexIndex) || !sideCode(unit.side) ||
            !IndexOrNone(unit.battleGroup, b.battleGroupList.size()) || !rowsValid(unit) ||
            !InRange(unit.unitType, 1, 3) || !InRange(unit.missileProtection, 0, 2) ||
            !InRange(unit.commandRating, -5, 5) || !InRange(unit.facing, 0, 1)) {
            return false;
        }
        const int named = b.hexList[static_cast<std::size_t>(unit.hexIndex)].unitIndex;
        if (named != -1 && named != static_cast<int>(u)) {
            return false;
        }
    }
    for (const auto& structure : b.structureList) {
        if (!onMap(structure.hexIndex) || !InRange(structure.side, 1, 3)) {
            return false;
        }
    }
    for (const auto& objective : b.objectiveList) {
        if (!onMap(objective.hexIndex)) {
            return false;
        }
    }
    for (const auto& text : b.mapTextList) {
        if (!onMap(text.hexIndex)) {
            return false;
        }
    }
    for (const auto& group : b.battleGroupList) {
        if (!sideCode(group.side)) {
            return false;
        }
    }
    for (std::size_t h = 0; h < b.hexList.size(); ++h) {
        const auto& hex = b.hexList[h];
        if (!IndexOrNone(hex.unitIndex, b.unitList.size()) ||
            (hex.unitIndex >= 0 &&
             b.unitList[static_cast<std::size_t>(hex.unitIndex)].hexIndex != static_cast<int>(h)) ||
            !IndexOrNone(hex.structureIndex, b.structureList.size()) ||
            !IndexOrNone(hex.mapTextIndex, b.mapTextList.size()) ||
            !IndexOrNone(hex.objectiveIndex, b.objectiveList.size())) {
            return false;
        }
    }
    return true;
}

// ScenarioReferencesValid on the editor's battle with the editor's equipment catalogue.
bool BattleReferencesValid(const EditorBattle& battle);

}  // namespace cwr
