/*
 * Tests the calls that change a hex's base terrain and six overlay layers, and the map-wide ones
 * that fill regions, draw the border and scatter grass. The editor keeps its state in cwr globals,
 * so the fixture builds a small symbol set and a 6 x 4 map there before a test and resets state
 * afterwards. A test sets hexes, mode and current symbol, makes the call, then reads hexList and
 * scenarioModified back. Hexes are numbered row by row, so hex 7 is row 1, column 1. Where chance
 * matters, a scripted stream supplies the draws and makes the result exact.
 */
#include "editor_window/terrain_placement.h"

#include "editor_window/editor_state.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using support::ScriptedRandom;
constexpr auto crt = platform::RandomStream::Crt;

// Symbols 0..2 one grass group, 3 a second primary group, 4..9 a six-member woods group,
// 10..11 a linear group, 12..13 specialized groups.
const std::vector<std::string> placementSymbols{
    "010101 Grass", "010102 Grass", "010103 Grass", "010201 Mud",   "020301 Woods",
    "020302 Woods", "020303 Woods", "020304 Woods", "020305 Woods", "020306 Woods",
    "030101 Road",  "030102 Road",  "080101 Ford",  "080201 Bridge"};

// A columns x rows map of base terrain 0 without overlays on the placement set.
class TerrainPlacement : public ::testing::Test {
protected:
    TerrainPlacement() {
        cwr::terrainSymbolSet = scenario::SymbolSet();
        for (const std::string& name : placementSymbols) {
            cwr::terrainSymbolSet.symbols.push_back({name, {}});
        }
        // The chart has one entry per symbol, so its size must follow the symbol set; growSetTo
        // keeps the two level in the same way.
        cwr::terrainDefList.assign(placementSymbols.size(), {});
        cwr::SortTerrainDisplayOrder();
        makeMap(6, 4);
        cwr::scenarioModified = 0;
        // Mode 1 cycles through the group. Tests of the other modes set 0, 2 or 3 themselves
        // before placing.
        cwr::terrainPlaceMode = 1;
    }
    // The globals outlive the fixture, so whatever a test put into them is reset here and does not
    // reach the next test in the same program.
    ~TerrainPlacement() override {
        cwr::currentBattle = cwr::EditorBattle();
        cwr::terrainSymbolSet = scenario::SymbolSet();
        cwr::terrainDisplayOrder.clear();
        cwr::StartEditorState();
    }

    // Replaces the whole map, so hexes set earlier in a test are lost. hexCount and the size of
    // hexList must agree, and -1 marks an overlay layer as empty.
    static void makeMap(int columns, int rows) {
        cwr::mapColumns = columns;
        cwr::mapRows = rows;
        cwr::hexCount = columns * rows;
        cwr::hextype_struct hex;
        hex.baseTerrain = 0;
        hex.overlay.fill(-1);
        cwr::hexList.assign(static_cast<std::size_t>(cwr::hexCount), hex);
    }
    // vector::at throws for a hex off the map; a negative number becomes a huge index and throws
    // too.
    static cwr::hextype_struct& at(int hex) {
        return cwr::hexList.at(static_cast<std::size_t>(hex));
    }
    static std::array<int, 6> layers(int hex) { return at(hex).overlay; }
    // The set grown to the count with symbols of no group, as far as the stock set reaches.
    static void growSetTo(std::size_t count) {
        // The loop only adds symbols, while the resize below would also cut the chart. The count
        // must therefore not be under the 14 symbols the fixture starts with.
        while (cwr::terrainSymbolSet.symbols.size() < count) {
            cwr::terrainSymbolSet.symbols.push_back({"X Pad", {}});
        }
        cwr::terrainDefList.resize(count);
        cwr::SortTerrainDisplayOrder();
    }

    // Answers message boxes from messageBoxAnswers and records them in messageBoxes, so a fill
    // that asks a question can run without a user.
    support::RecordingEditorServices services;
};

TEST_F(TerrainPlacement, CycleStepsThroughTheGroupInOneLayerAndWrapsAround) {
    cwr::CurrentTerrainSymbol = 6;
    // On the empty hex the cycle starts at the group's first member, 4, although 6 is selected.
    // The seventh placement wraps from 9 back to 4, with the symbol staying in layer one
    // throughout.
    for (int expected : {4, 5, 6, 7, 8, 9, 4}) {
        ASSERT_TRUE(cwr::PlaceSecondaryTerrain(7, false));
        EXPECT_EQ(layers(7), (std::array<int, 6>{expected, -1, -1, -1, -1, -1}));
    }
    EXPECT_EQ(cwr::scenarioModified, 1);
}

TEST_F(TerrainPlacement, CycleReplacesTheLayerThatHoldsAMemberOfTheGroup) {
    // Only 5 belongs to the woods group of the selected 4, so layer three steps to 6. The road
    // symbols stay, and the empty layers are not used.
    at(7).overlay = {10, 11, 5, -1, -1, -1};
    cwr::CurrentTerrainSymbol = 4;
    cwr::PlaceSecondaryTerrain(7, false);
    EXPECT_EQ(layers(7), (std::array<int, 6>{10, 11, 6, -1, -1, -1}));
}

TEST_F(TerrainPlacement, SelectedTakesTheFirstEmptyLayerOrReplacesLayerSixOfAFullHex) {
    cwr::terrainPlaceMode = 0;
    cwr::CurrentTerrainSymbol = 8;
    at(7).overlay = {10, -1, 11, -1, -1, -1};
    cwr::PlaceSecondaryTerrain(7, false);
    // Placing in mode 0 leaves the editor in mode 3, so the second placement below already runs in
    // mode 3.
    EXPECT_EQ(cwr::terrainPlaceMode, 3);
    EXPECT_EQ(layers(7), (std::array<int, 6>{10, 8, 11, -1, -1, -1}));
    // No layer is empty here, so 8 overwrites the 11 in the last layer, even though layers one to
    // four hold members of its own group.
    at(8).overlay = {4, 5, 6, 7, 10, 11};
    cwr::PlaceSecondaryTerrain(8, false);
    EXPECT_EQ(layers(8), (std::array<int, 6>{4, 5, 6, 7, 10, 8}));
}

TEST_F(TerrainPlacement, RandomDrawsAMemberOfTheWholeGroup) {
    cwr::terrainPlaceMode = 2;
    cwr::CurrentTerrainSymbol = 4;
    // The draw is over the six members 4..9, and a result of 5 counted from 4 gives symbol 9.
    ScriptedRandom random(crt, {{6, 5}});
    cwr::PlaceSecondaryTerrain(7, false);
    EXPECT_EQ(layers(7)[0], 9);
}

TEST_F(TerrainPlacement, ADuplicateIsRefusedOnlyWhenDuplicatesAreNotAllowed) {
    cwr::terrainPlaceMode = 3;
    at(7).overlay = {-1, 8, -1, -1, -1, -1};
    cwr::CurrentTerrainSymbol = 8;
    EXPECT_FALSE(cwr::PlaceSecondaryTerrain(7, true));
    EXPECT_EQ(layers(7), (std::array<int, 6>{-1, 8, -1, -1, -1, -1}));
    EXPECT_EQ(cwr::scenarioModified, 0);
    // The base counts as a duplicate too: with the overlays empty and 8 on the base, placement is
    // still refused until duplicates are allowed.
    at(7).overlay = {-1, -1, -1, -1, -1, -1};
    at(7).baseTerrain = 8;
    EXPECT_FALSE(cwr::PlaceSecondaryTerrain(7, true));
    EXPECT_TRUE(cwr::PlaceSecondaryTerrain(7, false));
    EXPECT_EQ(layers(7)[0], 8);
}

TEST_F(TerrainPlacement, ASpecializedSymbolReplacesTheHexsSpecializedOverlay) {
    // 12 and 13 are of different groups but both specialized, so 13 takes the place of 12 in layer
    // two instead of the empty layer three.
    at(7).overlay = {10, 12, -1, -1, -1, -1};
    cwr::terrainPlaceMode = 3;
    cwr::CurrentTerrainSymbol = 13;
    cwr::PlaceSecondaryTerrain(7, false);
    EXPECT_EQ(layers(7), (std::array<int, 6>{10, 13, -1, -1, -1, -1}));
}

TEST_F(TerrainPlacement, BasePlacementPutsARandomVariantOfTheGroupOnTheBase) {
    cwr::CurrentTerrainSymbol = 0;
    // The scripted result 1 turns the selected symbol 0 into 1, which goes on the base and also
    // becomes the current symbol. The last hex is hexCount - 1, so hexCount itself is refused.
    ScriptedRandom random(crt, {{2, 1}});
    ASSERT_TRUE(cwr::PlacePrimaryTerrain(7));
    EXPECT_EQ(at(7).baseTerrain, 1);
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 1);
    EXPECT_FALSE(cwr::PlacePrimaryTerrain(cwr::hexCount));
}

TEST_F(TerrainPlacement, PopAndPushWorkOnTheTopOverlayOnly) {
    at(7).overlay = {4, 10, 12, -1, -1, -1};
    // The top is the last filled layer, here 12. A push moves it to the bottom and shifts 4 and 10
    // up by one; the removal then takes 10, the new top.
    cwr::PushTerrainLayers(7);
    EXPECT_EQ(layers(7), (std::array<int, 6>{12, 4, 10, -1, -1, -1}));
    cwr::RemoveTopTerrainLayer(7);
    EXPECT_EQ(layers(7), (std::array<int, 6>{12, 4, -1, -1, -1, -1}));
    at(8).overlay = {-1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(cwr::PushTerrainLayers(8));
    cwr::RemoveTopTerrainLayer(8);
    EXPECT_EQ(at(8).baseTerrain, 0);
    EXPECT_EQ(cwr::scenarioModified, 0);
}

TEST_F(TerrainPlacement, ABaseFillStaysOnItsGroupAcrossRowsAndColumnsOnly) {
    // Mud in column 2 and below and left of hex 13, so hex 18 touches the field only diagonally.
    for (int row = 0; row < 4; ++row) {
        at(row * 6 + 2).baseTerrain = 3;
    }
    at(12).baseTerrain = 3;
    at(19).baseTerrain = 3;
    // Variants of one group share a key.
    at(13).baseTerrain = 1;
    // The region comes back in ascending order whichever of its hexes the fill starts from. Hex 13
    // is joined through hex 7, while mud at 12 and 19 shuts in hex 18.
    std::vector<int> region = cwr::TerrainFillRegion(0, 0);
    EXPECT_EQ(region, (std::vector<int>{0, 1, 6, 7, 13}));
    EXPECT_EQ(cwr::TerrainFillRegion(13, 0), region);
    EXPECT_EQ(cwr::TerrainFillRegion(18, 0), std::vector<int>{18});
}

TEST_F(TerrainPlacement, AnOverlayFillKeysOnTheSumOfTheHexsGroups) {
    at(1).overlay = {10, -1, -1, -1, -1, -1};
    at(1).baseTerrain = 0;
    std::vector<int> region = cwr::TerrainFillRegion(0, 1);
    EXPECT_EQ(std::count(region.begin(), region.end(), 1), 0);
    // Of the 24 hexes only hex 1 has another key. Hex 0 still reaches the rest of row 0 by going
    // round through row 1.
    EXPECT_EQ(region.size(), 23u);
    EXPECT_EQ(cwr::TerrainFillRegion(1, 1), std::vector<int>{1});
}

TEST_F(TerrainPlacement, AnsweringNoToAFillRestoresEveryHexAndLeavesTheBattleUnmarked) {
    at(5).baseTerrain = 3;
    at(5).overlay[0] = 10;
    cwr::CurrentTerrainSymbol = 4;
    std::vector<cwr::hextype_struct> before = cwr::hexList;
    int redraws = 0;
    {
        // Hex 5 differs from the others, so the fill covers 23 hexes and takes one draw for each.
        ScriptedRandom random(crt, std::vector<ScriptedRandom::Draw>(23, {5, 0}));
        services.messageBoxAnswers = {7};
        cwr::FloodFillTerrain(0, 1, [&] { ++redraws; });
    }
    EXPECT_EQ(cwr::hexList, before);
    EXPECT_EQ(cwr::scenarioModified, 0);
    EXPECT_EQ(redraws, 2);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Terrain Fill");
    EXPECT_EQ(services.messageBoxes[0].message, "Keep Terrain Fill Changes?");
    EXPECT_EQ(services.messageBoxes[0].kind, 2);
    {
        ScriptedRandom random(crt, std::vector<ScriptedRandom::Draw>(23, {5, 1}));
        services.messageBoxAnswers = {1};
        cwr::FloodFillTerrain(0, 1, [] {});
    }
    // Result 1 counted from the selected 4 gives symbol 5, while hex 5 lies outside the region and
    // keeps its own overlay.
    EXPECT_EQ(layers(0)[0], 5);
    EXPECT_EQ(layers(5)[0], 10);
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 5);
    EXPECT_EQ(cwr::scenarioModified, 1) << "a fill kept marks the battle";
}

TEST_F(TerrainPlacement, TheMapBorderPutsTheCornerAndEdgeSymbolsOnAndClearsTheirOverlays) {
    // The border uses symbol numbers up to 211, so the set must hold 212 symbols for every corner
    // and edge to be placed.
    growSetTo(212);
    makeMap(32, 18);
    for (cwr::hextype_struct& hex : cwr::hexList) {
        hex.overlay[0] = 4;
    }
    cwr::AddMapBorder();
    auto hex = [](int row, int column) { return at(row * 32 + column); };
    EXPECT_EQ(hex(0, 0).baseTerrain, 162);
    EXPECT_EQ(hex(17, 0).baseTerrain, 161);
    EXPECT_EQ(hex(0, 31).baseTerrain, 209);
    EXPECT_EQ(hex(17, 31).baseTerrain, 208);
    EXPECT_EQ(hex(5, 0).baseTerrain, 21);
    EXPECT_EQ(hex(5, 31).baseTerrain, 206);
    // Along the top and bottom rows the symbol depends on whether the column is even or odd, so
    // columns 4 and 5 are both checked.
    EXPECT_EQ(hex(0, 4).baseTerrain, 205);
    EXPECT_EQ(hex(0, 5).baseTerrain, 114);
    EXPECT_EQ(hex(17, 4).baseTerrain, 204);
    EXPECT_EQ(hex(17, 5).baseTerrain, 207);
    EXPECT_EQ(hex(0, 5).overlay[0], -1);
    EXPECT_EQ(hex(5, 5).baseTerrain, 0);
    EXPECT_EQ(hex(5, 5).overlay[0], 4);
    EXPECT_EQ(cwr::scenarioModified, 0);
    // An even last column takes the other corners.
    makeMap(33, 18);
    cwr::AddMapBorder();
    EXPECT_EQ(at(32).baseTerrain, 210);
    EXPECT_EQ(at(17 * 33 + 32).baseTerrain, 211);
}

TEST_F(TerrainPlacement, RandomGrassDrawsOnlyForInnerHexesWithoutOverlaysOnGrassableGround) {
    growSetTo(212);
    makeMap(4, 4);
    // Inner hexes 5, 6, 9, 10: 6 has an overlay, 9 a base that never gets grass.
    at(6).overlay[2] = 10;
    at(9).baseTerrain = 89;
    // Hex 5 draws 51 and gets grass, picked by the second draw; hex 10 draws 50 and gets none.
    // Hexes 6 and 9 must take no draw, or the script would no longer fit.
    ScriptedRandom random(crt, {{100, 51}, {5, 3}, {100, 50}});
    cwr::PlaceRandomGrass();
    random.expectAllUsed();
    EXPECT_EQ(layers(5)[0], 154);
    EXPECT_EQ(layers(10)[0], -1);
    EXPECT_EQ(layers(9)[0], -1);
    EXPECT_EQ(cwr::scenarioModified, 0);
}

TEST_F(TerrainPlacement, BorderAndGrassPlaceOnlySymbolsTheLoadedSetHas) {
    makeMap(6, 4);
    cwr::AddMapBorder();
    cwr::PlaceRandomGrass();
    for (const cwr::hextype_struct& hex : cwr::hexList) {
        EXPECT_EQ(hex.baseTerrain, 0) << "the set ends at symbol 13";
        EXPECT_EQ(hex.overlay[0], -1);
    }
    // A set that ends after the second grass symbol draws among the two it has.
    growSetTo(153);
    // The inner hexes are 7 to 10 and 13 to 16. Hexes 7 and 8 each take a chance draw and a pick
    // between 143 and 152; the other six draw 0 and stay bare.
    ScriptedRandom random(crt, {{100, 51},
                                {2, 1},
                                {100, 51},
                                {2, 0},
                                {100, 0},
                                {100, 0},
                                {100, 0},
                                {100, 0},
                                {100, 0},
                                {100, 0}});
    cwr::PlaceRandomGrass();
    random.expectAllUsed();
    EXPECT_EQ(layers(7)[0], 152);
    EXPECT_EQ(layers(8)[0], 143);
    EXPECT_EQ(at(0).baseTerrain, 0);
}

TEST_F(TerrainPlacement, RandomizedBaseTerrainLeavesTheEdgeAlone) {
    makeMap(3, 3);
    // A 3 x 3 map has one inner hex, 4, so a single draw must be enough.
    ScriptedRandom random(crt, {{2, 1}});
    cwr::RandomizePrimaryTerrain();
    random.expectAllUsed();
    EXPECT_EQ(at(4).baseTerrain, 1);
    EXPECT_EQ(at(0).baseTerrain, 0);
    EXPECT_EQ(cwr::scenarioModified, 1);
}

}  // namespace
