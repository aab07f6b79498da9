/*
 * Checks what is painted for a unit's counter at each zoom, from the plain squares of zoom 0 to
 * the images, marks and numbers of zoom 1 and 2. Units live in the program's global records, so a
 * test first alters those, then sets the view, builds the visible hex list and only then draws and
 * reads the hex pixel positions. Results are read back in two ways: as pixels of the offscreen map
 * bitmap, or as the list of copies a recording blitter gathers while it exists. The last tests
 * need no map and compare texts and colours directly.
 */
#include "game_window/map_drawing.h"

#include "battle/state/battle_records.h"
#include "display/counter_images.h"
#include "platform/core/images.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/scenario_loading.h"
#include "battle/files/preferences.h"
#include "game_window/map_geometry.h"
#include "tests/support/game_window/map_fixture.h"
#include "tests/support/game_window/recording_blitter.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <QFont>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

using platform::MakeColour;
using support::MapFixture;
using support::RecordingBlitter;

// Keeps the low 24 bits of a pixel, so whatever the raster holds in the top byte stays out of the
// comparison. Expected colours are compared unmasked, so they must have that byte clear.
constexpr unsigned kRgb = 0xFFFFFF;
constexpr platform::Colour kSilver = MakeColour(192, 192, 192);

// Every style gets a fresh map with one foot and one mounted unit of side 2. The pixel probes then
// tell fill, outline, diagonal and surroundings apart.
TEST(CounterDrawing, ZoomZeroCountersAreSquaresInTheirStylesColours) {
    struct Case {
        int style;
        platform::Colour fill;
        platform::Colour outline;
    };
    const Case cases[] = {{0, MakeColour(26, 28, 30), MakeColour(1, 1, 1)},
                          {1, MakeColour(206, 198, 174), MakeColour(1, 1, 1)},
                          {2, MakeColour(24, 30, 57), kSilver},
                          {3, MakeColour(77, 29, 29), MakeColour(1, 1, 1)},
                          {4, MakeColour(38, 82, 60), MakeColour(1, 1, 1)},
                          {5, MakeColour(64, 58, 83), MakeColour(1, 1, 1)},
                          {6, MakeColour(167, 141, 37), MakeColour(0, 0, 0)},
                          {7, MakeColour(150, 92, 54), MakeColour(1, 1, 1)}};
    for (const Case& c : cases) {
        MapFixture map(16, 9);
        const int hex = map.hex(2, 2);
        const int foot = map.addShownUnit(2, hex);
        const int horse = map.addShownUnit(2, map.hex(2, 4));
        yrk::unitList[horse].unitType = 2;
        // A routed unit earns a mark at zoom 1, so the foot unit is routed here to give the check
        // for an empty copy list something to catch.
        yrk::unitList[foot].status = yrk::statusRouted;
        // The list is indexed by side. Both units belong to side 2, so only its third entry
        // carries the style under test.
        yrk::factionColourIndex = {0, 0, c.style};
        map.setView(300, 200, 0, 0);
        // Clearing to 0 gives the probe just right of the square a known value: anything but 0
        // there means the square is too wide.
        yrk::offscreenMapBitmap.fill(0);
        yrk::BuildVisibleHexList(0, 9, 16);
        // The blitter is not passed to the draw calls. It takes effect by being constructed, so it
        // has to exist before them.
        RecordingBlitter blitter;
        for (int h : {hex, map.hex(2, 4)}) {
            yrk::DrawUnitCounter(h);
        }
        EXPECT_TRUE(blitter.copies.empty()) << "zoom 0 draws no marks, indicators or symbols";
        const platform::Raster& frame = yrk::offscreenMapBitmap;
        // The square starts 8 pixels right of and 6 below the hex's corner. Both (x, y) and (x +
        // 8, y + 8) must be outline, which makes it nine pixels wide, and x + 9 is already
        // background.
        const int x = yrk::hexPixelX[hex] + 8;
        const int y = yrk::hexPixelY[hex] + 6;
        EXPECT_EQ(frame.pixel(x + 4, y + 4) & kRgb, c.fill) << c.style;
        EXPECT_EQ(frame.pixel(x, y) & kRgb, c.outline) << c.style;
        EXPECT_EQ(frame.pixel(x + 8, y + 8) & kRgb, c.outline) << c.style;
        EXPECT_EQ(frame.pixel(x + 9, y + 4) & kRgb, 0u) << "the square is the symbol's height";
        const int hx = yrk::hexPixelX[map.hex(2, 4)] + 8;
        const int hy = yrk::hexPixelY[map.hex(2, 4)] + 6;
        // For the foot unit the middle of the square, at (4, 4), is fill. The mounted one has
        // outline colour at (3, 3) on the same diagonal and fill at (5, 2) beside it, so the line
        // is shown to be thin and not a second fill.
        EXPECT_EQ(frame.pixel(hx + 3, hy + 3) & kRgb, c.outline) << "the mounted diagonal";
        EXPECT_EQ(frame.pixel(hx + 5, hy + 2) & kRgb, c.fill);
    }
}

struct MarkCase {
    const char* state;
    // Receives the unit records' indexes of the drawn unit and of a leader elsewhere on the map,
    // and puts the state under test on top of an otherwise plain unit.
    std::function<void(MapFixture&, int target, int leader)> set;
    // Terrain symbols in the order they are drawn. The whole list is compared, so a missing, extra
    // or swapped mark fails the case.
    std::vector<int> marks;
};

// Every case draws the same hex once and differs only in the state its function sets. Cases that
// combine two states show which one suppresses the other.
TEST(CounterDrawing, MarksFollowTheUnitsStateInTheirOrder) {
    const MarkCase cases[] = {
        {"ready", [](MapFixture&, int, int) {}, {}},
        {"routed west", [](MapFixture&, int t, int) { yrk::unitList[t].status = 4; }, {134}},
        {"routed east",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].status = 4;
             yrk::unitList[t].side = 2;
         },
         {32}},
        {"broken west", [](MapFixture&, int t, int) { yrk::unitList[t].status = 5; }, {174}},
        {"broken east",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].status = 5;
             yrk::unitList[t].side = 2;
         },
         {173}},
        {"charged", [](MapFixture&, int t, int) { yrk::unitList[t].chargeTarget = 1; }, {176}},
        {"charged while the computer moves",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].chargeTarget = 1;
             // The same charge target gives mark 176 without this flag, so the empty list shows
             // that the computer's turn hides it.
             yrk::aiTurnState.aiRunning = 1;
         },
         {}},
        {"under fire and a fire target",
         [](MapFixture&, int t, int) {
             // Being under fire takes precedence: 18 appears alone, without the 175 that a fire
             // target gets by itself.
             yrk::unitList[t].underFire = 1;
             yrk::unitList[t].fireTarget = 1;
         },
         {18}},
        {"fire target", [](MapFixture&, int t, int) { yrk::unitList[t].fireTarget = 1; }, {175}},
        {"fire target while a unit moves",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].fireTarget = 1;
             yrk::movementInProgress = true;
         },
         {}},
        {"defending and a melee target",
         [](MapFixture&, int t, int) {
             // As with fire, the defender's mark replaces the target's. A melee target mark of 2
             // alone would give 69 and 177, but here only 18 is left.
             yrk::unitList[t].defenderMark = 1;
             yrk::unitList[t].meleeTargetMark = 2;
         },
         {18}},
        {"melee contact",
         [](MapFixture&, int t, int) { yrk::unitList[t].meleeTargetMark = 1; },
         {69}},
        {"charge target",
         [](MapFixture&, int t, int) { yrk::unitList[t].meleeTargetMark = 2; },
         {69, 177}},
        {"group charge target of the selected leader",
         [](MapFixture&, int t, int l) {
             yrk::unitList[t].groupChargeTarget = 1;
             yrk::SelectedUnit = l;
         },
         {183}},
        {"group charge target, east",
         [](MapFixture&, int t, int l) {
             yrk::unitList[t].groupChargeTarget = 1;
             // Side 2 gets another image for the same state: 176 in place of 183. That number is
             // also the mark of a unit that has charged, so it does not identify the state by
             // itself.
             yrk::unitList[t].side = 2;
             yrk::SelectedUnit = l;
         },
         {176}},
        {"group charge target with no unit selected",
         [](MapFixture&, int t, int) { yrk::unitList[t].groupChargeTarget = 1; },
         {}},
        {"group fire target of the selected leader",
         [](MapFixture&, int t, int l) {
             yrk::unitList[t].groupFireTarget = 1;
             yrk::SelectedUnit = l;
         },
         {184}},
        {"group fire target, east",
         [](MapFixture&, int t, int l) {
             yrk::unitList[t].groupFireTarget = 1;
             yrk::unitList[t].side = 2;
             yrk::SelectedUnit = l;
         },
         {148}},
        {"group targets of a selected unit that leads nothing",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].groupFireTarget = 1;
             yrk::unitList[t].groupChargeTarget = 1;
             // The target is selected in place of the leader. It belongs to no group, so neither
             // of the two group marks may show.
             yrk::SelectedUnit = t;
         },
         {}},
        {"pavise facing right",
         [](MapFixture&, int t, int) { yrk::unitList[t].missileProtection = 2; },
         {129}},
        {"pavise facing left",
         [](MapFixture&, int t, int) {
             yrk::unitList[t].missileProtection = 2;
             // Only the facing differs from the case before, and it turns image 129 into 130.
             yrk::unitList[t].facing = 1;
         },
         {130}},
        {"flashed",
         [](MapFixture& m, int, int) { yrk::hexList[m.hex(3, 3)].flashMark = 1; },
         {178}},
        {"everything at once",
         [](MapFixture& m, int t, int l) {
             // Fixes the full drawing order: group charge, group fire, charged, fire target, melee
             // contact, charge target, routed, pavise, flash. Later marks are painted over earlier
             // ones, so reordering the draw code changes what remains visible.
             yrk::SelectedUnit = l;
             yrk::unitList[t].groupChargeTarget = 1;
             yrk::unitList[t].groupFireTarget = 1;
             yrk::unitList[t].chargeTarget = 1;
             yrk::unitList[t].fireTarget = 1;
             yrk::unitList[t].meleeTargetMark = 2;
             yrk::unitList[t].status = 4;
             yrk::unitList[t].missileProtection = 2;
             yrk::hexList[m.hex(3, 3)].flashMark = 1;
         },
         {183, 184, 176, 175, 69, 177, 134, 129, 178}},
    };
    for (const MarkCase& c : cases) {
        MapFixture map(16, 9);
        const int target = map.addShownUnit(1, map.hex(3, 3));
        const int group = map.addGroup(1);
        // The leader has a group of its own and the target stays outside it. Both start on side 1,
        // and the east cases move only the target to side 2.
        const int leader = map.addShownUnit(1, map.hex(5, 5), group);
        map.makeLeader(leader);
        map.setView(400, 300, 1, 0);
        yrk::BuildVisibleHexList(0, 9, 16);
        // Runs after the view and the hex list are ready and just before drawing, so a case can
        // change hexes as well as units.
        c.set(map, target, leader);
        RecordingBlitter blitter;
        yrk::DrawUnitCounter(map.hex(3, 3));
        EXPECT_EQ(blitter.terrainSymbols(), c.marks) << c.state;
        for (const auto& copy : blitter.of("terrain")) {
            // Marks start at the hex's own left edge, whereas counter images are centred in the
            // cell.
            EXPECT_EQ(copy.x, yrk::hexPixelX[map.hex(3, 3)]) << "marks sit on the hex";
        }
        // Both flags are globals that a case may have raised. Left set, they would hide the charge
        // and fire marks of the cases that follow.
        yrk::aiTurnState.aiRunning = 0;
        yrk::movementInProgress = false;
    }
}

// Draws a leader and a member of one group under three pairs of zoom and display style, and checks
// which images are copied and where they land.
TEST(CounterDrawing, CountersAndMiniaturesAreBlittedWithTheirIndicators) {
    MapFixture map(16, 9);
    const int group = map.addGroup(2);
    const int leader = map.addShownUnit(2, map.hex(3, 3), group);
    const int member = map.addShownUnit(2, map.hex(3, 5), group);
    map.makeLeader(leader);
    yrk::hexList[map.hex(3, 5)].displayMark = 2;
    // Symbol index 2 is expected as image 3, while the leader's unchanged index gives image 1.
    // Both are the mirrored image of their pair, because both units face left.
    yrk::unitList[member].symbolIndex = 2;
    struct Case {
        int zoom;
        int style;
        const char* base;
        // Distance in pixels from the counter's left edge to the leader's indicator. It depends on
        // the zoom and not on the style: 30 in a 35 pixel counter, 38 in a 50 pixel one.
        int indicatorOffset;
    };
    // Style 0 swaps the box for a miniature's base only at zoom 2. At zoom 1 the same style still
    // draws a box, which the first case pins down.
    for (const Case& c : {Case{1, 0, "box", 30}, Case{2, 1, "box", 38}, Case{2, 0, "base", 38}}) {
        yrk::unitDisplayStyle = c.style;
        map.setView(400, 300, c.zoom, 0);
        yrk::BuildVisibleHexList(0, 9, 16);
        RecordingBlitter blitter;
        yrk::DrawUnitCounter(map.hex(3, 3));
        yrk::DrawUnitCounter(map.hex(3, 5));
        const auto bases = blitter.of(c.base);
        // The later lines index into these lists, so a wrong count has to end the test here.
        ASSERT_EQ(bases.size(), 2u) << c.zoom << c.style;
        const auto units = blitter.of("unit");
        ASSERT_EQ(units.size(), 2u);
        EXPECT_EQ(units[0].symbol, 1) << "facing left, the mirrored companion";
        EXPECT_EQ(units[1].symbol, 3);
        EXPECT_EQ(bases[0].symbol, 2) << "the side's image";
        const int cellW = yrk::HexCellSize[c.zoom].width;
        const int cellH = yrk::HexCellSize[c.zoom].height;
        const int size = c.zoom == 1 ? 35 : 50;
        // Half of the room left in the cell goes on each side, which centres the counter.
        const int x = yrk::hexPixelX[map.hex(3, 3)] + (cellW - size) / 2;
        const int y = yrk::hexPixelY[map.hex(3, 3)] + (cellH - size) / 2;
        EXPECT_EQ(units[0].x, x);
        EXPECT_EQ(units[0].y, y);
        // A miniature's base lies 30 pixels below the top of its figure, while a box shares the
        // figure's corner. Wrapping one operand in a string compares the text; two plain char
        // pointers would compare addresses.
        EXPECT_EQ(bases[0].y, c.base == std::string("base") ? y + 30 : y);
        ASSERT_EQ(blitter.of("leader").size(), 1u);
        EXPECT_EQ(blitter.of("leader")[0].x, x + c.indicatorOffset);
        EXPECT_EQ(blitter.of("leader")[0].y, y + 2);
        EXPECT_EQ(blitter.of("member").size(), 1u);
    }
}

// Counter boxes that hide what lies under them, as the counter images do.
class CoveringBlitter : public RecordingBlitter {
public:
    // Records the call as usual and then paints an opaque square of the counter's size. A box
    // drawn after a neighbour's numbers therefore wipes out any of them it overlaps, which is what
    // the test below looks for.
    void counterBox(int side, int x, int y) override {
        RecordingBlitter::counterBox(side, x, y);
        const int size = yrk::ZoomLevel == 1 ? 35 : 50;
        platform::FillRect(yrk::DrawingTarget(), {x, y, size, size}, MakeColour(10, 200, 10));
    }
};

// The numbers' font in the metric-compatible family and in the wider one that stands in where
// that is missing.
TEST(CounterDrawing, ACountersNumbersAreNotCoveredByTheCountersAroundIt) {
    for (const auto& [zoom, family] :
         {std::pair{1, "Liberation Sans"}, std::pair{2, "Liberation Sans"},
          std::pair{1, "DejaVu Sans"}, std::pair{2, "DejaVu Sans"}}) {
        // Qt keeps substitutions for the whole process and adds new families behind those already
        // listed. Without removing the old entry, the second family would not be the one tried
        // first.
        QFont::removeSubstitutions("Arial");
        QFont::insertSubstitution("Arial", family);
        MapFixture map(16, 9);
        // A block of five by five counters, so the one in the middle at (4, 4) is surrounded on
        // all sides.
        for (int row = 2; row <= 6; ++row) {
            for (int column = 2; column <= 6; ++column) {
                map.addShownUnit(2, map.hex(row, column));
            }
        }
        const int centre = map.hex(4, 4);
        const int unit = yrk::hexList[centre].unitIndex;
        map.setView(800, 600, zoom, 0);
        CoveringBlitter blitter;
        yrk::DrawMapRegion(0, 9, 16, 3);
        const platform::Raster frame = yrk::offscreenMapBitmap;

        const int size = zoom == 1 ? 35 : 50;
        const int x = yrk::hexPixelX[centre] + (yrk::HexCellSize[zoom].width - size) / 2;
        const int y = yrk::hexPixelY[centre] + (yrk::HexCellSize[zoom].height - size) / 2;
        // Reference picture: only the middle counter's numbers, at the same place on an empty
        // raster of the same size. The inner braces limit the redirected drawing target to this
        // one call.
        platform::Raster alone(frame.width(), frame.height(), 0);
        {
            yrk::DrawingTargetScope target(alone);
            yrk::DrawCounterNumbers(unit, x, y);
        }
        int written = 0;
        int covered = 0;
        for (int py = 0; py < alone.height(); ++py) {
            for (int px = 0; px < alone.width(); ++px) {
                // A pixel counts as part of the numbers if it is not black on the reference, so
                // number pixels in pure black would go unnoticed.
                if ((alone.pixel(px, py) & kRgb) != 0) {
                    ++written;
                    covered += (frame.pixel(px, py) & kRgb) != (alone.pixel(px, py) & kRgb);
                }
            }
        }
        // Guards against an empty success: if no numbers were drawn at all, nothing could be
        // covered and the next check would pass.
        EXPECT_GT(written, 30) << zoom;
        EXPECT_EQ(covered, 0) << "zoom " << zoom << " in " << family
                              << ": pixels of the numbers drawn over";
    }
    // The table outlives the test, so the entry is taken out again for the tests that run later in
    // the process.
    QFont::removeSubstitutions("Arial");
}

// Four units are drawn and one may leave copies. The others each fail a different condition: not
// shown, status 0, and a symbol index with no image.
TEST(CounterDrawing, APersonalityShowsInBoardGameStyleAndHiddenOrBrokenUnitsAreNotDrawn) {
    MapFixture map(16, 9);
    const int hero = map.addShownUnit(1, map.hex(3, 3));
    yrk::unitList[hero].personalitySymbol = 2;
    // Added with addUnit and not addShownUnit, which is the only thing that sets this unit apart.
    const int hidden = map.addUnit(1, map.hex(3, 5));
    const int gone = map.addShownUnit(1, map.hex(3, 7));
    yrk::unitList[gone].status = 0;
    const int outside = map.addShownUnit(1, map.hex(5, 5));
    yrk::unitList[outside].symbolIndex = 9;
    map.setView(400, 300, 1, 0);
    yrk::BuildVisibleHexList(0, 9, 16);
    RecordingBlitter blitter;
    for (int unit : {hero, hidden, gone, outside}) {
        yrk::DrawUnitCounter(yrk::unitList[unit].hexIndex);
    }
    ASSERT_EQ(blitter.of("unit").size(), 1u) << "unseen, eliminated and unknown symbols: nothing";
    EXPECT_EQ(blitter.of("unit")[0].symbol, 2);
    EXPECT_EQ(blitter.of("box").size(), 1u);
    yrk::unitDisplayStyle = 0;
    // Drops the copies of the first round, so that entry 0 below belongs to the redraw.
    blitter.copies.clear();
    yrk::DrawUnitCounter(map.hex(3, 3));
    EXPECT_EQ(blitter.of("unit")[0].symbol, 0) << "miniatures style shows the figure";
}

TEST(CounterDrawing, FiguresGiveTwoDigitValuesAndSilverForNoActionPoints) {
    struct Case {
        int style;
        bool missile;
        int fire;
        int melee;
        int armour;
        int points;
        int pointsLeft;
        bool commanded;
        // Fire value padded to two digits, or empty. It is empty for a unit without missiles and
        // for a value of -1, while a missile unit with 0 still shows "00".
        const char* top;
        // Melee, armour and action points joined by dots: 7, 3 and 4 give "07.3.04". The last
        // number is the full allowance, not what is left, so 5 points with 0 left still read "05".
        const char* bottom;
        platform::Colour text;
    };
    const platform::Colour white = MakeColour(255, 255, 255);
    // No points left turns white text silver in styles 3 and 4, but not everywhere: style 6 uses a
    // near black there. Style 0 is silver even with points in hand. Out of command, the text takes
    // a grey that depends on the style.
    const Case cases[] = {
        {3, true, 5, 7, 3, 4, 4, true, "05", "07.3.04", white},
        {3, true, 0, 12, 1, 10, 10, true, "00", "12.1.10", white},
        {3, false, -1, 7, 3, 0, 0, true, "", "07.3.00", kSilver},
        {4, true, -1, 7, 3, 5, 0, true, "", "07.3.05", kSilver},
        {4, true, 11, 7, 3, 5, 5, false, "11", "07.3.05", MakeColour(155, 155, 155)},
        {0, false, 0, 2, 2, 3, 3, true, "", "02.2.03", kSilver},
        {0, false, 0, 2, 2, 3, 3, false, "", "02.2.03", MakeColour(92, 92, 92)},
        {1, false, 0, 2, 2, 3, 3, false, "", "02.2.03", MakeColour(55, 55, 55)},
        {5, false, 0, 2, 2, 3, 3, false, "", "02.2.03", MakeColour(142, 142, 142)},
        {6, false, 0, 2, 2, 0, 0, true, "", "02.2.00", MakeColour(15, 15, 15)},
    };
    for (const Case& c : cases) {
        const yrk::CounterFigures f = yrk::CounterFiguresOf(
            c.style, c.missile, c.fire, c.melee, c.armour, c.points, c.pointsLeft, c.commanded);
        EXPECT_EQ(f.top, c.top) << c.bottom;
        EXPECT_EQ(f.bottom, c.bottom);
        EXPECT_EQ(f.text, c.text) << c.style << " " << c.bottom;
        // Ties the figures' background to the fill of the zoom 0 square, so a style keeps its
        // colour when the zoom changes.
        EXPECT_EQ(f.background, yrk::SquareCounterColoursOf(c.style).fill);
    }
}

}  // namespace

namespace {

// Weighted mean of the channels in whole numbers; the weights add up to 1000, so the result stays
// within 0 to 255. For (206, 198, 174) the sum is 197656, giving 197, and (26, 28, 30) gives 27.
int CounterLightness(platform::Colour c) {
    return (299 * platform::RedOf(c) + 587 * platform::GreenOf(c) + 114 * platform::BlueOf(c)) /
           1000;
}

// The styles the editor gives a new battle are told apart on the game's map: the zoom-0
// squares, the figures' backgrounds and the counter boxes of zoom 1 and 2.
TEST(CounterDrawing, ANewBattlesTwoArmiesLookClearlyDifferent) {
    // Entry 0 is the West's style and entry 1 the East's. The loop over the box images below
    // relies on the same order.
    const auto [west, east] = display::newBattleColourStyles;
    EXPECT_GE(std::abs(CounterLightness(yrk::SquareCounterColoursOf(west).fill) -
                       CounterLightness(yrk::SquareCounterColoursOf(east).fill)),
              100);
    // All figures but the style are held fixed, so a difference can come only from the style.
    const auto background = [](int style) {
        return yrk::CounterFiguresOf(style, false, 0, 2, 2, 3, 3, true).background;
    };
    EXPECT_GE(std::abs(CounterLightness(background(west)) - CounterLightness(background(east))),
              100);
    for (int zoom : {1, 2}) {
        std::array<int, 2> lightness{};
        for (std::size_t side = 0; side < 2; ++side) {
            platform::Raster box;
            const int style = display::newBattleColourStyles[side];
            // The file name is made of "CB", the style's code and the zoom. A failed load ends the
            // test, since there would be no pixel to sample.
            ASSERT_TRUE(platform::LoadBmp(
                std::string(YRK_PROGRAM_DIR) + "/sys images/CB" +
                    std::string(display::colourStyleCodes[static_cast<std::size_t>(style)]) +
                    std::to_string(zoom) + ".bmp",
                box));
            // The middle pixel stands for the whole box, away from its edges.
            lightness[side] = CounterLightness(box.pixel(box.width() / 2, box.height() / 2));
        }
        EXPECT_GE(std::abs(lightness[0] - lightness[1]), 100) << zoom;
    }
}

}  // namespace
