/*
 * Checks the arithmetic between hexes and pixels, and how the view's origin is chosen when the
 * window is sized, centred or zoomed. Expected values are mostly written out as tables, so a
 * change in pitch, margin or rounding shows up as a particular hex or pixel. setView prepares the
 * global view state that the functions read, and it may adjust the origin passed to it, so tests
 * that need an exact origin assign ViewOrigin afterwards.
 */
#include "game_window/map_geometry.h"

#include "battle/state/battle_records.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "tests/support/game_window/map_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using support::MapFixture;

// Hexes are numbered row by row. The default width suits the maps of 40 columns; on any other map
// the column count has to be passed, or the index names a different hex.
int Hex(int row, int column, int columns = 40) {
    return row * columns + column;
}

TEST(MapGeometry, HexToPixelStepsByThePitchesAndLowersOddColumnsHalfARow) {
    MapFixture map(40, 24);
    struct Case {
        int zoom;
        int origin;
        int hex;
        int x;
        int y;
        int parity;
    };
    // For hex (2, 3) at zoom 1, x is 3 x 35 = 105 and y is 2 x 38 + 19 = 95. Hexes before the
    // origin get negative pixels. The last two cases start at an odd column and show that the
    // lowering follows the column's number on the map, not its distance from the origin.
    const Case cases[] = {
        {0, Hex(0, 0), Hex(0, 0), 0, 0, 0},    {0, Hex(0, 0), Hex(0, 1), 19, 10, 1},
        {0, Hex(0, 0), Hex(3, 2), 38, 60, 0},  {1, Hex(0, 0), Hex(2, 3), 105, 95, 1},
        {2, Hex(0, 0), Hex(1, 5), 235, 75, 1}, {2, Hex(2, 2), Hex(1, 1), -47, -25, 1},
        {1, Hex(2, 3), Hex(2, 3), 0, 19, 1},   {1, Hex(2, 3), Hex(2, 4), 35, 0, 0},
    };
    for (const Case& c : cases) {
        map.setView(300, 300, c.zoom, c.origin);
        // Assigned again because setView lowers an odd origin to even, which would turn (2, 3)
        // into (2, 2).
        yrk::ViewOrigin = c.origin;
        int x = 0;
        int y = 0;
        EXPECT_EQ(yrk::HexToPixel(c.hex, x, y), c.parity) << c.hex;
        EXPECT_EQ(x, c.x) << "zoom " << c.zoom << " hex " << c.hex;
        EXPECT_EQ(y, c.y) << "zoom " << c.zoom << " hex " << c.hex;
    }
}

TEST(MapGeometry, PixelToHexPicksOddColumnsAQuarterRowHigherAndRefusesPixelsOffTheMap) {
    MapFixture map(40, 24);
    struct Case {
        int zoom;
        int origin;
        int x;
        int y;
        int hex;
    };
    // The view has a margin of 2 pixels. At zoom 0 an even column changes row at y = 22, an odd
    // one at 27, a quarter row of 5 later, although odd hexes are drawn 10 lower. x = 762 gives
    // column 40 and y = 482 row 24, both just off the map, hence -1.
    const Case cases[] = {
        {0, 0, 0, 0, Hex(0, 0)},
        {0, 0, 20, 2, Hex(0, 0)},
        {0, 0, 21, 2, Hex(0, 1)},
        {0, 0, 21, 26, Hex(0, 1)},
        {0, 0, 21, 27, Hex(1, 1)},
        {0, 0, 2, 21, Hex(0, 0)},
        {0, 0, 2, 22, Hex(1, 0)},
        {0, 0, 2 + 760, 5, -1},
        {0, 0, 5, 2 + 480, -1},
        {2, Hex(2, 2), 2, 2, Hex(2, 2)},
        {2, Hex(2, 2), 49, 2 + 12, Hex(2, 3)},
        {2, Hex(2, 2), 49, 63, Hex(2, 3)},
        {2, Hex(2, 2), 49, 64, Hex(3, 3)},
        {1, Hex(20, 36), 2 + 4 * 35, 2, -1},
    };
    for (const Case& c : cases) {
        map.setView(300, 300, c.zoom, c.origin);
        yrk::ViewOrigin = c.origin;
        EXPECT_EQ(yrk::PixelToHex(c.x, c.y), c.hex)
            << "zoom " << c.zoom << " at " << c.x << "," << c.y;
    }
}

TEST(MapGeometry, PickingInTheElevationDisplayLooksLowerOnHighGround) {
    MapFixture map(40, 24);
    const int hill = map.addLevel(2);
    const int highHill = map.addLevel(3);
    yrk::hexList[Hex(2, 2)].baseTerrain = highHill;
    yrk::hexList[Hex(4, 4)].baseTerrain = hill;
    yrk::showElevation = 1;
    struct Case {
        int zoom;
        int x;
        int y;
        int hex;
    };
    // On raised ground the hex below takes over sooner. At zoom 1 the level 2 hex ends after 27
    // pixels instead of 37, a shift of 10, while it is drawn 12 higher, so the picking shift is
    // not the drawn lift. The last case is level ground, where nothing shifts.
    const Case cases[] = {
        {2, 2 + 2 * 47, 2 + 100 + 10, Hex(2, 2)},    {2, 2 + 2 * 47, 2 + 100 + 20, Hex(3, 2)},
        {1, 2 + 4 * 35, 2 + 4 * 38 + 27, Hex(4, 4)}, {1, 2 + 4 * 35, 2 + 4 * 38 + 28, Hex(5, 4)},
        {0, 2 + 4 * 19, 2 + 4 * 20 + 14, Hex(4, 4)}, {0, 2 + 4 * 19, 2 + 4 * 20 + 15, Hex(5, 4)},
        {0, 2 + 1 * 19, 2 + 2 * 20 + 10, Hex(2, 1)},
    };
    for (const Case& c : cases) {
        map.setView(400, 400, c.zoom, 0);
        EXPECT_EQ(yrk::PixelToHex(c.x, c.y), c.hex)
            << "zoom " << c.zoom << " at " << c.x << "," << c.y;
    }
    map.setView(400, 400, 2, 0);
    EXPECT_EQ(yrk::GetElevationPixelOffset(Hex(2, 2)), 27) << "drawn lift: level x 9 at zoom 2";
    // The lift depends on the current zoom level: level 2 gives 6 pixels here, 3 for each level.
    yrk::ZoomLevel = 0;
    EXPECT_EQ(yrk::GetElevationPixelOffset(Hex(4, 4)), 6);
}

TEST(MapGeometry, TheVisibleBlockListsRowsOfHexesWithTheirPixels) {
    MapFixture map(40, 24);
    map.setView(300, 300, 0, Hex(2, 2));
    ASSERT_EQ(yrk::BuildVisibleHexList(Hex(3, 5), 2, 3), 6);
    // Two rows of three hexes, listed row by row from the starting hex, which need not be the
    // view's origin. The pixels are still measured from the origin (2, 2).
    const int listed[] = {Hex(3, 5), Hex(3, 6), Hex(3, 7), Hex(4, 5), Hex(4, 6), Hex(4, 7)};
    for (int i = 0; i < 6; ++i) {
        const int hex = listed[i];
        EXPECT_EQ(yrk::visibleHexes[i], hex);
        int x = 0;
        int y = 0;
        yrk::HexToPixel(hex, x, y);
        EXPECT_EQ(yrk::hexPixelX[hex], x) << hex;
        EXPECT_EQ(yrk::hexPixelY[hex], y) << hex;
    }
}

TEST(MapGeometry, HexArraysAreSizedToTheLargestMap) {
    MapFixture map(160, 90);
    map.setView(300, 300, 0, 0);
    EXPECT_EQ(yrk::BuildVisibleHexList(0, 90, 160), 160 * 90);
    EXPECT_GE(yrk::hexPixelX.size(), 160u * 90u);
    // The last hex of the map: row 89 at 20 pixels a row, plus 10 because column 159 is odd.
    EXPECT_EQ(yrk::hexPixelY[159 + 89 * 160], 89 * 20 + 10);
}

TEST(MapGeometry, TheFirstAndLastVisibleRowsAndColumnsAreNotInView) {
    MapFixture map(40, 24);
    map.setView(200, 200, 0, Hex(2, 2));
    ASSERT_EQ(yrk::visibleColumns, 10);
    ASSERT_EQ(yrk::visibleRows, 10);
    // The view starts at row 2, column 2 and shows ten of each. Rows and columns 3 to 11 count as
    // in view; 2 and 12 do not. Hex -1 is accepted and is simply not in view.
    EXPECT_EQ(yrk::IsHexInView(Hex(2, 5)), 0);
    EXPECT_EQ(yrk::IsHexInView(Hex(3, 5)), 1);
    EXPECT_EQ(yrk::IsHexInView(Hex(3, 2)), 0);
    EXPECT_EQ(yrk::IsHexInView(Hex(11, 11)), 1);
    EXPECT_EQ(yrk::IsHexInView(Hex(12, 5)), 0);
    EXPECT_EQ(yrk::IsHexInView(Hex(5, 12)), 0);
    EXPECT_EQ(yrk::IsHexInView(-1), 0);
    const int unit = map.addShownUnit(1, Hex(5, 5));
    EXPECT_EQ(yrk::IsUnitInView(unit), 1);
    EXPECT_EQ(yrk::IsUnitInView(unit + 1), 0);
}

TEST(MapGeometry, CentringKeepsTheOriginEvenAndInsideTheMapAsFarAsEvennessAllows) {
    struct Case {
        int columns;
        int rows;
        int row;
        int column;
        int originRow;
        int originColumn;
    };
    // The view shows 10 x 10 hexes. Centring on row 10 gives 5, raised to the even 6. On the 41 x
    // 25 map the limits are row 15 and column 31, raised to 16 and 32, so the view may reach one
    // hex past the end. Nine rows are fewer than the view holds, so that origin row is 0.
    const Case cases[] = {
        {40, 24, 10, 15, 6, 10},  {40, 24, 1, 1, 0, 0}, {40, 24, 23, 39, 14, 30},
        {41, 25, 24, 40, 16, 32}, {16, 9, 4, 8, 0, 4},
    };
    for (const Case& c : cases) {
        MapFixture map(c.columns, c.rows);
        map.setView(200, 200, 0, 0);
        yrk::CenterViewOnHex(c.row * c.columns + c.column);
        EXPECT_EQ(yrk::ViewOrigin, c.originRow * c.columns + c.originColumn)
            << c.columns << "x" << c.rows << " hex " << c.row << "," << c.column;
    }
}

TEST(MapGeometry, ZoomingKeepsTheCentreHexAndAnEvenOrigin) {
    MapFixture map(160, 90);
    const int viewWidth = 703;
    const int viewHeight = 539;
    const int pitches[3][2] = {{19, 20}, {35, 38}, {47, 50}};
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            for (int origin : {Hex(20, 30, 160), Hex(40, 70, 160), Hex(10, 100, 160)}) {
                map.setView(viewWidth, viewHeight, from, origin);
                // Worked out from ViewOrigin and not from the origin passed in, since setView may
                // have moved it.
                const int centreColumn = yrk::ViewOrigin % 160 + (viewWidth / pitches[from][0]) / 2;
                const int centreRow = yrk::ViewOrigin / 160 + (viewHeight / pitches[from][1]) / 2;
                yrk::ZoomViewTo(to);
                EXPECT_EQ(yrk::ZoomLevel, to);
                const int c0 = yrk::ViewOrigin % 160;
                const int r0 = yrk::ViewOrigin / 160;
                EXPECT_EQ(c0 % 2, 0);
                EXPECT_EQ(r0 % 2, 0);
                // One hex of drift is allowed because the origin must be even. From zoom 2 at
                // column 30 the centre is 30 + 7 = 37; at zoom 0 the view holds 37 columns, so the
                // origin should be 37 - 18 = 19, which has to become 18 or 20.
                EXPECT_LE(std::abs(c0 + (viewWidth / pitches[to][0]) / 2 - centreColumn), 1)
                    << from << "->" << to;
                EXPECT_LE(std::abs(r0 + (viewHeight / pitches[to][1]) / 2 - centreRow), 1)
                    << from << "->" << to;
            }
        }
    }
}

TEST(MapGeometry, ZoomingOutNearTheMapsEndKeepsTheViewOnTheMap) {
    MapFixture map(40, 24);
    // At zoom 2 the view holds 14 columns and 10 rows, so this origin puts it exactly against the
    // map's far corner.
    map.setView(703, 539, 2, Hex(14, 26));
    yrk::ZoomViewTo(0);
    EXPECT_EQ(yrk::ViewOrigin, Hex(0, 2)) << "40 - 37 columns lowered to even; 24 - 26 rows";
    yrk::ZoomViewTo(5);
    EXPECT_EQ(yrk::ZoomLevel, 0) << "a level outside 0..2 is ignored";
}

TEST(MapGeometry, TheViewportKeepsTheOriginInsideTheMapUnlessItIsTheCorner) {
    MapFixture map(40, 24);
    map.setView(380, 200, 0, Hex(21, 35));
    EXPECT_EQ(yrk::visibleColumns, 20);
    EXPECT_EQ(yrk::visibleRows, 10);
    // The map bitmap size is two column and two row pitches larger than the view, while the
    // offscreen bitmap has the view's own width.
    EXPECT_EQ(yrk::mapBitmapWidth, 380 + 38);
    EXPECT_EQ(yrk::mapBitmapHeight, 200 + 40);
    // The furthest origin that fills the view: 24 - 10 = 14 rows and 40 - 20 = 20 columns.
    EXPECT_EQ(yrk::ViewOrigin, Hex(14, 20));
    EXPECT_EQ(yrk::offscreenMapBitmap.width(), 380);
    map.setView(380, 200, 0, Hex(3, 7));
    EXPECT_EQ(yrk::ViewOrigin, Hex(2, 6)) << "odd row and column lowered";
    MapFixture narrow(16, 9);
    // The view is larger than this map in both directions, so the limits would be negative; the
    // origin stays at the corner.
    narrow.setView(703, 539, 0, 0);
    EXPECT_EQ(yrk::ViewOrigin, 0);
}

}  // namespace
