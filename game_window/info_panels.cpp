/*
 * Turns the battle's records into the texts of the information bar, the unit box, the battle-group
 * panel and the turn panel, and sets the marks that show a group and its targets on the map. The
 * text functions return finished strings and leave the drawing to the caller. The two marking
 * functions write into the shared hex and unit records, and both clear the old marks before they
 * look at the unit, so a call with no valid unit simply removes them.
 */
#include "game_window/info_panels.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/rules/display_texts.h"
#include "battle/state/equipment_tables.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/melee_strength.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "game_window/report_texts.h"
#include "turns/turn_flags.h"

#include <string>
#include <vector>

namespace yrk {

namespace {

// A side outside the list of names gives an empty text.
std::string FactionOf(int side) {
    return side >= 0 && side < static_cast<int>(factionNames.size()) ? factionNames[side] : "";
}

// " Name:" and the value, or " -" when it is 0.
std::string FigureOrDash(const char* name, int value) {
    return std::string(name) + (value == 0 ? " -" : std::to_string(value));
}

// "[attack-defence-points]" with "-fire" before the bracket when the fire figure is 0 or more.
std::string FiguresInBrackets(const UnitBoxTexts& t, int actionPointsLeft) {
    // Attack 6, defence 4, 3 points left and fire 2 give " [6-4-3-2]"; with fire at -1 the text
    // ends after the points, " [6-4-3]".
    std::string text = " [" + std::to_string(t.attack) + "-" + std::to_string(t.defence) + "-" +
                       std::to_string(actionPointsLeft);
    if (t.fire >= 0) {
        text += "-" + std::to_string(t.fire);
    }
    return text + "]";
}

// Shows one state only, so the order of the tests is the order of importance. A berserk unit that
// is also routed shows BRSRK, and a disrupted unit without a commanding leader shows XCMND, not
// DSRPT.
std::string StatusText(const unit_struct& u) {
    std::string text = "STS: ";
    if (u.berserkTurns != 0) {
        text += "BRSRK";
    } else if (u.status == statusRouted) {
        text += "ROUT";
    } else if (u.status == statusBroken) {
        text += "BRKN";
    } else if (u.commandingLeader < 0) {
        text += "XCMND";
    } else if (u.status == statusReady) {
        text += "RDY";
    } else if (u.status == statusDisrupted) {
        text += "DSRPT";
    } else if (u.status == statusDisordered) {
        text += "DSORD";
    } else {
        text += "-";
    }
    // The mark is added to whichever state was chosen, and goes once the unit has a melee counted.
    if (u.ferociousAttack != 0 && u.meleeCount == 0) {
        text += " [F]";
    }
    return text;
}

// Hiding affects classes 1, 2 and 4 alone; a hidden unit of another class still shows its class
// name. A class outside the list shows "?" as well.
std::string ClassText(const unit_struct& u, bool hidden) {
    const bool hideable = u.troopClass == 1 || u.troopClass == 2 || u.troopClass == 4;
    if (hidden && hideable) {
        return "CLS: ?";
    }
    const bool known = u.troopClass >= 0 && u.troopClass < static_cast<int>(unitClassList.size());
    return "CLS: " + (known ? unitClassList[static_cast<std::size_t>(u.troopClass)].name : "?");
}

// A group leader shows its own rating and range, so rating 2 and range 4 give "Ldr: +2/4". Another
// unit shows its commanding leader's rating without a range, or "-" when it has no valid leader.
// Zero and negative ratings get no plus sign.
std::string LeaderText(const unit_struct& u) {
    const auto rating = [](int value) {
        return std::string(value >= 1 ? "Ldr: +" : "Ldr: ") + std::to_string(value);
    };
    if (u.isGroupLeader != 0) {
        return rating(u.commandRating) + "/" + std::to_string(u.commandRange);
    }
    if (IsValidUnit(u.commandingLeader)) {
        return rating(UnitAt(u.commandingLeader).commandRating);
    }
    return "Ldr: -";
}

std::string AmmunitionText(const unit_struct& u) {
    static const char* const levels[] = {"X", "1", "LO", "HI", "HI+"};
    std::string text = "AMMO: ";
    // The ammunition value is the index into the five levels, so the range test must match the
    // array's length.
    text += u.missileAmmo >= 0 && u.missileAmmo <= 4 ? levels[u.missileAmmo] : "?";
    // A unit with ammunition 3 that has shot this segment shows "AMMO: HI-R"; one with none left
    // shows just "X".
    if (u.missileAmmo > 0 && u.shotsThisSegment != 0) {
        text += "-R";
    }
    return text;
}

std::string PercentOrDash(int percent) {
    return percent > 0 ? std::to_string(percent) + "%" : " - ";
}

// The marks are passed as pointers to members, so one loop serves both charge and fire targets. A
// later call overwrites the value of an earlier one, which MarkGroupContacts relies on. Invalid
// target numbers are skipped.
void MarkTargets(const std::vector<int>& targets, int unit_struct::*groupMark, int groupValue,
                 int unit_struct::*ownMark, bool own) {
    for (int target : targets) {
        if (!IsValidUnit(target)) {
            continue;
        }
        unit_struct& t = UnitAt(target);
        t.*groupMark = groupValue;
        if (own) {
            t.*ownMark = groupValue;
        }
    }
}

}  // namespace

std::string HexTerrainLineText(int hex) {
    std::string text = "Hex:" + HexRowColText(hex);

    std::string type;
    HexTerrainName(hex, type);
    text += " Type: " + (GetTopTerrainCode(hex) < 0 ? std::string("?") : type) + " ";

    const hextype_struct& h = HexAt(hex);
    // A hex with a reached value of 0 or more shows the path cost stored in it; otherwise the
    // plain cost of the hex is worked out.
    text += FigureOrDash(" CPM:", h.reached >= 0 ? h.pathCost : GetHexMoveCost(hex));
    text += FigureOrDash(" Combat:", HexCombatTerrainModifier(hex));
    text += FigureOrDash(" Mrl: ", GetOverlayMoraleModifier(hex));

    const int level = GetHexElevation(hex);
    // Level 1 is the base and shows "-"; each level above it adds 5 metres, so level 3 shows
    // "+10m".
    text += " Elv:" + (level == 1 ? std::string("-") : "+" + std::to_string(5 * (level - 1)) + "m");

    std::string obstacle;
    int blocking = 0;
    GetHexObstacleHeight(hex, obstacle, blocking);
    text += " / AGL: " + obstacle;
    text += " LOS %Blk:" + (blocking == 0 ? std::string("-") : std::to_string(blocking));
    return text;
}

std::string HexFeatureLineText(int hex) {
    const hextype_struct& h = HexAt(hex);
    std::string text;
    const bool structure = IsValidStructure(h.structureIndex);
    if (structure) {
        text += " " + StructureAt(h.structureIndex).name +
                " Sply Lvl: " + StructureLevelName(h.structureIndex);
    }
    if (h.objectiveIndex >= 0 && !objectiveList.empty()) {
        const VPts_struct& objective = objectiveList.front();
        // On a hex with a structure the structure's name already stands in the line, so only the
        // points are added.
        if (!structure) {
            text += objective.name;
        }
        text += " Pts:" + std::to_string(objective.points);
    }
    if (h.stakesSymbol > 0) {
        text += " Stakes";
    }
    const int overlay = FindActiveClass08Overlay(hex);
    if (IsValidTerrain(overlay)) {
        text += terrainDefList[static_cast<std::size_t>(overlay)].displayText;
    }
    if (h.caltropsSymbol > 0) {
        text += " Caltrops";
    }
    if (h.reinforcementMarker >= 0) {
        text += " Reinforcements";
    }
    return text;
}

// The unit must be valid, since its record is read without a test. Whether its details are hidden
// is asked once, and that answer governs class, morale and fatigue alike.
UnitBoxTexts UnitBoxTextsOf(int unit) {
    const unit_struct& u = UnitAt(unit);
    const bool hidden = IsInfoHidden(unit, -1);
    UnitBoxTexts t;
    // The call needs somewhere to put this figure, but the box does not show it.
    float rawStrength = 0;
    t.attack = ComputeMeleeStrength(unit, 0, rawStrength);
    t.defence = UnitArmourClass(unit);
    t.fire = ComputeFireColumn(unit, 0, true);

    if (u.isGroupLeader != 0) {
        t.pictureHint = "Leader Rtg: " + std::to_string(u.commandRating);
    }
    const std::string figures = FiguresInBrackets(t, u.actionPointsLeft);
    t.name = u.name + figures;
    t.status = StatusText(u);
    t.troopClass = ClassText(u, hidden);
    t.men = "STR: " + StrengthPercentText(unit);
    t.morale = "MRL: " + (hidden ? std::string("?") : std::to_string(u.morale));
    t.victoryValue = "VP: " + std::to_string(u.victoryValue);
    // Fatigue is kept in steps of a quarter, so 2 shows as "50%". A hidden value is a bare "?"
    // without the percent sign.
    t.fatigue = "FTG: " + (hidden ? std::string("?") : std::to_string(u.fatigue * 25) + "%");
    t.showSupply = u.unitType == 3;
    if (t.showSupply) {
        t.supply = std::string("SPL: ") + (u.supplyLevel <= 0   ? "None"
                                           : u.supplyLevel == 1 ? "Low"
                                                                : "Hi");
    }
    t.leader = LeaderText(u);
    // No points left shows as "X" here, while the brackets after the name keep the number itself.
    t.actionPoints =
        "AP: " + (u.actionPointsLeft <= 0 ? std::string("X") : std::to_string(u.actionPointsLeft));
    t.formation = "FRM: " + GetFormationAbbrev(unit);

    t.weaponHint = u.combatWeapon >= 0 && u.combatWeapon < static_cast<int>(meleeWeaponList.size())
                       ? MeleeWeaponRow(u.combatWeapon).name
                       : "";
    t.armourHint = ArmourAndShieldText(unit);
    // A missile protection of 2 replaces the unit's own shield row with the pavise row.
    t.shieldRow = u.missileProtection == 2 ? kPaviseShieldRow : u.shield;
    // Row 0 of the missile weapons counts as no weapon, so the test starts at 1; row 0 of the
    // melee weapons above is accepted. The hint and ammunition texts stay empty without a weapon.
    t.hasMissileWeapon =
        u.missileWeapon >= 1 && u.missileWeapon < static_cast<int>(missileWeaponList.size());
    if (t.hasMissileWeapon) {
        t.missileHint = " (" + MissileWeaponRow(u.missileWeapon).name + ")";
        t.ammunition = AmmunitionText(u);
    }
    t.unitLine = FactionOf(u.side) + " " + u.name + figures;
    return t;
}

BattleGroupPanelTexts BattleGroupPanelTextsOf(int group) {
    if (!IsValidGroup(group)) {
        return {"-", "-", "-"};
    }
    const bool hidden = IsInfoHidden(-1, group);
    BattleGroupPanelTexts t;
    t.name = BattleGroupTitle(group);
    // This comes before the percentages are read below, because it recomputes the statistics they
    // are taken from.
    t.status = "Status: " + GetGroupStatusText(group, hidden);
    const btlgroups_struct& g = GroupAt(group);
    t.stats = "Dsrpt: " + PercentOrDash(g.disruptedPct) + " Ftg: " + PercentOrDash(g.fatiguedPct) +
              " XFrm: " + PercentOrDash(g.outOfFormationPct);
    return t;
}

TurnPanelTexts TurnPanelTextsOf() {
    const int side = ActiveSide;
    TurnPanelTexts t;
    t.faction = FactionOf(side);
    t.turn = "Turn: " + std::to_string(ShownTurn()) + "/" + std::to_string(LastTurn) +
             " Score: " + std::to_string(ComputeVictoryPoints());
    // Break points are looked up for sides 1 and 2 only. Any other side gets 0, which shows as
    // "Death", as does a stored value of 0 or less.
    const int breakPoint = side >= 1 && side <= 2 ? gameSettings.breakPoint[side] : 0;
    t.armyMorale = "Army Morale: " + std::to_string(GetAverageMorale(side)) + " Break Pt: " +
                   (breakPoint <= 0 ? std::string("Death") : std::to_string(breakPoint));
    return t;
}

void MarkGroupHexes(int unit) {
    for (hextype_struct& h : hexList) {
        h.displayMark = 0;
    }
    if (!IsValidUnit(unit) || UnitAt(unit).side != ActiveSide) {
        return;
    }
    std::vector<int> members;
    // A negative result means there is no group to show, and the hexes stay cleared.
    if (ListGroupUnits(-1, unit, members, 2) < 0) {
        return;
    }
    for (int member : members) {
        const unit_struct& m = UnitAt(member);
        // A member without a valid hex has nothing to mark and is passed over.
        if (IsValidHex(m.hexIndex)) {
            HexAt(m.hexIndex).displayMark = m.side;
        }
    }
}

// The old marks are cleared even when the result is false, so a caller that skips the redraw still
// has changed records.
bool MarkGroupContacts(int unit) {
    ClearUnitMarkers();
    if (!IsValidUnit(unit)) {
        return true;
    }
    if (replayRunning || aiTurnState.aiRunning != 0) {
        return false;
    }
    std::vector<int> members;
    // Here a negative leader does not end the work: contacts and fire targets of the listed
    // members are still marked, and only the group charge below needs the leader.
    const int leader = ListGroupUnits(-1, unit, members, 3);
    for (int member : members) {
        const unit_struct& m = UnitAt(member);
        // The own marks follow the selected unit, which need not be the unit passed in.
        const bool own = member == SelectedUnit;
        MarkTargets(m.adjacentEnemies, &unit_struct::groupChargeTarget, 1,
                    &unit_struct::meleeTargetMark, own);
        MarkTargets(m.attackCandidates, &unit_struct::groupChargeTarget, 1,
                    &unit_struct::meleeTargetMark, own);
        MarkTargets(m.fireTargets, &unit_struct::groupFireTarget, 1, &unit_struct::fireTarget, own);
    }
    const int group = UnitAt(unit).battleGroup;
    // Charge targets are marked only while the selected unit is the leader itself and its group
    // can charge. They are written last with 2, so an enemy already marked 1 as a contact ends as
    // 2. The own mark is set for every member's targets here, not just the leader's.
    if (leader >= 0 && SelectedUnit == leader && IsValidGroup(group) && CanGroupCharge(group)) {
        for (int member : members) {
            MarkTargets(UnitAt(member).chargeTargets, &unit_struct::groupChargeTarget, 2,
                        &unit_struct::meleeTargetMark, true);
        }
    }
    return true;
}

}  // namespace yrk
