/*
 * Writes scenario and chart files field by field, so that tests can compare or load layouts of
 * chosen versions. ByteBuilder appends primitive values and returns itself for chaining; the two
 * file functions call it in exact file order. The bytes carry no field tags, so one misplaced or
 * missing call shifts everything after it.
 */
#include "tests/support/scenario/scenario_bytes.h"

namespace scenario {

// Stands in the namespace of the entry's type because GoogleTest finds PrintTo by
// argument-dependent lookup; elsewhere failures would show raw bytes.
void PrintTo(const tecdefs_struct& entry, std::ostream* out) {
    *out << '"' << entry.displayText << "\" " << entry.elevation << ' ' << entry.moveCost << ' '
         << entry.defenceModifier << ' ' << entry.losBlocking << ' ' << entry.moraleModifier;
}

}  // namespace scenario

namespace support {

// High byte first: 300 becomes 01 2C and -1 becomes FF FF. Bits above the low 16 are dropped
// without notice.
ByteBuilder& ByteBuilder::word(int value) {
    m_bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    return *this;
}

// A zero byte ends the text and no length is written, so a value that itself holds a zero would
// read as ending there.
ByteBuilder& ByteBuilder::text(const std::string& value) {
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    m_bytes.push_back(0);
    return *this;
}

ByteBuilder& ByteBuilder::byte(int value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    return *this;
}

// Four bytes, highest first: 0x00112233 becomes 00 11 22 33. The shift must be signed, as the loop
// ends when it reaches -8.
ByteBuilder& ByteBuilder::colour(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        m_bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    return *this;
}

ByteBuilder& ByteBuilder::words(std::initializer_list<int> values) {
    for (int value : values) {
        word(value);
    }
    return *this;
}

std::vector<std::uint8_t> ChartFileBytes(const std::vector<scenario::tecdefs_struct>& entries,
                                         int version) {
    ByteBuilder b;
    b.word(version).word(static_cast<int>(entries.size()));
    for (const scenario::tecdefs_struct& e : entries) {
        b.text(e.displayText).words({e.elevation, e.moveCost, e.defenceModifier, e.losBlocking});
        // The morale word closes the entry, so an entry takes its text, the ending zero and 10
        // bytes from 300 on, 8 below.
        if (version >= 300) {
            b.word(e.moraleModifier);
        }
    }
    return b.bytes();
}

std::vector<std::uint8_t> ScenarioBytesOfVersion(const cwr::EditorBattle& b, int version,
                                                 const std::vector<std::string>& legacyGroupNames) {
    ByteBuilder f;
    f.word(version).word(b.saveCount).text(b.battleName).text(b.battleIcon).word(b.maxTurns);
    // These three counts stand together ahead of their lists; map texts, terrain definitions and
    // groups have theirs directly before the list.
    f.words({static_cast<int>(b.unitList.size()), static_cast<int>(b.structureList.size()),
             static_cast<int>(b.objectiveList.size())});
    f.words({b.initiativeSide, b.weatherCode, b.breakPoint[0], b.breakPoint[1],
             b.leaderReplacement[0], b.leaderReplacement[1]});
    f.text(b.factionName[0]).text(b.factionName[1]);
    // No count goes before the history lines, so a reader has to know their number beforehand.
    for (const std::string& line : b.historyText) {
        f.text(line);
    }
    // Written for every version; with the default empty list it is a single zero word.
    f.word(static_cast<int>(legacyGroupNames.size()));
    for (const std::string& name : legacyGroupNames) {
        f.text(name);
    }
    for (const cwr::unit_struct& u : b.unitList) {
        f.text(u.name);
        f.words({u.symbolIndex,     u.activationTurn,    u.side,           u.battleGroup,
                 u.unitType,        u.troopClass,        u.strength,       u.morale,
                 u.combatWeapon,    u.missileWeapon,     u.missileAmmo,    u.armour,
                 u.shield,          u.isGroupLeader,     u.commandRange,   u.commandRating,
                 u.actionPoints,    u.victoryValue,      u.hexIndex,       u.supplyLevel,
                 u.ferociousAttack, u.missileProtection, u.startsDisrupted});
        if (version >= 300) {
            f.words({u.facing, u.personalitySymbol});
        }
        // From 301 on a unit ends with one more word, written as 0 whatever the battle holds.
        if (version >= 301) {
            f.word(0);
        }
    }
    for (const cwr::base_struct& s : b.structureList) {
        f.text(s.name);
        f.words({s.symbolIndex, s.side, s.reserved1, s.supplyLevel, s.reserved2, s.hexIndex,
                 s.moveCost, s.defenceModifier, s.elevation});
    }
    for (const cwr::VPts_struct& o : b.objectiveList) {
        f.text(o.name).words({o.hexIndex, o.markerSymbol, o.points});
    }
    // Columns and rows are the only size given for the hexes that follow, so hexList has to hold
    // columns times rows entries.
    f.text(b.terrainSetName).text(b.unitSetName).byte(0).word(b.mapColumns).word(b.mapRows);
    for (const cwr::hextype_struct& h : b.hexList) {
        f.word(h.baseTerrain);
        for (int layer : h.overlay) {
            f.word(layer);
        }
        f.words({h.structureIndex, h.unitIndex, h.mapTextIndex, h.objectiveIndex,
                 h.reinforcementMarker, h.caltropsSymbol, h.stakesSymbol});
    }
    f.word(static_cast<int>(b.mapTextList.size()));
    for (const cwr::mapText_struct& t : b.mapTextList) {
        f.word(t.hexIndex)
            .text(t.text)
            .text(t.fontName)
            .colour(static_cast<std::uint32_t>(t.colour));
        // Font size and level flags go out as single bytes, so only the low 8 bits of each value
        // survive.
        for (int v : t.fontSize) {
            f.byte(v);
        }
        for (int v : t.levelFlags) {
            f.byte(v);
        }
        f.byte(t.style);
    }
    f.byte(0).byte(0).word(b.ViewOrigin).word(b.ZoomLevel).byte(0);
    if (version >= 300) {
        f.text(b.spareString);
    }
    f.word(static_cast<int>(b.terrainDefList.size()));
    for (const scenario::tecdefs_struct& e : b.terrainDefList) {
        f.text(e.displayText).words({e.elevation, e.moveCost, e.defenceModifier, e.losBlocking});
        if (version >= 300) {
            f.word(e.moraleModifier);
        }
    }
    if (version >= 300) {
        f.words({b.factionColourIndex[0], b.factionColourIndex[1]});
    }
    if (version >= 302) {
        f.word(static_cast<int>(b.battleGroupList.size()));
        for (const cwr::btlgroups_struct& g : b.battleGroupList) {
            f.text(g.name).words({g.side, g.disposition, g.releaseMorale});
            // Later versions add fields inside the group, not only at its end: the proximity word
            // of 305 stands before the break point, the icon text of 303 closes the record.
            if (version >= 305) {
                f.word(g.releaseProximity);
            }
            f.word(g.breakPoint);
            for (int v : g.formation) {
                f.word(v);
            }
            f.words({g.disorganized, g.randomizeStrengths});
            if (version >= 303) {
                f.text(g.iconFile);
            }
        }
    }
    return f.bytes();
}

}  // namespace support
