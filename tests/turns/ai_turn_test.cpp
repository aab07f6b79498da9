/*
 * Exercises the computer player's turn at two scales. The small tests set globals such as AI
 * style, turn counters and group dispositions, call one rule or a single BeginTurnSegment, and
 * read the result from globals and the recorded window output. The larger ones build two armies,
 * let the computer play a segment or a whole battle, and check that units, hexes and groups still
 * refer to each other consistently.
 */
#include "turns/ai_turn.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/turn_fixture.h"
#include "turns/turn_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace yrk {
namespace {

using platform::RandomStream;
using support::ScriptedRandom;

class AITurnTest : public fixtures::TurnTest {
protected:
    bool hasLine(const std::string& text) const {
        return std::find(window.devLines.begin(), window.devLines.end(), text) !=
               window.devLines.end();
    }
};

// Styles 1 to 3 are used directly as the posture, so their random script is empty. The chaotic
// style draws once from 0 to 99: 0 to 32 gives posture 1, 33 to 65 gives 2, 66 to 99 gives 3. The
// rolls listed are the edges of those thirds.
TEST_F(AITurnTest, ThePostureIsTheStyleOrForTheChaoticStyleAThirdOfTheCRollRange) {
    for (int style : {1, 2, 3}) {
        gameSettings.AIStyle = style;
        ScriptedRandom none(RandomStream::Crt, {});
        EXPECT_EQ(ChooseAIPosture(), style);
    }
    gameSettings.AIStyle = styleChaotic;
    const std::array<std::array<int, 2>, 6> draws = {
        {{0, 1}, {32, 1}, {33, 2}, {65, 2}, {66, 3}, {99, 3}}};
    for (const auto& [roll, posture] : draws) {
        ScriptedRandom r(RandomStream::Crt, {{100, roll}});
        EXPECT_EQ(ChooseAIPosture(), posture) << roll;
    }
    // The rolled posture must not be written back into the setting, or later calls would stop
    // rolling.
    EXPECT_EQ(gameSettings.AIStyle, styleChaotic);
}

TEST_F(AITurnTest, APostureRewritesOnlyWordsZeroToTenOfItsSidesStandingOrders) {
    standingOrders_t before{};
    // Seven occurs in neither posture table, so a skipped word or a write past word 10 shows up in
    // the comparison.
    for (std::size_t i = 0; i < before.size(); ++i) {
        before[i] = 7;
    }
    // The index is the posture. Entries 0 and 1 stay all sevens because the balanced posture
    // writes nothing; entries 2 and 3 have just their first eleven words replaced.
    const std::array<standingOrders_t, 4> expected = [&] {
        std::array<standingOrders_t, 4> e{before, before, before, before};
        const std::array<int, 11> aggressive = {2, 2, 1, 0, 0, 0, 0, 0, 1, 1, 0};
        const std::array<int, 11> cautious = {1, 2, 1, 1, 1, 1, 0, 0, 1, 1, 1};
        std::copy(aggressive.begin(), aggressive.end(), e[2].begin());
        std::copy(cautious.begin(), cautious.end(), e[3].begin());
        return e;
    }();
    for (int posture : {1, 2, 3}) {
        StandingOrders = {before, before, before};
        aiTurnState.aiPosture = posture;
        ApplyAIPostureStandingOrders(2);
        EXPECT_EQ(StandingOrders[2], expected[static_cast<std::size_t>(posture)]) << posture;
        EXPECT_EQ(StandingOrders[1], before) << "the other side keeps its orders";
    }
}

TEST_F(AITurnTest, ElapsedPercentTruncates) {
    // Each row is turn, last turn, percentage. Turn 2 of 3 is 66.67 and must give 66; turn 1 of 30
    // is 3.33 and gives 3. A last turn of 0 can't be divided by and counts as 100.
    const std::array<std::array<int, 3>, 5> cases = {
        {{1, 30, 3}, {30, 30, 100}, {5, 10, 50}, {2, 3, 66}, {4, 0, 100}}};
    for (const auto& [turn, last, pct] : cases) {
        CurrentTurn = turn;
        LastTurn = last;
        EXPECT_EQ(BattleElapsedPercent(), pct) << turn << "/" << last;
    }
}

// Only side 1 is played by the computer, so one BeginTurnSegment call plays West's segment, ends
// it and stops at East's human player. Hence ActiveSide is 2 at the end while the AI fields still
// describe side 1.
TEST_F(AITurnTest, TheSegmentReportHeadsTheDeveloperWindowAndAnOutOfRangeStyleBecomesBalanced) {
    gameSettings.AIStyle = 7;
    gameSettings.ComputerSides = 1;
    mapDisplay.showCommandRadius = 1;
    const standingOrders_t orders = StandingOrders[1];
    BeginTurnSegment(window);
    EXPECT_EQ(gameSettings.AIStyle, 1);
    EXPECT_EQ(aiTurnState.aiPosture, postureBalanced);
    EXPECT_EQ(StandingOrders[1], orders) << "a balanced segment leaves the orders";
    ASSERT_GE(window.devLines.size(), 9U);
    const std::vector<std::string> head(window.devLines.begin(), window.devLines.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string>{std::string(56, '*'), "West Norale: 60 Brk Pt: 30",
                                              "East Norale: 60 Brk Pt: 30", "Game Phase: 10%",
                                              "AI TRN: West", "Btl Typ Battle Type: Atk vs Atk",
                                              "AI Mode: Balanced", " ", "AI Should Attack "}));
    EXPECT_EQ(aiTurnState.aiSide, 1);
    EXPECT_EQ(aiTurnState.battleType, 1);
    EXPECT_EQ(aiTurnState.shouldAttack, 1);
    EXPECT_TRUE(hasLine("BtlGrp " + std::string(window.devLines[11].substr(7))));
    EXPECT_TRUE(hasLine("Type: Infantry"));
    EXPECT_TRUE(hasLine("Last Action Taken: "));
    EXPECT_EQ(aiTurnState.aiRunning, 0);
    EXPECT_EQ(mapDisplay.showCommandRadius, 1);
    EXPECT_TRUE(window.controlPanelEnabled);
    EXPECT_EQ(ActiveSide, 2) << "the computer ended its segment";
    EXPECT_EQ(inputEnabled, 1);
}

// The objective lies on the West leader's hex and names that unit as occupant, which turns West
// into the defender. A fixed style doubles as the posture, so order word 10 becomes 1 as in the
// cautious table above.
TEST_F(AITurnTest, ASideOnItsOwnObjectiveShouldDefendAndTheCautiousPostureAvoidsCombat) {
    objectiveList.emplace_back();
    objectiveList.front().hexIndex = UnitAt(kWestLeader).hexIndex;
    objectiveList.front().occupant = kWestLeader;
    gameSettings.AIStyle = postureCautious;
    gameSettings.ComputerSides = 1;
    BeginTurnSegment(window);
    EXPECT_TRUE(hasLine("Btl Typ Battle Type: Atk vs Def (Def: West)"));
    EXPECT_TRUE(hasLine("AI Should Defend "));
    EXPECT_TRUE(hasLine("AI Mode: Cautious"));
    EXPECT_EQ(aiTurnState.shouldAttack, 0);
    EXPECT_EQ(StandingOrders[1][10], 1);
}

// West's reserve is released in this segment: its disposition goes from 3 to 1 and exactly one
// message is posted. The absent decision lines show that the release ends the group's decision for
// the segment, even though it now has the attacking disposition.
TEST_F(AITurnTest, AReleasedReserveTakesNoFurtherDecisionUntilTheNextComputerSegment) {
    gameSettings.AIStyle = postureAggressive;
    gameSettings.ComputerSides = 1;
    GroupAt(kWestGroup).disposition = 3;
    GroupAt(kWestGroup).releaseProximity = 20;
    BeginTurnSegment(window);
    EXPECT_EQ(GroupAt(kWestGroup).disposition, 1);
    const std::string released = "Reserve " + BattleGroupTitle(kWestGroup) + " released!";
    EXPECT_EQ(std::count_if(window.statusMessages.begin(), window.statusMessages.end(),
                            [&](const auto& m) { return m.text == released; }),
              1);
    EXPECT_FALSE(hasLine("Advancing"));
    EXPECT_FALSE(hasLine("Special Case: None"));
    EXPECT_EQ(StandingOrders[1][10], 0) << "aggressive";
}

// Two battle groups a side on a 32 x 12 open map, the armies 22 columns apart; every third unit
// carries a missile weapon; West attacks with one group and defends with the other.
class AIBattleTest : public ::testing::Test {
protected:
    // Member objects are built before this body runs, so the map already exists when the globals
    // are reset and the armies placed. Index 0 of the per-side arrays is filler, as sides count
    // from 1.
    AIBattleTest() {
        fixtures::ResetTurnGlobals();
        gameSettings.breakPoint = {0, 30, 30};
        gameSettings.armyMoraleAtStart = {0, 60, 60};
        gameSettings.AIStyle = postureBalanced;
        int weapon = 0;
        for (std::size_t w = 1; w < missileWeaponList.size(); ++w) {
            if (missileWeaponList[w].range >= 6) {
                weapon = static_cast<int>(w);
                break;
            }
        }
        for (int side = 1; side <= 2; ++side) {
            const int column = side == 1 ? 3 : 25;
            for (int g = 0; g < 2; ++g) {
                const int group = battle.addGroup(side);
                GroupAt(group).disposition = g == 0 ? 1 : 2;
                // The first group takes rows 2 to 5, the second rows 7 to 10, staggered over two
                // columns. For side 2, second group, i = 3 gives row 2 + 5 + 3 = 10 and column 25
                // + 1 = 26. Only i = 2 passes the remainder test below, so each group has one
                // missile unit.
                for (int i = 0; i < 4; ++i) {
                    const int unit =
                        battle.addUnit(side, battle.hex(2 + 5 * g + i, column + (i % 2)), group);
                    if (i % 3 == 2) {
                        UnitAt(unit).missileWeapon = weapon;
                        UnitAt(unit).missileAmmo = 20;
                    }
                }
                battle.makeLeader(GroupAt(group).members.front());
            }
        }
    }
    ~AIBattleTest() override { fixtures::ResetTurnGlobals(); }

    // Every unit on the map stands on a hex that names it, and every hex names a unit on it.
    static void expectUnitsAndHexesAgree() {
        // Units with status 0 or less are off the map and need no hex. The ASSERT bounds checks
        // must precede HexAt; when one fails it leaves this helper, not the calling test.
        for (std::size_t u = 0; u < unitList.size(); ++u) {
            const unit_struct& unit = unitList[u];
            if (unit.status <= 0) {
                continue;
            }
            ASSERT_GE(unit.hexIndex, 0);
            ASSERT_LT(unit.hexIndex, static_cast<int>(hexList.size()));
            EXPECT_EQ(HexAt(unit.hexIndex).unitIndex, static_cast<int>(u)) << "unit " << u;
            EXPECT_LE(unit.status, statusBroken);
        }
        // The reverse direction catches a hex that still names a unit which has moved on or been
        // eliminated. A negative unitIndex marks an empty hex.
        for (std::size_t h = 0; h < hexList.size(); ++h) {
            const int unit = hexList[h].unitIndex;
            if (unit < 0) {
                continue;
            }
            ASSERT_LT(unit, static_cast<int>(unitList.size()));
            EXPECT_GT(UnitAt(unit).status, 0) << "hex " << h;
            EXPECT_EQ(UnitAt(unit).hexIndex, static_cast<int>(h)) << "hex " << h;
        }
        for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
            for (int m : battleGroupList[g].members) {
                EXPECT_EQ(UnitAt(m).battleGroup, static_cast<int>(g));
            }
        }
    }

    int countLines(const std::string& text) const {
        return static_cast<int>(std::count(window.devLines.begin(), window.devLines.end(), text));
    }

    support::TempFolder folder;
    support::ProgramFolderScope programFolder{folder.path()};
    support::BattleFixture battle{32, 12};
    support::RecordingWindow window;
};

TEST_F(AIBattleTest, TheComputerPlaysAWholeSegmentForOneSideAndEndsIt) {
    gameSettings.ComputerSides = 1;
    // Kept in unitList order, so index u below compares a unit with its own starting hex.
    std::vector<int> startHexes;
    for (const unit_struct& u : unitList) {
        startHexes.push_back(u.hexIndex);
    }
    BeginTurnSegment(window);
    EXPECT_EQ(TurnSegment, 2);
    EXPECT_EQ(ActiveSide, 2) << "the segment ended and East's began";
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_EQ(countLines("======================="), 2) << "both West groups decided";
    const bool attacked =
        std::any_of(window.devLines.begin(), window.devLines.end(),
                    [](const auto& l) { return l.rfind("Attack: Target Grp", 0) == 0; });
    EXPECT_TRUE(attacked || countLines("Advancing") > 0) << "the attacking group went forward";
    EXPECT_GE(countLines("* * * * * "), 1) << "the defending group weighed the attack";
    int moved = 0;
    for (std::size_t u = 0; u < unitList.size(); ++u) {
        if (unitList[u].side == 1 && unitList[u].hexIndex != startHexes[u]) {
            ++moved;
        }
    }
    EXPECT_GE(moved, 2);
    expectUnitsAndHexesAgree();
    std::vector<std::string> progress;
    for (const auto& m : window.statusMessages) {
        if (m.text.find(" is moving: group ") != std::string::npos) {
            EXPECT_EQ(m.line, 2) << m.text;
            EXPECT_EQ(m.delay, 0) << "no pause for the progress line";
            progress.push_back(m.text);
        }
    }
    const std::string west = factionNames[1];
    EXPECT_EQ(progress, (std::vector<std::string>{west + " is moving: group 1 of 2",
                                                  west + " is moving: group 2 of 2"}));
}

// With both sides played by the computer, each finished segment leads into the next, so this
// single call returns after the battle has ended, within eight turns. The dice aren't scripted;
// the checks therefore cover what must hold however the battle goes.
TEST_F(AIBattleTest, AComputerAgainstComputerBattleIsPlayedToItsEnd) {
    gameSettings.ComputerSides = 4;
    gameSettings.AIStyle = styleChaotic;
    LastTurn = 8;
    BeginTurnSegment(window);
    EXPECT_NE(battleResult, 0);
    EXPECT_LT(gameSettings.BattleState, 1);
    EXPECT_EQ(gameSettings.AIStyle, styleChaotic);
    EXPECT_GE(window.count("ShowTurnReport"), 1);
    EXPECT_EQ(aiTurnState.aiRunning, 0);
    expectUnitsAndHexesAgree();
}

}  // namespace
}  // namespace yrk
