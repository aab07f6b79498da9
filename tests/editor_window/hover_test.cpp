/*
 * Checks what the window's info panels say about the hex under the pointer. Each test opens a
 * sample, sets the globals for zoom, view and map data, calls AllocMap after that, and then calls
 * the mouse-move handler directly and reads the labels. The tests change records of the loaded
 * scenario in place, so each one opens its own sample first.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_view.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/editor_window_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using EditorHover = support::StartedEditor;

// Moves the pointer to the middle of the hex's cell.
void HoverHex(cwr::TMainForm& form, int hex) {
    int x = 0;
    int y = 0;
    cwr::HexToPixel(hex, x, y);
    // HexToPixel gives the cell's corner, so half a step each way reaches the middle. The step
    // depends on ZoomLevel, which must be set before this call.
    form.MapWinBrdrMouseMove({}, x + cwr::hexStepX[cwr::ZoomLevel] / 2,
                             y + cwr::hexStepY[cwr::ZoomLevel] / 2);
}

TEST_F(EditorHover, TheHexPanelNamesLocationAndElevationOfEachHex) {
    openSample("Vale of Carrow 1461.yrk");
    cwr::showElevation = 0;
    cwr::ZoomLevel = 1;
    cwr::ViewOrigin = 0;
    m_form->AllocMap();
    // The terrain index of row 9, column 7 is lent to every case hex, so one terrain definition
    // sets the elevation of whichever is hovered.
    int base = cwr::hexList[static_cast<std::size_t>(9 * cwr::mapColumns + 7)].baseTerrain;
    ASSERT_GE(base, 0);
    struct Case {
        int row;
        int column;
        int elevation;
        const char* location;
        const char* elevationText;
    };
    // The location is two digits of row and two of column, so row 9, column 7 reads 0907. The last
    // case has elevation 3 like the first but stands on the map's corner, where a dash replaces
    // the height.
    for (const Case& c : {Case{9, 7, 3, "Loc: 0907 ", " Elv: +10m / AGL: "},
                          Case{9, 12, 0, "Loc: 0912 ", " Elv: +-5m / AGL: "},
                          Case{0, 0, 3, "Loc: 0000 ", " Elv: - / AGL: "}}) {
        int hex = c.row * cwr::mapColumns + c.column;
        cwr::hexList[static_cast<std::size_t>(hex)].baseTerrain = base;
        cwr::terrainDefList.at(static_cast<std::size_t>(base)).elevation = c.elevation;
        HoverHex(*m_form, hex);
        std::string text = m_form->HexNo->text().toStdString();
        EXPECT_EQ(text.rfind(c.location, 0), 0u) << text;
        EXPECT_NE(text.find(c.elevationText), std::string::npos) << text;
        EXPECT_TRUE(m_form->lblRawLoc->isVisible());
        EXPECT_EQ(m_form->lblRawLoc->text().toStdString().rfind("[" + std::to_string(hex) + "]", 0),
                  0u);
    }
    // Beyond the map's last column the panels are cleared.
    m_form->MapWinBrdrMouseMove({}, (cwr::mapColumns + 1) * cwr::hexStepX[1], 20);
    EXPECT_EQ(m_form->HexNo->text(), "");
    EXPECT_EQ(m_form->UntLbl->text(), "");
}

TEST_F(EditorHover, AUnitWithoutAnExistingGroupShowsNoGroupAndLosesIt) {
    openSample("Vale of Carrow 1461.yrk");
    cwr::showElevation = 0;
    cwr::ZoomLevel = 1;
    ASSERT_FALSE(cwr::unitList.empty());
    cwr::unit_struct& unit = cwr::unitList[0];
    // Three past the list's size, so the index names no group.
    unit.battleGroup = static_cast<int>(cwr::battleGroupList.size()) + 3;
    unit.isGroupLeader = 0;
    cwr::CentreViewOnHex(unit.hexIndex);
    m_form->AllocMap();
    HoverHex(*m_form, unit.hexIndex);
    std::string side = m_form->SdeLbl->text().toStdString();
    EXPECT_EQ(side, cwr::factionName[unit.side == 1 ? 0 : 1] + " NO GROUP");
    // Hovering changes the record too: the dangling group number is replaced by -1.
    EXPECT_EQ(unit.battleGroup, -1);
    EXPECT_NE(m_form->UntLbl->text().toStdString().find("(Udx:0 Sym:"), std::string::npos);
    EXPECT_NE(m_form->StsLbl1->text().toStdString().find("  Ldr: X VP: "), std::string::npos);
    EXPECT_EQ(m_form->ComLbl->text().toStdString().rfind("Atk: ", 0), 0u);
}

}  // namespace

namespace {

TEST_F(EditorHover, AHexWithOnlyAStructureShowsNoWing) {
    openSample("Ashford Crossing 1327.yrk");
    cwr::ZoomLevel = 1;
    cwr::ViewOrigin = 0;
    m_form->AllocMap();
    const int unitHex = 3 * cwr::mapColumns + 3;
    const int structureHex = 3 * cwr::mapColumns + 6;
    cwr::hextype_struct& unitCell = cwr::hexList[static_cast<std::size_t>(unitHex)];
    cwr::hextype_struct& structureCell = cwr::hexList[static_cast<std::size_t>(structureHex)];
    ASSERT_FALSE(cwr::unitList.empty());
    ASSERT_FALSE(cwr::structureList.empty());
    const int unit = unitCell.unitIndex >= 0 ? unitCell.unitIndex : 0;
    // The unit's old hex is cleared before the new one is set; if the unit already stood on
    // unitHex, the reverse order would wipe the index just written.
    cwr::hexList[static_cast<std::size_t>(cwr::unitList[unit].hexIndex)].unitIndex = -1;
    cwr::unitList[unit].hexIndex = unitHex;
    unitCell.unitIndex = unit;
    structureCell.unitIndex = -1;
    structureCell.structureIndex = 0;
    HoverHex(*m_form, unitHex);
    // The side label must be filled here first, or its being empty on the next hex would prove
    // nothing.
    ASSERT_FALSE(m_form->SdeLbl->text().isEmpty());
    HoverHex(*m_form, structureHex);
    EXPECT_FALSE(m_form->BseLbl->text().isEmpty());
    EXPECT_EQ(m_form->SdeLbl->text(), "");
}

}  // namespace
