/*
 * Keeps one shared record of the combat being resolved or previewed, and the helpers that fill it.
 * ResetCombatData clears the previous outcome, AddCombatModifier and AddCombatLogLine append text
 * lines, and TallyCombatMorale sums morale changes while tallyingMorale is set.
 * HexCombatTerrainModifier and CrtDraw return their results without touching the record.
 */
#include "battle/state/combat_data.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/state/terrain.h"
#include "platform/core/random.h"

namespace yrk {

combatData_struct combatData;

namespace {
const ForgottenWithBattle forgetCombat{[] { combatData = combatData_struct(); }};
}  // namespace

void TallyCombatMorale(int unit, int change) {
    combatData_struct& c = combatData;
    // Units other than the two fighters are ignored. Losses are stored as positive amounts: a
    // change of -3 on the defender adds 3 to defenderMoraleLoss.
    if (!c.tallyingMorale || change == 0 || (unit != c.attacker && unit != c.defender)) {
        return;
    }
    const bool attacker = unit == c.attacker;
    int& gain = attacker ? c.attackerMoraleGain : c.defenderMoraleGain;
    int& loss = attacker ? c.attackerMoraleLoss : c.defenderMoraleLoss;
    (change > 0 ? gain : loss) += change > 0 ? change : -change;
}

// Fighters, weapons, strengths, odds, modifierTotal and fireEstimate keep their old values, so
// they must be set separately. Tallying is switched off here, so a caller turns it on after the
// reset.
void ResetCombatData(int kind) {
    combatData_struct& c = combatData;
    c.combatKind = kind;
    c.execute = 0;
    c.ragingBattleResult = 0;
    c.attackerLosses = 0;
    c.defenderLosses = 0;
    c.attackerEffect = 0;
    c.defenderEffect = 0;
    c.attackerAntiHorse = 0;
    c.defenderAntiHorse = 0;
    c.attackerMoraleBefore = 0;
    c.attackerMoraleAfter = 0;
    c.attackerGroupMoraleBefore = 0;
    c.attackerGroupMoraleAfter = 0;
    c.defenderMoraleBefore = 0;
    c.defenderMoraleAfter = 0;
    c.defenderGroupMoraleBefore = 0;
    c.defenderGroupMoraleAfter = 0;
    c.attackerMoraleGain = c.attackerMoraleLoss = c.attackerMoraleModifier = 0;
    c.defenderMoraleGain = c.defenderMoraleLoss = c.defenderMoraleModifier = 0;
    c.tallyingMorale = false;
    c.fireLosses = 0;
    c.fireEffect = 0;
    c.misfired = 0;
    c.overheadFire = 0;
    c.moraleCheckResult = 0;
    c.modifierLines.clear();
    c.logLines.clear();
}

void AddCombatModifier(int& total, int value, const std::string& text) {
    total += value;
    // Only the caller's total changes, not modifierTotal; a zero value still adds a line.
    combatData.modifierLines.push_back("(" + std::to_string(value) + ") " + text);
}

void AddCombatLogLine(const std::string& text) {
    combatData.logLines.push_back(text);
}

int HexCombatTerrainModifier(int hex) {
    const hextype_struct& h = HexAt(hex);
    if (IsValidStructure(h.structureIndex)) {
        const int structureModifier = StructureAt(h.structureIndex).defenceModifier;
        // A structure with modifier 2 on ground of -1 gives 2; with modifier 0 the ground's -1
        // counts.
        if (structureModifier != 0) {
            return structureModifier;
        }
    }
    int modifier = 0;
    const int top = GetTopTerrainCode(hex);
    if (IsValidTerrain(top)) {
        modifier += terrainDefList.at(static_cast<std::size_t>(top)).defenceModifier;
    }
    int slot = -1;
    const int overlay = FindClass08Overlay(hex, slot);
    // An invalid code adds nothing; slot is not used afterwards.
    if (IsValidTerrain(overlay)) {
        modifier += terrainDefList.at(static_cast<std::size_t>(overlay)).defenceModifier;
    }
    return modifier;
}

int CrtDraw(int n) {
    return platform::RandomBelow(platform::RandomStream::Crt, n);
}

}  // namespace yrk
