/*
 * These tests write synthetic symbol sets to a temporary program folder and load them through the
 * game's own path, control file and bitmap functions. A set is chosen by putting its name in a
 * global, after which the control file is loaded before the bitmaps. The results land in global
 * terrain and unit sets, from which the cell size computation then reads. Failures are observed
 * through return values and a recording reporter.
 */
#include "battle/state/symbol_sets.h"

#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/support/core/synthetic_symbol_set.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yrk {
namespace {

class GameSymbolSetTest : public ::testing::Test {
protected:
    // The loaded sets and their names are globals that outlive the fixture. Without this reset a
    // later test could find symbols from an earlier one, and the case that expects an empty
    // terrain set would depend on test order.
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        terrainSetName.clear();
        unitSetName.clear();
    }

    support::TempFolder folder;
    // Members are initialised in declaration order, so folder must stay above this one, which
    // takes its path.
    support::ProgramFolderScope program{folder.path()};
    support::RecordingSetLoadReporter report;
};

support::SyntheticSymbolSet terrainWithWrecks() {
    support::SyntheticSymbolSet s;
    // Positions 1, 3 and 4 start with "12", which is what makes them wrecks below; the last name
    // shows that the bare two digits are enough.
    s.names = {"0101 Grass", "1201 Wreck", "0801 Mud", "1202 Wreck", "12"};
    s.cellWidth = {20, 40, 60};
    s.cellHeight = {18, 35, 52};
    return s;
}

TEST_F(GameSymbolSetTest, SetPathsDropFoldersAndForceTheKindsExtension) {
    struct Case {
        std::string name;
        int kind;
        std::string path;
    };
    // An extension that already matches the kind is kept with its own letter case, as "Plains.YTS"
    // shows, while a different one such as ".set" is replaced. Both slash styles count as folder
    // separators.
    const Case cases[] = {
        {"Plains", 1, "symbol sets/Plains.yts"},
        {"Plains.YTS", 1, "symbol sets/Plains.YTS"},
        {"Plains.set", 1, "symbol sets/Plains.yts"},
        {"folder\\Plains", 1, "symbol sets/Plains.yts"},
        {"dir/Plains", 2, "symbol sets/Plains.yus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.kind == 1 ? terrainSetName : unitSetName) = c.name;
        EXPECT_EQ(SymbolSetPath(c.kind), folder.file(c.path));
    }
    // Building the path also rewrites the global name: the last terrain case stored
    // "folder\\Plains", and the folder part is gone afterwards.
    EXPECT_EQ(terrainSetName, "Plains");
    EXPECT_EQ(SymbolSetPath(0), "");
}

TEST_F(GameSymbolSetTest, BothSetsLoadWithSheetsAndMasks) {
    support::SyntheticSymbolSet terrain = terrainWithWrecks();
    terrain.writeTo(folder, "Plains", 1);
    support::SyntheticSymbolSet units;
    units.cellShape = 0;
    units.names = {"Knight", ".", "!Hero", "."};
    // The order list is a permutation of the four symbol positions and must survive the round trip
    // through the file unchanged.
    units.order = {2, 0, 1, 3};
    units.writeTo(folder, "Army", 2);
    terrainSetName = "maps\\Plains";
    unitSetName = "Army.yus";
    ASSERT_TRUE(LoadSymbolControlFile(1, report));
    ASSERT_TRUE(LoadSymbolBitmaps(1, report));
    ASSERT_TRUE(LoadSymbolControlFile(2, report));
    ASSERT_TRUE(LoadSymbolBitmaps(2, report));
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(report.progress, 60);
    EXPECT_EQ(terrainSymbolSet.symbols.size(), 5u);
    EXPECT_EQ(terrainSymbolSet.cellShape, 1);
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(unitSymbolSet.sheets[2], units.sheet(2));
    // Two neighbouring pixels with opposite values rule out a mask that was merely filled with one
    // value.
    EXPECT_EQ(unitSymbolSet.masks[2].value(0, 0), 255);
    EXPECT_EQ(unitSymbolSet.masks[2].value(1, 0), 0);
}

TEST_F(GameSymbolSetTest, MissingControlFileIsReportedAndKeepsTheOldSymbols) {
    terrainWithWrecks().writeTo(folder, "Plains", 1);
    terrainSetName = "Plains";
    ASSERT_TRUE(LoadSymbolControlFile(1, report));
    // The first load succeeded, so the five symbols must still be there after the second one fails
    // to open its file.
    terrainSetName = "Gone";
    EXPECT_FALSE(LoadSymbolControlFile(1, report));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"Could not open symbol control file."}));
    EXPECT_EQ(terrainSymbolSet.symbols.size(), 5u);
}

TEST_F(GameSymbolSetTest, AnEmptyOrMissingSetLoadsNoSheets) {
    support::SyntheticSymbolSet empty;
    empty.writeTo(folder, "Empty", 2);
    unitSetName = "Empty";
    // The control file exists but holds no symbols, which counts as a failed load, and the bitmap
    // load then refuses as well.
    EXPECT_FALSE(LoadSymbolControlFile(2, report));
    EXPECT_FALSE(LoadSymbolBitmaps(2, report));
    EXPECT_TRUE(unitSymbolSet.symbols.empty());
    EXPECT_TRUE(unitSymbolSet.sheets[0].empty());
}

TEST_F(GameSymbolSetTest, CellSizesFollowTheCellShapeAndListTheWrecks) {
    terrainWithWrecks().writeTo(folder, "Plains", 1);
    terrainSetName = "Plains";
    ASSERT_TRUE(LoadSymbolControlFile(1, report));
    struct Case {
        int cellShape;
        int colPitch;
        int rowPitch;
    };
    // All three cases use the largest cell, 60 by 52. Shape 0 keeps those figures as pitches,
    // shape 1 brings the columns to 47 and the rows to 50, and shape 2 gives 58 and 40.
    const Case cases[] = {{1, 47, 50}, {2, 58, 40}, {0, 60, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellShape);
        // The shape is changed directly in the loaded set, so one file serves all three cases.
        terrainSymbolSet.cellShape = c.cellShape;
        CellPitches map;
        ASSERT_TRUE(ComputeCellSizes(map));
        EXPECT_EQ(map.colPitch[2], c.colPitch);
        EXPECT_EQ(map.rowPitch[2], c.rowPitch);
        EXPECT_EQ(map.cellNotSquare, 1);
        EXPECT_EQ(HexCellSize[2].width, 60);
        EXPECT_EQ(HexCellSize[2].height, 52);
        EXPECT_EQ(HexCellSize[0].width, 20);
        // The list holds positions in the symbol set, not the numbers in the names.
        EXPECT_EQ(map.wreckSymbols, (std::vector<int>{1, 3, 4}));
    }
}

TEST_F(GameSymbolSetTest, CellSizesOfAnEmptyTerrainSetChangeNothing) {
    CellPitches map;
    // Recognisable values are put in first, so a computation that cleared or partly filled the
    // structure before failing would be noticed.
    map.colPitch = {1, 2, 3};
    map.wreckSymbols = {9};
    EXPECT_FALSE(ComputeCellSizes(map));
    EXPECT_EQ(map.colPitch, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(map.wreckSymbols, (std::vector<int>{9}));
}

}  // namespace
}  // namespace yrk
