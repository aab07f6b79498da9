#pragma once

namespace yrk {

// The unit of another side than side on the map (only those below Routed when nonRoutedOnly)
// at the smallest range from the hex; on equal range the larger melee rating, then the earlier
// unit. -1 when none.
int FindNearestEnemyToHex(int side, int hex, bool nonRoutedOnly);
// FindNearestEnemyToHex from the unit's side and hex.
int FindNearestEnemy(int unit, bool nonRoutedOnly);
// True when the unit (below Routed) has its nearest non-routed enemy within 29 hexes, in
// another column, on the side it turns its back to.
bool IsNearestEnemyBehind(int unit);

}  // namespace yrk
