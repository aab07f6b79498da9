/*
 * Turns the battle held in the global yrk data into lines of text and compares two such lists, so
 * that a test can tell whether two runs reached the same state. Small functions append the lines
 * of their records to a Lines object, and the public functions choose which of them run. Records
 * are written in a fixed order, mostly with their index. SameBattle pairs the lines by position,
 * splits them into words and reports those that differ. Its parsing relies on the formats written
 * by Lines, so the two must change together.
 */
#include "tests/support/battle/battle_state_lines.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/segment_snapshot.h"
#include "platform/core/random.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

namespace support {
namespace {

using Fields = std::initializer_list<std::pair<const char*, int>>;

// Each line is written into one buffer of its longest length: the lines are built at every step
// of the long flows.
class Lines {
public:
    // Builds a line such as "unit 3 sighting spotted=1 visible=0". The first pass adds up the
    // longest possible length and the second writes; whatever the second puts out must be counted
    // in the first, since Writer has no bounds check.
    void add(std::string_view record, Fields fields) {
        std::size_t longest = record.size();
        for (const auto& [name, value] : fields) {
            // The 2 covers the space before the name and the equals sign. A field named "hex" is
            // allowed 3 + 2 + 11 = 16 characters, though " hex=42" takes only 7.
            longest += std::strlen(name) + 2 + kDigits;
        }
        // Writer keeps a reference to the string just added, so no other line may be added until
        // it goes out of scope at the end of the function.
        Writer line(m_lines.emplace_back(), longest);
        line.put(record);
        for (const auto& [name, value] : fields) {
            line.put(' ');
            line.put(name);
            line.put('=');
            line.put(value);
        }
    }
    template <typename Range>
    void list(std::string_view record, const Range& values) {
        // Allows one character for the colon, then a space and up to eleven characters per value.
        // An empty range gives the record and the colon alone, so it still takes up a line and
        // keeps later lines in step when two battles are compared.
        Writer line(m_lines.emplace_back(), record.size() + 1 + std::size(values) * (1 + kDigits));
        line.put(record);
        line.put(':');
        // Each element becomes an int first, so a bool or a char would be written as a number and
        // not through the put for characters.
        for (const int value : values) {
            line.put(' ');
            line.put(value);
        }
    }
    void text(const std::string& record, const std::string& value) {
        // The value is written as it stands, without escapes; the opening quote is how SameBattle
        // sees where the record's name ends.
        m_lines.push_back(record + " \"" + value + "\"");
    }
    // Hands the lines over without copying them, so this should be the last call on the object.
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    static constexpr std::size_t kDigits = 11;  // an int's longest text

    // Writes into a line sized to the longest it can be, cut to what was written at the end.
    class Writer {
    public:
        Writer(std::string& line, std::size_t longest) : m_line(line) {
            // Resized before the pointer is taken, as growing the string may move its characters.
            // Nothing grows it afterwards, so the pointer holds until the end.
            m_line.resize(longest);
            m_at = m_line.data();
        }
        // Without this cut the line would keep the zero characters that resize filled in beyond
        // the written text.
        ~Writer() { m_line.resize(static_cast<std::size_t>(m_at - m_line.data())); }
        void put(char c) { *m_at++ = c; }
        void put(std::string_view text) { m_at = std::copy(text.begin(), text.end(), m_at); }
        // to_chars writes no terminating zero and returns the place after the last digit, where
        // the next put goes on. Eleven characters hold any 32-bit int, so its error code needs no
        // check.
        void put(int value) { m_at = std::to_chars(m_at, m_at + kDigits, value).ptr; }

    private:
        std::string& m_line;
        char* m_at;
    };

    std::vector<std::string> m_lines;
};

// Writes two lines per unit, the quoted name and then the fields. The spotted and visible marks
// are not among them; SightingLines and AddWorkingMarks write those, so two battles that differ
// only in sighting give equal lines here.
void AddUnits(Lines& lines) {
    for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
        const yrk::unit_struct& u = yrk::unitList[i];
        const std::string unit = "unit " + std::to_string(i);
        lines.text(unit, u.name);
        lines.add(unit, {{"symbol", u.symbolIndex},
                         {"activation", u.activationTurn},
                         {"side", u.side},
                         {"hex", u.hexIndex},
                         {"startHex", u.segmentStartHex},
                         {"facing", u.facing},
                         {"type", u.unitType},
                         {"class", u.troopClass},
                         {"status", u.status},
                         {"strength", u.strength},
                         {"lost", u.strengthLost},
                         {"morale", u.morale},
                         {"baseMorale", u.baseMorale},
                         {"weapon", u.combatWeapon},
                         {"missile", u.missileWeapon},
                         {"ammo", u.missileAmmo},
                         {"armour", u.armour},
                         {"shield", u.shield},
                         {"ap", u.actionPoints},
                         {"apLeft", u.actionPointsLeft},
                         {"moved", u.hasMoved},
                         {"shots", u.shotsThisSegment},
                         {"leader", u.isGroupLeader},
                         {"range", u.commandRange},
                         {"rating", u.commandRating},
                         {"value", u.victoryValue},
                         {"group", u.battleGroup},
                         {"formation", u.formation},
                         {"supply", u.supplyLevel},
                         {"protection", u.missileProtection},
                         {"ferocious", u.ferociousAttack},
                         {"startsDisrupted", u.startsDisrupted},
                         {"barding", u.barding},
                         {"personality", u.personalitySymbol},
                         {"commander", u.commandingLeader},
                         {"objective", u.objectiveHex},
                         {"fatigue", u.fatigue},
                         {"rallies", u.rallyAttempts},
                         {"defender", u.defenderMark},
                         {"inZoc", u.startedInEnemyZoc},
                         {"berserk", u.berserkTurns},
                         {"melees", u.meleesThisSegment},
                         {"lostThisSegment", u.strengthLostThisSegment},
                         {"meleeCount", u.meleeCount},
                         {"reserved1", u.reservedInt1},
                         {"reserved2", u.reservedInt2},
                         {"opportunity", u.opportunityFired},
                         {"reaction", u.reactionFireTaken},
                         {"formationChanged", u.formationChanged},
                         {"ragingBattle", u.ragingBattle}});
    }
}

// Leaves out the results of range and path searches, such as reached and pathCost, which
// AddWorkingMarks writes.
void AddHexes(Lines& lines) {
    for (std::size_t i = 0; i < yrk::hexList.size(); ++i) {
        const yrk::hextype_struct& h = yrk::hexList[i];
        const auto& o = h.overlay;
        lines.add("hex " + std::to_string(i), {{"terrain", h.baseTerrain},
                                               {"o1", o[0]},
                                               {"o2", o[1]},
                                               {"o3", o[2]},
                                               {"o4", o[3]},
                                               {"o5", o[4]},
                                               {"o6", o[5]},
                                               {"unit", h.unitIndex},
                                               {"structure", h.structureIndex},
                                               {"text", h.mapTextIndex},
                                               {"objective", h.objectiveIndex},
                                               {"reinforcement", h.reinforcementMarker},
                                               {"caltrops", h.caltropsSymbol},
                                               {"stakes", h.stakesSymbol},
                                               {"zocWest", h.zocUnit[0]},
                                               {"zocEast", h.zocUnit[1]},
                                               {"wreck", h.wreckSymbol},
                                               {"reserved14", h.reserved14},
                                               {"reserved27", h.reserved27}});
    }
}

// A group takes nine lines whatever its size, so one more member does not shift the lines after
// it. The target list is left to AddWorkingMarks.
void AddGroups(Lines& lines) {
    for (std::size_t i = 0; i < yrk::battleGroupList.size(); ++i) {
        const yrk::btlgroups_struct& g = yrk::battleGroupList[i];
        const std::string group = "group " + std::to_string(i);
        lines.text(group, g.name);
        lines.add(group, {{"hasMembers", g.hasMembers},
                          {"side", g.side},
                          {"disposition", g.disposition},
                          {"releaseMorale", g.releaseMorale},
                          {"releaseProximity", g.releaseProximity},
                          {"disorganized", g.disorganized},
                          {"breakPoint", g.breakPoint},
                          {"leader", g.leaderUnit},
                          {"state", g.GroupState},
                          {"eliminated", g.eliminatedUnits},
                          {"broken", g.brokenUnits},
                          {"routed", g.routedUnits},
                          {"steady", g.steadyUnits},
                          {"cohesion", g.cohesionPct},
                          {"meanMorale", g.meanMorale},
                          {"strengthPct", g.strengthPct},
                          {"lastAction", g.GroupLastAction},
                          {"rallies", g.rallyAttempts},
                          {"lastRally", g.lastRallyTurn},
                          {"melees", g.meleesFought},
                          {"lastFallBack", g.lastFallBackTurn},
                          {"advance", g.advanceOrdered},
                          {"holding", g.holding},
                          {"randomize", g.randomizeStrengths},
                          {"reserved1", g.reservedInt1},
                          {"reserved2", g.reservedInt2}});
        lines.add(group + " figures", {{"columns", g.columnSpan},
                                       {"rows", g.rowSpan},
                                       {"type", g.dominantType},
                                       {"outOfFormation", g.outOfFormationPct},
                                       {"canFire", g.canFirePct},
                                       {"canAttack", g.canAttackPct},
                                       {"canCharge", g.canChargePct},
                                       {"contact", g.contactPct},
                                       {"fatigued", g.fatiguedPct},
                                       {"disrupted", g.disruptedPct},
                                       {"adjacent", g.adjacentPct}});
        lines.add(group + " start", {{"meanMorale", g.startMeanMorale},
                                     {"strength", g.startStrength},
                                     {"cohesion", g.startCohesionPct},
                                     {"columns", g.startColumnSpan},
                                     {"rows", g.startRowSpan}});
        lines.list(group + " formation", g.formation);
        lines.list(group + " formation orders", g.formationOrder);
        lines.list(group + " arms out of formation", g.armOutOfFormationPct);
        // Members are written in stored order, so groups with the same units in another order
        // count as different.
        lines.list(group + " members", g.members);
        lines.text(group + " icon", g.iconFile);
    }
}

// Of a structure only the side, supply and hex are written; its name and move cost take no part in
// a comparison.
void AddPlaces(Lines& lines) {
    for (std::size_t i = 0; i < yrk::structureList.size(); ++i) {
        const yrk::base_struct& s = yrk::structureList[i];
        lines.add("structure " + std::to_string(i),
                  {{"side", s.side}, {"supply", s.supplyLevel}, {"hex", s.hexIndex}});
    }
    for (std::size_t i = 0; i < yrk::objectiveList.size(); ++i) {
        const yrk::VPts_struct& o = yrk::objectiveList[i];
        lines.add("objective " + std::to_string(i), {{"hex", o.hexIndex},
                                                     {"points", o.points},
                                                     {"state", o.objectiveState},
                                                     {"occupant", o.occupant},
                                                     {"holder", o.holderSide},
                                                     {"holderGroup", o.holderGroup},
                                                     {"marker", o.markerSymbol}});
        lines.list("objective " + std::to_string(i) + " near", o.unitsNear);
        lines.list("objective " + std::to_string(i) + " adjacent", o.adjacentCount);
        lines.list("objective " + std::to_string(i) + " adjacent units", o.adjacentUnits);
    }
}

// Writes the data of the battle as a whole. The number of event lines grows with eventList, so one
// more event in one run moves each later line down, and SameBattle then compares unlike records.
void AddBattle(Lines& lines) {
    const yrk::game_settings_struct& s = yrk::gameSettings;
    lines.add("clock", {{"turn", yrk::CurrentTurn},
                        {"segment", yrk::TurnSegment},
                        {"last", yrk::LastTurn},
                        {"first", yrk::FirstSide},
                        {"active", yrk::ActiveSide},
                        {"result", yrk::battleResult}});
    lines.list("victory points", yrk::victoryPoints);
    lines.add("settings", {{"state", s.BattleState},
                           {"fog", s.fogOfWar},
                           {"style", s.AIStyle},
                           {"visibility", s.visibilityAlways},
                           {"weather", s.weather},
                           {"pbem", s.pbemGame}});
    lines.list("morale at start", s.armyMoraleAtStart);
    lines.list("break points", s.breakPoint);
    lines.list("leader replacement", s.leaderReplacement);
    // Starts at 1 because side numbers do; entry 0 is not written.
    for (std::size_t side = 1; side < yrk::StandingOrders.size(); ++side) {
        lines.list("standing orders " + std::to_string(side), yrk::StandingOrders[side]);
    }
    // The three tables are listed by pointer, which avoids copying them and needs all three to be
    // of one type. Each row becomes a line, for example "turn stats 1: 4 0 2".
    for (const auto& [name, table] :
         {std::pair{"turn stats", &yrk::turnStats}, std::pair{"battle stats", &yrk::battleStats},
          std::pair{"opposition stats", &yrk::oppositionTurnStats}}) {
        for (std::size_t row = 0; row < table->size(); ++row) {
            lines.list(std::string(name) + " " + std::to_string(row), (*table)[row]);
        }
    }
    for (std::size_t i = 0; i < yrk::eventList.size(); ++i) {
        const yrk::replay_info_struct& e = yrk::eventList[i];
        lines.add("event " + std::to_string(i), {{"type", e.eventType},
                                                 {"sound", e.soundId},
                                                 {"delay", e.delay},
                                                 {"line", e.infoLine}});
        lines.list("event " + std::to_string(i) + " params", e.params);
        lines.text("event " + std::to_string(i), e.text);
    }
    for (std::size_t i = 0; i < yrk::segmentSnapshot.size(); ++i) {
        lines.list("snapshot " + std::to_string(i), yrk::segmentSnapshot[i]);
    }
}

}  // namespace

// The clock comes first and the hexes last. As SameBattle prints at most twelve differing lines,
// changes near the front of this order are the ones shown.
std::vector<std::string> BattleStateLines() {
    Lines lines;
    AddBattle(lines);
    AddUnits(lines);
    AddGroups(lines);
    AddPlaces(lines);
    AddHexes(lines);
    return lines.take();
}

std::vector<std::string> BattleGroupLines() {
    Lines lines;
    AddGroups(lines);
    return lines.take();
}

// Holds only the two marks that AddUnits leaves out, under a record name of its own.
std::vector<std::string> SightingLines() {
    Lines lines;
    for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
        const yrk::unit_struct& u = yrk::unitList[i];
        lines.add("unit " + std::to_string(i) + " sighting",
                  {{"spotted", u.spotted}, {"visible", u.visible}});
    }
    return lines.take();
}

namespace {

// Adds what the lasting state leaves out, such as targets, search results, the current combat and
// the selection, so that two runs can also be compared on their intermediate results.
void AddWorkingMarks(Lines& lines) {
    for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
        const yrk::unit_struct& u = yrk::unitList[i];
        const std::string unit = "unit " + std::to_string(i);
        lines.add(unit + " marks", {{"spotted", u.spotted},
                                    {"visible", u.visible},
                                    {"chargeTarget", u.chargeTarget},
                                    {"fireTarget", u.fireTarget},
                                    {"underFire", u.underFire},
                                    {"groupCharge", u.groupChargeTarget},
                                    {"groupFire", u.groupFireTarget},
                                    {"melee", u.meleeTargetMark},
                                    {"savedAp", u.savedActionPoints},
                                    {"savedFormation", u.savedFormation},
                                    {"sortKey", u.sortKey}});
        lines.list(unit + " adjacent enemies", u.adjacentEnemies);
        lines.list(unit + " attack candidates", u.attackCandidates);
        lines.list(unit + " attack hexes", u.attackHexes);
        lines.list(unit + " charge targets", u.chargeTargets);
        lines.list(unit + " fire targets", u.fireTargets);
    }
    for (std::size_t i = 0; i < yrk::hexList.size(); ++i) {
        const yrk::hextype_struct& h = yrk::hexList[i];
        lines.add("hex " + std::to_string(i) + " marks", {{"los", h.losMark},
                                                          {"reached", h.reached},
                                                          {"from", h.predecessor},
                                                          {"cost", h.pathCost},
                                                          {"scratch", h.rangeScratch},
                                                          {"path", h.pathMark},
                                                          {"display", h.displayMark},
                                                          {"flash", h.flashMark}});
    }
    for (std::size_t i = 0; i < yrk::battleGroupList.size(); ++i) {
        lines.list("group " + std::to_string(i) + " targets", yrk::battleGroupList[i].targets);
    }
    const yrk::combatData_struct& c = yrk::combatData;
    lines.add("combat", {{"kind", c.combatKind},
                         {"attacker", c.attacker},
                         {"defender", c.defender},
                         {"odds", c.oddsColumn},
                         {"factor", c.combatFactor},
                         {"fireColumn", c.fireColumn},
                         {"fireEstimate", c.fireEstimate}});
    lines.add("selection", {{"unit", yrk::SelectedUnit},
                            {"marked", yrk::markedHex},
                            {"advanceTarget", yrk::advanceTargetHex}});
    for (const yrk::advMve_struct& m : yrk::advanceMoveList) {
        // These entries carry no index; their place in the list is told only by the order of the
        // lines.
        lines.add("advance", {{"unit", m.unit}, {"hex", m.hexIndex}, {"cost", m.cost}});
    }
    // The next four numbers of a stream stand for its position: runs that drew a different number
    // of times before will almost surely list other values here, even if the battles look the
    // same.
    for (const auto stream : {platform::RandomStream::Crt, platform::RandomStream::Library}) {
        const platform::RandomTrialScope copy(stream);
        std::vector<int> next;
        for (int i = 0; i < 4; ++i) {
            next.push_back(platform::RandomBelow(stream, 32768));
        }
        lines.list(stream == platform::RandomStream::Crt ? "next C draws" : "next library draws",
                   next);
    }
}

}  // namespace

std::vector<std::string> WorkingStateLines() {
    // The lasting state comes first and unchanged, so its lines keep the positions they have in
    // BattleStateLines.
    std::vector<std::string> lines = BattleStateLines();
    Lines working;
    AddWorkingMarks(working);
    for (std::string& line : working.take()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Reads the marks already in hexList and runs no search itself, so the search to be checked has to
// come first.
std::vector<int> MoveRangeHexes() {
    std::vector<int> hexes;
    for (std::size_t h = 0; h < yrk::hexList.size(); ++h) {
        // A value of 0 counts as reached; only negative ones, such as the fixture's -1, do not.
        // The result is in ascending order of hex index.
        if (yrk::hexList[h].reached >= 0) {
            hexes.push_back(static_cast<int>(h));
        }
    }
    return hexes;
}

::testing::AssertionResult SameBattle(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual) {
    // Equal lists end here without a line being split; the rest only builds the failure message.
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // A different count is reported first. Below, only the positions both lists have are compared,
    // so extra lines at the end show in the count alone.
    if (expected.size() != actual.size()) {
        failure << expected.size() << " lines against " << actual.size() << "; ";
    }
    int shown = 0;
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()) && shown < 12; ++i) {
        if (expected[i] == actual[i]) {
            continue;
        }
        ++shown;
        std::istringstream left(expected[i]);
        std::istringstream right(actual[i]);
        // The record's name: the words before its first value.
        std::string name, a, b;
        bool more = false;
        // Reads one word from each line at a time and adds it to the name until the words differ,
        // hold an equals sign or begin with a quote. For "unit 3 side=1 hex=4" against "unit 3
        // side=1 hex=5" the name is "unit 3", and the loop stops with a and b both at "side=1".
        while ((more = static_cast<bool>(left >> a && right >> b))) {
            if (a != b || a.find('=') != std::string::npos || a.front() == '"') {
                // Here more stays true, and a and b hold a pair not yet compared, which the last
                // loop takes up before it reads on.
                break;
            }
            name += (name.empty() ? "" : " ") + a;
            // A colon ends the name of a list. Its values have no equals sign, so without this
            // stop equal numbers at the start would be taken into the name. The next pair is read
            // here because the last loop starts with a pair in hand.
            if (a.back() == ':') {
                more = static_cast<bool>(left >> a && right >> b);
                break;
            }
        }
        // Drops the colon of a list's name, as one is added below. The name is empty when the
        // first words already differ.
        if (!name.empty() && name.back() == ':') {
            name.pop_back();
        }
        failure << "\n  " << name << ":";
        // For "group 0 members: 1 2" against "group 0 members: 1 3" this adds "2 against 3". It
        // ends with the shorter line, so words past that are not printed.
        for (; more; more = static_cast<bool>(left >> a && right >> b)) {
            if (a != b) {
                failure << " " << a << " against " << b;
            }
        }
    }
    return failure;
}

}  // namespace support
