#include "battle/battle_records.h"
#include "battle/event_log.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/movement_range.h"
#include "battle/sight.h"
#include "battle/unit_movement.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"

#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
constexpr int kElite = 4;

// A weak West unit walks from the SE of its friend's hex through it to the hex north of it
// (water closes the way round); an Elite East unit SW of the friend's hex, facing east,
// counter-attacks it there. Depending on the draws the walker wins, routs and retreats,
// evades, or is destroyed on the friend's hex, and the winner may advance into that hex.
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
    explicit WalkPastCounterAttack(bool evade) {
        HexAt(GetNeighbourHex(dirNE, friendHex)).baseTerrain = battle.addTerrain("00 Water", 0);
        UnitAt(enemy).facing = 0;
        battle.makeLeader(battle.addUnit(1, battle.hex(1, 2), west));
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
};

TEST(PassingThroughAFriend, WhateverBefallsTheWalkerTheFriendKeepsItsHex) {
    for (bool evade : {false, true}) {
        int unlucky = 0;
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            WalkPastCounterAttack f(evade);
            ComputeZonesOfControl();
            ASSERT_FALSE(IsInEnemyZoc(f.target, 1));
            platform::SeedRandom(seed);
            ComputeMovementRange(f.walker);
            MoveUnit(f.window, f.walker, f.target, 0, 1, 0);
            const unit_struct& w = UnitAt(f.walker);
            if (w.status <= 0 || w.hexIndex != f.target) {
                ++unlucky;
            }
            EXPECT_EQ(HexAt(f.friendHex).unitIndex, f.friendly) << "seed " << seed << evade;
            EXPECT_EQ(UnitAt(f.friendly).hexIndex, f.friendHex) << "seed " << seed << evade;
            EXPECT_TRUE(support::UnitsAndHexesAgree()) << "seed " << seed << evade;
        }
        EXPECT_GT(unlucky, 10) << evade;
    }
}

}  // namespace
