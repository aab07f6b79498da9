/*
 * Clicks the map size dialog's add and trim buttons and checks that the grid, the records on it
 * and the border stay in step. The constructor empties the battle's lists, the tests place records
 * at known rows and columns, and after a click they compare the hex numbers with the positions
 * expected on the new map. Rows change by one and columns by two per click. Two shared checks then
 * go over the records and the border ring.
 */
#include "editor_window/map_size_dialog.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "scenario/editor_data.h"
#include "scenario/map_resize.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// The sample map cleared of records, with a unit, a structure, the objective and a map text
// placed by the test.
class MapSizeDialog : public support::EditorWithBattle {
protected:
    MapSizeDialog() {
        support::PlaceUnits({});
        cwr::structureList.clear();
        cwr::objectiveList.clear();
        cwr::mapTextList.clear();
        // The hexes refer to records by index, so these must be cleared along with the lists or
        // they would point into empty ones.
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.structureIndex = -1;
            hex.objectiveIndex = -1;
            hex.mapTextIndex = -1;
        }
        m_dialog = m_form->findChild<cwr::TMapInfo*>("TMapInfo");
        m_dialog->show();
    }

    // The number depends on the current mapColumns, so it must be worked out again after a resize:
    // with 20 columns (3, 5) is 65, with 22 it is 71.
    static int hexAt(int row, int column) { return row * cwr::mapColumns + column; }
    static cwr::hextype_struct& hex(int row, int column) {
        return cwr::hexList.at(std::size_t(hexAt(row, column)));
    }

    // A unit and a structure on (row, column), the objective and a text too when asked.
    void placeAt(int row, int column, bool objectiveAndText = false) {
        std::vector<cwr::unit_struct> units = cwr::unitList;
        units.push_back(support::FootUnit(hexAt(row, column), 1, 0));
        support::PlaceUnits(units);
        cwr::base_struct structure;
        structure.name = "Mill";
        structure.side = 1;
        structure.hexIndex = hexAt(row, column);
        // Read before push_back, so the size is the index the new structure is about to get.
        hex(row, column).structureIndex = int(cwr::structureList.size());
        cwr::structureList.push_back(structure);
        if (objectiveAndText) {
            // The list is replaced, not extended, so the objective is at index 0; a second call
            // with the flag set would leave the earlier hex still naming that index.
            cwr::objectiveList = {cwr::VPts_struct{hexAt(row, column), "Ford", 9, 50}};
            hex(row, column).objectiveIndex = 0;
            cwr::mapTextList.push_back(cwr::mapText_struct{});
            cwr::mapTextList.back().hexIndex = hexAt(row, column);
            cwr::mapTextList.back().text = "Ford";
            hex(row, column).mapTextIndex = int(cwr::mapTextList.size()) - 1;
        }
    }

    // Every record stands on a hex that names it.
    static void expectRecordsOnTheirHexes() {
        for (std::size_t u = 0; u < cwr::unitList.size(); ++u) {
            EXPECT_EQ(cwr::hexList.at(std::size_t(cwr::unitList[u].hexIndex)).unitIndex, int(u));
        }
        for (std::size_t s = 0; s < cwr::structureList.size(); ++s) {
            EXPECT_EQ(cwr::hexList.at(std::size_t(cwr::structureList[s].hexIndex)).structureIndex,
                      int(s));
        }
        for (std::size_t t = 0; t < cwr::mapTextList.size(); ++t) {
            EXPECT_EQ(cwr::hexList.at(std::size_t(cwr::mapTextList[t].hexIndex)).mapTextIndex,
                      int(t));
        }
        for (const cwr::VPts_struct& objective : cwr::objectiveList) {
            EXPECT_GE(cwr::hexList.at(std::size_t(objective.hexIndex)).objectiveIndex, 0);
        }
    }

    // The edge ring shows the border symbols without overlays; no inner hex does.
    static void expectBorderRing() {
        const std::set<int> borderSymbols{162, 161, 21,  209, 210, 208,
                                          211, 206, 114, 205, 207, 204};
        for (int r = 0; r < cwr::mapRows; ++r) {
            for (int c = 0; c < cwr::mapColumns; ++c) {
                bool edge = r == 0 || c == 0 || r == cwr::mapRows - 1 || c == cwr::mapColumns - 1;
                EXPECT_EQ(borderSymbols.count(hex(r, c).baseTerrain) == 1, edge) << r << "," << c;
                if (edge) {
                    EXPECT_EQ(hex(r, c).overlay, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
                }
            }
        }
    }

    cwr::TMapInfo* m_dialog = nullptr;
};

TEST_F(MapSizeDialog, AddingARowAtTheTopMovesEverythingDownOneRow) {
    const int rows = cwr::mapRows;
    placeAt(3, 5, true);
    // Both start away from their reset values of -1 and 0, so the checks below can tell that the
    // resize reset them.
    cwr::selectedHex = 7;
    cwr::ViewOrigin = 4;
    m_dialog->ATR->click();
    EXPECT_EQ(cwr::mapRows, rows + 1);
    EXPECT_EQ(cwr::hexCount, cwr::mapRows * cwr::mapColumns);
    EXPECT_EQ(int(cwr::hexList.size()), cwr::hexCount);
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(4, 5));
    EXPECT_EQ(cwr::structureList[0].hexIndex, hexAt(4, 5));
    EXPECT_EQ(cwr::objectiveList[0].hexIndex, hexAt(4, 5));
    EXPECT_EQ(cwr::mapTextList[0].hexIndex, hexAt(4, 5));
    EXPECT_EQ(cwr::selectedHex, -1);
    EXPECT_EQ(cwr::ViewOrigin, 0);
    EXPECT_EQ(cwr::scenarioModified, 1);
    EXPECT_EQ(m_dialog->lblRows->text(), "Max Rows: " + QString::number(rows + 1));
    expectRecordsOnTheirHexes();
    expectBorderRing();
}

TEST_F(MapSizeDialog, AddingColumnsAtTheLeftMovesEverythingTwoColumnsRight) {
    const int columns = cwr::mapColumns;
    placeAt(2, 4);
    placeAt(3, 0);
    m_dialog->ALC->click();
    EXPECT_EQ(cwr::mapColumns, columns + 2);
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(2, 6));
    EXPECT_EQ(cwr::structureList[0].hexIndex, hexAt(2, 6));
    // The old left edge is inner terrain now, and what stood on it stays with its hex.
    EXPECT_EQ(cwr::unitList[1].hexIndex, hexAt(3, 2));
    EXPECT_EQ(hex(3, 2).overlay, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    expectRecordsOnTheirHexes();
    expectBorderRing();
}

TEST_F(MapSizeDialog, AddingColumnsAtTheRightKeepsTheOldEdgeAsTheEdge) {
    const int columns = cwr::mapColumns;
    // A record on the right edge moves along with it: with 20 columns it goes from column 19 to
    // 21, while columns 19 and 20 become inner terrain.
    placeAt(2, columns - 1);
    placeAt(4, 3);
    m_dialog->ARC->click();
    EXPECT_EQ(cwr::mapColumns, columns + 2);
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(2, columns + 1));
    EXPECT_EQ(cwr::unitList[1].hexIndex, hexAt(4, 3));
    for (int r = 1; r < cwr::mapRows - 1; ++r) {
        EXPECT_EQ(hex(r, columns - 1).overlay, (std::array<int, 6>{-1, -1, -1, -1, -1, -1})) << r;
        EXPECT_EQ(hex(r, columns).unitIndex, -1) << r;
    }
    expectRecordsOnTheirHexes();
    expectBorderRing();
}

TEST_F(MapSizeDialog, TrimmingTheTopRowDeletesWhatStoodOnTheOldAndTheNewTopRow) {
    const int rows = cwr::mapRows;
    placeAt(0, 3);
    // Row 1 becomes the new top row, so its unit, structure and objective go, but the hex itself
    // survives and its map text stays; that is the one text counted below.
    placeAt(1, 4, true);
    placeAt(3, 5);
    m_dialog->XTR->click();
    EXPECT_EQ(cwr::mapRows, rows - 1);
    ASSERT_EQ(cwr::unitList.size(), 1u);
    ASSERT_EQ(cwr::structureList.size(), 1u);
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(2, 5));
    EXPECT_EQ(cwr::structureList[0].hexIndex, hexAt(2, 5));
    EXPECT_TRUE(cwr::objectiveList.empty());
    // The map text of a hex that is gone goes too rather than pointing off the map.
    EXPECT_EQ(cwr::mapTextList.size(), 1u);
    expectRecordsOnTheirHexes();
    expectBorderRing();
}

TEST_F(MapSizeDialog, TrimmingTheRightColumnsDeletesOnlyWhatStoodOnThem) {
    const int columns = cwr::mapColumns;
    placeAt(2, columns - 1, true);
    placeAt(3, columns - 2);
    // Two columns go, so with 20 columns those numbered 19 and 18 are lost with their records, and
    // 17 becomes the edge but keeps its unit, unlike the new top row in the test above.
    placeAt(4, columns - 3);
    m_dialog->XRC->click();
    EXPECT_EQ(cwr::mapColumns, columns - 2);
    ASSERT_EQ(cwr::unitList.size(), 1u);
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(4, columns - 3));
    EXPECT_TRUE(cwr::objectiveList.empty());
    EXPECT_TRUE(cwr::mapTextList.empty());
    expectRecordsOnTheirHexes();
}

TEST_F(MapSizeDialog, TrimmingTheBottomRowAndTheLeftColumnsKeepsTheRest) {
    const int rows = cwr::mapRows;
    placeAt(rows - 1, 5);
    placeAt(rows - 4, 6, true);
    m_dialog->XBR->click();
    m_dialog->XLC->click();
    ASSERT_EQ(cwr::unitList.size(), 1u);
    // Trimming the bottom leaves row numbers alone and trimming the left takes two off each
    // column, so (rows - 4, 6) ends at (rows - 4, 4).
    EXPECT_EQ(cwr::unitList[0].hexIndex, hexAt(rows - 4, 4));
    EXPECT_EQ(cwr::objectiveList[0].hexIndex, hexAt(rows - 4, 4));
    expectRecordsOnTheirHexes();
    expectBorderRing();
}

TEST_F(MapSizeDialog, TheButtonsKeepTheMapWithinTheBattleSettingsLimits) {
    // A disabled button ignores click(), so if XBR went off above 9 rows this loop would never
    // end.
    while (cwr::mapRows > 9) {
        m_dialog->XBR->click();
    }
    EXPECT_FALSE(m_dialog->XBR->isEnabled());
    EXPECT_FALSE(m_dialog->XTR->isEnabled());
    // Calling the handler directly bypasses the disabled button and shows that the handler keeps
    // to the limit itself.
    m_dialog->XTRClick();
    EXPECT_EQ(cwr::mapRows, 9);
    // Columns go in pairs, so the loop stops at 17 from an odd count and at 16 from an even one;
    // another pair would go below 16.
    while (cwr::mapColumns > 17) {
        m_dialog->XLC->click();
    }
    EXPECT_GE(cwr::mapColumns, 16);
    EXPECT_FALSE(m_dialog->XLC->isEnabled());
    EXPECT_TRUE(m_dialog->ALC->isEnabled());
    EXPECT_EQ(int(cwr::hexList.size()), cwr::mapRows * cwr::mapColumns);
}

}  // namespace
