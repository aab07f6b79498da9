#include "scenario/symbol_sets.h"

#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_names.h"
#include "scenario/terrain_categories.h"

#include <algorithm>
#include <cctype>

namespace cwr {

scenario::SymbolSet terrainSymbolSet;
scenario::SymbolSet unitSymbolSet;
std::array<scenario::CellSize, 3> HexCellSize{};
std::array<int, 3> hexStepX{};
std::array<int, 3> hexStepY{};

namespace {

std::string& SetNameOfKind(int kind)
{
    return kind == scenario::terrainSymbolKind ? terrainSetName : unitSetName;
}

}  // namespace

scenario::SymbolSet& SymbolSetOfKind(int kind)
{
    return kind == scenario::terrainSymbolKind ? terrainSymbolSet : unitSymbolSet;
}

std::string SymbolSetPath(int kind) { return scenario::ControlFilePathOf(SetNameOfKind(kind), kind); }

bool SaveSymbolImages(int kind)
{
    return scenario::SaveSymbolSheets(SetNameOfKind(kind), kind, SymbolSetOfKind(kind));
}

void UpdateCellMetrics()
{
    std::optional<scenario::CellGeometry> geometry = scenario::ComputeCellGeometry(terrainSymbolSet);
    if (!geometry) {
        return;
    }
    HexCellSize = geometry->cellSize;
    hexStepX = geometry->stepX;
    hexStepY = geometry->stepY;
    int count = static_cast<int>(terrainSymbolSet.symbols.size());
    for (hextype_struct& hex : hexList) {
        for (int& overlay : hex.overlay) {
            if (overlay >= count) {
                overlay = -1;
            }
        }
        hex.commandHighlight = 0;
    }
    std::size_t entries = std::min(terrainDefList.size(), terrainSymbolSet.symbols.size());
    for (std::size_t i = 0; i < entries; ++i) {
        if (IsTransitionSymbol(static_cast<int>(i))) {
            terrainDefList[i].moveCost = 0;
        }
    }
}

void SortSymbolDisplayOrder(int kind)
{
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    if (terrainDefList.size() < terrainSymbolSet.symbols.size()) {
        terrainDefList.resize(terrainSymbolSet.symbols.size());
    }
    scenario::SortIndexesByName(set.symbolOrderList, set.symbols);
}

bool IsStockSymbolSet()
{
    std::optional<std::string> bare = platform::BareFileName(unitSetName);
    return bare && platform::SameNameIgnoringCase(*bare, "YRKSYM");
}

}  // namespace cwr
