#include "scenario/scenario_file_validation.h"

#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"

namespace cwr {

namespace {

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// A record index into a list of count records, or -1.
bool IndexOrNone(int index, std::size_t count) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < count);
}

bool SideCode(int side) {
    return InRange(side, 1, 2);
}

}  // namespace

bool CountFits(const scenario::BinaryReader& in, int count, std::size_t smallestRecord) {
    if (in.failed() || count < 0) {
        return false;
    }
    return static_cast<std::size_t>(count) * smallestRecord <= in.remaining();
}

bool MapSizeInRange(int columns, int rows) {
    return InRange(columns, 16, 160) && InRange(rows, 9, 90);
}

bool BattleReferencesValid(const EditorBattle& b) {
    const int hexes = static_cast<int>(b.hexList.size());
    const auto onMap = [hexes](int hex) { return InRange(hex, 0, hexes - 1); };
    if (!InRange(b.ZoomLevel, 0, 2) || !InRange(b.weatherCode, 0, 5) ||
        !SideCode(b.initiativeSide)) {
        return false;
    }
    for (int colour : b.factionColourIndex) {
        if (!InRange(colour, 0, 7)) {
            return false;
        }
    }
    for (const unit_struct& unit : b.unitList) {
        if (!onMap(unit.hexIndex) || !SideCode(unit.side) ||
            !IndexOrNone(unit.battleGroup, b.battleGroupList.size()) || !HasCatalogueRows(unit)) {
            return false;
        }
    }
    for (const base_struct& structure : b.structureList) {
        if (!onMap(structure.hexIndex) || !InRange(structure.side, 1, 3)) {
            return false;
        }
    }
    for (const VPts_struct& objective : b.objectiveList) {
        if (!onMap(objective.hexIndex)) {
            return false;
        }
    }
    for (const mapText_struct& text : b.mapTextList) {
        if (!onMap(text.hexIndex)) {
            return false;
        }
    }
    for (const btlgroups_struct& group : b.battleGroupList) {
        if (!SideCode(group.side)) {
            return false;
        }
    }
    for (const hextype_struct& hex : b.hexList) {
        if (!IndexOrNone(hex.unitIndex, b.unitList.size()) ||
            !IndexOrNone(hex.structureIndex, b.structureList.size()) ||
            !IndexOrNone(hex.mapTextIndex, b.mapTextList.size()) ||
            !IndexOrNone(hex.objectiveIndex, b.objectiveList.size())) {
            return false;
        }
    }
    return true;
}

}  // namespace cwr
