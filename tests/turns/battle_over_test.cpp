/*
 * Pins down when a battle ends, with which code, and what the ending does. Most tests shape the
 * two small armies through status, morale, leaders, arrivals or the turn counter, call
 * CheckBattleOver, and compare its code with battleResult and BattleState. The remaining checks
 * follow the ending itself: broken groups, victory points, revealed units, the order of window
 * calls and the run trace. Table-driven tests share one set of globals, so each case first
 * restores whatever the previous one changed.
 */
#include "turns/battle_over.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/turn_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace yrk {
namespace {

class BattleOverTest : public fixtures::TurnTest {
protected:
    // Every unit of the side leaves the map.
    static void annihilate(int side) {
        // Writes the status alone; the hexes go on naming these units, unlike after
        // battle.eliminate.
        for (unit_struct& u : unitList) {
            if (u.side == side) {
                u.status = statusEliminated;
            }
        }
    }
    static void setMorale(int side, int morale) {
        // One value for every unit puts the whole army at that level, so 29 lies below the
        // breaking point of 30 and 30 lies exactly on it.
        for (unit_struct& u : unitList) {
            if (u.side == side) {
                u.morale = morale;
            }
        }
    }
    // The side's group leaders step down.
    static void removeLeaders(int side) {
        for (unit_struct& u : unitList) {
            if (u.side == side) {
                u.isGroupLeader = 0;
            }
        }
    }
};

// Units still to arrive must count for their side. In the second case East's only leader is gone
// as well, yet neither the annihilation code 12 nor the leaderless code 32 may come back, and the
// group must stay steady.
TEST_F(BattleOverTest, ASideWhoseArmyIsStillToComeIsNeitherAnnihilatedNorLeaderless) {
    struct Case {
        const char* what;
        std::vector<int> waiting;
        std::vector<int> eliminated;
    };
    const Case cases[] = {
        {"the whole East army arrives later", {kEastLeader, kEastUnit}, {}},
        {"East's units on the map are gone, one more comes", {kEastUnit}, {kEastLeader}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back units that the previous case made waiting or eliminated. The hex must name the
        // unit again too, because status and hex are stored separately.
        for (int unit : {kEastLeader, kEastUnit}) {
            if (UnitAt(unit).status <= 0) {
                UnitAt(unit).status = statusReady;
                HexAt(UnitAt(unit).hexIndex).unitIndex = unit;
            }
        }
        for (int unit : c.waiting) {
            battle.makeWaiting(unit, 3);
        }
        for (int unit : c.eliminated) {
            battle.eliminate(unit);
        }
        gameSettings.BattleState = 1;
        battleResult = 0;
        EXPECT_EQ(CheckBattleOver(window), 0);
        EXPECT_EQ(gameSettings.BattleState, 1);
        EXPECT_EQ(GroupAt(kEastGroup).GroupState, groupSteady);
    }
}

// East has nothing left on the map but one unit waiting to arrive; the clock stands at the
// segment about to begin.
TEST_F(BattleOverTest, OnlyAUnitThatCanStillArriveKeepsItsSideInTheBattle) {
    struct Case {
        const char* what;
        int activationTurn;
        int turn;
        int activeSide;
        bool heldByWest;
        int code;
    };
    // The last turn is 10 and West moves before East. A unit due on turn 10 can still arrive while
    // East's segment of that turn is to come; one due on turn 11 can't. A West unit on the arrival
    // hex blocks it for good only when West has no segment left to move away: on turn 3 it still
    // has some, in East's segment of turn 10 it has none, so the code is 12.
    const Case cases[] = {
        {"due on a later turn", 5, 3, 1, false, 0},
        {"due on the last turn, East moves next", 10, 10, 2, false, 0},
        {"due after the last turn", 11, 3, 1, false, 12},
        {"the last turn is over", 10, 11, 1, false, 12},
        {"its hex held by West, which moves first", 5, 3, 1, true, 0},
        {"its hex held by West, which may leave it on a later turn", 5, 3, 2, true, 0},
        {"its hex held by West in East's last segment", 10, 10, 2, true, 12},
        {"its hex held by West after West's last segment", 9, 10, 2, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the three units back to ready whatever the previous case left, so they can be
        // placed afresh. The West leader isn't touched and keeps West in the battle throughout.
        for (int unit : {kWestUnit, kEastLeader, kEastUnit}) {
            battle.eliminate(unit);
            UnitAt(unit).status = statusReady;
        }
        battle.moveUnit(kWestUnit, hex(5, 2));
        battle.moveUnit(kEastUnit, hex(5, 12));
        battle.makeWaiting(kEastUnit, c.activationTurn);
        battle.eliminate(kEastLeader);
        if (c.heldByWest) {
            battle.moveUnit(kWestUnit, hex(5, 12));
        }
        CurrentTurn = c.turn;
        TurnSegment = c.activeSide;
        ActiveSide = c.activeSide;
        gameSettings.BattleState = 1;
        battleResult = 0;
        EXPECT_EQ(CheckBattleOver(window), c.code);
        EXPECT_EQ(gameSettings.BattleState, c.code == 0 ? 1 : 0);
    }
}

TEST_F(BattleOverTest, EachEndingHasItsCodeAndResultAndTheFirstTestThatHoldsDecides) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int code;
        int result;
    };
    // Codes in the tens mean annihilation, the twenties a broken army, the thirties no leaders,
    // and 99 the turn limit. Result 1 is West, 2 East, 3 a draw, with ten added for morale and
    // leader endings. Overlapping cases fix the order: East annihilated with West at morale 10
    // gives 12, not 21, and West broken on turn 11 gives 21, not 99.
    const std::vector<Case> cases = {
        {"both annihilated, both broken too", [] { annihilate(1), annihilate(2); }, 10, 3},
        {"West annihilated", [] { annihilate(1); }, 11, 2},
        {"East annihilated, West broken", [] { annihilate(2), setMorale(1, 10); }, 12, 1},
        {"both armies broken", [] { setMorale(1, 29), setMorale(2, 29); }, 20, 13},
        {"West's army broken on the last turn", [] { setMorale(1, 29), CurrentTurn = 11; }, 21, 12},
        {"East's army broken", [] { setMorale(2, 0); }, 22, 11},
        {"turn limit", [] { CurrentTurn = 11; }, 99, 3},
        {"no leader on either side", [] { removeLeaders(1), removeLeaders(2); }, 30, 13},
        {"West has no leader, morale high", [] { removeLeaders(1), setMorale(1, 100); }, 31, 12},
        {"East has no leader", [] { removeLeaders(2); }, 32, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaders are dealt out by position in the list: units 0 and 2 lead, 1 and 3 don't. This
        // undoes removeLeaders from an earlier case.
        for (unit_struct& u : unitList) {
            u.status = statusReady;
            u.morale = 60;
            u.isGroupLeader = static_cast<int>(&u - unitList.data()) % 2 == 0 ? 1 : 0;
        }
        CurrentTurn = 3;
        battleResult = 0;
        gameSettings.BattleState = 1;
        c.setUp();
        EXPECT_EQ(CheckBattleOver(window), c.code);
        EXPECT_EQ(battleResult, c.result);
        EXPECT_EQ(gameSettings.BattleState, 0);
    }
}

TEST_F(BattleOverTest, BrokenArmiesAndLeaderlessSidesHaveTheirGroupsBroken) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int westState;
        int eastState;
    };
    const std::vector<Case> cases = {
        {"both armies broken", [] { setMorale(1, 10), setMorale(2, 10); }, 4, 4},
        {"East's army broken", [] { setMorale(2, 10); }, 1, 4},
        {"West leaderless", [] { removeLeaders(1); }, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (unit_struct& u : unitList) {
            u.status = statusReady;
            u.morale = 60;
        }
        UnitAt(kWestLeader).isGroupLeader = 1;
        UnitAt(kEastLeader).isGroupLeader = 1;
        // Group states outlast a case, so they return to 1 here; otherwise a 4 left by the first
        // case would pass for a fresh break in the next.
        for (btlgroups_struct& g : battleGroupList) {
            g.GroupState = 1;
            g.hasMembers = 1;
        }
        gameSettings.BattleState = 1;
        support::CyclingRandom draws(platform::RandomStream::Crt, {50});
        c.setUp();
        EXPECT_NE(CheckBattleOver(window), 0);
        EXPECT_EQ(GroupAt(kWestGroup).GroupState, c.westState);
        EXPECT_EQ(GroupAt(kEastGroup).GroupState, c.eastState);
    }
}

// Both limits are tested at their last harmless value: morale equal to the breaking point, and the
// turn equal to LastTurn rather than one past it.
TEST_F(BattleOverTest, TheBattleGoesOnWhileNoTestHolds) {
    setMorale(1, 30);
    CurrentTurn = LastTurn;
    EXPECT_EQ(CheckBattleOver(window), 0) << "an army exactly at its breaking point is not broken";
    EXPECT_EQ(gameSettings.BattleState, 1);
    EXPECT_EQ(battleResult, 0);
    EXPECT_EQ(window.count("ShowVictoryScreen"), 0);
    EXPECT_EQ(window.redraws, 0);
}

TEST_F(BattleOverTest, ATurnLimitEndIsDecidedByVictoryPointsAndShowsTheLastTurn) {
    struct Case {
        int westValue;  // points East scores for an eliminated West unit
        int eastValue;
        int result;
        const char* caption;
        int activeSide;
    };
    const Case cases[] = {
        {0, 0, 3, "Result: Draw", 2},
        {0, 5, 1, "West Victory", 1},
        {5, 2, 2, "East Victory", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Losses added by earlier cases remain in unitList, so their values are cleared before
        // this case's two units are scored.
        for (unit_struct& u : unitList) {
            u.victoryValue = 0;
        }
        const int westLoss = battle.addUnit(1, hex(0, 0));
        const int eastLoss = battle.addUnit(2, hex(0, 15));
        UnitAt(westLoss).victoryValue = c.westValue;
        UnitAt(eastLoss).victoryValue = c.eastValue;
        UnitAt(westLoss).status = statusEliminated;
        // The East loss is broken, not eliminated, and must still score. In the second case its 5
        // points against 0 give West the victory; in the third, East's 5 for the eliminated West
        // unit beat West's 2.
        UnitAt(eastLoss).status = statusBroken;
        CurrentTurn = LastTurn + 1;
        ActiveSide = 2;
        gameSettings.BattleState = 1;
        EXPECT_EQ(CheckBattleOver(window), 99);
        EXPECT_EQ(battleResult, c.result);
        // The counter had run to LastTurn + 1 and is set back, so the final display doesn't show a
        // turn that was never played.
        EXPECT_EQ(CurrentTurn, LastTurn);
        EXPECT_EQ(window.turnPanelCaption, c.caption);
        EXPECT_EQ(ActiveSide, c.activeSide);
    }
}

TEST_F(BattleOverTest, TheEndShowsTheWholeArmyAndTheVictoryScreenAndLocksTheControls) {
    UnitAt(kEastUnit).visible = 0;
    UnitAt(kEastLeader).visible = 0;
    const int gone = battle.addUnit(2, hex(0, 15));
    UnitAt(gone).status = statusEliminated;
    SelectedUnit = kWestUnit;
    annihilate(1);
    UnitAt(kWestLeader).visible = 0;
    EXPECT_EQ(CheckBattleOver(window), 11);
    EXPECT_EQ(UnitAt(kEastUnit).visible, 1);
    EXPECT_EQ(UnitAt(kEastLeader).visible, 1);
    EXPECT_EQ(UnitAt(gone).visible, 0);
    EXPECT_EQ(UnitAt(kWestLeader).visible, 0) << "off the map";
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_EQ(window.turnPanelCaption, "East Victory");
    EXPECT_EQ(ActiveSide, 2);
    // Other window calls may come in between; filtering leaves the ones whose relative order
    // matters. Controls are locked before the victory screen appears, and the caption is set after
    // the panel refresh.
    std::vector<std::string> tail;
    for (const std::string& call : window.calls) {
        if (call == "ShowVictoryScreen" || call.starts_with("ResetBattleControls") ||
            call.starts_with("EnableTurnButtons") || call.starts_with("DisableBattleGroup") ||
            call == "RefreshTurnPanel" || call == "SetTurnPanelCaption") {
            tail.push_back(call);
        }
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"ResetBattleControls(1)", "EnableTurnButtons(0)",
                                              "DisableBattleGroupButtons(1)", "ShowVictoryScreen",
                                              "RefreshTurnPanel", "SetTurnPanelCaption"}));
    EXPECT_FALSE(window.busyCursor);
}

// Morale endings store the winner plus ten, so 11 - 10 = 1 selects West for both the caption and
// the active side.
TEST_F(BattleOverTest, AMoraleEndShowsTheWinnerOfTheResultLessTen) {
    setMorale(2, 5);
    EXPECT_EQ(CheckBattleOver(window), 22);
    EXPECT_EQ(battleResult, 11);
    EXPECT_EQ(window.turnPanelCaption, "West Victory");
    EXPECT_EQ(ActiveSide, 1);
}

TEST_F(BattleOverTest, TheConditionCodeGoesToTheBattleRunTraceWhileItIsOn) {
    // The trace file lives in this folder, which the temporary directory lacks until it is created
    // here.
    std::filesystem::create_directories(folder.file("sys defs"));
    SetBattleRunTrace(true);
    annihilate(2);
    CheckBattleOver(window);
    SetBattleRunTrace(false);
    const std::vector<std::uint8_t> bytes = folder.read("sys defs/btl run.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Battle Over Condition Code 2\n"), std::string::npos) << text;
}

// The trace isn't switched off by hand here, because the ending itself must close it. The file
// holds condition code 2, although CheckBattleOver returns 12 for the same ending, then a line
// with a single space, then the caption.
TEST_F(BattleOverTest, TheTraceEndsWithABlankLineTheFinalCaptionAndIsClosed) {
    std::filesystem::create_directories(folder.file("sys defs"));
    SetBattleRunTrace(true);
    annihilate(2);
    CheckBattleOver(window);
    EXPECT_EQ(runLogOn, 0);
    EXPECT_FALSE(WriteBattleRunLog("after the end")) << "the trace is closed";
    const std::vector<std::uint8_t> bytes = folder.read("sys defs/btl run.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text, "Battle Over Condition Code 2\n \n" + window.turnPanelCaption + "\n");
}

// Calls EndBattle directly with a condition it has no result for. The battle still ends, and the
// caption comes from the result of 2 set beforehand.
TEST_F(BattleOverTest, AnUnknownConditionKeepsTheResult) {
    battleResult = 2;
    EndBattle(window, 7);
    EXPECT_EQ(battleResult, 2);
    EXPECT_EQ(gameSettings.BattleState, 0);
    EXPECT_EQ(window.turnPanelCaption, "East Victory");
}

}  // namespace
}  // namespace yrk
