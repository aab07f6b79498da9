#pragma once

#include <string>

namespace yrk {

class WindowServices;

// Why EndBattle ends a battle.
enum BattleOverCondition : int {
    conditionBothAnnihilated = 0,
    conditionWestAnnihilated = 1,
    conditionEastAnnihilated = 2,
    conditionBothBroken = 10,
    conditionWestBroken = 11,
    conditionEastBroken = 12,
    conditionTurnLimit = 20,
};

// 0 while the battle goes on; otherwise the battle has been ended and the value says why:
// 10/11/12 no active units and none to come on both sides / West / East, 20/21/22 both armies /
// West's / East's army below its breaking point, 99 turn limit, 30/31/32 no leader on both
// sides / West / East (a side with no unit on the map is not counted leaderless).
int CheckBattleOver(WindowServices& form);

// What the battle-over test finds: the code CheckBattleOver returns (0 while the battle goes on)
// and the condition EndBattle ends the battle for.
struct BattleOverFinding {
    int code = 0;
    int condition = 0;
};
// The test of CheckBattleOver with its rule effects (the groups of a broken or leaderless side
// break) but without ending the battle.
BattleOverFinding FindBattleOver(WindowServices& form);

// Ends the battle: result, victory screen, the window's state after the battle.
void EndBattle(WindowServices& form, int conditionCode);

// The turn panel shows the battle's result (the winner's side on the move); its caption, empty
// for a result that names neither a side nor a draw.
std::string ShowBattleResult(WindowServices& form);

}  // namespace yrk
