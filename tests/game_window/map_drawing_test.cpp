/*
 * Checks how the map view is drawn, from the cached terrain layer through the frame built on it to
 * the window composed from that frame. A MapFixture supplies the map, setView picks size, zoom and
 * origin, and the drawing functions then work on globals in yrk. Results are judged by comparing
 * pixels with a plainer way of making the same picture, or by the symbols a RecordingBlitter
 * collects. Because the state is global, several tests put flags back at their end, and
 * zoomBitmapsValid has to be cleared before changed terrain shows in a layer already built.
 */
#include "game_window/map_drawing.h"

#include "battle/rules/movement_range.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "game_window/game_globals.h"
#include "game_window/main_form.h"
#include "game_window/map_geometry.h"
#include "tests/support/game_window/map_fixture.h"
#include "tests/support/game_window/recording_blitter.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using platform::Raster;
using support::MapFixture;
using support::RecordingBlitter;

// Masks off the top byte, so two pixels that differ only in their high bits count as the same
// colour.
constexpr unsigned kRgb = 0xFFFFFF;

// A map whose hexes show a variety of bases, overlays and structures.
void VaryTerrain(MapFixture& map, int columns, int rows) {
    const int structure = map.addStructure(1, map.hex(3, 5));
    yrk::structureList[structure].symbolIndex = 40;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            yrk::hextype_struct& h = yrk::hexList[map.hex(r, c)];
            // Gives 0 to 4. One step along a row adds 3 and one step down adds 7, neither a
            // multiple of 5, so hexes next to each other in a row or column differ in base
            // terrain.
            h.baseTerrain = (r * 7 + c * 3) % 5;
            if ((r + c) % 4 == 0) {
                h.overlay[0] = 50 + c % 7;
            }
            // Row 0 gets none of these, as r * c is 0 there. Some hexes get both overlays: at row
            // 1, column 11 the sum is 12 and the product 11, so overlay[0] and overlay[2] are both
            // set.
            if ((r * c) % 5 == 1) {
                h.overlay[2] = 60 + r % 3;
            }
        }
    }
}

// The caller's x and y serve as the loop counters, so after a false result they hold the first
// differing pixel, row by row, ready for the failure message. Only a's size bounds the loops, so b
// must be at least as wide and as high.
bool SameRgb(const Raster& a, const Raster& b, int& x, int& y) {
    for (y = 0; y < a.height(); ++y) {
        for (x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & kRgb) != (b.pixel(x, y) & kRgb)) {
                return false;
            }
        }
    }
    return true;
}

TEST(MapDrawing, TheCachedLayerCopiedAtAnOriginEqualsADirectDrawOfTheSameBlock) {
    MapFixture map(24, 16);
    VaryTerrain(map, 24, 16);
    yrk::showMapGrid = 1;
    for (int zoom = 0; zoom < 3; ++zoom) {
        const int origin = map.hex(4, 6);
        map.setView(300, 200, zoom, origin);
        yrk::mapDisplay.zoomBitmapsValid = 0;
        yrk::BuildZoomMapBitmaps();
        // Building the layers covers the other zoom levels too, so these lines check that the
        // view's own origin and zoom, and the drawUnits flag, come out of it as they should be for
        // the next frame.
        EXPECT_EQ(yrk::ViewOrigin, origin);
        EXPECT_EQ(yrk::ZoomLevel, zoom);
        EXPECT_EQ(yrk::mapDisplay.drawUnits, 1);
        EXPECT_EQ(yrk::mapGeometry.zoomBitmaps[zoom].width(), 24 * yrk::mapDisplay.colPitch[zoom]);
        yrk::CopyStaticLayerToView();

        Raster direct(300, 200, 0);
        {
            yrk::DrawingTargetScope target(direct);
            // The block starts one row and one column before the origin (4, 6) and is four larger
            // than the visible count both ways, so that symbols reaching into the view from hexes
            // outside it are drawn, as they are in the cached layer.
            yrk::DrawMapRegion(map.hex(3, 5), yrk::visibleRows + 4, yrk::visibleColumns + 4, 2);
        }
        int x = 0;
        int y = 0;
        EXPECT_TRUE(SameRgb(yrk::offscreenMapBitmap, direct, x, y))
            << "zoom " << zoom << " differs at " << x << "," << y;
        // Two black pictures would also be equal, so one pixel in the middle must show that
        // something was drawn.
        EXPECT_NE(yrk::offscreenMapBitmap.pixel(150, 100) & kRgb, 0u) << "terrain was drawn";
    }
}

// Random maps at every zoom, built in every number of bands and compared pixel by pixel with the
// map drawn at once; about 30 s under the sanitizers (the pixel loops run there unoptimised),
// and the seams between bands show only across many map sizes.
TEST(MapDrawing, TheCachedLayerBuiltInBandsEqualsTheWholeMapDrawnAtOnce) {
    // The fixed seed makes the maps the same on each run, so a failure can be repeated. Adding or
    // moving a call to random changes the maps that follow it.
    std::mt19937 random(1461);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 12; ++round) {
        // Sizes run from 6 to 33 columns and 7 to 40 rows, so the rows often do not divide evenly
        // among the bands.
        const int columns = 6 + below(28);
        const int rows = 7 + below(34);
        MapFixture map(columns, rows);
        const int levels[] = {map.addLevel(1), map.addLevel(2), map.addLevel(3), map.addLevel(0)};
        for (int s = below(6); s > 0; --s) {
            const int structure = map.addStructure(1, below(columns * rows));
            yrk::structureList[structure].symbolIndex = 30 + below(150);
        }
        for (yrk::hextype_struct& h : yrk::hexList) {
            // About a third of the hexes take one of the four elevation terrains and the rest a
            // plain one from 0 to 4, which gives the elevation display both kinds to draw.
            h.baseTerrain = below(3) == 0 ? levels[below(4)] : below(5);
            for (int& code : h.overlay) {
                // -1 leaves an overlay slot empty; the others get a code from 30 to 199.
                code = below(3) == 0 ? 30 + below(170) : -1;
            }
        }
        yrk::showElevation = below(2);
        yrk::showMapGrid = below(2);
        for (int zoom = 0; zoom < 3; ++zoom) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << columns << " x " << rows
                                            << ", zoom " << zoom << ", elevation "
                                            << yrk::showElevation << ", grid " << yrk::showMapGrid);
            map.setView(300, 200, zoom, 0);
            Raster whole(columns * yrk::mapDisplay.colPitch[zoom],
                         rows * yrk::mapDisplay.rowPitch[zoom], 0);
            {
                yrk::DrawingTargetScope target(whole);
                // The static layer holds no units, so the reference is drawn with the flag off. It
                // goes back to 1 at once because it is global and later frames read it.
                yrk::mapDisplay.drawUnits = 0;
                yrk::DrawMapRegion(0, rows, columns, 2);
                yrk::mapDisplay.drawUnits = 1;
            }
            // The counts include 0 and 1, and 16 is more than the number of rows on the smallest
            // maps, so bands without a full row of their own are covered too.
            for (int bands : {0, 1, 2, 3, 7, 16}) {
                // The reference starts out black, so any pixel the bands neither clear nor draw
                // keeps this colour and shows up as a difference.
                yrk::mapGeometry.zoomBitmaps[zoom].fill(platform::MakeColour(1, 2, 3));
                yrk::BuildZoomMapBitmap(zoom, bands);
                const Raster& layer = yrk::mapGeometry.zoomBitmaps[zoom];
                int x = 0;
                int y = 0;
                // Must hold before the comparison, since SameRgb takes its bounds from the layer
                // and reads the same positions in the whole map.
                ASSERT_EQ(layer.height(), whole.height());
                EXPECT_TRUE(SameRgb(layer, whole, x, y))
                    << bands << " bands differ at " << x << "," << y;
            }
        }
    }
}

Raster RandomPicture(std::mt19937& random, int width, int height) {
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Half the pixels black, some of them with stray high bits.
            const unsigned c = random();
            // An even number keeps only its top byte, so its colour is black whatever the high
            // bits are. An odd one has its lowest bit set and so cannot be black.
            r.setPixel(x, y, c % 2 == 0 ? c & 0xFF000000u : c);
        }
    }
    return r;
}

TEST(MapDrawing, AFrameIsStartedAndComposedAsThePlainCopiesMakeIt) {
    std::mt19937 random(650);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    MapFixture map(12, 9);
    yrk::systemImages.parchment = RandomPicture(random, 37, 23);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int zoom = below(3);
        const int width = 20 + below(400);
        const int height = 20 + below(300);
        map.setView(width, height, zoom, 0);
        // Set after setView, which moves an origin to an even row and column inside the map. Here
        // any hex will do, odd ones and those near the far edge included, so the copy often runs
        // past the layer's end.
        yrk::ViewOrigin = below(12 * 9);
        // The layer is up to 29 pixels short of the full map in both directions, which puts its
        // edge inside the view in many rounds.
        yrk::mapGeometry.zoomBitmaps[zoom] =
            RandomPicture(random, 12 * yrk::mapDisplay.colPitch[zoom] - below(30),
                          9 * yrk::mapDisplay.rowPitch[zoom] - below(30));
        // The old frame is filled with noise, so pixels that lie beyond the layer must be blacked
        // out and not merely left alone.
        yrk::offscreenMapBitmap = RandomPicture(random, width, height);
        yrk::CopyStaticLayerToView();
        Raster frame(width, height, 0);
        // The expected frame is one plain copy onto black, starting at the origin's column and row
        // times the pitches. With ViewOrigin 29 on this map of 12 columns that is column 5, row 2,
        // so at zoom 0 the source starts at (95, 40).
        platform::CopyRect(
            frame, 0, 0, yrk::mapGeometry.zoomBitmaps[zoom],
            {(yrk::ViewOrigin % 12) * yrk::mapDisplay.colPitch[zoom],
             (yrk::ViewOrigin / 12) * yrk::mapDisplay.rowPitch[zoom], width, height});
        EXPECT_EQ(yrk::offscreenMapBitmap, frame) << "started frame";

        yrk::offscreenMapBitmap = RandomPicture(random, width, height);
        // In about a third of the rounds the window's width, and separately its height, is off
        // from the frame's by up to 4 pixels either way, so the map may be cut off or leave a
        // strip of parchment uncovered.
        const int windowWidth = below(3) == 0 ? width + below(9) - 4 : width;
        const int windowHeight = below(3) == 0 ? height + below(9) - 4 : height;
        Raster window = RandomPicture(random, windowWidth, windowHeight);
        Raster parchment;
        yrk::ComposeMapWindow(window, parchment);
        Raster expected(windowWidth, windowHeight);
        Raster stretched(windowWidth, windowHeight);
        // The whole 37 x 23 parchment is stretched over the window to make the background.
        platform::StretchCopy(stretched, {0, 0, windowWidth, windowHeight},
                              yrk::systemImages.parchment, {0, 0, 37, 23});
        platform::CopyRect(expected, 0, 0, stretched, {0, 0, windowWidth, windowHeight});
        // Black is the key colour, so black map pixels let the parchment through. The corner
        // ornaments come afterwards and so lie over both map and parchment; another order would
        // give a different picture.
        platform::ColourKeyedCopy(expected, 0, 0, yrk::offscreenMapBitmap, {0, 0, width, height},
                                  0);
        yrk::DrawCornerOrnaments(expected);
        EXPECT_EQ(window, expected) << "composed window";
    }
    // The random pictures are held in globals, so they are emptied to keep them out of later
    // tests.
    yrk::systemImages.parchment = Raster();
    yrk::offscreenMapBitmap = Raster();
}

TEST(MapDrawing, TheStaticLayerHoldsTerrainAndTheFrameAddsTheDynamicMarks) {
    MapFixture map(16, 9);
    yrk::showMapGrid = 1;
    yrk::hexList[map.hex(4, 4)].caltropsSymbol = 30;
    yrk::hexList[map.hex(4, 5)].reinforcementMarker = 29;
    yrk::objectiveList.push_back(yrk::VPts_struct());
    yrk::objectiveList[0].markerSymbol = 9;
    // Index 0 refers to the entry pushed just above, which relies on the list being empty when the
    // test starts.
    yrk::hexList[map.hex(4, 6)].objectiveIndex = 0;
    yrk::markedHex = map.hex(3, 3);
    map.setView(300, 200, 1, 0);
    {
        // The inner scope ends this recorder before the second one is made, so the symbols of the
        // build and those of the frame are kept apart.
        RecordingBlitter blitter;
        yrk::BuildZoomMapBitmaps();
        const std::vector<int> symbols = blitter.terrainSymbols();
        // Of 16 x 9 hexes, 14 x 7 remain without the edge ones, which makes 98 grid symbols for
        // one zoom level and 294 for three.
        EXPECT_EQ(std::count(symbols.begin(), symbols.end(), yrk::gridSymbol()), 3 * 14 * 7)
            << "the grid is left off the edge hexes, at each zoom";
        for (int dynamic : {30, 29, 9, 17}) {
            EXPECT_EQ(std::count(symbols.begin(), symbols.end(), dynamic), 0) << dynamic;
        }
    }
    RecordingBlitter blitter;
    yrk::RedrawMapView();
    const std::vector<int> symbols = blitter.terrainSymbols();
    // The list is compared as a whole, so it also shows that the frame took its terrain and grid
    // from the cached layer: had they been drawn again, their symbols would be here too.
    EXPECT_EQ(symbols, (std::vector<int>{30, 29, 9, 17}))
        << "caltrops, reinforcement, objective, then the selection marker";
}

TEST(MapDrawing, TheAdvanceTargetIsMarkedOnlyInDeveloperMode) {
    MapFixture map(16, 9);
    map.setView(300, 200, 1, 0);
    yrk::advanceTargetHex = map.hex(4, 4);
    const int target = yrk::MarkerSymbolTable[2];
    // Any developer mode other than 0 shows the mark, and mode 2 does not show it twice.
    const struct {
        int developerMode;
        long marks;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        yrk::developerMode = c.developerMode;
        // A new recorder for each case keeps the counts from adding up.
        RecordingBlitter blitter;
        yrk::RedrawMapView();
        const std::vector<int> symbols = blitter.terrainSymbols();
        EXPECT_EQ(std::count(symbols.begin(), symbols.end(), target), c.marks) << c.developerMode;
    }
    yrk::developerMode = 0;
    yrk::advanceTargetHex = -1;
}

TEST(MapDrawing, AMapPictureIsTheStaticLayerAndGetsTheGridOnEveryHex) {
    MapFixture map(16, 9);
    yrk::showMapGrid = 1;
    yrk::mapDisplay.mapPictureLoaded = 1;
    // The picture has the size of this map at zoom 2, 752 x 450. It is a single colour, so the
    // layer at zoom 1 can be checked at any point without regard to how the picture was scaled.
    yrk::mapDisplay.mapPicture = Raster(16 * 47, 9 * 50, platform::MakeColour(90, 120, 60));
    map.setView(300, 200, 1, 0);
    RecordingBlitter blitter;
    yrk::BuildZoomMapBitmaps();
    // The map grid is switched on, yet the build records nothing at all, so the grid is left out
    // of the layer as well as the terrain.
    EXPECT_TRUE(blitter.copies.empty()) << "no terrain drawn under a picture";
    EXPECT_EQ(yrk::mapGeometry.zoomBitmaps[1].pixel(100, 100) & kRgb,
              platform::MakeColour(90, 120, 60));
    // With 3 as its last argument the call draws the grid over the picture on all 144 hexes, edges
    // included, unlike the grid in a terrain layer.
    yrk::DrawMapRegion(0, 9, 16, 3);
    const std::vector<int> symbols = blitter.terrainSymbols();
    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), yrk::gridSymbol()), 16 * 9);
    yrk::mapDisplay.mapPictureLoaded = 0;
}

TEST(MapDrawing, TheElevationDisplayDrawsLevelsOneToThreeInOrderAndStillDrawsUnitsElsewhere) {
    MapFixture map(16, 9);
    const int low = map.addLevel(0);
    const int hill = map.addLevel(2);
    const int highHill = map.addLevel(3);
    const int mountain = map.addLevel(4);
    yrk::hexList[map.hex(3, 3)].baseTerrain = low;
    // The level 3 hex comes before the level 2 hex in map order, so drawing hex by hex would put
    // them the wrong way round and fail the order check below.
    yrk::hexList[map.hex(3, 4)].baseTerrain = highHill;
    yrk::hexList[map.hex(3, 5)].baseTerrain = hill;
    yrk::hexList[map.hex(3, 6)].baseTerrain = mountain;
    const int onLow = map.addShownUnit(1, map.hex(3, 3));
    const int onMountain = map.addShownUnit(2, map.hex(3, 6));
    yrk::showElevation = 1;
    map.setView(300, 200, 1, 0);
    RecordingBlitter blitter;
    yrk::DrawMapRegion(0, 9, 16, 2);
    const std::vector<int> bases = blitter.terrainSymbols();
    // Gives the place of a symbol's first copy, or the list's size if it is missing. A missing
    // hill would therefore fail the second comparison below, since nothing can come after the end.
    const auto at = [&bases](int symbol) {
        return std::find(bases.begin(), bases.end(), symbol) - bases.begin();
    };
    EXPECT_EQ(std::count(bases.begin(), bases.end(), low), 0) << "level 0 shows the parchment";
    EXPECT_EQ(std::count(bases.begin(), bases.end(), mountain), 0) << "level 4 too";
    EXPECT_LT(at(0), at(hill));
    EXPECT_LT(at(hill), at(highHill)) << "higher ground covers lower";
    const std::vector<RecordingBlitter::Copy> hillCopy = [&] {
        std::vector<RecordingBlitter::Copy> found;
        for (const auto& c : blitter.copies) {
            if (c.symbol == highHill) {
                found.push_back(c);
            }
        }
        return found;
    }();
    ASSERT_EQ(hillCopy.size(), 1u);
    // At zoom 1 level 3 is drawn 18 pixels above the hex's usual place. hexPixelY holds the
    // unlifted position, filled in for the block just drawn.
    EXPECT_EQ(hillCopy[0].y, yrk::hexPixelY[map.hex(3, 4)] - 3 * 6) << "lifted by level x 6";

    blitter.copies.clear();
    yrk::DrawMapRegion(0, 9, 16, 3);
    const std::vector<RecordingBlitter::Copy> units = blitter.of("unit");
    // Both units stand on hexes whose levels, 0 and 4, draw no terrain here, and they are still
    // drawn, in map order.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].symbol, yrk::unitList[onLow].symbolIndex);
    EXPECT_EQ(units[1].symbol, yrk::unitList[onMountain].symbolIndex + 1) << "faces left";
}

TEST(MapDrawing, MapTextBelowSizeSixIsNotDrawn) {
    MapFixture map(16, 9);
    yrk::showMapText = 1;
    yrk::mapText_struct label;
    label.hexIndex = map.hex(4, 4);
    label.text = "Ashford";
    label.fontName = "Arial";
    label.colour = static_cast<int>(platform::MakeColour(250, 250, 250));
    // One size for each zoom level: 5 at zoom 0 falls below the limit, 12 at the others does not.
    label.fontSize = {5, 12, 12};
    yrk::mapTextList.push_back(label);
    yrk::hexList[label.hexIndex].mapTextIndex = 0;
    const auto whitePixels = [] {
        int count = 0;
        for (int y = 0; y < yrk::offscreenMapBitmap.height(); ++y) {
            for (int x = 0; x < yrk::offscreenMapBitmap.width(); ++x) {
                // Counts exact matches only, so the label's near-white colour must not occur in
                // the terrain, and blended pixels at the letters' edges are not counted.
                count += (yrk::offscreenMapBitmap.pixel(x, y) & kRgb) ==
                         platform::MakeColour(250, 250, 250);
            }
        }
        return count;
    };
    for (int zoom : {0, 1}) {
        map.setView(300, 200, zoom, 0);
        yrk::mapDisplay.zoomBitmapsValid = 0;
        yrk::RedrawMapView();
        if (zoom == 0) {
            EXPECT_EQ(whitePixels(), 0);
        } else {
            EXPECT_GT(whitePixels(), 10);
        }
    }
}

// A dark map text over a leader's command radius: its letters are whole and in their colour,
// nothing of them turns pure black (which the window shows as the parchment), and the radius's
// hatching runs under them.
TEST(MapDrawing, MapTextIsDrawnWholeInItsColourAboveTheCommandRadius) {
    MapFixture map(16, 9);
    const platform::Colour ink = platform::MakeColour(48, 40, 32);
    yrk::mapText_struct label;
    label.hexIndex = map.hex(4, 4);
    label.text = "Ashford";
    label.fontName = "Arial";
    label.colour = static_cast<int>(ink);
    label.fontSize = {12, 12, 12};
    label.style = 0x10;
    yrk::mapTextList.push_back(label);
    yrk::hexList[label.hexIndex].mapTextIndex = 0;
    const int leader = map.addShownUnit(1, map.hex(6, 4), map.addGroup(1));
    map.makeLeader(leader);
    yrk::unitList[leader].commandRange = 3;
    yrk::mapDisplay.showCommandRadius = 1;
    map.setView(500, 400, 1, 0);
    // Draws one frame and returns a copy of it, so the three pictures below stay separate although
    // they come from the same global bitmap. The layer is rebuilt for each, so a text setting from
    // an earlier frame cannot linger.
    const auto frame = [&](int text, int selected) {
        yrk::showMapText = text;
        yrk::SelectedUnit = selected;
        yrk::markedHex = selected >= 0 ? yrk::unitList[selected].hexIndex : -1;
        yrk::mapDisplay.zoomBitmapsValid = 0;
        yrk::RedrawMapView();
        return yrk::offscreenMapBitmap;
    };
    const Raster withoutText = frame(0, leader);
    const Raster withText = frame(1, leader);
    const Raster withoutRadius = frame(1, -1);
    int turnedBlack = 0;
    int inkOverRadius = 0;
    int inkAlone = 0;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            const platform::Colour p = withText.pixel(x, y) & kRgb;
            // Counts only pixels that the text made black; those already black without it do not
            // matter.
            turnedBlack += p == 0 && (withoutText.pixel(x, y) & kRgb) != 0;
            inkOverRadius += p == ink;
            inkAlone += (withoutRadius.pixel(x, y) & kRgb) == ink;
        }
    }
    EXPECT_EQ(turnedBlack, 0) << "pixels of the letters left see-through";
    EXPECT_GT(inkAlone, 20);
    // Both frames hold the same letters, so hatching drawn over them would replace some ink pixels
    // and make the first count smaller.
    EXPECT_EQ(inkOverRadius, inkAlone) << "the hatching runs through the letters";
    yrk::showMapText = 0;
    yrk::SelectedUnit = -1;
    yrk::markedHex = -1;
}

// The marks hold the reach of the unit, as its last range search left them.
void MarkReachOf(int unit) {
    yrk::SearchMarksState marks = yrk::TakeSearchMarksState();
    // Only the owner of the marks is changed; the rest of the state goes back as it was taken.
    marks.reachUnit = unit;
    yrk::PutBackSearchMarksState(marks);
}

TEST(MapDrawing, TheMoveRangeIsShownOnlyWhileThePlayerMayMove) {
    MapFixture map(16, 9);
    const int hex = map.hex(4, 4);
    const int unit = map.addShownUnit(1, map.hex(4, 3));
    const int other = map.addShownUnit(1, map.hex(6, 3));
    yrk::hexList[hex].reached = 2;
    struct Case {
        const char* condition;
        // A plain function pointer, so the lambdas cannot capture anything and get the two units
        // as arguments.
        void (*set)(int unit, int other);
        int expected;
    };
    const Case cases[] = {
        {"nothing in the way", [](int, int) {}, 1},
        {"input off", [](int, int) { yrk::inputEnabled = 0; }, 0},
        {"segment checks", [](int, int) { yrk::mapDisplay.hideRangeMarks = 1; }, 0},
        {"waiting for the opponent",
         [](int, int) {
             yrk::netPlay.NetState = 3;
             yrk::netPlay.waitingForOpponent = 1;
         },
         0},
        {"net play not waiting", [](int, int) { yrk::netPlay.NetState = 3; }, 1},
        {"computer moving", [](int, int) { yrk::aiTurnState.aiRunning = 1; }, 0},
        {"group order", [](int, int) { yrk::groupActionInProgress = true; }, 0},
        {"unit moving", [](int, int) { yrk::movementInProgress = true; }, 0},
        {"order from the map", [](int, int) { yrk::orderInProgress = 1; }, 0},
        {"segment ending", [](int, int) { yrk::segmentEnding = 1; }, 0},
        {"selected unit out of command", [](int u, int) { yrk::unitList[u].commandingLeader = -1; },
         0},
        {"no unit selected", [](int, int) { yrk::SelectedUnit = -1; }, 0},
        {"the marks another unit's reach", [](int, int o) { MarkReachOf(o); }, 0},
        {"the marks no unit's reach", [](int, int) { MarkReachOf(-1); }, 0},
        {"the selected unit not of the side on the move", [](int, int) { yrk::ActiveSide = 2; }, 0},
    };
    for (const Case& c : cases) {
        // These four values are set before each case and the flags below are reset after it, so a
        // case differs from the working state only by what its own lambda does. A case that
        // touches another global needs it added to one of the two groups.
        yrk::ActiveSide = 1;
        yrk::SelectedUnit = unit;
        yrk::unitList[unit].commandingLeader = unit;
        MarkReachOf(unit);
        c.set(unit, other);
        EXPECT_EQ(yrk::IsHexInMoveRange(hex), c.expected) << c.condition;
        yrk::inputEnabled = 1;
        yrk::mapDisplay.hideRangeMarks = 0;
        yrk::netPlay = yrk::net_play_struct();
        yrk::aiTurnState.aiRunning = 0;
        yrk::groupActionInProgress = false;
        yrk::movementInProgress = false;
        yrk::orderInProgress = 0;
        yrk::segmentEnding = 0;
    }
    yrk::hexList[hex].reached = -1;
    EXPECT_EQ(yrk::IsHexInMoveRange(hex), 0) << "not reached";
    yrk::SelectedUnit = -1;
    MarkReachOf(-1);
}

TEST(MapDrawing, TheMarkedUnitsGroupIsMarkedAndItsLeadersCommandRadiusDrawn) {
    MapFixture map(16, 9);
    const int group = map.addGroup(1);
    const int leader = map.addShownUnit(1, map.hex(4, 4), group);
    const int member = map.addShownUnit(1, map.hex(4, 6), group);
    const int stray = map.addShownUnit(1, map.hex(2, 8), group);
    map.makeLeader(leader);
    // The stray stays in the group but has no commanding leader, so it gets the out-of-command
    // mark where the other unit gets the member mark.
    yrk::unitList[stray].commandingLeader = -1;
    map.setView(500, 400, 1, 0);
    yrk::markedHex = map.hex(4, 6);
    yrk::SelectedUnit = member;
    RecordingBlitter blitter;
    yrk::RedrawMapView();
    EXPECT_EQ(yrk::hexList[map.hex(4, 4)].displayMark, 1);
    EXPECT_EQ(yrk::hexList[map.hex(2, 8)].displayMark, 1);
    EXPECT_EQ(blitter.of("leader").size(), 1u);
    EXPECT_EQ(blitter.of("member").size(), 1u);
    EXPECT_EQ(blitter.of("outOfCommand").size(), 1u);
    // Counts the hatching colour over the whole 500 x 400 view, which relies on the pixel rows
    // lying one after another in data().
    const int hatch =
        std::count_if(yrk::offscreenMapBitmap.data(),
                      yrk::offscreenMapBitmap.data() + yrk::offscreenMapBitmap.width() * 400,
                      [](auto p) { return (p & kRgb) == platform::MakeColour(63, 63, 63); });
    EXPECT_GT(hatch, 50) << "the hatched command ellipse";

    yrk::SelectedUnit = -1;
    blitter.copies.clear();
    // markedHex is left as it was, so the missing ellipse is due to the selection alone.
    yrk::RedrawMapView();
    const int hatchWithout =
        std::count_if(yrk::offscreenMapBitmap.data(),
                      yrk::offscreenMapBitmap.data() + yrk::offscreenMapBitmap.width() * 400,
                      [](auto p) { return (p & kRgb) == platform::MakeColour(63, 63, 63); });
    EXPECT_EQ(hatchWithout, 0) << "no ellipse without a selected unit";

    yrk::movementInProgress = true;
    yrk::RedrawMapView();
    EXPECT_EQ(yrk::hexList[map.hex(4, 4)].displayMark, 0) << "no group marks while a unit moves";
    yrk::movementInProgress = false;
}

TEST(MapDrawing, AWaitingUnitIsNotDrawnNorMarkedAndAWaitingLeaderDrawsNoCommandRadius) {
    MapFixture map(16, 9);
    const int group = map.addGroup(1);
    const int leader = map.addShownUnit(1, map.hex(4, 4), group);
    const int member = map.addShownUnit(1, map.hex(4, 6), group);
    const int late = map.addShownUnit(1, map.hex(4, 8), group);
    map.makeLeader(leader);
    map.makeWaiting(leader, 3);
    map.makeWaiting(late, 3);
    map.setView(500, 400, 1, 0);
    yrk::markedHex = map.hex(4, 6);
    yrk::SelectedUnit = member;
    // The selected member is on the map and has a leader, so a command ellipse would be drawn here
    // if the leader were not still waiting.
    RecordingBlitter blitter;
    yrk::RedrawMapView();
    EXPECT_EQ(blitter.of("unit").size(), 1u) << "only the member on the map";
    EXPECT_TRUE(blitter.of("leader").empty());
    EXPECT_EQ(yrk::hexList[map.hex(4, 4)].displayMark, 0);
    EXPECT_EQ(yrk::hexList[map.hex(4, 8)].displayMark, 0);
    const int hatch =
        std::count_if(yrk::offscreenMapBitmap.data(),
                      yrk::offscreenMapBitmap.data() + yrk::offscreenMapBitmap.width() * 400,
                      [](auto p) { return (p & kRgb) == platform::MakeColour(63, 63, 63); });
    EXPECT_EQ(hatch, 0) << "no command ellipse around the arrival hex";
}

TEST(MapDrawing, AZoomLevelsLayerIsBuiltWhenFirstShownAndAgainAfterTheLayersAreCleared) {
    MapFixture map(16, 9);
    map.setView(300, 200, 1, 0);
    yrk::RedrawMapView();
    EXPECT_EQ(yrk::mapDisplay.zoomBitmapsValid, 1);
    EXPECT_TRUE(yrk::mapGeometry.zoomBitmaps[0].empty()) << "zoom 0 not shown yet";
    EXPECT_FALSE(yrk::mapGeometry.zoomBitmaps[1].empty());
    // The terrain changes but the layer is not marked out of date, so the next frame still shows
    // terrain 0. Code that edits the map has to clear zoomBitmapsValid to make the change visible.
    yrk::hexList[map.hex(4, 4)].baseTerrain = 3;
    yrk::RedrawMapView();
    int x = 0;
    int y = 0;
    // Gives the hex's corner in the view; the offsets added below, 20 and 20 at zoom 1 and 12 and
    // 11 at zoom 0, reach a point well inside the hex.
    yrk::HexToPixel(map.hex(4, 4), x, y);
    EXPECT_EQ(yrk::offscreenMapBitmap.pixel(x + 20, y + 20) & kRgb, MapFixture::TerrainColour(0, 1))
        << "the cached layer is kept while it is current";
    yrk::mapDisplay.zoomBitmapsValid = 0;
    yrk::RedrawMapView();
    EXPECT_EQ(yrk::offscreenMapBitmap.pixel(x + 20, y + 20) & kRgb,
              MapFixture::TerrainColour(3, 1));
    // Zoom 0 is built on its first showing, after the edit, so it has terrain 3 without being
    // cleared again.
    map.setView(300, 200, 0, 0);
    yrk::RedrawMapView();
    EXPECT_FALSE(yrk::mapGeometry.zoomBitmaps[0].empty());
    yrk::HexToPixel(map.hex(4, 4), x, y);
    EXPECT_EQ(yrk::offscreenMapBitmap.pixel(x + 12, y + 11) & kRgb,
              MapFixture::TerrainColour(3, 0));
}

}  // namespace

namespace {

// A battle made under a larger terrain set keeps its symbol numbers; those the set lacks are not
// drawn, and the overlays above them are.
TEST(MapDrawing, AnOverlayTheSetLacksIsSkippedAndTheLayersAboveItAreDrawn) {
    MapFixture map(16, 9);
    yrk::showMapGrid = 0;
    const int count = static_cast<int>(yrk::terrainSymbolSet.symbols.size());
    const int shown = count - 1;
    // Valid symbols run from 0 to count - 1. The slots hold one far past the end, the first one
    // past it and the last valid one, so drawing must go on after a skipped slot; -1 marks an
    // empty slot.
    yrk::hexList[map.hex(4, 4)].overlay = {count + 40, count, shown, -1, -1, -1};
    RecordingBlitter blitter;
    yrk::BuildZoomMapBitmaps();
    const std::vector<int> symbols = blitter.terrainSymbols();
    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), shown), 3) << "once at each zoom";
    EXPECT_TRUE(std::all_of(symbols.begin(), symbols.end(),
                            [count](int s) { return s >= 0 && s < count; }));
}

}  // namespace
