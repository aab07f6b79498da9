#pragma once

#include "battle/state/battle_records.h"

#include <string>

namespace support {

// A battle built in the globals for one test: a map of columns x rows whose hexes hold the
// open terrain (code 0, cost 1, elevation 1) and nothing else, the equipment tables, side names
// "West" and "East", clear weather. Everything is cleared again when the fixture goes.
class BattleFixture {
public:
    BattleFixture(int columns, int rows);
    ~BattleFixture();
    BattleFixture(const BattleFixture&) = delete;
    BattleFixture& operator=(const BattleFixture&) = delete;

    static constexpr int kOpen = 0;

    int hex(int row, int column) const { return row * m_columns + column; }

    // A terrain entry and its symbol name; returns its code.
    int addTerrain(const std::string& symbolName, int moveCost, int elevation = 1,
                   int defenceModifier = 0, int losBlocking = 0, int moraleModifier = 0);
    // A Ready infantry unit in open order, strength 20 and morale 60, placed on the hex.
    int addUnit(int side, int hex, int group = -1);
    // A battle group of the side; add members with join().
    int addGroup(int side);
    // Puts the unit into the group's members (in order) and sets its battleGroup.
    void join(int unit, int group);
    // Makes the unit its group's leader and every member's commanding leader.
    void makeLeader(int unit);
    // A structure of the side on the hex.
    int addStructure(int side, int hex, int moveCost = 1, int supplyLevel = 0);
    // Moves a unit to another hex, keeping the hexes' unitIndex right.
    void moveUnit(int unit, int hex);
    // Takes a unit off the map as an elimination does: status 0 and its hex emptied.
    void eliminate(int unit);
    // Makes the unit a reinforcement of the turn as a loaded battle holds it: not yet arrived,
    // its arrival hex kept in hexIndex and named by no hex.
    void makeWaiting(int unit, int activationTurn);

private:
    int m_columns;
};

// Builds the combat and equipment tables once for the test program (the icons are absent).
void EnsureEquipmentTables();

}  // namespace support
