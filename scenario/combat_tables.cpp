/*
 * Holds the combat values as constants and copies them into the shared yrk tables when
 * BuildCombatTables runs. Until then strengths read as 0 and result codes as empty strings, with
 * no error. Fire results are cut out of row strings one character at a time, while melee results
 * are copied whole. Both result tables hold views of string literals, so they own no text and the
 * codes stay valid for the whole run.
 */
#include "scenario/combat_tables.h"

namespace yrk {

StrengthTable meleeStrengthTable{};
StrengthTable fireStrengthTable{};
std::array<std::array<std::string_view, meleeOddsColumns>, meleeFactorRows> meleeResultsTable{};
std::array<std::array<std::string_view, fireColumns>, fireModifierRows> fireResultsTable{};

namespace {

constexpr int filledWeaponRows = 14;
constexpr int filledArmourColumns = 6;

using FilledRows = std::array<std::array<int, filledArmourColumns>, filledWeaponRows>;

// Values fall from left to right as the armour index rises. InitEquipmentTables copies the first
// column as base strength by row number, so the rows must keep the order of its weapon list: row 8
// gives 80 to "Pike".
constexpr FilledRows meleeStrengthRows{{
    {30, 26, 20, 16, 13, 10},
    {40, 30, 26, 23, 20, 10},
    {50, 43, 40, 30, 20, 16},
    {60, 56, 50, 46, 40, 30},
    {60, 55, 50, 45, 40, 30},
    {60, 55, 50, 45, 40, 30},
    {70, 65, 60, 50, 40, 35},
    {70, 65, 60, 40, 30, 20},
    {80, 75, 60, 55, 50, 40},
    {70, 65, 60, 55, 50, 40},
    {80, 70, 65, 60, 55, 50},
    {70, 65, 60, 55, 50, 40},
    {80, 70, 60, 50, 45, 40},
    {95, 90, 85, 80, 70, 60},
}};

// Rows 9 to 13 hold one value right across, so armour makes no difference to them.
constexpr FilledRows fireStrengthRows{{
    {0, 0, 0, 0, 0, 0},
    {43, 33, 30, 26, 20, 16},
    {70, 60, 50, 20, 15, 5},
    {50, 46, 40, 36, 30, 20},
    {80, 76, 70, 60, 40, 30},
    {70, 50, 40, 26, 20, 10},
    {80, 76, 60, 40, 30, 20},
    {70, 60, 56, 50, 46, 40},
    {80, 76, 70, 60, 40, 30},
    {40, 40, 40, 40, 40, 40},
    {50, 50, 50, 50, 50, 50},
    {60, 60, 60, 60, 60, 60},
    {70, 70, 70, 70, 70, 70},
    {90, 90, 90, 90, 90, 90},
}};

// One row per fire modifier, one character per fire column.
constexpr std::array<std::string_view, fireModifierRows> fireResultRows{
    "----------", "------M--M", "-----MMMMD", "----MMDMM1", "---MMDDDD1",
    "--MDDDDD11", "-MMDDDD111", "MMMDDD1111", "MDDD111111", "M111111111",
};

constexpr std::array<std::array<std::string_view, meleeOddsColumns>, meleeFactorRows>
    meleeResultRows{{
        {"AE", "AE", "1-/--", "1-/--", "1-/--", "1-/--", "1-/1-", "--/-R"},
        {"AE", "3-/--", "1-/--", "1-/--", "1-/--", "-R/--", "--/-R", "--/1-"},
        {"3-/--", "2-/--", "1-/--", "-R/--", "-R/--", "1-/1-", "--/1-", "--/1-"},
        {"3-/--", "2-/--", "-R/--", "NE", "NE", "--/-R", "--/1-", "--/2-"},
        {"2-/--", "1-/--", "NE", "NE", "1-/1-", "--/1-", "--/2-", "--/3-"},
        {"2-/--", "1-/--", "NE", "1-/1-", "--/-R", "--/1-", "--/2-", "--/3-"},
        {"1-/--", "-R/--", "1-/1-", "--/-R", "--/1-", "--/2-", "--/3-", "DE"},
        {"1-/--", "1-/1-", "--/-R", "--/1-", "--/2-", "--/2-", "--/3-", "DE"},
        {"-R/--", "--/-R", "--/1-", "--/1-", "--/3-", "--/3-", "DE", "DE"},
        {"1-/1-", "--/1-", "--/1-", "--/2-", "--/3-", "DE", "DE", "DE"},
    }};

void FillStrengthTable(StrengthTable& table, const FilledRows& rows) {
    // Clearing the whole 20 by 20 table makes cells outside the 14 by 6 block, such as [14][0],
    // read as 0.
    table = StrengthTable{};
    for (int weapon = 0; weapon < filledWeaponRows; ++weapon) {
        for (int armour = 0; armour < filledArmourColumns; ++armour) {
            table[weapon][armour] = rows[weapon][armour];
        }
    }
}

}  // namespace

void BuildCombatTables() {
    FillStrengthTable(meleeStrengthTable, meleeStrengthRows);
    FillStrengthTable(fireStrengthTable, fireStrengthRows);
    for (int modifier = 0; modifier < fireModifierRows; ++modifier) {
        for (int column = 0; column < fireColumns; ++column) {
            // Modifier 3 and column 6 pick "D" out of "----MMDMM1". A row string needs all ten
            // characters, or substr gives an empty code or throws.
            fireResultsTable[modifier][column] = fireResultRows[modifier].substr(column, 1);
        }
    }
    meleeResultsTable = meleeResultRows;
}

}  // namespace yrk
