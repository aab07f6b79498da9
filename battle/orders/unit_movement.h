#pragma once

namespace yrk {

class WindowServices;

// Walks the unit hex by hex to the hex along the path of its last movement range (direct 1: one
// step straight into the hex), applying each hex's entry effects; playSound plays its move
// sound; reselect selects it (or the player's first unit when it fell) at the end.
void MoveUnit(WindowServices& form, int unit, int hex, int playSound, int reselect, int direct);
// Puts the unit on a free hex without cost, event or entry effect; redraw redraws the map.
void PlaceUnit(WindowServices& form, int unit, int hex, int redraw);
// The effects of entering the unit's hex: terrain losses and disorder, terrain morale (not when
// charging), caltrops, reaction fire and counter-attack (not when charging). change: 0 nothing,
// 1 status changed, 2 formation changed or strength lost to terrain, 3 destroyed; halt: the
// unit must stop here.
void ApplyHexEntryEffects(WindowServices& form, int unit, int charging, int& change, int& halt);
// Says on the unit line that the unit's move (or charge: what) was stopped short and names the
// hex it stands on; nothing for a unit no longer on the map.
void AnnounceMoveStopped(int unit, const char* what);
// The morale gain or loss of the terrain overlay on the unit's hex.
void ApplyTerrainMorale(WindowServices& form, int unit);

}  // namespace yrk
