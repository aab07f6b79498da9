#pragma once

#include <array>
#include <string_view>

namespace yrk {

inline constexpr int strengthTableSize = 20;
inline constexpr int meleeFactorRows = 10;
inline constexpr int meleeOddsColumns = 8;
inline constexpr int fireModifierRows = 10;
inline constexpr int fireColumns = 10;

using StrengthTable = std::array<std::array<int, strengthTableSize>, strengthTableSize>;

// Close-combat value, [melee weapon row][armour row].
extern StrengthTable meleeStrengthTable;
// Missile value, [missile weapon row][armour row]; row 0 (no weapon) is 0.
extern StrengthTable fireStrengthTable;
// Close-combat result code, [combat factor][odds column]: "AE", "DE", "NE" or "xy/zw".
extern std::array<std::array<std::string_view, meleeOddsColumns>, meleeFactorRows>
    meleeResultsTable;
// Fire result code, [fire modifier][fire column]: "-", "M", "D" or "1".
extern std::array<std::array<std::string_view, fireColumns>, fireModifierRows> fireResultsTable;

// Fills the four tables; both programs call it once at start-up, before the equipment tables.
void BuildCombatTables();

}  // namespace yrk
