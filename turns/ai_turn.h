#pragma once

namespace yrk {

class WindowServices;

// Computer styles (gameSettings.AIStyle) and postures (aiTurnState.aiPosture).
enum AIPostureCode : int {
    postureBalanced = 1,
    postureAggressive = 2,
    postureCautious = 3,
    styleChaotic = 4,  // a style only: a new posture is drawn for every computer segment
};

// The computer opponent plays the segment of ActiveSide: posture, standing orders, the
// developer report, side-wide rally, facing and artillery fire, one decision per battle group
// nearest the enemy first, then RestBattleGroups and EndTurnSegment.
void RunAITurn(WindowServices& form);

// AIStyle, or for the chaotic style a posture drawn with one C run-time roll.
int ChooseAIPosture();
// Writes words 0..10 of the side's standing orders from aiTurnState.aiPosture; Balanced keeps
// them as they are.
void ApplyAIPostureStandingOrders(int side);
// CurrentTurn x 100 / LastTurn; 100 for a battle without a last turn.
int BattleElapsedPercent();

}  // namespace yrk
