/*
 * Checks how a side picks whom to shoot, charge or fight, and from which hex. The first tests
 * cover the searches that choices rest on: nearest enemies, unit lists by weapon, and group
 * centres. The later ones compare scores with the odds that ResolveCloseCombat leaves in the
 * shared combatData record, often after an unrelated fight has filled that record, because a
 * choice must not depend on what was there before. Random draws are scripted or cycled so that the
 * expected numbers are exact.
 */
#include "battle/rules/target_choice.h"

#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace yrk;
using support::BattleFixture;
using support::kCrt;
using support::kEarlyHvyGun;
using support::kLightLance;
using support::kLongBow;
using support::ScriptedRandom;

TEST(TargetChoice, RangeToNearestEnemyAndLeaderHex) {
    BattleFixture battle(16, 9);
    const int west = battle.addUnit(1, battle.hex(4, 2));
    // With no enemy on the map the range is 99999, a value larger than any real range, whereas the
    // leader search answers -1.
    EXPECT_EQ(GetRangeToNearestEnemy(1, battle.hex(4, 2), -1), 99999);
    EXPECT_EQ(FindNearestEnemyLeaderHex(west), -1);
    const int group = battle.addGroup(2);
    const int near = battle.addUnit(2, battle.hex(4, 5));
    const int leader = battle.addUnit(2, battle.hex(4, 9), group);
    battle.makeLeader(leader);
    EXPECT_EQ(GetRangeToNearestEnemy(1, battle.hex(4, 2), -1), 3);
    // A group index limits the search to that group: the ungrouped enemy 3 columns away is passed
    // over for the leader at 9 - 2 = 7. With -1 any enemy counts.
    EXPECT_EQ(GetRangeToNearestEnemy(1, battle.hex(4, 2), group), 7);
    EXPECT_EQ(FindNearestEnemyLeaderHex(west), battle.hex(4, 9));
    UnitAt(leader).status = statusEliminated;
    // The other enemy is still there, but it leads no group, so the eliminated leader leaves
    // nothing to find.
    EXPECT_EQ(FindNearestEnemyLeaderHex(west), -1);
    EXPECT_EQ(GetRangeToNearestEnemy(2, battle.hex(4, 5), -1), 3);
    (void)near;
}

TEST(TargetChoice, SideListsSelectByWeaponStatusAndCommand) {
    BattleFixture battle(16, 9);
    const int group = battle.addGroup(1);
    const int leader = battle.addUnit(1, battle.hex(2, 2), group);
    const int bow = battle.addUnit(1, battle.hex(3, 2), group);
    const int gun = battle.addUnit(1, battle.hex(4, 2), group);
    const int firedBow = battle.addUnit(1, battle.hex(5, 2), group);
    const int loneGun = battle.addUnit(1, battle.hex(6, 2));
    battle.addUnit(2, battle.hex(6, 12));
    battle.makeLeader(leader);
    UnitAt(bow).missileWeapon = kLongBow;
    UnitAt(firedBow).missileWeapon = kLongBow;
    // A bow that has already used its opportunity fire drops out of the missile list.
    UnitAt(firedBow).opportunityFired = 1;
    UnitAt(gun).missileWeapon = kEarlyHvyGun;
    // This gun differs from the other only in having no group, which is what keeps it out of the
    // ready artillery.
    UnitAt(loneGun).missileWeapon = kEarlyHvyGun;
    // The stale 99 shows that the lists replace the contents of the vector rather than append to
    // it.
    std::vector<int> out = {99};
    EXPECT_EQ(ListSideMissileUnits(1, out), 1);
    EXPECT_EQ(out, std::vector<int>{bow});
    EXPECT_EQ(ListReadyArtilleryUnits(1, out), 1);
    EXPECT_EQ(out, std::vector<int>{gun});
    UnitAt(bow).status = statusRouted;
    EXPECT_EQ(ListSideMissileUnits(1, out), 0);
}

TEST(TargetChoice, GroupCentreAndOpposingGroup) {
    BattleFixture battle(16, 9);
    const int west = battle.addGroup(1);
    const int eastA = battle.addGroup(2);
    const int eastB = battle.addGroup(2);
    // West in rows 2..4, columns 2..4.
    battle.addUnit(1, battle.hex(2, 2), west);
    battle.addUnit(1, battle.hex(4, 4), west);
    // Units are numbered from 0 in the order they are added, so the bare indexes here and below
    // depend on that order: 0 and 1 are west, 2 and 3 eastA, 4 and 5 eastB.
    battle.makeLeader(0);
    // eastA has one unit in those rows, eastB two (one of them broken, which does not count).
    battle.addUnit(2, battle.hex(3, 10), eastA);
    battle.addUnit(2, battle.hex(7, 10), eastA);
    battle.makeLeader(2);
    battle.addUnit(2, battle.hex(2, 12), eastB);
    battle.addUnit(2, battle.hex(4, 12), eastB);
    battle.makeLeader(4);
    // The centre averages rows and columns separately: (2 + 4) / 2 is 3 for both.
    EXPECT_EQ(GetGroupCentreHex(west), battle.hex(3, 3));
    int enemy = -1;
    // West spans rows 2 to 4. Both eastB units lie in them but only the eastA unit in row 3 does,
    // so eastB wins by 2 to 1 and its centre is (3, 12).
    EXPECT_EQ(FindOpposingGroupCentre(west, enemy), battle.hex(3, 12));
    EXPECT_EQ(enemy, eastB);
    UnitAt(5).status = statusBroken;
    // One unit each is now left in the rows. The centre of eastA is (5, 10) because its unit in
    // row 7 still counts towards the centre, though not towards the match.
    EXPECT_EQ(FindOpposingGroupCentre(west, enemy), battle.hex(5, 10));  // ties: lowest index
    EXPECT_EQ(enemy, eastA);
    for (int u : {2, 3, 4}) {
        UnitAt(u).status = statusBroken;
    }
    EXPECT_EQ(FindOpposingGroupCentre(west, enemy), -1);
    EXPECT_EQ(enemy, -1);
}

// A West archer facing east in row 4, column 2, with East targets at path distances 5 and 1.
struct ArcherAndTargets {
    BattleFixture battle{16, 9};
    support::RecordingWindow window;
    int archer = battle.addUnit(1, battle.hex(4, 2));
    // The far target is added first and so has the lower index. Taking simply the first entry of
    // the target list would pick the wrong one.
    int far = battle.addUnit(2, battle.hex(4, 8));
    int near = battle.addUnit(2, battle.hex(4, 4));
    ArcherAndTargets() {
        UnitAt(archer).missileWeapon = kLongBow;
        UnitAt(archer).missileAmmo = 4;
        for (int u : {archer, far, near}) {
            UnitAt(u).formation = formationNone;
        }
    }
};

TEST(TargetChoice, FireTargetPrefersTheNearerTargetAndClearsTheMarks) {
    ArcherAndTargets f;
    ASSERT_EQ(GetUnitPathDistance(f.archer, f.far), 5);
    ASSERT_EQ(GetUnitPathDistance(f.archer, f.near), 1);
    // The script is empty: the choice between targets at different distances is expected to need
    // no draw.
    ScriptedRandom random(kCrt, {});
    EXPECT_EQ(ChooseFireTarget(f.archer), f.near);
    EXPECT_EQ(UnitAt(f.archer).fireTargets, (std::vector<int>{f.far, f.near}));
    // Neither target may keep a mark from the weighing, since underFire belongs to the battle
    // state and outlives the choice.
    EXPECT_EQ(UnitAt(f.near).underFire, 0);
    EXPECT_EQ(UnitAt(f.far).underFire, 0);
}

TEST(TargetChoice, NoFireTargetInShieldwallOrWithoutActionPoints) {
    for (int change = 0; change < 2; ++change) {
        ArcherAndTargets f;
        // A made-up entry tells an early refusal from a list that was built and came out empty.
        UnitAt(f.archer).fireTargets = {42};
        if (change == 0) {
            UnitAt(f.archer).formation = formationShieldwall;
        } else {
            UnitAt(f.archer).actionPointsLeft = 0;
        }
        EXPECT_EQ(ChooseFireTarget(f.archer), -1) << change;
        EXPECT_EQ(UnitAt(f.archer).fireTargets, std::vector<int>{42}) << "the list is not built";
    }
}

// The odds column of the attacker's fight against the defender with the attacker really
// standing on the hex; it is put back where it stood afterwards.
int OddsColumnFromHex(BattleFixture& battle, int attacker, int defender, int hex) {
    const int home = UnitAt(attacker).hexIndex;
    battle.moveUnit(attacker, hex);
    // The odds come back through the global combatData, which holds the latest fight until another
    // is resolved, so they can still be read after the attacker has been moved home.
    ResolveCloseCombat(false, attacker, defender, false, -1);
    battle.moveUnit(attacker, home);
    return combatData.oddsColumn;
}

TEST(TargetChoice, AttackHexScores) {
    BattleFixture battle(16, 9);
    support::RecordingWindow window;
    // The same roll is handed out again and again, so the score and the comparison fight work from
    // equal luck.
    support::CyclingRandom random(kCrt, {3});
    const int attacker = battle.addUnit(1, battle.hex(4, 2));
    const int enemyHex = battle.hex(4, 8);
    const int enemy = battle.addUnit(2, enemyHex);
    const int occupied = GetNeighbourHex(dirN, enemyHex);
    battle.addUnit(1, occupied);
    // Two refusals have their own values: -99 for a hex that is taken and -1 for one with no enemy
    // beside it.
    EXPECT_EQ(ScoreAttackHex(attacker, occupied), -99);
    EXPECT_EQ(ScoreAttackHex(attacker, battle.hex(7, 14)), -1);
    const int free = GetNeighbourHex(dirS, enemyHex);
    const int plain = ScoreAttackHex(attacker, free);
    // The base score is ten times the odds column less 20, so column 4 would give 20. The bonuses
    // below are added to it: 8 for a neighbouring friend and 5 for an objective.
    EXPECT_EQ(plain, 10 * OddsColumnFromHex(battle, attacker, enemy, free) - 20);
    battle.addUnit(1, GetNeighbourHex(dirS, free));
    EXPECT_EQ(ScoreAttackHex(attacker, free), plain + 8) << "a friend stands next to it";
    objectiveList.resize(1);
    objectiveList[0].hexIndex = free;
    EXPECT_EQ(ScoreAttackHex(attacker, free), plain + 8 + 5);
    // The objective list is global and would otherwise carry over into later tests.
    objectiveList.clear();
}

TEST(TargetChoice, AttackHexScoreIsTheFightAsFromThatHex) {
    struct Case {
        int defenderStrength;
        int groundModifier;  // of the candidate hex
        int weapon;          // 0: the fixture's
        bool attackerNextToHex;
    };
    const Case cases[] = {
        {20, 0, 0, false},  {5, 0, 0, false},  {60, 0, 0, false},
        {20, -3, 0, false}, {5, -6, 0, false}, {20, 0, kLightLance, false},
        {10, 0, 0, true},   {20, -3, 0, true},
    };
    std::vector<int> columns;
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        support::RecordingWindow window;
        support::CyclingRandom random(kCrt, {3});
        const int enemyHex = battle.hex(4, 8);
        const int hex = GetNeighbourHex(dirS, enemyHex);
        // In the adjacent cases the attacker itself stands beside the candidate hex. The expected
        // score has no bonus of 8, so a unit must not count as its own neighbouring friend.
        const int home = c.attackerNextToHex ? GetNeighbourHex(dirS, hex) : battle.hex(4, 2);
        const int attacker = battle.addUnit(1, home);
        const int enemy = battle.addUnit(2, enemyHex);
        UnitAt(enemy).strength = c.defenderStrength;
        if (c.weapon != 0) {
            UnitAt(attacker).combatWeapon = c.weapon;
        }
        UnitAt(attacker).segmentStartHex = home;
        if (c.groundModifier != 0) {
            HexAt(hex).baseTerrain = battle.addTerrain("02 Broken", 1, 1, c.groundModifier);
        }
        const int odds = OddsColumnFromHex(battle, attacker, enemy, hex);
        columns.push_back(odds);
        // A lopsided fight elsewhere is left in the combat record first.
        const int strong = battle.addUnit(1, battle.hex(0, 0));
        const int weak = battle.addUnit(2, GetNeighbourHex(dirS, battle.hex(0, 0)));
        // The unrelated fight has to end in another column than the one under test. It is normally
        // 80 against 2, and is turned round when the tested odds are already 7; the assertion
        // below confirms the difference.
        UnitAt(strong).strength = odds == 7 ? 2 : 80;
        UnitAt(weak).strength = odds == 7 ? 80 : 2;
        ResolveCloseCombat(false, strong, weak, false, -1);
        ASSERT_NE(combatData.oddsColumn, odds);
        EXPECT_EQ(ScoreAttackHex(attacker, hex), 10 * odds - 20)
            << c.defenderStrength << " " << c.groundModifier << " " << c.weapon << " "
            << c.attackerNextToHex;
        // Whatever the scoring does to judge the fight from another hex, units and hexes must
        // match again afterwards and the attacker must be back home.
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(UnitAt(attacker).hexIndex, home);
    }
    std::sort(columns.begin(), columns.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. Fewer than three
    // distinct columns would mean that the cases hardly vary the odds.
    EXPECT_GE(std::unique(columns.begin(), columns.end()) - columns.begin(), 3)
        << "the cases cover different odds";
}

TEST(TargetChoice, AttackHexScoreDoesNotDependOnEarlierFights) {
    BattleFixture battle(16, 9);
    support::RecordingWindow window;
    support::CyclingRandom random(kCrt, {3});
    const int attacker = battle.addUnit(1, battle.hex(4, 2));
    const int enemy = battle.addUnit(2, battle.hex(4, 8));
    const int hex = GetNeighbourHex(dirS, battle.hex(4, 8));
    // Two fights elsewhere with very different odds.
    const int strong = battle.addUnit(1, battle.hex(1, 12));
    const int weak = battle.addUnit(2, GetNeighbourHex(dirS, battle.hex(1, 12)));
    UnitAt(strong).strength = 80;
    UnitAt(weak).strength = 2;
    std::vector<int> scores;
    for (int earlier : {0, 1}) {
        // The roles are swapped on the second pass, so the record left behind goes from one
        // extreme to the other while the scored fight stays the same.
        ResolveCloseCombat(false, earlier == 0 ? strong : weak, earlier == 0 ? weak : strong, false,
                           -1);
        scores.push_back(ScoreAttackHex(attacker, hex));
    }
    EXPECT_EQ(scores[0], scores[1]);
    (void)enemy;
}

TEST(TargetChoice, AttackHexReadsTheZonesOfTheUnitsAsTheyStandNow) {
    struct Case {
        bool adjacentWhenZonesWereMarked;
        bool adjacentNow;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        BattleFixture battle(16, 9);
        support::RecordingWindow window;
        support::CyclingRandom random(kCrt, {3});
        const int home = battle.hex(4, 4);
        const int attacker = battle.addUnit(1, home);
        const int nextTo = GetNeighbourHex(dirNE, home);
        const int away = battle.hex(4, 8);
        const int enemy = battle.addUnit(2, c.adjacentWhenZonesWereMarked ? nextTo : away);
        // The zones are marked before the enemy moves, which makes the marks on the map out of
        // date on purpose. The choice has to follow the positions after the move.
        ComputeZonesOfControl();
        battle.moveUnit(enemy, c.adjacentNow ? nextTo : away);
        const int hex = ChooseAttackHex(attacker, -1);
        if (c.adjacentNow) {
            EXPECT_EQ(hex, -1) << "it stands in the enemy's zone";
        } else {
            EXPECT_GE(hex, 0);
            EXPECT_EQ(UnitAt(attacker).attackCandidates, std::vector<int>{enemy});
        }
    }
}

TEST(TargetChoice, ChargeTargetIsJudgedByTheFightAtTheEndOfTheCharge) {
    BattleFixture battle(30, 12);
    support::RecordingWindow window;
    support::CyclingRandom random(kCrt, {50});
    const int group = battle.addGroup(1);
    const int unit = battle.addUnit(1, battle.hex(6, 10), group);
    battle.makeLeader(unit);
    // The strong enemy has the lower index, so picking the weak one cannot come from list order.
    const int strong = battle.addUnit(2, battle.hex(6, 14));
    const int weak = battle.addUnit(2, battle.hex(8, 14));
    UnitAt(strong).strength = 80;
    UnitAt(weak).strength = 2;
    // Two lopsided fights elsewhere.
    const int a = battle.addUnit(1, battle.hex(0, 28));
    const int b = battle.addUnit(2, GetNeighbourHex(dirS, battle.hex(0, 28)));
    for (int u : {strong, weak, a, b}) {
        UnitAt(u).spotted = 1;
    }
    for (int earlier : {0, 1}) {
        UnitAt(a).strength = earlier == 0 ? 80 : 2;
        UnitAt(b).strength = earlier == 0 ? 2 : 80;
        ResolveCloseCombat(false, a, b, false, -1);
        // The path is new on each pass, so a route found in the first cannot satisfy the checks of
        // the second.
        std::vector<move_path_struct> path;
        EXPECT_EQ(ChooseChargeTarget(unit, path), weak) << earlier;
        // Both enemies qualify as charge targets, which leaves the expected fight to decide
        // between them.
        EXPECT_EQ(UnitAt(unit).chargeTargets, (std::vector<int>{strong, weak}));
        ASSERT_FALSE(path.empty());
        // The charge ends beside the target and not on its hex.
        EXPECT_TRUE(AreHexesAdjacent(path.back().hexIndex, UnitAt(weak).hexIndex));
    }
}

TEST(TargetChoice, MeleeTargetTakesTheBestScoreAndBreaksTiesWithARoll) {
    BattleFixture battle(16, 9);
    support::RecordingWindow window;
    const int attacker = battle.addUnit(1, battle.hex(4, 4));
    const int first = battle.addUnit(2, GetNeighbourHex(dirNE, battle.hex(4, 4)));
    const int second = battle.addUnit(2, GetNeighbourHex(dirSE, battle.hex(4, 4)));
    int behind = 7;
    {
        // Each preview draws its combat factor; the equal second does not replace the first.
        ScriptedRandom random(kCrt, {{8, 3}, {8, 3}, {100, 50}});
        EXPECT_EQ(ChooseMeleeTarget(attacker, behind), first);
        EXPECT_EQ(behind, 0);
        random.expectAllUsed();
    }
    {
        ScriptedRandom random(kCrt, {{8, 3}, {8, 3}, {100, 51}});
        EXPECT_EQ(ChooseMeleeTarget(attacker, behind), second);
    }
    UnitAt(first).isGroupLeader = 1;  // +2 for a leader
    {
        // The leader bonus breaks the tie, so the script holds just the two preview draws and no
        // deciding roll.
        ScriptedRandom random(kCrt, {{8, 3}, {8, 3}});
        EXPECT_EQ(ChooseMeleeTarget(attacker, behind), first);
    }
    battle.moveUnit(first, battle.hex(8, 12));
    battle.moveUnit(second, battle.hex(8, 14));
    EXPECT_EQ(ChooseMeleeTarget(attacker, behind), -1);
}

TEST(TargetChoice, EnemyGroupTargetCountsMeleeTargetsAndNearestEnemies) {
    BattleFixture battle(16, 9);
    support::RecordingWindow window;
    const int west = battle.addGroup(1);
    const int eastA = battle.addGroup(2);
    const int eastB = battle.addGroup(2);
    // The west units span rows 2 to 8, and each east group has one unit in those rows. That tie
    // makes eastA the opposing group, although eastB is nearest to more units.
    battle.addUnit(1, battle.hex(2, 4), west);
    for (int row = 6; row < 9; ++row) {
        battle.addUnit(1, battle.hex(row, 2), west);
    }
    battle.makeLeader(0);
    const int a = battle.addUnit(2, battle.hex(2, 7), eastA);
    battle.makeLeader(a);
    const int b = battle.addUnit(2, battle.hex(8, 4), eastB);
    battle.makeLeader(b);
    // Three units have eastB nearest (3); the leader has eastA nearest, which is also the
    // opposing group on the lowest index (1 + 5 + 1): eastA.
    ScriptedRandom random(kCrt, {});
    EXPECT_EQ(ChooseEnemyGroupTarget(west), eastA);
    for (int u : {a, b}) {
        UnitAt(u).status = statusRouted;
    }
    EXPECT_EQ(ChooseEnemyGroupTarget(west), -1);
}

}  // namespace
