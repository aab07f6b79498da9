#pragma once

#include <array>
#include <string>
#include <vector>

namespace yrk {

// Cells of a report grid by row, each row a list of columns.
using TextGrid = std::vector<std::vector<std::string>>;

// The turn the windows name: the current one, the last once the clock has gone past it (the
// battle is then over, or waits for the opponent's load to end it).
int ShownTurn();

// The start-of-segment message of the side on the move.
struct TurnMessageTexts {
    std::string initiative;   // "Initiative: " and the faction name
    std::string morale;       // "Army Morale: " ... " Break Pt: " ...
    std::string turn;         // "Turn: " ... " of " ...
    bool showPlayer = false;  // only in net play
    std::string player;       // the name of the player on the move
};
TurnMessageTexts TurnMessageLines();

// The victory screen's winner line for a battle result (10 taken off results above 10).
// pointsLeader: the side ahead on victory points (0 for neither); a draw with a leader says so,
// so that the line and the victory level read as one result.
std::string VictoryWinnerLine(int result, const std::array<std::string, 3>& names,
                              int pointsLeader = 0);

// The turn report of the current turn (opposition false: turnStats) or of the opposition's
// segments (oppositionTurnStats); the victory points are computed afresh.
std::string TurnReportTitle(bool opposition);
TextGrid TurnReportCells(bool opposition);

// The battle report: the army comparison (16 rows of 3 columns), the objective table (2 rows of
// 4), the weather line.
TextGrid BattleReportCells();
TextGrid BattleObjectiveCells();
std::string WeatherLine(int weather);

// The order of battle of a side: the groups shown (members not empty, in list order) and a
// group's row; a group's units as listed (leader first) and a unit's row.
std::vector<int> OrderOfBattleGroups(int side);
std::vector<std::string> OrderOfBattleGroupRow(int group);
std::vector<int> OrderOfBattleUnits(int group);
std::vector<std::string> OrderOfBattleUnitRow(int unit);

// The reinforcement schedule of a side: the units still to arrive and a unit's row.
std::vector<int> ReinforcementUnits(int side);
std::vector<std::string> ReinforcementRow(int unit, bool hideTurn);

// "Peasant" .. "Hero" for troop classes 0..5, empty otherwise.
std::string TroopClassName(int troopClass);

// The lines of the combat internals dump of the last fire or close combat.
std::vector<std::string> CombatFactorLines();

}  // namespace yrk
