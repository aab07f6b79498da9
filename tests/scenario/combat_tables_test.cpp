/*
 * Checks the melee and fire strength tables and the two results tables that yrk::BuildCombatTables
 * fills. The fixture rebuilds these global tables before each test, so a cell spoiled by one test
 * cannot reach the next. One test walks a text reference line by line and compares it with the
 * tables; the others look at chosen cells, the unused part of the strength tables, the shape of
 * the result codes and the outcome of a second build.
 */
#include "scenario/combat_tables.h"

#include "tests/scenario/combat_table_reference.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CombatTables : public ::testing::Test {
protected:
    void SetUp() override { yrk::BuildCombatTables(); }
};

// Reading with >> skips runs of blanks, so padding in a reference line has no effect. A line must
// hold at least one word, because the caller reads words[0].
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST_F(CombatTables, EveryFilledCellMatchesTheReferenceCopy) {
    for (std::string_view line : support::combatTableReference) {
        const std::vector<std::string> words = Words(line);
        const char table = words[0][0];
        // The first word carries the table letter and the row: "M13" means row 13 of the melee
        // strengths.
        const int row = std::stoi(words[0].substr(1));
        SCOPED_TRACE(std::string(line));
        switch (table) {
            case 'M':
            case 'F': {
                const auto& strengths =
                    table == 'M' ? yrk::meleeStrengthTable : yrk::fireStrengthTable;
                // Seven words are the key and six armour columns. The assertion ends the test
                // before the loop could read past a short line.
                ASSERT_EQ(words.size(), 7u);
                for (int armour = 0; armour < 6; ++armour) {
                    EXPECT_EQ(strengths[row][armour], std::stoi(words[1 + armour])) << armour;
                }
                break;
            }
            case 'R':
                // Fire codes are one character long, so a whole row is a single ten-character
                // word, while melee codes run to five characters and stand as separate words.
                ASSERT_EQ(words[1].size(), 10u);
                for (int column = 0; column < 10; ++column) {
                    EXPECT_EQ(yrk::fireResultsTable[row][column], words[1].substr(column, 1));
                }
                break;
            case 'C':
                ASSERT_EQ(words.size(), 9u);
                for (int column = 0; column < 8; ++column) {
                    EXPECT_EQ(yrk::meleeResultsTable[row][column], words[1 + column]) << column;
                }
                break;
            default:
                FAIL() << "unknown table";
        }
    }
}

TEST_F(CombatTables, SpotChecksHoldTheListedValues) {
    struct StrengthCase {
        const yrk::StrengthTable* table;
        int row;
        int column;
        int value;
    };
    const StrengthCase strengths[] = {
        {&yrk::meleeStrengthTable, 13, 5, 60}, {&yrk::meleeStrengthTable, 0, 0, 30},
        {&yrk::meleeStrengthTable, 2, 1, 43},  {&yrk::meleeStrengthTable, 7, 3, 40},
        {&yrk::fireStrengthTable, 0, 0, 0},    {&yrk::fireStrengthTable, 2, 5, 5},
        {&yrk::fireStrengthTable, 13, 0, 90},  {&yrk::fireStrengthTable, 1, 0, 43},
    };
    for (const StrengthCase& c : strengths) {
        EXPECT_EQ((*c.table)[c.row][c.column], c.value) << c.row << "," << c.column;
    }
    for (int armour = 0; armour < 6; ++armour) {
        EXPECT_EQ(yrk::fireStrengthTable[9][armour], 40);
        EXPECT_EQ(yrk::fireStrengthTable[0][armour], 0);
    }
    EXPECT_EQ(yrk::meleeResultsTable[8][7], "DE");
    EXPECT_EQ(yrk::meleeResultsTable[0][0], "AE");
    EXPECT_EQ(yrk::meleeResultsTable[3][3], "NE");
    EXPECT_EQ(yrk::meleeResultsTable[2][0], "3-/--");
    EXPECT_EQ(yrk::meleeResultsTable[0][7], "--/-R");
    EXPECT_EQ(yrk::fireResultsTable[0][9], "-");
    EXPECT_EQ(yrk::fireResultsTable[9][0], "M");
    EXPECT_EQ(yrk::fireResultsTable[3][6], "D");
    EXPECT_EQ(yrk::fireResultsTable[3][9], "1");
}

TEST_F(CombatTables, StrengthCellsOutsideTheWeaponAndArmourRowsAreZero) {
    for (const auto* table : {&yrk::meleeStrengthTable, &yrk::fireStrengthTable}) {
        for (int row = 0; row < yrk::strengthTableSize; ++row) {
            for (int column = 0; column < yrk::strengthTableSize; ++column) {
                // Only 14 rows and 6 columns of the square table are in use: row 13 column 5 is
                // skipped here, row 13 column 6 and row 14 column 0 must be zero.
                if (row >= 14 || column >= 6) {
                    EXPECT_EQ((*table)[row][column], 0) << row << "," << column;
                }
            }
        }
    }
}

TEST_F(CombatTables, EveryResultCodeIsWellFormed) {
    const auto lossOrNone = [](char c) {
        // The cast is needed because std::isdigit is undefined for a negative char.
        return c == '-' || std::isdigit(static_cast<unsigned char>(c));
    };
    const auto disorderOrNone = [](char c) { return c == '-' || c == 'R'; };
    for (const auto& row : yrk::meleeResultsTable) {
        for (std::string_view code : row) {
            if (code == "AE" || code == "DE" || code == "NE") {
                continue;
            }
            // The length has to be settled before positions 0 to 4 are read. In "3-/--" they are a
            // loss of 3, no R, the slash, no loss and no R.
            ASSERT_EQ(code.size(), 5u) << code;
            EXPECT_TRUE(lossOrNone(code[0]) && disorderOrNone(code[1]) && code[2] == '/' &&
                        lossOrNone(code[3]) && disorderOrNone(code[4]))
                << code;
        }
    }
    for (const auto& row : yrk::fireResultsTable) {
        for (std::string_view code : row) {
            EXPECT_TRUE(code == "-" || code == "M" || code == "D" || code == "1") << code;
        }
    }
}

TEST_F(CombatTables, BuildingTwiceGivesTheSameTables) {
    // This is a copy, so it keeps the first build's values while the table itself is spoiled. Cell
    // 0,0 must return from -1 to 30, which shows that a build writes over old contents.
    const yrk::StrengthTable melee = yrk::meleeStrengthTable;
    yrk::meleeStrengthTable[0][0] = -1;
    yrk::BuildCombatTables();
    EXPECT_EQ(yrk::meleeStrengthTable, melee);
}

}  // namespace
