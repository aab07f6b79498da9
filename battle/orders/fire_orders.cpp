/*
 * Carries out charges and missile fire for a single unit, a group or the guns of a side. Shots of
 * every kind pass through FireMissile, which turns the firer, checks the shot, resolves it into
 * combatData, announces it with FireResultText and then handles retreat and zones of control. A
 * charge goes from path to morale test to rush, and reaches ExecuteMeleeAttack only if the rush
 * comes through unhalted. The shared flags groupActionInProgress and movementInProgress decide
 * whether a shot ends by selecting its firer again.
 */
#include "battle/orders/fire_orders.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/movement.h"
#include "battle/rules/retreat.h"
#include "battle/state/scoped_flag.h"
#include "battle/rules/sight.h"
#include "battle/rules/target_choice.h"
#include "battle/orders/unit_movement.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"

#include <cstddef>
#include <vector>

namespace yrk {
namespace {

// Steps the charger k along its path towards t; false when the charge was halted on the way,
// also by a unit that has come into its path since it was found.
bool RushAlongPath(WindowServices& form, int k, int t, const std::vector<move_path_struct>& path) {
    // An empty path counts as a completed rush, so the charger fights from where it stands.
    for (const move_path_struct& step : path) {
        // Tested before the unit is placed, so a blocked charger stays on the last hex it entered
        // and no two units share a hex.
        if (HexAt(step.hexIndex).unitIndex >= 0) {
            return false;
        }
        PlaceUnit(form, k, step.hexIndex, 1);
        LogGameEvent(EventType::UnitMoved, k, step.hexIndex, 0, 0, 0, 0, "", -1, 0, 1);
        int change = 0;
        int halt = 0;
        ApplyHexEntryEffects(form, k, 0, change, halt);
        // The hex is compared as well, because the entry effects can carry the unit elsewhere, and
        // the rest of the path no longer starts from there.
        if (halt == 1 || !IsInGoodOrder(UnitAt(k)) || UnitAt(k).hexIndex != step.hexIndex) {
            return false;
        }
        // A counter-attack on the way clears every unit's marks; the charge goes on at t.
        if (IsOnMap(UnitAt(t))) {
            UnitAt(t).chargeTarget = 1;
        }
    }
    return true;
}

void FireEachAtBestTarget(WindowServices& form, const std::vector<int>& units) {
    for (int unit : units) {
        // The target is chosen just before the unit's own shot, so the choice rests on what
        // earlier shots in the list have left.
        const int t = ChooseFireTarget(unit);
        if (t >= 0) {
            SelectUnit(form, unit, 1);
            FireMissile(form, unit, t);
        }
    }
}

}  // namespace

int ChargeTarget(WindowServices& form, int k, int t, int announce) {
    ScopedFlag charging(selectionInProgress);
    bool behind = false;
    std::vector<move_path_struct> path;
    // Without a path the order ends here, before the morale test, and costs the unit nothing.
    if (FindChargePath(k, t, behind, path) <= 0) {
        return 0;
    }
    ClearPathMarks();
    form.RedrawMap();
    if (announce == 1) {
        LogGameEvent(EventType::Message, k, t, 0, 0, 0, 0, "Setting for Charge...", -1, 1, 1);
    }
    if (MoraleCheck(k)) {
        ResetTurnMoveFlags();
        UnitAt(t).chargeTarget = 1;
        LogGameEvent(EventType::SoundOnly, 0, 0, 0, 0, 0, 0, "", form.GetUnitMoveSoundId(k), 0, 1);
        markedHex = -1;
        if (RushAlongPath(form, k, t, path)) {
            // The rush has moved the charger, so the zones are brought up to date before the fight
            // is resolved.
            ComputeZonesOfControl();
            ExecuteMeleeAttack(form, k, t, 1);
        } else {
            // Halted on the way: the charger stands where it was stopped, its points spent.
            if (UnitAt(k).status > 0) {
                UnitAt(k).actionPointsLeft = 0;
                AnnounceMoveStopped(k, "charge");
            }
            ComputeZonesOfControl();
        }
    } else {
        LogGameEvent(EventType::Message, k, 0, 0, 0, 0, 0, "Panic", 5, 1, 1);
        // Failing the morale test costs the charger its good order and all its remaining points,
        // though it has not left its hex.
        UnitAt(k).status = statusDisrupted;
        UnitAt(k).actionPointsLeft = 0;
    }
    // The flag goes back by hand so that the selection below does not run as part of the charge;
    // the early return leaves this to the end of the scope.
    charging.restore();
    SelectUnit(form, k, 1);
    return 0;
}

void FireMissile(WindowServices& form, int f, int t) {
    // The indices are tested first, as a negative one must not reach UnitAt.
    if (f < 0 || t < 0 || UnitAt(f).status <= 0 || UnitAt(t).status <= 0) {
        return;
    }
    // The turn comes before the check, so CanFireAt sees the firer in its new facing.
    FaceTowardsHex(f, UnitAt(t).hexIndex);
    if (CanFireAt(f, t) == 0) {
        return;
    }
    ClearPathMarks();
    ResetFireFlags();
    // Both hexes are noted before the shot is resolved: the target can retreat or be destroyed,
    // but the log and the zone refresh need the hex where it was hit.
    const int fh = UnitAt(f).hexIndex;
    const int th = UnitAt(t).hexIndex;
    UnitAt(t).underFire = 1;
    ResolveMissileFire(true, f, t);
    int sound = 0;
    const std::string weapon = MissileWeaponNameAndSound(f, sound);
    const std::string faction = factionNames.at(static_cast<std::size_t>(UnitAt(f).side));
    if (combatData.misfired == 1) {
        // The target is shown under fire while the misfire's message pauses.
        form.RedrawMap();
        LogGameEvent(EventType::Message, fh, 0, 0, 0, 0, 0,
                     faction + " " + weapon + " " + FireResultText(form, 1, f, t), 5, 1, 1);
    } else {
        form.AnimateMissileFire(f, t, fh, th);
        LogGameEvent(EventType::MissileFire, f, fh, t, th, 0, 0,
                     faction + " " + weapon + " fire: " + FireResultText(form, 1, f, t), -1, 1, 1);
        form.RedrawMap();
        // Effects 4 and 5, worded as rout and break, drive the target back; 1 to 3 leave it in its
        // hex. The text above is already built, so the retreat cannot alter it.
        if (combatData.fireEffect > 3) {
            RetreatUnit(form, t, true, true, true);
        }
        // Looked at after the retreat, so a unit lost in either the shot or the retreat is
        // reported, and just once.
        if (UnitAt(t).status == statusEliminated) {
            LogGameEvent(EventType::UnitDestroyed, t, th, 0, 0, 0, 0, "", 15, 1, 1);
        }
    }
    UnitAt(t).underFire = 0;
    RefreshZonesAround({th});  // a target thrown into disorder holds no shieldwall
    ShowPendingDisruptions(form);
    hoverTargetHex = -1;
    // Within a group order or a move, the order that is running decides which unit ends up
    // selected.
    if (!groupActionInProgress && !movementInProgress) {
        SelectUnit(form, f, 1);
        form.SetMapCursor(MapCursor::FireArrow);
    }
}

void FireAtBestTarget(WindowServices& form, int unit) {
    const int t = ChooseFireTarget(unit);
    if (t >= 0) {
        FireMissile(form, unit, t);
    }
}

void GroupFireAll(WindowServices& form, int group) {
    std::vector<int> units;
    ListGroupUnitsAbleToFire(group, units);
    FireEachAtBestTarget(form, units);
}

void SideArtilleryFire(WindowServices& form) {
    std::vector<int> units;
    ListReadyArtilleryUnits(ActiveSide, units);
    // No group flag is raised here, so unless a caller has raised one, each shot selects its firer
    // again.
    FireEachAtBestTarget(form, units);
}

}  // namespace yrk
