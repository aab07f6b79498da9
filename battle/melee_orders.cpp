/*
 * Carries out close combat orders, counter-attacks and opportunity fire. The melee entry points
 * find or receive a target, move the unit beside it if needed, and hand the pair to
 * ExecuteMeleeAttack, which settles the attack as a panic, a surrender, an evasion or a fight,
 * tested in that order. ResolveCloseCombat leaves its outcome in the shared combatData, so odds,
 * effects and losses must be read before another resolution replaces them. Moves and retreats can
 * shift or eliminate a unit, which is why status and hex are looked up again after them.
 */
#include "battle/melee_orders.h"

#include "battle/battle_records.h"
#include "battle/close_combat.h"
#include "battle/combat_data.h"
#include "battle/combat_effects.h"
#include "battle/display_texts.h"
#include "battle/event_log.h"
#include "battle/fire_orders.h"
#include "battle/formation_orders.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/int_lists.h"
#include "battle/map_display.h"
#include "battle/missile_fire.h"
#include "battle/movement.h"
#include "battle/rally_surrender.h"
#include "battle/retreat.h"
#include "battle/sight.h"
#include "battle/target_choice.h"
#include "battle/unit_movement.h"
#include "battle/unit_queries.h"
#include "battle/unit_selection.h"
#include "battle/window_services.h"

#include <array>
#include <cstddef>
#include <vector>

namespace yrk {
namespace {

constexpr std::array<int, 6> kPanicClassAdjustment = {-20, -10, 10, 20, 40, 50};
constexpr int kPeasant = 0;
constexpr int kHero = 5;

// Whether the attacker loses its nerve before the fight (one C roll unless it is immune).
bool IsAttackerShaken(int a, int d, bool berserk, int charge, int dir) {
    const unit_struct& ua = UnitAt(a);
    // A berserk or charging unit, a hero and a ferocious attacker are immune. An attack on the
    // rear (dir 3) exempts the other classes but not peasants.
    if (berserk || charge == 1 || ua.troopClass == kHero || ua.ferociousAttack != 0 ||
        (dir == 3 && ua.troopClass != kPeasant)) {
        return false;
    }
    // The value is the draw that must be exceeded to be shaken. Class 1 against class 3 gives 50 -
    // 10 = 40; class 3 against class 1 gives 50 + 20 + 20 * 2 = 110. A defender of higher class
    // adds no penalty, because negative differences are ignored.
    int value = 50;
    if (ua.troopClass >= 0 && ua.troopClass < static_cast<int>(kPanicClassAdjustment.size())) {
        value += kPanicClassAdjustment[static_cast<std::size_t>(ua.troopClass)];
    }
    const int difference = ua.troopClass - UnitAt(d).troopClass;
    if (difference > 0) {
        value += 20 * difference;
    }
    return CrtDraw(100) > value;
}

void Panic(WindowServices& form, int a, int d) {
    LogGameEvent(EventType::Panic, a, 0, 0, 0, 0, 0, UnitTitle(a) + " Panic", 5, 1, 1);
    if (UnitAt(a).status == statusReady) {
        WorsenDisorder(a);
    }
    LoseMorale(a, 1 + CrtDraw(3));
    GainMorale(d, 1 + CrtDraw(3));
    UnitAt(a).meleesThisSegment = 1;
    // The mark is cleared here because a panic leaves ExecuteMeleeAttack before its closing
    // cleanup.
    UnitAt(d).defenderMark = 0;
    form.RedrawMap();
}

void Surrender(WindowServices& form, int a, int d, int dh) {
    LogGameEvent(EventType::Surrender, d, dh, 0, 0, 0, 0, UnitTitle(d) + " Surrender", 13, 1, 1);
    // The loss passed is the defender's whole current strength.
    ApplyLosses(d, GetUnitStrength(d), 2, a, true);
    form.RefreshTurnPanel();
}

void Evade(WindowServices& form, int a, int d, const std::vector<int>& hexes) {
    UnitAt(d).defenderMark = 0;
    // The defender leaves first, so the logged hex is read after the evasion, and the terrain and
    // caltrops effects follow it too.
    EvadeToRandomHex(d, hexes);
    form.RedrawMap();
    LogGameEvent(EventType::AttackEvaded, d, UnitAt(d).hexIndex, 0, 0, 0, 0, "Attack evaded",
                 form.GetUnitMoveSoundId(d), 1, 1);
    UnitAt(a).meleesThisSegment += 1;
    GainMorale(d, 1 + CrtDraw(3));
    LoseMorale(a, 1 + CrtDraw(3));
    ApplyTerrainMorale(form, d);
    ApplyCaltrops(form, d);
}

void Fight(WindowServices& form, int a, int d, int charge, bool berserk, int dir) {
    // Both hexes are noted before the combat, since a retreat can change them. The destruction
    // events and the attacker's advance need the hexes where the fight took place.
    const int ah = UnitAt(a).hexIndex;
    const int dh = UnitAt(d).hexIndex;
    if (dir == 1 && UnitAt(d).facing == UnitAt(a).facing) {
        ChangeFacing(d, true);
        form.RedrawMap();
    }
    // From here on dir is what the resolution returned, so the log reports flank and rear attacks
    // by that result and not by the direction passed in.
    dir = ResolveCloseCombat(true, a, d, charge == 1, -1);
    std::string odds = UnitTitle(a) +
                       (berserk       ? " Berserk Attack "
                        : charge == 1 ? " Charge Attack "
                                      : " Attack ") +
                       "Odds: " + combatData.oddsText;
    if (dir == 2) {
        odds += " (Flank Atk)";
    } else if (dir == 3) {
        odds += " (Rear Atk)";
    }
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, odds, 20, 0, -1);
    LogGameEvent(EventType::CloseCombat, a, d, 0, 0, 0, 0, CombatResultText(form, 1, a, d, dir), 20,
                 1, 1);
    // Effects up to 3 leave a unit where it is; 4 and above make it fall back. The attacker's
    // retreat is carried out before the defender's.
    if (combatData.attackerEffect > 3) {
        RetreatUnit(form, a, true, true, true);
    }
    if (combatData.defenderEffect > 3) {
        RetreatUnit(form, d, true, true, true);
    }
    // Status is tested only after both retreats, so a unit lost while falling back is reported as
    // well as one lost in the fight.
    const bool destroyedA = UnitAt(a).status == statusEliminated;
    const bool destroyedD = UnitAt(d).status == statusEliminated;
    if (destroyedA || destroyedD) {
        if (destroyedA) {
            LogGameEvent(EventType::UnitDestroyed, a, ah, 0, 0, 0, 0, "", 15, 1, 1);
        }
        if (destroyedD) {
            LogGameEvent(EventType::UnitDestroyed, d, dh, 0, 0, 0, 0, "", 15, 1, 1);
        }
        form.RedrawMap();
    }
    unit_struct& ua = UnitAt(a);
    // A charge costs the attacker its order even when it wins.
    if (charge == 1 && IsInGoodOrder(ua)) {
        ua.status = statusDisrupted;
    }
    ApplyCaltrops(form, d);
    // A surviving attacker follows into the defender's old hex. CanEnterHex is asked after the
    // retreats because that hex may still be held.
    if (ua.status > 0 && CanEnterHex(a, dh)) {
        MoveUnit(form, a, dh, 1, 1, 1);
    }
    ShowPendingDisruptions(form);
    if (combatData.attackerLosses != 0) {
        UpdateGroupMoraleStatus(ua.battleGroup);
    }
    if (combatData.defenderLosses != 0) {
        UpdateGroupMoraleStatus(UnitAt(d).battleGroup);
    }
}

}  // namespace

void ExecuteMeleeAttack(WindowServices& form, int a, int d, int charge) {
    if (!IsValidUnit(a) || !IsValidUnit(d) || UnitAt(a).status <= 0 || UnitAt(d).status <= 0) {
        return;  // an eliminated unit keeps a stale hex that may neighbour anything
    }
    const int ah = UnitAt(a).hexIndex;
    const int dh = UnitAt(d).hexIndex;
    if (!AreHexesAdjacent(ah, dh)) {
        return;
    }
    ResetCombatData(1);
    TurnToFaceHex(a, ah, dh);
    ClearPathMarks();
    // Both units are revealed and lose their remaining action points before the outcome is known,
    // so a panic, surrender or evasion costs as much as a fight.
    for (int unit : {a, d}) {
        unit_struct& u = UnitAt(unit);
        u.spotted = 1;
        u.visible = 1;
        u.actionPointsLeft = 0;
    }
    const bool berserk = UnitAt(a).berserkTurns != 0;
    const int dir = AttackDirection(a, d, ah, dh);
    UnitAt(d).defenderMark = 1;
    SelectedUnit = a;
    markedHex = ah;
    if (!form.IsUnitInView(d)) {
        form.CenterViewOnHex(dh);
        form.UpdateScrollBars();
    }
    ClearUnitMarkers();
    form.RedrawMap();

    // MoraleCheck runs only for an attacker already shaken, so passing either test lets the attack
    // go on.
    if (IsAttackerShaken(a, d, berserk, charge, dir) && !MoraleCheck(a)) {
        Panic(form, a, d);
        // The buttons show the attacker as the panic left it.
        SelectUnit(form, a, 1);
        hoverTargetHex = -1;
        return;
    }
    bool fight = true;
    // Surrender is considered only for an ordinary attack that is not from the rear.
    // TryEvadeAttack is asked only if the defender does not give up, and fills hexes with the
    // choices Evade draws from.
    if (dir != 3 && charge == 0 && WouldSurrender(d, a)) {
        fight = false;
        Surrender(form, a, d, dh);
    } else {
        std::vector<int> hexes;
        if (TryEvadeAttack(a, d, charge == 1, dir, hexes) > 0) {
            fight = false;
            Evade(form, a, d, hexes);
        }
    }
    if (fight) {
        Fight(form, a, d, charge, berserk, dir);
    }
    ClearPathMarks();
    ResetTurnMoveFlags();
    ComputeZonesOfControl();
    UnitAt(d).defenderMark = 0;
    form.SetMapCursor(MapCursor::HandPoint);
    int next = a;
    // An eliminated attacker cannot stay selected, so the selection passes to another unit.
    if (UnitAt(a).status < 1) {
        next = FindNextUnit(a, false);
    }
    SelectUnit(form, next, 1);
    hoverTargetHex = -1;
}

void AttackTarget(WindowServices& form, int unit, int target) {
    const unit_struct& u = UnitAt(unit);
    if (IndexOfInt(target, u.adjacentEnemies) >= 0) {
        ExecuteMeleeAttack(form, unit, target, 0);
        return;
    }
    // attackHexes runs parallel to attackCandidates: the entry at the target's index is the hex to
    // attack it from. The size test guards against lists of unequal length.
    const int j = IndexOfInt(target, u.attackCandidates);
    if (j < 0 || static_cast<std::size_t>(j) >= u.attackHexes.size()) {
        return;
    }
    const int hex = u.attackHexes[static_cast<std::size_t>(j)];
    std::vector<move_path_struct> path;
    if (!BuildMovePath(u.hexIndex, hex, path)) {
        return;
    }
    MoveUnit(form, unit, hex, 1, 1, 0);
    // The move itself may have spent or harmed the unit, and the target may be gone, so both are
    // tested again before the melee.
    if (CanUnitAttackAfterMove(unit) && UnitAt(target).status > 0) {
        ExecuteMeleeAttack(form, unit, target, 0);
    }
}

int AttackBestTarget(WindowServices& form, int unit, int charge) {
    int behind = 0;
    const int t = ChooseMeleeTarget(unit, behind);
    if (t < 0) {
        return 0;
    }
    if (behind != 0) {
        ChangeFacing(unit, true);
    }
    SelectUnit(form, unit, 1);
    ExecuteMeleeAttack(form, unit, t, charge);
    return 1;
}

void ChargeBestTarget(WindowServices& form, int unit) {
    int behind = 0;
    int t = ChooseMeleeTarget(unit, behind);
    if (t >= 0) {
        ExecuteMeleeAttack(form, unit, t, 0);
        return;
    }
    // With nothing to attack from the present hex, the unit moves to an attack hex and the target
    // is chosen afresh from there.
    const int hex = ChooseAttackHex(unit, -1);
    std::vector<move_path_struct> path;
    if (hex >= 0 && BuildMovePath(UnitAt(unit).hexIndex, hex, path)) {
        MoveUnit(form, unit, hex, 1, 1, 0);
        if (!CanUnitAttackAfterMove(unit)) {
            return;
        }
    }
    t = ChooseMeleeTarget(unit, behind);
    if (t >= 0) {
        ExecuteMeleeAttack(form, unit, t, 0);
    }
}

int ReactionAttack(WindowServices& form, int unit) {
    // The standing order belongs to the side opposing the unit, since that side's units strike
    // back here. Order 3 forbids it, and order 2 allows it only at good enough odds.
    const int order = StandingOrders.at(static_cast<std::size_t>(GetEnemySide(unit)))[1];
    if (order == 3) {
        return 0;
    }
    std::vector<int> candidates;
    if (ListCounterAttackers(unit, candidates) <= 0) {
        return 0;
    }
    int count = 0;
    for (int c : candidates) {
        // The candidates were listed before the first fight, so the loop stops once the unit has
        // been eliminated.
        if (UnitAt(unit).status <= 0) {
            break;
        }
        // An earlier counter-attack may have routed or tired the candidate, or moved either unit.
        if (UnitAt(c).status != statusReady || CanUnitAttack(c) <= 0 ||
            !AreHexesAdjacent(UnitAt(c).hexIndex, UnitAt(unit).hexIndex)) {
            continue;
        }
        if (order == 2) {
            // Only the odds column of this resolution is used: column 2 skips the candidate,
            // column 3 lets it attack.
            ResolveCloseCombat(false, c, unit, false, -1);
            if (combatData.oddsColumn < 3) {
                continue;
            }
        }
        ExecuteMeleeAttack(form, c, unit, 0);
        ++count;
    }
    if (count > 0) {
        // The counter-attacks changed the selection. It returns to the unit if that survived,
        // otherwise -1 is passed.
        SelectUnit(form, UnitAt(unit).status > 0 ? unit : -1, 1);
        hoverTargetHex = -1;
    }
    return count;
}

int OpportunityFire(WindowServices& form, int unit) {
    if (!IsValidUnit(unit) || UnitAt(unit).status <= 0) {
        return 0;
    }
    // One firer is chosen per call, so a single call brings at most one shot on the unit.
    const int f = ChooseReactionFirer(unit);
    if (f < 0) {
        return 0;
    }
    SelectUnit(form, f, 1);
    FireMissile(form, f, unit);
    // The firer is marked as having fired and the target counts the fire it has drawn, whatever
    // the shot did.
    UnitAt(f).opportunityFired = 1;
    UnitAt(unit).reactionFireTaken += 1;
    SelectUnit(form, UnitAt(unit).status > 0 ? unit : -1, 1);
    form.RedrawMap();
    return 1;
}

}  // namespace yrk
