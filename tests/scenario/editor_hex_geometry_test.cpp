/*
 * Checks the arithmetic that turns hex indexes into rows, columns, labels and view origins for the
 * editor's map. Hexes are numbered row by row, so an index is row * mapColumns + column. The
 * functions under test take map size, zoom and view size from globals, which the tests set through
 * map and view before each call. The hex steps are saved in SetUp and put back in TearDown, since
 * they outlast a test.
 */
#include "scenario/editor_hex_geometry.h"

#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/symbol_sets.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

namespace {

class EditorHexGeometry : public support::EditorDataTest {
protected:
    void SetUp() override {
        support::EditorDataTest::SetUp();
        saved = {cwr::hexStepX, cwr::hexStepY};
        cwr::hexStepX = {30, 40, 60};
        cwr::hexStepY = {30, 40, 60};
        map(32, 18);
    }
    void TearDown() override {
        cwr::hexStepX = saved.first;
        cwr::hexStepY = saved.second;
    }
    void map(int columns, int rows) {
        cwr::mapColumns = columns;
        cwr::mapRows = rows;
        // The count has to follow the other two values, because an index equal to it is the first
        // one off the map.
        cwr::hexCount = columns * rows;
    }
    // A view of the given whole columns and rows at zoom 0.
    void view(int columns, int rows) {
        cwr::ZoomLevel = 0;
        // The extra 7 and 29 pixels are less than one step of 30, so whole division still gives
        // the asked counts: 10 columns make 307 pixels, and 307 / 30 is 10.
        cwr::mapViewWidth = columns * 30 + 7;
        cwr::mapViewHeight = rows * 30 + 29;
        cwr::visibleColumns = columns;
        cwr::visibleRows = rows;
        cwr::mapBitmapWidth = cwr::mapViewWidth + 60;
        cwr::mapBitmapHeight = cwr::mapViewHeight + 60;
    }
    std::pair<std::array<int, 3>, std::array<int, 3>> saved;
};

TEST_F(EditorHexGeometry, CentreViewOnHexKeepsAnEvenOriginInsideTheMap) {
    struct Case {
        int columns;
        int rows;
        int viewColumns;
        int viewRows;
        int hex;
        int origin;
    };
    // Half a view is taken off the hex's row and column, the result is held inside the map, and an
    // odd value goes up by one. Hex 300 gives row 9 - 4 = 5, so 6, and column 12 - 5 = 7, so 8: 6
    // * 32 + 8 = 200. In the 33-column map the last possible column is 33 - 10 = 23, which becomes
    // 24.
    const Case cases[] = {
        {32, 18, 10, 8, 300, 200},  // row 9 column 12: origin row 6 column 8
        {32, 18, 10, 8, 575, 342},  // the last hex: the view ends at the map's last row and column
        {32, 18, 10, 8, 0, 0},
        {32, 18, 10, 8, 31, 22},
        {32, 18, 40, 8, 300, 192},  // wider than the map: column 0
        {32, 18, 10, 30, 300, 8},   // taller than the map: row 0
        {33, 18, 10, 8, 33 * 9 + 32, 6 * 33 + 24},
    };
    for (const Case& c : cases) {
        map(c.columns, c.rows);
        view(c.viewColumns, c.viewRows);
        cwr::CentreViewOnHex(c.hex);
        EXPECT_EQ(cwr::ViewOrigin, c.origin) << c.hex << " in view " << c.viewColumns;
        EXPECT_EQ(cwr::ViewOrigin / c.columns % 2, 0);
        EXPECT_EQ(cwr::ViewOrigin % c.columns % 2, 0);
    }
}

TEST_F(EditorHexGeometry, CentreViewOnHexUsesTheZoomLevelsSteps) {
    view(10, 8);
    cwr::ZoomLevel = 2;
    // At zoom 2 the step is 60, so 600 by 480 pixels is again 10 columns by 8 rows and the origin
    // matches the zoom 0 case.
    cwr::mapViewWidth = 600;
    cwr::mapViewHeight = 480;
    cwr::CentreViewOnHex(300);
    EXPECT_EQ(cwr::ViewOrigin, 200);
    // The step arrays have three entries, so zoom 3 has no step and must throw.
    cwr::ZoomLevel = 3;
    EXPECT_THROW(cwr::CentreViewOnHex(300), std::out_of_range);
}

TEST_F(EditorHexGeometry, ViewCentreHexIsTheMiddleOfTheMapBitmap) {
    view(10, 8);
    cwr::ViewOrigin = 2 * 32 + 4;
    // The bitmap holds 12 columns and 10 rows: the middle is 6 columns and 5 rows in.
    EXPECT_EQ(cwr::ViewCentreHex(), 7 * 32 + 10);
    // The result is not held inside the map: row 21 column 34 is index 706, while the map has 576
    // hexes. A caller has to check it before using it as an index.
    cwr::ViewOrigin = 16 * 32 + 28;
    EXPECT_EQ(cwr::ViewCentreHex(), 21 * 32 + 34);
}

TEST_F(EditorHexGeometry, NoTerrainStepsGiveNoViewColumns) {
    view(10, 8);
    // With steps of zero there is nothing to divide by, and the view counts as zero columns and
    // rows. The centre is then the origin itself, and centring puts hex 300 at the origin, with
    // its odd row 9 raised to 10.
    cwr::hexStepX = {0, 0, 0};
    cwr::hexStepY = {0, 0, 0};
    cwr::ViewOrigin = 66;
    EXPECT_EQ(cwr::ViewCentreHex(), 66);
    cwr::CentreViewOnHex(300);
    EXPECT_EQ(cwr::ViewOrigin, 10 * 32 + 12);
}

TEST_F(EditorHexGeometry, MapHalfSplitsAfterTheMiddleColumn) {
    // Both widths halve to 16, and column 16 still belongs to half 1. A 32-column map therefore
    // splits into 17 and 15 columns.
    for (int columns : {32, 33}) {
        map(columns, 9);
        for (int column = 0; column < columns; ++column) {
            EXPECT_EQ(cwr::MapHalfOfHex(columns * 4 + column), column <= 16 ? 1 : 2)
                << columns << " " << column;
            // The call also leaves the hex's row and column in these globals.
            EXPECT_EQ(cwr::currentHexRow, 4);
            EXPECT_EQ(cwr::currentHexColumn, column);
        }
    }
}

TEST_F(EditorHexGeometry, EdgeHexesAreTheOuterRing) {
    map(16, 9);
    int edges = 0;
    for (int hex = 0; hex < cwr::hexCount; ++hex) {
        const int row = hex / 16;
        const int column = hex % 16;
        const bool edge = row == 0 || row == 8 || column == 0 || column == 15;
        EXPECT_EQ(cwr::IsMapEdgeHex(hex), edge) << hex;
        edges += edge ? 1 : 0;
    }
    // Two full rows of 16 and both ends of the 7 rows between them make 46, with each corner
    // counted once.
    EXPECT_EQ(edges, 2 * 16 + 2 * 7);
}

TEST_F(EditorHexGeometry, HexLabelsAreRowThenColumn) {
    map(160, 90);
    // Row and column are padded to two digits but never cut, so row 40 column 120 reads "40120".
    // Both -1 and the first index past the end, 14400, give the placeholder.
    const std::pair<int, const char*> cases[] = {{5 * 160 + 12, "0512"},
                                                 {12 * 160 + 3, "1203"},
                                                 {9 * 160 + 9, "0909"},
                                                 {40 * 160 + 120, "40120"},
                                                 {0, "0000"},
                                                 {-1, "Hex:-"},
                                                 {160 * 90, "Hex:-"}};
    for (const auto& [hex, label] : cases) {
        EXPECT_EQ(cwr::FormatHexLabel(hex), label) << hex;
    }
    cwr::HexToRowColumn(40 * 160 + 120);
    EXPECT_EQ(cwr::currentHexRow, 40);
    EXPECT_EQ(cwr::currentHexColumn, 120);
}

}  // namespace
