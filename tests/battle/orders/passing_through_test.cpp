#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/sight.h"
#include "battle/orders/unit_movement.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/battle/equipment_indexes.h"

#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace yrk;
constexpr int kElite = 4;
using support::kLongBow;

// A weak West unit walks from the SE of its friend's hex through it to the hex north of it
// (water closes the way round); an Elite East unit SW of the friend's hex, facing east,
// counter-attacks it there. Depending on the draws the walker wins, routs and retreats,
// evades, or is destroyed on the friend's hex, and the winner may advance into that hex. A walker
// that leads a group has every selection of it on the friend's hex run the group's advance as a
// trial; as leader of another group its fall does not break the friend's.
enum class Walker { Follower, LeadsAnotherGroup, LeadsTheFriendsGroup };

struct WalkPastCounterAttack {
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    int west = battle.addGroup(1);
    int east = battle.addGroup(2);
    int friendHex = battle.hex(6, 10);
    int target = GetNeighbourHex(dirN, friendHex);
    int walker = battle.addUnit(1, GetNeighbourHex(dirSE, friendHex), west);
    int friendly = battle.addUnit(1, friendHex, west);
    int enemy = battle.addUnit(2, GetNeighbourHex(dirSW, friendHex), east);
    explicit WalkPastCounterAttack(bool evade, Walker role = Walker::Follower) {
        HexAt(GetNeighbourHex(dirNE, friendHex)).baseTerrain = battle.addTerrain("00 Water", 0);
        UnitAt(enemy).facing = 0;
        if (role == Walker::LeadsAnotherGroup) {
            GroupAt(west).members = {walker};
            const int other = battle.addGroup(1);
            battle.join(friendly, other);
            battle.makeLeader(walker);
            battle.makeLeader(battle.addUnit(1, battle.hex(1, 2), other));
        } else {
            battle.makeLeader(role == Walker::LeadsTheFriendsGroup
                                  ? walker
                                  : battle.addUnit(1, battle.hex(1, 2), west));
        }
        battle.makeLeader(battle.addUnit(2, battle.hex(1, 27), east));
        StandingOrders[1][0] = evade ? 1 : 3;
        StandingOrders[2][0] = 3;
        StandingOrders[2][1] = 1;  // counter-attack always
        UnitAt(walker).morale = 25;
        UnitAt(walker).strength = 6;
        UnitAt(walker).troopClass = 1;
        UnitAt(enemy).troopClass = kElite;
        UnitAt(enemy).strength = 30;
        ActiveSide = 1;
    }
    // An East archer to the west, facing east, that answers the walk with fire.
    int addArcherToTheWest() {
        const int archer = battle.addUnit(2, battle.hex(6, 6), east);
        UnitAt(archer).facing = 0;
        UnitAt(archer).missileWeapon = kLongBow;
        UnitAt(archer).missileAmmo = 4;
        UnitAt(archer).formation = formationNone;
        return archer;
    }
};

TEST(PassingThroughAFriend, WhateverBefallsTheWalkerTheFriendKeepsItsHex) {
    for (const auto& [evade, leads] : {std::pair{false, false}, std::pair{true, false},
                                       std::pair{false, true}, std::pair{true, true}}) {
        const Walker role = leads ? Walker::LeadsAnotherGroup : Walker::Follower;
        int unlucky = 0;
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            WalkPastCounterAttack f(evade, role);
            ComputeZonesOfControl();
            ASSERT_FALSE(IsInEnemyZoc(f.target, 1));
            platform::SeedRandom(seed);
            ComputeMovementRange(f.walker);
            MoveUnit(f.window, f.walker, f.target, 0, 1, 0);
            const unit_struct& w = UnitAt(f.walker);
            if (w.status <= 0 || w.hexIndex != f.target) {
                ++unlucky;
            }
            EXPECT_EQ(HexAt(f.friendHex).unitIndex, f.friendly)
                << "seed " << seed << evade << leads;
            EXPECT_EQ(UnitAt(f.friendly).hexIndex, f.friendHex)
                << "seed " << seed << evade << leads;
            EXPECT_TRUE(support::UnitsAndHexesAgree()) << "seed " << seed << evade << leads;
        }
        EXPECT_GT(unlucky, 10) << evade << leads;
    }
}

// A leader walks through a friend of its group; an archer to the west answers the steps with
// fire, and the selection of the leader after a shot runs its group's advance (westward, towards
// the East group, with nothing in the way) as a trial, which steps the leader off the friend's
// hex and back.
TEST(PassingThroughAFriend, AGroupLeaderShotAtOnTheFriendsHexLeavesTheFriendItsHex) {
    int shotOverTheFriend = 0;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        WalkPastCounterAttack f(false, Walker::LeadsTheFriendsGroup);
        f.battle.eliminate(f.enemy);
        f.addArcherToTheWest();
        for (int m : GroupAt(f.east).members) {
            if (UnitAt(m).isGroupLeader != 0) {
                f.battle.moveUnit(m, f.battle.hex(3, 4));
            }
        }
        UnitAt(f.walker).strength = 40;
        UnitAt(f.walker).morale = 90;
        ComputeZonesOfControl();
        platform::SeedRandom(seed);
        ComputeMovementRange(f.walker);
        MoveUnit(f.window, f.walker, f.target, 0, 1, 0);
        for (std::size_t i = 1; i < eventList.size(); ++i) {
            shotOverTheFriend +=
                eventList[i].eventType == static_cast<int>(EventType::MissileFire) &&
                        eventList[i - 1].params[1] == f.friendHex
                    ? 1
                    : 0;
        }
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << "seed " << seed;
        if (IsInGoodOrder(UnitAt(f.friendly))) {
            EXPECT_EQ(HexAt(f.friendHex).unitIndex, f.friendly) << "seed " << seed;
        }
    }
    EXPECT_GT(shotOverTheFriend, 10);
}

}  // namespace

namespace {

TEST(MoveUnit, AUnitRoutedOnItsWayStopsThere) {
    int routed = 0;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        WalkPastCounterAttack f(false);
        f.battle.eliminate(f.friendly);
        f.battle.eliminate(f.enemy);
        f.addArcherToTheWest();
        // A Disordered wagon near its group's break point routs at a disorder step, unhurt,
        // and a wagon never retreats.
        UnitAt(f.walker).strength = 40;
        UnitAt(f.walker).unitType = 3;
        UnitAt(f.walker).status = statusDisordered;
        UnitAt(f.walker).morale = 15;
        GroupAt(f.west).breakPoint = 40;
        UnitAt(f.walker).formation = formationNone;
        const int beyond = GetNeighbourHex(dirN, f.target);
        platform::SeedRandom(seed);
        ComputeMovementRange(f.walker);
        MoveUnit(f.window, f.walker, beyond, 0, 1, 0);
        const unit_struct& w = UnitAt(f.walker);
        if (w.status >= statusRouted && w.strengthLost == 0) {
            ++routed;
            // Nothing after the shot that routed it moves the wagon on.
            std::size_t shot = 0;
            for (std::size_t i = 0; i < eventList.size(); ++i) {
                if (eventList[i].eventType == static_cast<int>(EventType::MissileFire)) {
                    shot = i;
                }
            }
            for (std::size_t i = shot; i < eventList.size(); ++i) {
                EXPECT_NE(eventList[i].eventType, static_cast<int>(EventType::UnitMoved))
                    << "seed " << seed;
            }
            EXPECT_EQ(w.actionPointsLeft, 0) << "seed " << seed;
        }
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << "seed " << seed;
    }
    EXPECT_GT(routed, 0);
}

}  // namespace
