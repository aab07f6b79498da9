/*
 * Checks the functions that compose the panel texts, and those that mark hexes and units for the
 * map, without opening a window. Tests change the global battle records through references and
 * then call a function, which works from the records as they stand at that moment. Texts come back
 * as plain strings or structs of strings, whereas the marking functions leave their result in the
 * hex and unit records. Side 1 is West and side 2 is East throughout.
 */
#include "game_window/info_panels.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "tests/support/battle/battle_fixture.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::BattleFixture;

// A 20 x 12 open map with one West and one East unit in the middle.
class InfoPanelTexts : public ::testing::Test {
protected:
    // The battle must exist before units can be added to it. The two members hold unit indexes,
    // not pointers, and are looked up again through `UnitAt`.
    InfoPanelTexts() : battle(20, 12) {
        west = battle.addUnit(1, battle.hex(5, 5));
        east = battle.addUnit(2, battle.hex(5, 6));
    }
    // Assigning a fresh struct resets all the computer turn's fields at once. This runs before the
    // battle member is destroyed.
    ~InfoPanelTexts() override {
        yrk::aiTurnState = yrk::aiTurnState_struct();
        yrk::SelectedUnit = -1;
    }

    BattleFixture battle;
    int west = -1;
    int east = -1;
};

// Returns the piece of text between a label and the next blank. The search starts one character
// late so that a value with a leading blank survives: " CPM: - Combat" gives " -", not an empty
// string. If no blank follows, the length becomes very large and `substr` stops at the end of the
// text. A missing label gives a marker string that shows up in the failure message.
std::string PieceAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        return "<missing " + label + ">";
    }
    const std::size_t start = at + label.size();
    return text.substr(start, text.find(' ', start + 1) - start);
}

TEST_F(InfoPanelTexts, TerrainLineWritesRowAndColumnThenEachFigureOrADash) {
    // The coordinates 11 and 5 are written without separator or padding, giving "Hex:115".
    const std::string line = yrk::HexTerrainLineText(battle.hex(12 - 1, 5));
    EXPECT_EQ(line.rfind("Hex:115 Type: 01 Open  CPM:1 Combat: - Mrl:  - Elv:- / AGL: ", 0), 0u)
        << line;
    EXPECT_NE(line.find(" LOS %Blk:-"), std::string::npos) << line;
}

TEST_F(InfoPanelTexts, TerrainLineShowsElevationInFiveMetreSteps) {
    const struct {
        int level;
        // Level 1 is the ground level and shows a dash. Each level above adds five metres, so
        // level 5 gives (5 - 1) * 5 = 20.
        const char* text;
    } cases[] = {{1, "-"}, {2, "+5m"}, {3, "+10m"}, {5, "+20m"}};
    for (const auto& c : cases) {
        const int terrain = battle.addTerrain("01 Hill", 2, c.level);
        yrk::HexAt(battle.hex(3, 3)).baseTerrain = terrain;
        EXPECT_EQ(PieceAfter(yrk::HexTerrainLineText(battle.hex(3, 3)), " Elv:"), c.text)
            << "level " << c.level;
    }
}

TEST_F(InfoPanelTexts, TerrainLineShowsThePathCostWhereTheMoveRangeReachedTheHex) {
    const int rough = battle.addTerrain("01 Rough", 3, 1, 2, 0, -4);
    yrk::hextype_struct& h = yrk::HexAt(battle.hex(3, 3));
    h.baseTerrain = rough;
    const std::string unreached = yrk::HexTerrainLineText(battle.hex(3, 3));
    EXPECT_EQ(PieceAfter(unreached, " CPM:"), "3");
    EXPECT_EQ(PieceAfter(unreached, " Combat:"), "2");
    // Once the hex counts as reached, with 0 in this field, the figure is the path cost 7 instead
    // of the terrain's own 3. A path cost of 0 is written as a dash with a blank before it.
    h.reached = 0;
    h.pathCost = 7;
    EXPECT_EQ(PieceAfter(yrk::HexTerrainLineText(battle.hex(3, 3)), " CPM:"), "7");
    h.pathCost = 0;
    EXPECT_EQ(PieceAfter(yrk::HexTerrainLineText(battle.hex(3, 3)), " CPM:"), " -");
}

TEST_F(InfoPanelTexts, MiddleLineNamesTheStructureAndOnlyThePointsOfAnObjectiveBeside) {
    const int hex = battle.hex(4, 4);
    EXPECT_EQ(yrk::HexFeatureLineText(hex), "");
    yrk::VPts_struct objective;
    objective.name = "Bridge";
    objective.points = 25;
    yrk::objectiveList.push_back(objective);
    // Index 0 is a real entry, the objective just added, so the list must have been empty before.
    yrk::HexAt(hex).objectiveIndex = 0;
    EXPECT_EQ(yrk::HexFeatureLineText(hex), "Bridge Pts:25");

    const int structure = battle.addStructure(1, hex, 1, 2);
    yrk::StructureAt(structure).name = "Mill";
    // The structure's name now takes the place of "Bridge", but the objective's points stay. The
    // line also gains a leading blank.
    yrk::HexAt(hex).structureIndex = structure;
    yrk::HexAt(hex).stakesSymbol = 122;
    yrk::HexAt(hex).caltropsSymbol = 40;
    // Zero is a valid marker here and brings up "Reinforcements", a word that was absent from the
    // line before this assignment.
    yrk::HexAt(hex).reinforcementMarker = 0;
    EXPECT_EQ(yrk::HexFeatureLineText(hex),
              " Mill Sply Lvl: Hi Pts:25 Stakes Caltrops Reinforcements");
}

// West is looking, so East's figures are hidden by the fog. Class 0 is the exception and is named
// even then, though its morale remains a question mark. West's own unit is read under the same fog
// to show that it is not affected.
TEST_F(InfoPanelTexts, FogOfWarHidesAnEnemyVeteransClassButNeverAPeasants) {
    yrk::gameSettings.fogOfWar = 1;
    yrk::UnitAt(east).troopClass = 2;
    yrk::UnitAt(east).fatigue = 2;
    yrk::UnitBoxTexts veteran = yrk::UnitBoxTextsOf(east);
    EXPECT_EQ(veteran.troopClass, "CLS: ?");
    EXPECT_EQ(veteran.morale, "MRL: ?");
    EXPECT_EQ(veteran.fatigue, "FTG: ?");

    yrk::UnitAt(east).troopClass = 0;
    yrk::UnitBoxTexts peasant = yrk::UnitBoxTextsOf(east);
    EXPECT_EQ(peasant.troopClass, "CLS: " + yrk::unitClassList[0].name);
    EXPECT_EQ(peasant.morale, "MRL: ?");

    yrk::UnitBoxTexts own = yrk::UnitBoxTextsOf(west);
    EXPECT_EQ(own.troopClass, "CLS: " + yrk::unitClassList[2].name);
    EXPECT_EQ(own.morale, "MRL: 60");
    EXPECT_EQ(own.fatigue, "FTG: 0%");
}

TEST_F(InfoPanelTexts, NameLineHasAFourthFigureOnlyForAMissileWeapon) {
    yrk::unit_struct& u = yrk::UnitAt(west);
    u.name = "Archers";
    u.actionPointsLeft = 6;
    const yrk::UnitBoxTexts melee = yrk::UnitBoxTextsOf(west);
    // A fire value of -1 means there is no missile weapon, and the name then ends after the action
    // points. A weapon without ammunition gives 0 instead, which is still written as a fourth
    // figure.
    EXPECT_EQ(melee.fire, -1);
    EXPECT_EQ(melee.name, "Archers [" + std::to_string(melee.attack) + "-" +
                              std::to_string(melee.defence) + "-6]");
    EXPECT_EQ(melee.unitLine, "West " + melee.name);
    EXPECT_FALSE(melee.hasMissileWeapon);

    u.missileWeapon = 1;
    u.missileAmmo = 0;
    const yrk::UnitBoxTexts empty = yrk::UnitBoxTextsOf(west);
    EXPECT_EQ(empty.fire, 0);
    // Compares just the last five characters, because attack and defence come before them and are
    // not fixed by this test.
    EXPECT_EQ(empty.name.substr(empty.name.size() - 5), "-6-0]");
    EXPECT_EQ(empty.ammunition, "AMMO: X");
    EXPECT_EQ(empty.missileHint, " (" + yrk::missileWeaponList[1].name + ")");
}

TEST_F(InfoPanelTexts, AmmunitionReadsItsLevelAndMarksAUnitThatHasFired) {
    yrk::unit_struct& u = yrk::UnitAt(west);
    u.missileWeapon = 1;
    const struct {
        int ammo;
        int shots;
        // The "-R" suffix appears once at least one shot has been fired in the segment, except at
        // ammunition 0, where the text stays "X" although a shot is recorded.
        const char* text;
    } cases[] = {{0, 1, "AMMO: X"},    {1, 0, "AMMO: 1"},   {2, 0, "AMMO: LO"},
                 {3, 1, "AMMO: HI-R"}, {4, 0, "AMMO: HI+"}, {4, 2, "AMMO: HI+-R"}};
    for (const auto& c : cases) {
        u.missileAmmo = c.ammo;
        u.shotsThisSegment = c.shots;
        EXPECT_EQ(yrk::UnitBoxTextsOf(west).ammunition, c.text);
    }
}

TEST_F(InfoPanelTexts, StatusNamesTheFirstStateThatApplies) {
    yrk::unit_struct& u = yrk::UnitAt(west);
    u.commandingLeader = 1;
    const struct {
        int status;
        int berserk;
        int leader;
        int ferocious;
        // The rows fix which state wins. Berserk turns hide a rout, and a missing leader (-1)
        // shows as XCMND only at status 1, since status 5 without a leader still reads BRKN. The
        // "[F]" is added after the state's name and does not replace it.
        const char* text;
    } cases[] = {{1, 0, 1, 0, "STS: RDY"},       {2, 0, 1, 0, "STS: DSRPT"},
                 {3, 0, 1, 1, "STS: DSORD [F]"}, {4, 0, 1, 0, "STS: ROUT"},
                 {5, 0, -1, 0, "STS: BRKN"},     {1, 0, -1, 0, "STS: XCMND"},
                 {4, 2, 1, 0, "STS: BRSRK"}};
    for (const auto& c : cases) {
        u.status = c.status;
        u.berserkTurns = c.berserk;
        u.commandingLeader = c.leader;
        u.ferociousAttack = c.ferocious;
        EXPECT_EQ(yrk::UnitBoxTextsOf(west).status, c.text);
    }
    // The leader is still set from the last row, so the status can read RDY. One melee already
    // fought is enough to drop the "[F]", although the ferocious attack flag is on.
    u.status = 1;
    u.berserkTurns = 0;
    u.ferociousAttack = 1;
    u.meleeCount = 1;
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).status, "STS: RDY") << "fought: no [F]";
}

TEST_F(InfoPanelTexts, LeaderLineShowsOwnRatingAndRangeOrTheCommandingLeadersRating) {
    const int group = battle.addGroup(1);
    battle.join(west, group);
    const int member = battle.addUnit(1, battle.hex(6, 5), group);
    battle.makeLeader(west);
    yrk::UnitAt(west).commandRating = 2;
    yrk::UnitAt(west).commandRange = 4;
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).leader, "Ldr: +2/4");
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).pictureHint, "Leader Rtg: 2");
    // A member shows the leader's rating without the range. A rating of 0 loses its plus sign.
    EXPECT_EQ(yrk::UnitBoxTextsOf(member).leader, "Ldr: +2");
    EXPECT_EQ(yrk::UnitBoxTextsOf(member).pictureHint, "");
    yrk::UnitAt(west).commandRating = 0;
    EXPECT_EQ(yrk::UnitBoxTextsOf(member).leader, "Ldr: 0");
    // The unit's own leader field decides: the dash appears although `west` still leads the group.
    yrk::UnitAt(member).commandingLeader = -1;
    EXPECT_EQ(yrk::UnitBoxTextsOf(member).leader, "Ldr: -");
}

TEST_F(InfoPanelTexts, SupplyLineOnlyForSupplyUnitsAndPointsXWhenNoneLeft) {
    yrk::unit_struct& u = yrk::UnitAt(west);
    // The unit type alone turns the supply line on. Below, even a supply unit with nothing left
    // keeps the line and reads "None".
    EXPECT_FALSE(yrk::UnitBoxTextsOf(west).showSupply);
    u.unitType = 3;
    const struct {
        int level;
        const char* text;
    } cases[] = {
        {-1, "SPL: None"}, {0, "SPL: None"}, {1, "SPL: Low"}, {2, "SPL: Hi"}, {5, "SPL: Hi"}};
    for (const auto& c : cases) {
        u.supplyLevel = c.level;
        const yrk::UnitBoxTexts t = yrk::UnitBoxTextsOf(west);
        EXPECT_TRUE(t.showSupply);
        EXPECT_EQ(t.supply, c.text);
    }
    u.actionPointsLeft = 0;
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).actionPoints, "AP: X");
}

TEST_F(InfoPanelTexts, ADeployedPaviseTakesTheShieldsPlace) {
    yrk::unit_struct& u = yrk::UnitAt(west);
    u.shield = 1;
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).shieldRow, 1);
    // The shield stays at 1, so the changed row comes from the missile protection alone.
    u.missileProtection = 2;
    EXPECT_EQ(yrk::UnitBoxTextsOf(west).shieldRow, yrk::kPaviseShieldRow);
}

TEST_F(InfoPanelTexts, GroupPanelRunsDashesTogetherWhenNoUnitIsDisruptedTiredOrOutOfFormation) {
    EXPECT_EQ(yrk::BattleGroupPanelTextsOf(-1).name, "-");
    EXPECT_EQ(yrk::BattleGroupPanelTextsOf(-1).stats, "-");
    const int group = battle.addGroup(1);
    battle.join(west, group);
    battle.makeLeader(west);
    const yrk::BattleGroupPanelTexts t = yrk::BattleGroupPanelTextsOf(group);
    EXPECT_EQ(t.name, "West Group 0");
    EXPECT_EQ(t.status.rfind("Status: ", 0), 0u);
    // The whole string is compared, including the doubled blanks and the one at the end. A dash
    // carries its own blanks, while a percentage does not, as the "100% Ftg" below shows.
    EXPECT_EQ(t.stats, "Dsrpt:  -  Ftg:  -  XFrm:  - ");

    // The group has a single unit, so disrupting it gives 100%. Nothing is recalculated by hand
    // between the change and the call.
    yrk::UnitAt(west).status = yrk::statusDisrupted;
    EXPECT_EQ(yrk::BattleGroupPanelTextsOf(group).stats.rfind("Dsrpt: 100% Ftg: ", 0), 0u)
        << "the status line recomputes the statistics first";
}

TEST_F(InfoPanelTexts, TurnPanelShowsDeathForABreakingPointOfZeroOrLess) {
    yrk::CurrentTurn = 3;
    yrk::LastTurn = 12;
    yrk::UnitAt(west).morale = 50;
    battle.addUnit(1, battle.hex(2, 2));
    // Indexed by side number, with entry 0 unused by this test: West breaks at 25 and East has 0,
    // which is written as Death.
    yrk::gameSettings.breakPoint = {0, 25, 0};
    // From here on `west` is the panel's texts and hides the fixture's unit index, so the morale
    // has to be set above. West's 55 is the average of 50 and the added unit's 60.
    const yrk::TurnPanelTexts west = yrk::TurnPanelTextsOf();
    EXPECT_EQ(west.faction, "West");
    EXPECT_EQ(west.turn, "Turn: 3/12 Score: 0");
    EXPECT_EQ(west.armyMorale, "Army Morale: 55 Break Pt: 25");
    yrk::ActiveSide = 2;
    EXPECT_EQ(yrk::TurnPanelTextsOf().armyMorale, "Army Morale: 60 Break Pt: Death");
}

TEST_F(InfoPanelTexts, GroupHexesAreMarkedOnlyForTheSideOnTheMove) {
    const int westGroup = battle.addGroup(1);
    battle.join(west, westGroup);
    const int member = battle.addUnit(1, battle.hex(7, 5), westGroup);
    battle.makeLeader(west);
    // A stale mark on a hex outside the group shows that old marks are wiped before new ones are
    // set.
    yrk::HexAt(battle.hex(0, 0)).displayMark = 2;
    // Called with the member rather than the leader, yet the leader's hex must be marked as well.
    yrk::MarkGroupHexes(member);
    EXPECT_EQ(yrk::HexAt(battle.hex(5, 5)).displayMark, 1);
    EXPECT_EQ(yrk::HexAt(battle.hex(7, 5)).displayMark, 1);
    EXPECT_EQ(yrk::HexAt(battle.hex(0, 0)).displayMark, 0);

    // With East on the move the call still clears West's marks but sets none.
    yrk::ActiveSide = 2;
    yrk::MarkGroupHexes(member);
    EXPECT_EQ(yrk::HexAt(battle.hex(5, 5)).displayMark, 0);
}

TEST_F(InfoPanelTexts, ContactsOfTheGroupAreMarkedAndTheSelectedUnitsOwnToo) {
    const int group = battle.addGroup(1);
    battle.join(west, group);
    const int member = battle.addUnit(1, battle.hex(8, 5), group);
    battle.makeLeader(west);
    const int archerTarget = battle.addUnit(2, battle.hex(8, 8));
    // The contact lists are filled by hand, one on the selected leader and one on the other
    // member. East therefore gets both the group's mark and the selected unit's own, while the
    // archer's target gets the group's mark only.
    yrk::UnitAt(west).adjacentEnemies = {east};
    yrk::UnitAt(member).fireTargets = {archerTarget};
    yrk::SelectedUnit = west;
    ASSERT_TRUE(yrk::MarkGroupContacts(west));
    EXPECT_EQ(yrk::UnitAt(east).groupChargeTarget, 1);
    EXPECT_EQ(yrk::UnitAt(east).meleeTargetMark, 1);
    EXPECT_EQ(yrk::UnitAt(archerTarget).groupFireTarget, 1);
    EXPECT_EQ(yrk::UnitAt(archerTarget).fireTarget, 0) << "not the selected unit's target";

    yrk::replayRunning = true;
    // During a replay the result is false, but the marks of the earlier call are still removed. A
    // running computer turn also gives false, whereas -1 for no unit gives true.
    EXPECT_FALSE(yrk::MarkGroupContacts(west));
    EXPECT_EQ(yrk::UnitAt(east).groupChargeTarget, 0) << "cleared, not marked again";
    yrk::replayRunning = false;
    yrk::aiTurnState.aiRunning = 1;
    EXPECT_FALSE(yrk::MarkGroupContacts(west));
    yrk::aiTurnState.aiRunning = 0;
    EXPECT_TRUE(yrk::MarkGroupContacts(-1));
}

TEST_F(InfoPanelTexts, ChargeTargetsAreMarkedWhenTheSelectedLeadersGroupMayCharge) {
    const int group = battle.addGroup(1);
    battle.join(west, group);
    const int member = battle.addUnit(1, battle.hex(8, 5), group);
    battle.makeLeader(west);
    const int target = battle.addUnit(2, battle.hex(8, 9));
    yrk::UnitAt(member).chargeTargets = {target};
    const struct {
        int selected;
        int canChargePct;
        int mark;
    } cases[] = {{0, 25, 2}, {0, 24, 0}, {1, 25, 0}};
    for (const auto& c : cases) {
        yrk::GroupAt(group).canChargePct = c.canChargePct;
        yrk::SelectedUnit = c.selected == 0 ? west : member;
        yrk::MarkGroupContacts(yrk::SelectedUnit);
        EXPECT_EQ(yrk::UnitAt(target).groupChargeTarget, c.mark) << c.canChargePct;
        EXPECT_EQ(yrk::UnitAt(target).meleeTargetMark, c.mark) << c.canChargePct;
    }
}

}  // namespace
