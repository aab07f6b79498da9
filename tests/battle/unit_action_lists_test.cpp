/*
 * These tests follow three unit actions: going berserk, being allowed to change formation, and
 * listing group leaders from front to back. The berserk cases feed an exact series of random
 * draws, which fixes both the outcome and the order in which numbers are requested. The formation
 * case piles up reasons for refusal to show which one is reported first.
 */
#include "battle/unit_action_lists.h"

#include "battle/battle_records.h"
#include "battle/hex_geometry.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::ScriptedRandom;
constexpr auto kCrt = platform::RandomStream::Crt;

TEST(ActionTests, ABerserkUnitPicksARandomNeighbourWithoutAMoraleCheck) {
    support::BattleFixture battle(16, 9);
    const int first = battle.addUnit(2, battle.hex(3, 4));
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    const int second = battle.addUnit(2, GetNeighbourHex(dirS, battle.hex(4, 4)));
    UnitAt(unit).berserkTurns = 2;
    // Two enemies are adjacent, so each call draws once from a range of 2: 0 picks the northern
    // one and 1 the southern.
    ScriptedRandom random(kCrt, {{2, 0}, {2, 1}});
    EXPECT_EQ(TryGoBerserk(unit), first);
    EXPECT_EQ(TryGoBerserk(unit), second);
    // A unit that has already fought in this segment gets no target, even while berserk, and the
    // script has no draw left for this call.
    UnitAt(unit).meleesThisSegment = 1;
    EXPECT_EQ(TryGoBerserk(unit), -1);
}

TEST(ActionTests, AUnitThatFailsItsCheckGoesBerserk) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    const int enemy = battle.addUnit(2, GetNeighbourHex(dirN, battle.hex(4, 4)));
    UnitAt(unit).fatigue = 2;
    {
        // With this setup 59 keeps the unit calm and 60 below sends it berserk, so the two draws
        // mark the exact boundary.
        ScriptedRandom keepsHead(kCrt, {{100, 59}});
        EXPECT_EQ(TryGoBerserk(unit), -1);
    }
    // The first draw is the check. The last, from a range of 1, picks among the adjacent enemies
    // and is made even though there is just one.
    ScriptedRandom random(kCrt, {{100, 60}, {10, 3}, {3, 1}, {1, 0}});
    EXPECT_EQ(TryGoBerserk(unit), enemy);
    random.expectAllUsed();
    const unit_struct& u = UnitAt(unit);
    EXPECT_EQ(u.berserkTurns, 2);
    EXPECT_EQ(u.morale, 73);
    EXPECT_EQ(u.fatigue, 0);
    EXPECT_EQ(u.formation, formationNone);
}

TEST(ActionTests, FormationChangeRefusals) {
    support::BattleFixture battle(16, 9);
    const int g = battle.addGroup(1);
    const int unit = battle.addUnit(1, battle.hex(4, 4), g);
    battle.makeLeader(unit);
    EXPECT_EQ(CanChangeFormation(unit), 1);
    HexAt(UnitAt(unit).hexIndex).baseTerrain = battle.addTerrain("01 Wood", 2, 1, 3);
    EXPECT_EQ(CanChangeFormation(unit), -5);
    HexAt(UnitAt(unit).hexIndex).baseTerrain = battle.addTerrain("01 Rough", 2, 1, -1);
    EXPECT_EQ(CanChangeFormation(unit), -6);
    // The terrain goes back to open ground so that the refusal below can come only from the zone
    // entry.
    HexAt(UnitAt(unit).hexIndex).baseTerrain = 0;
    HexAt(UnitAt(unit).hexIndex).zocUnit[1] = 5;
    EXPECT_EQ(CanChangeFormation(unit), -7);
    // From here the earlier causes stay in place. The code must report -3 ahead of -7, then -2
    // ahead of -3, then -1 ahead of them all, so the order of the checks is part of the contract.
    UnitAt(unit).formationChanged = 1;
    EXPECT_EQ(CanChangeFormation(unit), -3);
    UnitAt(unit).commandingLeader = -1;
    EXPECT_EQ(CanChangeFormation(unit), -2);
    UnitAt(unit).status = statusDisrupted;
    EXPECT_EQ(CanChangeFormation(unit), -1);
}

TEST(ActionTests, LeadersAreListedFrontToBack) {
    support::BattleFixture battle(16, 9);
    std::vector<int> leaders;
    for (int column : {5, 5, 9}) {
        const int g = battle.addGroup(1);
        const int leader = battle.addUnit(1, battle.hex(leaders.size() + 1, column), g);
        // The row grows with the number of leaders, which keeps the two units in column 5 on
        // separate hexes.
        battle.makeLeader(leader);
        leaders.push_back(leader);
    }
    std::vector<int> out;
    EXPECT_EQ(ListGroupLeadersFrontToBack(1, out), 3);
    // For side 1 the higher column is the front, so column 9 leads. The two in column 5 tie, and
    // the later one comes first.
    EXPECT_EQ(out, (std::vector<int>{leaders[2], leaders[1], leaders[0]}));
    // A leader counts as its own leader in both lookups.
    EXPECT_EQ(GetGroupLeaderOfUnit(leaders[1]), leaders[1]);
    EXPECT_EQ(FindUnitLeader(leaders[1]), leaders[1]);
}

}  // namespace
