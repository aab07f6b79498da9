#include "battle/state/hex_geometry.h"

#include "battle/state/battle_records.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"
#include "battle/rules/movement_range.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace yrk;

TEST(HexGeometry, NeighbourTableFollowsColumnParity) {
    support::BattleFixture battle(10, 9);
    FillNeighbourHexes(15);  // row 1, column 5 (odd)
    EXPECT_EQ(neighbourHexes, (std::array<int, 6>{5, 16, 26, 25, 24, 14}));
    FillNeighbourHexes(14);  // row 1, column 4 (even)
    EXPECT_EQ(neighbourHexes, (std::array<int, 6>{4, 5, 15, 24, 13, 3}));
}

TEST(HexGeometry, NeighboursOutsideTheFirstAndLastRowsAreMissing) {
    support::BattleFixture battle(10, 9);
    EXPECT_EQ(GetNeighbourHex(dirN, 3), -1);
    EXPECT_EQ(GetNeighbourHex(dirS, 83), -1);
    std::vector<int> list;
    ListNeighbourHexes(4, list);  // even column of row 0: N, NE and NW fall outside
    EXPECT_EQ(list, (std::vector<int>{5, 14, 3}));
    ListNeighbourHexes(85, list);  // odd column of the last row: SE, S and SW fall outside
    EXPECT_EQ(list, (std::vector<int>{75, 86, 84}));
}

TEST(HexGeometry, NeighboursWrapAcrossSideEdgesButNeverLeaveTheMap) {
    support::BattleFixture battle(10, 9);
    // NE of an odd last-column hex is column 0 of the same row.
    EXPECT_EQ(GetNeighbourHex(dirNE, 19), 20);
    // SE of the last hex and NW of hex 0 fall outside.
    EXPECT_EQ(GetNeighbourHex(dirSE, 89), -1);
    EXPECT_EQ(GetNeighbourHex(dirNW, 0), -1);
    for (int h = 0; h < mapDisplay.hexCount; ++h) {
        for (int d = dirN; d <= dirNW; ++d) {
            const int n = GetNeighbourHex(d, h);
            EXPECT_TRUE(n == -1 || (n >= 0 && n < mapDisplay.hexCount)) << h << " " << d;
        }
    }
    EXPECT_EQ(GetNeighbourHex(dirN, -1), -1);
    EXPECT_EQ(GetNeighbourHex(dirS, 90), -1);
    EXPECT_EQ(GetNeighbourHex(7, 15), -1);
}

// The list holds every neighbour inside the map in direction order, and nothing off the map.
TEST(HexGeometry, NeighbourListEqualsTheNeighboursOfEveryDirection) {
    for (const auto& [columns, rows] :
         {std::array<int, 2>{1, 1}, std::array<int, 2>{1, 5}, std::array<int, 2>{7, 1},
          std::array<int, 2>{10, 9}, std::array<int, 2>{17, 12}}) {
        support::BattleFixture battle(columns, rows);
        std::vector<int> list;
        for (int h = -2; h < mapDisplay.hexCount + 2; ++h) {
            std::vector<int> plain;
            for (int d = dirN; d <= dirNW; ++d) {
                if (GetNeighbourHex(d, h) >= 0) {
                    plain.push_back(GetNeighbourHex(d, h));
                }
            }
            ListNeighbourHexes(h, list);
            EXPECT_EQ(list, plain) << columns << "x" << rows << " hex " << h;
        }
    }
}

TEST(HexGeometry, RangeIsTheLargerOfColumnAndRowDifference) {
    support::BattleFixture battle(10, 9);
    struct Case {
        int a, b, range;
    };
    for (const Case& c : {Case{0, 35, 5}, Case{35, 0, 5}, Case{0, 0, 0}, Case{15, 16, 1},
                          Case{0, 80, 8}, Case{9, 80, 9}}) {
        EXPECT_EQ(GetHexRange(c.a, c.b), c.range) << c.a << " " << c.b;
    }
}

TEST(HexGeometry, EdgeHexesAreTheOuterRing) {
    support::BattleFixture battle(10, 9);
    EXPECT_TRUE(IsEdgeHex(0));
    EXPECT_TRUE(IsEdgeHex(9));
    EXPECT_TRUE(IsEdgeHex(10));
    EXPECT_TRUE(IsEdgeHex(19));
    EXPECT_TRUE(IsEdgeHex(85));
    EXPECT_FALSE(IsEdgeHex(11));
    EXPECT_FALSE(IsEdgeHex(78));
}

// Over every pair of hexes of a 12 x 9 map the straight walk is a chain of adjacent steps that
// ends at the target, and the path distance is its length less one.
TEST(HexGeometry, EveryStraightWalkIsAChainOfNeighboursEndingAtTheTarget) {
    support::BattleFixture battle(12, 9);
    std::vector<int> line;
    for (int a = 0; a < mapDisplay.hexCount; ++a) {
        for (int b = 0; b < mapDisplay.hexCount; ++b) {
            ASSERT_TRUE(GetHexLine(a, b, line)) << a << " " << b;
            if (a == b) {
                EXPECT_TRUE(line.empty());
                EXPECT_EQ(GetHexPathDistance(a, b), 0);
                continue;
            }
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.back(), b);
            int previous = a;
            for (int h : line) {
                EXPECT_TRUE(AreHexesAdjacent(previous, h)) << a << " " << b << " at " << h;
                previous = h;
            }
            if (line.size() > 1) {  // a walk of more than one step never wraps round an edge
                EXPECT_GE(static_cast<int>(line.size()), GetHexRange(a, b));
            }
            EXPECT_EQ(GetHexPathDistance(a, b), static_cast<int>(line.size()) - 1) << a << " " << b;
        }
    }
}

TEST(HexGeometry, PathDistanceIsZeroForTheSameOrAnAdjacentHex) {
    support::BattleFixture battle(10, 9);
    EXPECT_EQ(GetHexPathDistance(15, 15), 0);
    EXPECT_EQ(GetHexPathDistance(15, 16), 0);
    EXPECT_EQ(GetHexPathDistance(15, 35), 1);
    EXPECT_EQ(GetUnitPathDistance(-1, 0), -1);
}

TEST(HexGeometry, PercentRoundedUpRoundsInSinglePrecision) {
    struct Case {
        int a, b, percent;
    };
    for (const Case& c : {Case{1, 3, 34}, Case{7, 100, 7}, Case{2, 3, 67}, Case{3, 3, 100},
                          Case{0, 5, 0}, Case{1, 0, 0}}) {
        EXPECT_EQ(PercentRoundedUp(c.a, c.b), c.percent) << c.a << "/" << c.b;
    }
}

TEST(HexGeometry, ResetHexArrayGivesHexesOfZeroWords) {
    support::BattleFixture battle(10, 9);
    HexAt(3).losMark = 1;
    EXPECT_TRUE(ResetHexArray(4));
    ASSERT_EQ(hexList.size(), 4u);
    EXPECT_EQ(hexList[3].losMark, 0);
    EXPECT_EQ(hexList[0].unitIndex, 0);
    EXPECT_EQ(hexList[0].zocUnit, (std::array<int, 2>{0, 0}));
}

}  // namespace
