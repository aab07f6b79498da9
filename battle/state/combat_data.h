#pragma once

#include <string>
#include <vector>

namespace yrk {

// The numbers, modifier lines and log lines of the last fire or close combat, real or previewed.
struct combatData_struct {
    unsigned char execute = 0;
    int combatKind = 0;  // 1 close combat, 2 missile fire
    int attacker = 0;
    int attackerCategory = 0;
    int attackerWeapon = 0;
    int attackerArmour = 0;
    int attackerStrength = 0;
    int attackerMounted = 0;
    int attackerAntiHorse = 0;
    int defender = 0;
    int defenderCategory = 0;
    int defenderWeapon = 0;
    int defenderArmour = 0;
    int defenderStrength = 0;
    int defenderMounted = 0;
    int defenderAntiHorse = 0;
    int oddsColumn = 0;
    int combatFactor = 0;
    std::string meleeResult;
    float strengthRatio = 0.0f;
    std::string oddsText;
    int modifierTotal = 0;
    std::vector<std::string> modifierLines;
    std::vector<std::string> logLines;
    int attackerEffect = 0;
    int defenderEffect = 0;
    int attackerMoraleBefore = 0;
    int attackerMoraleAfter = 0;
    int attackerGroupMoraleBefore = 0;
    int attackerGroupMoraleAfter = 0;
    int defenderMoraleBefore = 0;
    int defenderMoraleAfter = 0;
    int defenderGroupMoraleBefore = 0;
    int defenderGroupMoraleAfter = 0;
    // Morale each side gained and lost while the combat's result was applied, and the terrain
    // morale modifier of the hex it fought on.
    int attackerMoraleGain = 0;
    int attackerMoraleLoss = 0;
    int attackerMoraleModifier = 0;
    int defenderMoraleGain = 0;
    int defenderMoraleLoss = 0;
    int defenderMoraleModifier = 0;
    bool tallyingMorale = false;  // set while a close-combat result is applied
    int fireWeapon = 0;
    int targetArmour = 0;
    int fireColumn = 0;
    int fireModifier = 0;
    std::string fireResult;
    unsigned char ragingBattleResult = 0;
    int attackerLosses = 0;
    int defenderLosses = 0;
    int fireEstimate = 0;  // preview 1..3; a reaction-fire exclusion code below 0
    int fireLosses = 0;
    int fireEffect = 0;
    int misfired = 0;
    int overheadFire = 0;
    int moraleCheckResult = 0;  // 1 passed, -1 failed, 0 none
};

extern combatData_struct combatData;

// Starts a new resolution of the kind: clears the results, effects, morale fields and lines.
void ResetCombatData(int kind);
// Adds value to total and appends "(value) text" to the modifier lines.
void AddCombatModifier(int& total, int value, const std::string& text);
void AddCombatLogLine(const std::string& text);
// Adds a unit's morale change to its side's gain or loss while a close-combat result is applied.
void TallyCombatMorale(int unit, int change);

// The combat terrain modifier of a hex: a structure's nonzero defenceModifier, else that of the
// top terrain plus that of the "08" overlay. Below 0 marks rough or broken ground.
int HexCombatTerrainModifier(int hex);

// One draw of the C-style generator: 0..n-1.
int CrtDraw(int n);

}  // namespace yrk
