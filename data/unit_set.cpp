/*
 * Builds the stock symbol set from the catalogue and makes unit records that refer to it. Each
 * catalogue entry takes two neighbouring symbols, the drawn one at 2i and its mirror image at 2i +
 * 1, and both the display order and the record lookup depend on that pairing. Drawing runs in
 * fixed steps: lay out the sheets, paint and mirror each cell, sort, then build the masks. The
 * presets are ordinary records with a few fields replaced.
 */
#include "data/unit_set.h"

#include "data/hex_cell.h"
#include "data/symbol_sheet.h"
#include "data/unit_catalogue.h"
#include "data/unit_painters.h"
#include "scenario/name_compare.h"

#include <algorithm>
#include <stdexcept>

namespace stock {

namespace {

// Personalities sort after every ordinary name.
bool DisplayedBefore(const std::string& a, const std::string& b) {
    // A leading '!' marks a personality. An empty name counts as an ordinary one, and the test
    // keeps its first character from being examined.
    bool pa = !a.empty() && a[0] == '!';
    bool pb = !b.empty() && b[0] == '!';
    if (pa != pb) {
        // Exactly one of the two is marked here, so a goes first just when b is the marked one:
        // "Foot Levy" precedes "!Duke".
        return pb;
    }
    return scenario::CompareNames(a, b) < 0;
}

}  // namespace

scenario::SymbolSet DrawStockUnitSet() {
    const std::vector<UnitSymbolDef>& defs = StockUnitSymbols();
    scenario::SymbolSet set;
    set.cellShape = 0;
    std::array<CellSize, 3> cells{};
    for (int z = 0; z < 3; ++z) {
        int side = unitCellSizes[static_cast<std::size_t>(z)];
        cells[static_cast<std::size_t>(z)] = {side, side};
    }
    // The layout has to come before the loop, which indexes the symbols and asks for their cell
    // areas.
    LayOutSheets(set, static_cast<int>(defs.size() * 2), cells);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        auto& main = set.symbols[2 * i];
        auto& mirror = set.symbols[2 * i + 1];
        main.name = defs[i].name;
        mirror.name = ".";
        for (int z = 0; z < 3; ++z) {
            platform::Raster& sheet = set.sheets[static_cast<std::size_t>(z)];
            Canvas canvas(sheet, CellArea(main, z));
            PaintUnitSymbol(canvas, z, defs[i].look);
            platform::Rect to = CellArea(mirror, z);
            // The copy is flipped in place, so the main cell must already be painted, outline
            // included.
            platform::CopyRect(sheet, to.x, to.y, sheet, CellArea(main, z));
            platform::FlipHorizontal(sheet, to);
        }
    }
    // Just the main symbols are sorted; the mirrors all share the name "." and would lose their
    // partners. If the sorted mains are 4, 0, 2, the list becomes 4, 5, 0, 1, 2, 3. Equal names
    // keep their catalogue order.
    std::vector<int> mains;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        mains.push_back(static_cast<int>(2 * i));
    }
    std::stable_sort(mains.begin(), mains.end(), [&](int a, int b) {
        return DisplayedBefore(set.symbols[static_cast<std::size_t>(a)].name,
                               set.symbols[static_cast<std::size_t>(b)].name);
    });
    for (int m : mains) {
        set.symbolOrderList.push_back(m);
        set.symbolOrderList.push_back(m + 1);
    }
    // Comes last because the masks are to match the painted sheets.
    scenario::BuildSheetMasks(set);
    return set;
}

cwr::unit_struct StockUnitRecord(const std::string& symbolName) {
    int index = StockUnitSymbolIndex(symbolName);
    if (index < 0) {
        throw std::invalid_argument("no stock unit symbol " + symbolName);
    }
    // Halving turns a symbol index into a catalogue index, since each entry owns two symbols: 6
    // leads to entry 3.
    const TroopProfile& p = StockUnitSymbols()[static_cast<std::size_t>(index / 2)].profile;
    cwr::unit_struct u;
    // Drops the first word, so "Foot Men at Arms" becomes "Men at Arms". Without a space, find
    // returns npos, adding 1 wraps to 0, and the whole name is kept.
    u.name = symbolName.substr(symbolName.find(' ') + 1);
    u.symbolIndex = index;
    u.activationTurn = 1;
    u.unitType = p.unitType;
    u.troopClass = p.troopClass;
    u.strength = 20;
    u.morale = p.morale;
    u.combatWeapon = p.combatWeapon;
    u.missileWeapon = p.missileWeapon;
    u.missileAmmo = p.missileAmmo;
    u.armour = p.armour;
    u.shield = p.shield;
    u.actionPoints = p.actionPoints;
    // Leadership is derived from the profile: any command range above zero makes the unit a group
    // leader.
    u.isGroupLeader = p.commandRange > 0 ? 1 : 0;
    u.commandRange = p.commandRange;
    u.commandRating = p.commandRating;
    u.victoryValue = p.victoryValue;
    u.battleGroup = -1;
    u.supplyLevel = p.supplyLevel;
    u.missileProtection = p.missileProtection;
    u.personalitySymbol = -1;
    return u;
}

std::vector<cwr::unit_struct> StockUnitPresets() {
    struct Preset {
        const char* symbol;
        const char* description;
    };
    // The symbol texts must match catalogue names exactly. A name that is not found makes
    // StockUnitRecord throw, and then no list is returned at all.
    const Preset presets[] = {
        {"Foot Levy", "Peasant levy with spears"},
        {"Foot Militia", "Town militia, spear and shield"},
        {"Foot Spearmen", "Veteran spearmen"},
        {"Foot Soldiers", "Veteran foot with axe and shield"},
        {"Foot Men at Arms", "Armoured foot of noble rank"},
        {"Foot Pikemen", "Pike block"},
        {"Foot Halberdiers", "Pole arms against horse"},
        {"Foot Huscarls", "Elite household guard"},
        {"Missile Archers", "Levied archers"},
        {"Missile Long Bowmen", "Long bowmen behind stakes"},
        {"Missile Crossbowmen", "Crossbowmen"},
        {"Missile Pavise Crossbowmen", "Crossbowmen with pavises"},
        {"Missile Slingers", "Slingers"},
        {"Missile Handgunners", "Early hand gunners"},
        {"Horse Light Horse", "Light cavalry"},
        {"Horse Horse Archers", "Mounted archers"},
        {"Horse Sergeants", "Mounted sergeants"},
        {"Horse Knights", "Knights with lances"},
        {"Horse Heavy Knights", "Knights in plate on barded horses"},
        {"Gun Bombard", "Early siege gun"},
        {"Gun Light Gun", "Light field gun"},
        {"Wagon Supply Wagon", "Supply train"},
        {"Leader Captain", "Captain of a battle group"},
        {"Leader General", "Mounted commander of an army"},
    };
    std::vector<cwr::unit_struct> list;
    for (const Preset& p : presets) {
        cwr::unit_struct u = StockUnitRecord(p.symbol);
        // These values replace those set by StockUnitRecord, such as entry turn 1 and battle group
        // -1.
        u.activationTurn = 0;
        u.side = 0;
        u.hexIndex = 0;
        u.battleGroup = 0;
        u.nation = "Stock";
        u.description = p.description;
        list.push_back(u);
    }
    return list;
}

}  // namespace stock
