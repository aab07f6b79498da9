/*
 * Checks the wording and figures of the texts that the report windows show: turn message, victory
 * line, turn and battle reports, weather, order of battle, reinforcements and combat factors. Each
 * test writes the global battle state directly, calls a function that turns it into strings or
 * grids of strings, and compares the cells. Report grids have captions in column 0 and the sides
 * in columns 1 (West) and 2 (East), matching the side numbers used as indices in the state. Since
 * that state is global, the fixtures build a small battle and put changed globals back afterwards.
 * What a side may see depends on ActiveSide, fogOfWar and BattleState, so many tests change one of
 * these and ask again.
 */
#include "game_window/report_texts.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/combat_data.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

using yrk::TextGrid;
using yrk::unitList;

// Restores the globals that the battle fixture leaves alone.
class ReportState {
public:
    ReportState() = default;
    // Runs when the test ends, even after a failed ASSERT, so turn numbers, net play settings and
    // combat data set by one test cannot leak into the next one in the same process.
    ~ReportState() {
        yrk::netPlay = yrk::net_play_struct();
        yrk::CurrentTurn = 0;
        yrk::TurnSegment = 0;
        yrk::LastTurn = 0;
        yrk::historyText = {};
        yrk::combatData = yrk::combatData_struct();
    }
};

// A battle of twelve units a side on a 20 x 12 map, West on the left and East on the right.
class TwelveUnitsEach : public ::testing::Test {
protected:
    TwelveUnitsEach() {
        // The first argument of hex is the row and the second the column. Ten units fill rows 1 to
        // 10 of a column and the last two wrap into the next: i = 10 gives West hex(1, 3) and East
        // hex(1, 16).
        for (int i = 0; i < 12; ++i) {
            battle.addUnit(1, battle.hex(1 + i % 10, 2 + i / 10));
            battle.addUnit(2, battle.hex(1 + i % 10, 15 + i / 10));
        }
    }
    // Declared before the battle so that it is destroyed after it: members go in reverse order,
    // and the globals are reset once the battle has been taken down.
    ReportState state;
    support::BattleFixture battle{20, 12};
};

TEST_F(TwelveUnitsEach, TheTurnMessageNamesTheSideItsMoraleBreakPointAndTurn) {
    yrk::ActiveSide = 2;
    yrk::CurrentTurn = 3;
    yrk::LastTurn = 30;
    yrk::gameSettings.breakPoint = {0, 40, 30};
    // Every unit of a side gets the same morale, so the army figure must be exactly 74. If West
    // units were counted too, their 10 would pull it down.
    for (yrk::unit_struct& u : unitList) {
        u.morale = u.side == 2 ? 74 : 10;
    }
    yrk::TurnMessageTexts texts = yrk::TurnMessageLines();
    EXPECT_EQ(texts.initiative, "Initiative: East");
    EXPECT_EQ(texts.morale, "Army Morale: 74 Break Pt: 30");
    EXPECT_EQ(texts.turn, "Turn: 3 of 30");
    EXPECT_FALSE(texts.showPlayer);

    // A break point of zero or below can't be reached by falling morale, so the text shows a word
    // in place of the number. Both 0 and a negative value are tried to pin the boundary.
    for (int breakPoint : {0, -5}) {
        yrk::gameSettings.breakPoint[2] = breakPoint;
        EXPECT_EQ(yrk::TurnMessageLines().morale, "Army Morale: 74 Break Pt: Death") << breakPoint;
    }
}

TEST_F(TwelveUnitsEach, InNetPlayTheTurnMessageNamesThePlayerOnTheMove) {
    yrk::netPlay.NetState = 3;
    yrk::netPlay.ownSide = 1;
    yrk::netPlay.displayName = "Hild";
    yrk::netPlay.peerName = "Oswy";
    // This machine plays side 1, so its own display name belongs to side 1 and the peer's name to
    // side 2. Only ActiveSide changes between the two passes.
    for (const auto& [active, name] : {std::pair{1, "Hild"}, std::pair{2, "Oswy"}}) {
        yrk::ActiveSide = active;
        const yrk::TurnMessageTexts texts = yrk::TurnMessageLines();
        EXPECT_TRUE(texts.showPlayer);
        EXPECT_EQ(texts.player, name) << active;
    }
}

TEST(VictoryWinnerLine, TakesThePluralFormForNamesEndingInSAndTheMoraleResultsAsTheirSide) {
    struct Case {
        int result;
        std::string west;
        std::string east;
        std::string line;
    };
    // Results 1 and 11 are West wins, 2 and 12 East wins, 3 and 13 draws. The ending is tested in
    // either case, and one-letter names check that looking at the last character works on the
    // shortest name. Where only the winner's name ends in s, or only the loser's, a mix-up of the
    // sides would change the sentence.
    const std::vector<Case> cases{
        {1, "Normans", "Saxons", "The Normans are Victorious!"},
        {2, "Normans", "Scottish", "The Scottish Army is Victorious!"},
        {1, "Rus", "X", "The Rus are Victorious!"},
        {12, "Rus", "Saxon Host", "The Saxon Host Army is Victorious!"},
        {11, "DANES", "Scots", "The DANES are Victorious!"},
        {1, "s", "S", "The s are Victorious!"},
        {2, "s", "A", "The A Army is Victorious!"},
        {3, "Normans", "Saxons", "The Armies have fought to a draw!"},
        {13, "Normans", "Saxons", "The Armies have fought to a draw!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(yrk::VictoryWinnerLine(c.result, {"", c.west, c.east}), c.line) << c.result;
    }
}

// A draw on which one side leads on points reads as one result with its level, "Draw
// (Debatable ... Victory)"; a win is a win whoever leads on points.
TEST(VictoryWinnerLine, ADrawWithALeaderOnPointsSaysWhoLeads) {
    // Names are indexed by side number, so slot 0 is only filler. The third argument is the side
    // ahead on points, with 0 for nobody; it changes the text of a draw but not of a win, as the
    // last check shows with West leading and East winning.
    const std::array<std::string, 3> names{"", "Westmark", "Eastholt"};
    EXPECT_EQ(yrk::VictoryWinnerLine(13, names, 2), "A draw, Eastholt ahead on points:");
    EXPECT_EQ(yrk::VictoryWinnerLine(3, names, 1), "A draw, Westmark ahead on points:");
    EXPECT_EQ(yrk::VictoryWinnerLine(3, names, 0), "The Armies have fought to a draw!");
    EXPECT_EQ(yrk::VictoryWinnerLine(12, names, 1), "The Eastholt Army is Victorious!");
}

TEST_F(TwelveUnitsEach, ATurnWithoutLossesShowsDashesEverywhere) {
    const TextGrid cells = yrk::TurnReportCells(false);
    // An ASSERT, because the rows are indexed below: one heading row and nine captioned rows.
    // Going on with a shorter grid would read past its end.
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"", "West", "East"}));
    const std::vector<std::string> captions{
        "Men Destroyed",   "     Surrendered", "     Deserted",
        "Total Lost",      "Units Destroyed",  "      Surrendered",
        "       Deserted", "Total Lost",       "Victory Points"};
    for (std::size_t row = 1; row < 10; ++row) {
        EXPECT_EQ(cells[row][0], captions[row - 1]);
        EXPECT_EQ(cells[row][1], "-") << row;
        EXPECT_EQ(cells[row][2], "-") << row;
    }
}

// The first index of turnStats is the kind of loss, the second the side. Each percentage is taken
// of that side's own units or men and rounded up: 1 of 12 units is 8.33, shown as 9%, while 1 of
// 13 is 7.69, shown as 8%. An exact 10 must stay 10 and not become 11.
TEST_F(TwelveUnitsEach, TurnLossesArePercentagesRoundedUpOfEachSidesOwnBase) {
    battle.addUnit(2, battle.hex(11, 18));  // East: 13 units, 260 men
    yrk::turnStats[2][1] = 1;               // one of 12 units
    yrk::turnStats[2][2] = 1;               // one of 13 units
    yrk::turnStats[1][1] = 20;              // 20 of 240 men: 8.33
    yrk::turnStats[3][1] = 4;
    yrk::turnStats[5][2] = 26;  // 26 of 260 men: exactly 10
    const TextGrid cells = yrk::TurnReportCells(false);
    EXPECT_EQ(cells[5][1], "9%");
    EXPECT_EQ(cells[5][2], "8%");
    EXPECT_EQ(cells[8][1], "9%");
    EXPECT_EQ(cells[1][1], "9%");
    EXPECT_EQ(cells[2][1], "2%");
    // The total is worked out from the raw counts, 20 + 4 = 24 of 240, which is exactly 10%.
    // Adding the rounded rows above it would give 9 + 2 = 11%.
    EXPECT_EQ(cells[4][1], "10%") << "24 of 240 men";
    EXPECT_EQ(cells[3][2], "10%");
    EXPECT_EQ(cells[4][2], "10%");
    EXPECT_EQ(cells[1][2], "-");
}

TEST_F(TwelveUnitsEach, VictoryPointsShowTheChangeSinceTheStartOfThePeriodWithItsSign) {
    unitList[0].status = yrk::statusEliminated;  // a West unit: points for the East
    unitList[0].victoryValue = 7;
    // Entry 10 holds the points at the start of the period, and the row shows the present points
    // minus that. West has 0 now, so 0 - 5 = -5; East has 7 for the eliminated unit, so 7 - 0 = 7,
    // without a plus sign.
    yrk::turnStats[10][1] = 5;  // the West held 5 at the start of the turn
    yrk::turnStats[10][2] = 0;
    // The opposition report measures from its own starting figures. East already stood at 7 there,
    // so the change is 0 and shows as a dash.
    yrk::oppositionTurnStats[10][2] = 7;
    const TextGrid own = yrk::TurnReportCells(false);
    EXPECT_EQ(own[9][1], "-5");
    EXPECT_EQ(own[9][2], "7");
    const TextGrid opposition = yrk::TurnReportCells(true);
    EXPECT_EQ(opposition[9][1], "-");
    EXPECT_EQ(opposition[9][2], "-");
}

TEST_F(TwelveUnitsEach, TheOppositionTitleNamesTheOpponentsTurn) {
    struct Case {
        int turn;
        int segment;
        std::string title;
    };
    // In segment 1 the opponent last moved in the previous turn, so turn 5 gives 4; in segment 2
    // it has just moved in the same turn, so 5 stays 5. Turn 1 has no turn before it and is held
    // at 1 rather than becoming 0.
    for (const Case& c : std::vector<Case>{{1, 1, "Battle Report Opposition Turn 1"},
                                           {5, 1, "Battle Report Opposition Turn 4"},
                                           {5, 2, "Battle Report Opposition Turn 5"}}) {
        yrk::CurrentTurn = c.turn;
        yrk::TurnSegment = c.segment;
        EXPECT_EQ(yrk::TurnReportTitle(true), c.title);
        EXPECT_EQ(yrk::TurnReportTitle(false), "Battle Report for Turn " + std::to_string(c.turn));
    }
}

// A battle of one 300-man West unit and one East unit, with a 30-man West reinforcement.
class ThreeHundredMen : public ::testing::Test {
protected:
    ThreeHundredMen() {
        west = battle.addUnit(1, battle.hex(3, 3));
        unitList[static_cast<std::size_t>(west)].strength = 300;
        east = battle.addUnit(2, battle.hex(3, 8));
    }
    ReportState state;
    support::BattleFixture battle{12, 10};
    int west = -1;
    int east = -1;
};

TEST_F(ThreeHundredMen, BattlePercentagesRoundUpAndLossesAppearFromTheFirstMan) {
    TextGrid cells = yrk::BattleReportCells();
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[1][1], "100%");
    EXPECT_EQ(cells[5][1], "0%");
    EXPECT_EQ(cells[14][0], "Surrender Point");

    // One man of 300 is lost. The active share, 299 / 300 = 99.67, rounds up to 100% and the loss,
    // 0.33, rounds up to 1%, so the two rows may add up to more than 100. The unit's own loss and
    // the battle's tally are separate fields, and both are set to agree.
    unitList[static_cast<std::size_t>(west)].strengthLost = 1;
    yrk::battleStats[1][1] = 1;
    cells = yrk::BattleReportCells();
    EXPECT_EQ(cells[1][1], "100%") << "299 of 300 rounds up";
    EXPECT_EQ(cells[2][1], "1%");
    EXPECT_EQ(cells[5][1], "1%");
}

TEST_F(ThreeHundredMen, ReinforcementsStillToComeCountInTheBaseButNotAsActive) {
    const int reinforcement = battle.addUnit(1, battle.hex(1, 1));
    // The base becomes 300 + 100 = 400 men, so the active share is 300 / 400 = 75% and the share
    // still to come 25%.
    unitList[static_cast<std::size_t>(reinforcement)].strength = 100;
    unitList[static_cast<std::size_t>(reinforcement)].status = yrk::statusNotArrived;
    yrk::ActiveSide = 2;
    yrk::gameSettings.fogOfWar = 1;
    yrk::gameSettings.BattleState = 1;
    EXPECT_EQ(yrk::BattleReportCells()[1][1], "75%") << "the enemy's reinforcements unsaid";
    // The remark on men still to come appears for the side on the move, and for either side once
    // fog is off. With fog on and East moving, the West cell above gives only the 75%, which does
    // still reveal that the base is larger than the men present.
    yrk::ActiveSide = 1;
    TextGrid cells = yrk::BattleReportCells();
    EXPECT_EQ(cells[1][1], "75% (25% to come)") << "the men still to come, where the figure stands";
    EXPECT_EQ(cells[1][2], "100%");
    yrk::gameSettings.fogOfWar = 0;
    yrk::ActiveSide = 2;
    cells = yrk::BattleReportCells();
    EXPECT_EQ(cells[1][1], "75% (25% to come)");
    EXPECT_EQ(cells[5][1], "0%");
    // Units are counted like men: one of the two West units is on the map. The one not yet arrived
    // is not active, yet it does not show up as a loss in the rows around it.
    EXPECT_EQ(cells[6][1], "50%");
    EXPECT_EQ(cells[10][1], "0%");
    EXPECT_EQ(cells[10][2], "0%");
}

// Whatever the share of the men still to come, the active and the coming add up to 100%.
TEST_F(ThreeHundredMen, TheActiveAndTheComingMenAddUpToTheWhole) {
    const int reinforcement = battle.addUnit(1, battle.hex(1, 1));
    unitList[static_cast<std::size_t>(reinforcement)].status = yrk::statusNotArrived;
    yrk::ActiveSide = 1;
    // Each strength from 1 to 400 gives a different fraction, which covers the many cases where
    // rounding both shares up on their own would make the sum 101.
    for (int coming = 1; coming <= 400; ++coming) {
        unitList[static_cast<std::size_t>(reinforcement)].strength = coming;
        const std::string cell = yrk::BattleReportCells()[1][1];
        int active = 0;
        int toCome = 0;
        // The doubled percent signs match literal ones. A result of 2 means both numbers were
        // read, so a cell without the part in brackets stops the test here instead of comparing
        // zeros.
        ASSERT_EQ(std::sscanf(cell.c_str(), "%d%% (%d%% to come)", &active, &toCome), 2) << cell;
        ASSERT_EQ(active + toCome, 100) << coming << " to come: " << cell;
    }
    unitList[static_cast<std::size_t>(reinforcement)].strength = 57;
    // 300 / 357 is 84.03, rounded up to 85. The coming share is the rest, 100 - 85 = 15; rounded
    // up by itself, 57 / 357 = 15.97 would give 16.
    EXPECT_EQ(yrk::BattleReportCells()[1][1], "85% (15% to come)") << "300 of 357 rounds up to 85";
}

TEST_F(ThreeHundredMen, TheSurrenderPointOfTheSideNotOnTheMoveIsHiddenUnderFogUntilTheEnd) {
    yrk::gameSettings.breakPoint = {0, 35, 25};
    yrk::gameSettings.fogOfWar = 1;
    yrk::ActiveSide = 1;
    TextGrid cells = yrk::BattleReportCells();
    EXPECT_EQ(cells[14][1], "35");
    EXPECT_EQ(cells[14][2], "?");
    // Two separate conditions lift the secrecy, and each is tried with the other still in force:
    // first the battle is over while fog stays on, then the battle runs again with fog off.
    yrk::gameSettings.BattleState = 0;
    cells = yrk::BattleReportCells();
    EXPECT_EQ(cells[14][2], "25");
    yrk::gameSettings.BattleState = 1;
    yrk::gameSettings.fogOfWar = 0;
    EXPECT_EQ(yrk::BattleReportCells()[14][2], "25");
}

TEST_F(ThreeHundredMen, TheObjectiveRowShowsNoneHolderAndContest) {
    EXPECT_EQ(yrk::BattleObjectiveCells()[1], (std::vector<std::string>{"None", "-", "-", "-"}));

    yrk::VPts_struct objective;
    objective.name = "Mill";
    objective.points = 40;
    objective.hexIndex = battle.hex(5, 2);
    yrk::objectiveList.push_back(objective);
    // The columns are name, holder, points and hex, the last written as row and column together:
    // hex(5, 2) reads 52.
    EXPECT_EQ(yrk::BattleObjectiveCells()[1],
              (std::vector<std::string>{"Mill", "None", "40", "52"}));

    battle.moveUnit(west, battle.hex(5, 2));
    EXPECT_EQ(yrk::BattleObjectiveCells()[1][1], "West");

    // West leaves the objective, so it no longer holds it. With a unit of each side standing close
    // by and nobody on the hex itself, the holder is None and the contest is added in brackets.
    battle.moveUnit(west, battle.hex(4, 1));
    battle.moveUnit(east, battle.hex(4, 3));
    EXPECT_EQ(yrk::BattleObjectiveCells()[1][1], "None (Contested)");
}

TEST(WeatherLine, NamesAreEightCharactersAndUnknownWeatherShowsNone) {
    // Short names are padded with spaces to eight characters, so "Clear" carries three. The valid
    // numbers end at 5; 6 and -1 test both sides of the range and leave the label alone.
    EXPECT_EQ(yrk::WeatherLine(0), "Weather: Clear   ");
    EXPECT_EQ(yrk::WeatherLine(2), "Weather: Hvy Rain");
    EXPECT_EQ(yrk::WeatherLine(5), "Weather: Hvy Snow");
    EXPECT_EQ(yrk::WeatherLine(6), "Weather: ");
    EXPECT_EQ(yrk::WeatherLine(-1), "Weather: ");
}

// An East group of four under fog of war, its leader the last member, seen by the West.
class EnemyGroupUnderFog : public ::testing::Test {
protected:
    EnemyGroupUnderFog() {
        // The group must exist before its units, because addUnit takes its number. The leader is
        // made from the last member on purpose, so the listing order can be told from the order of
        // joining. One disrupted member keeps the group's disrupted percentage above zero, and
        // West on the move makes the whole group an enemy under fog.
        group = battle.addGroup(2);
        yrk::GroupAt(group).name = "Left Wing";
        yrk::GroupAt(group).breakPoint = 20;
        for (int i = 0; i < 4; ++i) {
            members.push_back(battle.addUnit(2, battle.hex(2 + i, 6), group));
            unitList[static_cast<std::size_t>(members.back())].name = "U" + std::to_string(i);
        }
        battle.makeLeader(members[3]);
        yrk::UnitAt(members[3]).commandRating = 3;
        yrk::UnitAt(members[3]).commandRange = 4;
        yrk::UnitAt(members[1]).status = yrk::statusDisrupted;
        yrk::gameSettings.fogOfWar = 1;
        yrk::ActiveSide = 1;
    }
    ReportState state;
    support::BattleFixture battle{12, 10};
    int group = -1;
    std::vector<int> members;
};

TEST_F(EnemyGroupUnderFog, TheGroupRowHidesMoraleFatigueAndTheLeadersRating) {
    const std::vector<std::string> row = yrk::OrderOfBattleGroupRow(group);
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], "Left Wing");
    EXPECT_EQ(row[1], "Infantry");
    EXPECT_EQ(row[2], "Stable");
    EXPECT_EQ(row[4], "?/?");
    EXPECT_EQ(row[5], "?");
    // The disrupted share stays visible under fog, unlike morale and fatigue. The expected text is
    // read from the group itself, and the next check makes sure it is a real figure and not the
    // dash.
    EXPECT_EQ(row[6], std::to_string(yrk::GroupAt(group).disruptedPct));
    EXPECT_NE(row[6], "-");
    EXPECT_EQ(row[8], "U3 (?/?)");

    yrk::ActiveSide = 2;
    const std::vector<std::string> own = yrk::OrderOfBattleGroupRow(group);
    EXPECT_EQ(own[4], std::to_string(yrk::GroupAt(group).meanMorale) + "/20");
    EXPECT_EQ(own[8], "U3 (3/4)");
}

TEST_F(EnemyGroupUnderFog, TheLeaderIsListedFirstAndTheFirstMemberLast) {
    // The leader and the first member trade places: joining order 0, 1, 2, 3 is listed as 3, 1, 2,
    // 0. Simply moving the leader to the front would give 3, 0, 1, 2.
    EXPECT_EQ(yrk::OrderOfBattleUnits(group),
              (std::vector<int>{members[3], members[1], members[2], members[0]}));
    EXPECT_EQ(yrk::OrderOfBattleGroups(2), (std::vector<int>{group}));
    EXPECT_TRUE(yrk::OrderOfBattleGroups(1).empty());
}

TEST_F(EnemyGroupUnderFog, UnitRowsHideWhatFogHidesAndShowEliminatedAndUnarrivedUnits) {
    yrk::unit_struct& u = yrk::UnitAt(members[0]);
    u.troopClass = 2;  // Veteran
    u.fatigue = 1;
    // An enemy unit that is not spotted hides its class, morale, fatigue and hex, but its status
    // is still shown. The missile columns read as a dash and n/a because the unit has no missile
    // weapon.
    u.spotted = 0;
    std::vector<std::string> row = yrk::OrderOfBattleUnitRow(members[0]);
    ASSERT_EQ(row.size(), 15u);
    EXPECT_EQ(row[2], "?");
    EXPECT_EQ(row[3], "Ready");
    EXPECT_EQ(row[5], "?");
    EXPECT_EQ(row[6], "?");
    EXPECT_EQ(row[9], "?");
    EXPECT_EQ(row[10], "-");
    EXPECT_EQ(row[11], "n/a");
    EXPECT_EQ(row[13], "-");
    EXPECT_EQ(row[14], "?");

    yrk::ActiveSide = 2;
    u.spotted = 1;
    row = yrk::OrderOfBattleUnitRow(members[0]);
    EXPECT_EQ(row[2], "Veteran");
    EXPECT_EQ(row[5], "60");
    EXPECT_EQ(row[6], "25%");
    EXPECT_EQ(row[14], "26");

    // The status of a unit not yet arrived is a question mark even for its own side, which is on
    // the move here.
    u.status = yrk::statusNotArrived;
    EXPECT_EQ(yrk::OrderOfBattleUnitRow(members[0])[3], "?");

    u.status = yrk::statusEliminated;
    row = yrk::OrderOfBattleUnitRow(members[0]);
    EXPECT_EQ(row[3], "X");
    // An eliminated unit has no current figures, so these columns show a dash, not the question
    // mark that stands for something hidden.
    for (int column : {4, 5, 6, 9, 13, 14}) {
        EXPECT_EQ(row[static_cast<std::size_t>(column)], "-") << column;
    }
}

TEST_F(EnemyGroupUnderFog, AnEnemyUnitStillToComeKeepsItsArrivalHexHidden) {
    yrk::unit_struct& u = yrk::UnitAt(members[0]);
    u.status = yrk::statusNotArrived;
    u.spotted = 1;  // as every unit is with visibility Always
    EXPECT_EQ(yrk::OrderOfBattleUnitRow(members[0])[14], "?");
    yrk::ActiveSide = 2;
    EXPECT_EQ(yrk::OrderOfBattleUnitRow(members[0])[14], "26") << "its own side sees it";
}

TEST_F(EnemyGroupUnderFog, AMountedMissileUnitIsNamedSo) {
    yrk::unit_struct& u = yrk::UnitAt(members[0]);
    // The name comes from two fields together: the mounted unit type and a missile weapon. East is
    // put on the move so that fog does not interfere with the ammunition columns.
    u.unitType = 2;
    u.missileWeapon = 1;
    u.missileAmmo = 3;
    yrk::ActiveSide = 2;
    const std::vector<std::string> row = yrk::OrderOfBattleUnitRow(members[0]);
    EXPECT_EQ(row[1], "Mntd Missile");
    EXPECT_EQ(row[11], "Hi");
    EXPECT_NE(row[10], "-");
}

TEST_F(EnemyGroupUnderFog, TheReinforcementScheduleNamesLeadersAndHidesTurnsOnRequest) {
    yrk::unit_struct& leader = yrk::UnitAt(members[3]);
    leader.status = yrk::statusNotArrived;
    leader.missileWeapon = 1;
    leader.activationTurn = 6;
    leader.troopClass = 3;
    yrk::unit_struct& archer = yrk::UnitAt(members[2]);
    archer.status = yrk::statusNotArrived;
    archer.missileWeapon = 1;
    archer.troopClass = 4;
    archer.activationTurn = 8;
    // Units come in the order they were added, not by arrival: the archer due on turn 8 stands
    // before the leader due on turn 6.
    EXPECT_EQ(yrk::ReinforcementUnits(2), (std::vector<int>{members[2], members[3]}));
    EXPECT_TRUE(yrk::ReinforcementUnits(1).empty());
    // The leader also has a missile weapon, yet the type column says Leader, so leadership takes
    // precedence. The second argument hides the turn, as the archer's row below shows.
    EXPECT_EQ(yrk::ReinforcementRow(members[3], false),
              (std::vector<std::string>{"U3", "6", "Leader", "Noble", "Left Wing"}));
    EXPECT_EQ(yrk::ReinforcementRow(members[2], true),
              (std::vector<std::string>{"U2", "?", "Missile", "Elite", "Left Wing"}));
}

TEST(CombatFactorLines, AProjectedCloseCombatEndsWithTheMiscLinesAndACarriedOutOneAddsMorale) {
    ReportState state;
    support::BattleFixture battle(10, 10);
    const int a = battle.addUnit(1, battle.hex(2, 2));
    const int d = battle.addUnit(2, battle.hex(2, 3));
    yrk::UnitAt(a).name = "Spears";
    yrk::UnitAt(d).name = "Axes";
    // Resetting first clears what an earlier combat left behind, and 1 selects close combat. The
    // fields are then filled by hand, so the test checks only how they are written out, not how a
    // combat is worked out.
    yrk::ResetCombatData(1);
    yrk::combatData_struct& c = yrk::combatData;
    c.attacker = a;
    c.defender = d;
    c.attackerWeapon = 1;
    c.defenderWeapon = 2;
    c.attackerStrength = 6;
    c.defenderStrength = 3;
    c.strengthRatio = 2.0f;
    c.oddsColumn = 4;
    c.combatFactor = 5;
    c.oddsText = "2/1";
    c.meleeResult = "D1";
    c.modifierTotal = 1;
    yrk::AddCombatModifier(c.modifierTotal, 0, "Frontal");
    yrk::AddCombatLogLine("die 4");

    std::vector<std::string> lines = yrk::CombatFactorLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Close Combat Factors * * * * *");
    EXPECT_EQ(lines[1], "AtkDx " + std::to_string(a) + " vs DefDx " + std::to_string(d));
    EXPECT_EQ(lines[2], "Spears Type: 0");
    EXPECT_EQ(lines[3], "Wpn:  " + yrk::MeleeWeaponRow(1).name);
    EXPECT_EQ(lines[4], "Final Atk Str: 6") << "no anti-horse line for 0";
    // The closing block is compared from the end of the list, so it does not depend on how many
    // lines the two units take above it. The logged line and the modifier added above must turn up
    // in their own sections.
    const std::vector<std::string> tail{"  ",
                                        "Factors: ",
                                        "(0) Frontal",
                                        "Factor Total: 1",
                                        " ",
                                        " Raw Calc: 2",
                                        " CRT Col: 4 CRT Row: 5",
                                        " Base Odds: 2/1 Result: D1",
                                        " ",
                                        " Misc Combat Info",
                                        "die 4",
                                        " "};
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()),
              tail);

    c.execute = 1;
    c.attackerMoraleBefore = 60;
    c.attackerMoraleAfter = 55;
    c.attackerAntiHorse = 2;
    lines = yrk::CombatFactorLines();
    EXPECT_EQ(lines[4], "Atk Inf vs Cav Wpn Mod: 2");
    // 11 opening lines, 1 for the anti-horse modifier, the 12 of the tail and 10 on morale make
    // 34. The anti-horse line appears only when its value is not 0, and the morale lines only once
    // the combat is carried out.
    EXPECT_EQ(lines.size(), 11 + 1 + tail.size() + 10)
        << "the anti-horse line and the morale lines";
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Atk Moral Before: 60 After: 55"),
              lines.end());
    c.attackerMoraleGain = 3;
    c.attackerMoraleLoss = 8;
    c.attackerMoraleModifier = -1;
    c.attackerEffect = 1;
    c.defenderMoraleLoss = 6;
    c.defenderMoraleModifier = 2;
    lines = yrk::CombatFactorLines();
    // Figures never set, such as the defender's gain and effect, are still written as 0, unlike
    // the anti-horse line. The lines are searched for anywhere, since their position is not what
    // is tested.
    for (const char* line : {" Atk Moral Gain: 3 Moral Loss: 8", " Atk Moral Mod: -1 Effect: 1",
                             " Def Moral Gain: 0 Moral Loss: 6", " Def Moral Mod: 2 Effect: 0"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST(CombatFactorLines, RangedFireEndsWithTheResultsOrTheMoraleCheck) {
    ReportState state;
    support::BattleFixture battle(10, 10);
    // 2 selects ranged fire, whose heading comes at index 3. With no morale check recorded, the
    // text ends with the table column, row and result.
    yrk::ResetCombatData(2);
    yrk::combatData_struct& c = yrk::combatData;
    c.fireWeapon = 1;
    c.targetArmour = 2;
    c.fireColumn = 3;
    c.fireModifier = 7;
    c.fireResult = "1";
    std::vector<std::string> lines = yrk::CombatFactorLines();
    EXPECT_EQ(lines[3], "Ranged Fire Factors: Projected");
    EXPECT_EQ(lines[4], "Wpn: " + yrk::MissileWeaponRow(1).name);
    EXPECT_EQ(lines[6], "Wpn Vs AC Rtg: 3");
    EXPECT_EQ(lines[lines.size() - 2], " MRT Col: 3 MRT Row: 7");
    EXPECT_EQ(lines.back(), " MRT Results: 1");

    // A check result of -1 means failed and 1 passed. Either one puts its own sentence last, where
    // the projected fire above ended with the result.
    for (const auto& [check, line] :
         {std::pair{-1, "Def Morale Check Failed"}, std::pair{1, "Def Morale Check Passed"}}) {
        c.moraleCheckResult = check;
        c.execute = 1;
        lines = yrk::CombatFactorLines();
        EXPECT_EQ(lines[3], "Ranged Fire Factors: Actual");
        EXPECT_EQ(lines.back(), line);
    }
}

}  // namespace
