/*
 * Turns the global combat record into lines of text that explain how a fight was worked out.
 * CombatFactorLines starts an empty list and hands it to one of two writers, which append weapons,
 * modifiers, the table lookup and the result in display order. Names come from the unit and
 * equipment tables by index, with an empty name for an index that has no entry. The record is only
 * read here, so it must be filled before the call.
 */
#include "game_window/report_texts.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/equipment_tables.h"

#include <cstdio>

namespace yrk {

namespace {

std::string N(int value) {
    return std::to_string(value);
}

// A name from an equipment table, empty for a row outside it.
template <typename Row>
std::string RowName(const std::vector<Row>& table, int row) {
    // The sign is tested before the cast, since a negative row would become a huge unsigned value.
    // With 12 rows, row 11 gives its name and row 12 an empty string.
    return row >= 0 && static_cast<std::size_t>(row) < table.size()
               ? table[static_cast<std::size_t>(row)].name
               : "";
}

std::string UnitName(int unit) {
    return IsValidUnit(unit) ? UnitAt(unit).name : "";
}

// A float in general notation with up to 15 significant digits.
std::string GeneralFloat(float value) {
    char text[40];
    // Widening to double makes the float's own rounding visible: 1.5 prints as "1.5", but 0.1 as
    // "0.100000001490116".
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(value));
    return text;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    // more must not be lines itself, because insert may not take its range from the vector it
    // grows.
    lines.insert(lines.end(), more.begin(), more.end());
}

// The record keeps no morale gain, morale loss or morale modifier figures of its own; they
// show as "-".

void CloseCombatLines(const combatData_struct& c, std::vector<std::string>& lines) {
    lines.push_back("Close Combat Factors * * * * *");
    lines.push_back("AtkDx " + N(c.attacker) + " vs DefDx " + N(c.defender));
    lines.push_back(UnitName(c.attacker) + " Type: " + N(c.attackerCategory));
    lines.push_back("Wpn:  " + RowName(meleeWeaponList, c.attackerWeapon));
    // A zero modifier gets no line, so the length of the report varies and a later line can't be
    // found by a fixed position.
    if (c.attackerAntiHorse != 0) {
        lines.push_back("Atk Inf vs Cav Wpn Mod: " + N(c.attackerAntiHorse));
    }
    lines.push_back("Final Atk Str: " + N(c.attackerStrength));
    lines.push_back("AC:  " + N(c.attackerArmour));
    lines.push_back(" ");
    lines.push_back(UnitName(c.defender) + " Type: " + N(c.defenderCategory));
    lines.push_back("Wpn:  " + RowName(meleeWeaponList, c.defenderWeapon));
    if (c.defenderAntiHorse != 0) {
        lines.push_back("Def Inf vs Cav Wpn Mod: " + N(c.defenderAntiHorse));
    }
    lines.push_back("Final Atk Str: " + N(c.defenderStrength));
    lines.push_back("AC:  " + N(c.defenderArmour));
    lines.push_back("  ");
    lines.push_back("Factors: ");
    Append(lines, c.modifierLines);
    lines.push_back("Factor Total: " + N(c.modifierTotal));
    lines.push_back(" ");
    lines.push_back(" Raw Calc: " + GeneralFloat(c.strengthRatio));
    lines.push_back(" CRT Col: " + N(c.oddsColumn) + " CRT Row: " + N(c.combatFactor));
    lines.push_back(" Base Odds: " + c.oddsText + " Result: " + c.meleeResult);
    lines.push_back(" ");
    lines.push_back(" Misc Combat Info");
    Append(lines, c.logLines);
    lines.push_back(" ");
    // A zero execute marks a projected fight, as the ranged heading words it, so the morale
    // figures of both sides are left out.
    if (c.execute == 0) {
        return;
    }
    lines.push_back(" ");
    lines.push_back(" Atk Moral Gain: " + N(c.attackerMoraleGain) +
                    " Moral Loss: " + N(c.attackerMoraleLoss));
    lines.push_back(" Atk Moral Mod: " + N(c.attackerMoraleModifier) +
                    " Effect: " + N(c.attackerEffect));
    lines.push_back(" Atk Moral Before: " + N(c.attackerMoraleBefore) +
                    " After: " + N(c.attackerMoraleAfter));
    lines.push_back(" Atk Grp Moral Before: " + N(c.attackerGroupMoraleBefore) +
                    " After: " + N(c.attackerGroupMoraleAfter));
    lines.push_back(" ");
    lines.push_back(" Def Moral Gain: " + N(c.defenderMoraleGain) +
                    " Moral Loss: " + N(c.defenderMoraleLoss));
    lines.push_back(" Def Moral Mod: " + N(c.defenderMoraleModifier) +
                    " Effect: " + N(c.defenderEffect));
    lines.push_back(" Def Moral Before: " + N(c.defenderMoraleBefore) +
                    " After: " + N(c.defenderMoraleAfter));
    lines.push_back(" Def Grp Moral Before: " + N(c.defenderGroupMoraleBefore) +
                    " After: " + N(c.defenderGroupMoraleAfter));
}

void RangedFireLines(const combatData_struct& c, std::vector<std::string>& lines) {
    Append(lines, {" ", "* * * * * * * * * * ", " "});
    lines.push_back(std::string("Ranged Fire Factors: ") +
                    (c.execute != 0 ? "Actual" : "Projected"));
    // Here the log lines come before the weapon and the modifiers, while close combat puts them
    // after its result.
    Append(lines, c.logLines);
    lines.push_back("Wpn: " + RowName(missileWeaponList, c.fireWeapon));
    lines.push_back("Target AC: " + N(c.targetArmour));
    lines.push_back("Wpn Vs AC Rtg: " + N(c.fireColumn));
    lines.push_back("  ");
    lines.push_back("Factors: ");
    Append(lines, c.modifierLines);
    lines.push_back("  ");
    lines.push_back(" MRT Col: " + N(c.fireColumn) + " MRT Row: " + N(c.fireModifier));
    lines.push_back(" MRT Results: " + c.fireResult);
    // The sign carries the outcome: -1 reads as failed, 1 as passed, and 0 adds no line.
    if (c.moraleCheckResult < 0) {
        lines.push_back("Def Morale Check Failed");
    } else if (c.moraleCheckResult > 0) {
        lines.push_back("Def Morale Check Passed");
    }
}

}  // namespace

std::vector<std::string> CombatFactorLines() {
    std::vector<std::string> lines;
    if (combatData.combatKind == 1) {
        CloseCombatLines(combatData, lines);
    } else {
        // Each value other than 1, 0 included, is reported as ranged fire.
        RangedFireLines(combatData, lines);
    }
    return lines;
}

}  // namespace yrk
