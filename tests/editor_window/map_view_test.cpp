/*
 * Checks how the editor's map view places, picks, scrolls, zooms and draws hexes. The tests open a
 * sample or new battle, set the view through the global display state and setZoom, and then
 * compare HexToPixel with PixelToHex, read the scroll bars, or inspect the pixels of
 * offscreenMapBitmap. Drawing tests mostly redraw the same view with one switch changed and
 * compare the two pictures. Since RedrawMap draws into one shared bitmap, a picture needed later
 * is kept in a variable of its own before the next redraw.
 */
#include "editor_window/map_view.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "editor_window/battle_settings.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/qt/picture_output.h"

#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QImage>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

const char* const smallSample = "Ashford Crossing 1327.yrk";
const char* const largeSample = "Vale of Carrow 1461.yrk";

class EditorMapView : public support::StartedEditor {
protected:
    // The zoom and origin are only a request: the calls that follow may move ViewOrigin to keep
    // the view inside the map, so tests read it back afterwards. The bitmap is allocated for the
    // new zoom before the display values are worked out and the map is drawn.
    void setZoom(int zoom, int origin) {
        cwr::ZoomLevel = zoom;
        cwr::ViewOrigin = origin;
        m_form->AllocMap();
        m_form->SetDisplayVars();
        m_form->RedrawMap();
    }
    // The hex at the middle of the map control.
    int viewCentreColumn() const {
        // Adds half of the whole columns that fit the control to the origin's column. With a width
        // of 800, a step of 40 and origin column 10 this gives 10 + 20 / 2 = 20. Integer division
        // drops a partly shown column, so the result can be one off.
        return cwr::ViewOrigin % cwr::mapColumns +
               (cwr::mapViewWidth / cwr::hexStepX[cwr::ZoomLevel]) / 2;
    }
    int viewCentreRow() const {
        return cwr::ViewOrigin / cwr::mapColumns +
               (cwr::mapViewHeight / cwr::hexStepY[cwr::ZoomLevel]) / 2;
    }
};

TEST_F(EditorMapView, EveryVisibleHexIsPickedAtTheMiddleOfItsCellAtEachZoom) {
    openSample(largeSample);
    // With the elevation display on, picking also depends on the height of the terrain, and the
    // middle of a cell need not return its own hex.
    cwr::showElevation = 0;
    for (int zoom = 0; zoom < 3; ++zoom) {
        setZoom(zoom, 10 * cwr::mapColumns + 11);
        int stepX = cwr::hexStepX[zoom];
        int stepY = cwr::hexStepY[zoom];
        ASSERT_GT(stepX, 0);
        int checked = 0;
        for (int hex : cwr::visibleHexes) {
            int x = 0;
            int y = 0;
            cwr::HexToPixel(hex, x, y);
            // Cells cut off by an edge of the control are skipped, because their middle may lie
            // outside it.
            if (x < 0 || y < 0 || x + stepX > cwr::mapViewWidth || y + stepY > cwr::mapViewHeight) {
                continue;
            }
            ASSERT_EQ(cwr::PixelToHex(x + stepX / 2, y + stepY / 2), hex) << "zoom " << zoom;
            ++checked;
        }
        // Without this count the test would pass even if the loop had skipped each hex.
        EXPECT_GT(checked, 20) << "zoom " << zoom;
    }
}

TEST_F(EditorMapView, OddColumnsStandHalfAStepLowerAndPickAQuarterStepHigher) {
    openSample(largeSample);
    cwr::showElevation = 0;
    for (int zoom = 0; zoom < 3; ++zoom) {
        setZoom(zoom, 0);
        int stepX = cwr::hexStepX[zoom];
        int stepY = cwr::hexStepY[zoom];
        // Row 2, column 3. With the origin at 0, its position is 3 whole steps across and 2 steps
        // down, plus the half step that odd columns get.
        int odd = 2 * cwr::mapColumns + 3;
        int x = 0;
        int y = 0;
        cwr::HexToPixel(odd, x, y);
        EXPECT_EQ(x, 3 * stepX);
        EXPECT_EQ(y, 2 * stepY + stepY / 2);
        // Just above the drawn top of an odd-column hex already picks it.
        EXPECT_EQ(cwr::PixelToHex(x + stepX / 2, y - stepY / 4 + 3), odd) << zoom;
        // The bottom quarter of its drawn cell picks the hex below.
        EXPECT_EQ(cwr::PixelToHex(x + stepX / 2, y + stepY - stepY / 4 + 3), odd + cwr::mapColumns)
            << zoom;
        // A point above the map is held to the top row instead of giving a negative row, so column
        // 3 yields hex 3.
        EXPECT_EQ(cwr::PixelToHex(x + stepX / 2, -5), 3);
    }
}

TEST_F(EditorMapView, ACellShapeTwoSetShiftsOddRowsRightInsteadOfOddColumnsDown) {
    openSample(smallSample);
    // Set before setZoom, so that the display values and the drawing are made with this cell
    // shape.
    cwr::terrainSymbolSet.cellShape = 2;
    setZoom(1, 0);
    int x = 0;
    int y = 0;
    // Row 1, column 3 moves half a step right and sits exactly one step down, although its column
    // is odd. Row 2 below is even and gets no shift at all.
    cwr::HexToPixel(cwr::mapColumns + 3, x, y);
    EXPECT_EQ(x, 3 * cwr::hexStepX[1] + cwr::hexStepX[1] / 2);
    EXPECT_EQ(y, cwr::hexStepY[1]);
    cwr::HexToPixel(2 * cwr::mapColumns + 3, x, y);
    EXPECT_EQ(x, 3 * cwr::hexStepX[1]);
    EXPECT_EQ(y, 2 * cwr::hexStepY[1]);
}

TEST_F(EditorMapView, WithTheElevationDisplayAHighHexIsPickedBelowThePointer) {
    openSample(largeSample);
    setZoom(2, 0);
    int hex = 4 * cwr::mapColumns + 4;
    int base = cwr::hexList[static_cast<std::size_t>(hex)].baseTerrain;
    ASSERT_GE(base, 0);
    // The elevation belongs to the terrain definition, so this raises each hex that has the same
    // base terrain, not just the one under test.
    cwr::terrainDefList.at(static_cast<std::size_t>(base)).elevation = 3;
    int x = 0;
    int y = 0;
    cwr::HexToPixel(hex, x, y);
    cwr::showElevation = 1;
    // Level 3 at zoom 2 looks 30 pixels lower: from the bottom of the cell into the next row.
    int pointerY = y + cwr::hexStepY[2] - 10;
    EXPECT_EQ(cwr::PixelToHex(x + 5, pointerY), hex + cwr::mapColumns);
    cwr::showElevation = 0;
    EXPECT_EQ(cwr::PixelToHex(x + 5, pointerY), hex);
}

TEST_F(EditorMapView, ZoomingOutKeepsTheCentreAndZoomingInCentresOnTheHex) {
    openSample(largeSample);
    setZoom(2, 40 * cwr::mapColumns + 60);
    int column = viewCentreColumn();
    int row = viewCentreRow();
    m_form->ZoomOutClick();
    EXPECT_EQ(cwr::ZoomLevel, 1);
    // One column or row of difference is allowed, because the origin is kept on even columns and
    // rows and the centre is computed with whole steps.
    EXPECT_LE(std::abs(viewCentreColumn() - column), 1);
    EXPECT_LE(std::abs(viewCentreRow() - row), 1);
    int hex = 45 * cwr::mapColumns + 80;
    // The hex is in row 45, column 80, away from the old centre, so the view has to move there and
    // not merely keep its middle.
    m_form->ZoomInAt(hex);
    EXPECT_EQ(cwr::ZoomLevel, 2);
    EXPECT_LE(std::abs(viewCentreColumn() - 80), 1);
    EXPECT_LE(std::abs(viewCentreRow() - 45), 1);
    // Level 2 is the closest zoom, so only the way out stays open.
    EXPECT_FALSE(m_form->ZoomIn->isEnabled());
    EXPECT_TRUE(m_form->ZoomOut->isEnabled());
}

TEST_F(EditorMapView, TheViewStaysInsideTheMapOnAnEvenColumnAndRow) {
    openSample(largeSample);
    setZoom(1, 0);
    // Row 30 in the last column but one. Centring on it would run past the right edge, so the
    // origin has to be pulled back, and still end on an even column.
    cwr::selectedHex = 30 * cwr::mapColumns + cwr::mapColumns - 2;
    m_form->ZoomInClick();
    int column = cwr::ViewOrigin % cwr::mapColumns;
    int row = cwr::ViewOrigin / cwr::mapColumns;
    EXPECT_EQ(column % 2, 0);
    EXPECT_EQ(row % 2, 0);
    EXPECT_LE(column + cwr::visibleColumns, cwr::mapColumns);
    EXPECT_LE(row + cwr::visibleRows, cwr::mapRows);
    setZoom(2, 0);
    // Keeping the centre while more hexes become visible would need an origin left of and above
    // the map; it is held at 0.
    m_form->ZoomOutClick();
    EXPECT_EQ(cwr::ViewOrigin, 0);
    for (int zoom : {0, 1, 2}) {
        // The last hex of the map as origin is the extreme case: nearly the whole view would lie
        // beyond the right and bottom edges.
        setZoom(zoom, cwr::hexCount - 1);
        EXPECT_EQ(cwr::ViewOrigin % cwr::mapColumns % 2, 0) << zoom;
        EXPECT_EQ(cwr::ViewOrigin / cwr::mapColumns % 2, 0) << zoom;
        EXPECT_LE(cwr::ViewOrigin % cwr::mapColumns + cwr::visibleColumns, cwr::mapColumns);
        EXPECT_LE(cwr::ViewOrigin / cwr::mapColumns + cwr::visibleRows, cwr::mapRows);
    }
}

TEST_F(EditorMapView, TheHorizontalBarReachesTheLastOriginColumn) {
    openSample(smallSample);
    // Only SetDisplayVars runs after the sizes are overwritten here. It works from these globals,
    // so the cases need no map that is really 32 columns wide.
    cwr::mapColumns = 32;
    struct Case {
        int visible;
        bool enabled;
        int maximum;
    };
    // The maximum is not simply columns minus visible columns: 32 - 9 is 23 and is kept, while 32
    // - 10 is 22 and yet the bar reaches 23. When the whole map fits, the bar is off and its
    // maximum does not matter.
    for (const Case& c :
         {Case{10, true, 23}, Case{9, true, 23}, Case{32, false, 0}, Case{40, false, 0}}) {
        cwr::visibleColumns = c.visible;
        m_form->SetDisplayVars();
        EXPECT_EQ(m_form->ScrollHorz->isEnabled(), c.enabled) << c.visible;
        if (c.enabled) {
            EXPECT_EQ(m_form->ScrollHorz->maximum(), c.maximum) << c.visible;
        }
    }
}

TEST_F(EditorMapView, ScrollingStepsAColumnUntilTheBarEnds) {
    openSample(largeSample);
    setZoom(2, 0);
    // Direction 1 goes left and 2 goes right. The result tells whether the view moved, so 0 at
    // column 0 means the edge was already reached.
    EXPECT_EQ(m_form->ScrollView(1), 0);
    EXPECT_EQ(m_form->ScrollView(2), 1);
    EXPECT_EQ(cwr::viewColumn, 1);
    EXPECT_EQ(m_form->ScrollHorz->value(), 1);
    EXPECT_EQ(m_form->ScrollView(1), 1);
    EXPECT_EQ(cwr::viewColumn, 0);
    int steps = 0;
    while (m_form->ScrollView(2) == 1) {
        ++steps;
        // Ends the test if ScrollView keeps reporting a move; without this bound the loop would
        // never finish.
        ASSERT_LT(steps, cwr::mapColumns);
    }
    EXPECT_EQ(cwr::viewColumn, m_form->ScrollHorz->maximum());
    // Here the bar is moved and the view has to follow, the opposite direction from the steps
    // above.
    m_form->ScrollVert->setValue(3);
    EXPECT_EQ(cwr::viewRow, 3);
}

TEST_F(EditorMapView, ASampleBattleIsDrawnAtEachZoomAndShownInTheWindow) {
    openSample(largeSample);
    for (int zoom = 0; zoom < 3; ++zoom) {
        setZoom(zoom, 20 * cwr::mapColumns + 30);
        cwr::selectedHex = -1;
        m_form->RedrawMap();
        const platform::Raster& map = cwr::offscreenMapBitmap;
        ASSERT_EQ(map.width(), cwr::mapBitmapWidth);
        std::set<platform::Colour> colours;
        for (int y = 0; y < map.height(); y += 5) {
            for (int x = 0; x < map.width(); x += 5) {
                // Every fifth pixel in both directions is enough to count colours. The mask drops
                // the top byte, so only the three colour channels tell two pixels apart.
                colours.insert(map.pixel(x, y) & 0xFFFFFF);
            }
        }
        EXPECT_GT(colours.size(), 30u) << zoom;
        const platform::Raster& window = m_form->MapWin->picture;
        EXPECT_EQ(window.pixel(100, 100) & 0xFFFFFF, map.pixel(100, 100) & 0xFFFFFF);
        // This QImage uses the raster's own memory and copies nothing, so the bitmap must not be
        // redrawn or resized before the picture is saved. A row is four bytes per pixel.
        QImage image(reinterpret_cast<const uchar*>(map.data()), map.width(), map.height(),
                     map.width() * 4, QImage::Format_RGBX8888);
        std::string file = support::EditorTestOutputFolder() + "vale_of_carrow_zoom" +
                           std::to_string(zoom) + ".png";
        EXPECT_TRUE(support::SavePicture(image, QString::fromStdString(file)));
    }
}

TEST_F(EditorMapView, TheSelectionMarkerIsLeftOutInTerrainPlacementModes) {
    openSample(smallSample);
    cwr::showElevation = 0;
    setZoom(1, 0);
    cwr::selectedHex = 3 * cwr::mapColumns + 4;
    m_form->RedrawMap();
    platform::Raster marked = cwr::offscreenMapBitmap;
    // The hex stays selected; only the mode changes. A difference from the marked picture can
    // therefore come only from the mode.
    cwr::editorMode = 1;
    m_form->RedrawMap();
    platform::Raster placing = cwr::offscreenMapBitmap;
    cwr::editorMode = 0;
    cwr::showUnits = 0;
    m_form->RedrawMap();
    platform::Raster hiddenUnits = cwr::offscreenMapBitmap;
    cwr::selectedHex = -1;
    m_form->RedrawMap();
    // Without units and without the elevation display no marker is drawn either.
    EXPECT_TRUE(hiddenUnits == cwr::offscreenMapBitmap);
    cwr::showUnits = 1;
    m_form->RedrawMap();
    // The bitmap now shows the units with nothing selected. The marked picture must differ from
    // it, and the one drawn in mode 1 must equal it although a hex was selected then.
    EXPECT_FALSE(marked == cwr::offscreenMapBitmap);
    EXPECT_TRUE(placing == cwr::offscreenMapBitmap);
}

// Counters fill a block of hexes; the middle one's numbers must be whole on the drawn map, in the
// metric-compatible family and in the wider one that stands in where that is missing.
TEST_F(EditorMapView, ACountersNumbersAreNotCoveredByTheCountersAroundIt) {
    openSample(smallSample);
    cwr::showElevation = 0;
    cwr::showReinforcementMarkers = 0;
    cwr::unitDisplayStyle = 1;
    cwr::selectedHex = -1;
    std::vector<int> units;
    // Takes the first nine units whose personalitySymbol is negative, one for each hex of a block
    // three by three.
    for (std::size_t i = 0; i < cwr::unitList.size() && units.size() < 9; ++i) {
        if (cwr::unitList[i].personalitySymbol < 0) {
            units.push_back(static_cast<int>(i));
        }
    }
    ASSERT_EQ(units.size(), 9u);
    for (cwr::hextype_struct& hex : cwr::hexList) {
        // Clears the sample's own placement, so that only the nine chosen counters can touch the
        // middle one.
        hex.unitIndex = -1;
    }
    std::size_t next = 0;
    for (int row = 3; row <= 5; ++row) {
        for (int column = 3; column <= 5; ++column) {
            const int hex = row * cwr::mapColumns + column;
            // Unit and hex refer to each other, and both sides are set so that drawing finds a
            // consistent placement. The block covers rows and columns 3 to 5, with its middle at
            // row 4, column 4.
            cwr::hexList[static_cast<std::size_t>(hex)].unitIndex = units[next];
            cwr::unitList[static_cast<std::size_t>(units[next++])].hexIndex = hex;
        }
    }
    const int centre = 4 * cwr::mapColumns + 4;
    for (const auto& [zoom, family] :
         {std::pair{1, "Liberation Sans"}, std::pair{2, "Liberation Sans"},
          std::pair{1, "DejaVu Sans"}, std::pair{2, "DejaVu Sans"}}) {
        // A new substitution joins those already listed for the family, so the earlier one has to
        // go first or it would still be preferred. This also has to precede setZoom, which draws
        // the map with the font.
        QFont::removeSubstitutions("Arial");
        QFont::insertSubstitution("Arial", family);
        setZoom(zoom, 0);
        const platform::Raster frame = cwr::offscreenMapBitmap;
        // On a bitmap filled with 0, any pixel that is not 0 afterwards was written by the numbers
        // of the middle counter. These pixels are the pattern to look for in the full picture.
        cwr::offscreenMapBitmap.fill(0);
        cwr::DrawUnitCounterNumbers(centre);
        const platform::Raster alone = cwr::offscreenMapBitmap;
        int written = 0;
        int covered = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if ((alone.pixel(x, y) & 0xFFFFFF) != 0) {
                    ++written;
                    // The comparison adds 1 for a number pixel that has another colour in the full
                    // picture, meaning that something drawn later lies over it.
                    covered += (frame.pixel(x, y) & 0xFFFFFF) != (alone.pixel(x, y) & 0xFFFFFF);
                }
            }
        }
        // Guards against a pass with no numbers drawn at all, where covered would be 0 as well.
        EXPECT_GT(written, 30) << zoom;
        EXPECT_EQ(covered, 0) << "zoom " << zoom << " in " << family
                              << ": pixels of the numbers drawn over";
    }
    // Font substitutions hold for the whole program, so they are removed before other tests draw
    // text.
    QFont::removeSubstitutions("Arial");
}

}  // namespace

namespace {

// The mean colour of the pixels where two drawings of the map differ, in the columns given.
std::array<double, 3> MeanColourWhereTheyDiffer(const platform::Raster& a,
                                                const platform::Raster& b, int fromX, int toX) {
    // Pixels of b are read at the coordinates of a, so b has to be at least as large. Column toX
    // itself is not included.
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = fromX; x < toX && x < a.width(); ++x) {
            const platform::Colour c = a.pixel(x, y);
            if ((c & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
                sum[0] += platform::RedOf(c);
                sum[1] += platform::GreenOf(c);
                sum[2] += platform::BlueOf(c);
                ++n;
            }
        }
    }
    for (double& channel : sum) {
        // -1 cannot be a real mean, so callers can tell that the pictures did not differ in these
        // columns. It also avoids a division by zero.
        channel = n > 0 ? channel / n : -1;
    }
    return sum;
}

// A new battle's two armies stand in their two colours ("Dusk" and "Bone") on the editor's map,
// at every zoom, as in the game.
TEST_F(EditorMapView, ANewBattlesArmiesAreDrawnInTheirOwnColours) {
    support::ModalAnswers answers;
    // The answer is prepared before the menu item is triggered, because the new battle dialog
    // waits for its OK click.
    answers.onDialog([](QDialog& d) { static_cast<cwr::TYrkNewBattle&>(d).OK->click(); });
    m_form->mmNewBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    const int row = 4;
    support::PlaceUnits({support::FootUnit(row * cwr::mapColumns + 3, 1, 0),
                         support::FootUnit(row * cwr::mapColumns + 9, 2, 1)});
    cwr::showElevation = 0;
    for (int zoom = 0; zoom < 3; ++zoom) {
        setZoom(zoom, 0);
        cwr::selectedHex = -1;
        // The picture without units is the background. Whatever differs from it afterwards belongs
        // to the two counters, whose colours can then be averaged without the terrain.
        cwr::showUnits = 0;
        m_form->RedrawMap();
        const platform::Raster bare = cwr::offscreenMapBitmap;
        cwr::showUnits = 1;
        m_form->RedrawMap();
        const platform::Raster& drawn = cwr::offscreenMapBitmap;
        int x3 = 0, x9 = 0, y = 0;
        cwr::HexToPixel(row * cwr::mapColumns + 3, x3, y);
        cwr::HexToPixel(row * cwr::mapColumns + 9, x9, y);
        // The units stand in columns 3 and 9, so the point halfway between their left edges parts
        // the picture into one army on each side.
        const int middle = (x3 + x9) / 2;
        const auto west = MeanColourWhereTheyDiffer(drawn, bare, 0, middle);
        const auto east = MeanColourWhereTheyDiffer(drawn, bare, middle, drawn.width());
        ASSERT_GE(west[0], 0) << zoom;
        ASSERT_GE(east[0], 0) << zoom;
        // Compares the sums of three channels, each up to 255. A difference of 150 means the
        // eastern army is on average 50 brighter per channel.
        const double brighter = (east[0] + east[1] + east[2]) - (west[0] + west[1] + west[2]);
        EXPECT_GT(brighter, 150) << "East in Bone, West in Dusk at zoom " << zoom;
    }
}

// Map text is drawn in its own colour alone: no dark box around the letters (which text painted
// straight onto the map's pixels leaves), at every zoom that shows it.
TEST_F(EditorMapView, MapTextIsDrawnInItsColourWithoutADarkBox) {
    openSample(smallSample);
    ASSERT_FALSE(cwr::mapTextList.empty());
    // White can only lighten what lies beneath it, even where letter edges are blended, so a
    // darker pixel can only come from something other than the text colour.
    cwr::mapTextList[0].colour = 0xFFFFFF;
    const int hex = cwr::mapTextList[0].hexIndex;
    cwr::selectedHex = -1;
    cwr::showUnits = 0;
    for (int zoom = 1; zoom < 3; ++zoom) {
        // Starts the view three rows above and four columns left of the text, so that it is not
        // cut off at the corner. The result is held at 0 or more, and clearing the lowest bit
        // makes it even: 1235 becomes 1234.
        setZoom(zoom, std::max(0, hex - 3 * cwr::mapColumns - 4) & ~1);
        cwr::showMapText = 0;
        m_form->RedrawMap();
        const platform::Raster bare = cwr::offscreenMapBitmap;
        cwr::showMapText = 1;
        m_form->RedrawMap();
        const platform::Raster& drawn = cwr::offscreenMapBitmap;
        int changed = 0;
        int darkened = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const platform::Colour was = bare.pixel(x, y) & 0xFFFFFF;
                const platform::Colour now = drawn.pixel(x, y) & 0xFFFFFF;
                if (was == now) {
                    continue;
                }
                ++changed;
                const auto light = [](platform::Colour c) {
                    return platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c);
                };
                // Counts a pixel as darker only if the sum of its channels falls by more than 30,
                // so slight rounding in the blending does not matter.
                darkened += light(now) + 30 < light(was) ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 20) << "the text is drawn at zoom " << zoom;
        EXPECT_EQ(darkened, 0) << "white text darkens nothing at zoom " << zoom;
    }
    cwr::showUnits = 1;
}

}  // namespace
