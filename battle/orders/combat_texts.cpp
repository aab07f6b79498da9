/*
 * Puts the outcome of a close combat or a shot into words, or writes a preview to the window's
 * unit line and returns an empty string. Both text functions read the shared combatData, so the
 * fight or shot must be resolved first and the text asked for before the next resolution
 * overwrites it. SidePart builds one side's part from faction, loss word and effect word for both
 * of them. The close combat text can also clear a morale-loss effect in combatData, while the fire
 * text leaves the record as it was.
 */
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/missile_fire.h"
#include "battle/state/window_services.h"

#include <cstddef>
#include <string>

namespace yrk {
namespace {

// Every value but 3 and 6 reads as a crushing loss, 0 included. CombatResultText asks for the word
// even for a side without losses, and SidePart then leaves it out.
std::string MeleeLossWord(int losses) {
    switch (losses) {
        case 3:
            return "Loss";
        case 6:
            return "Major Loss";
        default:
            return "Crushing Loss";
    }
}

// Unlike the close combat word, a value other than 3, 6 or 9 gives an empty word here.
std::string FireLossWord(int losses) {
    switch (losses) {
        case 3:
            return "Loss";
        case 6:
            return "Major Loss";
        case 9:
            return "Crushing Loss";
        default:
            return "";
    }
}

// Effect words 1..5; the second and fifth differ between close combat and fire.
std::string EffectWord(int effect, const char* disorder, const char* broken) {
    switch (effect) {
        case 1:
            return "Disruption";
        case 2:
            return disorder;
        case 3:
            return "Morale Loss";
        case 4:
            return "Rout!";
        case 5:
            return broken;
        default:
            return "";
    }
}

// One side's part of a result: faction, losses, and the effect in brackets beside losses.
// A morale-loss effect beside losses is dropped from the record.
std::string SidePart(const std::string& faction, int unit, int losses, int& effect,
                     const std::string& lossWord, const char* disorder, const char* broken,
                     bool dropMoraleBesideLosses) {
    std::string text = faction;
    // An eliminated unit gets "Destroyed!" in place of its loss word, and its effect is not told.
    const bool eliminated = UnitAt(unit).status <= 0;
    if (losses != 0) {
        text += eliminated ? "Destroyed!" : lossWord;
        // The effect is a reference: for close combat it is the combatData field itself, so
        // clearing it changes what later readers of the record find.
        if (dropMoraleBesideLosses && effect == 3) {
            effect = 0;
        }
    }
    // In close combat, losses 6 with effect 2 read "Major Loss (Disordered)"; with losses 0 the
    // same effect stands without brackets.
    if (effect > 0 && !eliminated) {
        text += (losses != 0 ? " (" : "") + EffectWord(effect, disorder, broken) +
                (losses != 0 ? ")" : "");
    }
    return text;
}

const std::string& FactionOf(int side) {
    return factionNames.at(static_cast<std::size_t>(side == 1 ? 1 : 2));
}

}  // namespace

std::string CombatResultText(WindowServices& form, int execute, int a, int d, int dir) {
    // Any value but 1 is a preview, which needs oddsText to be filled already; a direction outside
    // 1 to 3 adds no bracket.
    if (execute != 1) {
        std::string line = "Projected Combat Odds: ~" + combatData.oddsText;
        if (dir == 1) {
            line += " (Frontal Atk)";
        } else if (dir == 2) {
            line += " (Flank Atk)";
        } else if (dir == 3) {
            line += " (Rear Atk)";
        }
        form.SetUnitLineCaption(line);
        if (form.IsDevInfoVisible()) {
            form.ShowCombatFactors();
        }
        return "";
    }
    // This result goes before the losses: neither side's part is built, and no effect is cleared.
    if (combatData.ragingBattleResult == 1) {
        return "The Battle Rages On...";
    }
    const int attackerSide = UnitAt(a).side == 1 ? 1 : 2;
    // The defender's faction follows from the attacker's side; unit d serves only for its status
    // in SidePart.
    const int defenderSide = attackerSide == 1 ? 2 : 1;
    std::string text;
    if (combatData.attackerLosses != 0 || combatData.attackerEffect != 0) {
        text = SidePart(FactionOf(attackerSide) + " ", a, combatData.attackerLosses,
                        combatData.attackerEffect, MeleeLossWord(combatData.attackerLosses),
                        "Disordered", "Break!", true);
    }
    if (combatData.defenderLosses != 0 || combatData.defenderEffect != 0) {
        // The bar stands only between two parts. When just the defender suffered, the text starts
        // with its faction, and when nobody did it stays empty.
        if (!text.empty()) {
            text += " | ";
        }
        text += SidePart(FactionOf(defenderSide) + " ", d, combatData.defenderLosses,
                         combatData.defenderEffect, MeleeLossWord(combatData.defenderLosses),
                         "Disordered", "Breaks!", true);
    }
    return text;
}

std::string FireResultText(WindowServices& form, int execute, int f, int t) {
    if (execute != 1) {
        int sound = 0;
        std::string line = MissileWeaponNameAndSound(f, sound) + " Fire: ";
        // Every estimate other than 1 and 2 reads as a possible loss.
        line += combatData.fireEstimate == 1   ? "Negligible"
                : combatData.fireEstimate == 2 ? "Probable Disruption"
                                               : "Possible Loss";
        if (combatData.overheadFire == 1) {
            line += " [OH]";
        }
        form.SetUnitLineCaption(line);
        RefreshDevWindow(form, 0);
        return "";
    }
    std::string text;
    if (combatData.misfired == 1) {
        text = "Misfire!";
    } else if (combatData.fireLosses != 0 || combatData.fireEffect != 0) {
        // SidePart gets a copy, and is told to keep morale effects, because FireMissile still
        // tests combatData.fireEffect for a retreat after this text is built.
        int effect = combatData.fireEffect;
        text = SidePart(factionNames.at(static_cast<std::size_t>(UnitAt(t).side)) + ": ", t,
                        combatData.fireLosses, effect, FireLossWord(combatData.fireLosses),
                        "Disorder", "Breaks!", false);
    } else {
        text = "No Effect";
    }
    RefreshDevWindow(form, 1);
    return text;
}

void RefreshDevWindow(WindowServices& form, int clear) {
    if (!form.IsDevInfoVisible()) {
        return;
    }
    if (clear != 0) {
        form.ClearDevInfo();
    }
    form.ShowCombatFactors();
}

}  // namespace yrk
