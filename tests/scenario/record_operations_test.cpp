/*
 * Exercises the editing operations on units, groups, structures, objectives and hexes of the open
 * battle, which are reached through global lists. Units and hexes refer to each other by index, so
 * deleting, pasting and sorting have to repair both sides, whereas swapping and copying records
 * leave the hexes alone. Most tests open the same small battle of three units and two groups,
 * change it, and compare the lists. A helper checks the links between units and hexes in both
 * directions.
 */
#include "scenario/record_operations.h"

#include "scenario/editor_data.h"
#include "scenario/unit_ratings.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

namespace {

using support::EditorDataTest;
using support::SmallBattle;
using support::UnitOn;

class RecordOperations : public EditorDataTest {};

// Every unit's hex names it, and no other hex names a unit.
void ExpectHexesNameTheirUnits() {
    std::vector<int> named(cwr::hexList.size(), -1);
    for (int i = 0; i < static_cast<int>(cwr::unitList.size()); ++i) {
        named[static_cast<std::size_t>(cwr::unitList[static_cast<std::size_t>(i)].hexIndex)] = i;
    }
    for (std::size_t h = 0; h < cwr::hexList.size(); ++h) {
        EXPECT_EQ(cwr::hexList[h].unitIndex, named[h]) << "hex " << h;
    }
}

// Zero-filled also means that index fields start at 0, not at -1, so code that needs "none" has to
// set it itself.
TEST_F(RecordOperations, NewRecordsAreZeroFilled) {
    cwr::unitList.resize(1);
    const cwr::unit_struct& u = cwr::unitList[0];
    EXPECT_EQ(u, cwr::unit_struct{});
    EXPECT_EQ(u.barding, 0);
    EXPECT_EQ(u.personalitySymbol, 0);
    EXPECT_TRUE(u.name.empty() && u.nation.empty() && u.description.empty());
    EXPECT_EQ(cwr::hextype_struct{}.commandHighlight, 0);
    EXPECT_EQ(cwr::base_struct{}.reserved2, 0);
}

TEST_F(RecordOperations, AHistoryLineIsCutTo99Characters) {
    cwr::SetHistoryLine(3, std::string(150, 'x'));
    EXPECT_EQ(cwr::historyText[3], std::string(99, 'x'));
    cwr::SetHistoryLine(4, "short");
    EXPECT_EQ(cwr::historyText[4], "short");
    // Index 100 is already past the last line and throws instead of extending the history.
    EXPECT_THROW(cwr::SetHistoryLine(100, "x"), std::out_of_range);
}

// The small battle has groups 0 and 1, so the new group gets index 2, which is also the return
// value.
TEST_F(RecordOperations, AddBattleGroupAppendsTheDefaults) {
    support::OpenBattle(SmallBattle());
    const int index = cwr::AddBattleGroup("Reserve", 2);
    EXPECT_EQ(index, 2);
    const cwr::btlgroups_struct& g = cwr::battleGroupList[2];
    EXPECT_EQ(g.name, "Reserve");
    EXPECT_EQ(g.side, 2);
    EXPECT_EQ(g.disposition, 1);
    EXPECT_EQ(g.breakPoint, 30);
    EXPECT_EQ(g.releaseMorale, 15);
    EXPECT_EQ(g.releaseProximity, 1);
    EXPECT_EQ(g.formation, (std::array<int, 9>{2, 2, 6, 8, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.disorganized, 0);
    EXPECT_EQ(g.randomizeStrengths, 0);
    EXPECT_EQ(g.iconFile, "default.bmp");
}

// The search starts from 70 and looks only at groups that hold a unit of the given side. A result
// below 0 is replaced by 30, even when another group has a valid 40, but 0 itself is kept.
TEST_F(RecordOperations, LowestBreakPointOfSideIsKeptWithinItsBounds) {
    struct Case {
        const char* what;
        std::vector<int> groupBreakPoints;
        std::vector<int> unitGroups;
        int expected;
    };
    const Case cases[] = {
        {"lowest of two", {45, 30}, {0, 1}, 30},
        {"no grouped unit", {45}, {-1, -1}, 70},
        {"no unit", {45}, {}, 70},
        {"below 0", {-5, 40}, {0, 1}, 30},
        {"above 70", {80}, {0}, 70},
        {"group out of range ignored", {50}, {0, 7}, 50},
        {"zero kept", {0}, {0}, 0},
        {"groups without units ignored", {10, 60}, {1}, 60},
    };
    for (const Case& c : cases) {
        // Starts each case with empty group and unit lists; groups left from the previous case
        // would shift the indexes used here.
        cwr::currentBattle = cwr::EditorBattle{};
        for (int bp : c.groupBreakPoints) {
            // Adding a group sets its break point to 30, so the value of the case is written over
            // it afterwards.
            cwr::battleGroupList[static_cast<std::size_t>(cwr::AddBattleGroup("G", 1))].breakPoint =
                bp;
        }
        for (int group : c.unitGroups) {
            cwr::unitList.push_back(UnitOn(0, 1, group));
        }
        // A unit of the other side in group 0 must not make that group count. In the last case
        // group 0 has break point 10, yet side 1 gets 60.
        cwr::unitList.push_back(UnitOn(0, 2, 0));
        EXPECT_EQ(cwr::LowestBreakPointOfSide(1), c.expected) << c.what;
    }
}

TEST_F(RecordOperations, ReinforcementMarkerOfSideTakesTheFirstQualifyingUnit) {
    support::OpenBattle(SmallBattle());
    // Entry 5 belongs to side 1 and entry 6 to side 2. The call both returns the marker and stores
    // it in the side's entry.
    cwr::MarkerSymbolTable[5] = -1;
    cwr::MarkerSymbolTable[6] = 28;
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(1), 29);
    EXPECT_EQ(cwr::MarkerSymbolTable[5], 29);
    // The East has no reinforcement: the entry is returned unchanged.
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(2), 28);
    // A later qualifying unit does not win over the first.
    cwr::unitList.push_back(UnitOn(90, 1, 0));
    // A unit qualifies when it arrives later and its hex carries a marker, so both are set for the
    // new unit.
    cwr::unitList.back().activationTurn = 5;
    cwr::hexList[90].reinforcementMarker = 31;
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(1), 29);
    // A marked hex of a unit present from the start does not count.
    cwr::hexList[33].reinforcementMarker = -1;
    cwr::hexList[17].reinforcementMarker = 40;
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(1), 31);
}

TEST_F(RecordOperations, DeleteUnitMovesTheLaterUnitsAndTheirHexesDown) {
    support::OpenBattle(SmallBattle());
    // Copied before the deletion, because the records move down and a reference would then show
    // another unit.
    const cwr::unit_struct second = cwr::unitList[1];
    // Both markers belong to the unit on hex 17 and have to go with it; otherwise an empty hex
    // would keep showing them.
    cwr::hexList[17].reinforcementMarker = 29;
    cwr::hexList[17].stakesSymbol = 122;
    cwr::DeleteUnit(0);
    ASSERT_EQ(cwr::unitList.size(), 2u);
    EXPECT_EQ(cwr::unitList[0], second);
    EXPECT_EQ(cwr::hexList[17].unitIndex, -1);
    EXPECT_EQ(cwr::hexList[17].reinforcementMarker, -1);
    EXPECT_EQ(cwr::hexList[17].stakesSymbol, -1);
    ExpectHexesNameTheirUnits();
    EXPECT_EQ(cwr::battleGroupList.size(), 2u);
}

// Structures 0, 1 and 2 stand on hexes 50, 60 and 80. Deleting 1 clears hex 60 and lowers the
// index on hex 80 from 2 to 1, while hex 50 stays as it is.
TEST_F(RecordOperations, DeleteStructureReindexesTheHexes) {
    cwr::EditorBattle battle = SmallBattle();
    cwr::base_struct third = battle.structureList[0];
    third.name = "Tower";
    third.hexIndex = 80;
    battle.structureList.push_back(third);
    battle.hexList[80].structureIndex = 2;
    support::OpenBattle(battle);
    cwr::DeleteStructure(1);
    ASSERT_EQ(cwr::structureList.size(), 2u);
    EXPECT_EQ(cwr::structureList[1], third);
    EXPECT_EQ(cwr::hexList[80].structureIndex, 1);
    EXPECT_EQ(cwr::hexList[60].structureIndex, -1);
    EXPECT_EQ(cwr::hexList[50].structureIndex, 0);
}

// The index does not limit the removal: asking for objective 1 also removes objective 0 and clears
// the links of both hexes.
TEST_F(RecordOperations, RemoveObjectiveEmptiesTheWholeList) {
    cwr::EditorBattle battle = SmallBattle();
    battle.objectiveList.push_back(battle.objectiveList[0]);
    battle.objectiveList[1].hexIndex = 75;
    battle.hexList[75].objectiveIndex = 1;
    support::OpenBattle(battle);
    cwr::RemoveObjective(1);
    EXPECT_TRUE(cwr::objectiveList.empty());
    EXPECT_EQ(cwr::hexList[70].objectiveIndex, -1);
    EXPECT_EQ(cwr::hexList[75].objectiveIndex, -1);
}

// The return value is the index of the new unit, or -1 when there was nothing to paste.
TEST_F(RecordOperations, PasteUnitAtHexWithAnEmptyClipboardChangesNothing) {
    support::OpenBattle(SmallBattle());
    EXPECT_EQ(cwr::PasteUnitAtHex(5), -1);
    support::ExpectSameBattle(SmallBattle(), cwr::currentBattle);
}

// Entry 10 holds the stakes marker of side 1 and entry 11 that of side 2. Only missile protection
// 1 places stakes; 0 and 2 leave the hex without any.
TEST_F(RecordOperations, PastedUnitsGetTheirSidesStakesMarker) {
    struct Case {
        int side;
        int protection;
        int stakes;
    };
    // Without stakes the hex has none (-1), as the file read back gives it.
    const Case cases[] = {{2, 1, 123}, {1, 1, 122}, {2, 0, -1}, {1, 2, -1}};
    for (const Case& c : cases) {
        support::OpenBattle(SmallBattle());
        for (int entry = 0; entry < 12; ++entry) {
            cwr::MarkerSymbolTable[static_cast<std::size_t>(entry)] = entry == 10 ? 122 : 123;
        }
        cwr::unit_struct unit = UnitOn(0, c.side, -1);
        unit.missileProtection = c.protection;
        cwr::unitList.push_back(unit);
        // The unit just added has index 3, after the three of the small battle, so the pasted copy
        // becomes 4.
        cwr::CopyUnitToClipboard(3);
        cwr::hexList[5].stakesSymbol = -1;
        EXPECT_EQ(cwr::PasteUnitAtHex(5), 4);
        EXPECT_EQ(cwr::hexList[5].unitIndex, 4);
        EXPECT_EQ(cwr::hexList[5].stakesSymbol, c.stakes) << c.side << " " << c.protection;
        EXPECT_EQ(cwr::unitList[4].hexIndex, 5);
    }
}

// A unit keeps its group if that group exists and belongs to its side. Otherwise it joins a group
// of its own side, so an East unit with group 0 or 10 goes to 1. Without such a group it gets -1.
TEST_F(RecordOperations, PastedUnitsJoinAGroupOfTheirOwnSideInTheOpenBattle) {
    struct Case {
        int side;
        int group;
        bool eastHasGroups;
        int joined;
    };
    // Group 0 is the West's "Van", group 1 the East's "Rear".
    const Case cases[] = {{1, 0, true, 0},  {2, 1, true, 1},  {2, 0, true, 1},
                          {2, 10, true, 1}, {1, -1, true, 0}, {2, 0, false, -1}};
    for (const Case& c : cases) {
        support::OpenBattle(SmallBattle());
        cwr::unitClipboard = {UnitOn(0, c.side, c.group)};
        if (!c.eastHasGroups) {
            // Removes the last group, the only one of the East.
            cwr::battleGroupList.pop_back();
        }
        const int pasted = cwr::PasteUnitAtHex(5);
        EXPECT_EQ(cwr::unitList.at(static_cast<std::size_t>(pasted)).battleGroup, c.joined)
            << "side " << c.side << ", group " << c.group;
        // The group is corrected on the pasted copy only, so the clipboard can still be pasted
        // into another battle with its original group.
        EXPECT_EQ(cwr::unitClipboard[0].battleGroup, c.group);
    }
}

// Each renumbering lists the new index for every old index, with -1 for a deleted unit. Deleting
// unit 1 of three gives {0, -1, 1}: the first stays and the last moves down.
TEST_F(RecordOperations, SortingAndDeletingTellWhereEveryUnitWent) {
    support::RecordingEditorServices services;
    support::OpenBattle(SmallBattle());
    cwr::unitList = {UnitOn(0, 2, 1), UnitOn(1, 1, 0), UnitOn(2, 1, 0, 13, 20)};
    // The hexes still name the units of the small battle, which have just been replaced, so these
    // links are cleared before sorting.
    for (cwr::hextype_struct& hex : cwr::hexList) {
        hex.unitIndex = -1;
    }
    cwr::SortUnits();
    ASSERT_EQ(services.renumberings.size(), 1u);
    EXPECT_EQ(services.renumberings[0], (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(cwr::unitList[2].hexIndex, 0);
    cwr::DeleteUnit(1);
    ASSERT_EQ(services.renumberings.size(), 2u);
    EXPECT_EQ(services.renumberings[1], (std::vector<int>{0, -1, 1}));
}

// Pasting does not use up the clipboard, so one copy can be placed twice.
TEST_F(RecordOperations, CopiedUnitsKeepTheirBardingThroughTwoPastes) {
    support::OpenBattle(SmallBattle());
    cwr::unitList[2].barding = 2;
    cwr::CopyUnitToClipboard(2);
    const int first = cwr::PasteUnitAtHex(6);
    const int second = cwr::PasteUnitAtHex(7);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    for (int pasted : {first, second}) {
        // The unit already belongs to a group of its side, so the pasted record may differ from it
        // in the hex index alone.
        cwr::unit_struct expected = cwr::unitList[2];
        expected.hexIndex = pasted == first ? 6 : 7;
        EXPECT_EQ(cwr::unitList[static_cast<std::size_t>(pasted)], expected);
    }
    ASSERT_EQ(cwr::unitClipboard.size(), 1u);
    EXPECT_EQ(cwr::unitClipboard[0].barding, 2);
    ExpectHexesNameTheirUnits();
}

// The hex index is copied too, so both records now give the same hex while hex 100 still names
// unit 2. Bringing the links back in line is left to the caller.
TEST_F(RecordOperations, CopyUnitRecordCopiesEveryFieldAndNoHex) {
    support::OpenBattle(SmallBattle());
    cwr::unitList[0].barding = 1;
    cwr::unitList[0].description = "Huscarls";
    cwr::CopyUnitRecord(0, 2);
    EXPECT_EQ(cwr::unitList[2], cwr::unitList[0]);
    EXPECT_EQ(cwr::hexList[100].unitIndex, 2);
}

TEST_F(RecordOperations, SortUnitsOrdersBySideGroupAndWeight) {
    support::OpenBattle(SmallBattle());
    cwr::unitList.clear();
    for (cwr::hextype_struct& hex : cwr::hexList) {
        hex.unitIndex = -1;
    }
    // Ratings: weapon 3 (60) at strength 10 gives 3; weapon 13 (95) at 20 gives 10; weapon 8
    // (80) at 20 gives 8; weapon 0 (30) at 5 gives 1 (10 as a leader); weapon 2 (50) at 20 gives 5.
    cwr::unitList = {UnitOn(0, 2, 0, 3, 10), UnitOn(1, 1, 0, 2, 20),  UnitOn(2, 1, 0, 8, 20),
                     UnitOn(3, 1, 0, 0, 5),  UnitOn(4, 1, -1, 3, 10), UnitOn(5, 1, 1, 13, 20)};
    cwr::unitList[3].isGroupLeader = 1;
    // Leadership does not change the rating itself; the higher weight of a leader counts only
    // while sorting.
    EXPECT_EQ(cwr::UnitCombatRating(cwr::unitList[3]), 1);
    for (int i = 0; i < 6; ++i) {
        cwr::hexList[static_cast<std::size_t>(i)].unitIndex = i;
    }
    cwr::SortUnits();
    std::vector<int> hexes;
    for (const cwr::unit_struct& unit : cwr::unitList) {
        hexes.push_back(unit.hexIndex);
    }
    // Each unit's hex number equals its old index. The ungrouped unit 4 comes first, then group 0
    // by falling weight (10, 8, 5) as 3, 2, 1, then unit 5 of group 1, and last the unit of side
    // 2.
    EXPECT_EQ(hexes, (std::vector<int>{4, 3, 2, 1, 5, 0}));
    ExpectHexesNameTheirUnits();
}

// The three units have equal sort keys, so only a stable sort keeps hexes 0, 1, 2 in this order.
TEST_F(RecordOperations, SortUnitsKeepsEqualUnitsInTheirOrder) {
    support::OpenBattle(SmallBattle());
    cwr::unitList = {UnitOn(0, 1, 0), UnitOn(1, 1, 0), UnitOn(2, 1, 0)};
    for (cwr::hextype_struct& hex : cwr::hexList) {
        hex.unitIndex = -1;
    }
    cwr::SortUnits();
    EXPECT_EQ(cwr::unitList[0].hexIndex, 0);
    EXPECT_EQ(cwr::unitList[1].hexIndex, 1);
    EXPECT_EQ(cwr::unitList[2].hexIndex, 2);
    ExpectHexesNameTheirUnits();
}

// The first query answers only 1 or 0, even for the two units of side 1; the second gives the
// actual number.
TEST_F(RecordOperations, SideQueriesCountUnits) {
    support::OpenBattle(SmallBattle());
    EXPECT_EQ(cwr::SideHasUnits(1), 1);
    EXPECT_EQ(cwr::SideHasUnits(2), 1);
    EXPECT_EQ(cwr::SideHasUnits(3), 0);
    EXPECT_EQ(cwr::CountUnitsOfSide(1), 2);
    EXPECT_EQ(cwr::CountUnitsOfSide(2), 1);
}

TEST_F(RecordOperations, SwapUnitsExchangesWholeRecordsOnly) {
    support::OpenBattle(SmallBattle());
    const cwr::unit_struct first = cwr::unitList[0];
    const cwr::unit_struct last = cwr::unitList[2];
    cwr::SwapUnits(0, 2);
    EXPECT_EQ(cwr::unitList[0], last);
    EXPECT_EQ(cwr::unitList[2], first);
    // Hex 17 still names index 0, although the record there is now that of another unit. A caller
    // that needs matching links has to update the hexes itself.
    EXPECT_EQ(cwr::hexList[17].unitIndex, 0);
}

// The old hexes are replaced, not resized with their content kept. The new ones are zero-filled,
// so their unit and structure indexes are 0 and not -1.
TEST_F(RecordOperations, AllocateHexesGivesClearedHexes) {
    support::OpenBattle(SmallBattle());
    EXPECT_TRUE(cwr::AllocateHexes(20));
    ASSERT_EQ(cwr::hexList.size(), 20u);
    for (const cwr::hextype_struct& hex : cwr::hexList) {
        EXPECT_EQ(hex, cwr::hextype_struct{});
    }
}

}  // namespace
