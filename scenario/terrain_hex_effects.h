#pragma once

#include <string>

namespace cwr {

// Terrain effects of a hex of the editor's map, combined from its layers (word 0 lowest, word 6
// highest), its structure and the chart. A layer counts only when its symbol is in both the
// terrain set and terrainDefList; a structure index outside structureList counts as none.
// Unless said otherwise the hex must be on the map (std::out_of_range otherwise).

// The highest layer, word 6 down to word 0, that is neither a transition ("07") nor a
// specialized ("08") symbol; -1 when there is none.
int FindTopTerrain(int hex);

// The first overlay, word 1 up to word 6, holding a specialized ("08") symbol; slot receives
// its word number. -1 and slot -1 when there is none or the hex is negative.
int FindSpecializedLayer(int hex, int& slot);

// The structure's moveCost; else the top terrain's cost plus that of a specialized overlay,
// 0 (impassable) without top terrain or above 8.
int HexMoveCost(int hex);

// The structure's defenceModifier when not 0; else the top terrain's plus that of a
// specialized overlay.
int HexDefenceModifier(int hex);

// The specialized overlay's moraleModifier, else 0.
int HexMoraleModifier(int hex);

// Any index: 0 off the map, 1 on its edge, else the base terrain's elevation (0 for a base
// terrain that is negative or has no chart entry).
int HexElevation(int hex);

// The height of the tallest overlay (transitions excluded) or structure: "~1 m", "~2 m",
// "~3 m" and 1..3, ">3 m" and 4 above; "< Lvl" and -1 when only a sunken layer exists; "-"
// and 0 otherwise.
int HexHeightText(int hex, std::string& text);

}  // namespace cwr
