/*
 * These tests cover the read-only questions the battle asks about units: who stands nearby, who
 * can move or is in command, which unit comes next, side totals and the nearest spotted enemy,
 * together with two functions that clear map marks. The setup writes directly into the shared unit
 * records and the active side, and the queries read them back. Many expected values depend on scan
 * order, either around a hex or through the unit list, so units are often created in an order that
 * differs from the expected one.
 */
#include "battle/state/unit_queries.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::BattleFixture;

// A side-1 unit on (4, 5) (odd column) with its neighbours N (3, 5), NE (4, 6), SE (5, 6),
// S (5, 5), SW (5, 4), NW (4, 4).
struct NeighbourMap {
    // The order of these members matters: centre needs the map, and unit needs centre.
    BattleFixture battle{16, 9};
    int centre = battle.hex(4, 5);
    int unit = battle.addUnit(1, centre);
};

TEST(UnitQueries, Neighbourhood) {
    NeighbourMap map;
    auto& b = map.battle;
    EXPECT_EQ(GetEnemySide(map.unit), 2);
    EXPECT_FALSE(IsUnitAdjacentToEnemy(map.unit));
    const int friendNE = b.addUnit(1, b.hex(4, 6));
    const int friendN = b.addUnit(1, b.hex(3, 5));
    const int enemyS = b.addUnit(2, b.hex(5, 5));
    const int enemySW = b.addUnit(2, b.hex(5, 4));
    UnitAt(enemySW).status = statusBroken;  // any status counts
    // The broken enemy alone joins this group, so filtering by it below must reduce two enemies to
    // one.
    const int group = b.addGroup(2);
    b.join(enemySW, group);
    EXPECT_TRUE(IsUnitAdjacentToEnemy(map.unit));
    EXPECT_EQ(GetEnemySide(enemyS), 1);

    // The stale 99 shows that the output list is emptied before it is filled.
    std::vector<int> enemies = {99};
    // The second argument is the side that is asking, and a group of -1 means no filter. Results
    // follow the neighbours clockwise from the north, so S comes before SW.
    EXPECT_EQ(ListEnemiesAroundHex(map.centre, 1, -1, enemies), 2);
    EXPECT_EQ(enemies, (std::vector<int>{enemyS, enemySW}));
    EXPECT_EQ(ListEnemiesAroundHex(map.centre, 1, group, enemies), 1);
    EXPECT_EQ(enemies, (std::vector<int>{enemySW}));
    EXPECT_EQ(ListEnemiesAroundHex(map.centre, 2, -1, enemies), 2);
    // The north-east unit was created first, yet the north one is listed first, so position
    // decides and not unit index.
    EXPECT_EQ(enemies, (std::vector<int>{friendN, friendNE}));

    EXPECT_EQ(FindAdjacentFriendlyUnit(map.centre, 1), friendN);
    // A routed neighbour is no longer offered, and the search goes on to the next direction.
    UnitAt(friendN).status = statusRouted;
    EXPECT_EQ(FindAdjacentFriendlyUnit(map.centre, 1), friendNE);
    EXPECT_EQ(FindAdjacentFriendlyUnit(map.centre, 2), enemyS);
}

TEST(UnitQueries, SupportingFriendIsTheNorthOneFirst) {
    NeighbourMap map;
    auto& b = map.battle;
    // Starting from true shows that the flag is reset even when no friend is found.
    bool sameKind = true;
    EXPECT_EQ(FindSupportingFriend(map.unit, map.centre, sameKind), -1);
    EXPECT_FALSE(sameKind);
    // From the hex south of it the unit itself is the north neighbour: it does not support itself.
    EXPECT_EQ(FindSupportingFriend(map.unit, b.hex(5, 5), sameKind), -1);
    const int ne = b.addUnit(1, b.hex(4, 6));
    // The supporter is still accepted when its type differs; the flag alone reports the mismatch.
    UnitAt(ne).unitType = 2;
    EXPECT_EQ(FindSupportingFriend(map.unit, map.centre, sameKind), ne);
    EXPECT_FALSE(sameKind);
    const int n = b.addUnit(1, b.hex(3, 5));
    EXPECT_EQ(FindSupportingFriend(map.unit, map.centre, sameKind), n);
    EXPECT_TRUE(sameKind);
    // Once the north unit changes side it stops being a friend, and the search falls back to the
    // north-east one.
    UnitAt(n).side = 2;
    EXPECT_EQ(FindSupportingFriend(map.unit, map.centre, sameKind), ne);
}

TEST(UnitQueries, CommandMovementAndStrength) {
    BattleFixture battle(16, 9);
    const int u = battle.addUnit(1, 20);
    struct Case {
        const char* what;
        int commandingLeader, status, berserk;
        bool inCommand;
    };
    // Each failing row spoils the command in one way: no leader, a routed status, or berserk turns
    // remaining. The leader alone is therefore not enough.
    for (const Case& c : {Case{"commanded", 3, 1, 0, true}, Case{"no leader", -1, 1, 0, false},
                          Case{"routed", 3, 4, 0, false}, Case{"berserk", 3, 2, 1, false}}) {
        UnitAt(u).commandingLeader = c.commandingLeader;
        UnitAt(u).status = c.status;
        UnitAt(u).berserkTurns = c.berserk;
        EXPECT_EQ(IsUnitInCommand(u), c.inCommand) << c.what;
    }

    struct MoveCase {
        const char* what;
        int melees, missileWeapon, left, protection, status, fatigue;
        bool canMove;
    };
    // A heavy gun may move only before spending any of its 10 points, so 9 left already blocks it.
    // A unit with missile protection 2 needs at least 2 points. Disorder (3) does not stop
    // movement, but rout (4) does.
    const MoveCase moves[] = {
        {"fresh", 0, 0, 10, 0, 1, 0, true},
        {"fought", 1, 0, 10, 0, 1, 0, false},
        {"a heavy gun that spent a point", 0, 12, 9, 0, 1, 0, false},
        {"a heavy gun with all its points", 0, 12, 10, 0, 1, 0, true},
        {"a pavise with 1 point", 0, 0, 1, 2, 1, 0, false},
        {"a pavise with 2 points", 0, 0, 2, 2, 1, 0, true},
        {"routed", 0, 0, 10, 0, 4, 0, false},
        {"disordered", 0, 0, 10, 0, 3, 0, true},
        {"exhausted", 0, 0, 10, 0, 1, 4, false},
    };
    for (const MoveCase& c : moves) {
        // All six fields are rewritten for each row because the rows share one unit. The berserk
        // turn left by the loop above is still set, and the fresh unit can move regardless.
        unit_struct& x = UnitAt(u);
        x.meleesThisSegment = c.melees;
        x.missileWeapon = c.missileWeapon;
        x.actionPointsLeft = c.left;
        x.missileProtection = c.protection;
        x.status = c.status;
        x.fatigue = c.fatigue;
        EXPECT_EQ(CanUnitMove(u), c.canMove) << c.what;
    }

    UnitAt(u).strength = 12;
    UnitAt(u).strengthLost = 5;
    EXPECT_EQ(GetUnitStrength(u), 7);
    // Losses above the full strength give 0, not a negative number, and the query also writes the
    // cap back: 15 lost becomes 12. Calling it can therefore change the record.
    UnitAt(u).strengthLost = 15;
    EXPECT_EQ(GetUnitStrength(u), 0);
    EXPECT_EQ(UnitAt(u).strengthLost, 12);
}

TEST(UnitQueries, FindNextUnitNeverWraps) {
    BattleFixture battle(16, 9);
    const int g0 = battle.addGroup(1);
    const int g1 = battle.addGroup(1);
    const int a = battle.addUnit(1, 17, g0);  // 0
    const int b = battle.addUnit(1, 18, g1);  // 1
    const int c = battle.addUnit(2, 19, g0);  // 2, other side
    const int d = battle.addUnit(1, 20, g0);  // 3
    const int e = battle.addUnit(1, 21);      // 4, no group
    const int f = battle.addUnit(1, 22, g0);  // 5, eliminated
    UnitAt(f).status = statusEliminated;
    UnitAt(b).isGroupLeader = 1;
    ActiveSide = 1;
    struct Case {
        int from;
        bool leadersOnly;
        int next;
    };
    // From a, the next unit of the same group and side is d; c is passed over because of its side.
    // After d comes only the eliminated f, so the search ends with -1. Starting from -1 finds e,
    // the unit without a group. With leadersOnly the group no longer matters, so a leads to b.
    const Case cases[] = {
        {a, false, d},  {d, false, -1}, {a, true, b},   {b, true, -1},
        {-1, false, e}, {-1, true, b},  {c, false, -1}, {e, false, -1},
    };
    for (const Case& x : cases) {
        EXPECT_EQ(FindNextUnit(x.from, x.leadersOnly), x.next) << x.from << " " << x.leadersOnly;
    }
    EXPECT_EQ(FindFirstPlayerUnit(), a);
    ActiveSide = 2;
    EXPECT_EQ(FindFirstPlayerUnit(), c);
    // The first unit search also skips units that have not arrived, which leaves side 2 with none.
    UnitAt(c).status = statusNotArrived;
    EXPECT_EQ(FindFirstPlayerUnit(), -1);
}

TEST(UnitQueries, SideTotals) {
    BattleFixture battle(16, 9);
    const int a = battle.addUnit(1, 17);
    const int b = battle.addUnit(1, 18);
    const int c = battle.addUnit(1, 19);
    UnitAt(a).morale = 70;
    UnitAt(b).morale = 0;
    UnitAt(b).status = statusEliminated;
    UnitAt(c).morale = 51;
    UnitAt(c).status = statusNotArrived;
    EXPECT_EQ(CountActiveUnits(1), 1);
    // The sum is 70 + 0 + 51 = 121, and integer division by 3 gives 40. The active count above is
    // 1, since the eliminated and the not yet arrived unit are left out there.
    EXPECT_EQ(GetAverageMorale(1), 121 / 3);  // every status counts
    int sum = 0, count = 0;
    SumMorale(1, sum, count);
    EXPECT_EQ(sum, 121);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(HasPendingUnits(1));
    EXPECT_FALSE(HasPendingUnits(2));
    EXPECT_EQ(CountActiveUnits(2), 0);
    EXPECT_EQ(GetAverageMorale(2), 0);  // no units: no division
}

TEST(UnitQueries, ClearingTheMapMarks) {
    BattleFixture battle(16, 9);
    const int u = battle.addUnit(1, 17);
    // All seven marks are set before each call, because the two functions clear different sets of
    // them and a mark left at 0 would hide the difference.
    auto set = [u] {
        unit_struct& x = UnitAt(u);
        x.chargeTarget = x.fireTarget = x.underFire = x.groupChargeTarget = x.groupFireTarget =
            x.defenderMark = x.meleeTargetMark = 1;
    };
    set();
    ClearUnitMapFlags();
    // This is a reference to the live record, so the second comparison sees the marks as they are
    // after the second call.
    const unit_struct& x = UnitAt(u);
    EXPECT_EQ((std::array<int, 7>{x.chargeTarget, x.fireTarget, x.underFire, x.groupChargeTarget,
                                  x.groupFireTarget, x.defenderMark, x.meleeTargetMark}),
              (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
    set();
    // This one clears the fire target, both group targets and the melee mark, but leaves the
    // charge target, under-fire and defender marks standing.
    ClearUnitMarkers();
    EXPECT_EQ((std::array<int, 7>{x.chargeTarget, x.fireTarget, x.underFire, x.groupChargeTarget,
                                  x.groupFireTarget, x.defenderMark, x.meleeTargetMark}),
              (std::array<int, 7>{1, 0, 1, 0, 0, 1, 0}));
}

TEST(UnitQueries, NearestSpottedEnemyHex) {
    BattleFixture battle(16, 9);
    const int far = battle.addUnit(2, battle.hex(4, 12));
    const int near = battle.addUnit(2, battle.hex(4, 8));
    const int tie = battle.addUnit(2, battle.hex(8, 12));  // as far as the first
    EXPECT_EQ(FindNearestSpottedEnemyHex(1, battle.hex(4, 4)), -1);
    UnitAt(far).spotted = 1;
    UnitAt(tie).spotted = 1;
    // Both spotted enemies are 8 hexes away, and the one earlier in the unit list wins. When the
    // unit 4 hexes away is spotted too, it takes over.
    EXPECT_EQ(FindNearestSpottedEnemyHex(1, battle.hex(4, 4)), battle.hex(4, 12));
    UnitAt(near).spotted = 1;
    EXPECT_EQ(FindNearestSpottedEnemyHex(1, battle.hex(4, 4)), battle.hex(4, 8));
    // Side 2 has no enemy on this map, so there is nothing to find.
    EXPECT_EQ(FindNearestSpottedEnemyHex(2, battle.hex(4, 4)), -1);
}

}  // namespace
