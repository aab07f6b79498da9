#pragma once

#include "scenario/terrain_effects.h"

#include <string>
#include <string_view>
#include <vector>

namespace stock {

// What a terrain symbol's picture shows.
enum class TerrainArt {
    OpenGround,
    Hill,
    HighHill,
    Water,
    Marsh,
    Bog,
    Sand,
    Rocky,
    MapEdge,
    MapBorder,
    Grass,
    Woods,
    Forest,
    Orchard,
    Brush,
    Fields,
    Village,
    Boulders,
    Ruins,
    Road,
    Track,
    River,
    Stream,
    Wall,
    Hedge,
    Shore,
    Slope,
    WoodsEdge,
    Mud,
    Earthworks,
    Shrine,
    FallenDead,
    ObjectiveBanner,
    WestReinforcements,
    EastReinforcements,
    ObjectiveTower,
    ObjectiveStandard,
    Reinforcements,
    Castle,
    Keep,
    Church,
    Manor,
    Farmstead,
    Mill,
    SupplyDepot,
    Camp,
    PalisadeFort,
    Bridge,
    Watchtower,
    TownGate,
    FallenUnit,
    BrokenWagon,
    DeadHorse,
    ShatteredGun,
    Caltrops,
    Grid,
    Selection,
    CombatHex,
    MoveRange,
    Rout,
    Broken,
    MeleeTarget,
    ChargeTarget,
    FireTarget,
    Charged,
    GroupChargeTarget,
    GroupFireTarget,
    Flash,
    Stakes,
    Pavise,
    LeaderMark,
    MiddleColumn,
    Unused,
};

// One symbol of the stock terrain set.
struct TerrainSymbolDef {
    // "CCGGVV Text": category, group, variant, the text the palette shows.
    std::string name;
    TerrainArt art = TerrainArt::Unused;
    // Which variant of its picture (0 first); for hexside pieces the side (0 N .. 5 NW); for
    // marks of a side 1 West, 2 East; for the map border the symbol number it stands at.
    int variant = 0;
    scenario::tecdefs_struct effects;
};

inline constexpr int stockTerrainSymbolCount = 224;

// The 224 symbols of "yrkTer" in index order: the fixed numbers at their places, the other
// groups in the free slots, the rest unused.
const std::vector<TerrainSymbolDef>& StockTerrainSymbols();

// The index of the symbol whose palette text is text, of the given variant (1 the first);
// throws std::invalid_argument when there is none.
int StockTerrainSymbol(std::string_view text, int variant = 1);

// The two-character category of a name.
std::string CategoryOf(const std::string& name);

}  // namespace stock
