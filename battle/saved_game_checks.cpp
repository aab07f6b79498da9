/*
 * Tests a loaded saved-game image against the battle it is to be laid over, described by
 * BattleCounts, and words the first value that does not fit. SavedGameImageFault walks the image
 * section by section: units, groups, structures, hexes, events, objectives, then the tables,
 * settings and snapshot, and at the end the links between units and hexes. Most section checkers
 * hand FirstFault a list of named values with their verdicts; rules that span several fields are
 * tested apart. An empty string means that no fault was found. The image is read and never
 * corrected.
 */
#include "battle/saved_game_format.h"

#include "battle/event_log.h"
#include "battle/preferences.h"
#include "battle/unit_hex_links.h"

#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace yrk {
namespace {

namespace layout = saved_game_layout;

// With a count of 40, -1 and 0..39 pass while -2 and 40 fail; with a count of 0 just -1 passes.
bool IndexOrNone(int index, std::size_t count) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < count);
}

// Both ends are included. When high lies below low, as with a limit worked out from an empty list,
// no value passes.
bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// A stored value, its name in the damaged-file message, and whether the game can write it.
struct Check {
    // The name carries its article, so that the message reads "unit 3 has the facing 2 out of
    // range".
    const char* name;
    int value;
    // The verdicts of a whole list are worked out before FirstFault sees the first one. An
    // expression here must therefore be safe by itself and cannot count on an earlier entry in the
    // list having passed.
    bool valid;
};

// "<record> has <name> <value> out of range" for the first check that fails, else "".
std::string FirstFault(const std::string& record, std::initializer_list<Check> checks) {
    // The order of the list decides which fault is reported when several values are wrong.
    for (const Check& c : checks) {
        if (!c.valid) {
            return record + " has " + c.name + " " + std::to_string(c.value) + " out of range";
        }
    }
    return {};
}

// The event parameters that the replay takes as unit and hex indices, by event type.
bool EventIndicesValid(const replay_info_struct& e, const BattleCounts& c) {
    // The argument is a position in the event's params, not a unit number; -1 passes as no unit.
    const auto unit = [&](std::size_t p) { return IndexOrNone(e.params[p], c.units); };
    const auto hex = [&](std::size_t p) { return IndexOrNone(e.params[p], c.hexes); };
    switch (e.eventType) {
        case 1:
        case 8:
        case 18:
            return unit(0) && hex(1);
        case 2:
            // This type carries two pairs of unit and hex, so all four parameters are indices.
            return unit(0) && hex(1) && unit(2) && hex(3);
        case 5:
            return unit(0) && unit(1);
        case 4:
        case 7:
        case 9:
        case 10:
        case 13:
        case 16:
        case 17:
            return unit(0);
        // Types without index parameters pass here, and so do unknown types; EventFault refuses
        // the latter with IsEventType.
        default:
            return true;
    }
}

// The gap from 4 to 10 is refused. The victory points treat 11..13 as the same three outcomes as
// 1..3, but score the objective differently.
bool BattleResultCode(int result) {
    return InRange(result, 0, 3) || InRange(result, 11, 13);
}

// An event's pause: 1 for the message delay, up to 499 none, else milliseconds.
constexpr int kLongestEventPauseMs = kLongestMessageDelay * 1000;

constexpr int kMoraleHigh = 130;  // the editor's 125 plus the load's random rise
// Also bounds the action points left, which may go below zero, so they are taken from -1000 to
// 1000.
constexpr int kCountHigh = 1000;  // per-segment and per-battle counters
// The largest signed 16-bit value; used for unit, wreck, stakes and caltrops symbols alike.
constexpr int kSymbolHigh = 32767;
constexpr int kCommandRangeHigh = 12;
constexpr int kBreakPointLow = 5;
constexpr int kBreakPointHigh = 70;
constexpr int kLastGroupAction = 7;
constexpr int kHighestSound = 999;  // sound files are numbered in three digits
// The ceiling for one unit, used to bound a group's strength at the start. A unit's own losses are
// held to the strength of that unit in the reference instead.
constexpr int kStrengthHigh = 20;
// A group's stances: Attack, Defend, Reserve.
constexpr int kFirstStance = 1;
constexpr int kLastStance = 3;

// What the game's formation orders offer each arm (infantry, cavalry, missile, artillery).
bool OfferedOrder(std::size_t arm, int code) {
    // The outer index is the arm in the same order as a group's formationOrder, so the two must be
    // changed together. Artillery is the one arm without formationNone: for guns that order passes
    // only if the reference battle already has it.
    static const std::array<std::vector<int>, 4> offered = {{
        {formationNone, formationOpenOrder, formationCloseOrder, formationShieldwall,
         formationSquare},
        {formationNone, formationOpenOrder, formationCloseOrder, formationWedge},
        {formationNone, formationOpenOrder, formationCloseOrder, formationSkirmish},
        {formationLimbered, formationUnLimbered},
    }};
    for (int c : offered.at(arm)) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

// A unit's supply and pavise are only ever used up: a stock no larger than the one it is laid
// over, a pavise kept or lost.
bool SupplyWithin(int stored, int reference) {
    // With a reference of 3 the stored supply may be 0..3. A negative reference counts as 0, which
    // leaves 0 as the one value that passes.
    return InRange(stored, 0, std::max(reference, 0));
}
bool PaviseWithin(int stored, int reference) {
    // A pavise can be lost only from 2 straight to 0: with a reference of 2 a stored 1 fails, and
    // with a reference of 1 the value must still be 1.
    return stored == reference || (reference == 2 && stored == 0);
}

// A structure's stock is used one at a time while it is not 0: from a positive stock down to 0,
// from a negative one further down.
bool StructureSupplyWithin(int stored, int reference) {
    // With a reference of 5, the values 0..5 pass. With -1, the values -1, -2 and below pass
    // without a lower limit. A reference of 0 is not drawn on, so it must still be 0.
    if (reference > 0) {
        return InRange(stored, 0, reference);
    }
    return reference == 0 ? stored == 0 : stored <= reference;
}

// The unit's two reserved words are kept as stored; no rule reads them.
std::string UnitFault(const unit_struct& u, std::size_t i, const BattleCounts& c, bool working) {
    // A unit beyond the end of the reference list is compared with a default-built record, which
    // avoids reading past the list.
    const BattleCounts::Unit ref = i < c.unit.size() ? c.unit[i] : BattleCounts::Unit{};
    // Accepts no leader, or a leader in this unit's own battle group. Both groups are taken from
    // the reference battle and not from the image. The second size test guards the subscript,
    // since c.units and the length of c.unit are separate values.
    const auto sameGroup = [&](int leader) {
        return leader == -1 ||
               (IndexOrNone(leader, c.units) && static_cast<std::size_t>(leader) < c.unit.size() &&
                c.unit[static_cast<std::size_t>(leader)].battleGroup == ref.battleGroup);
    };
    const std::string record = "unit " + std::to_string(i);
    // Most limits are fixed, but some come from the reference unit. The activation turn must match
    // it exactly, and the supply may not exceed it. Both strength losses stop at its strength, so
    // a unit of strength 12 can have lost 0..12. Position fields take -1 for no hex.
    std::string fault = FirstFault(
        record,
        {
            {"the activation turn", u.activationTurn, u.activationTurn == ref.activationTurn},
            {"the hex", u.hexIndex, IndexOrNone(u.hexIndex, c.hexes)},
            {"the status", u.status, InRange(u.status, -1, 5)},
            {"the strength lost", u.strengthLost, InRange(u.strengthLost, 0, ref.strength)},
            {"the base morale", u.baseMorale, InRange(u.baseMorale, 0, kMoraleHigh)},
            {"the morale", u.morale, InRange(u.morale, 0, kMoraleHigh)},
            {"the ammunition", u.missileAmmo, InRange(u.missileAmmo, 0, 4)},
            {"the action points left", u.actionPointsLeft,
             InRange(u.actionPointsLeft, -kCountHigh, kCountHigh)},
            {"the moved flag", u.hasMoved, InRange(u.hasMoved, 0, 1)},
            {"the melees this segment", u.meleesThisSegment,
             InRange(u.meleesThisSegment, 0, kCountHigh)},
            {"the shots this segment", u.shotsThisSegment,
             InRange(u.shotsThisSegment, 0, kCountHigh)},
            {"the formation", u.formation, InRange(u.formation, -1, 8)},
            {"the facing", u.facing, InRange(u.facing, 0, 1)},
            {"the supply", u.supplyLevel, SupplyWithin(u.supplyLevel, ref.supplyLevel)},
            {"the fatigue", u.fatigue, InRange(u.fatigue, 0, 4)},
            {"the berserk turns", u.berserkTurns, InRange(u.berserkTurns, 0, kCountHigh)},
            {"the rally attempts", u.rallyAttempts, InRange(u.rallyAttempts, 0, kCountHigh)},
            {"the enemy zone mark", u.startedInEnemyZoc, InRange(u.startedInEnemyZoc, -1, 1)},
            {"the strength lost this segment", u.strengthLostThisSegment,
             InRange(u.strengthLostThisSegment, 0, ref.strength)},
            {"the melee count", u.meleeCount, InRange(u.meleeCount, 0, kCountHigh)},
            {"the defender mark", u.defenderMark, InRange(u.defenderMark, 0, 1)},
            {"the objective hex", u.objectiveHex, IndexOrNone(u.objectiveHex, c.hexes)},
            {"the symbol", u.symbolIndex, InRange(u.symbolIndex, 0, kSymbolHigh)},
            {"the group leader flag", u.isGroupLeader, InRange(u.isGroupLeader, 0, 1)},
            {"the command range", u.commandRange, InRange(u.commandRange, 0, kCommandRangeHigh)},
            {"the command rating", u.commandRating, InRange(u.commandRating, -5, 5)},
            {"the commanding leader", u.commandingLeader, sameGroup(u.commandingLeader)},
            {"the opportunity fire flag", u.opportunityFired, InRange(u.opportunityFired, 0, 1)},
            {"the reaction fire taken", u.reactionFireTaken,
             InRange(u.reactionFireTaken, 0, kCountHigh)},
            {"the segment start hex", u.segmentStartHex, IndexOrNone(u.segmentStartHex, c.hexes)},
        });
    // These three fields are tested only for an image with working state. The check for an empty
    // fault keeps an earlier message from being overwritten.
    if (fault.empty() && working) {
        fault = FirstFault(
            record, {
                        {"the pavise", u.missileProtection,
                         PaviseWithin(u.missileProtection, ref.missileProtection)},
                        {"the formation change mark", u.formationChanged,
                         InRange(u.formationChanged, -1, 1)},
                        {"the raging battle mark", u.ragingBattle, InRange(u.ragingBattle, 0, 1)},
                    });
    }
    // The list above lets any unit have hex -1, since that is valid for a unit off the map. A unit
    // still to arrive needs a hex all the same, and this takes status and hex together, so it
    // stands apart from the single-value checks.
    if (fault.empty() && u.status == statusNotArrived && u.hexIndex < 0) {
        fault = record + " waits to arrive but has no hex";
    }
    return fault;
}

std::string GroupFault(const btlgroups_struct& g, std::size_t i, const BattleCounts& c,
                       bool working) {
    // The number of units comes from the reference battle and limits the counts further down. A
    // group without an entry gets 0, so its unit counts must then be 0 as well.
    const int units = i < c.groupUnits.size() ? c.groupUnits[i] : 0;
    const int disposition = i < c.disposition.size() ? c.disposition[i] : 0;
    const int stored = g.reservedInt2;  // the disposition plus one, 0 in older files
    const std::string record = "battle group " + std::to_string(i);
    // The disposition word passes as 0, as the coded form of the reference disposition, or as a
    // stance plus one: 2, 3 or 4, where 3 stands for stance 2, Defend. The turn numbers and the
    // melees fought are held to the range of a short.
    std::string fault = FirstFault(
        record,
        {
            {"the state", g.GroupState, InRange(g.GroupState, 1, 4)},
            {"the rally attempts", g.rallyAttempts, InRange(g.rallyAttempts, 0, kCountHigh)},
            {"the last rally turn", g.lastRallyTurn, InRange(g.lastRallyTurn, 0, SHRT_MAX)},
            {"the melees fought", g.meleesFought, InRange(g.meleesFought, 0, SHRT_MAX)},
            {"the holding count", g.holding, InRange(g.holding, 0, kCountHigh)},
            {"the last action", g.GroupLastAction, InRange(g.GroupLastAction, 0, kLastGroupAction)},
            {"the last fall back turn", g.lastFallBackTurn,
             InRange(g.lastFallBackTurn, 0, SHRT_MAX)},
            {"the advance orders", g.advanceOrdered, InRange(g.advanceOrdered, 0, kCountHigh)},
            {"the disposition word", stored,
             stored == 0 || stored == StoredDisposition(disposition) ||
                 InRange(stored - 1, kFirstStance, kLastStance)},
            {"the break point", g.breakPoint,
             InRange(g.breakPoint, kBreakPointLow, kBreakPointHigh)},
        });
    // The formation orders, the leader and the group statistics below are tested only for an image
    // with working state; without it, the checks so far settle the answer.
    if (!fault.empty() || !working) {
        return fault;
    }
    for (std::size_t arm = 0; arm < g.formationOrder.size(); ++arm) {
        const int order = g.formationOrder[arm];
        const int reference = i < c.formationOrder.size() ? c.formationOrder[i][arm] : -1;
        // An order equal to the reference passes even if the game does not offer it to this arm,
        // so a battle set up with an unusual order can still be loaded. A changed order must be
        // one on offer.
        if (order != reference && !OfferedOrder(arm, order)) {
            return record + " has the formation order " + std::to_string(order) + " out of range";
        }
    }
    const auto pct = [](int v) { return InRange(v, 0, 100); };
    // The attack, charge and contact shares count every unit against the foot and horse alone.
    const auto share = [units](int v) { return InRange(v, 0, 200 * std::max(units, 1)); };
    // In a group of 5 units a count may be 0..5, while the wider shares above may reach 1000. An
    // empty group still allows shares up to 200, because the factor is at least 1.
    const auto count = [units](int v) { return InRange(v, 0, units); };
    // The leader must belong to this very group in the reference battle. As with a unit's
    // commanding leader, the size test comes before the subscript.
    const bool leaderInGroup =
        g.leaderUnit == -1 ||
        (IndexOrNone(g.leaderUnit, c.units) &&
         static_cast<std::size_t>(g.leaderUnit) < c.unit.size() &&
         c.unit[static_cast<std::size_t>(g.leaderUnit)].battleGroup == static_cast<int>(i));
    // Three kinds of limit meet here: unit counts by the size of the group, spans by the rows and
    // columns of the map, and percentages by 100 or by the wider share. The strength at the start
    // is a sum of points, not a percentage: 5 units allow 0..100.
    fault = FirstFault(
        record,
        {
            {"the leader", g.leaderUnit, leaderInGroup},
            {"the eliminated units", g.eliminatedUnits, count(g.eliminatedUnits)},
            {"the broken units", g.brokenUnits, count(g.brokenUnits)},
            {"the routed units", g.routedUnits, count(g.routedUnits)},
            {"the steady units", g.steadyUnits, count(g.steadyUnits)},
            {"the cohesion", g.cohesionPct, pct(g.cohesionPct)},
            {"the column span", g.columnSpan, InRange(g.columnSpan, 0, c.columns)},
            {"the row span", g.rowSpan, InRange(g.rowSpan, 0, c.rows)},
            {"the mean morale", g.meanMorale, InRange(g.meanMorale, 0, kMoraleHigh)},
            {"the strength", g.strengthPct, pct(g.strengthPct)},
            {"the out of formation share", g.outOfFormationPct, pct(g.outOfFormationPct)},
            {"the infantry out of formation", g.armOutOfFormationPct[0],
             pct(g.armOutOfFormationPct[0])},
            {"the cavalry out of formation", g.armOutOfFormationPct[1],
             pct(g.armOutOfFormationPct[1])},
            {"the missile troops out of formation", g.armOutOfFormationPct[2],
             pct(g.armOutOfFormationPct[2])},
            {"the artillery out of formation", g.armOutOfFormationPct[3],
             pct(g.armOutOfFormationPct[3])},
            {"the share that can fire", g.canFirePct, pct(g.canFirePct)},
            {"the share that can attack", g.canAttackPct, share(g.canAttackPct)},
            {"the share that can charge", g.canChargePct, share(g.canChargePct)},
            {"the share in contact", g.contactPct, share(g.contactPct)},
            {"the share fatigued", g.fatiguedPct, pct(g.fatiguedPct)},
            {"the share disrupted", g.disruptedPct, pct(g.disruptedPct)},
            {"the share adjacent", g.adjacentPct, pct(g.adjacentPct)},
            {"the kind of its units", g.dominantType, InRange(g.dominantType, 0, 6)},
            {"the mean morale at the start", g.startMeanMorale,
             InRange(g.startMeanMorale, 0, kMoraleHigh)},
            {"the strength at the start", g.startStrength,
             InRange(g.startStrength, 0, units * kStrengthHigh)},
            {"the cohesion at the start", g.startCohesionPct, pct(g.startCohesionPct)},
            {"the column span at the start", g.startColumnSpan,
             InRange(g.startColumnSpan, 0, c.columns)},
            {"the row span at the start", g.startRowSpan, InRange(g.startRowSpan, 0, c.rows)},
        });
    return fault;
}

// Takes supply and side from whichever form the image uses, so that one pair of checks serves
// both. The supply is compared with the stock of the same structure in the reference battle, or
// with 0 if there is none.
std::string StructureFault(const SavedGameImage& im, std::size_t i, const BattleCounts& c) {
    const int reference = i < c.structureSupply.size() ? c.structureSupply[i] : 0;
    int supply = im.structureSupply[i];
    int side = 1;
    if (im.hasWorkingState) {
        // An image with working state keeps the sides in a list of their own, and its supply is
        // used as stored.
        side = im.structureSide.at(i);
    } else if (supply >= olderStructureSideStep) {
        // Older images pack both values into one number: side plus one, times the step, plus the
        // supply. Three steps and 4 over give side 2 and supply 4. The side must be taken out
        // first, because the next line drops it from the number. A value below one step is plain
        // supply, with the side left at 1.
        side = supply / olderStructureSideStep - 1;
        supply %= olderStructureSideStep;
    }
    // The packed form can yield side 0, from a value between one step and two, so 0 is allowed
    // there. A side stored separately must be 1..3.
    return FirstFault("structure " + std::to_string(i),
                      {
                          {"the supply", supply, StructureSupplyWithin(supply, reference)},
                          {"the side", side, InRange(side, im.hasWorkingState ? 1 : 0, 3)},
                      });
}

std::string ObjectiveFault(const VPts_struct& o, std::size_t i, const BattleCounts& c) {
    const int units = static_cast<int>(c.units);
    // A hex has six neighbours, which limits the units next to the objective. The units near it
    // are limited just by the number of units in the battle.
    std::string fault = FirstFault(
        "objective " + std::to_string(i),
        {
            {"the state", o.objectiveState, InRange(o.objectiveState, 0, 2)},
            {"the occupant", o.occupant, IndexOrNone(o.occupant, c.units)},
            {"the holding side", o.holderSide, InRange(o.holderSide, 0, 2)},
            {"the holding group", o.holderGroup, IndexOrNone(o.holderGroup, c.groups)},
            {"the West units near", o.unitsNear[1], InRange(o.unitsNear[1], 0, units)},
            {"the East units near", o.unitsNear[2], InRange(o.unitsNear[2], 0, units)},
            {"the West units next to it", o.adjacentCount[1], InRange(o.adjacentCount[1], 0, 6)},
            {"the East units next to it", o.adjacentCount[2], InRange(o.adjacentCount[2], 0, 6)},
        });
    // The list of adjacent units varies in length, so it cannot go into the fixed list of checks.
    // The first bad entry is the one reported, and no entry replaces a fault found above.
    for (int unit : o.adjacentUnits) {
        if (fault.empty() && !IndexOrNone(unit, c.units)) {
            fault = "objective " + std::to_string(i) + " has the unit " + std::to_string(unit) +
                    " next to it out of range";
        }
    }
    return fault;
}

std::string EventFault(const replay_info_struct& e, std::size_t i, const BattleCounts& c) {
    // Parameters are tested by a rule of their own because their meaning depends on the event
    // type; the message names the event but not the bad parameter.
    if (!EventIndicesValid(e, c)) {
        return "event " + std::to_string(i) + " names a unit or hex out of range";
    }
    return FirstFault("event " + std::to_string(i),
                      {
                          {"the type", e.eventType, IsEventType(e.eventType)},
                          {"the delay", e.delay, InRange(e.delay, 0, kLongestEventPauseMs)},
                          {"the sound", e.soundId, InRange(e.soundId, -1, kHighestSound)},
                      });
}

// A hex's record of the snapshot as the segment start writes it: the unit standing there (each
// unit on one hex at most) with its symbol, status on the map (or waiting, as files written
// before waiting units stood on no hex have it) and facing, or none and zeros.
std::string SnapshotFault(const SavedGameImage& im, const BattleCounts& c) {
    // Marks the units already found on a hex. It has one entry for each unit of the battle, so a
    // unit number may index it only after passing the range check below.
    std::vector<char> seen(c.units, 0);
    for (std::size_t h = 0; h < im.snapshot.size(); ++h) {
        const hexSnapshot_struct& s = im.snapshot[h];
        // Any negative number counts as nobody standing here, but the unit check still refuses
        // numbers below -1. Without a unit, symbol, status and facing must all be 0.
        const bool standing = s[0] >= 0;
        const std::string record = "the segment snapshot of hex " + std::to_string(h);
        std::string fault = FirstFault(
            record,
            {
                {"the unit", s[0], IndexOrNone(s[0], c.units)},
                {"the wreck", s[1], InRange(s[1], -1, kSymbolHigh)},
                {"the caltrops", s[2], InRange(s[2], -1, kSymbolHigh)},
                {"the fourth word", s[3], s[3] == 0},
                {"the unit symbol", s[4], standing ? InRange(s[4], 0, kSymbolHigh) : s[4] == 0},
                {"the unit status", s[5],
                 standing ? InRange(s[5], 1, 5) || s[5] == statusNotArrived : s[5] == 0},
                {"the unit facing", s[6], standing ? InRange(s[6], 0, 1) : s[6] == 0},
                {"the eighth word", s[7], s[7] == 0},
                {"the ninth word", s[8], s[8] == 0},
            });
        // Returning here is what makes the subscript below valid: past this point a standing
        // unit's number lies within seen.
        if (!fault.empty()) {
            return fault;
        }
        if (standing) {
            char& named = seen[static_cast<std::size_t>(s[0])];
            // Two hexes that name the same unit can each look right alone, so the duplicate shows
            // only across the whole snapshot. The hex reported is the later of the two.
            if (named != 0) {
                return record + " names unit " + std::to_string(s[0]) + " a second time";
            }
            named = 1;
        }
    }
    return {};
}

// The loss tables: losses by cause in rows 1..6 and each side's victory points in row 10 of the
// turn tables; the turn table's rows 18 and 19 carry the settings; every other cell is 0.
std::string LossTablesFault(const SavedGameImage& im) {
    // The pointer beside each name serves twice: to reach the table, and to tell by comparison
    // which of the three is being read, since their rules differ.
    const std::pair<const char*, const lossTable*> tables[] = {
        {"turn", &im.turnStats},
        {"battle", &im.battleStats},
        {"opposition", &im.oppositionTurnStats}};
    for (const auto& [name, table] : tables) {
        for (std::size_t row = 0; row < table->size(); ++row) {
            for (std::size_t side = 0; side < 3; ++side) {
                const int v = (*table)[row][side];
                // True for the opposition table as well as the turn table; only the battle table
                // has no victory points row.
                const bool isTurn = table != &im.battleStats;
                // Zero is the rule, and the branches below loosen it for particular rows. Each of
                // them asks for side 1 or 2, so column 0 must be 0 throughout.
                bool valid = v == 0;
                if (side > 0 && row >= 1 && row <= 6) {
                    valid = v >= 0;
                } else if (side > 0 && row == 10 && isTurn) {
                    // Victory points may be negative, so no limit applies.
                    valid = true;
                } else if (side > 0 && row == 18 && table == &im.turnStats) {
                    valid = InRange(v, 0, 1);
                } else if (side > 0 && row == 19 && table == &im.turnStats) {
                    valid = true;  // a break point out of 0..70 is read as 30
                }
                if (!valid) {
                    return std::string("the ") + name + " statistics have " + std::to_string(v) +
                           " in row " + std::to_string(row) + " out of range";
                }
            }
        }
    }
    return {};
}

std::string StandingOrdersFault(const SavedGameImage& im) {
    for (std::size_t side = 0; side < im.standingOrders.size(); ++side) {
        for (std::size_t w = 0; w < im.standingOrders[side].size(); ++w) {
            const int v = im.standingOrders[side][w];
            // Words 0 and 1 choose 1 Always, 2 If Favorable or 3 Never (0 before any was set);
            // words 2..10 are switches; the rest are unused.
            const bool valid = w <= 1 ? InRange(v, 0, 3) : w <= 10 ? InRange(v, 0, 1) : v == 0;
            // A 2 passes in word 0 or 1 but fails in word 5. Sides are stored from 0 and reported
            // from 1, so the message then speaks of standing order 5 of side 1 or 2.
            if (!valid) {
                return "the standing order " + std::to_string(w) + " of side " +
                       std::to_string(side + 1) + " is " + std::to_string(v) + ", out of range";
            }
        }
    }
    return {};
}

// The reserved words of the block that carry nothing are kept as stored; no rule reads them.
std::string SettingsFault(const SavedGameImage& im, const BattleCounts& c) {
    const auto& r = im.reservedBlock;
    // The marked hex and the selected unit may be -1, but the view origin must be a real hex; on a
    // map without hexes no origin passes. The weather and the two army morale words are allowed
    // one more than their highest value, so a morale word of 131 passes and 132 fails.
    const std::string fault = FirstFault(
        "the battle",
        {
            {"the side on the move", im.ActiveSide, InRange(im.ActiveSide, 1, 2)},
            {"the marked hex", im.markedHex, IndexOrNone(im.markedHex, c.hexes)},
            {"the selected unit", im.SelectedUnit, IndexOrNone(im.SelectedUnit, c.units)},
            {"the result", im.battleResult, BattleResultCode(im.battleResult)},
            {"the view origin", im.ViewOrigin,
             InRange(im.ViewOrigin, 0, static_cast<int>(c.hexes) - 1)},
            {"the zoom level", im.ZoomLevel, InRange(im.ZoomLevel, 0, 2)},
            {"the current turn", im.CurrentTurn, InRange(im.CurrentTurn, 1, SHRT_MAX)},
            {"the turn segment", im.TurnSegment, InRange(im.TurnSegment, 1, 3)},
            {"the computer sides", im.ComputerSides, InRange(im.ComputerSides, 0, 4)},
            {"the fog of war", im.fogOfWar, InRange(im.fogOfWar, 0, 1)},
            {"the computer style", im.AIStyle, InRange(im.AIStyle, 0, 4)},
            {"the play-by-e-mail flag", im.pbemGame, InRange(im.pbemGame, 0, 1)},
            {"the weather", r[layout::weatherWord],
             InRange(r[layout::weatherWord], 0, weatherHeavySnow + 1)},
            {"the visibility", r[layout::visibilityWord], InRange(r[layout::visibilityWord], 0, 2)},
            {"West's army morale at the start", r[layout::westMoraleAtStartWord],
             InRange(r[layout::westMoraleAtStartWord], 0, kMoraleHigh + 1)},
            {"East's army morale at the start", r[layout::eastMoraleAtStartWord],
             InRange(r[layout::eastMoraleAtStartWord], 0, kMoraleHigh + 1)},
        });
    return fault;
}

}  // namespace

// The sections are tested in a fixed order and the first fault ends the search, so a damaged image
// gives one message even when much of it is wrong. That order matters for the last step, which
// relies on the unit and hex checks before it.
std::string SavedGameImageFault(const SavedGameImage& im, const BattleCounts& c) {
    for (std::size_t i = 0; i < im.units.size(); ++i) {
        if (std::string fault = UnitFault(im.units[i], i, c, im.hasWorkingState); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.groups.size(); ++i) {
        // The working state flag is passed down because groups and units have fields that are
        // judged only when it is set.
        if (std::string fault = GroupFault(im.groups[i], i, c, im.hasWorkingState);
            !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.structureSupply.size(); ++i) {
        if (std::string fault = StructureFault(im, i, c); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.hexes.size(); ++i) {
        // This asks just whether the hex names an existing unit or none. Whether that unit names
        // the same hex in return is left to the comparison at the end.
        const hextype_struct& h = im.hexes[i];
        std::string fault = FirstFault(
            "hex " + std::to_string(i),
            {
                {"the unit", h.unitIndex, IndexOrNone(h.unitIndex, c.units)},
                {"the wreck", h.wreckSymbol, InRange(h.wreckSymbol, -1, kSymbolHigh)},
                {"the stakes", h.stakesSymbol, InRange(h.stakesSymbol, -1, kSymbolHigh)},
                {"the caltrops", h.caltropsSymbol, InRange(h.caltropsSymbol, -1, kSymbolHigh)},
            });
        if (!fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.events.size(); ++i) {
        if (std::string fault = EventFault(im.events[i], i, c); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.objectives.size(); ++i) {
        if (std::string fault = ObjectiveFault(im.objectives[i], i, c); !fault.empty()) {
            return fault;
        }
    }
    // All four checks run before the loop looks at the first result, so none of them may depend on
    // another having passed. Their place in the list decides which message is returned.
    for (const std::string& fault : {LossTablesFault(im), StandingOrdersFault(im),
                                     SettingsFault(im, c), SnapshotFault(im, c)}) {
        if (!fault.empty()) {
            return fault;
        }
    }
    // Comes last because by now each unit's hex and each hex's unit is known to be -1 or within
    // the counts of the battle. Its text is returned unchanged as the final verdict.
    return DescribeUnitHexMismatch(im.units, im.hexes);
}

}  // namespace yrk
