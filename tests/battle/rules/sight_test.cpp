/*
 * Tests zones of control, facing and front arc, obstacle heights, lines of sight, spotting and
 * hidden information. The rules work on shared battle state, so a test places units and terrain,
 * calls a rule and reads back hex marks, unit flags, mapDisplay.losHexes or eventList.
 * ComputeZonesOfControl and UpdateSpottingFlags each work out the whole map in one call, which has
 * to follow the setup. The last test plays random battles and compares what UpdateSpottingFlags
 * leaves behind with the result of a full search.
 */
#include "battle/rules/sight.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

using namespace yrk;
using support::BattleFixture;

// Scans the whole map, not just the expected hexes, so a stray mark anywhere makes the comparison
// fail.
std::set<int> ZocHexesOf(int side) {
    std::set<int> hexes;
    for (int h = 0; h < mapDisplay.hexCount; ++h) {
        if (ZocUnitOfSide(h, side) != -1) {
            hexes.insert(h);
        }
    }
    return hexes;
}

// Callers use units well inside the map: ZocHexesOf returns just indexes from 0 to hexCount - 1,
// so a neighbour off the map could not match.
std::set<int> Neighbours(int hex, std::initializer_list<int> directions) {
    std::set<int> hexes;
    for (int d : directions) {
        hexes.insert(GetNeighbourHex(d, hex));
    }
    return hexes;
}

TEST(ZonesOfControl, ShieldwallMarksAllSixNeighbours) {
    BattleFixture battle(16, 9);
    const int hex = battle.hex(4, 5);
    UnitAt(battle.addUnit(1, hex)).formation = formationShieldwall;
    ComputeZonesOfControl();
    EXPECT_EQ(ZocHexesOf(1), Neighbours(hex, {dirN, dirNE, dirSE, dirS, dirSW, dirNW}));
    EXPECT_TRUE(ZocHexesOf(2).empty());
}

TEST(ZonesOfControl, OtherFormationsMarkTheFrontAndNorthAndSouth) {
    BattleFixture battle(16, 9);
    const int right = battle.hex(2, 4);
    const int left = battle.hex(6, 9);
    // West keeps the fixture's formation and east gets Close Order, yet both must project the same
    // shape, mirrored by facing: 0 looks right, 1 left. They stand far enough apart that their
    // marks do not meet.
    const int west = battle.addUnit(1, right);
    const int east = battle.addUnit(2, left);
    UnitAt(west).facing = 0;
    UnitAt(east).facing = 1;
    UnitAt(east).formation = formationCloseOrder;
    ComputeZonesOfControl();
    EXPECT_EQ(ZocHexesOf(1), Neighbours(right, {dirN, dirNE, dirSE, dirS}));
    EXPECT_EQ(ZocHexesOf(2), Neighbours(left, {dirN, dirSW, dirNW, dirS}));
    EXPECT_EQ(ZocUnitOfSide(GetNeighbourHex(dirNE, right), 1), west);
    // The second argument is the side that asks: side 1's own marks are no enemy zone to it, but
    // they are to side 2.
    EXPECT_FALSE(IsInEnemyZoc(GetNeighbourHex(dirN, right), 1));
    EXPECT_TRUE(IsInEnemyZoc(GetNeighbourHex(dirN, right), 2));
}

TEST(ZonesOfControl, OnlyUnitsInGoodOrderProjectAndLaterUnitsOverwrite) {
    BattleFixture battle(16, 9);
    const int routed = battle.addUnit(1, battle.hex(2, 2));
    UnitAt(routed).status = statusRouted;
    const int first = battle.addUnit(1, battle.hex(4, 4));   // facing right
    const int second = battle.addUnit(1, battle.hex(4, 6));  // facing left from two columns on
    UnitAt(second).facing = 1;
    // Stale marks on a hex in row 0 that none of these units reaches, so only clearing can remove
    // them.
    HexAt(7).zocUnit = {5, 5};
    ComputeZonesOfControl();
    EXPECT_EQ(HexAt(7).zocUnit, (std::array<int, 2>{-1, -1}));  // old marks are cleared
    EXPECT_EQ(ZocUnitOfSide(GetNeighbourHex(dirN, battle.hex(2, 2)), 1), -1);
    // The NE and SE neighbours of the first unit are the NW and SW ones of the second.
    const int ne = GetNeighbourHex(dirNE, battle.hex(4, 4));
    const int se = GetNeighbourHex(dirSE, battle.hex(4, 4));
    ASSERT_EQ(ne, GetNeighbourHex(dirNW, battle.hex(4, 6)));
    ASSERT_EQ(se, GetNeighbourHex(dirSW, battle.hex(4, 6)));
    // A hex keeps one unit index per side. Units are taken in list order, so second overwrites
    // first on the hexes between them, while the hex north of first stays first's.
    EXPECT_EQ(ZocUnitOfSide(ne, 1), second);
    EXPECT_EQ(ZocUnitOfSide(se, 1), second);
    EXPECT_EQ(ZocUnitOfSide(GetNeighbourHex(dirN, battle.hex(4, 4)), 1), first);
    EXPECT_EQ(ZocUnitOfSide(battle.hex(4, 4), 1), -1);  // the own hex is never marked
}

TEST(ChangeFacing, OrderedTurnsAreLoggedAndCostAPaviseTwoPoints) {
    struct Case {
        const char* what;
        int missileProtection;
        int actionPointsLeft;
        bool ordered;
        bool replay;
        int facingAfter;
        int pointsAfter;
        int events;
    };
    // The turn flips facing from 0 to 1. A pavise unit with 3 points keeps 3 - 2 = 1; with 1 point
    // its ordered turn is refused and nothing is logged. Automatic and replayed turns skip the
    // price, so the same 1 point is enough.
    const Case cases[] = {
        {"an ordered turn", 0, 1, true, false, 1, 1, 1},
        {"a pavise unit pays 2", 2, 3, true, false, 1, 1, 1},
        {"a pavise unit with 1 point does not turn", 2, 1, true, false, 0, 1, 0},
        {"an automatic turn is free and silent", 2, 1, false, false, 1, 1, 0},
        {"a replayed turn is free and silent", 2, 1, true, true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        support::RecordingWindow window;
        const int unit = battle.addUnit(1, battle.hex(4, 4));
        UnitAt(unit).missileProtection = c.missileProtection;
        UnitAt(unit).actionPointsLeft = c.actionPointsLeft;
        replayRunning = c.replay;
        ChangeFacing(unit, c.ordered);
        EXPECT_EQ(UnitAt(unit).facing, c.facingAfter) << c.what;
        EXPECT_EQ(UnitAt(unit).actionPointsLeft, c.pointsAfter) << c.what;
        ASSERT_EQ(static_cast<int>(eventList.size()), c.events) << c.what;
        if (c.events == 1) {
            EXPECT_EQ(eventList[0].eventType, 9);
            EXPECT_EQ(eventList[0].params[0], unit);
            EXPECT_EQ(eventList[0].infoLine, 1);
            EXPECT_TRUE(window.actionLogLines.empty());  // the facing event has no text
        }
    }
}

TEST(Facing, BehindAndFaceTowards) {
    BattleFixture battle(16, 9);
    support::RecordingWindow window;
    const int unit = battle.addUnit(1, battle.hex(4, 5));
    const int west = battle.addUnit(2, battle.hex(1, 2));
    const int east = battle.addUnit(2, battle.hex(7, 9));
    const int above = battle.addUnit(2, battle.hex(1, 5));
    // Behind goes by column: for a unit in column 5 facing right, column 2 is behind and column 9
    // is not. Its own column does not count as behind.
    EXPECT_TRUE(IsUnitBehind(unit, west));
    EXPECT_FALSE(IsUnitBehind(unit, east));
    EXPECT_FALSE(IsUnitBehind(unit, above));
    // The code is one more than the facing: 1 for facing 0 and 2 for facing 1.
    EXPECT_EQ(UnitFacingCode(unit), 1);
    // Column 8 is already in front, so nothing turns and nothing is logged. The single event
    // counted below comes from the turn towards column 1.
    FaceTowardsHex(unit, battle.hex(6, 8));
    EXPECT_EQ(UnitAt(unit).facing, 0);
    FaceTowardsHex(unit, battle.hex(6, 1));
    EXPECT_EQ(UnitAt(unit).facing, 1);
    EXPECT_EQ(UnitFacingCode(unit), 2);
    EXPECT_EQ(eventList.size(), 1u);
    EXPECT_TRUE(IsUnitBehind(unit, east));
}

TEST(Facing, FrontArc) {
    BattleFixture battle(16, 12);
    const int unit = battle.addUnit(1, battle.hex(4, 5));
    struct Case {
        int row, column, facing;
        bool inFront;
    };
    // The arc widens with distance: one column ahead it reaches to range 2, two columns ahead to
    // range 3, and farther out the limit is four rows up or down. The unit's own column is out of
    // it, even right next to the unit.
    const Case cases[] = {
        {3, 5, 0, false},   // N neighbour
        {5, 5, 0, false},   // S neighbour
        {6, 5, 0, false},   // same column, range 2
        {4, 4, 0, false},   // behind
        {4, 6, 0, true},    // NE neighbour
        {6, 6, 0, true},    // one column, range 2
        {7, 6, 0, false},   // one column, range 3
        {7, 7, 0, true},    // two columns, range 3
        {8, 7, 0, false},   // two columns, range 4
        {8, 8, 0, true},    // three columns in front, four rows away
        {8, 10, 0, true},   // five columns, four rows
        {9, 10, 0, false},  // five rows away
        {4, 3, 1, true},    // facing left
        {4, 7, 1, false},   // behind a unit facing left
    };
    for (const Case& c : cases) {
        UnitAt(unit).facing = c.facing;
        EXPECT_EQ(IsHexInFrontArc(unit, battle.hex(c.row, c.column)), c.inFront)
            << c.row << "," << c.column << " facing " << c.facing;
    }
}

TEST(ObstacleHeight, OverlaysAndStructuresGiveHeightTextAndBlocking) {
    struct Case {
        const char* what;
        std::function<void(BattleFixture&, int hex)> setUp;
        int height;
        const char* text;
        int blocking;
    };
    // In addTerrain the third argument is the height and the fifth the blocking. The highest
    // overlay alone gives the height, while blocking is summed: 10 + 30 = 40. A height of 6 comes
    // back as 4, the value for anything above 3 m.
    const Case cases[] = {
        {"no overlay", [](BattleFixture&, int) {}, 0, "-", 0},
        {"a hedge",
         [](BattleFixture& b, int h) {
             HexAt(h).overlay[0] = b.addTerrain("02 Hedge", 1, 2, 0, 20);
         },
         2, "~2 m", 20},
        {"the highest of two, blocking summed",
         [](BattleFixture& b, int h) {
             HexAt(h).overlay[0] = b.addTerrain("02 Brush", 1, 1, 0, 10);
             HexAt(h).overlay[3] = b.addTerrain("02 Woods", 1, 3, 0, 30);
         },
         3, "~3 m", 40},
        {"above 3 m",
         [](BattleFixture& b, int h) { HexAt(h).overlay[1] = b.addTerrain("02 Tower", 1, 6); }, 4,
         ">3 m", 0},
        {"a sunken feature",
         [](BattleFixture& b, int h) { HexAt(h).overlay[2] = b.addTerrain("03 Ditch", 1, -1); }, -1,
         "< Lvl", 0},
        {"transitions do not count",
         [](BattleFixture& b, int h) {
             // Height 2 and blocking 50 would show in both results if this overlay counted.
             HexAt(h).overlay[0] = b.addTerrain("07 Edge", 1, 2, 0, 50);
         },
         0, "-", 0},
        {"a tall structure adds 50",
         [](BattleFixture& b, int h) {
             HexAt(h).overlay[0] = b.addTerrain("02 Hedge", 1, 2, 0, 20);
             // The structure's 4 beats the hedge's 2, and blocking becomes 20 + 50 = 70.
             StructureAt(b.addStructure(1, h)).elevation = 4;
         },
         4, ">3 m", 70},
        {"a low structure changes nothing",
         [](BattleFixture& b, int h) {
             HexAt(h).overlay[0] = b.addTerrain("02 Hedge", 1, 2, 0, 20);
             StructureAt(b.addStructure(1, h)).elevation = 1;
         },
         2, "~2 m", 20},
    };
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        const int hex = battle.hex(4, 4);
        c.setUp(battle, hex);
        // Start values that no case expects, so the function has to write both outputs even for a
        // bare hex.
        std::string text;
        int blocking = -1;
        EXPECT_EQ(GetHexObstacleHeight(hex, text, blocking), c.height) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(blocking, c.blocking) << c.what;
    }
}

// A 70 x 12 map; the viewer stands on (5, 2) facing right. Terrains: 1 elevation 2, 2
// elevation 3, 3 woods blocking 95, 4 brush blocking 5.
struct SightMap {
    // Has to stay the first member, since the ones below are initialised through it in order. The
    // terrain indexes named above follow from the order of the addTerrain calls.
    BattleFixture battle{70, 12};
    int hill = battle.addTerrain("05 Hill", 1, 2);
    int height = battle.addTerrain("05 Height", 1, 3);
    int woods = battle.addTerrain("02 Woods", 2, 1, 0, 95);
    int brush = battle.addTerrain("02 Brush", 1, 1, 0, 5);
    int viewer = battle.addUnit(1, battle.hex(5, 2));
    int at(int column) const { return battle.hex(5, column); }
};

TEST(LineOfSight, Table) {
    struct Case {
        const char* what;
        std::function<void(SightMap&)> setUp;
        int targetColumn;
        bool seen;
        int screenColumn = -1;
    };
    // Sight reaches 60 hexes in clear weather, from column 2 to 62, and 5 in fog, from 2 to 7. The
    // adjacent hex behind fails despite its distance because the viewer faces the other way.
    const Case cases[] = {
        {"an adjacent hex", [](SightMap&) {}, 3, true},
        {"an adjacent hex behind", [](SightMap&) {}, 1, false},
        {"60 hexes along in clear weather", [](SightMap&) {}, 62, true},
        {"61 hexes along in clear weather", [](SightMap&) {}, 63, false},
        {"5 hexes along in fog", [](SightMap&) { gameSettings.weather = weatherFog; }, 7, true},
        {"6 hexes along in fog", [](SightMap&) { gameSettings.weather = weatherFog; }, 8, false},
        {"a hill between two level ends", [](SightMap& m) { HexAt(m.at(3)).baseTerrain = m.hill; },
         4, false},
        {"blocking 95 is seen through", [](SightMap& m) { HexAt(m.at(5)).overlay[0] = m.woods; }, 8,
         true},
        {"blocking 100 is not",
         [](SightMap& m) {
             HexAt(m.at(5)).overlay[0] = m.woods;
             // 95 + 5 = 100, which is enough to close the line.
             HexAt(m.at(8)).overlay[0] = m.brush;  // the target hex counts too
         },
         8, false},
        {"a unit in between at the target's level is a screen",
         [](SightMap& m) {
             // Both units stand in the way, and the one reported is the first met from the viewer.
             // A screen does not close the line: the target is still seen.
             m.battle.addUnit(2, m.at(4));
             m.battle.addUnit(2, m.at(6));
         },
         8, true, 4},
        {"no screen for a viewer above the target",
         [](SightMap& m) {
             // From elevation 2 the viewer looks over the unit in between, so no screen is
             // reported.
             HexAt(m.at(2)).baseTerrain = m.hill;
             m.battle.addUnit(2, m.at(4));
         },
         8, true},
        {"a low viewer behind a rise near itself",
         [](SightMap& m) {
             // The rise of 2 stands right before the low viewer and hides even the higher target
             // of 3.
             HexAt(m.at(3)).baseTerrain = m.hill;
             HexAt(m.at(8)).baseTerrain = m.height;
         },
         8, false},
        {"a low viewer below a rise near the target",
         [](SightMap& m) {
             // The same rise and target as in the case before, but the rise now stands next to the
             // target and the line passes. Its place on the line decides.
             HexAt(m.at(7)).baseTerrain = m.hill;
             HexAt(m.at(8)).baseTerrain = m.height;
         },
         8, true},
        {"a high viewer over a drop near the target",
         [](SightMap& m) {
             // The high ground runs on to column 6, past the middle of the line from 2 to 8, and
             // hides the low target. In the next case only the viewer's own hex is high, and the
             // same target is seen.
             for (int c = 2; c <= 6; ++c) {
                 HexAt(m.at(c)).baseTerrain = m.height;
             }
         },
         8, false},
        {"a high viewer over a drop near itself",
         [](SightMap& m) { HexAt(m.at(2)).baseTerrain = m.height; }, 8, true},
    };
    for (const Case& c : cases) {
        SightMap map;
        c.setUp(map);
        // A value no case expects, so the function must write -1 itself when there is no screen,
        // also when it returns false.
        int screen = 99;
        EXPECT_EQ(HasLineOfSight(map.viewer, -1, map.at(c.targetColumn), screen), c.seen) << c.what;
        EXPECT_EQ(screen, c.screenColumn < 0 ? -1 : map.at(c.screenColumn)) << c.what;
    }
}

TEST(LineOfSight, MarksOnlyTheLastLineExamined) {
    SightMap map;
    int screen = 0;
    const int target = map.battle.addUnit(2, map.battle.hex(9, 12));
    ASSERT_TRUE(HasLineOfSight(map.viewer, target, -1, screen));
    std::vector<int> first = mapDisplay.losHexes;
    // This second line must wipe the marks of the first. The viewer's own hex is expected
    // unmarked, because a hex line leaves out its start.
    ASSERT_TRUE(HasLineOfSight(map.viewer, -1, map.battle.hex(1, 9), screen));
    std::vector<int> line;
    GetHexLine(map.at(2), map.battle.hex(1, 9), line);
    EXPECT_EQ(mapDisplay.losHexes, line);
    for (int h = 0; h < mapDisplay.hexCount; ++h) {
        const bool onLine = std::find(line.begin(), line.end(), h) != line.end();
        EXPECT_EQ(HexAt(h).losMark, onLine ? 1 : 0) << h;
    }
    // A test that ends before the walk leaves the marks alone.
    ASSERT_FALSE(HasLineOfSight(map.viewer, -1, map.at(1), screen));
    EXPECT_EQ(mapDisplay.losHexes, line);
}

// The hexes marked on the map, in index order.
std::vector<int> MarkedHexes() {
    std::vector<int> marked;
    for (int h = 0; h < mapDisplay.hexCount; ++h) {
        if (HexAt(h).losMark != 0) {
            marked.push_back(h);
        }
    }
    return marked;
}

TEST(LineOfSight, SpottingLeavesTheMarksOfItsLastTest) {
    SightMap map;
    map.battle.addUnit(2, map.battle.hex(2, 9));
    const int lastEnemy = map.battle.addUnit(2, map.battle.hex(8, 12));
    const int lastUnit = map.battle.addUnit(1, map.battle.hex(6, 4));
    // The last test is the last enemy's look at the last unit on the map; a height in the
    // middle of that line stops it part-way.
    std::vector<int> line;
    GetHexLine(UnitAt(lastEnemy).hexIndex, UnitAt(lastUnit).hexIndex, line);
    // At least one hex has to follow line[3], otherwise a line stopped there would look the same
    // as a full one.
    ASSERT_GT(line.size(), 4u);
    HexAt(line[3]).baseTerrain = map.height;
    UpdateSpottingFlags();
    // losHexes holds the whole line, but the marks go only as far as the walk did: four hexes, up
    // to and including the one that blocks.
    EXPECT_EQ(mapDisplay.losHexes, line);
    std::vector<int> expected(line.begin(), line.begin() + 4);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(MarkedHexes(), expected);
}

TEST(LineOfSight, RefusesAnUnknownWeather) {
    SightMap map;
    // The random battles below draw weather from 0 to 5; 9 has no sight range, and the call must
    // throw instead of giving an answer.
    gameSettings.weather = 9;
    int screen = 0;
    EXPECT_THROW(HasLineOfSight(map.viewer, -1, map.at(8), screen), std::out_of_range);
}

// Two units that cannot see each other (fog, far apart) unless they are placed close.
TEST(SpottingFlags, TruthTable) {
    struct Case {
        int computerSides;
        int activeSide;
        int always;
        bool inSight;
        int westSpotted, westVisible, eastSpotted, eastVisible;
    };
    // Out of sight, a side's units are visible but not spotted while that side is on the move and
    // not played by the computer. ComputerSides 1 or 2 names the computer's side, 3 leaves both
    // sides to players, and 4 shows both. Being in sight or visibilityAlways sets all four flags.
    const Case cases[] = {
        {4, 1, 0, false, 0, 1, 0, 1}, {1, 2, 0, false, 0, 0, 0, 1}, {1, 1, 0, false, 0, 0, 0, 0},
        {2, 1, 0, false, 0, 1, 0, 0}, {2, 2, 0, false, 0, 0, 0, 0}, {3, 1, 0, false, 0, 1, 0, 0},
        {3, 2, 0, false, 0, 0, 0, 1}, {3, 1, 0, true, 1, 1, 1, 1},  {3, 1, 1, false, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        gameSettings.weather = weatherFog;
        gameSettings.ComputerSides = c.computerSides;
        gameSettings.visibilityAlways = c.always;
        ActiveSide = c.activeSide;
        const int west = battle.addUnit(1, battle.hex(4, 2));
        // Column 5 is 3 hexes away, within the 5 of fog; column 13 is 11 away and beyond it.
        const int east = battle.addUnit(2, battle.hex(4, c.inSight ? 5 : 13));
        UpdateSpottingFlags();
        const auto& w = UnitAt(west);
        const auto& e = UnitAt(east);
        EXPECT_EQ((std::array<int, 4>{w.spotted, w.visible, e.spotted, e.visible}),
                  (std::array<int, 4>{c.westSpotted, c.westVisible, c.eastSpotted, c.eastVisible}))
            << "computer " << c.computerSides << " active " << c.activeSide << " always "
            << c.always << " in sight " << c.inSight;
    }
}

TEST(SpottingFlags, AViewerFacingAwayStillSpotsAndKeepsItsFacing) {
    BattleFixture battle(16, 9);
    const int west = battle.addUnit(1, battle.hex(4, 2));
    const int east = battle.addUnit(2, battle.hex(4, 6));
    const int eliminated = battle.addUnit(2, battle.hex(7, 7));
    UnitAt(eliminated).status = statusEliminated;
    // A plain line of sight test refuses a target behind the viewer, so spotting has to look past
    // the facing, and it must not leave a unit turned round.
    UnitAt(east).facing = 0;  // faces away from the West unit
    UnitAt(west).facing = 1;
    UpdateSpottingFlags();
    EXPECT_EQ(UnitAt(west).spotted, 1);
    EXPECT_EQ(UnitAt(east).spotted, 1);
    EXPECT_EQ(UnitAt(east).facing, 0);
    EXPECT_EQ(UnitAt(west).facing, 1);
    EXPECT_EQ(UnitAt(eliminated).spotted, 0);
}

TEST(SpottingFlags, ASideWithoutUnitsOnTheMapShowsEverything) {
    BattleFixture battle(16, 9);
    const int west = battle.addUnit(1, battle.hex(4, 2));
    const int pending = battle.addUnit(2, battle.hex(4, 13));
    UnitAt(pending).status = statusNotArrived;
    UpdateSpottingFlags();
    EXPECT_EQ(UnitAt(west).spotted, 1);
    // Side 2 has nobody on the map to look, so West counts as spotted, and even the unit that has
    // not arrived is set visible.
    EXPECT_EQ(UnitAt(pending).visible, 1);
}

TEST(InfoHidden, TruthTable) {
    struct Case {
        const char* what;
        int fog, battleState, computerSides, activeSide;
        int side, status, meleeCount;
        bool byGroup;
        bool hidden;
    };
    // The sixth row is the plain hidden case. Each of the first five changes one of its values,
    // and that alone reveals the unit: fog 0, battle state 0, computer sides 4, status 0 or melee
    // count 1. The eighth hides a unit although its side is on the move, because the computer
    // plays that side.
    const Case cases[] = {
        {"fog of war off", 0, 1, 3, 1, 2, 1, 0, false, false},
        {"battle over", 1, 0, 3, 1, 2, 1, 0, false, false},
        {"computer plays both sides", 1, 1, 4, 1, 2, 1, 0, false, false},
        {"an eliminated unit", 1, 1, 3, 1, 2, 0, 0, false, false},
        {"a unit that fought", 1, 1, 3, 1, 2, 1, 1, false, false},
        {"a unit of the side not on the move", 1, 1, 3, 1, 2, 1, 0, false, true},
        {"a unit of the side on the move", 1, 1, 3, 1, 1, 1, 0, false, false},
        {"the side on the move is the computer's", 1, 1, 1, 1, 1, 1, 0, false, true},
        {"a group of the side on the move", 1, 1, 3, 2, 2, 1, 0, true, false},
        {"a group of the other side", 1, 1, 3, 1, 2, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        gameSettings.fogOfWar = c.fog;
        gameSettings.BattleState = c.battleState;
        gameSettings.ComputerSides = c.computerSides;
        ActiveSide = c.activeSide;
        const int group = battle.addGroup(c.side);
        const int unit = battle.addUnit(c.side, battle.hex(4, 4), group);
        UnitAt(unit).status = c.status;
        UnitAt(unit).meleeCount = c.meleeCount;
        // With -1 for the unit, the answer goes by the side of the group.
        EXPECT_EQ(IsInfoHidden(c.byGroup ? -1 : unit, group), c.hidden) << c.what;
    }
    BattleFixture battle(16, 9);
    gameSettings.fogOfWar = 1;
    // Neither -1 nor 5 names a group that was added here, and both must answer hidden.
    EXPECT_TRUE(IsInfoHidden(-1, -1));
    EXPECT_TRUE(IsInfoHidden(-1, 5));
}

}  // namespace

namespace spotting_after_moves {

// What a spotting pass leaves behind: two flags per unit in list order, the last line and the
// marks. The defaulted == compares every member, so a field added here joins the check, provided
// Take fills it.
struct Snapshot {
    std::vector<std::array<int, 2>> flags;
    std::vector<int> losHexes;
    std::vector<int> marked;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    Snapshot s;
    for (const unit_struct& u : unitList) {
        s.flags.push_back({u.spotted, u.visible});
    }
    s.losHexes = mapDisplay.losHexes;
    s.marked = MarkedHexes();
    return s;
}

// Random battles on random maps of hills, woods and heights; after each random change (mostly
// a unit's move, also eliminations, returns, weather, terrain and the viewing side) the spotting
// kept from the last call must equal a search of every pair afresh.
TEST(SpottingFlags, KeptSightEqualsAFullSearchAfterRandomMoves) {
    // The fixed seed repeats the same battles on each run. How uniform_int_distribution uses the
    // generator is up to the standard library, so another library may play different ones.
    std::mt19937 rng(20261215);
    const auto draw = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    int checks = 0;
    for (int battleNo = 0; battleNo < 6; ++battleNo) {
        const int columns = draw(16, 70);
        const int rows = draw(9, 40);
        BattleFixture battle(columns, rows);
        const int terrains[] = {
            BattleFixture::kOpen,
            battle.addTerrain("05 Hill", 1, 2),
            battle.addTerrain("05 Height", 1, 3),
            battle.addTerrain("01 Low", 1, 0),
        };
        // Moderate values make the sum along a line matter: two woods give 80 and are seen
        // through, three give 120 and close it.
        const int woods = battle.addTerrain("02 Woods", 2, 1, 0, 40);
        const int brush = battle.addTerrain("02 Brush", 1, 1, 0, 15);
        const int hexes = columns * rows;
        const auto reshape = [&](int h) {
            // About one hex in four gets hill, height or low ground. Woods and brush each cover
            // about one in ten, and 0 empties the overlay slot.
            HexAt(h).baseTerrain = terrains[draw(0, 3) == 0 ? draw(1, 3) : 0];
            const int cover = draw(0, 9);
            HexAt(h).overlay[0] = cover == 0 ? woods : cover == 1 ? brush : 0;
        };
        for (int h = 0; h < hexes; ++h) {
            reshape(h);
        }
        const auto emptyHex = [&] {
            // Steps on from an occupied hex and wraps at the end of the map. A free hex turns up
            // because the smallest map has 16 * 9 = 144 hexes and at most 50 units stand on it.
            int h = draw(0, hexes - 1);
            while (HexAt(h).unitIndex >= 0) {
                h = (h + 1) % hexes;
            }
            return h;
        };
        const int units = draw(4, 50);
        for (int i = 0; i < units; ++i) {
            battle.addUnit(draw(1, 2), emptyHex());
        }
        gameSettings.weather = draw(0, 5);
        for (int step = 0; step < 600; ++step) {
            const int unit = draw(0, units - 1);
            unit_struct& u = UnitAt(unit);
            // Values 0 to 4 pick a special change, the others a move. A 1 for a unit still on the
            // map becomes a move too; for a unit off the map, 0 or anything from 5 up changes
            // nothing, and the step is still checked.
            const int what = draw(0, 39);
            if (what == 0 && IsOnMap(u)) {
                battle.eliminate(unit);
            } else if (what == 1 && !IsOnMap(u)) {
                u.status = statusReady;
                battle.moveUnit(unit, emptyHex());
            } else if (what == 2) {
                gameSettings.weather = draw(0, 5);
            } else if (what == 3) {
                // Like weather and sides, terrain is written straight into the state with no call
                // to report it, so UpdateSpottingFlags has to notice by itself that kept sight no
                // longer holds.
                reshape(draw(0, hexes - 1));
            } else if (what == 4) {
                ActiveSide = draw(1, 2);
                gameSettings.ComputerSides = draw(0, 4);
                gameSettings.visibilityAlways = draw(0, 5) == 0 ? 1 : 0;
            } else if (IsOnMap(u)) {
                battle.moveUnit(unit, emptyHex());
            }
            UpdateSpottingFlags();
            // Both functions write the same flags and marks, so the kept result has to be copied
            // before the full search overwrites it.
            const Snapshot kept = Take();
            UpdateSpottingFlagsByFullSearch();
            ASSERT_EQ(kept, Take()) << "battle " << battleNo << " step " << step;
            ++checks;
        }
    }
    // 6 battles of 600 steps each; it has to change together with the loop bounds.
    EXPECT_EQ(checks, 3600);
}

}  // namespace spotting_after_moves
