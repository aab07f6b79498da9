/*
 * Turns a hex's base terrain and six overlays into move cost, elevation and modifiers, and sorts
 * units into categories by type and missile weapon. The category in a symbol's name decides its
 * part: the topmost ordinary layer gives the main values, while the first "08" overlay adds to the
 * move cost and supplies the morale modifier. The terrain symbols must be loaded first, since
 * without them no code has a category.
 */
#include "battle/state/terrain.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/state/symbol_sets.h"

#include "scenario/symbol_names.h"

#include <string_view>

namespace yrk {
namespace {

// A code outside the loaded set, such as -1, has no category, so slot values can be passed in
// unchecked.
bool SymbolHasCategory(int symbol, std::string_view category) {
    const auto& symbols = terrainSymbolSet.symbols;
    if (symbol < 0 || static_cast<std::size_t>(symbol) >= symbols.size()) {
        return false;
    }
    return scenario::NameHasCategory(symbols[static_cast<std::size_t>(symbol)].name, category);
}

// Indexes the list without a bounds check: the code must have passed IsValidTerrain or come from
// GetTopTerrainCode, which tests it.
const tecdefs_struct& TerrainOf(int code) {
    return terrainDefList[static_cast<std::size_t>(code)];
}

bool HasAnyEffect(const tecdefs_struct& t) {
    return t.moveCost != 0 || t.elevation != 0 || t.defenceModifier != 0 || t.moraleModifier != 0;
}

int MissileKindOf(const unit_struct& u) {
    if (u.missileWeapon == 0) {
        return missileKindNone;
    }
    return MissileWeaponRow(u.missileWeapon).missileWeaponKind;
}

}  // namespace

bool IsTerrainClass07(int symbol) {
    return SymbolHasCategory(symbol, scenario::transitionCategory);
}
bool IsTerrainClass08(int symbol) {
    return SymbolHasCategory(symbol, scenario::specializedTerrainCategory);
}
bool IsTerrainClass12(int symbol) {
    return SymbolHasCategory(symbol, scenario::wreckCategory);
}

int GetTopTerrainCode(int hex) {
    const hextype_struct& h = HexAt(hex);
    // Slot 6 reads overlay[5], slot 1 reads overlay[0] and slot 0 the base terrain.
    for (int slot = 6; slot >= 0; --slot) {
        const int code = slot == 0 ? h.baseTerrain : h.overlay[static_cast<std::size_t>(slot - 1)];
        if (IsValidTerrain(code) && !IsTerrainClass07(code) && !IsTerrainClass08(code)) {
            return code;
        }
    }
    return -1;
}

int FindClass08Overlay(int hex, int& slot) {
    slot = -1;
    if (hex < 0) {
        return -1;
    }
    const hextype_struct& h = HexAt(hex);
    for (int s = 1; s <= 6; ++s) {
        const int code = h.overlay[static_cast<std::size_t>(s - 1)];
        // Only the name is tested, so the code found may have no terrain effects entry; callers
        // check IsValidTerrain before they read its values.
        if (IsTerrainClass08(code)) {
            slot = s;
            return code;
        }
    }
    return -1;
}

int FindActiveClass08Overlay(int hex) {
    if (hex < 0) {
        return -1;
    }
    for (int code : HexAt(hex).overlay) {
        if (IsTerrainClass08(code) && IsValidTerrain(code) && HasAnyEffect(TerrainOf(code))) {
            return code;
        }
    }
    return -1;
}

int GetHexMoveCost(int hex) {
    const hextype_struct& h = HexAt(hex);
    // A structure's cost replaces the terrain's altogether: neither the "08" overlay nor the limit
    // of 8 below applies to it.
    if (h.structureIndex >= 0) {
        return StructureAt(h.structureIndex).moveCost;
    }
    const int top = GetTopTerrainCode(hex);
    if (top < 0) {
        return 0;
    }
    int cost = TerrainOf(top).moveCost;
    int slot = 0;
    const int overlay = FindClass08Overlay(hex, slot);
    if (IsValidTerrain(overlay)) {
        cost += TerrainOf(overlay).moveCost;
    }
    // A top cost of 3 and an overlay cost of 2 give 5; 6 and 3 give 9, which is above 8 and so
    // makes the hex impassable.
    return cost > 8 || cost < 0 ? 0 : cost;
}

int GetHexElevation(int hex) {
    if (IsEdgeHex(hex)) {
        return 1;
    }
    const int base = HexAt(hex).baseTerrain;
    return IsValidTerrain(base) ? TerrainOf(base).elevation : 1;
}

int GetOverlayMoraleModifier(int hex) {
    int slot = 0;
    const int overlay = FindClass08Overlay(hex, slot);
    return IsValidTerrain(overlay) ? TerrainOf(overlay).moraleModifier : 0;
}

bool GetHexTerrainMod(int hex, int& modifier) {
    modifier = 0;
    const int top = GetTopTerrainCode(hex);
    if (top < 0) {
        return false;
    }
    modifier = TerrainOf(top).defenceModifier;
    return modifier >= -5 && modifier <= 4;
}

bool IsHexUsableByAI(int hex) {
    int modifier = 0;
    // Even where a structure supplies the move cost, the hex still needs a top terrain for its
    // modifier.
    return GetHexMoveCost(hex) != 0 && GetHexTerrainMod(hex, modifier);
}

int GetUnitCategory(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.missileWeapon == 0) {
        return u.unitType;
    }
    // Tested before the unit type, so a type 2 unit with a heavy gun is artillery and does not
    // count as mounted.
    if (MissileKindOf(u) == missileKindHeavyGun) {
        return categoryArtillery;
    }
    return u.unitType == 2 ? categoryMountedMissile : categoryMissile;
}

bool IsHeavyGunUnit(int unit) {
    return MissileKindOf(UnitAt(unit)) == missileKindHeavyGun;
}

bool IsGunpowderUnit(int unit) {
    return MissileKindOf(UnitAt(unit)) == missileKindGunpowder;
}

bool IsMountedUnit(int unit) {
    const int category = GetUnitCategory(unit);
    return category == categoryCavalry || category == categoryMountedMissile;
}

int GetMissileShotsPerTurn(int unit) {
    const unit_struct& u = UnitAt(unit);
    return u.missileWeapon == 0 ? 0 : MissileWeaponRow(u.missileWeapon).shotsPerTurn;
}

}  // namespace yrk
