#pragma once

namespace yrk {

// Unit categories derived from the unit type and the missile weapon.
enum UnitCategory : int {
    categoryInfantry = 1,
    categoryCavalry = 2,
    categorySupply = 3,
    categoryMissile = 4,
    categoryArtillery = 5,
    categoryMountedMissile = 6,
};

// Terrain categories from the first two characters of the terrain symbol's name: "07"
// transition, "08" additive overlay, "12" wreck. A symbol without a name has none.
bool IsTerrainClass07(int symbol);
bool IsTerrainClass08(int symbol);
bool IsTerrainClass12(int symbol);

// The terrain of the highest slot (overlay 6 down to the base terrain) that is a terrain
// effects entry and neither "07" nor "08"; -1 when none.
int GetTopTerrainCode(int hex);
// The first "08" overlay of the hex and its slot 1..6; -1 and -1 when none.
int FindClass08Overlay(int hex, int& slot);
// The first "08" overlay with any nonzero effect; -1 when none.
int FindActiveClass08Overlay(int hex);
// Action points to enter the hex; 0 impassable (also for a hex without a top terrain).
int GetHexMoveCost(int hex);
// 1 for an edge hex or an unknown base terrain, else the base terrain's elevation.
int GetHexElevation(int hex);
// The moraleModifier of the hex's first "08" overlay, 0 when none.
int GetOverlayMoraleModifier(int hex);
// The defenceModifier of the hex's top terrain in modifier (0 without a top terrain); true
// when it lies in -5..4. Out of that range the modifier still holds the terrain's value.
bool GetHexTerrainMod(int hex, int& modifier);
bool IsHexUsableByAI(int hex);

int GetUnitCategory(int unit);
bool IsHeavyGunUnit(int unit);
bool IsGunpowderUnit(int unit);
bool IsMountedUnit(int unit);
int GetMissileShotsPerTurn(int unit);

}  // namespace yrk
