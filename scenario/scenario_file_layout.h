#pragma once

#include "scenario/binary_io.h"
#include "scenario/editor_data.h"

namespace cwr::layout {

// Field orders of the scenario file, shared by its reader and its writer. Each visits the
// record's fields in file order; Record may be const.

// The 23 words that follow a unit's name in every version.
template <typename Unit, typename Visit>
void UnitWords(Unit& u, Visit visit) {
    for (auto* word :
         {&u.symbolIndex,     &u.activationTurn,    &u.side,           &u.battleGroup,
          &u.unitType,        &u.troopClass,        &u.strength,       &u.morale,
          &u.combatWeapon,    &u.missileWeapon,     &u.missileAmmo,    &u.armour,
          &u.shield,          &u.isGroupLeader,     &u.commandRange,   &u.commandRating,
          &u.actionPoints,    &u.victoryValue,      &u.hexIndex,       &u.supplyLevel,
          &u.ferociousAttack, &u.missileProtection, &u.startsDisrupted}) {
        visit(*word);
    }
}

// The corrections both programs make to a unit's words as read: a strength above 20 becomes
// 20, ammunition below 0 becomes 0 and above 4 becomes 3.
template <typename Unit>
void CorrectUnitAsRead(Unit& u) {
    if (u.strength > 20) {
        u.strength = 20;
    }
    if (u.missileAmmo < 0) {
        u.missileAmmo = 0;
    } else if (u.missileAmmo > 4) {
        u.missileAmmo = 3;
    }
}

// The nine words after a structure's name: defenceModifier comes before elevation.
template <typename Structure, typename Visit>
void StructureWords(Structure& s, Visit visit) {
    for (auto* word : {&s.symbolIndex, &s.side, &s.reserved1, &s.supplyLevel, &s.reserved2,
                       &s.hexIndex, &s.moveCost, &s.defenceModifier, &s.elevation}) {
        visit(*word);
    }
}

// The 14 stored words of a hex: the structure index comes before the unit index.
template <typename Hex, typename Visit>
void HexWords(Hex& h, Visit visit) {
    visit(h.baseTerrain);
    for (auto& layer : h.overlay) {
        visit(layer);
    }
    for (auto* word : {&h.structureIndex, &h.unitIndex, &h.mapTextIndex, &h.objectiveIndex,
                       &h.reinforcementMarker, &h.caltropsSymbol, &h.stakesSymbol}) {
        visit(*word);
    }
}

// The words of a battle group between releaseProximity (or releaseMorale) and iconFile.
template <typename Group, typename Visit>
void GroupTailWords(Group& g, Visit visit) {
    visit(g.breakPoint);
    for (auto& entry : g.formation) {
        visit(entry);
    }
    visit(g.disorganized);
    visit(g.randomizeStrengths);
}

inline constexpr int maxStringLength = 1023;

// One map text in file order: hex, text, font, colour, three sizes, three level flags, style.
template <typename MapText>
void ReadMapText(scenario::BinaryReader& in, MapText& t) {
    t.hexIndex = scenario::ReadInt16(in);
    t.text = scenario::ReadCString(in, maxStringLength);
    t.fontName = scenario::ReadCString(in, maxStringLength);
    t.colour = static_cast<int>(scenario::ReadColour(in));
    for (std::uint8_t& size : t.fontSize) {
        in.readByte(size);
    }
    for (std::uint8_t& flag : t.levelFlags) {
        in.readByte(flag);
    }
    in.readByte(t.style);
}

// Smallest stored size of each record, for checking counts against the bytes left.
inline constexpr std::size_t unitBytesBefore300 = 1 + 23 * 2;
inline constexpr std::size_t structureBytes = 1 + 9 * 2;
inline constexpr std::size_t objectiveBytes = 1 + 3 * 2;
inline constexpr std::size_t hexBytes = 14 * 2;
inline constexpr std::size_t mapTextBytes = 2 + 1 + 1 + 4 + 3 + 3 + 1;
inline constexpr std::size_t terrainEntryBytesBefore300 = 1 + 4 * 2;
inline constexpr std::size_t groupBytesBefore303 = 1 + 3 * 2 + 13 * 2;

}  // namespace cwr::layout
