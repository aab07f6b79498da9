/*
 * Plays one whole segment for the computer side. RunAITurn first fills the shared aiTurnState,
 * because the standing orders and the report read the posture and the other values from it.
 * Side-wide orders come next, then the battle groups one after another, each settled by its
 * special cases or by its stance. Writing a group's report also refreshes its statistics, so the
 * report is more than output.
 */
#include "turns/ai_turn.h"

#include "battle/state/scoped_flag.h"
#include "battle/orders/ai_moves.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"
#include "platform/core/random.h"
#include "turns/ai_decisions.h"
#include "turns/turn_cycle.h"

#include <array>
#include <string>
#include <vector>

namespace yrk {
namespace {

// Standing-order words 0..10 written by the aggressive and the cautious posture.
constexpr std::array<int, 11> kAggressiveOrders = {2, 2, 1, 0, 0, 0, 0, 0, 1, 1, 0};
constexpr std::array<int, 11> kCautiousOrders = {1, 2, 1, 1, 1, 1, 0, 0, 1, 1, 1};

std::string GroupTypeName(int dominantType) {
    static const std::array<const char*, 7> names = {
        "Mixed", "Infantry", "Cavalry", "Supply", "Missile", "Artillery", "Mntd Missile"};
    return dominantType >= 0 && dominantType < 7 ? names[static_cast<std::size_t>(dominantType)]
                                                 : "";
}

std::string LastActionName(int action) {
    static const std::array<const char*, 8> names = {"",      "Attack", "Defend", "Retreat",
                                                     "Rally", "Hold",   "ReForm", "ReGroup"};
    // Entry 0 is an empty placeholder so that codes 1..7 index the table directly; other codes
    // print nothing.
    return action >= 1 && action <= 7 ? names[static_cast<std::size_t>(action)] : "";
}

std::string PostureLine(int posture) {
    switch (posture) {
        case postureAggressive:
            return "AI Mode: Aggressive";
        case postureCautious:
            return "AI Mode: Cautious";
        default:
            return "AI Mode: Balanced";
    }
}

std::string MoraleLine(int side) {
    return factionNames[static_cast<std::size_t>(side)] +
           " Norale: " + std::to_string(GetAverageMorale(side)) +
           " Brk Pt: " + std::to_string(gameSettings.breakPoint[static_cast<std::size_t>(side)]);
}

// The head of the segment report; sets shouldAttack.
void WriteSegmentReport(WindowServices& form, int occupantSide) {
    const aiTurnState_struct& ai = aiTurnState;
    form.ClearDevInfo();
    form.AddDevLine(std::string(56, '*'));
    form.AddDevLine(MoraleLine(1));
    form.AddDevLine(MoraleLine(2));
    form.AddDevLine("Game Phase: " + std::to_string(ai.elapsedPct) + "%");
    form.AddDevLine("AI TRN: " + factionNames.at(static_cast<std::size_t>(ai.aiSide)));
    if (ai.battleType == 2) {
        form.AddDevLine("Btl Typ Battle Type: Atk vs Def (Def: " +
                        factionNames.at(static_cast<std::size_t>(occupantSide)) + ")");
    } else {
        form.AddDevLine("Btl Typ Battle Type: Atk vs Atk");
    }
    form.AddDevLine(PostureLine(ai.aiPosture));
    form.AddDevLine(" ");
    // The computer is told to defend in one case: battle type 2 with its own side on the
    // objective. If aiSide is 2 and occupantSide is 2, shouldAttack becomes 0; with occupantSide
    // 1, or in another battle type, it becomes 1. The next line reads the value just stored.
    aiTurnState.shouldAttack = ai.battleType == 2 && occupantSide == ai.aiSide ? 0 : 1;
    form.AddDevLine(aiTurnState.shouldAttack != 0 ? "AI Should Attack " : "AI Should Defend ");
}

// The group's lines of the segment report, after its statistics are brought up to date.
void WriteGroupReport(WindowServices& form, int group) {
    form.AddDevLine(std::string(23, '='));
    form.AddDevLine(" ");
    form.AddDevLine("BtlGrp " + BattleGroupTitle(group));
    // Must precede the percentages below, which are read from the group's record and would
    // otherwise be those of an earlier update.
    UpdateBattleGroupStats(group, false, true);
    const btlgroups_struct& g = GroupAt(group);
    const std::string type = "Type: " + GroupTypeName(g.dominantType);
    form.AddDevLine(type);
    form.AddDevLine(type + " STATUS: " + GetGroupStatusText(group, false));
    form.AddDevLine("Can Fire: " + std::to_string(g.canFirePct));
    form.AddDevLine("Can Atk: " + std::to_string(g.canAttackPct));
    form.AddDevLine("Can Charge: " + std::to_string(g.canChargePct));
    form.AddDevLine("XFrm: " + std::to_string(g.outOfFormationPct));
    form.AddDevLine("Fatigue: " + std::to_string(g.fatiguedPct));
    form.AddDevLine("Dsrpt: " + std::to_string(g.disruptedPct));
    form.AddDevLine("Contact: " + std::to_string(g.adjacentPct));
    form.AddDevLine("Last Action Taken: " + LastActionName(g.GroupLastAction));
    form.AddDevLine(" ");
}

}  // namespace

int ChooseAIPosture() {
    if (gameSettings.AIStyle != styleChaotic) {
        return gameSettings.AIStyle;
    }
    const int r = platform::RandomBelow(platform::RandomStream::Crt, 100);
    // The roll is 0..99: 0..32 gives Balanced, 33..65 Aggressive and 66..99 Cautious, so Cautious
    // has 34 chances in 100 and the others 33.
    if (r < 33) {
        return postureBalanced;
    }
    return r < 66 ? postureAggressive : postureCautious;
}

void ApplyAIPostureStandingOrders(int side) {
    const std::array<int, 11>* words = nullptr;
    if (aiTurnState.aiPosture == postureAggressive) {
        words = &kAggressiveOrders;
    } else if (aiTurnState.aiPosture == postureCautious) {
        words = &kCautiousOrders;
    }
    if (words == nullptr) {
        return;
    }
    standingOrders_t& orders = StandingOrders.at(static_cast<std::size_t>(side));
    for (std::size_t i = 0; i < words->size(); ++i) {
        orders[i] = (*words)[i];
    }
}

int BattleElapsedPercent() {
    // Without a last turn the division below would have a divisor of zero or less.
    if (LastTurn < 1) {
        return 100;
    }
    // Whole-number division drops the fraction: turn 5 of 12 gives 500 / 12 = 41, and the last
    // turn gives 100.
    return CurrentTurn * 100 / LastTurn;
}

void RunAITurn(WindowServices& form) {
    {
        // Both given back however the computer's orders end.
        const ScopedFlag noCommandRadius(mapDisplay.showCommandRadius, 0);
        // An out-of-range style is replaced in gameSettings itself, because ChooseAIPosture passes
        // any style but the chaotic one straight on as the posture.
        if (gameSettings.AIStyle < postureBalanced || gameSettings.AIStyle > styleChaotic) {
            gameSettings.AIStyle = postureBalanced;
        }
        if (CurrentTurn == 1) {
            AssignObjectiveSeeker(form);
        }

        // Drawn once for the segment, so that under the chaotic style the standing orders and the
        // report follow the same posture.
        aiTurnState.aiPosture = ChooseAIPosture();
        const ScopedFlag running(aiTurnState.aiRunning);
        aiTurnState.aiSide = ActiveSide;
        aiTurnState.vpMargin = ComputeVictoryPoints();
        aiTurnState.elapsedPct = BattleElapsedPercent();
        int objectiveHex = -1, occupant = -1, occupantSide = -1;
        aiTurnState.battleType = GetObjectiveOccupant(objectiveHex, occupant, occupantSide);
        form.SetControlPanelEnabled(false);
        ApplyAIPostureStandingOrders(ActiveSide);
        WriteSegmentReport(form, occupantSide);

        RallyAllRouted(form);
        FaceAllUnitsOfSide(form, ActiveSide);
        SideArtilleryFire(form);

        std::vector<int> order;
        // The order is fixed here, after rally, facing and artillery, and is not sorted again as
        // groups move.
        SortSideGroupsByEnemyDistance(aiTurnState.aiSide, order);
        const std::string moving =
            factionNames.at(static_cast<std::size_t>(aiTurnState.aiSide)) + " is moving: group ";
        const std::string ofGroups = " of " + std::to_string(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int group = order[i];
            // The sign of life while the computer plays: on the status line, without a pause.
            form.ShowStatusMessage(moving + std::to_string(i + 1) + ofGroups, 0, 0, 2);
            WriteGroupReport(form, group);
            // Taken before the special cases run, so the choice below follows the disposition the
            // group had at this point even if that call changes it.
            const int stance = GroupAt(group).disposition;
            if (HandleGroupSpecialCases(form, group) != 0) {
                continue;
            }
            // A group with a stance other than 1 or 2 gets no further order in this loop.
            if (stance == 2) {
                DecideDefendOrAttack(form, group);
            } else if (stance == 1) {
                AdvanceBattleGroup(form, group);
            }
        }
    }
    // Runs after the block above has closed, so aiRunning and the command radius display are back
    // to their earlier values before the segment ends.
    RestBattleGroups(form);
    EndTurnSegment(form);
}

}  // namespace yrk
