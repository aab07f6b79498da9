/*
 * Gives orders to units and battle groups, from formation changes and rallies to facing, resupply
 * and the choice of an objective seeker, and checks the records, the event log and the window
 * afterwards. Small fixtures set up a group or a routed unit in the global battle state, a test
 * adjusts it, and a scripted random source decides the morale and rally draws. The script has to
 * be in place before the order is given, and expectAllUsed then shows that the order made as many
 * checks as intended. The zone tests compare snapshots taken before and after an order with a full
 * recomputation, since an order must leave the zones up to date by itself.
 */
#include "battle/orders/unit_orders.h"

#include "battle/state/battle_records.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "battle/rules/supply.h"
#include "battle/rules/unit_action_lists.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/morale_draws.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"
#include "battle/rules/rally_surrender.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using namespace yrk;
using support::ScriptedRandom;
using Script = std::vector<ScriptedRandom::Draw>;
using support::kCrt;
// Each constant is the scripted draw for one morale check, so the length of a script tells how
// many checks an order is expected to make.
constexpr auto kPass = support::kMoralePass;
constexpr auto kFail = support::kMoraleFail;

// A West battle group in column 5 of a 20 x 12 map: members in rows 2, 3, ..., the leader
// last, every one Ready in Open Order with morale 60 and commanded by the leader.
struct FormationGroup {
    support::BattleFixture battle{20, 12};
    support::RecordingWindow window;
    int group;
    std::vector<int> members;
    int leader;
    // Units are numbered in the order they are created: the members get 0 to count - 1 and the
    // leader gets count. The expected texts, such as "West Unit 1", depend on this.
    explicit FormationGroup(int count) {
        group = battle.addGroup(1);
        for (int i = 0; i < count; ++i) {
            members.push_back(battle.addUnit(1, battle.hex(2 + i, 5), group));
        }
        leader = battle.addUnit(1, battle.hex(2 + count, 5), group);
        battle.makeLeader(leader);
        // The units here are ordered into the first entry. Tests that need another formation
        // overwrite entry 0 and leave the rest.
        GroupAt(group).formationOrder = {formationSquare, formationWedge, formationOpenOrder,
                                         formationUnLimbered};
    }
    // Calling back() on an empty log is undefined, so this may be used only after an order that
    // has logged something.
    const replay_info_struct& lastEvent() const { return eventList.back(); }
};

TEST(ChangeFormation, ObeyedGroupOrderGivesEachUnitTheFormationItCanTake) {
    FormationGroup f(2);
    UnitAt(f.members[1]).troopClass = 1;  // Militia cannot form a square
    // One check for each of the two members and the leader.
    ScriptedRandom random(kCrt, {kPass, kPass, kPass});
    EXPECT_EQ(ChangeFormation(f.window, f.group, -1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(UnitAt(f.members[0]).formation, formationSquare);
    // The Militia unit falls back to Close Order, which is not among the group's listed
    // formations, and still counts as having obeyed.
    EXPECT_EQ(UnitAt(f.members[1]).formation, formationCloseOrder);
    EXPECT_EQ(UnitAt(f.leader).formation, formationSquare);
    for (int unit : {f.members[0], f.members[1], f.leader}) {
        // The mark is 1 after a change, 0 when the unit did not change and -1 after a refusal, as
        // the following tests show.
        EXPECT_EQ(UnitAt(unit).formationChanged, 1);
        EXPECT_EQ(UnitAt(unit).actionPointsLeft, 0);
    }
    EXPECT_EQ(GroupAt(f.group).holding, 1);
    // This is set by a group order only; it stays 0 when the order shrinks to one for the leader
    // alone.
    EXPECT_EQ(GroupAt(f.group).GroupLastAction, 6);
    ASSERT_EQ(eventList.size(), 1u);
    EXPECT_EQ(f.lastEvent().eventType, 7);
    // A group's event is logged under its leader.
    EXPECT_EQ(f.lastEvent().params[0], f.leader);
    EXPECT_EQ(f.lastEvent().text, "West Group 0 Formation Change 100%");
    EXPECT_EQ(f.lastEvent().soundId, 32);
}

TEST(ChangeFormation, GroupMessageGivesTheShareInFormationAfterwards) {
    FormationGroup f(4);
    GroupAt(f.group).formationOrder[0] = formationCloseOrder;
    UnitAt(f.members[2]).actionPointsLeft = 0;  // may not change, stays in Open Order
    ScriptedRandom random(kCrt, {kPass, kPass, kPass, kPass, kPass});
    EXPECT_EQ(ChangeFormation(f.window, f.group, -1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.members[2]).formation, formationOpenOrder);
    EXPECT_EQ(UnitAt(f.members[2]).formationChanged, 0);
    // Four of the five units, leader included, end in Close Order, and 4 / 5 gives 80%. The unit
    // without points counts in the total although it could not change.
    EXPECT_EQ(f.lastEvent().text, "West Group 0 Formation Change 80%");
}

TEST(ChangeFormation, UnitAlreadyInItsFormationRestsWithoutAnEvent) {
    FormationGroup f(1);
    unit_struct& u = UnitAt(f.members[0]);
    GroupAt(f.group).formationOrder[0] = formationOpenOrder;
    u.status = statusDisrupted;  // a rested unit that did not act improves a step
    u.fatigue = 1;
    // Two draws are expected: the morale check for the order, then one with a range of 3 while the
    // unit rests.
    ScriptedRandom random(kCrt, {kPass, {3, 1}});
    // The group comes first and the unit second, and -1 stands for the one not meant. This is
    // therefore an order to a single unit.
    EXPECT_EQ(ChangeFormation(f.window, -1, f.members[0]), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(u.formation, formationOpenOrder);
    // The unit ends in the formation that was ordered but did not change into it, so it is not
    // marked as changed. It still spends its points and loses its fatigue.
    EXPECT_EQ(u.formationChanged, 0);
    EXPECT_EQ(u.actionPointsLeft, 0);
    EXPECT_EQ(u.fatigue, 0);
    EXPECT_TRUE(eventList.empty());
}

TEST(ChangeFormation, GroupReducedToItsLeaderIsAUnitOrderForTheLeader) {
    FormationGroup f(1);
    // With its one member gone the group consists of the leader only, and the order is handled as
    // a unit order: one check, a unit's message, and no mark on the group.
    f.battle.eliminate(f.members[0]);
    GroupAt(f.group).formationOrder[0] = formationCloseOrder;
    ScriptedRandom random(kCrt, {kPass});
    EXPECT_EQ(ChangeFormation(f.window, f.group, -1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.leader).formation, formationCloseOrder);
    EXPECT_EQ(GroupAt(f.group).holding, 0);
    EXPECT_EQ(GroupAt(f.group).GroupLastAction, 0);
    ASSERT_EQ(eventList.size(), 1u);
    EXPECT_EQ(f.lastEvent().params[0], f.leader);
    // The leader is unit 1 because the eliminated member took number 0.
    EXPECT_EQ(f.lastEvent().text, "West Unit 1 Formation Change: Close Order");
}

TEST(ChangeFormation, RefusedOrderSpendsThePointsAndBarsAnotherChange) {
    struct Case {
        bool groupOrder;
        Script draws;
        std::string text;
        // Expected in params[1] of the event, which tells a group's refusal from a unit's.
        int groupFlag;
        int holding;
    };
    // In the group case both members fail and the leader passes, and the whole group refuses, so
    // the leader's own success does not let it change alone.
    const Case cases[] = {
        {false, {kFail}, "West Unit 0 fails formation change order.", 0, 0},
        {true, {kFail, kFail, kPass}, "West Group 0 fails formation change order.", 1, 1},
    };
    for (const Case& c : cases) {
        FormationGroup f(2);
        ScriptedRandom random(kCrt, c.draws);
        EXPECT_EQ(ChangeFormation(f.window, c.groupOrder ? f.group : -1,
                                  c.groupOrder ? -1 : f.members[0]),
                  0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        random.expectAllUsed();
        // The leader comes last in the group's list, so touched.back() is the unit named in the
        // event in both cases.
        const std::vector<int> touched =
            c.groupOrder ? std::vector<int>{f.members[0], f.members[1], f.leader}
                         : std::vector<int>{f.members[0]};
        for (int unit : touched) {
            EXPECT_EQ(UnitAt(unit).formation, formationOpenOrder);
            // A refusal is marked with -1 rather than 0, so that it can be told apart from a unit
            // that has not tried yet.
            EXPECT_EQ(UnitAt(unit).formationChanged, -1);
            EXPECT_EQ(UnitAt(unit).actionPointsLeft, 0);
        }
        EXPECT_EQ(GroupAt(f.group).holding, c.holding);
        ASSERT_EQ(eventList.size(), 1u);
        EXPECT_EQ(f.lastEvent().eventType, 7);
        EXPECT_EQ(f.lastEvent().params[0], touched.back());
        EXPECT_EQ(f.lastEvent().params[1], c.groupFlag);
        EXPECT_EQ(f.lastEvent().text, c.text);
        EXPECT_EQ(f.lastEvent().soundId, 8);
    }
}

TEST(ChangeFormation, NobodyToObeyIsAFailureWithoutDraws) {
    FormationGroup f(1);
    for (int unit : {f.members[0], f.leader}) {
        UnitAt(unit).status = statusRouted;
    }
    // Routed units are not asked at all, so the script is empty. The order fails without a morale
    // check and without an event, unlike a refusal, which is logged.
    ScriptedRandom random(kCrt, {});
    EXPECT_EQ(ChangeFormation(f.window, f.group, -1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    // Neither a group nor a unit is named, which must also end as a plain failure.
    EXPECT_EQ(ChangeFormation(f.window, -1, -1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(eventList.empty());
}

TEST(MoraleCeiling, IsAQuarterAboveBaseMoraleAndAtMost120) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(2, 2));
    // A quarter more than 100 is 125, which the limit cuts to 120. For 90 it is 112.5 and for 70
    // it is 87.5, and both lose the fraction.
    for (auto [base, ceiling] : {std::pair{100, 120}, {90, 112}, {70, 87}, {0, 0}}) {
        UnitAt(unit).baseMorale = base;
        EXPECT_EQ(GetMaxMorale(unit), ceiling) << base;
    }
}

// A routed West unit in row 4, column 8, with an East unit in column 12.
struct RoutedUnit {
    support::BattleFixture battle{20, 12};
    support::RecordingWindow window;
    int unit;
    int enemy;
    RoutedUnit() {
        unit = battle.addUnit(1, battle.hex(4, 8));
        enemy = battle.addUnit(2, battle.hex(4, 12));
        unit_struct& u = UnitAt(unit);
        u.status = statusRouted;
        u.baseMorale = 90;
        // Far below the base of 90, so that a rally has to raise the morale visibly.
        u.morale = 10;
        u.visible = 1;
    }
    // Looks the unit up again on each call, as tests add further units after the fixture has been
    // built.
    unit_struct& u() { return UnitAt(unit); }
};

TEST(RallyUnit, RalliedUnitIsDisruptedWithThreeQuartersOfItsBaseMorale) {
    RoutedUnit f;
    f.u().facing = 1;  // its back to the enemy
    f.u().commandingLeader = -1;
    // With no leader in command the draw alone has to be good enough: 9 rallies the unit, while 99
    // in the tests below does not.
    ScriptedRandom random(kCrt, {{100, 9}});
    RallyUnit(f.window, f.unit, true);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(f.u().status, statusDisrupted);
    // Three quarters of 90 is 67.5, cut to 67. The result comes from the base morale and not from
    // the 10 the unit had left.
    EXPECT_EQ(f.u().morale, 67);
    EXPECT_EQ(f.u().actionPointsLeft, 0);
    EXPECT_EQ(f.u().rallyAttempts, 1);
    // The rallied unit also turns round to face the enemy in column 12.
    EXPECT_EQ(f.u().facing, 0);
    ASSERT_FALSE(eventList.empty());
    const replay_info_struct& e = eventList.back();
    EXPECT_EQ(e.eventType, 4);
    EXPECT_EQ(e.params[0], f.unit);
    // This parameter is 1 for a successful rally and 0 for a failed one.
    EXPECT_EQ(e.params[5], 1);
    EXPECT_EQ(e.text, "West Unit 0 Rally");
    EXPECT_EQ(e.soundId, 18);
    // The lookup with at() needs an existing entry, so this also shows that the order did set the
    // button.
    EXPECT_FALSE(f.window.buttons.at(BattleButton::SB_Rally));
}

TEST(RallyUnit, UnitThatFailsFallsBackWithoutDisruptingThoseItPasses) {
    for (int visible : {1, 0}) {
        RoutedUnit f;
        f.u().visible = visible;
        // Everything behind the unit is impassable but the hex two columns back in its row,
        // and a friend stands between.
        const int wall = f.battle.addTerrain("99 Wall", 0);
        // The wall covers rows 1 to 7 of columns 5 to 7, the ground behind a unit in column 8. The
        // loop after it opens just the line to the chosen hex.
        for (int r = 1; r <= 7; ++r) {
            for (int c = 5; c <= 7; ++c) {
                HexAt(f.battle.hex(r, c)).baseTerrain = wall;
            }
        }
        std::vector<int> walk;
        const int dest = f.battle.hex(4, 6);
        // The line does not include the unit's own hex, so its first hex is the one next to the
        // unit, where the friend is placed.
        ASSERT_TRUE(GetHexLine(f.u().hexIndex, dest, walk));
        for (int h : walk) {
            HexAt(h).baseTerrain = support::BattleFixture::kOpen;
        }
        const int friendUnit = f.battle.addUnit(1, walk.front());
        // A single failing draw is scripted, so the retreat to the one open hex must not need a
        // draw of its own.
        ScriptedRandom random(kCrt, {{100, 99}});
        RallyUnit(f.window, f.unit, true);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        random.expectAllUsed();
        EXPECT_EQ(f.u().hexIndex, dest);
        // The routed unit passes through the friend's hex: the friend keeps its place in the map
        // and its status.
        EXPECT_EQ(HexAt(walk.front()).unitIndex, friendUnit);
        EXPECT_EQ(UnitAt(friendUnit).status, statusReady);
        EXPECT_EQ(f.u().status, statusRouted);
        EXPECT_EQ(f.u().actionPointsLeft, 0);
        const bool announced =
            !eventList.empty() && eventList.back().text == "West Unit 0 Fails to rally";
        // The failure is logged only for a visible unit; the retreat and the loss of points happen
        // either way.
        EXPECT_EQ(announced, visible == 1);
        if (announced) {
            EXPECT_EQ(eventList.back().soundId, 5);
            EXPECT_EQ(eventList.back().params[5], 0);
        }
        // A retreat is not an ordered move and makes no marching sound.
        EXPECT_EQ(f.window.count("PlayUnitMoveSound"), 0);
        EXPECT_FALSE(f.window.buttons.at(BattleButton::SB_Rally));
    }
}

TEST(RallyUnit, FailedRallySelectsTheUnitOrOnlyCentresOnIt) {
    for (bool select : {true, false}) {
        RoutedUnit f;
        // The unit is reported as out of view, which gives the order a reason to centre the map on
        // it.
        f.window.unitInView = false;
        support::CyclingRandom random(kCrt, {99});  // the rally fails; any retreat hex does
        RallyUnit(f.window, f.unit, select);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // The unit becomes the selected one in both cases. The argument decides only whether its
        // information is shown.
        EXPECT_EQ(SelectedUnit, f.unit);
        EXPECT_EQ(f.window.count("ShowUnitInfo"), select ? 1 : 0) << select;
        EXPECT_GE(f.window.count("CenterViewOnHex"), 1) << select;
    }
}

TEST(RallyAllRouted, OnlyRallyCandidatesOfTheSideOnTheMoveTry) {
    RoutedUnit f;
    const int militia = f.battle.addUnit(1, f.battle.hex(8, 8));
    UnitAt(militia).status = statusRouted;
    // Militia, like the unit that cannot form a square above. Here the class keeps a routed unit
    // of the right side from trying to rally.
    UnitAt(militia).troopClass = 1;
    UnitAt(f.enemy).status = statusRouted;
    ActiveSide = 1;
    // Three units are routed but one draw is scripted, so an attempt by the militia or by the
    // enemy would not fit the script.
    ScriptedRandom random(kCrt, {{100, 0}});
    RallyAllRouted(f.window);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(f.u().status, statusDisrupted);
    EXPECT_EQ(UnitAt(militia).status, statusRouted);
    EXPECT_EQ(UnitAt(f.enemy).status, statusRouted);
}

TEST(FaceAllUnitsOfSide, TurnsUnitsInOrderWhoseNearestEnemyIsBehind) {
    support::BattleFixture battle(20, 12);
    support::RecordingWindow window;
    // The enemy is in column 10 and the four units in column 6, so facing 0 looks towards it and
    // facing 1 away.
    battle.addUnit(2, battle.hex(4, 10));
    const int facingAway = battle.addUnit(1, battle.hex(4, 6));
    const int fought = battle.addUnit(1, battle.hex(6, 6));
    const int facingEnemy = battle.addUnit(1, battle.hex(8, 6));
    const int routed = battle.addUnit(1, battle.hex(2, 6));
    for (int unit : {facingAway, fought, routed}) {
        UnitAt(unit).facing = 1;
    }
    // Both exclusions are tested on units that also have their back to the enemy, so only the
    // melee or the rout can explain why they do not turn.
    UnitAt(fought).meleesThisSegment = 1;
    UnitAt(routed).status = statusRouted;
    FaceAllUnitsOfSide(window, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(facingAway).facing, 0);
    EXPECT_EQ(UnitAt(fought).facing, 1);
    EXPECT_EQ(UnitAt(facingEnemy).facing, 0);
    EXPECT_EQ(UnitAt(routed).facing, 1);
    ASSERT_EQ(eventList.size(), 1u);
    EXPECT_EQ(eventList[0].eventType, 9);
    EXPECT_EQ(eventList[0].params[0], facingAway);
    // The unit that was turned ends up selected.
    EXPECT_EQ(SelectedUnit, facingAway);
}

// Every hex's zones of control, side by side.
std::vector<std::array<int, 2>> Zones() {
    std::vector<std::array<int, 2>> zones;
    for (const hextype_struct& h : hexList) {
        // Entries follow the order of hexList, so two snapshots can be compared hex by hex as long
        // as the map stays the same.
        zones.push_back(h.zocUnit);
    }
    return zones;
}

TEST(ZonesOfControl, FollowEveryFacingAndFormationChangeAtOnce) {
    struct Case {
        const char* what;
        // This prepares the units before the first zones are computed, while change is the order
        // under test. Anything altered by the second step must update the zones itself.
        std::function<void(FormationGroup&, int enemy)> before;
        std::function<void(FormationGroup&, int enemy)> change;
    };
    const Case cases[] = {
        {"Flip Facing", [](FormationGroup&, int) {},
         [](FormationGroup& f, int) { FlipFacingAndSelect(f.window, f.members[0]); }},
        {"the turn-about at the end of a move", [](FormationGroup&, int) {},
         [](FormationGroup& f, int) { ChangeFacing(f.members[0], true); }},
        {"the turn-about of every unit whose nearest enemy is behind",
         [](FormationGroup& f, int) {
             // The members already look west at the enemy. The leader is not in this list and
             // keeps its back to the enemy, so the change in the zones has to come from its turn.
             for (int unit : f.members) {
                 UnitAt(unit).facing = 1;
             }
         },
         [](FormationGroup& f, int) { FaceAllUnitsOfSide(f.window, 1); }},
        {"a rally", [](FormationGroup& f, int) { UnitAt(f.members[0]).status = statusRouted; },
         [](FormationGroup& f, int) { ApplyRally(f.members[0]); }},
        {"a group order into Shieldwall",
         [](FormationGroup& f, int) {
             GroupAt(f.group).formationOrder[0] = formationShieldwall;
             for (int unit : f.members) {
                 UnitAt(unit).shield = 3;
             }
         },
         [](FormationGroup& f, int) { ChangeFormation(f.window, f.group, -1); }},
        {"a group order out of Shieldwall",
         [](FormationGroup& f, int) {
             GroupAt(f.group).formationOrder[0] = formationCloseOrder;
             // The leader stays in Open Order, so here the zones that change are those of the
             // members leaving their shieldwall.
             for (int unit : f.members) {
                 UnitAt(unit).formation = formationShieldwall;
             }
         },
         [](FormationGroup& f, int) { ChangeFormation(f.window, f.group, -1); }},
        {"a berserk unit leaving its shieldwall",
         [](FormationGroup& f, int) { UnitAt(f.members[0]).formation = formationShieldwall; },
         [](FormationGroup& f, int) { GoBerserk(f.members[0]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormationGroup f(2);
        // Column 2 is west of the group in column 5, which faces east.
        const int enemy = f.battle.addUnit(2, f.battle.hex(3, 2));  // behind the group
        c.before(f, enemy);
        ComputeZonesOfControl();
        const std::vector<std::array<int, 2>> before = Zones();
        support::CyclingRandom passes(kCrt, {0});  // every morale check passes
        c.change(f, enemy);
        const std::vector<std::array<int, 2>> after = Zones();
        // If the order moved no zone, the next check would pass even when the order never updated
        // them.
        EXPECT_NE(after, before) << "the change moves a zone";
        ComputeZonesOfControl();
        // A full recomputation must give what the order left behind; a difference would mean stale
        // zones until something else recomputed them.
        EXPECT_EQ(after, Zones()) << "the zones were left as before the change";
    }
}

TEST(ExecuteResupplyOrder, ResuppliedUnitGainsMoraleAndTheButtonGoesOff) {
    support::BattleFixture battle(20, 12);
    support::RecordingWindow window;
    const int archers = battle.addUnit(1, battle.hex(4, 6));
    UnitAt(archers).missileWeapon = 1;
    UnitAt(archers).missileAmmo = 1;
    // There is no supply wagon on the map yet, so this order must change nothing and must not
    // touch the button.
    ExecuteResupplyOrder(window, archers);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(eventList.empty());
    EXPECT_EQ(window.buttons.count(BattleButton::SB_Supply), 0u);

    const int wagon = battle.addUnit(1, battle.hex(4, 4));
    // Type 3 makes the unit a wagon that can supply the archers two columns away.
    UnitAt(wagon).unitType = 3;
    UnitAt(wagon).supplyLevel = 2;
    ExecuteResupplyOrder(window, archers);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    // One resupply fills the ammunition from 1 straight to 3 and costs the wagon a single level,
    // whatever was missing.
    EXPECT_EQ(UnitAt(archers).missileAmmo, 3);
    EXPECT_EQ(UnitAt(wagon).supplyLevel, 1);
    // The morale gain is 5, from 60 to 65.
    EXPECT_EQ(UnitAt(archers).morale, 65);
    ASSERT_EQ(eventList.size(), 1u);
    EXPECT_EQ(eventList[0].eventType, 25);
    EXPECT_EQ(eventList[0].text, "Resupplied");
    EXPECT_EQ(eventList[0].soundId, 18);
    EXPECT_FALSE(window.buttons.at(BattleButton::SB_Supply));
}

// Resupply fills a unit below Hi, never lowers one at Hi or "Always Hi", and serves a unit once in
// a segment: a unit that has fired again waits for the next segment's event list.
TEST(ExecuteResupplyOrder, OnlyAUnitBelowHiIsResuppliedAndOnlyOnceASegment) {
    // Ammunition runs from 0, out, through 2, Lo, and 3, Hi, to 4, Always Hi. Resupply sets it to
    // 3, which would be a step down for a unit at 4.
    struct Case {
        const char* what;
        int ammo;
        bool firedAfterwards;
        bool served;
        int ammoAfter;
    };
    const Case cases[] = {
        {"a unit at Always Hi", 4, false, false, 4},
        {"a unit at Hi", 3, false, false, 3},
        {"a unit at Lo", 2, false, true, 3},
        {"a unit out of ammunition", 0, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::BattleFixture battle(20, 12);
        support::RecordingWindow window;
        const int archers = battle.addUnit(1, battle.hex(4, 6));
        UnitAt(archers).missileWeapon = 1;
        UnitAt(archers).missileAmmo = c.ammo;
        const int wagon = battle.addUnit(1, battle.hex(4, 4));
        UnitAt(wagon).unitType = 3;
        UnitAt(wagon).supplyLevel = 5;
        // Asked before the order is given, since the answer changes once the unit has been served.
        EXPECT_EQ(CanResupply(archers), c.served);
        const int morale = UnitAt(archers).morale;
        ExecuteResupplyOrder(window, archers);
        EXPECT_EQ(UnitAt(archers).missileAmmo, c.ammoAfter);
        EXPECT_EQ(UnitAt(wagon).supplyLevel, c.served ? 4 : 5);
        EXPECT_EQ(UnitAt(archers).morale, morale + (c.served ? 5 : 0));
        // Calls the rule directly, without the order around it. By now each unit has 3 or 4, so
        // nothing may be taken from the wagon.
        EXPECT_EQ(ResupplyUnit(archers), 0) << "nobody at Hi takes from the wagon";
        EXPECT_EQ(UnitAt(wagon).supplyLevel, c.served ? 4 : 5);
        if (!c.served) {
            continue;
        }
        UnitAt(archers).missileAmmo = 1;  // it has fired since
        // Ammunition of 1 would qualify by itself, so the refusal comes from the earlier resupply.
        EXPECT_FALSE(CanResupply(archers)) << "resupplied already in this segment";
        ExecuteResupplyOrder(window, archers);
        EXPECT_EQ(UnitAt(archers).missileAmmo, 1);
        EXPECT_EQ(UnitAt(wagon).supplyLevel, 4);
        eventList.clear();  // as a new segment begins
        // Clearing the event list is all that changed since the refusal, so the once-a-segment
        // limit is read from the logged events and not from the unit.
        EXPECT_TRUE(CanResupply(archers));
    }
}

TEST(AssignObjectiveSeeker, NearestLeaderSeeksTheObjectiveUnlessTheSideHoldsIt) {
    support::BattleFixture battle(20, 12);
    support::RecordingWindow window;
    VPts_struct objective;
    objective.hexIndex = battle.hex(5, 10);
    objectiveList.push_back(objective);
    ActiveSide = 1;
    std::vector<int> leaders;
    // The objective is in column 10 of the same row, so the leaders are 8, 3 and 6 columns away
    // and the second one is nearest.
    for (int column : {2, 7, 4}) {
        const int group = battle.addGroup(1);
        const int leader = battle.addUnit(1, battle.hex(5, column), group);
        battle.makeLeader(leader);
        // Starting at 0 rather than -1 shows that the call clears the leaders it does not choose,
        // instead of merely leaving them alone.
        UnitAt(leader).objectiveHex = 0;
        leaders.push_back(leader);
    }
    EXPECT_EQ(AssignObjectiveSeeker(window), 0);
    EXPECT_EQ(UnitAt(leaders[0]).objectiveHex, -1);
    EXPECT_EQ(UnitAt(leaders[1]).objectiveHex, objective.hexIndex);
    EXPECT_EQ(UnitAt(leaders[2]).objectiveHex, -1);

    // A unit of the side now stands on the objective, so nobody needs to seek it.
    battle.addUnit(1, objective.hexIndex);
    // An arbitrary mark: if it survives, the call has left the existing assignments untouched and
    // has not cleared them.
    UnitAt(leaders[1]).objectiveHex = 7;
    EXPECT_EQ(AssignObjectiveSeeker(window), 0);
    EXPECT_EQ(UnitAt(leaders[1]).objectiveHex, 7);
}

}  // namespace
