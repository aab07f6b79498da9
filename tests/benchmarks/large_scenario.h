/*
 * Builds an in-memory scenario of chosen size for the loading benchmarks. The map and its single
 * terrain come first, then each side's groups followed by its units, and last the map texts.
 * Records refer to each other by list index, and each hex also holds the index of its unit and
 * text, so the order of the appends decides every link. The content depends on the two arguments
 * alone, so equal arguments give equal battles.
 */
#pragma once

#include "scenario/record_operations.h"
#include "scenario/editor_data.h"

#include <string>

namespace bench {

// A valid battle on the largest map: unitsPerSide units a side packed into columns from each
// edge, in groups of 60 with a leader each, and mapTexts long map texts; with 6000 units a side
// and 13000 texts its file is about 2.5 MB.
inline cwr::EditorBattle LargeScenario(int unitsPerSide, int mapTexts) {
    constexpr int kColumns = 160;
    constexpr int kRows = 90;
    constexpr int kGroupSize = 60;
    cwr::EditorBattle b;
    b.battleName = "Large Field";
    b.battleIcon = "field.bmp";
    b.maxTurns = 20;
    b.initiativeSide = 1;
    b.weatherCode = 0;
    b.breakPoint = {30, 30};
    b.factionName = {"Westmen", "Eastfolk"};
    b.factionColourIndex = {1, 3};
    b.mapColumns = kColumns;
    b.mapRows = kRows;
    b.ViewOrigin = 0;
    b.ZoomLevel = 1;
    b.hexList.assign(kColumns * kRows, cwr::EmptyHex(0));
    scenario::tecdefs_struct open;
    open.displayText = "Open";
    open.elevation = 1;
    open.moveCost = 1;
    b.terrainDefList = {open};

    for (int side = 1; side <= 2; ++side) {
        // Rounds up so that a partly filled last group is counted: 200 units make 4 groups, the
        // last of 20. Side 2 then starts at group 4, which is why firstGroup is read before the
        // groups are added.
        const int groups = (unitsPerSide + kGroupSize - 1) / kGroupSize;
        const int firstGroup = static_cast<int>(b.battleGroupList.size());
        for (int g = 0; g < groups; ++g) {
            cwr::btlgroups_struct group;
            group.name = "Group " + std::to_string(firstGroup + g);
            group.side = side;
            group.breakPoint = 30;
            group.formation = {2, 3, 6, 1, 0, 0, 0, 0, 0};
            group.iconFile = "flag.bmp";
            b.battleGroupList.push_back(group);
        }
        for (int i = 0; i < unitsPerSide; ++i) {
            // Column by column from the side's own edge.
            const int column = side == 1 ? i / kRows : kColumns - 1 - i / kRows;
            // For side 2, unit 95 stands in column 158, row 5, which is hex 5 * 160 + 158 = 958.
            // Above 7200 units a side (80 full columns) the two sides would overlap.
            const int hex = (i % kRows) * kColumns + column;
            cwr::unit_struct u;
            u.name = "Unit " + std::to_string(side) + "-" + std::to_string(i);
            u.side = side;
            u.battleGroup = firstGroup + i / kGroupSize;
            u.hexIndex = hex;
            u.activationTurn = i % 50 == 49 ? 3 : 1;
            u.unitType = 1;
            u.troopClass = 2;
            u.strength = 20;
            u.morale = 60;
            u.combatWeapon = 3;
            u.armour = 1;
            u.shield = 1;
            u.actionPoints = 8;
            u.victoryValue = 2;
            // The first unit of each 60 leads its group, and only leaders get a command range.
            u.isGroupLeader = i % kGroupSize == 0 ? 1 : 0;
            u.commandRange = u.isGroupLeader != 0 ? 6 : 0;
            u.facing = (i / 7) % 2;
            u.personalitySymbol = -1;
            // The list's size before the append is the index this unit is about to take.
            b.hexList[static_cast<std::size_t>(hex)].unitIndex =
                static_cast<int>(b.unitList.size());
            b.unitList.push_back(u);
        }
    }
    for (int t = 0; t < mapTexts; ++t) {
        cwr::mapText_struct text;
        // 7 and 14400 share no factor, so the first 14400 texts fall on different hexes.
        text.hexIndex = (t * 7) % (kColumns * kRows);
        text.text = "A long label for the map, number " + std::to_string(t) + " of many here";
        text.fontName = "A Font Name Of Some Length, Regular";
        text.colour = 0x112233;
        text.fontSize = {8, 10, 12};
        text.levelFlags = {1, 1, 0};
        // If texts share a hex, the hex keeps the index of the first; the later ones are still
        // added to the list.
        if (b.hexList[static_cast<std::size_t>(text.hexIndex)].mapTextIndex < 0) {
            b.hexList[static_cast<std::size_t>(text.hexIndex)].mapTextIndex = t;
        }
        b.mapTextList.push_back(text);
    }
    return b;
}

}  // namespace bench
