/*
 * Selects units in small hand-built battles and checks what SelectUnit leaves behind: the global
 * SelectedUnit, the button states and calls the window recorded, and the lists and move range
 * stored on units and hexes. The tests change units, groups and game state directly through the
 * global tables, then select again, because the results under test are those a new selection
 * computes. Index -1 stands for no unit. The last argument tells a full selection (1) from a quiet
 * one (0).
 */
#include "battle/orders/unit_selection.h"

#include "battle/orders/group_orders.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/missile_fire.h"
#include "battle/state/equipment_tables.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_net_link.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::CyclingRandom;
using support::kCrt;
constexpr int kSling = 3;  // range 4

constexpr BattleButton kUnitButtons[] = {BattleButton::SB_Charge,    BattleButton::SB_Missle,
                                         BattleButton::SB_Rally,     BattleButton::SB_Supply,
                                         BattleButton::SB_Formation, BattleButton::SB_Facing};
// Next unit and next wing are left out: SB_NxtWng stays on with nothing selected, so it follows a
// different rule from these.
constexpr BattleButton kGroupButtons[] = {
    BattleButton::SB_WngAdv,  BattleButton::SB_WngRet, BattleButton::SB_WngFir,
    BattleButton::SB_WngChrg, BattleButton::SB_WngAtk, BattleButton::SB_ReGroup,
    BattleButton::SB_WngHold, BattleButton::SB_WngFrm, BattleButton::SB_WngRally};

// A West group of a leader and one member with 4 action points in open ground, with an East
// unit out of their reach.
struct GroupInTheField {
    // The map has 30 columns and 9 rows, and hex takes row before column. The enemy in column 25
    // is 15 columns from the group in column 10, far beyond 4 action points.
    support::BattleFixture battle{30, 9};
    support::RecordingWindow window;
    CyclingRandom random{kCrt, {99}};
    int group;
    int leader;
    int member;
    int enemy;
    GroupInTheField() {
        group = battle.addGroup(1);
        leader = battle.addUnit(1, battle.hex(4, 10), group);
        member = battle.addUnit(1, battle.hex(5, 10), group);
        battle.makeLeader(leader);
        // Total and remaining points are both set, so neither unit has spent any. One point less
        // is enough to cost the leader his rally button in a later test.
        for (int unit : {leader, member}) {
            UnitAt(unit).actionPoints = 4;
            UnitAt(unit).actionPointsLeft = 4;
        }
        enemy = battle.addUnit(2, battle.hex(4, 25));
        UnitAt(enemy).spotted = 1;
        ActiveSide = 1;
    }
    // A button that was never set counts as off, so a false result doesn't prove that SelectUnit
    // touched it. Where that matters, tests look at the buttons map itself.
    bool on(BattleButton b) const {
        const auto it = window.buttons.find(b);
        return it != window.buttons.end() && it->second;
    }
};

TEST(UnitSelection, AUnitNotInPlayClearsTheSelectionAndItsButtons) {
    for (int status : {statusEliminated, statusNotArrived}) {
        GroupInTheField f;
        // Selecting the unit while it is still in play gives the second call a real selection to
        // clear.
        SelectUnit(f.window, f.member, 1);
        ASSERT_EQ(SelectedUnit, f.member);
        UnitAt(f.member).status = status;
        SelectUnit(f.window, f.member, 1);
        EXPECT_EQ(SelectedUnit, -1) << status;
        for (BattleButton b : kUnitButtons) {
            EXPECT_FALSE(f.on(b)) << static_cast<int>(b);
        }
        EXPECT_TRUE(f.on(BattleButton::SB_NxtWng));
        // The argument is part of what is counted, so the first selection, which showed the
        // member, adds nothing here.
        EXPECT_EQ(f.window.count("ShowUnitInfo(-1)"), 1);
    }
    GroupInTheField f;
    SelectUnit(f.window, -1, 1);
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_TRUE(f.on(BattleButton::SB_NxtWng));
}

TEST(UnitSelection, AfterTheBattleEndedNothingChanges) {
    // Both 0 and -1 count as a battle that is over.
    for (int state : {0, -1}) {
        GroupInTheField f;
        SelectUnit(f.window, f.member, 1);
        gameSettings.BattleState = state;
        // Emptying the record makes even a button switched off by the next call show up as an
        // entry.
        f.window.buttons.clear();
        SelectUnit(f.window, f.leader, 1);
        EXPECT_EQ(SelectedUnit, f.member);
        EXPECT_TRUE(f.window.buttons.empty());
    }
}

TEST(UnitSelection, AnInCommandUnitGetsItsMoveRangeAndOrders) {
    GroupInTheField f;
    SelectUnit(f.window, f.member, 1);
    EXPECT_EQ(SelectedUnit, f.member);
    // A reached value of 0 or more marks a hex the unit can move to; a negative one marks a hex
    // outside its range. One step in open ground costs 1 point.
    EXPECT_GE(HexAt(f.battle.hex(6, 10)).reached, 0);
    EXPECT_EQ(HexAt(f.battle.hex(6, 10)).pathCost, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_Facing));
    EXPECT_FALSE(f.on(BattleButton::SB_Charge));
    EXPECT_FALSE(f.on(BattleButton::SB_Missle));
    EXPECT_FALSE(selectionInProgress);

    // Moving the enemy alone changes no button; the selection that follows rebuilds the member's
    // adjacentEnemies and offers the charge.
    f.battle.moveUnit(f.enemy, GetNeighbourHex(dirSE, UnitAt(f.member).hexIndex));
    SelectUnit(f.window, f.member, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_Charge));
    EXPECT_EQ(UnitAt(f.member).adjacentEnemies, std::vector<int>{f.enemy});
}

TEST(UnitSelection, AUnitOutOfCommandOffersOnlyRallyAndFacing) {
    GroupInTheField f;
    // With a leader this position allows a charge, as the test before shows, so the missing charge
    // button below comes from the lost command alone.
    f.battle.moveUnit(f.enemy, GetNeighbourHex(dirSE, UnitAt(f.member).hexIndex));
    UnitAt(f.member).commandingLeader = -1;
    SelectUnit(f.window, f.member, 1);
    EXPECT_EQ(SelectedUnit, f.member);
    EXPECT_FALSE(f.on(BattleButton::SB_Charge));
    EXPECT_FALSE(f.on(BattleButton::SB_Missle));
    EXPECT_FALSE(f.on(BattleButton::SB_Supply));
    EXPECT_FALSE(f.on(BattleButton::SB_Formation));
    EXPECT_TRUE(f.on(BattleButton::SB_Facing));
    EXPECT_LT(HexAt(f.battle.hex(6, 10)).reached, 0);

    // Routing swaps the two offers: rally comes on and facing goes off.
    UnitAt(f.member).status = statusRouted;
    SelectUnit(f.window, f.member, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_Rally));
    EXPECT_FALSE(f.on(BattleButton::SB_Facing));
}

TEST(UnitSelection, ALeaderOutOfCommandGetsOnlyTheGroupRally) {
    GroupInTheField f;
    // Being berserk puts the leader out of command although he still belongs to the group.
    UnitAt(f.leader).berserkTurns = 2;
    SelectUnit(f.window, f.leader, 1);
    for (BattleButton b : kGroupButtons) {
        EXPECT_FALSE(f.on(b)) << static_cast<int>(b);
    }
    // State 3 is a routed group, the one case in which a leader out of command still gets a group
    // button.
    GroupAt(f.group).GroupState = 3;
    SelectUnit(f.window, f.leader, 1);
    for (BattleButton b : kGroupButtons) {
        EXPECT_EQ(f.on(b), b == BattleButton::SB_WngRally) << static_cast<int>(b);
    }
    UnitAt(f.leader).actionPointsLeft = 3;
    SelectUnit(f.window, f.leader, 1);
    EXPECT_FALSE(f.on(BattleButton::SB_WngRally));
}

TEST(UnitSelection, ARoutedGroupIsOfferedOneRallyASegmentHoweverOftenItsLeaderIsSelected) {
    GroupInTheField f;  // every morale check fails; no failure breaks the group
    GroupAt(f.group).GroupState = groupRouted;
    for (int unit : {f.leader, f.member}) {
        UnitAt(unit).status = statusRouted;
    }
    SelectUnit(f.window, f.leader, 1);
    ASSERT_TRUE(f.on(BattleButton::SB_WngRally));
    // The failed rally uses up the attempt. Selecting the leader again, twice below, must not give
    // it back.
    RallyBattleGroup(f.window, f.group);
    ASSERT_EQ(GroupAt(f.group).GroupState, groupRouted);
    for (int again = 0; again < 2; ++again) {
        SelectUnit(f.window, f.leader, 1);
        EXPECT_FALSE(f.on(BattleButton::SB_WngRally)) << again;
    }
}

// A sling's best-target choice weighs only the fire targets its walk reaches within the weapon's
// range: an enemy in range across the hexes but further by the walk is shot at by a click, and
// neither "Fire at best target" nor the group's Fire is offered for it alone.
TEST(UnitSelection, FireAtBestTargetAndGroupFireAreOfferedOnlyForATargetTheChoiceWeighs) {
    GroupInTheField f;
    unit_struct& sling = UnitAt(f.member);
    sling.missileWeapon = kSling;
    sling.missileAmmo = 4;
    const int range = MissileWeaponRow(kSling).range;
    int far = -1;
    // Takes the first empty hex where the two distance measures disagree: within range by
    // GetHexRange, beyond it by GetHexPathDistance. The assertion after the loop stops the test if
    // the map has no such hex.
    for (int h = 0; h < static_cast<int>(hexList.size()) && far < 0; ++h) {
        if (HexAt(h).unitIndex < 0 && GetHexRange(sling.hexIndex, h) <= range &&
            GetHexPathDistance(sling.hexIndex, h) > range) {
            far = h;
        }
    }
    ASSERT_GE(far, 0);
    f.battle.moveUnit(f.enemy, far);
    UnitAt(f.enemy).visible = 1;
    SelectUnit(f.window, f.member, 1);
    ASSERT_EQ(UnitAt(f.member).fireTargets, std::vector<int>{f.enemy}) << "a click fires at it";
    EXPECT_FALSE(f.on(BattleButton::SB_Missle));
    SelectUnit(f.window, f.leader, 1);
    // The group's fire percentage does count this enemy, so a value above 0 isn't enough to offer
    // the group's Fire.
    ASSERT_GT(GroupAt(f.group).canFirePct, 0);
    EXPECT_FALSE(f.on(BattleButton::SB_WngFir));

    // Three columns from the sling, within its range of 4. The far enemy stays where it is, so
    // this unit alone turns both buttons on.
    const int near = f.battle.addUnit(2, f.battle.hex(5, 13));
    UnitAt(near).spotted = 1;
    SelectUnit(f.window, f.member, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_Missle));
    SelectUnit(f.window, f.leader, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_WngFir));
}

TEST(UnitSelection, ALeaderInCommandGetsTheGroupTests) {
    GroupInTheField f;
    SelectUnit(f.window, f.leader, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_WngHold));
    EXPECT_FALSE(f.on(BattleButton::SB_WngAtk));
    EXPECT_FALSE(f.on(BattleButton::SB_WngRally));
    f.battle.moveUnit(f.enemy, GetNeighbourHex(dirSE, UnitAt(f.member).hexIndex));
    SelectUnit(f.window, f.leader, 1);
    // A member can attack, yet the group order also needs an enemy group to aim at. Joining the
    // enemy to one below is the only change before the button comes on.
    EXPECT_GT(GroupAt(f.group).canAttackPct, 0);
    EXPECT_FALSE(f.on(BattleButton::SB_WngAtk)) << "the enemy next to it belongs to no group";
    f.battle.join(f.enemy, f.battle.addGroup(2));
    SelectUnit(f.window, f.leader, 1);
    EXPECT_TRUE(f.on(BattleButton::SB_WngAtk));
    // A holding group is offered neither the attack nor a second hold.
    GroupAt(f.group).holding = 1;
    SelectUnit(f.window, f.leader, 1);
    EXPECT_FALSE(f.on(BattleButton::SB_WngAtk));
    EXPECT_FALSE(f.on(BattleButton::SB_WngHold));
}

TEST(UnitSelection, AQuietSelectionRecomputesButtonsOnly) {
    GroupInTheField f;
    support::RecordingNetLink link;
    // With the unit out of view a full selection has to centre the map, so the missing call in the
    // quiet one means something.
    f.window.unitInView = false;
    SelectUnit(f.window, f.member, 0);
    EXPECT_EQ(SelectedUnit, f.member);
    EXPECT_TRUE(f.on(BattleButton::SB_Facing));
    EXPECT_EQ(f.window.count("MarkBattleGroupHexes"), 0);
    EXPECT_EQ(f.window.count("CenterViewOnHex"), 0);
    EXPECT_EQ(f.window.count("ShowUnitInfo"), 0);
    EXPECT_TRUE(link.sentSelections.empty());

    SelectUnit(f.window, f.member, 1);
    EXPECT_EQ(f.window.count("MarkBattleGroupHexes"), 1);
    EXPECT_EQ(f.window.count("CenterViewOnHex"), 1);
    EXPECT_EQ(f.window.count("MarkBattleGroupContacts"), 1);
    EXPECT_EQ(markedHex, UnitAt(f.member).hexIndex);
    // One entry after two selections: the quiet one sent nothing over the link.
    EXPECT_EQ(link.sentSelections, std::vector<int>{f.member});
}

TEST(UnitSelection, DuringTheComputerTurnGroupAndNavigationButtonsAreOff) {
    GroupInTheField f;
    aiTurnState.aiRunning = 1;
    SelectUnit(f.window, f.leader, 1);
    for (BattleButton b : kGroupButtons) {
        EXPECT_FALSE(f.on(b)) << static_cast<int>(b);
    }
    EXPECT_FALSE(f.on(BattleButton::SB_NxtUnt));
    EXPECT_FALSE(f.on(BattleButton::SB_NxtWng));
    EXPECT_EQ(f.window.count("RepaintControlPanel"), 1);
}

TEST(UnitSelection, DuringAReplayTheButtonsKeepTheirState) {
    GroupInTheField f;
    // Unlike the computer's turn, which shows the buttons off, a replay must not set them at all,
    // hence the check for an empty map.
    replayRunning = true;
    SelectUnit(f.window, f.member, 1);
    EXPECT_EQ(SelectedUnit, f.member);
    EXPECT_TRUE(f.window.buttons.empty());
}

}  // namespace
