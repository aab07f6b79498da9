/*
 * Plays a short segment on a small battle, replays it, and checks both what the map shows on the
 * way and what is left afterwards. A replay needs a snapshot taken before the first change and
 * events logged as the segment goes on; it rolls the battle back, plays the events and then
 * restores the live battle. The tests look inside through a hook on the window's redraw, because
 * the rolled-back state is gone once the call returns. Other tests hand single events straight to
 * PlayReplayEvent. The battle, the event list and the replay flags are globals, so the order of
 * the set-up steps matters.
 */
#include "turns/segment_replay.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/state/segment_snapshot.h"
#include "battle/rules/sight.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/turns/turn_fixture.h"
#include "turns/turn_cycle.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace yrk {
namespace {

// The recording window with a look at the battle whenever the map is redrawn.
class WatchingWindow : public support::RecordingWindow {
public:
    // The base class records the redraw first, so it is counted even when the hook throws. The
    // test for an empty hook is needed because calling an empty std::function throws.
    void RedrawMap() override {
        RecordingWindow::RedrawMap();
        if (onRedraw) {
            onRedraw();
        }
    }
    // Runs on redraws outside a replay too, so hooks that care only about the replay test
    // replayRunning themselves. The hooks capture locals of the test by reference and must not be
    // called after the test body ends.
    std::function<void()> onRedraw;
};

class SegmentReplayTest : public fixtures::TurnTest {
protected:
    // The unit's place and state as the map shows it.
    struct Seen {
        int hex;
        int status;
        int hexUnit;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen(int unit) {
        const unit_struct& u = UnitAt(unit);
        // The -2 marks a unit whose hex index is off the map. It differs from -1, which is what a
        // hex on the map holds when no unit stands there.
        return {u.hexIndex, u.status, IsValidHex(u.hexIndex) ? HexAt(u.hexIndex).unitIndex : -2};
    }

    // A segment in which the West unit moves two hexes and destroys the East unit.
    void playSegment() {
        // The snapshot comes before any change: it is the state the replay rolls back to, and it
        // empties the event list, so the two events logged below are the whole segment.
        TakeSegmentSnapshot(watcher);
        startHex = UnitAt(kWestUnit).hexIndex;
        eastHex = UnitAt(kEastUnit).hexIndex;
        battle.moveUnit(kWestUnit, hex(5, 4));
        // Moving the unit changes the battle but is not what the replay reads, so the same move is
        // logged as an event. Without this line the replayed unit would stay on its starting hex.
        LogGameEvent(EventType::UnitMoved, kWestUnit, hex(5, 4), 0, 0, 0, 0, "", -1, 0, 0);
        UnitAt(kEastUnit).status = statusEliminated;
        HexAt(eastHex).unitIndex = -1;
        // The live wreck symbol is deliberately unlike eliminationMarkerSymbol, which the replay
        // draws, so a test can tell a restored hex from one still in its replayed state.
        HexAt(eastHex).wreckSymbol = 44;
        LogGameEvent(EventType::UnitDestroyed, kEastUnit, eastHex, 0, 0, 0, 0, "", 9, 0, 0);
    }

    int startHex = -1;
    int eastHex = -1;
    WatchingWindow watcher;
};

// Fills one occupied and one empty hex with recognisable values, and leaves stale selection, marks
// and events behind. The snapshot must copy the first and clear the second.
TEST_F(SegmentReplayTest, TheSnapshotRecordsEveryHexAndStartsTheSegmentsEventList) {
    unit_struct& u = UnitAt(kWestUnit);
    u.symbolIndex = 7;
    u.status = statusDisrupted;
    u.facing = 3;
    HexAt(u.hexIndex).wreckSymbol = 44;
    HexAt(u.hexIndex).caltropsSymbol = 9;
    HexAt(hex(0, 0)).wreckSymbol = 45;
    HexAt(hex(0, 0)).displayMark = 1;
    eventList.resize(3);
    SelectedUnit = kWestUnit;
    markedHex = hex(1, 1);
    groupActionInProgress = true;
    selectedStructure = 2;
    UnitAt(kEastUnit).fireTarget = 1;
    TakeSegmentSnapshot(watcher);
    ASSERT_EQ(segmentSnapshot.size(), hexList.size());
    // The record starts with the unit, wreck symbol 44 and caltrops symbol 9; the unit's own
    // symbol 7, status and facing 3 follow after a zero.
    EXPECT_EQ(segmentSnapshot[static_cast<std::size_t>(u.hexIndex)],
              (hexSnapshot_struct{kWestUnit, 44, 9, 0, 7, statusDisrupted, 3, 0, 0}));
    // With no unit on the hex the unit entry is -1 and the unit's symbol, status and facing are 0.
    // The wreck 45 is kept, the untouched caltrops entry is -1, and the display mark set above is
    // not part of the record.
    EXPECT_EQ(segmentSnapshot[static_cast<std::size_t>(hex(0, 0))],
              (hexSnapshot_struct{-1, 45, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(eventList.empty());
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_EQ(markedHex, -1);
    EXPECT_FALSE(groupActionInProgress);
    EXPECT_EQ(selectedStructure, -1);
    EXPECT_EQ(HexAt(hex(0, 0)).displayMark, 0);
    EXPECT_EQ(UnitAt(kEastUnit).fireTarget, 0);
    EXPECT_EQ(watcher.terrainLineCaptions.at(3), "");
}

TEST_F(SegmentReplayTest, TheReplayRollsBackPlaysTheEventsAndBringsTheLiveBattleBack) {
    playSegment();
    // The snapshot has no entry for this unit on any hex and no event mentions it, so during the
    // replay it has to count as not arrived while keeping its hex index.
    const int arrived = battle.addUnit(1, hex(8, 8));  // a reinforcement after the snapshot
    std::vector<Seen> west;
    std::vector<Seen> east;
    std::vector<int> wrecks;
    watcher.onRedraw = [&] {
        // Redraws made before the rollback or after the restore show the live battle and would
        // spoil the first and last entries of the lists.
        if (!replayRunning) {
            return;
        }
        west.push_back(seen(kWestUnit));
        east.push_back(seen(kEastUnit));
        wrecks.push_back(HexAt(eastHex).wreckSymbol);
        EXPECT_EQ(UnitAt(arrived).hexIndex, hex(8, 8)) << "it stood on no hex at the start";
        EXPECT_EQ(UnitAt(arrived).status, statusNotArrived) << "no event brings it on";
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(inputEnabled, 0);
    };
    SelectedUnit = kWestUnit;
    ReplayTurnSegment(watcher);
    // One look at the start and one after each of the two events makes three. The checks below
    // call front and back, which need lists that are not empty.
    ASSERT_GE(west.size(), 3u);
    EXPECT_EQ(west.front(), (Seen{startHex, statusReady, kWestUnit})) << "rolled back";
    EXPECT_EQ(east.front(), (Seen{eastHex, statusReady, kEastUnit}));
    EXPECT_EQ(wrecks.front(), 0);
    EXPECT_EQ(west.back(), (Seen{hex(5, 4), statusReady, kWestUnit})) << "moved by its event";
    EXPECT_EQ(east.back(), (Seen{eastHex, statusEliminated, -1})) << "destroyed again";
    // The replayed destruction puts the general marker on the hex, not the 44 of the live battle;
    // the 44 is back only after the restore, as checked further down.
    EXPECT_EQ(wrecks.back(), eliminationMarkerSymbol);
    // The 9 is the sound number logged with the destruction. The move was logged with -1 and adds
    // no such call, and sound 6 in the next check belongs to the replay itself, since neither
    // event carries it.
    EXPECT_EQ(watcher.count("PlaySoundEffect(9,2)"), 1);
    EXPECT_EQ(watcher.count("PlaySoundEffect(6,1)"), 1);
    EXPECT_EQ(watcher.count("PlayUnitMoveSound(1," + std::to_string(hex(5, 4)) + ")"), 1);

    EXPECT_EQ(seen(kWestUnit), (Seen{hex(5, 4), statusReady, kWestUnit})) << "live again";
    EXPECT_EQ(seen(kEastUnit), (Seen{eastHex, statusEliminated, -1}));
    EXPECT_EQ(HexAt(eastHex).wreckSymbol, 44);
    EXPECT_EQ(eventList.size(), 2u);
    EXPECT_FALSE(replayRunning);
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_EQ(SelectedUnit, kWestUnit) << "selected again";
    EXPECT_EQ(currentGamePath, "");
    // The live battle is written here before the rollback, and the file stays on disk after the
    // replay has finished.
    EXPECT_TRUE(folder.exists("saved games/yrkRestore.yrpl"));
}

// One arrival event names only the first unit, yet two units came on with it. The replay has to
// bring on both, and must leave out a third whose turn came after the segment.
TEST_F(SegmentReplayTest, ReinforcementsOfTheSegmentArriveAgainWithTheirEventInTheReplay) {
    const int first = battle.addUnit(1, hex(8, 8), kWestGroup);
    const int second = battle.addUnit(1, hex(7, 8), kWestGroup);
    const int later = battle.addUnit(1, hex(6, 8), kWestGroup);
    battle.makeWaiting(first, 1);
    battle.makeWaiting(second, 1);
    battle.makeWaiting(later, 2);
    TakeSegmentSnapshot(watcher);
    // Turn 1 is running, so the two units waiting for turn 1 arrive and the one waiting for turn 2
    // does not. The check also logs the arrival event that the replay plays later, which is why it
    // must follow the snapshot.
    ASSERT_EQ(CheckReinforcements(watcher), 1);
    battle.moveUnit(first, hex(8, 7));
    LogGameEvent(EventType::UnitMoved, first, hex(8, 7), 0, 0, 0, 0, "", -1, 0, 0);
    CurrentTurn = 2;  // as in a turn report after the turn: the later unit's turn has come
    std::vector<Seen> firstSeen;
    std::vector<Seen> secondSeen;
    watcher.onRedraw = [&] {
        if (!replayRunning) {
            return;
        }
        firstSeen.push_back(seen(first));
        secondSeen.push_back(seen(second));
        // By now CurrentTurn is 2 and this unit is due, so a replay that compared its activation
        // turn with the clock alone would bring it on wrongly.
        EXPECT_EQ(UnitAt(later).status, statusNotArrived) << "it did not arrive in the segment";
        EXPECT_TRUE(support::UnitsAndHexesAgree());
    };
    ReplayTurnSegment(watcher);
    ASSERT_GE(firstSeen.size(), 3u);
    // A waiting unit keeps the index of its arrival hex while the hex itself holds -1, which is
    // why the place is known but no unit is shown there.
    EXPECT_EQ(firstSeen.front(), (Seen{hex(8, 8), statusNotArrived, -1})) << "rolled back";
    EXPECT_EQ(secondSeen.front(), (Seen{hex(7, 8), statusNotArrived, -1}));
    EXPECT_EQ(firstSeen.back(), (Seen{hex(8, 7), statusReady, first})) << "arrived and moved";
    EXPECT_EQ(secondSeen.back(), (Seen{hex(7, 8), statusReady, second})) << "arrived with it";
    EXPECT_EQ(seen(first), (Seen{hex(8, 7), statusReady, first})) << "live again";
    EXPECT_EQ(seen(later), (Seen{hex(6, 8), statusNotArrived, -1}));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

// Here no snapshot of the segment exists to tell who arrived, so the event brings on the named
// unit and the others of its side that are due, by the same limits as a live arrival.
TEST_F(SegmentReplayTest, AMirroredArrivalBringsOnTheSidesDueReinforcements) {
    const int first = battle.addUnit(1, hex(8, 8), kWestGroup);
    const int taken = battle.addUnit(1, hex(7, 8), kWestGroup);
    const int later = battle.addUnit(1, hex(6, 8), kWestGroup);
    battle.makeWaiting(first, 1);
    battle.makeWaiting(taken, 1);
    battle.makeWaiting(later, 2);
    // This follows makeWaiting, which has left the hex empty. The East unit can then stand on the
    // arrival hex without two units claiming it.
    battle.moveUnit(kEastUnit, hex(7, 8));
    replayRunning = true;  // as while the opponent's segment is mirrored
    EXPECT_EQ(PlayReplayEvent(watcher, 13, {first, hex(8, 8), 0, 0, 0, 0}, "Reinforcements arrive!",
                              17, 0, 1),
              1);
    // The move names a unit that was off the map until the event before it, so it can only work in
    // this order.
    EXPECT_EQ(PlayReplayEvent(watcher, 1, {first, hex(8, 7), 0, 0, 0, 0}, "", -1, 0, 1), 1);
    replayRunning = false;
    EXPECT_EQ(seen(first), (Seen{hex(8, 7), statusReady, first}));
    EXPECT_EQ(UnitAt(first).commandingLeader, kWestLeader);
    EXPECT_EQ(SelectedUnit, first);
    EXPECT_EQ(UnitAt(taken).status, statusNotArrived) << "its hex is taken";
    EXPECT_EQ(UnitAt(later).status, statusNotArrived);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

// Repeats the replay under different settings, since the restore has to bring back the clock and
// the settings as well as the units.
TEST_F(SegmentReplayTest, TheReplayPutsTheWholeBattleBackWhereverItStarts) {
    const struct {
        const char* where;
        // Applied after the segment is played and before the live state is recorded, so the
        // changed settings are part of what must come back.
        std::function<void()> clock;
    } cases[] = {
        {"a segment played by hand", [] {}},
        {"the computer's turn report between turns",
         [] {
             gameSettings.ComputerSides = 4;
             TurnSegment = 3;
         }},
        {"after Exit AI Game", [] { gameSettings.ComputerSides = 0; }},
        {"a play-by-e-mail turn report", [] { gameSettings.pbemGame = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // From the second round on, the West unit already stands on its target hex and the East
        // unit is already eliminated. The snapshot then holds that state and the events are logged
        // over it.
        playSegment();
        UnitAt(kWestLeader).status = statusRouted;  // routed after the snapshot
        ComputeZonesOfControl();                    // as play leaves them
        c.clock();
        const std::vector<std::string> live = support::BattleStateLines();
        ReplayTurnSegment(watcher);
        EXPECT_TRUE(support::SameBattle(live, support::BattleStateLines()));
        // The streamed text is evaluated only when the check fails, so front is not called on an
        // empty list.
        EXPECT_TRUE(watcher.warningDialogs.empty()) << watcher.warningDialogs.front();
        // The rounds share the globals. Without these resets the settings of one case, and the
        // routed leader, would leak into the next.
        gameSettings = game_settings_struct();
        TurnSegment = 1;
        UnitAt(kWestLeader).status = statusReady;
    }
}

// In fog the armies are out of sight of each other; what contact revealed in the segment and
// what the segment had not spotted stay as they were.
TEST_F(SegmentReplayTest, AReplayLeavesWhatIsSpottedAsItWas) {
    playSegment();
    gameSettings.weather = weatherFog;
    const int scout = battle.addUnit(1, hex(4, 10));  // in sight of the East leader, unseen yet
    UnitAt(kEastLeader).spotted = UnitAt(kEastLeader).visible = 1;
    UnitAt(kWestLeader).spotted = 1;
    UnitAt(scout).spotted = UnitAt(scout).visible = 0;
    std::vector<std::pair<int, int>> before;
    // The pairs follow the order of unitList, so a difference at position n points to unit n.
    for (const unit_struct& u : unitList) {
        before.emplace_back(u.spotted, u.visible);
    }
    ReplayTurnSegment(watcher);
    std::vector<std::pair<int, int>> after;
    for (const unit_struct& u : unitList) {
        after.emplace_back(u.spotted, u.visible);
    }
    // Recomputing sight could go wrong both ways: the scout, which is in sight, would gain its
    // flags, and the leaders, hidden by the fog, would lose theirs. Comparing both flags for the
    // whole list catches either.
    EXPECT_EQ(after, before);
}

// The selection is normally put back after a replay, but this unit is no longer on the map in the
// live battle, so the selection and the marked hex are both cleared.
TEST_F(SegmentReplayTest, AUnitEliminatedInTheSegmentIsNotSelectedAfterTheReplay) {
    playSegment();
    SelectedUnit = kEastUnit;
    markedHex = eastHex;
    ReplayTurnSegment(watcher);
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_EQ(markedHex, -1);
}

TEST_F(SegmentReplayTest, AReplayWithNoEventsDoesNothing) {
    TakeSegmentSnapshot(watcher);
    // Taking the snapshot makes window calls of its own; they are dropped so that the list shows
    // the replay's calls alone.
    watcher.calls.clear();
    ReplayTurnSegment(watcher);
    EXPECT_TRUE(watcher.calls.empty());
    EXPECT_FALSE(folder.exists("saved games/yrkRestore.yrpl"));
}

TEST_F(SegmentReplayTest, AReplayWhoseRestoreFileCannotBeWrittenLeavesTheBattleAlone) {
    playSegment();
    // With the folder gone the restore file cannot be created. The replay has to give up before it
    // rolls anything back, as there would be nothing to restore from; hence no redraw at all is
    // expected.
    std::filesystem::remove_all(folder.file("saved games"));
    watcher.calls.clear();
    ReplayTurnSegment(watcher);
    EXPECT_EQ(watcher.redraws, 0);
    EXPECT_FALSE(replayRunning);
    EXPECT_EQ(seen(kWestUnit), (Seen{hex(5, 4), statusReady, kWestUnit}));
    // Any one of the three message channels will do; the check fails only when all of them are
    // empty.
    EXPECT_FALSE(watcher.warnings.empty() && watcher.warningDialogs.empty() &&
                 watcher.plainMessages.empty())
        << "the write failure is reported";
}

TEST_F(SegmentReplayTest, AReplayWhoseRestoreFileIsRefusedPutsTheBattleBackAsItWas) {
    playSegment();
    UnitAt(kWestLeader).status = statusRouted;  // routed after the snapshot
    const std::vector<std::string> live = support::BattleStateLines();
    watcher.onRedraw = [&] {
        if (replayRunning) {
            // The file is cut to 40 bytes after it was written and while the replay runs, so the
            // write succeeds and the later load is what fails. Repeating the cut on further
            // redraws changes nothing.
            std::filesystem::resize_file(folder.file("saved games/yrkRestore.yrpl"), 40);
        }
    };
    ReplayTurnSegment(watcher);
    // The file can no longer supply this state, so the battle has to come back from something kept
    // outside it. The leader's routed status is in neither the snapshot nor an event, so a plain
    // replay to the end would miss it.
    EXPECT_TRUE(support::SameBattle(live, support::BattleStateLines()));
    EXPECT_FALSE(replayRunning);
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_FALSE(watcher.warningDialogs.empty()) << "the refused file is reported";
    ASSERT_FALSE(watcher.plainMessages.empty());
    EXPECT_EQ(watcher.plainMessages.back(), "The replay could not be undone from " +
                                                folder.file("saved games/yrkRestore.yrpl") +
                                                "; the battle stays as it was before Replay Turn.");
}

// A replay that fails half-way (the window gives out as the replayed move is drawn) leaves the
// battle as it stood before the button, not rolled back to the segment start, and a save then
// writes the battle as a save before the button did.
TEST_F(SegmentReplayTest, AReplayThatFailsHalfWayLeavesTheBattleAsItWas) {
    playSegment();
    // Neither value is logged as an event, so playing the remaining events could not bring them
    // back.
    UnitAt(kWestUnit).actionPointsLeft = 1;  // spent in the segment
    UnitAt(kWestUnit).strengthLost = 3;
    SelectedUnit = kWestUnit;
    const std::vector<std::string> live = support::WorkingStateLines();
    ASSERT_TRUE(SaveGameFile(folder.file("saved games/before.ygme")));
    int replayRedraws = 0;
    watcher.onRedraw = [&] {
        // The count goes up only during the replay, because the first operand stops the rest.
        // Redraw 1 shows the rolled-back start and redraw 2 comes with the first event, which is
        // where the exception leaves the replay.
        if (replayRunning && ++replayRedraws == 2) {
            throw std::runtime_error("the window gave out");
        }
    };
    EXPECT_THROW(ReplayTurnSegment(watcher), std::runtime_error);
    watcher.onRedraw = nullptr;
    EXPECT_EQ(replayRedraws, 2) << "the replay got as far as its first event";
    EXPECT_TRUE(support::SameBattle(live, support::WorkingStateLines()));
    EXPECT_FALSE(replayRunning);
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_TRUE(SaveGameFile(folder.file("saved games/after.ygme")));
    // The files are compared inside EXPECT_TRUE, so a failure prints the short message and not the
    // contents of both saves.
    EXPECT_TRUE(folder.read("saved games/after.ygme") == folder.read("saved games/before.ygme"))
        << "the save writes another battle";
}

// Runs each event type with the same parameters and compares return value, window call and message
// count. The return value is not simply whether something was shown: types 20 to 22 show a message
// and return 0, while type 50 shows none and returns 1.
TEST_F(SegmentReplayTest, EachEventTypeIsShownItsOwnWay) {
    struct Case {
        int type;
        int result;
        const char* call;  // a call the event makes; "" none
        int messages;      // status messages shown
    };
    const Case cases[] = {
        {0, 1, "", 1},
        {2, 1, "AnimateMissileFire", 1},
        {4, 1, "", 1},
        {7, 1, "", 1},
        {13, 1, "", 1},
        {14, 1, "", 1},
        {19, 1, "", 1},
        {20, 0, "", 1},
        {21, 0, "", 1},
        {22, 0, "", 1},
        {50, 1, "PlaySoundEffect(12,2)", 0},
        {3, 0, "", 0},
        {11, 0, "", 0},
        {12, 0, "", 0},
        {15, 0, "", 0},
        {25, 0, "", 0},
        {99, 0, "", 0},
    };
    // The slots alternate unit, hex, unit, hex, with valid values in each, so no type in the table
    // is turned away for a bad index.
    const std::array<int, 6> params = {kWestUnit, hex(5, 2), kEastUnit, hex(5, 12), 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        watcher.calls.clear();
        watcher.statusMessages.clear();
        watcher.actionLogLines.clear();
        EXPECT_EQ(PlayReplayEvent(watcher, c.type, params, "Event text", 12, 0, 1), c.result);
        if (std::string(c.call).size() > 0) {
            EXPECT_GE(watcher.count(c.call), 1);
        }
        EXPECT_EQ(static_cast<int>(watcher.statusMessages.size()), c.messages);
        // This holds for the types that return 0 and show nothing as well, such as 3 or 99.
        EXPECT_EQ(watcher.actionLogLines, (std::vector<std::string>{"Event text"}))
            << "every event's text goes to the log";
        EXPECT_EQ(UnitAt(kEastUnit).defenderMark, 0);
    }
}

TEST_F(SegmentReplayTest, CloseCombatMarksItsDefenderOnlyWhileItIsShown) {
    std::vector<int> marks;
    // No test of replayRunning here: the event is played directly, and each redraw it causes is
    // wanted.
    watcher.onRedraw = [&] { marks.push_back(UnitAt(kEastUnit).defenderMark); };
    PlayReplayEvent(watcher, 5, {kWestUnit, kEastUnit, 0, 0, 0, 0}, "Melee", 0, 0, 1);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back(), 1) << "the last redraw shows the defender marked";
    // Exactly one redraw has the mark and it is the last one, so the mark is cleared afterwards
    // without another redraw.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 1);
    EXPECT_EQ(SelectedUnit, kWestUnit);
    EXPECT_EQ(UnitAt(kEastUnit).defenderMark, 0);
}

TEST_F(SegmentReplayTest, ASurrenderTakesTheUnitOffAndANetGameLogsToTheNetPlayList) {
    // State 3 makes this a net game, which sends the event's text to the net message list and
    // leaves the action log empty.
    netPlay.NetState = 3;
    EXPECT_EQ(PlayReplayEvent(watcher, 17, {kEastUnit, 0, 0, 0, 0, 0}, "Surrenders", -1, 0, 1), 1);
    EXPECT_EQ(UnitAt(kEastUnit).status, statusEliminated);
    EXPECT_EQ(watcher.netMessageLines, (std::vector<std::string>{"Surrenders"}));
    EXPECT_TRUE(watcher.actionLogLines.empty());
}

TEST_F(SegmentReplayTest, AFacingEventTurnsTheUnitAboutAndSelectsIt) {
    const int before = UnitAt(kWestUnit).facing;
    EXPECT_EQ(PlayReplayEvent(watcher, 9, {kWestUnit, 0, 0, 0, 0, 0}, "", -1, 0, 1), 1);
    EXPECT_NE(UnitAt(kWestUnit).facing, before);
    EXPECT_EQ(SelectedUnit, kWestUnit);
}

TEST_F(SegmentReplayTest, AnEventNamingAUnitOrHexOutsideTheBattleHasNoEffect) {
    // The size of each list is the first index past its end, the smallest value that must be
    // refused.
    const int outside = static_cast<int>(unitList.size());
    const int noHex = static_cast<int>(hexList.size());
    // Each entry has one bad index among good ones, in different slots: too large, -1 for a unit,
    // and -5 for a hex.
    const std::vector<std::pair<int, std::array<int, 6>>> events = {
        {8, {outside, hex(5, 2), 0, 0, 0, 0}},
        {8, {kWestUnit, noHex, 0, 0, 0, 0}},
        {2, {kWestUnit, hex(5, 2), -1, hex(5, 12), 0, 0}},
        {5, {kWestUnit, outside, 0, 0, 0, 0}},
        {17, {-1, 0, 0, 0, 0, 0}},
        {1, {kWestUnit, -5, 0, 0, 0, 0}},
    };
    for (const auto& [type, params] : events) {
        SCOPED_TRACE(type);
        watcher.calls.clear();
        EXPECT_EQ(PlayReplayEvent(watcher, type, params, "text", 4, 0, 1), 0);
        // Sound 4 was passed along and would be recorded as a call, so an empty list shows that
        // the indexes are checked before anything is played or drawn.
        EXPECT_TRUE(watcher.calls.empty());
    }
    EXPECT_EQ(UnitAt(kWestUnit).status, statusReady);
}

}  // namespace
}  // namespace yrk
