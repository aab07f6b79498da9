#pragma once

#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixtures {

// A 16 x 9 open battle in a program folder of its own, played by hand on both sides: turn 1,
// segment 1, West first, last turn 10, army break points 30, a recording window. West has
// group 0 (leader 0 at row 4 column 2, unit 1 beside it), East group 1 (leader 2 at row 4
// column 12, unit 3 beside it). The clock, flags and net record are reset after each test.
class TurnTest : public ::testing::Test {
protected:
    TurnTest();
    ~TurnTest() override;

    static constexpr int kWestLeader = 0;
    static constexpr int kWestUnit = 1;
    static constexpr int kEastLeader = 2;
    static constexpr int kEastUnit = 3;
    static constexpr int kWestGroup = 0;
    static constexpr int kEastGroup = 1;

    int hex(int row, int column) const { return battle.hex(row, column); }
    // The texts of the logged events, in order.
    static std::vector<std::string> eventTexts();
    // How many logged events carry the text.
    static int eventsWith(const std::string& text);

    support::TempFolder folder;
    support::ProgramFolderScope programFolder{folder.path()};
    support::BattleFixture battle{16, 9};
    support::RecordingWindow window;
};

// Puts the turn sequence's globals back at their start values.
void ResetTurnGlobals();

}  // namespace fixtures
