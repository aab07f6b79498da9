/*
 * Checks the rules that turn a hex's base terrain, overlays and structure into move cost, defence,
 * morale, elevation and a height label. The fixture fills the terrain set, chart, map and
 * structure list, which the functions under test look up by hex number. A test then reshapes one
 * interior hex through hexWith and queries it, so each reshaping replaces the layers of the one
 * before. Symbol numbers index both the set and the chart, so the enum, the symbol names and the
 * chart rows must keep the same order.
 */
#include "scenario/terrain_hex_effects.h"

#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cwr {
namespace {

using scenario::tecdefs_struct;

// Symbols of the synthetic terrain set, by index.
enum Symbol {
    grass,
    hill,
    wood,
    edge,
    mud,
    road,
    ditch,
    stakes,
    barn,
    spikes,
    // In the chart only: the chart is longer than the set.
    chartOnly,
};

constexpr int noLayer = -1;
// Row 1, column 4 of the map (20 = 1 * 16 + 4). It must stay off the border, where the fixed edge
// elevation would hide the terrain's own value.
constexpr int interiorHex = 20;

// A 16 x 9 map of empty hexes over a ten-symbol terrain set whose chart has twelve entries.
class HexEffectsTest : public support::EditorDataTest {
protected:
    void SetUp() override {
        EditorDataTest::SetUp();
        terrainSymbolSet = scenario::SymbolSet();
        for (const char* name :
             {"010101 Grass", "010201 Hill", "020101 Wood", "070101 Edge", "080101 Mud",
              "030101 Road", "020201 Ditch", "080201 Stakes", "110101 Barn", "130101 Spikes"}) {
            scenario::symDataType_struct s;
            s.name = name;
            terrainSymbolSet.symbols.push_back(s);
        }
        // The first, second, third and fifth numbers of a row come back as elevation, move cost,
        // defence and morale. The two rows past the set hold nonzero values, so using them by
        // mistake would change a result.
        terrainDefList = {
            {"Grass", 0, 2, 1, 0, 5},  {"Hill", 2, 6, 2, 0, 0},   {"Wood", 3, 3, 3, 0, 1},
            {"Edge", 4, 5, 5, 0, 0},   {"Mud", 0, 3, -1, 0, -2},  {"Road", 1, 1, 0, 0, 0},
            {"Ditch", -1, 2, 0, 0, 0}, {"Stakes", 1, 1, 2, 0, 3}, {"Barn", 0, 0, 0, 0, 0},
            {"Spikes", 0, 0, 0, 0, 0}, {"Beyond", 4, 1, 7, 0, 7}, {"Beyond", 4, 1, 7, 0, 7},
        };
        mapColumns = 16;
        mapRows = 9;
        hexCount = 144;
        hextype_struct empty;
        empty.baseTerrain = grass;
        empty.overlay.fill(noLayer);
        empty.structureIndex = -1;
        hexList.assign(144, empty);
        // The last three numbers act as move cost, height and defence: 4, 6 and 0 for Fort.
        structureList = {base_struct{"Fort", barn, 1, 0, 0, 0, 0, 4, 6, 0},
                         base_struct{"Tower", barn, 1, 0, 0, 0, 0, 1, 2, 3}};
    }
    void TearDown() override { terrainSymbolSet = scenario::SymbolSet(); }

    // The interior hex with the given base and overlays (word 1 first) and structure.
    static int hexWith(int base, std::vector<int> overlays, int structure = -1) {
        hextype_struct& h = hexList[interiorHex];
        h.baseTerrain = base;
        // Cleared first so that a shorter overlay list cannot inherit layers from an earlier call
        // on the same hex.
        h.overlay.fill(noLayer);
        for (std::size_t i = 0; i < overlays.size(); ++i) {
            h.overlay[i] = overlays[i];
        }
        h.structureIndex = structure;
        return interiorHex;
    }
};

TEST_F(HexEffectsTest, CostDefenceAndMoraleCombineTheLayers) {
    struct Case {
        const char* what;
        int base;
        std::vector<int> overlays;
        int structure;
        int cost;
        int defence;
        int morale;
    };
    // The top terrain gives cost and defence, and the first specialized overlay adds to them:
    // grass 2 + mud 3 = 5, and 1 - 1 = 0. Hill 6 + mud 3 comes back as 0, meaning impassable. A
    // structure's cost replaces that sum, but its defence does so only when nonzero. Morale comes
    // from the specialized overlay alone, so grass's own 5 never appears.
    const Case cases[] = {
        {"grass with a mud overlay", grass, {noLayer, noLayer, mud}, -1, 5, 0, -2},
        {"hill with mud is impassable", hill, {mud}, -1, 0, 1, -2},
        {"a transition on top leaves the primary", grass, {-1, -1, -1, -1, -1, edge}, -1, 2, 1, 0},
        {"the top layer decides", grass, {road, wood}, -1, 3, 3, 0},
        {"a structure without defence", wood, {}, 0, 4, 3, 0},
        {"a structure with defence", wood, {mud}, 1, 1, 3, -2},
        {"no terrain at all", noLayer, {}, -1, 0, 0, 0},
        {"only overlays", noLayer, {mud, edge}, -1, 0, -1, -2},
        {"a symbol the set lacks", grass, {chartOnly, 200}, -1, 2, 1, 0},
        {"a structure outside the list", grass, {}, 7, 2, 1, 0},
        {"the first specialized overlay counts", grass, {stakes, mud}, -1, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int hex = hexWith(c.base, c.overlays, c.structure);
        EXPECT_EQ(HexMoveCost(hex), c.cost);
        EXPECT_EQ(HexDefenceModifier(hex), c.defence);
        EXPECT_EQ(HexMoraleModifier(hex), c.morale);
    }
}

TEST_F(HexEffectsTest, TopTerrainAndSpecializedLayerSkipWhatTheyShould) {
    int slot = 0;
    int hex = hexWith(grass, {noLayer, wood, mud, noLayer, noLayer, edge});
    EXPECT_EQ(FindTopTerrain(hex), wood);
    EXPECT_EQ(FindSpecializedLayer(hex, slot), mud);
    EXPECT_EQ(slot, 3);
    // Mud as the base is neither top terrain nor a specialized layer, since only overlays are
    // searched for the latter. Slots count from 1, so stakes behind the edge symbol is slot 2.
    hex = hexWith(mud, {edge, stakes});
    EXPECT_EQ(FindTopTerrain(hex), -1);
    EXPECT_EQ(FindSpecializedLayer(hex, slot), stakes);
    EXPECT_EQ(slot, 2);
    hex = hexWith(mud, {});
    EXPECT_EQ(FindSpecializedLayer(hex, slot), -1);
    EXPECT_EQ(slot, -1);
    // Starts from a stale value to show that slot is reset even for an invalid hex.
    slot = 4;
    EXPECT_EQ(FindSpecializedLayer(-1, slot), -1);
    EXPECT_EQ(slot, -1);
    EXPECT_THROW(FindTopTerrain(144), std::out_of_range);
}

TEST_F(HexEffectsTest, ElevationIsOneOnEveryEdgeHex) {
    for (hextype_struct& h : hexList) {
        h.baseTerrain = hill;
    }
    for (int hex = 0; hex < hexCount; ++hex) {
        int row = hex / 16;
        int column = hex % 16;
        bool edgeHex = row == 0 || row == 8 || column == 0 || column == 15;
        EXPECT_EQ(HexElevation(hex), edgeHex ? 1 : 2) << hex;
    }
    EXPECT_EQ(HexElevation(-1), 0);
    EXPECT_EQ(HexElevation(144), 0);
    EXPECT_EQ(HexElevation(hexWith(noLayer, {})), 0);
    EXPECT_EQ(HexElevation(hexWith(ditch, {})), -1);
    EXPECT_EQ(HexElevation(hexWith(40, {})), 0);
}

TEST_F(HexEffectsTest, HeightTextShowsTheTallestOverlayOrStructure) {
    struct Case {
        const char* what;
        std::vector<int> overlays;
        int structure;
        std::string text;
        int height;
    };
    // The hill base adds nothing to the height. Anything above 3 is reported as 4, as with Fort's
    // 6, and a negative height shows only when no taller overlay covers it.
    const Case cases[] = {
        {"overlays of 1 and 3", {road, wood}, -1, "~3 m", 3},
        {"an overlay of 1", {road}, -1, "~1 m", 1},
        {"a hill overlay", {hill}, -1, "~2 m", 2},
        {"a sunken overlay alone", {ditch}, -1, "< Lvl", -1},
        {"a sunken overlay under a road", {ditch, road}, -1, "~1 m", 1},
        {"a structure of 6", {road}, 0, ">3 m", 4},
        {"nothing", {}, -1, "-", 0},
        {"a transition is no obstacle", {edge}, -1, "-", 0},
        {"symbols beyond the set", {chartOnly, 300}, -1, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "unchanged";
        EXPECT_EQ(HexHeightText(hexWith(hill, c.overlays, c.structure), text), c.height);
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
}  // namespace cwr
