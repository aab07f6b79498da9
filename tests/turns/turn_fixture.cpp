/*
 * Sets up and clears away the small battle that the turn tests start from, and reads back the
 * event log for their checks. The turn state lives in globals that outlast a test object, so the
 * constructor and the destructor both run ResetTurnGlobals. The two event helpers only read
 * eventList and change nothing.
 */
#include "tests/turns/turn_fixture.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/state/segment_snapshot.h"
#include "turns/netplay/net_send_queue.h"
#include "turns/turn_flags.h"

#include <algorithm>
#include <filesystem>

namespace fixtures {

// Leaves units, groups, eventList and gameSettings alone; a test that loops over cases sets
// BattleState and the like again itself.
void ResetTurnGlobals() {
    yrk::CurrentTurn = 1;
    yrk::TurnSegment = 1;
    yrk::LastTurn = 10;
    yrk::FirstSide = 1;
    yrk::ActiveSide = 1;
    yrk::SelectedUnit = -1;
    yrk::markedHex = -1;
    yrk::ZoomLevel = 0;
    yrk::humanZoom = 0;
    yrk::viewedSide = 0;
    yrk::segmentEnding = 0;
    yrk::inputEnabled = 1;
    yrk::aiTurnState = yrk::aiTurnState_struct();
    yrk::netPlay = yrk::net_play_struct();
    yrk::currentGamePath.clear();
    yrk::segmentSnapshot.clear();
    yrk::StandingOrders = {};
}

TurnTest::TurnTest() {
    ResetTurnGlobals();
    std::filesystem::create_directories(folder.file("saved games"));
    yrk::gameSettings.breakPoint = {0, 30, 30};
    const int west = battle.addGroup(1);
    const int east = battle.addGroup(2);
    // The order of the adds gives the indexes 0 to 3 that kWestLeader, kWestUnit, kEastLeader and
    // kEastUnit name, so new units belong after these.
    battle.addUnit(1, hex(4, 2), west);
    battle.addUnit(1, hex(5, 2), west);
    battle.addUnit(2, hex(4, 12), east);
    battle.addUnit(2, hex(5, 12), east);
    battle.makeLeader(kWestLeader);
    battle.makeLeader(kEastLeader);
}

TurnTest::~TurnTest() {
    // Sends of a net test, and outcomes still to be told, end with it.
    yrk::netSendQueue().stop();
    ResetTurnGlobals();
}

std::vector<std::string> TurnTest::eventTexts() {
    std::vector<std::string> texts;
    for (const yrk::replay_info_struct& e : yrk::eventList) {
        texts.push_back(e.text);
    }
    return texts;
}

int TurnTest::eventsWith(const std::string& text) {
    return static_cast<int>(
        std::count_if(yrk::eventList.begin(), yrk::eventList.end(),
                      [&text](const yrk::replay_info_struct& e) { return e.text == text; }));
}

}  // namespace fixtures
