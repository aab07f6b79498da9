/*
 * These tests pin down the integer list helpers and then the unit sorter, which orders a list of
 * unit indices by values it reads from the shared unit records. The helpers edit the caller's
 * vectors in place and report through return values and output parameters, so both are checked.
 * Cases that involve chance run against a scripted random source that is constructed before the
 * call under test. The sorting cases need a battle fixture alive first, because it supplies the
 * units that UnitAt reaches.
 */
#include "battle/state/int_lists.h"

#include "battle/state/battle_records.h"
#include "battle/state/unit_queries.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using platform::RandomStream;
using support::ScriptedRandom;

TEST(IntLists, SearchPopAndRemove) {
    std::vector<int> list = {4, 7, 7, 2};
    EXPECT_EQ(IndexOfInt(7, list), 1);
    EXPECT_EQ(IndexOfInt(9, list), -1);
    int value = -5;
    EXPECT_TRUE(PopFirstInt(list, value));
    EXPECT_EQ(value, 4);
    // The pop has left three values, so position 5 is out of range and the call must change
    // nothing.
    RemoveIntAt(5, list);
    EXPECT_EQ(list, (std::vector<int>{7, 7, 2}));
    RemoveIntAt(1, list);
    EXPECT_EQ(list, (std::vector<int>{7, 2}));
    std::vector<int> empty;
    // A failed pop still writes its output: value goes from 4 to 0 here, so a caller cannot rely
    // on the old value surviving.
    EXPECT_FALSE(PopFirstInt(empty, value));
    EXPECT_EQ(value, 0);
}

TEST(IntLists, MaxOfIntListGivesTheFirstLargest) {
    int index = 0;
    EXPECT_EQ(MaxOfIntList({4, 7, 7}, index), 7);
    EXPECT_EQ(index, 1);
    // An empty list gives -1 both as the largest value and as the index, replacing the 1 left by
    // the call before.
    EXPECT_EQ(MaxOfIntList({}, index), -1);
    EXPECT_EQ(index, -1);
}

TEST(IntLists, SortPairsDescendingKeepsTiesInOrderAndPartnersTogether) {
    std::vector<int> a = {3, 9, 3, 5, 9};
    std::vector<int> b = {10, 20, 30, 40, 50};
    SortPairsDescending(a, b);
    // The two 9s stay in input order, so their partners come out as 20 then 50, and the two 3s
    // likewise give 10 then 30.
    EXPECT_EQ(a, (std::vector<int>{9, 9, 5, 3, 3}));
    EXPECT_EQ(b, (std::vector<int>{20, 50, 40, 10, 30}));

    std::vector<int> alone = {1, 8};
    std::vector<int> none;
    // An empty partner list is accepted: the first list is sorted alone and the partner stays
    // empty.
    SortPairsDescending(alone, none);
    EXPECT_EQ(alone, (std::vector<int>{8, 1}));
    EXPECT_TRUE(none.empty());
}

TEST(IntLists, ShufflePairsDrawsOnePositionPerElement) {
    std::vector<int> a = {10, 20, 30};
    std::vector<int> b = {1, 2, 3};
    // Each pair is a range and the number drawn from it. Position 2 of {10, 20, 30} takes 30,
    // position 0 of the remaining {10, 20} takes 10, and the last draw, from a range of 1, takes
    // 20. That final draw must still happen, or the script would have a leftover entry.
    ScriptedRandom random(RandomStream::Crt, {{3, 2}, {2, 0}, {1, 0}});
    ShufflePairs(a, b);
    EXPECT_EQ(a, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(b, (std::vector<int>{3, 1, 2}));
    random.expectAllUsed();
}

TEST(IntLists, ShufflePairsOfOneElementDrawsNothing) {
    std::vector<int> a = {10};
    std::vector<int> b;
    ScriptedRandom random(RandomStream::Crt, {});
    ShufflePairs(a, b);
    EXPECT_EQ(a, (std::vector<int>{10}));
}

TEST(IntLists, ReverseListsAndPaths) {
    std::vector<int> list = {1, 2, 3};
    ReverseIntList(list);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    std::vector<move_path_struct> path = {{5, 1}, {6, 2}};
    ReverseMovePath(path);
    EXPECT_EQ(path[0].hexIndex, 6);
    EXPECT_EQ(path[1].hexIndex, 5);
}

TEST(SortUnitList, TakesTheFirstOfEqualKeysInBothDirections) {
    support::BattleFixture battle(16, 9);
    for (int i = 0; i < 5; ++i) {
        battle.addUnit(1, battle.hex(1, 1 + i));
    }
    const std::array<int, 5> keys = {2, 5, 2, 5, 1};
    for (int i = 0; i < 5; ++i) {
        // Both fields get the same keys, so the two sorts below differ in direction alone: sortKey
        // runs from high to low, battleGroup from low to high.
        UnitAt(i).sortKey = keys[static_cast<std::size_t>(i)];
        UnitAt(i).battleGroup = keys[static_cast<std::size_t>(i)];
    }
    // A selection sort with swaps: the first best key wins each position, so unit 1 comes
    // before unit 3; the swaps do not keep the order of the rest.
    std::vector<int> units = {0, 1, 2, 3, 4};
    SortUnitList(units, sortBySortKey);
    // Placing unit 1 first swaps unit 0 into its old place, and placing unit 3 second moves unit 0
    // behind unit 2. That is why 2 precedes 0 although their keys are equal.
    EXPECT_EQ(units, (std::vector<int>{1, 3, 2, 0, 4}));

    units = {0, 1, 2, 3, 4};
    SortUnitList(units, sortByBattleGroup);
    EXPECT_EQ(units, (std::vector<int>{4, 2, 0, 3, 1}));

    units = {0, 1, 2, 3, 4};
    // With selector 7 the list must come back in the order it went in.
    SortUnitList(units, 7);
    EXPECT_EQ(units, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(SortUnitList, MeleeStrengthSortsStrongestFirst) {
    support::BattleFixture battle(16, 9);
    const int spear = battle.addUnit(1, battle.hex(1, 1));
    const int lance = battle.addUnit(1, battle.hex(1, 2));
    const int peasant = battle.addUnit(1, battle.hex(1, 3));
    UnitAt(spear).combatWeapon = 7;    // 70 against cloth: 20 x 70 -> 7
    UnitAt(lance).combatWeapon = 13;   // 95: 10
    UnitAt(peasant).combatWeapon = 0;  // 30: 3
    std::vector<int> units = {peasant, spear, lance};
    SortUnitList(units, sortByMeleeStrength);
    EXPECT_EQ(units, (std::vector<int>{lance, spear, peasant}));
}

TEST(SortUnitList, ColumnsToTheNearestSpottedEnemyPutUnitsWithoutOneLast) {
    support::BattleFixture battle(16, 9);
    const int far = battle.addUnit(1, battle.hex(4, 1));
    const int near = battle.addUnit(1, battle.hex(4, 6));
    const int enemy = battle.addUnit(2, battle.hex(4, 9));
    UnitAt(enemy).spotted = 1;
    std::vector<int> units = {far, near};
    // The enemy stands in column 9, so near is 3 columns away and far is 8.
    SortUnitList(units, sortByColumnsToSpottedEnemy);
    EXPECT_EQ(units, (std::vector<int>{near, far}));

    UnitAt(enemy).spotted = 0;
    const int lonely = battle.addUnit(2, battle.hex(2, 2));
    const int friendOfEnemy = battle.addUnit(1, battle.hex(3, 3));
    UnitAt(friendOfEnemy).spotted = 1;
    units = {lonely, near};  // the side-2 unit sees a spotted enemy, the side-1 unit none
    SortUnitList(units, sortByColumnsToSpottedEnemy);
    EXPECT_EQ(units, (std::vector<int>{lonely, near}));
    // The same pair is sorted from the opposite order, so the result cannot come from leaving the
    // input alone.
    units = {near, lonely};
    SortUnitList(units, sortByColumnsToSpottedEnemy);
    EXPECT_EQ(units, (std::vector<int>{lonely, near}));
}

}  // namespace
