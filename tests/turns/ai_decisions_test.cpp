/*
 * Checks the decisions the computer makes for a battle group: switch to attack, hold, re-form,
 * retreat, advance or release a reserve. Most tests are tables whose cases write posture,
 * percentages and objective straight into the global state, script the dice, call one decision
 * function and compare its result and its developer log lines. A rolled decision succeeds when the
 * roll is higher than a threshold, so the log line with both numbers is what pins the threshold.
 * Rolls come from two separate streams, Library and Crt, and a script serves one of them.
 */
#include "turns/ai_decisions.h"

#include "battle/rules/battle_groups.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/sight.h"
#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/turn_fixture.h"
#include "turns/ai_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace yrk {
namespace {

using platform::RandomStream;
using support::ScriptedRandom;

// The turn fixture with both groups' statistics up to date and the computer playing West
// balanced early in the battle.
class AIDecisionTest : public fixtures::TurnTest {
protected:
    AIDecisionTest() {
        // Tests overwrite single statistics after this; a further call would compute them anew and
        // lose those values.
        UpdateBattleGroupStats(kWestGroup, false, true);
        UpdateBattleGroupStats(kEastGroup, false, true);
        setPosture(postureBalanced);
        aiTurnState.aiSide = 1;
        aiTurnState.aiRunning = 1;
        aiTurnState.elapsedPct = 10;
        aiTurnState.vpMargin = 0;
    }

    static void setPosture(int posture) { aiTurnState.aiPosture = posture; }

    int lines(const std::string& text) const {
        return static_cast<int>(std::count(window.devLines.begin(), window.devLines.end(), text));
    }
    bool anyLineStarting(const std::string& prefix) const {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        return std::any_of(window.devLines.begin(), window.devLines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    btlgroups_struct& west() { return GroupAt(kWestGroup); }

    // A fresh case of a table: no dev lines, the objective held by West or absent, the posture.
    void startCase(bool westHoldsObjective, int posture) {
        window.devLines.clear();
        objectiveList.clear();
        if (westHoldsObjective) {
            westHoldsTheObjective();
        }
        setPosture(posture);
    }

    // The West leader's hex becomes the terrain objective, so West and its group hold it.
    void westHoldsTheObjective() {
        objectiveList.clear();
        objectiveList.emplace_back();
        objectiveList.front().hexIndex = UnitAt(kWestLeader).hexIndex;
    }
};

TEST_F(AIDecisionTest, SwitchToAttackThresholdFollowsPostureAbilitiesScoreAndKind) {
    struct Case {
        const char* name;
        int posture, chargePct, attackPct, firePct, contactPct, vpMargin, elapsed, type;
        bool holdsObjective;
        int threshold;
    };
    // The roll must exceed the threshold, so a lower one makes an attack likelier. A balanced
    // group starts from 75; being behind late with fire and contact brings an aggressive one down
    // to 30, while being ahead late changes nothing. A roll out of 100 ends at 99, so a threshold
    // of 100 cannot be beaten.
    const Case cases[] = {
        {"balanced, nothing", postureBalanced, 0, 0, 0, 0, 0, 10, 1, false, 75},
        {"aggressive late and behind, fire and contact", postureAggressive, 0, 0, 40, 30, -1, 80, 1,
         false, 30},
        {"cautious, a charge counts once", postureCautious, 50, 20, 0, 0, 0, 10, 1, false, 75},
        {"attack only, behind after half time", postureBalanced, 0, 20, 0, 0, -1, 60, 1, false, 60},
        {"ahead late: no bonus", postureBalanced, 0, 0, 0, 0, 3, 90, 1, false, 75},
        {"supply never switches", postureAggressive, 50, 0, 0, 0, -1, 90, 3, false, 100},
        {"artillery never switches", postureBalanced, 0, 0, 0, 0, 0, 10, 5, false, 100},
        {"the objective's holder never switches", postureBalanced, 0, 0, 0, 0, 0, 10, 1, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase(c.holdsObjective, c.posture);
        aiTurnState.vpMargin = c.vpMargin;
        aiTurnState.elapsedPct = c.elapsed;
        west().disposition = 2;
        west().canChargePct = c.chargePct;
        west().canAttackPct = c.attackPct;
        west().canFirePct = c.firePct;
        west().contactPct = c.contactPct;
        west().dominantType = c.type;
        // Draws are pairs of range and result. The 99 is the roll for the switch; the second draw
        // is there for a group that goes on defending, and this test does not require its use.
        ScriptedRandom rolls(RandomStream::Library, {{100, 99}, {100, 0}});
        support::CyclingRandom cRolls(RandomStream::Crt, {0});
        const bool switches = c.threshold < 99;
        EXPECT_EQ(DecideDefendOrAttack(window, kWestGroup), switches ? 1 : 0);
        EXPECT_EQ(lines("Switch to Attack Prb " + std::to_string(c.threshold) + " Roll 99"), 1);
        // Disposition 1 is attack and 2 is defence. The last action is 2 in both outcomes, so a
        // switch shows in the disposition and not there.
        EXPECT_EQ(west().disposition, switches ? 1 : 2);
        EXPECT_EQ(west().GroupLastAction, 2);
        EXPECT_EQ(lines("Switching to Attack!"), switches ? 1 : 0);
        EXPECT_EQ(lines(c.holdsObjective ? "Group Has Ter Goal:  Yes" : "Group Has Ter Goal: No"),
                  1);
    }
}

TEST_F(AIDecisionTest, AContactedDefenderFightsInPlaceWhenTheRollBeatsItsPosture) {
    struct Case {
        int posture;
        bool holdsObjective;
        int threshold;
    };
    for (const Case c : {Case{postureBalanced, false, 50}, Case{postureAggressive, false, 40},
                         Case{postureCautious, false, 60}, Case{postureBalanced, true, 80}}) {
        SCOPED_TRACE(c.threshold);
        startCase(c.holdsObjective, c.posture);
        west().contactPct = 50;
        // The 0 fails the switch to attack and keeps the group defending. The second draw is one
        // above the threshold, so a balanced group fights with 51 against 50; holding the
        // objective raises that threshold to 80.
        ScriptedRandom rolls(RandomStream::Library, {{100, 0}, {100, c.threshold + 1}});
        support::CyclingRandom cRolls(RandomStream::Crt, {0});  // no extra fire
        EXPECT_EQ(DecideDefendOrAttack(window, kWestGroup), 0);
        EXPECT_EQ(lines("Defense Attack Prb " + std::to_string(c.threshold) + " Roll " +
                        std::to_string(c.threshold + 1)),
                  1);
        EXPECT_EQ(lines("Defense Attack in Place"), 1);
        rolls.expectAllUsed();
    }
    window.devLines.clear();
    west().contactPct = 0;
    ScriptedRandom rolls(RandomStream::Library, {{100, 0}});
    ScriptedRandom cRolls(RandomStream::Crt, {{100, 0}});
    DecideDefendOrAttack(window, kWestGroup);
    EXPECT_FALSE(anyLineStarting("Defense Attack Prb")) << "no contact, no roll";
}

TEST_F(AIDecisionTest, FatigueHoldThresholdAndWhenItIsNotTested) {
    struct Case {
        int fatigued, disrupted, posture;
        int threshold;  // -1000: not tested, no roll
    };
    // At 25 percent tired and 25 disrupted there is no roll. Beyond that, more fatigue or disorder
    // lowers the balanced threshold: 50 at 30 percent tired, 40 at 60, and -10 with both at 80.
    // The roll of 20 makes just the -10 case hold; the cautious case at exactly 20 does not, since
    // equal is not enough.
    const Case cases[] = {
        {25, 25, postureBalanced, -1000}, {30, 0, postureBalanced, 50},
        {60, 0, postureBalanced, 40},     {80, 80, postureBalanced, -10},
        {80, 0, postureAggressive, 40},   {0, 60, postureCautious, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        window.devLines.clear();
        setPosture(c.posture);
        // A case that holds leaves holding above 0, so it is cleared, and action points are put
        // back to full, before the next one.
        west().holding = 0;
        for (int u : {kWestLeader, kWestUnit}) {
            UnitAt(u).actionPointsLeft = UnitAt(u).actionPoints;
        }
        west().fatiguedPct = c.fatigued;
        west().disruptedPct = c.disrupted;
        const bool tested = c.threshold != -1000;
        ScriptedRandom rolls(RandomStream::Library,
                             tested ? std::vector<ScriptedRandom::Draw>{{100, 20}}
                                    : std::vector<ScriptedRandom::Draw>{});
        const int held = TryFatigueHold(window, kWestGroup);
        EXPECT_EQ(held, tested && c.threshold < 20 ? 1 : 0);
        if (tested) {
            EXPECT_EQ(lines("Fatigue Hold Prb: " + std::to_string(c.threshold) + " Roll 20"), 1);
            EXPECT_EQ(lines("Battle Grp Holds from fatigue and disorder"), held);
            EXPECT_EQ(west().holding > 0, held == 1);
        }
        rolls.expectAllUsed();
    }
}

TEST_F(AIDecisionTest, FormationChangeThresholdFallsWithTheShareOutOfFormation) {
    struct Case {
        int outPct, posture, threshold;  // threshold -1000: not tested
    };
    // Below 25 percent there is no roll. At 25, 51 and 76 percent the balanced threshold is 50, 30
    // and 20; an aggressive group gets 10 more and a cautious one 10 less.
    const Case cases[] = {{24, postureBalanced, -1000}, {25, postureBalanced, 50},
                          {51, postureBalanced, 30},    {76, postureBalanced, 20},
                          {76, postureAggressive, 30},  {25, postureCautious, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outPct);
        window.devLines.clear();
        setPosture(c.posture);
        west().outOfFormationPct = c.outPct;
        const bool tested = c.threshold != -1000;
        // A roll of 0 cannot beat these thresholds, so no formation changes and the next case
        // starts from the same units.
        ScriptedRandom rolls(RandomStream::Library,
                             tested ? std::vector<ScriptedRandom::Draw>{{100, 0}}
                                    : std::vector<ScriptedRandom::Draw>{});
        EXPECT_EQ(TryGroupFormationChange(window, kWestGroup), 0);
        EXPECT_EQ(lines("Formation Prb: " + std::to_string(c.threshold) + " Roll 0"),
                  tested ? 1 : 0);
        rolls.expectAllUsed();
    }
}

TEST_F(AIDecisionTest, AGroupOutOfFormationTakesItsArmsFormationOrder) {
    west().outOfFormationPct = 100;
    west().formationOrder[0] = formationCloseOrder;
    ScriptedRandom rolls(RandomStream::Library, {{100, 99}});
    EXPECT_EQ(TryGroupFormationChange(window, kWestGroup), 1);
    EXPECT_EQ(lines("Battle Grp Changes Formation"), 1);
}

TEST_F(AIDecisionTest, RetreatThresholdByPostureLastActionAndObjective) {
    struct Case {
        int posture, lastAction;
        bool holdsObjective;
        int threshold;
    };
    // A higher threshold keeps the group in place: after the same last action an aggressive group
    // needs more than 70 to fall back where a balanced one needs more than 50. An aggressive
    // holder of the objective needs more than 90.
    const Case cases[] = {{postureBalanced, 1, false, 50},
                          {postureAggressive, 1, false, 70},
                          {postureCautious, 2, false, 60},
                          {postureAggressive, 2, true, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        startCase(c.holdsObjective, c.posture);
        west().GroupLastAction = c.lastAction;
        ScriptedRandom rolls(RandomStream::Library, {{100, c.threshold}});
        EXPECT_EQ(TryGroupRetreat(window, kWestGroup), 0) << "a roll equal to it stays";
        EXPECT_EQ(lines("Grp  Retreat Prb: " + std::to_string(c.threshold) + " Roll " +
                        std::to_string(c.threshold)),
                  1);
    }
    const int leaderHex = UnitAt(kWestLeader).hexIndex;
    // The last case's state is still in force, aggressive and on the objective with threshold 90,
    // so 91 is the smallest roll that sends the group back.
    ScriptedRandom rolls(RandomStream::Library, {{100, 91}});
    EXPECT_EQ(TryGroupRetreat(window, kWestGroup), 1);
    EXPECT_EQ(lines("Battle Grp Retreats"), 1);
    EXPECT_NE(UnitAt(kWestLeader).hexIndex, leaderHex) << "the group fell back";
}

TEST_F(AIDecisionTest, AggressionTestThresholdByPostureAndBattlePhase) {
    struct Case {
        int posture, currentTurn, threshold;  // last turn 10
    };
    // The phase is the current turn measured against turn 10. The balanced threshold is 60 at turn
    // 2, 25 at half time and 50 on the last turn, so of these a balanced group passes most easily
    // in the middle.
    const Case cases[] = {{postureBalanced, 2, 60},  {postureAggressive, 2, 35},
                          {postureCautious, 2, 70},  {postureBalanced, 5, 25},
                          {postureAggressive, 7, 0}, {postureCautious, 8, 60},
                          {postureBalanced, 10, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        setPosture(c.posture);
        CurrentTurn = c.currentTurn;
        // The first draw equals the threshold and must fail, the second is one higher and must
        // pass, so the boundary is held from both sides.
        ScriptedRandom cRolls(RandomStream::Crt, {{100, c.threshold}, {100, c.threshold + 1}});
        EXPECT_FALSE(RollAggressionTest(kWestGroup));
        EXPECT_TRUE(RollAggressionTest(kWestGroup));
    }
}

TEST_F(AIDecisionTest, WhetherAGroupAdvancesDependsOnItsKindFireAndPosture) {
    struct Case {
        int type, firePct, posture;
        bool advances;
    };
    // A balanced group of type 0 stops once 33 percent can fire, types 1 and 2 advance even at
    // 100, and 3 and 5 stay even at 0. For type 6 posture moves the limit: 45 stops a balanced
    // group, 59 does not stop an aggressive one. For type 4 canFirePct does not decide, which is
    // why 60 still advances.
    const Case cases[] = {
        {0, 32, postureBalanced, true},   {0, 33, postureBalanced, false},
        {0, 90, postureAggressive, true}, {1, 100, postureCautious, true},
        {2, 100, postureBalanced, true},  {3, 0, postureAggressive, false},
        {5, 0, postureAggressive, false}, {6, 39, postureBalanced, true},
        {6, 59, postureAggressive, true}, {6, 45, postureBalanced, false},
        {4, 49, postureAggressive, true}, {4, 24, postureBalanced, true},
        {4, 60, postureBalanced, true},  // no missile unit in reach of an enemy: 0 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.firePct << " " << c.posture);
        setPosture(c.posture);
        west().dominantType = c.type;
        west().canFirePct = c.firePct;
        EXPECT_EQ(GroupShouldAdvance(kWestGroup), c.advances);
    }
}

TEST_F(AIDecisionTest, FireOpportunityCountsMissileUnitsWithAnEnemyOnTheMapInHalfTheirRange) {
    int weapon = -1;
    for (std::size_t w = 1; w < missileWeaponList.size(); ++w) {
        if (missileWeaponList[w].range >= 8) {
            weapon = static_cast<int>(w);
            break;
        }
    }
    ASSERT_GT(weapon, 0);
    const int reach = missileWeaponList[static_cast<std::size_t>(weapon)].range / 2;
    UnitAt(kWestUnit).missileWeapon = weapon;
    // With a range of 8 the reach is 4: an enemy in column 7 counts and one in column 8 is too
    // far. An odd range is rounded down by the integer division.
    const int enemyHex = hex(5, 2 + reach + 1);  // the walk from column 2: reach steps
    battle.moveUnit(kEastUnit, enemyHex);
    EXPECT_EQ(GroupFireOpportunityPercent(kWestGroup), 50);
    UnitAt(kEastUnit).status = statusNotArrived;
    EXPECT_EQ(GroupFireOpportunityPercent(kWestGroup), 0) << "not yet arrived";
    UnitAt(kEastUnit).status = statusEliminated;
    EXPECT_EQ(GroupFireOpportunityPercent(kWestGroup), 0) << "eliminated";
    // Ready again before the move, so that distance alone explains the next 0.
    UnitAt(kEastUnit).status = statusReady;
    battle.moveUnit(kEastUnit, hex(5, 2 + reach + 2));
    EXPECT_EQ(GroupFireOpportunityPercent(kWestGroup), 0) << "one hex too far";
    GroupAt(kWestGroup).leaderUnit = -1;
    EXPECT_EQ(GroupFireOpportunityPercent(kWestGroup), 0) << "no leader";
}

TEST_F(AIDecisionTest, AReserveIsReleasedByAnyOfItsFiveTests) {
    struct Case {
        const char* name;
        int moraleAtStart, releaseMorale, melees, strengthPct, proximity, turn, posture;
        std::vector<ScriptedRandom::Draw> cRolls;
        bool released;
    };
    // The morale cases fit a present army morale of 60: a start of 70 is a fall of 10, which meets
    // a release value of 10 but not 11. A strength of 74 needs a roll as well, above 75 for a
    // balanced group, while 51 is enough for an aggressive one. A proximity of 9 takes in the
    // enemy where 5 does not. Turn 8 of 10 releases a balanced group, turn 7 already an aggressive
    // one.
    const std::vector<Case> cases = {
        {"nothing", 60, 5, 0, 100, 5, 2, postureBalanced, {}, false},
        {"army morale fell", 70, 10, 0, 100, 5, 2, postureBalanced, {}, true},
        {"army morale fell too little", 70, 11, 0, 100, 5, 2, postureBalanced, {}, false},
        {"fought", 60, 5, 1, 100, 5, 2, postureBalanced, {}, true},
        {"weak, roll above 75", 60, 5, 0, 74, 5, 2, postureBalanced, {{100, 76}}, true},
        {"weak, roll 75", 60, 5, 0, 74, 5, 2, postureBalanced, {{100, 75}}, false},
        {"weak and aggressive, roll 51", 60, 5, 0, 74, 5, 2, postureAggressive, {{100, 51}}, true},
        {"enemy in reach", 60, 5, 0, 100, 9, 2, postureBalanced, {}, true},
        {"late", 60, 5, 0, 100, 5, 8, postureBalanced, {}, true},
        {"aggressive after 60 %", 60, 5, 0, 100, 5, 7, postureAggressive, {}, true},
        {"balanced at 70 %", 60, 5, 0, 100, 5, 7, postureBalanced, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event count below is per case, and a released case leaves disposition 1, so both are
        // put back for the next.
        eventList.clear();
        setPosture(c.posture);
        CurrentTurn = c.turn;
        gameSettings.armyMoraleAtStart = {0, c.moraleAtStart, c.moraleAtStart};
        west().disposition = 3;
        west().releaseMorale = c.releaseMorale;
        west().meleesFought = c.melees;
        west().strengthPct = c.strengthPct;
        west().releaseProximity = c.proximity;
        ScriptedRandom cRolls(RandomStream::Crt, c.cRolls);
        EXPECT_EQ(TryReleaseReserve(kWestGroup), c.released ? 1 : 0);
        EXPECT_EQ(west().disposition, c.released ? 1 : 3);
        ASSERT_EQ(eventList.size(), c.released ? 1U : 0U);
        if (c.released) {
            EXPECT_EQ(eventList.front().text,
                      "Reserve " + BattleGroupTitle(kWestGroup) + " released!");
            EXPECT_EQ(eventList.front().soundId, 17);
        }
        cRolls.expectAllUsed();
    }
}

// The steps build on each other: the fatigue and formation values of 90 set in the third step stay
// in force for those after it, so their order matters.
TEST_F(AIDecisionTest, SpecialCasesByStateAndLastAction) {
    // No action yet: the stance decides.
    EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 0);
    EXPECT_EQ(lines("Special Case: None"), 1);

    // ReForm last: nothing special, no line.
    window.devLines.clear();
    west().GroupLastAction = 6;
    EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 0);
    EXPECT_EQ(lines("Special Case: None"), 0);

    // A wavering group after an attack only tests its retreat.
    window.devLines.clear();
    west().GroupLastAction = 1;
    west().GroupState = groupWavering;
    // At 90 both values would call for a hold roll and a formation roll, so the missing log lines
    // show that a wavering group skips those tests.
    west().fatiguedPct = 90;
    west().outOfFormationPct = 90;
    {
        // A roll of 0 does not bring about the retreat, so the result is 0. The block ends this
        // script before another takes over the same stream.
        ScriptedRandom rolls(RandomStream::Library, {{100, 0}});
        EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 0);
        EXPECT_TRUE(anyLineStarting("Grp  Retreat Prb: "));
        EXPECT_FALSE(anyLineStarting("Fatigue Hold Prb: "));
        EXPECT_FALSE(anyLineStarting("Formation Prb: "));
    }

    // A steady group after an attack: hold, then formation.
    window.devLines.clear();
    west().GroupState = groupSteady;
    {
        ScriptedRandom rolls(RandomStream::Library, {{100, 0}, {100, 0}});
        EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 0);
        EXPECT_TRUE(anyLineStarting("Fatigue Hold Prb: "));
        EXPECT_TRUE(anyLineStarting("Formation Prb: "));
    }

    // After a retreat, too fatigued to regroup: the group holds.
    window.devLines.clear();
    west().GroupLastAction = 3;
    // The fatigue of 90 left from above brings the hold without a scripted roll, and the result 1
    // means that the group's turn is over.
    EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 1);
    EXPECT_GT(west().holding, 0);

    // A routed group whose leader has moved makes no rally attempt but its turn is over.
    window.devLines.clear();
    west().holding = 0;
    west().GroupState = groupRouted;
    // One point short of full marks the leader as having moved. Holding was cleared first, as the
    // previous step left it above 0.
    UnitAt(kWestLeader).actionPointsLeft = UnitAt(kWestLeader).actionPoints - 1;
    EXPECT_EQ(HandleGroupSpecialCases(window, kWestGroup), 1);
    EXPECT_EQ(lines("Special Case: Rally Attempt"), 0);
}

TEST_F(AIDecisionTest, TheAdvanceTakesTwoToFourStepsByTheRollAndPosture) {
    struct Case {
        int roll, posture, steps;
    };
    // A balanced group takes 2, 3 or 4 steps at rolls of 10, 50 and 90. Posture shifts the bands:
    // 55 already gives an aggressive group 4, and 40 gives a cautious one just 2.
    for (const Case c :
         {Case{10, postureBalanced, 2}, Case{50, postureBalanced, 3}, Case{90, postureBalanced, 4},
          Case{55, postureAggressive, 4}, Case{40, postureCautious, 2}}) {
        SCOPED_TRACE(testing::Message() << c.roll << " " << c.posture);
        window.devLines.clear();
        // The case before has moved the group east, so positions, action points and orders go back
        // to the start.
        battle.moveUnit(kWestLeader, hex(4, 2));
        battle.moveUnit(kWestUnit, hex(5, 2));
        for (int u : {kWestLeader, kWestUnit}) {
            UnitAt(u).actionPointsLeft = UnitAt(u).actionPoints;
        }
        west().advanceOrdered = 0;
        west().holding = 0;
        UpdateSpottingFlags();
        // Has to come before the fields set below, since it computes the statistics from the new
        // positions and would overwrite them.
        UpdateBattleGroupStats(kWestGroup, false, true);
        west().dominantType = 1;
        west().canAttackPct = 0;  // the enemy is within reach of an attack: not this time
        west().canChargePct = 0;
        setPosture(c.posture);
        support::CyclingRandom cRolls(RandomStream::Crt, {c.roll});
        AdvanceBattleGroup(window, kWestGroup);
        EXPECT_EQ(lines("Advancing"), c.steps);
        EXPECT_EQ(west().GroupLastAction, 1);
        // The remainder by 16 is the column; the leader started in column 2.
        EXPECT_GT(UnitAt(kWestLeader).hexIndex % 16, 2) << "the leader went east";
    }
}

TEST_F(AIDecisionTest, AnAttackPossibleAtTheStartEndsTheAdvanceWithoutAStep) {
    battle.moveUnit(kEastLeader, hex(4, 4));
    battle.moveUnit(kEastUnit, hex(5, 4));
    UpdateBattleGroupStats(kWestGroup, false, true);
    // Set after the statistics, which would replace it. A roll of 90 gives a balanced group 4
    // steps in the table above, so the lack of any step here is due to the attack.
    west().canAttackPct = 50;
    west().canChargePct = 0;
    support::CyclingRandom cRolls(RandomStream::Crt, {90});
    // -1 means that no target has been chosen; a value of 0 or more afterwards shows that the
    // advance picked one before it turned to the attack.
    advanceTargetHex = -1;
    AdvanceBattleGroup(window, kWestGroup);
    EXPECT_EQ(lines("Advancing"), 0);
    EXPECT_TRUE(anyLineStarting("Attack: Target Grp")) << "the group attacked at once";
    EXPECT_GE(advanceTargetHex, 0) << "the advance was tried before the attack";
}

}  // namespace
}  // namespace yrk
