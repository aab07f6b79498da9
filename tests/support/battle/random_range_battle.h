/*
 * Builds a whole random battle in its constructor from the caller's generator. The map size is
 * drawn while the members are initialised, then the body draws terrain, units and weather into the
 * global battle records. The same generator state and sizes repeat the same battle, so adding or
 * reordering a draw changes all that follow it.
 */
#pragma once

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"

#include <random>

namespace support {

// The bounds a random battle's map and army are drawn within.
struct RandomRangeSizes {
    int fewestColumns = 10;
    int mostColumns = 40;
    int fewestRows = 8;
    int mostRows = 30;
    int mostUnits = 40;
};

// A random map of dear, steep and impassable ground crowded with units of both sides in every
// formation and state.
struct RandomRangeBattle {
    using Sizes = RandomRangeSizes;

    // Held by reference: the caller's generator moves on with each draw and must outlive this
    // object.
    std::mt19937& rng;
    Sizes sizes;
    // Members initialise in declaration order: rng and sizes must stand above columns and rows,
    // and those above battle, which is built from them.
    int columns = draw(sizes.fewestColumns, sizes.mostColumns);
    int rows = draw(sizes.fewestRows, sizes.mostRows);
    BattleFixture battle{columns, rows};
    RecordingWindow window;
    int units = 0;

    // Both ends are included, and low must not exceed high.
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    explicit RandomRangeBattle(std::mt19937& random, Sizes chosen = {})
        : rng(random), sizes(chosen) {
        using namespace yrk;
        const int terrains[] = {BattleFixture::kOpen,
                                battle.addTerrain("02 Scrub", 3),
                                battle.addTerrain("05 Hill", 1, 2),
                                battle.addTerrain("05 Crag", 1, 3),
                                battle.addTerrain("01 Lake", 0),
                                battle.addTerrain("02 Marsh", 2, 0)};
        const int hexes = columns * rows;
        for (int h = 0; h < hexes; ++h) {
            // Two hexes in three stay open; the rest take one of the five added terrains.
            HexAt(h).baseTerrain = terrains[draw(0, 2) == 0 ? draw(1, 5) : 0];
            HexAt(h).wreckSymbol = draw(0, 20) == 0 ? 1 : 0;
        }
        units = draw(2, sizes.mostUnits);
        for (int i = 0; i < units; ++i) {
            int hex = draw(0, hexes - 1);
            // Steps to the next free hex, wrapping at the end of the map. It ends only while a hex
            // is free, so mostUnits must not exceed the smallest map: by default 40 units on at
            // least 80 hexes. Terrain is not looked at, so units may stand on impassable ground.
            while (HexAt(hex).unitIndex >= 0) {
                hex = (hex + 1) % hexes;
            }
            unit_struct& u = UnitAt(battle.addUnit(draw(1, 2), hex));
            u.battleGroup = -1;
            u.formation = draw(0, 8);
            u.facing = draw(0, 1);
            u.status = draw(1, 4);
            u.fatigue = draw(0, 4);
            u.hasMoved = draw(0, 1);
            u.startedInEnemyZoc = draw(0, 3) == 0 ? 1 : 0;
            u.actionPointsLeft = draw(0, 14);
            u.unitType = draw(1, 3);
            // Drawn apart from the group, so a unit can be a leader while its battleGroup is -1.
            u.isGroupLeader = draw(0, 5) == 0 ? 1 : 0;
        }
        gameSettings.weather = draw(0, 5);
    }
};

}  // namespace support
