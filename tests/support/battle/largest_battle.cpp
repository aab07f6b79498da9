/*
 * Fills a fresh fixture in a fixed order, terrain, then groups with their units and leaders, then
 * the global turn state and settings, and hands the fixture to the caller. Nothing is drawn at
 * random, so each call builds the same layout.
 */
#include "tests/support/battle/largest_battle.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"

namespace support {

using namespace yrk;

std::unique_ptr<BattleFixture> LargestBattle() {
    auto battle = std::make_unique<BattleFixture>(160, 90);
    const int woods = battle->addTerrain("02 Woods", 2, 1, 1, 30);
    // A step of 7 over the 14400 hexes puts woods on 2058 of them.
    for (int h = 0; h < 160 * 90; h += 7) {
        HexAt(h).overlay[0] = woods;
    }
    for (int side = 1; side <= 2; ++side) {
        const int firstColumn = side == 1 ? 30 : 100;
        for (int g = 0; g < 20; ++g) {
            const int group = battle->addGroup(side);
            GroupAt(group).disposition = g % 2 == 0 ? 1 : 2;
            for (int i = 0; i < 10; ++i) {
                // Group g takes rows 5 + 4g and 6 + 4g, so groups never share a hex; the last ends
                // at row 82 of 90 and column 127 of 160.
                const int unit = battle->addUnit(
                    side, battle->hex(5 + 4 * g + i % 2, firstColumn + 3 * i), group);
                if (i % 3 == 0) {
                    UnitAt(unit).missileWeapon = 5;
                    UnitAt(unit).missileAmmo = 20;
                }
            }
            battle->makeLeader(GroupAt(group).members.front());
        }
    }
    CurrentTurn = 1;
    TurnSegment = 1;
    LastTurn = 30;
    FirstSide = 1;
    ActiveSide = 1;
    SelectedUnit = -1;
    // Starts from a default state, so nothing carries over in this global from an earlier battle.
    aiTurnState = aiTurnState_struct();
    SetDefaultStandingOrders();
    // Sides count from 1, so entry 0 is filler.
    gameSettings.breakPoint = {0, 30, 30};
    gameSettings.armyMoraleAtStart = {0, 60, 60};
    gameSettings.BattleState = 1;
    return battle;
}

}  // namespace support
