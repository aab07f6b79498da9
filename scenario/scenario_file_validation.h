#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A stored value and the range it must lie in.
struct RangedValue {
    const char* field;
    int value;
    int low;
    int high;
};

// The first value outside its range, if any.
template <std::size_t N>
std::optional<RangedValue> FirstOutOfRange(const RangedValue (&values)[N]) {
    for (const RangedValue& v : values) {
        if (!InRange(v.value, v.low, v.high)) {
            return v;
        }
    }
    return std::nullopt;
}

// The most action points a unit has: the stock sets' fastest riders.
inline constexpr int mostActionPoints = 20;

// The values of a unit (or preset) that the unit dialog edits, each checked against the range
// the dialog gives it (the equipment rows and the battle links are checked apart).
template <typename Unit>
std::optional<RangedValue> UnitValueOutOfRange(const Unit& u) {
    const RangedValue checks[] = {
        {"symbol", u.symbolIndex, 0, 32767},
        {"unit type", u.unitType, 1, 3},
        {"strength", u.strength, 5, 20},
        {"morale", u.morale, 5, 125},
        {"missile ammunition", u.missileAmmo, 0, 4},
        {"group leader flag", u.isGroupLeader, 0, 1},
        {"command range", u.commandRange, 0, 12},
        {"command rating", u.commandRating, -5, 5},
        {"action points", u.actionPoints, 0, mostActionPoints},
        {"victory value", u.victoryValue, 0, 100},
        {"supply level", u.supplyLevel, 0, 2},
        {"ferocious attack flag", u.ferociousAttack, 0, 1},
        {"missile protection", u.missileProtection, 0, 2},
        {"starts disrupted flag", u.startsDisrupted, 0, 1},
        {"facing", u.facing, 0, 1},
        {"personality symbol", u.personalitySymbol, -1, 32767},
    };
    return FirstOutOfRange(checks);
}

}  // namespace validation

// The first fault of a scenario read into either program's records (their fields are named
// alike), as the sentence that both programs' messages show; empty when there is none. Every
// reference between records lies inside its list (or is -1 where a record may name none), every
// code inside its range; rowsValid checks a unit's equipment rows against the program's own
// tables. A unit and its hex name each other: a hex names only a unit that stands on it, a
// unit's hex names it or no unit, and no two units stand on one hex.
template <typename Battle, typename RowsValid>
std::string ScenarioFault(const Battle& b, RowsValid rowsValid) {
    using validation::IndexOrNone;
    using validation::InRange;
    const int hexes = static_cast<int>(b.hexList.size());
    const auto onMap = [hexes](int hex) { return InRange(hex, 0, hexes - 1); };
    const auto sideCode = [](int side) { return InRange(side, 1, 2); };
    const auto refuse = [](const std::string& record, const char* field, int value) {
        return record + field + " " + std::to_string(value) + " is out of range.";
    };
    const auto of = [](const char* record, std::size_t index) {
        return std::string(record) + " " + std::to_string(index) + ": ";
    };
    if (!InRange(b.ZoomLevel, 0, 2)) {
        return refuse("", "Zoom level", b.ZoomLevel);
    }
    if (!InRange(b.weatherCode, 0, 5)) {
        return refuse("", "Weather", b.weatherCode);
    }
    if (!sideCode(b.initiativeSide)) {
        return refuse("", "Initiative side", b.initiativeSide);
    }
    for (int colour : b.factionColourIndex) {
        if (!InRange(colour, 0, 7)) {
            return refuse("", "Colour style", colour);
        }
    }
    std::vector<int> standing(b.hexList.size(), -1);
    for (std::size_t u = 0; u < b.unitList.size(); ++u) {
        const auto& unit = b.unitList[u];
        const std::string record = of("Unit", u);
        if (!onMap(unit.hexIndex)) {
            return refuse(record, "hex", unit.hexIndex);
        }
        if (!sideCode(unit.side)) {
            return refuse(record, "side", unit.side);
        }
        if (!IndexOrNone(unit.battleGroup, b.battleGroupList.size())) {
            return refuse(record, "battle group", unit.battleGroup);
        }
        if (!rowsValid(unit)) {
            return record + "an equipment or troop class row is out of range.";
        }
        if (const auto bad = validation::UnitValueOutOfRange(unit)) {
            return refuse(record, bad->field, bad->value);
        }
        const auto hex = static_cast<std::size_t>(unit.hexIndex);
        const int named = b.hexList[hex].unitIndex;
        if (named != -1 && named != static_cast<int>(u)) {
            return "Unit " + std::to_string(u) + " stands on hex " + std::to_string(unit.hexIndex) +
                   ", which names unit " + std::to_string(named) + ".";
        }
        if (standing[hex] != -1) {
            return "Units " + std::to_string(standing[hex]) + " and " + std::to_string(u) +
                   " both stand on hex " + std::to_string(unit.hexIndex) + ".";
        }
        standing[hex] = static_cast<int>(u);
    }
    for (std::size_t i = 0; i < b.structureList.size(); ++i) {
        const auto& structure = b.structureList[i];
        if (!onMap(structure.hexIndex)) {
            return refuse(of("Structure", i), "hex", structure.hexIndex);
        }
        if (!InRange(structure.side, 1, 3)) {
            return refuse(of("Structure", i), "side", structure.side);
        }
    }
    for (std::size_t i = 0; i < b.objectiveList.size(); ++i) {
        if (!onMap(b.objectiveList[i].hexIndex)) {
            return refuse(of("Objective", i), "hex", b.objectiveList[i].hexIndex);
        }
    }
    for (std::size_t i = 0; i < b.mapTextList.size(); ++i) {
        if (!onMap(b.mapTextList[i].hexIndex)) {
            return refuse(of("Map text", i), "hex", b.mapTextList[i].hexIndex);
        }
    }
    for (std::size_t i = 0; i < b.battleGroupList.size(); ++i) {
        if (!sideCode(b.battleGroupList[i].side)) {
            return refuse(of("Battle group", i), "side", b.battleGroupList[i].side);
        }
    }
    for (std::size_t h = 0; h < b.hexList.size(); ++h) {
        const auto& hex = b.hexList[h];
        const std::string record = of("Hex", h);
        if (!IndexOrNone(hex.unitIndex, b.unitList.size())) {
            return refuse(record, "unit", hex.unitIndex);
        }
        if (hex.unitIndex >= 0 &&
            b.unitList[static_cast<std::size_t>(hex.unitIndex)].hexIndex != static_cast<int>(h)) {
            return "Hex " + std::to_string(h) + " names unit " + std::to_string(hex.unitIndex) +
                   ", which stands on hex " +
                   std::to_string(b.unitList[static_cast<std::size_t>(hex.unitIndex)].hexIndex) +
                   ".";
        }
        if (!IndexOrNone(hex.structureIndex, b.structureList.size())) {
            return refuse(record, "structure", hex.structureIndex);
        }
        if (!IndexOrNone(hex.mapTextIndex, b.mapTextList.size())) {
            return refuse(record, "map text", hex.mapTextIndex);
        }
        if (!IndexOrNone(hex.objectiveIndex, b.objectiveList.size())) {
            return refuse(record, "objective", hex.objectiveIndex);
        }
    }
    return {};
}

// ScenarioFault as a test: true when there is none; otherwise fault (when given) holds it.
template <typename Battle, typename RowsValid>
bool ScenarioReferencesValid(const Battle& b, RowsValid rowsValid, std::string* fault = nullptr) {
    std::string found = ScenarioFault(b, rowsValid);
    if (found.empty()) {
        return true;
    }
    if (fault != nullptr) {
        *fault = std::move(found);
    }
    return false;
}

// ScenarioFault of the editor's battle with the editor's equipment catalogue: the sentence the
// editor shows when it refuses to open (or save) the battle; empty when the battle is sound.
std::string BattleFault(const EditorBattle& battle);

// The first unit of the battle that arrives after the last turn (lastTurn, or the battle's own
// when below 1), as a sentence naming it; "" when every unit arrives in time. In the game such a
// unit never enters play.
std::string LateArrivalFault(const EditorBattle& battle, int lastTurn = 0);

// ScenarioReferencesValid on the editor's battle with the editor's equipment catalogue.
bool BattleReferencesValid(const EditorBattle& battle, std::string* fault = nullptr);

}  // namespace cwr
