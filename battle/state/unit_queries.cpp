/*
 * Answers the rules' questions about units by scanning the live unit list or the neighbours of a
 * hex. Neighbour searches go through UnitOnHex and therefore rely on the unit links stored in the
 * hexes, while the list scans read each unit's own side, status and hex. Most calls only read, but
 * the marker functions reset fields and GetUnitStrength can correct a unit's losses.
 */
#include "battle/state/unit_queries.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/melee_strength.h"
#include "battle/state/terrain.h"

#include <utility>

namespace yrk {
namespace {

// The unit on a hex, -1 for none or no hex.
int UnitOnHex(int hex) {
    // The neighbour searches pass GetNeighbourHex results straight in, so a negative hex must be
    // answered before HexAt is called.
    return hex >= 0 ? HexAt(hex).unitIndex : -1;
}

}  // namespace

int GetEnemySide(int unit) {
    return OtherSide(UnitAt(unit).side);
}

bool IsUnitAdjacentToEnemy(int unit) {
    const unit_struct& u = UnitAt(unit);
    for (int d = dirN; d <= dirNW; ++d) {
        const int other = UnitOnHex(GetNeighbourHex(d, u.hexIndex));
        if (other >= 0 && UnitAt(other).side != u.side) {
            return true;
        }
    }
    return false;
}

int ListEnemiesAroundHex(int hex, int side, int group, std::vector<int>& out) {
    out.clear();
    for (int d = dirN; d <= dirNW; ++d) {
        const int other = UnitOnHex(GetNeighbourHex(d, hex));
        if (other < 0) {
            continue;
        }
        const unit_struct& o = UnitAt(other);
        if (o.side != side && (group == -1 || o.battleGroup == group)) {
            out.push_back(other);
        }
    }
    return static_cast<int>(out.size());
}

// The default except of -1 excludes nobody, because only indexes from 0 up get as far as that
// comparison.
int FindAdjacentFriendlyUnit(int hex, int side, int except) {
    for (int d = dirN; d <= dirNW; ++d) {
        const int other = UnitOnHex(GetNeighbourHex(d, hex));
        if (other >= 0 && other != except && UnitAt(other).side == side &&
            IsInGoodOrder(UnitAt(other))) {
            return other;
        }
    }
    return -1;
}

int FindSupportingFriend(int unit, int hex, bool& sameKind) {
    sameKind = false;
    const int side = UnitAt(unit).side;
    // Only these two directions count, and N wins outright: with infantry to the N and cavalry to
    // the NE, a cavalry mover gets the infantry and sameKind stays false.
    for (int d : {dirN, dirNE}) {
        const int other = UnitOnHex(GetNeighbourHex(d, hex));
        if (other >= 0 && other != unit && UnitAt(other).side == side &&
            IsInGoodOrder(UnitAt(other))) {
            sameKind = GetUnitCategory(other) == GetUnitCategory(unit);
            return other;
        }
    }
    return -1;
}

bool IsUnitInCommand(int unit) {
    const unit_struct& u = UnitAt(unit);
    return u.commandingLeader != -1 && IsInGoodOrder(u) && u.berserkTurns == 0;
}

bool CanUnitMove(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.meleesThisSegment != 0) {
        return false;
    }
    // A heavy gun moves only with its action points untouched: 6 left of 6 passes, 5 left of 6
    // does not.
    if (IsHeavyGunUnit(unit) && u.actionPointsLeft < u.actionPoints) {
        return false;
    }
    // A missileProtection of 2 needs at least 2 action points left; other values set no minimum
    // here.
    return (u.missileProtection != 2 || u.actionPointsLeft > 1) && u.status < statusRouted &&
           u.fatigue < 4;
}

int GetUnitStrength(int unit) {
    unit_struct& u = UnitAt(unit);
    const int remaining = u.strength - u.strengthLost;
    // Losses above the full strength are written back: strength 400 with 450 lost becomes 400
    // lost, so later readers of strengthLost see the corrected figure too.
    if (remaining < 0) {
        u.strengthLost = u.strength;
        return 0;
    }
    return remaining;
}

int FindNextUnit(int unit, bool leadersOnly) {
    const int side = unit >= 0 ? UnitAt(unit).side : ActiveSide;
    // For unit -1 the group is -1 as well, so without leadersOnly only units whose battleGroup is
    // -1 can match.
    const int group = unit >= 0 ? UnitAt(unit).battleGroup : -1;
    // Starting at unit + 1 skips the given unit, and turns -1 into index 0, the start of the list.
    for (std::size_t i = static_cast<std::size_t>(unit + 1); i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (!IsOnMap(u) || u.side != side) {
            continue;
        }
        if (leadersOnly ? u.isGroupLeader != 0 : u.battleGroup == group) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FindFirstPlayerUnit() {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        if (IsOnMap(unitList[i]) && unitList[i].side == ActiveSide) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CountActiveUnits(int side) {
    int count = 0;
    for (const unit_struct& u : unitList) {
        count += u.side == side && IsOnMap(u) ? 1 : 0;
    }
    return count;
}

int GetAverageMorale(int side) {
    int sum = 0, count = 0;
    SumMorale(side, sum, count);
    return count > 0 ? sum / count : 0;
}

// Both results are reset first, so calls for two sides need separate variables; a second call does
// not add to the first.
void SumMorale(int side, int& sum, int& count) {
    sum = 0;
    count = 0;
    for (const unit_struct& u : unitList) {
        if (u.side == side) {
            sum += u.morale;
            ++count;
        }
    }
}

bool HasPendingUnits(int side) {
    for (const unit_struct& u : unitList) {
        if (u.side == side && u.status < 0) {
            return true;
        }
    }
    return false;
}

// Unlike ClearUnitMarkers, this also resets chargeTarget, underFire and defenderMark, but it
// leaves groupFireTarget alone.
void ClearUnitMapFlags() {
    for (unit_struct& u : unitList) {
        u.chargeTarget = 0;
        u.groupChargeTarget = 0;
        u.underFire = 0;
        u.fireTarget = 0;
        u.defenderMark = 0;
        u.meleeTargetMark = 0;
    }
}

void ClearUnitMarkers() {
    for (unit_struct& u : unitList) {
        u.meleeTargetMark = 0;
        u.fireTarget = 0;
        u.groupChargeTarget = 0;
        u.groupFireTarget = 0;
    }
}

int FindNearestSpottedEnemyHex(int side, int hex) {
    int best = -1;
    int bestRange = 0;
    for (const unit_struct& u : unitList) {
        if (u.side == side || !IsOnMap(u) || u.spotted == 0) {
            continue;
        }
        const int range = GetHexRange(hex, u.hexIndex);
        // The strict comparison keeps the earlier unit on equal range; best below 0 accepts the
        // first candidate whatever its range.
        if (best < 0 || range < bestRange) {
            best = u.hexIndex;
            bestRange = range;
        }
    }
    return best;
}

void SortUnitList(std::vector<int>& units, int key) {
    if (units.size() <= 1) {
        return;
    }
    const bool descending = key == sortByMeleeStrength || key == sortBySortKey;
    const bool ascending = key == sortByColumnsToSpottedEnemy || key == sortByBattleGroup;
    if (!descending && !ascending) {
        return;
    }
    // Keys are worked out once, before any swap, and keys[i] must stay the key of units[i]
    // throughout the sort.
    std::vector<int> keys;
    keys.reserve(units.size());
    for (int unit : units) {
        const unit_struct& u = UnitAt(unit);
        switch (key) {
            case sortByMeleeStrength: {
                float strength = 0.0f;
                keys.push_back(ComputeMeleeStrength(unit, 0, strength));
                break;
            }
            case sortByColumnsToSpottedEnemy: {
                // The enemy is chosen by hex range, but the sort key is the column distance to it,
                // so the two measures can rank units differently.
                const int enemy = FindNearestSpottedEnemyHex(u.side, u.hexIndex);
                keys.push_back(enemy < 0 ? kNoSpottedEnemyDistance
                                         : GetColumnDistance(u.hexIndex, enemy));
                break;
            }
            case sortByBattleGroup:
                keys.push_back(u.battleGroup);
                break;
            // Only sortBySortKey arrives here, since unknown keys have already returned above.
            default:
                keys.push_back(u.sortKey);
                break;
        }
    }
    // Equal keys can still change places: ascending 5, 5, 3 swaps the 3 with the first 5, which
    // then stands behind the second.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < units.size(); ++j) {
            if (descending ? keys[j] > keys[best] : keys[j] < keys[best]) {
                best = j;
            }
        }
        // Both lists are swapped together, or later comparisons would use another unit's key.
        std::swap(units[i], units[best]);
        std::swap(keys[i], keys[best]);
    }
}

}  // namespace yrk
