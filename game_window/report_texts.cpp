/*
 * Builds the texts and grid cells for turn messages, battle reports, objectives and weather from
 * the global battle state. The two report grids work alike: they take each side's starting men and
 * units as the base, bring the victory points up to date, then fill one column per side under a
 * caption column. Percentages are measured against that fixed base, so they do not shift as units
 * are lost. Callers receive finished strings, and side numbers 1 and 2 serve directly as array and
 * column indices.
 */
#include "game_window/report_texts.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/rules/display_texts.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/melee_strength.h"
#include "battle/rules/missile_fire.h"
#include "battle/state/net_play_records.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"

#include <algorithm>

namespace yrk {

namespace {

// The faction name of a side, empty for a side outside 1..2.
const std::string& FactionOf(int side, const std::array<std::string, 3>& names) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return side >= 1 && side <= 2 ? names[static_cast<std::size_t>(side)] : none;
}

// A count as a rounded-up percentage of its base, with "%".
std::string Percent(int count, int base) {
    return std::to_string(PercentRoundedUp(count, base)) + "%";
}

// Men at start and unit count of side s, over every unit whatever its status.
struct SideBase {
    std::array<int, 3> men{};
    std::array<int, 3> units{};
};

// Both arrays have three places so that a side number is the index; place 0 stays unused.
SideBase ComputeSideBase() {
    SideBase base;
    for (const unit_struct& u : unitList) {
        if (u.side == 1 || u.side == 2) {
            base.men[static_cast<std::size_t>(u.side)] += u.strength;
            ++base.units[static_cast<std::size_t>(u.side)];
        }
    }
    return base;
}

}  // namespace

int ShownTurn() {
    // With a last turn of 20, a current turn of 21 is shown as 20. A last turn of 0 or less sets
    // no cap.
    return LastTurn > 0 ? std::min(CurrentTurn, LastTurn) : CurrentTurn;
}

TurnMessageTexts TurnMessageLines() {
    TurnMessageTexts texts;
    if (netPlay.NetState != 0) {
        texts.showPlayer = true;
        // The player on the move is named: the own display name on the own turn, otherwise the
        // peer's.
        texts.player = netPlay.ownSide == ActiveSide ? netPlay.displayName : netPlay.peerName;
    }
    texts.initiative = "Initiative: " + FactionOf(ActiveSide, factionNames);
    // A side outside 1 and 2 gets break point 0, and a break point of 0 or less is written as
    // "Death".
    const int breakPoint = ActiveSide >= 1 && ActiveSide <= 2
                               ? gameSettings.breakPoint[static_cast<std::size_t>(ActiveSide)]
                               : 0;
    texts.morale = "Army Morale: " + std::to_string(GetAverageMorale(ActiveSide)) +
                   " Break Pt: " + (breakPoint > 0 ? std::to_string(breakPoint) : "Death");
    texts.turn = "Turn: " + std::to_string(ShownTurn()) + " of " + std::to_string(LastTurn);
    return texts;
}

std::string VictoryWinnerLine(int result, const std::array<std::string, 3>& names,
                              int pointsLeader) {
    // Results above 10 count like those 10 lower: 12 is a win for side 2 and 13 a draw.
    const int r = result > 10 ? result - 10 : result;
    if (r == 3) {
        if (pointsLeader == 1 || pointsLeader == 2) {
            return "A draw, " + FactionOf(pointsLeader, names) + " ahead on points:";
        }
        return "The Armies have fought to a draw!";
    }
    const std::string& name = FactionOf(r, names);
    // Names ending in s take the plural, so "Whites" gives "The Whites are Victorious!" and "Red"
    // gives "The Red Army is Victorious!". The empty test must come first, as back() needs at
    // least one character.
    const bool plural = !name.empty() && (name.back() == 's' || name.back() == 'S');
    return "The " + name + (plural ? " are Victorious!" : " Army is Victorious!");
}

std::string TurnReportTitle(bool opposition) {
    if (!opposition) {
        return "Battle Report for Turn " + std::to_string(ShownTurn());
    }
    // In segment 1 the opposition last moved in the turn before, so turn 5 reports 4, while in
    // another segment it reports 5. Turn 1 in segment 1 would give 0 and is raised to 1.
    int turn = TurnSegment == 1 ? CurrentTurn - 1 : CurrentTurn;
    if (turn < 1) {
        turn = 1;
    }
    return "Battle Report Opposition Turn " + std::to_string(turn);
}

TextGrid TurnReportCells(bool opposition) {
    const lossTable& t = opposition ? oppositionTurnStats : turnStats;
    TextGrid cells(10, std::vector<std::string>(3));
    cells[0] = {"", factionNames[1], factionNames[2]};
    const std::array<const char*, 9> captions{
        "Men Destroyed",   "     Surrendered", "     Deserted",
        "Total Lost",      "Units Destroyed",  "      Surrendered",
        "       Deserted", "Total Lost",       "Victory Points"};
    for (std::size_t row = 1; row <= captions.size(); ++row) {
        cells[row][0] = captions[row - 1];
    }
    const SideBase base = ComputeSideBase();
    // Must run before victoryPoints is read below, or the gain would be worked out from old
    // points.
    ComputeVictoryPoints();
    for (std::size_t s = 1; s <= 2; ++s) {
        // Odd table rows 1, 3 and 5 count men and even rows 2, 4 and 6 count units, so the first
        // four entries use the men base and the rest the unit base. Totals are rounded on their
        // own: 1 man destroyed and 1 surrendered of 1000 show as 1% each, and their total also as
        // 1%.
        const std::array<int, 8> counts{t[1][s], t[3][s], t[5][s], t[1][s] + t[3][s] + t[5][s],
                                        t[2][s], t[4][s], t[6][s], t[2][s] + t[4][s] + t[6][s]};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const int baseValue = i < 4 ? base.men[s] : base.units[s];
            cells[i + 1][s] = counts[i] == 0 ? "-" : Percent(counts[i], baseValue);
        }
        // Row 10 of the table holds the points to compare with: 30 now against 25 there shows 5,
        // and a drop shows as a negative number.
        const int gained = victoryPoints[s] - t[10][s];
        cells[9][s] = gained == 0 ? "-" : std::to_string(gained);
    }
    return cells;
}

TextGrid BattleReportCells() {
    TextGrid cells(16, std::vector<std::string>(3));
    cells[0] = {"", factionNames[1], factionNames[2]};
    const std::array<const char*, 15> captions{
        "Men Active",     "    Destroyed",   "    Surrendered", "    Deserted",
        "Total Lost",     "Units Active",    "      Destroyed", "      Surrendered",
        "      Deserted", "Total Lost",      "Combat Strength", "Fire Power",
        "Army Morale",    "Surrender Point", "Victory Points"};
    for (std::size_t row = 1; row <= captions.size(); ++row) {
        cells[row][0] = captions[row - 1];
    }

    const SideBase base = ComputeSideBase();
    std::array<int, 3> menLost{}, unitsEliminated{}, menActive{}, unitsActive{}, combat{}, fire{},
        menToCome{};
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (u.side != 1 && u.side != 2) {
            continue;
        }
        const auto s = static_cast<std::size_t>(u.side);
        // Losses are added whatever the unit's status, so those of eliminated units count too.
        if (u.strengthLost > 0) {
            menLost[s] += u.strengthLost;
        }
        if (u.status == statusEliminated) {
            ++unitsEliminated[s];
        }
        if (u.status < 0) {
            menToCome[s] += u.strength;  // not yet arrived
        }
        // Only a status above 0 counts as active, which leaves out units still to come.
        if (u.status > 0) {
            const int unit = static_cast<int>(i);
            menActive[s] += GetUnitStrength(unit);
            ++unitsActive[s];
            float raw = 0.0f;
            combat[s] += ComputeMeleeStrength(unit, 0, raw);
            const int column = ComputeFireColumn(unit, 0, true);
            // A column of -1 means no fire and must not lower the sum.
            if (column > 0) {
                fire[s] += column;
            }
        }
    }

    ComputeVictoryPoints();
    const lossTable& b = battleStats;
    for (std::size_t s = 1; s <= 2; ++s) {
        const int men = base.men[s];
        const int units = base.units[s];
        // Applies only to the share still to come and the surrender point; the other cells are
        // filled for both sides even under fog of war.
        const bool shown = gameSettings.fogOfWar == 0 || gameSettings.BattleState == 0 ||
                           static_cast<int>(s) == ActiveSide;
        cells[1][s] = Percent(menActive[s], men);
        if (shown && menToCome[s] > 0) {
            // Rounded up as a running sum, so that the two shares add up as their men do.
            const int toCome = PercentRoundedUp(menActive[s] + menToCome[s], men) -
                               PercentRoundedUp(menActive[s], men);
            // With 501 men active and 499 to come of 1000, the cell reads 51% and 49%; rounding
            // 499 alone would give 50% and a sum of 101%.
            cells[1][s] += " (" + std::to_string(toCome) + "% to come)";
        }
        cells[2][s] = Percent(b[1][s], men);
        cells[3][s] = Percent(b[3][s], men);
        cells[4][s] = Percent(b[5][s], men);
        // Taken from the units' own losses and not by adding the three rows above.
        cells[5][s] = Percent(menLost[s], men);
        cells[6][s] = Percent(unitsActive[s], units);
        cells[7][s] = Percent(b[2][s], units);
        cells[8][s] = Percent(b[4][s], units);
        cells[9][s] = Percent(b[6][s], units);
        cells[10][s] = Percent(unitsEliminated[s], units);
        cells[11][s] = std::to_string(combat[s]);
        cells[12][s] = std::to_string(fire[s]);
        cells[13][s] = std::to_string(GetAverageMorale(static_cast<int>(s)));
        cells[14][s] = shown ? std::to_string(gameSettings.breakPoint[s]) : "?";
        cells[15][s] = std::to_string(victoryPoints[s]);
    }
    return cells;
}

TextGrid BattleObjectiveCells() {
    TextGrid cells{{"Objective", "Owner", "Value", "Hex"}, {"None", "-", "-", "-"}};
    // A negative result leaves the "None" row in place. Otherwise the first objective replaces it;
    // later entries in the list are not shown.
    if (UpdateObjectiveStatus() < 0) {
        return cells;
    }
    const VPts_struct& o = objectiveList.front();
    std::string owner =
        o.holderSide == 1 || o.holderSide == 2 ? FactionOf(o.holderSide, factionNames) : "None";
    // The mark is added to whatever owner was found, so an objective without a holder can read
    // "None (Contested)".
    if (o.objectiveState == 2) {
        owner += " (Contested)";
    }
    cells[1] = {o.name, owner, std::to_string(o.points), HexRowColText(o.hexIndex)};
    return cells;
}

std::string WeatherLine(int weather) {
    // Each name is padded to eight characters, so the line keeps its length when the weather
    // changes. An unknown code leaves just the caption.
    static const std::array<const char*, 6> names{"Clear   ", "Rain    ", "Hvy Rain",
                                                  "Fog     ", "Snow    ", "Hvy Snow"};
    std::string line = "Weather: ";
    if (weather >= 0 && weather < static_cast<int>(names.size())) {
        line += names[static_cast<std::size_t>(weather)];
    }
    return line;
}

}  // namespace yrk
