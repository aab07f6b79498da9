/*
 * Puts single units through moves, hex entry effects, caltrops and placement on a small map, then
 * checks what is left in the global battle records, the event log and a recording window. A test
 * builds a MarchingUnit, changes terrain, status or neighbours, and gives the order; ordinary
 * moves first need ComputeMovementRange, while direct ones do without it. Random results come from
 * a local CyclingRandom or ScriptedRandom that is not passed to the code under test, so it has to
 * be constructed before the call whose draws it decides. Many tests end with UnitsAndHexesAgree,
 * because a unit's hex and a hex's unit are stored separately and a move must change both.
 */
#include "battle/orders/unit_movement.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"
#include "battle/rules/combat_effects.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::CyclingRandom;
using support::kCrt;
using support::kEarlyHvyGun;
using support::ScriptedRandom;

// A West group leader in the middle of a 30 x 12 map of open ground, facing east, with ten
// action points; East is far away.
struct MarchingUnit {
    // Members are initialised in the order they are declared, and the group and the unit are
    // created through the battle, so the battle has to stay first.
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    int group = battle.addGroup(1);
    int unit = battle.addUnit(1, battle.hex(6, 10), group);
    MarchingUnit() {
        battle.makeLeader(unit);
        // Column 28 is eighteen columns from the unit in column 10, so this enemy plays no part in
        // short marches north.
        battle.addUnit(2, battle.hex(6, 28));
        ActiveSide = 1;
    }
    // Row numbers fall towards the north: north(3) is row 3 of column 10, and north(0) is the hex
    // the unit starts from. More than six steps would give a negative row.
    int north(int steps) const { return battle.hex(6 - steps, 10); }
    // Reads the destination hex, params[1], from the UnitMoved events in the order they were
    // logged. A hex entered twice therefore appears twice, and the starting hex appears only if
    // the unit comes back to it.
    std::vector<int> movedTo() const {
        std::vector<int> hexes;
        for (const replay_info_struct& e : eventList) {
            if (e.eventType == static_cast<int>(EventType::UnitMoved)) {
                hexes.push_back(e.params[1]);
            }
        }
        return hexes;
    }
    // Compares whole texts and looks through all the messages so far, so neither their order nor
    // other messages matter, but an earlier message can also satisfy a later check.
    bool said(const std::string& text) const {
        for (const auto& m : window.statusMessages) {
            if (m.text == text) {
                return true;
            }
        }
        return false;
    }
};

TEST(MoveUnit, WalksItsPathAndPaysItsCost) {
    MarchingUnit f;
    // The move below has 0 as its last argument and follows the range computed here, so this has
    // to come first, and after any change to the terrain.
    ComputeMovementRange(f.unit);
    MoveUnit(f.window, f.unit, f.north(3), 1, 1, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(f.movedTo(), (std::vector<int>{f.north(1), f.north(2), f.north(3)}));
    const unit_struct& u = UnitAt(f.unit);
    EXPECT_EQ(u.hexIndex, f.north(3));
    EXPECT_EQ(HexAt(f.north(3)).unitIndex, f.unit);
    // The hex left behind and a hex merely crossed both have to be empty again, or the map would
    // show the unit in several places.
    EXPECT_EQ(HexAt(f.north(0)).unitIndex, -1);
    EXPECT_EQ(HexAt(f.north(1)).unitIndex, -1);
    // Three hexes of open ground cost one point each, which leaves 7 of the 10.
    EXPECT_EQ(u.actionPointsLeft, 7);
    EXPECT_EQ(u.hasMoved, 1);
    EXPECT_EQ(SelectedUnit, f.unit);
    EXPECT_FALSE(movementInProgress);
    EXPECT_EQ(f.window.count("PlayUnitMoveSound"), 1);
}

// The added enemy stands in column 5, west of a unit that faces east. Two steps are not enough to
// make the unit turn about, three are, so the pair of cases brackets the limit.
TEST(MoveUnit, AfterALongMoveItTurnsToTheNearestEnemyBehindIt) {
    for (int steps : {2, 3}) {
        MarchingUnit f;
        // This enemy is five columns away, against eighteen for the one from the fixture, so it is
        // the nearest and decides the facing.
        f.battle.addUnit(2, f.battle.hex(3, 5));
        ComputeMovementRange(f.unit);
        MoveUnit(f.window, f.unit, f.north(steps), 0, 1, 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // Facing 0 is east and 1 the opposite direction.
        EXPECT_EQ(UnitAt(f.unit).facing, steps == 3 ? 1 : 0) << steps;
    }
}

TEST(MoveUnit, AMoveWithoutAPathDoesNothing) {
    MarchingUnit f;
    ComputeMovementRange(f.unit);
    // Selected by hand beforehand, so that the check below can tell that a refused move leaves the
    // selection alone.
    SelectedUnit = f.unit;
    // Column 25 is fifteen columns from the start, beyond what ten action points buy at one point
    // a hex, so there is no path to follow.
    MoveUnit(f.window, f.unit, f.battle.hex(6, 25), 1, 1, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(0));
    EXPECT_EQ(UnitAt(f.unit).actionPointsLeft, 10);
    EXPECT_EQ(SelectedUnit, f.unit);
    EXPECT_TRUE(eventList.empty());
    EXPECT_TRUE(f.window.calls.empty());
}

TEST(MoveUnit, PassingThroughAFriendLeavesItInItsHex) {
    MarchingUnit f;
    // A hex holds a single unit index. If the mover simply wrote itself in on arrival and cleared
    // the hex on leaving, the friend would vanish from the map although its own record still named
    // the hex.
    const int friendly = f.battle.addUnit(1, f.north(1), f.group);
    ComputeMovementRange(f.unit);
    MoveUnit(f.window, f.unit, f.north(2), 0, 0, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(HexAt(f.north(1)).unitIndex, friendly);
    EXPECT_EQ(UnitAt(friendly).hexIndex, f.north(1));
    EXPECT_EQ(HexAt(f.north(2)).unitIndex, f.unit);
}

TEST(MoveUnit, VeryRoughGroundStopsTheMoveWithLosses) {
    MarchingUnit f;
    // The -3 here and the -5 of the overlay together make the hex very rough. The Scrub of a later
    // test, with -4 and no overlay, only worsens disorder by a step.
    const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
    const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
    HexAt(f.north(2)).baseTerrain = bog;
    HexAt(f.north(2)).overlay[0] = mire;
    UnitAt(f.unit).formation = formationCloseOrder;
    // With a single value in the cycle every draw gives 99, so the test does not depend on how
    // many draws the move makes.
    CyclingRandom random(kCrt, {99});
    ComputeMovementRange(f.unit);
    MoveUnit(f.window, f.unit, f.north(3), 0, 1, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    const unit_struct& u = UnitAt(f.unit);
    // Three steps were ordered, but the bog is the second hex and the unit stays there.
    EXPECT_EQ(u.hexIndex, f.north(2));
    EXPECT_EQ(f.movedTo(), (std::vector<int>{f.north(1), f.north(2)}));
    EXPECT_EQ(u.status, statusDisordered);
    EXPECT_EQ(u.formation, formationNone);
    EXPECT_EQ(u.strengthLost, 3);
    // The halt takes all remaining points, not just the cost of the two hexes entered.
    EXPECT_EQ(u.actionPointsLeft, 0);
    // The message names the base terrain and not the overlay, although both make the ground rough.
    EXPECT_TRUE(f.said("Suffers losses entering 01 Bog"));
}

// The walk back from the friend's hex is logged hex by hex, as the replay and the net opponent
// show it.
TEST(MoveUnit, AHaltOnAFriendsHexEndsOnTheLastHexOfItsOwn) {
    // A unit halted by very rough ground in a hex that a friend occupies cannot stay there, so it
    // goes back along its path to the nearest hex without a friend, at worst the one it started
    // from.
    struct Case {
        // All three fields count steps north of the start: where friends stand, where the mover
        // ends, and the hexes it enters in order.
        std::vector<int> friendsNorth;
        int ends;
        std::vector<int> moves;
    };
    // In the first case the unit enters 1 and 2, is halted on the friend in 2 and goes back to 1.
    // In the second a friend also stands in 1, so the walk goes on to 0 and the log reads 1, 2, 1,
    // 0.
    const Case cases[] = {
        {{2}, 1, {1, 2, 1}},
        {{1, 2}, 0, {1, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        MarchingUnit f;
        const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
        const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
        HexAt(f.north(2)).baseTerrain = bog;
        HexAt(f.north(2)).overlay[0] = mire;
        std::vector<int> friends;
        for (int steps : c.friendsNorth) {
            friends.push_back(f.battle.addUnit(1, f.north(steps), f.group));
        }
        CyclingRandom random(kCrt, {99});
        ComputeMovementRange(f.unit);
        MoveUnit(f.window, f.unit, f.north(3), 0, 0, 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << c.ends;
        for (std::size_t i = 0; i < friends.size(); ++i) {
            // The mover crosses a friend's hex on the way out and perhaps again on the way back,
            // and must not displace anyone either time.
            EXPECT_EQ(HexAt(f.north(c.friendsNorth[i])).unitIndex, friends[i]) << c.ends;
        }
        EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(c.ends));
        EXPECT_EQ(HexAt(f.north(c.ends)).unitIndex, f.unit);
        std::vector<int> expected;
        for (int steps : c.moves) {
            expected.push_back(f.north(steps));
        }
        EXPECT_EQ(f.movedTo(), expected) << c.ends;
    }
}

TEST(MoveUnit, ADirectMoveKeepsItsActionPoints) {
    MarchingUnit f;
    // The last argument, 1, makes this a direct move: it needs no computed range and spends no
    // points, yet the unit still counts as having moved.
    MoveUnit(f.window, f.unit, f.north(1), 0, 0, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(1));
    EXPECT_EQ(UnitAt(f.unit).actionPointsLeft, 10);
    EXPECT_EQ(UnitAt(f.unit).hasMoved, 1);
}

TEST(MoveUnit, OccupyingAnEnemyStructureOrTheObjectiveIsAnnounced) {
    MarchingUnit f;
    const int enemyFort = f.battle.addStructure(2, f.north(1));
    const int ownFort = f.battle.addStructure(1, f.north(2));
    MoveUnit(f.window, f.unit, f.north(1), 0, 0, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(StructureAt(enemyFort).side, 1);
    EXPECT_TRUE(f.said(StructureAt(enemyFort).name + " occupied"));
    // The first move has already left an "occupied" message, so the search below starts after the
    // messages present now.
    const std::size_t before = f.window.statusMessages.size();
    MoveUnit(f.window, f.unit, f.north(2), 0, 0, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(StructureAt(ownFort).side, 1);
    for (std::size_t i = before; i < f.window.statusMessages.size(); ++i) {
        EXPECT_EQ(f.window.statusMessages[i].text.find("occupied"), std::string::npos);
    }
    // Index 0 is enough to make the hex an objective; zero does not mean "none" here.
    HexAt(f.north(3)).objectiveIndex = 0;
    MoveUnit(f.window, f.unit, f.north(3), 0, 0, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(f.said("Victory objective occupied"));
    // The count covers all three moves together, so the two forts and the objective lead to a
    // single refresh between them.
    EXPECT_EQ(f.window.count("RefreshTurnPanel"), 1);
}

TEST(MoveUnit, AUnitDestroyedOnItsWayPassesTheSelectionOn) {
    MarchingUnit f;
    const int other = f.battle.addUnit(1, f.battle.hex(2, 2), f.group);
    const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
    const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
    HexAt(f.north(1)).baseTerrain = bog;
    HexAt(f.north(1)).overlay[0] = mire;
    // The same ground and draws cost 3 strength points in the earlier test, which is all this unit
    // has, so it is eliminated in the first hex of its path.
    UnitAt(f.unit).strength = 3;
    CyclingRandom random(kCrt, {99});
    ComputeMovementRange(f.unit);
    MoveUnit(f.window, f.unit, f.north(3), 0, 1, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.unit).status, statusEliminated);
    EXPECT_EQ(HexAt(f.north(1)).unitIndex, -1);
    EXPECT_EQ(FindFirstPlayerUnit(), other);
    // The unit that was ordered to move can no longer be selected, so the selection goes to the
    // first remaining unit of the player.
    EXPECT_EQ(SelectedUnit, other);
}

// A move that loses the unit on its way, whatever selection follows: the zones it held where it
// set out go with it.
TEST(MoveUnit, TheZonesOfAUnitDestroyedOnItsWayGoWithIt) {
    for (int reselect : {0, 1}) {
        MarchingUnit f;
        const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
        const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
        HexAt(f.north(2)).baseTerrain = bog;
        HexAt(f.north(2)).overlay[0] = mire;
        UnitAt(f.unit).strength = 3;
        ComputeZonesOfControl();
        // Without this the check for -1 after the move would prove nothing, as the hex might never
        // have been in the unit's zone. The bog lies one hex further on, so the unit is lost away
        // from the place where these zones were set.
        ASSERT_EQ(ZocUnitOfSide(f.north(1), 1), f.unit);
        support::CyclingRandom random(kCrt, {99});
        ComputeMovementRange(f.unit);
        MoveUnit(f.window, f.unit, f.north(3), 0, reselect, 0);
        ASSERT_EQ(UnitAt(f.unit).status, statusEliminated) << reselect;
        EXPECT_EQ(ZocUnitOfSide(f.north(1), 1), -1) << reselect;
        EXPECT_TRUE(support::ZonesOfControlAreFresh()) << reselect;
    }
}

TEST(ApplyHexEntryEffects, RoughGroundWorsensDisorderOneStep) {
    struct Case {
        int status;
        int expected;
        std::string message;
        // Delay and line are how the window was told to show the message.
        int delay;
        int line;
        int change;
    };
    // The reported change follows the new status: 1 for becoming Disrupted, 2 for becoming
    // Disordered, 0 when nothing changes. Rough ground does not push a unit beyond Disordered.
    for (const Case& c :
         {Case{statusReady, statusDisrupted, "Disrupted by 01 Scrub", 1, 1, 1},
          Case{statusDisrupted, statusDisordered, "Disordered by 01 Scrub", 0, -1, 2},
          Case{statusDisordered, statusDisordered, "", 0, 0, 0}}) {
        MarchingUnit f;
        HexAt(f.north(0)).baseTerrain = f.battle.addTerrain("01 Scrub", 2, 1, -4);
        UnitAt(f.unit).status = c.status;
        // Both outputs start at -1, a value the function is not expected to return, so an output
        // it failed to write would not pass for 0.
        int change = -1;
        int halt = -1;
        ApplyHexEntryEffects(f.window, f.unit, 0, change, halt);
        EXPECT_EQ(UnitAt(f.unit).status, c.expected) << c.status;
        EXPECT_EQ(halt, 0);
        EXPECT_EQ(change, c.change) << c.status;
        if (c.message.empty()) {
            EXPECT_TRUE(f.window.statusMessages.empty());
            // The last case has no message, so its delay and line are placeholders that are not
            // compared.
            continue;
        }
        ASSERT_EQ(f.window.statusMessages.size(), 1u);
        EXPECT_EQ(f.window.statusMessages[0].text, c.message);
        EXPECT_EQ(f.window.statusMessages[0].delay, c.delay);
        EXPECT_EQ(f.window.statusMessages[0].line, c.line);
    }
}

TEST(ApplyHexEntryEffects, AHeavyGunKeepsItsFormationOnVeryRoughGround) {
    MarchingUnit f;
    UnitAt(f.unit).missileWeapon = kEarlyHvyGun;
    UnitAt(f.unit).formation = formationUnLimbered;
    const int cliff = f.battle.addStructure(1, f.north(0));
    // A structure's modifier of -7 makes even open ground very rough. The message still names the
    // base terrain, 01 Open.
    StructureAt(cliff).defenceModifier = -7;
    CyclingRandom random(kCrt, {99});
    int change = 0;
    int halt = 0;
    ApplyHexEntryEffects(f.window, f.unit, 0, change, halt);
    // Other units lose their formation here, as the Close Order unit in the bog does; the gun
    // keeps its own but is still disordered and halted.
    EXPECT_EQ(UnitAt(f.unit).formation, formationUnLimbered);
    EXPECT_EQ(UnitAt(f.unit).status, statusDisordered);
    EXPECT_EQ(halt, 1);
    EXPECT_TRUE(f.said("Suffers losses entering 01 Open"));
}

TEST(ApplyHexEntryEffects, AChargeSkipsTerrainMoraleAndTheCounterAttack) {
    for (int charging : {0, 1}) {
        MarchingUnit f;
        // The last argument is the change in morale on entry: 4 gives a gain here, and -5 gives a
        // loss in the Gallows test.
        HexAt(f.north(0)).overlay[0] = f.battle.addTerrain("08 Shrine", 0, 0, 0, 0, 4);
        const int enemy = f.battle.addUnit(2, GetNeighbourHex(dirNE, f.north(0)));
        // The first index is the side, so this order belongs to the enemy placed next to the unit.
        StandingOrders[2][1] = 1;
        UnitAt(f.unit).morale = 50;
        CyclingRandom random(kCrt, {50});
        int change = 0;
        int halt = 0;
        ApplyHexEntryEffects(f.window, f.unit, charging, change, halt);
        // Either trace counts as an attack, a melee on record or spent action points, so the test
        // does not depend on how the counter-attack turns out.
        const bool attacked =
            UnitAt(enemy).meleesThisSegment > 0 || UnitAt(enemy).actionPointsLeft == 0;
        EXPECT_EQ(attacked, charging == 0) << charging;
        EXPECT_EQ(f.said("Morale gain passing thru 08 Shrine"), charging == 0) << charging;
    }
}

TEST(ApplyTerrainMorale, ALossTestsMoraleAndMayDisrupt) {
    struct Case {
        int draw;
        std::string text;
        int status;
    };
    for (const Case& c : {Case{1, "Morale loss passing thru 08 Gallows", statusReady},
                          Case{100, "Disrupted by 08 Gallows", statusDisrupted}}) {
        MarchingUnit f;
        HexAt(f.north(0)).overlay[0] = f.battle.addTerrain("08 Gallows", 0, 0, 0, 0, -5);
        UnitAt(f.unit).isGroupLeader = 0;
        // With no leader of its own and none in command, the unit takes the morale test alone.
        UnitAt(f.unit).commandingLeader = -1;
        // A scripted draw is a range and a zero-based result, so a roll of 1 is written as 0 and a
        // roll of 100 as 99.
        ScriptedRandom random(kCrt, {{100, c.draw - 1}});
        ApplyTerrainMorale(f.window, f.unit);
        random.expectAllUsed();
        // The loss of 5 from 60 applies whether or not the test is passed; the test decides only
        // about the disruption.
        EXPECT_EQ(UnitAt(f.unit).morale, 55);
        EXPECT_EQ(UnitAt(f.unit).status, c.status);
        ASSERT_EQ(f.window.statusMessages.size(), 1u);
        EXPECT_EQ(f.window.statusMessages[0].text, c.text);
    }
}

TEST(ApplyCaltrops, OutcomesAndTheirUseUp) {
    struct Case {
        const char* name;
        bool gun;
        // The first draw picks the effect on an ordinary unit, and a second decides whether the
        // caltrops are used up: 50 leaves them, 51 removes them. A gun is halted without the first
        // draw, so its single draw is the one for the caltrops.
        std::vector<ScriptedRandom::Draw> draws;
        bool usedUp;
        std::string message;
    };
    const Case cases[] = {
        {"no effect", false, {{100, 32}}, false, ""},
        {"disrupted, caltrops stay", false, {{100, 40}, {100, 50}}, false, "Disrupted by caltrops"},
        {"disrupted, caltrops used up",
         false,
         {{100, 40}, {100, 51}},
         true,
         "Disrupted by caltrops"},
        {"gun halted", true, {{100, 51}}, true, "Halted by caltrops"},
        {"gun halted, caltrops stay", true, {{100, 0}}, false, "Halted by caltrops"},
    };
    for (const Case& c : cases) {
        MarchingUnit f;
        if (c.gun) {
            UnitAt(f.unit).missileWeapon = kEarlyHvyGun;
        }
        // A symbol of 0 or more means that caltrops lie in the hex; a negative one means that
        // there are none.
        HexAt(f.north(0)).caltropsSymbol = 9;
        ScriptedRandom random(kCrt, c.draws);
        ApplyCaltrops(f.window, f.unit);
        // This also fixes the number of draws: with no effect there is no second draw, and the
        // caltrops stay.
        random.expectAllUsed();
        EXPECT_EQ(HexAt(f.north(0)).caltropsSymbol < 0, c.usedUp) << c.name;
        EXPECT_EQ(UnitAt(f.unit).strengthLost, 0) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(f.window.statusMessages.empty()) << c.name;
        } else {
            EXPECT_TRUE(f.said(c.message)) << c.name;
        }
    }
}

TEST(ApplyCaltrops, ALossAlwaysUsesThemUp) {
    MarchingUnit f;
    HexAt(f.north(0)).caltropsSymbol = 9;
    // A 70 leads to a loss where 40 only disrupted. The 0 after it would leave the caltrops lying
    // in the gun case above, yet here they are gone.
    CyclingRandom random(kCrt, {70, 0});
    ApplyCaltrops(f.window, f.unit);
    EXPECT_EQ(HexAt(f.north(0)).caltropsSymbol, -1);
    EXPECT_EQ(UnitAt(f.unit).strengthLost, 3);
    EXPECT_EQ(UnitAt(f.unit).formation, formationNone);
    ASSERT_FALSE(eventList.empty());
    EXPECT_EQ(eventList.back().eventType, static_cast<int>(EventType::Caltrops));
    // The third parameter of the event carries the strength lost.
    EXPECT_EQ(eventList.back().params[2], 3);
    EXPECT_EQ(eventList.back().soundId, 5);
    EXPECT_TRUE(f.said("Suffers loss from caltrops"));
}

TEST(PlaceUnit, MovesOnlyOntoAFreeHex) {
    MarchingUnit f;
    const int blocker = f.battle.addUnit(1, f.north(2));
    // The blocker belongs to the same side, and the hex is refused all the same: nothing moves and
    // nothing is redrawn.
    PlaceUnit(f.window, f.unit, f.north(2), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(0));
    EXPECT_EQ(HexAt(f.north(2)).unitIndex, blocker);
    EXPECT_EQ(f.window.redraws, 0);
    PlaceUnit(f.window, f.unit, f.north(1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(1));
    EXPECT_EQ(HexAt(f.north(1)).unitIndex, f.unit);
    EXPECT_EQ(HexAt(f.north(0)).unitIndex, -1);
    // Placement is not a move: it costs no points and logs no event, so a replay does not show it.
    EXPECT_EQ(UnitAt(f.unit).actionPointsLeft, 10);
    EXPECT_TRUE(eventList.empty());
    EXPECT_EQ(f.window.redraws, 1);
}

}  // namespace

// Stands outside the unnamed namespace, whose names, with the using-directives in it, remain
// visible in the rest of this source file.
TEST(ApplyHexEntryEffects, VeryRoughGroundTakesTheWorseOfTheStatusAndDisordered) {
    for (int status : {statusReady, statusDisordered, statusRouted, statusBroken}) {
        MarchingUnit f;
        HexAt(f.north(0)).baseTerrain = f.battle.addTerrain("01 Bog", 1, 1, -3);
        HexAt(f.north(0)).overlay[0] = f.battle.addTerrain("08 Mire", 0, 0, -5);
        UnitAt(f.unit).status = status;
        CyclingRandom random(kCrt, {99});
        int change = 0, halt = 0;
        ApplyHexEntryEffects(f.window, f.unit, 0, change, halt);
        // Taking the maximum relies on the status values rising as the state gets worse. A routed
        // or broken unit must not be improved to Disordered by entering a bog.
        EXPECT_EQ(UnitAt(f.unit).status, std::max(status, static_cast<int>(statusDisordered)))
            << status;
        EXPECT_EQ(halt, 1) << status;
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << status;
    }
}

TEST(ApplyHexEntryEffects, AUnitNoLongerOnTheMapGetsNoEntryEffects) {
    MarchingUnit f;
    HexAt(f.north(0)).baseTerrain = f.battle.addTerrain("01 Bog", 1, 1, -3);
    HexAt(f.north(0)).overlay[0] = f.battle.addTerrain("08 Mire", 0, 0, -5);
    f.battle.eliminate(f.unit);
    // An empty script says that the call is expected to draw nothing.
    ScriptedRandom random(kCrt, {});
    int change = -1, halt = -1;
    ApplyHexEntryEffects(f.window, f.unit, 0, change, halt);
    EXPECT_EQ(UnitAt(f.unit).status, statusEliminated);
    EXPECT_EQ(UnitAt(f.unit).strengthLost, 0);
    // The output is set to 0 even though the effects are skipped, so a caller does not read a
    // stale value.
    EXPECT_EQ(change, 0);
    EXPECT_TRUE(eventList.empty());
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(MoveUnit, AMoveInsideAnotherOrderLeavesTheOuterOrdersFlagsSet) {
    struct Case {
        const char* name;
        // Points at a global flag, which lets one loop body set, check and clear each of the three
        // in turn. Clearing it at the end keeps it out of the next case.
        bool* flag;
    };
    for (const Case& c : {Case{"a group step moving its units", &movementInProgress},
                          Case{"a charge under way", &selectionInProgress},
                          Case{"a group order", &groupActionInProgress}}) {
        MarchingUnit f;
        gameSettings.BattleState = 1;
        *c.flag = true;
        MoveUnit(f.window, f.unit, f.north(1), 0, 1, 1);  // the advance into a beaten hex
        EXPECT_EQ(UnitAt(f.unit).hexIndex, f.north(1)) << c.name;
        // A nested move that cleared the flag on finishing would tell the outer order that it was
        // over while it was still running.
        EXPECT_TRUE(*c.flag) << c.name;
        *c.flag = false;
    }
}
