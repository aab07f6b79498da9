/*
 * Works out a melee between two adjacent units and answers the questions around it: attack
 * direction, stakes, support, possible counter-attackers and whether a hex can be entered.
 * ResolveCloseCombat fills the shared combatData record in stages, from direction and strengths
 * through the odds column and a modified draw to a results cell. With execute set it hands that
 * cell to ApplyCloseCombatResult, which changes the units. A preview also overwrites the record
 * and uses up a draw, so its caller has to protect both, as BattleLook does.
 */
#include "battle/rules/close_combat.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/equipment_tables.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/melee_strength.h"
#include "battle/rules/sight.h"
#include "scenario/combat_tables.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"

#include <algorithm>

namespace yrk {
namespace {

constexpr int kPike = 8;
constexpr int kLightLance = 12;
constexpr int kHeavyLance = 13;
constexpr int kShortsword = 2;

// Rounds up, for a not negative and b positive, so a strength of at least 1 never drops to 0:
// CeilDiv(1, 4) is 4 / 4 = 1 and CeilDiv(9, 4) is 12 / 4 = 3.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// The melee strength against the other unit's armour with the fraction dropped.
int FightingStrength(int unit, int otherArmour) {
    float strength = 0.0f;
    ComputeMeleeStrength(unit, otherArmour, strength);
    return static_cast<int>(strength);
}

// Strength reduced for fighting out of broken ground.
void ApplyGroundReduction(int& strength, int hex, const char* sixText, const char* threeText) {
    // A modifier of -6 or lower quarters the strength, -3 to -5 halves it, and -2 or higher leaves
    // it alone and logs nothing. A strength of 10 becomes 13 / 4 = 3 or 11 / 2 = 5.
    const int t = HexCombatTerrainModifier(hex);
    const int before = strength;
    if (t < -5) {
        strength = CeilDiv(strength, 4);
        AddCombatLogLine(sixText + std::to_string(before) + " After: " + std::to_string(strength));
    } else if (t < -2) {
        strength = CeilDiv(strength, 2);
        AddCombatLogLine(threeText + std::to_string(before) +
                         " After: " + std::to_string(strength));
    }
}

// True when the stakes of the hex face the other hex.
bool StakesFace(int hex, int otherHex) {
    // Symbol 122 covers the NE and SE neighbours and any other value covers SW and NW, even a
    // value that means no stakes. Callers therefore test stakesSymbol >= 1 first.
    const int stakes = HexAt(hex).stakesSymbol;
    const int first = stakes == 122 ? dirNE : dirSW;
    const int second = stakes == 122 ? dirSE : dirNW;
    return GetNeighbourHex(first, hex) == otherHex || GetNeighbourHex(second, hex) == otherHex;
}

int ShieldRating(int shield) {
    return shieldList.at(static_cast<std::size_t>(shield)).rating;
}

// Runs through the circumstances of the fight and enters those that apply into total, positive for
// the attacker and negative for the defender. A mounted unit charging the front of Disordered foot
// without pikes starts with 0 + 4 + 1 + 3 = 8, before formation, weapons, shields and ground are
// counted. The weapon argument is the one actually used, which can differ from the attacker's
// combatWeapon.
void AddCloseCombatModifiers(int& total, int a, int d, int dir, bool charge, bool lance, int weapon,
                             int fromHex, int dHex) {
    const unit_struct& ua = UnitAt(a);
    const unit_struct& ud = UnitAt(d);
    const bool aMounted = IsMountedUnit(a);
    const bool dMounted = IsMountedUnit(d);
    if (dir == 1) {
        AddCombatModifier(total, 0, "Front Attack");
    } else if (dir == 2) {
        AddCombatModifier(total, 1, "Flank Attack");
    } else if (dir == 3) {
        AddCombatModifier(total, 3, "Rear Attack");
    }
    if (charge) {
        // The pike entry replaces the charge bonus, so a mounted charge is 12 points worse off
        // here than against another weapon. A charge on foot into pikes still gets the +4.
        if (aMounted && ud.combatWeapon == kPike) {
            AddCombatModifier(total, -8, "Mounted Charge into Pikes");
        } else {
            AddCombatModifier(total, 4, "Charge Attack");
        }
    }
    if (ua.formation == formationWedge &&
        (ud.formation == formationCloseOrder || ud.formation == formationShieldwall)) {
        AddCombatModifier(total, 2, "Wedge Attacking close order or shieldwall");
    }
    if (lance) {
        AddCombatModifier(total, 0, "Lance armed unit fights with sword");
    }
    if (aMounted && !dMounted) {
        AddCombatModifier(total, 1, "Horse vs Foot");
    }
    if (ua.berserkTurns != 0) {
        AddCombatModifier(total, 2, "Berserk Attack");
    }
    // At most one of these entries applies, and a Ready defender adds none.
    switch (ud.status) {
        case statusDisrupted:
            AddCombatModifier(total, 1, "Defender Disrupted");
            break;
        case statusDisordered:
            AddCombatModifier(total, 3, "Defender DisOrdered");
            break;
        case statusRouted:
            AddCombatModifier(total, 4, "Defender Routed");
            break;
        case statusBroken:
            AddCombatModifier(total, 5, "Defender Broken");
            break;
        default:
            break;
    }
    // Fatigue 0 and 1 are free; from 2 on the modifier is one less than the fatigue, so 4 gives 3.
    // The attacker's own fatigue is charged below on the same scale.
    if (ud.fatigue >= 2) {
        AddCombatModifier(total, ud.fatigue - 1, "Defender Fatigued");
    }
    if (ua.fatigue >= 2) {
        AddCombatModifier(total, -(ua.fatigue - 1), "Attacker Fatigued");
    }
    if (ud.ragingBattle != 0) {
        AddCombatModifier(total, 1, "Defender in Raging Battle");
    }
    // Holds for the unit's first melee only. ApplyCloseCombatResult raises meleeCount after the
    // modifiers are totalled, so the count is still 0 while that first fight is being worked out.
    if (ua.ferociousAttack != 0 && ua.meleeCount == 0) {
        AddCombatModifier(total, 1, "Ferocious Attack");
    }
    if (dMounted && !aMounted) {
        AddCombatModifier(total, -1, "Horse vs Foot");
    }
    if (GetHexElevation(fromHex) < GetHexElevation(dHex)) {
        AddCombatModifier(total, -1, "Defending Higher Ground");
    }
    // A wedge escapes this penalty and has already gained 2 above, so against a shieldwall it
    // stands 3 points better than another formation.
    if (ud.formation == formationShieldwall && ua.formation != formationWedge) {
        AddCombatModifier(total, -1, "In ShieldWall");
    }
    if (ud.formation == formationNone) {
        AddCombatModifier(total, 2, "Defender No Formation");
    } else if (ud.formation == formationOpenOrder) {
        AddCombatModifier(total, 1, "Defender Opn Formation");
    } else if (ud.formation == formationSkirmish) {
        AddCombatModifier(total, 1, "Defender Skirmish");
    }
    if (ua.formation == formationNone) {
        AddCombatModifier(total, -2, "Attacker No Formation");
    } else if (ua.formation == formationOpenOrder) {
        AddCombatModifier(total, -1, "Attacker Opn Formation");
    }
    // One supporting friend or two give the same -1. The negative count of an unsteady defender
    // changes nothing here.
    if (SupportCount(d) > 0) {
        AddCombatModifier(total, -1, "Defending with Support");
    }
    if (ua.troopClass > ud.troopClass) {
        AddCombatModifier(total, 1, "Attacker of Higher Class");
    }
    if (ud.troopClass > ua.troopClass) {
        AddCombatModifier(total, -1, "Defender of Higher Class");
    }
    // The attacker's row comes from the weapon argument, so a lancer reduced to its sword is
    // compared by the sword's precedence.
    const int pa = MeleeWeaponRow(weapon).precedence;
    const int pd = MeleeWeaponRow(ud.combatWeapon).precedence;
    if (pa > pd) {
        AddCombatModifier(total, 1, "Attacker Wpn Precedence");
    } else if (pa < pd) {
        AddCombatModifier(total, -1, "Defender Wpn Precedence");
    }
    if (ua.shield > 0) {
        AddCombatModifier(total, ShieldRating(ua.shield), "Attacker Shield Rtg");
    }
    if (ud.shield > 0) {
        AddCombatModifier(total, -ShieldRating(ud.shield), "Defender Shield Rtg");
    }
    // Stakes count only on the sides they face, which is why the sign of StakesSideOfHexes is
    // tested after the hex is known to have some.
    if (HexAt(dHex).stakesSymbol >= 1) {
        const int s = StakesSideOfHexes(fromHex, dHex);
        AddCombatLogLine("Def Stake Val: " + std::to_string(s));
        if (s > 0) {
            AddCombatModifier(total, -2, "Attacking to stakes");
        }
    }
    if (HexAt(fromHex).stakesSymbol >= 1) {
        const int s = StakesSideOfHexes(fromHex, dHex);
        AddCombatLogLine("Atk Stake Val: " + std::to_string(s));
        if (s < 0) {
            AddCombatModifier(total, -1, "Attacking from stakes");
        }
    }
    // The sign is turned round: defensive ground of 2 takes 2 from the total, while ground of -3
    // gives the attacker 3, on top of the strength already halved by ApplyGroundReduction.
    AddCombatModifier(total, -HexCombatTerrainModifier(dHex), "Terrain Defense Factor");
    const int attackGround = HexCombatTerrainModifier(fromHex);
    // Only bad ground counts for the attacker; a positive modifier under it brings no bonus.
    if (attackGround < 0) {
        AddCombatModifier(total, attackGround, "Terrain Attack Factor");
    }
}

// Losses and disorder steps of one side of an "xy/zw" cell.
void ReadCellSide(char lossChar, char stepChar, int hex, int remaining, int& losses, int& steps) {
    // A character that is not a digit means no loss. Each point of the digit costs 3 strength,
    // held to what the unit has left: digit 2 against 5 remaining gives min(6, 5) = 5.
    const int l = lossChar >= '0' && lossChar <= '9' ? lossChar - '0' : 0;
    // Broken ground adds a step of its own, so a side can be disordered by a cell that has neither
    // a loss nor an R for it.
    steps = (stepChar == 'R' ? 1 : 0) + (HexCombatTerrainModifier(hex) < 0 ? 1 : 0);
    losses = 0;
    if (l > 0) {
        losses = std::min(3 * l, remaining);
        // A unit wiped out by the loss has no order left to lose.
        if (losses == remaining) {
            steps = 0;
        }
    }
}

// The unit's morale and, when it has a group, the group's fresh mean morale.
void ReadMorale(int unit, int& morale, int& groupMorale) {
    // The group's figures are recomputed first so that the mean reflects changes made a moment
    // ago. Without a valid group, groupMorale keeps the value the caller put there.
    const unit_struct& u = UnitAt(unit);
    morale = u.morale;
    if (IsValidGroup(u.battleGroup)) {
        UpdateBattleGroupStats(u.battleGroup, false, false);
        groupMorale = GroupAt(u.battleGroup).meanMorale;
    }
}

}  // namespace

int UnitArmourClass(int unit) {
    const int rating = armorList.at(static_cast<std::size_t>(UnitAt(unit).armour)).rating;
    return rating > 0 ? rating : 1;
}

int AttackDirection(int attacker, int defender, int attackerHex, int defenderHex) {
    // Direction 0 means the hexes do not touch.
    const int i = NeighbourDirection(attackerHex, defenderHex);
    if (i == 0) {
        return -1;
    }
    const unit_struct& ua = UnitAt(attacker);
    const unit_struct& ud = UnitAt(defender);
    // Tested before the flank and rear rules, so a structure in the defender's hex or a square
    // formation makes every adjacent attack a frontal one.
    if (HexAt(defenderHex).structureIndex >= 0 || ud.formation == formationSquare) {
        return 1;
    }
    // Units face east or west, which makes N and S their sides. An attack from there counts as a
    // flank attack only when the defender is routed, broken, very tired or has already fought in
    // this segment.
    if ((i == dirN || i == dirS) && (ud.status == statusRouted || ud.status == statusBroken ||
                                     ud.meleesThisSegment > 0 || ud.fatigue > 2)) {
        return 2;
    }
    // Equal facing means the attacker is looking at the defender's back, but this counts only if
    // the defender cannot move. A case that also meets the flank rule has already returned 2.
    if (ua.facing == ud.facing && !CanUnitMove(defender)) {
        return 3;
    }
    return 1;
}

int StakesSide(int attacker, int defender) {
    return StakesSideOfHexes(UnitAt(attacker).hexIndex, UnitAt(defender).hexIndex);
}

int StakesSideOfHexes(int ha, int hd) {
    // The attacker's hex is judged first. If it has stakes the answer is -1 or 0 and the
    // defender's hex is not looked at.
    if (HexAt(ha).stakesSymbol >= 1) {
        return StakesFace(ha, hd) ? -1 : 0;
    }
    if (HexAt(hd).stakesSymbol >= 1) {
        return StakesFace(hd, ha) ? 1 : 0;
    }
    return 0;
}

int SupportCount(int unit) {
    const unit_struct& u = UnitAt(unit);
    // Steadiness is that of the unit itself; the state of the neighbouring friends is not asked.
    // The result therefore runs from -2 to 2.
    const bool steady = u.status == statusReady || u.status == statusDisrupted;
    int count = 0;
    for (int dir : {dirN, dirS}) {
        const int h = GetNeighbourHex(dir, u.hexIndex);
        if (!IsValidHex(h)) {
            continue;
        }
        const int other = HexAt(h).unitIndex;
        if (IsValidUnit(other) && UnitAt(other).side == u.side) {
            count += steady ? 1 : -1;
        }
    }
    return count;
}

int OddsColumn(int attackStrength, int defendStrength, std::string& text, float& ratio) {
    // The divisor is held at 1 or more, so a defender of strength 0 gives a finite ratio.
    ratio = static_cast<float>(attackStrength) / static_cast<float>(std::max(defendStrength, 1));
    struct Row {
        float below;
        const char* text;
    };
    // Each bound belongs to the next column: 7 against 14 is exactly 0.5, fails the first row and
    // lands in column 1, "1/2". A ratio of 12 / 8 = 1.5 lands in column 3, "3/2".
    static constexpr Row rows[] = {{0.5f, "1/3"},  {0.75f, "1/2"}, {1.25f, "1/1"},
                                   {1.75f, "3/2"}, {2.5f, "2/1"},  {3.5f, "3/1"}};
    for (int column = 0; column < 6; ++column) {
        if (ratio < rows[column].below) {
            text = rows[column].text;
            return column;
        }
    }
    // Unlike the bounds above, 4.5 itself still belongs to this column.
    if (ratio <= 4.5f) {
        text = "4/1";
        return 6;
    }
    text = "5/1";
    return 7;
}

int ResolveCloseCombat(bool execute, int a, int d, bool charge, int fromHex) {
    // The old record is cleared before the arguments are checked, so even a refused call discards
    // the previous combat.
    ResetCombatData(1);
    if (!IsValidUnit(a) || !IsValidUnit(d)) {
        return 0;
    }
    unit_struct& ua = UnitAt(a);
    unit_struct& ud = UnitAt(d);
    if (fromHex < 0) {
        fromHex = ua.hexIndex;
    }
    const int dHex = ud.hexIndex;
    // Adjacency is settled here, so AttackDirection below yields 1 to 3.
    if (!IsValidHex(fromHex) || !IsValidHex(dHex) || !AreHexesAdjacent(fromHex, dHex)) {
        return 0;
    }
    combatData_struct& c = combatData;
    const int dir = AttackDirection(a, d, fromHex, dHex);
    c.attacker = a;
    c.attackerCategory = GetUnitCategory(a);
    c.attackerArmour = ua.armour;
    c.attackerMounted = IsMountedUnit(a) ? 1 : 0;
    int weapon = ua.combatWeapon;
    bool lance = false;
    // A lancer striking from the hex where it began the segment has not moved and fights with its
    // sword. The local copy is changed and the unit keeps its lance.
    if ((weapon == kLightLance || weapon == kHeavyLance) && fromHex == ua.segmentStartHex) {
        weapon = kShortsword;
        lance = true;
    }
    c.attackerWeapon = weapon;
    c.defender = d;
    c.defenderCategory = GetUnitCategory(d);
    c.defenderWeapon = ud.combatWeapon;
    c.defenderArmour = ud.armour;
    c.defenderMounted = IsMountedUnit(d) ? 1 : 0;
    c.attackerStrength = FightingStrength(a, ud.armour);
    c.defenderStrength = FightingStrength(d, ua.armour);
    // Recorded only when foot meets horse; neither the strengths nor the modifier total below read
    // these two values.
    if (!c.attackerMounted && c.defenderMounted && MeleeWeaponRow(weapon).antiHorse != 0) {
        c.attackerAntiHorse = MeleeWeaponRow(weapon).antiHorse;
    }
    if (!c.defenderMounted && c.attackerMounted && MeleeWeaponRow(ud.combatWeapon).antiHorse != 0) {
        c.defenderAntiHorse = MeleeWeaponRow(ud.combatWeapon).antiHorse;
    }
    // The direction is applied before the ground, and both steps round up. A defender of 10 struck
    // in the flank has 759 / 100 = 7, and on ground of -3 then 8 / 2 = 4. A rear attack would
    // leave 429 / 100 = 4 before the ground counts.
    const int before = c.defenderStrength;
    if (dir == 2) {
        c.defenderStrength = CeilDiv(66 * before, 100);
        AddCombatLogLine("Flank Atk Mod DefStr Before: " + std::to_string(before) +
                         " After: " + std::to_string(c.defenderStrength));
    } else if (dir == 3) {
        c.defenderStrength = CeilDiv(33 * before, 100);
        AddCombatLogLine("Rear Atk Mod DefStr Before: " + std::to_string(before) +
                         " After: " + std::to_string(c.defenderStrength));
    }
    ApplyGroundReduction(c.attackerStrength, fromHex, "Atk -6 Tr Mod:", "Atk Tr Mod: -3:");
    ApplyGroundReduction(c.defenderStrength, dHex, "Def -6 Tr Mod:", "Def Tr Mod: -3:");
    c.oddsColumn = OddsColumn(c.attackerStrength, c.defenderStrength, c.oddsText, c.strengthRatio);
    // The draw gives 1 to 8 and is taken for a preview as well.
    c.combatFactor = CrtDraw(8) + 1;
    int total = 0;
    AddCloseCombatModifiers(total, a, d, dir, charge, lance, weapon, fromHex, dHex);
    // Stored before the cap, so the record keeps the full total. With a draw of 6 and a total of 4
    // the factor is 10, which becomes 8 while modifierTotal stays 4.
    c.modifierTotal = total;
    c.combatFactor += total;
    // The factor is the row of the results table, and the cap keeps it within 0 to 8.
    if (c.combatFactor < 0) {
        c.combatFactor = 0;
        AddCombatModifier(total, 0, "Combat Factor Capped at Min");
    } else if (c.combatFactor > 8) {
        c.combatFactor = 8;
        AddCombatModifier(total, 0, "Combat Factor Capped at Max");
    }
    c.meleeResult = std::string(meleeResultsTable.at(static_cast<std::size_t>(c.combatFactor))
                                    .at(static_cast<std::size_t>(c.oddsColumn)));
    if (execute) {
        for (int g : {ua.battleGroup, ud.battleGroup}) {
            if (IsValidGroup(g)) {
                ++GroupAt(g).meleesFought;
            }
        }
        // fromHex is not passed on: the result is applied with the ground of the hex the attacker
        // stands on.
        ApplyCloseCombatResult(c.meleeResult, a, d);
        // Has to follow the call above, which sets the flag on an "NE" result. The next attack on
        // this defender reads it as a modifier.
        ud.ragingBattle = c.ragingBattleResult;
    }
    return dir;
}

void ApplyCloseCombatResult(const std::string& code, int a, int d) {
    combatData_struct& c = combatData;
    // Every morale change of the two units until the result is applied is theirs.
    struct Tally {
        // The destructor ends the tally on every way out, including the early returns for AE, DE
        // and NE. Otherwise later morale changes could still be counted towards this combat.
        combatData_struct& c;
        ~Tally() { c.tallyingMorale = false; }
    } tally{c};
    c.attacker = a;
    c.defender = d;
    c.attackerMoraleGain = c.attackerMoraleLoss = 0;
    c.defenderMoraleGain = c.defenderMoraleLoss = 0;
    c.attackerMoraleModifier = GetOverlayMoraleModifier(UnitAt(a).hexIndex);
    c.defenderMoraleModifier = GetOverlayMoraleModifier(UnitAt(d).hexIndex);
    c.tallyingMorale = true;
    ReadMorale(a, c.attackerMoraleBefore, c.attackerGroupMoraleBefore);
    ReadMorale(d, c.defenderMoraleBefore, c.defenderGroupMoraleBefore);
    // The early returns below skip the final readings, so after AE, DE or NE these stay 0.
    c.attackerMoraleAfter = c.attackerGroupMoraleAfter = 0;
    c.defenderMoraleAfter = c.defenderGroupMoraleAfter = 0;
    unit_struct& ua = UnitAt(a);
    unit_struct& ud = UnitAt(d);
    // Raised before the fatigue checks, which subtract 5 for each melee of the segment; the
    // present one thus already counts.
    for (unit_struct* u : {&ua, &ud}) {
        ++u->meleesThisSegment;
        ++u->meleeCount;
    }
    // Both strengths are taken before any loss, as they cap the losses and are the full amount for
    // AE and DE.
    const int ra = GetUnitStrength(a);
    const int rd = GetUnitStrength(d);
    const int dHex = ud.hexIndex;
    MeleeFatigueCheck(a);
    MeleeFatigueCheck(d);
    c.execute = 1;
    c.attackerLosses = c.defenderLosses = c.attackerEffect = c.defenderEffect = 0;
    if (code == "AE") {
        c.attackerLosses = ra;
        ApplyLosses(a, ra, lossCombat, d, true);
        return;
    }
    if (code == "DE") {
        c.defenderLosses = rd;
        ApplyLosses(d, rd, lossCombat, a, true);
        return;
    }
    if (code == "NE") {
        c.ragingBattleResult = 1;
        return;
    }
    // Characters 0 and 1 belong to the attacker, 3 and 4 to the defender. "1R/20" costs the
    // attacker up to 3 with one step and the defender up to 6. Both halves are read before either
    // is applied.
    if (code.size() >= 5 && code[2] == '/') {
        int sa = 0;
        int sd = 0;
        ReadCellSide(code[0], code[1], ua.hexIndex, ra, c.attackerLosses, sa);
        ReadCellSide(code[3], code[4], dHex, rd, c.defenderLosses, sd);
        c.attackerEffect = ApplyCombatEffects(lossCombat, a, c.attackerLosses, sa, dHex, d);
        c.defenderEffect = ApplyCombatEffects(lossCombat, d, c.defenderLosses, sd, dHex, a);
    }
    ReadMorale(a, c.attackerMoraleAfter, c.attackerGroupMoraleAfter);
    ReadMorale(d, c.defenderMoraleAfter, c.defenderGroupMoraleAfter);
}

bool CanEnterHex(int unit, int hex) {
    if (HexAt(hex).unitIndex >= 0 || !IsInGoodOrder(UnitAt(unit))) {
        return false;
    }
    // A hex with move cost 0 is open at once. Any other is judged by its top terrain, whose
    // modifier must lie within -2 to 2; without valid terrain it counts as 0 and passes.
    if (GetHexMoveCost(hex) == 0) {
        return true;
    }
    int modifier = 0;
    const int top = GetTopTerrainCode(hex);
    if (IsValidTerrain(top)) {
        modifier = terrainDefList.at(static_cast<std::size_t>(top)).defenceModifier;
    }
    return modifier >= -2 && modifier <= 2;
}

void TurnToFaceHex(int unit, int fromHex, int toHex) {
    int fromRow = 0;
    int fromColumn = 0;
    int toRow = 0;
    int toColumn = 0;
    HexToRowCol(fromHex, fromRow, fromColumn);
    HexToRowCol(toHex, toRow, toColumn);
    // Code 1 looks towards higher columns and code 2 towards lower ones. A unit with code 1 going
    // from column 5 to 4 turns; within the same column nobody does.
    const int code = UnitFacingCode(unit);
    if ((code == 1 && toColumn < fromColumn) || (code == 2 && toColumn > fromColumn)) {
        ChangeFacing(unit, true);
    }
}

// The unit index is not checked here, so the caller must pass a valid one.
int ListCounterAttackers(int unit, std::vector<int>& out) {
    out.clear();
    const unit_struct& u = UnitAt(unit);
    const int facing = UnitFacingCode(unit);
    for (int i = dirN; i <= dirNW; ++i) {
        const int h = GetNeighbourHex(i, u.hexIndex);
        if (!IsValidHex(h)) {
            continue;
        }
        const int e = HexAt(h).unitIndex;
        if (!IsValidUnit(e) || UnitAt(e).side == u.side || UnitAt(e).status != statusReady ||
            CanUnitAttack(e) <= 0) {
            continue;
        }
        const int code = UnitFacingCode(e);
        // The direction runs from the unit to the enemy, so an enemy to the west must look east,
        // and the reverse. To the N or S the two must look opposite ways.
        const bool faces = ((i == dirSW || i == dirNW) && code == 1) ||
                           ((i == dirNE || i == dirSE) && code == 2) ||
                           ((i == dirN || i == dirS) && code != facing);
        // Stakes facing either way rule the enemy out, as do fatigue above 2 and broken ground
        // under it.
        if (!faces || UnitAt(e).fatigue > 2 || StakesSide(e, unit) != 0 ||
            HexCombatTerrainModifier(h) < 0) {
            continue;
        }
        out.push_back(e);
    }
    return static_cast<int>(out.size());
}

int ListAdjacentEnemies(int unit) {
    if (!IsValidUnit(unit)) {
        return -5;
    }
    unit_struct& u = UnitAt(unit);
    // Cleared before the attack test, so a unit that may not attack is left with an empty list. A
    // result of 0 from CanUnitAttack still fills the list, whereas ListCounterAttackers demands
    // more than 0.
    u.adjacentEnemies.clear();
    if (CanUnitAttack(unit) < 0) {
        return -99;
    }
    for (int i = dirN; i <= dirNW; ++i) {
        const int h = GetNeighbourHex(i, u.hexIndex);
        if (!IsValidHex(h)) {
            continue;
        }
        const int e = HexAt(h).unitIndex;
        if (IsValidUnit(e) && UnitAt(e).side != u.side) {
            u.adjacentEnemies.push_back(e);
        }
    }
    return static_cast<int>(u.adjacentEnemies.size());
}

}  // namespace yrk
