#pragma once

#include "platform/core/raster.h"
#include "scenario/terrain_effects.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace yrk {

// Unit status values.
enum UnitStatus : int {
    statusNotArrived = -1,
    statusEliminated = 0,
    statusReady = 1,
    statusDisrupted = 2,
    statusDisordered = 3,
    statusRouted = 4,
    statusBroken = 5,
};

// Formation codes.
enum FormationCode : int {
    formationNone = 0,
    formationOpenOrder = 1,
    formationCloseOrder = 2,
    formationShieldwall = 3,
    formationSquare = 4,
    formationWedge = 5,
    formationSkirmish = 6,
    formationLimbered = 7,
    formationUnLimbered = 8,
};

// One unit of the battle; its identity is its index in unitList.
struct unit_struct {
    std::string name;
    int symbolIndex = 0;
    int activationTurn = 0;
    int side = 0;
    int hexIndex = 0;
    int segmentStartHex = 0;
    int facing = 0;
    int unitType = 0;
    int troopClass = 0;
    int status = 0;
    int strength = 0;
    int strengthLost = 0;
    int morale = 0;
    int baseMorale = 0;
    int combatWeapon = 0;
    int missileWeapon = 0;
    int missileAmmo = 0;
    int armour = 0;
    int shield = 0;
    int actionPoints = 0;
    int actionPointsLeft = 0;
    int savedActionPoints = 0;
    int hasMoved = 0;
    int shotsThisSegment = 0;
    int isGroupLeader = 0;
    int commandRange = 0;
    int commandRating = 0;
    int victoryValue = 0;
    int battleGroup = -1;
    int formation = 0;
    int savedFormation = 0;
    int formationChanged = 0;
    int supplyLevel = 0;
    int missileProtection = 0;
    int ferociousAttack = 0;
    int startsDisrupted = 0;
    int barding = 0;
    int personalitySymbol = -1;
    int commandingLeader = -1;
    int objectiveHex = -1;
    int fatigue = 0;
    int chargeTarget = 0;
    int fireTarget = 0;
    int underFire = 0;
    int groupChargeTarget = 0;
    int groupFireTarget = 0;
    int rallyAttempts = 0;
    int defenderMark = 0;
    int startedInEnemyZoc = -1;
    int berserkTurns = 0;
    int meleesThisSegment = 0;
    int strengthLostThisSegment = 0;
    int ragingBattle = 0;
    int meleeCount = 0;
    int reservedInt1 = 0;  // kept in saved games
    int spotted = 0;
    int visible = 0;
    int reservedInt2 = 0;  // kept in saved games
    int opportunityFired = 0;
    int reactionFireTaken = 0;
    int sortKey = 0;
    std::vector<int> adjacentEnemies;
    std::vector<int> attackCandidates;
    std::vector<int> attackHexes;  // parallel to attackCandidates
    std::vector<int> chargeTargets;
    std::vector<int> reservedList1;
    std::vector<int> fireTargets;
    std::vector<int> reservedList2;
    int meleeTargetMark = 0;
    std::string reservedText1;
    std::string reservedText2;
};

// One hex of the map: 30 words, index row x columns + column.
struct hextype_struct {
    int baseTerrain = 0;
    std::array<int, 6> overlay{};  // words 1..6
    int unitIndex = 0;
    int structureIndex = 0;
    int mapTextIndex = 0;
    int objectiveIndex = 0;
    int reinforcementMarker = 0;
    int caltropsSymbol = 0;
    int stakesSymbol = 0;
    int reserved14 = 0;
    int losMark = 0;  // written only by HasLineOfSight and the hex-list operations
    int reached = 0;
    int predecessor = 0;
    int pathCost = 0;
    int reserved19 = 0;
    int reserved20 = 0;
    int rangeScratch = 0;  // word 21
    int pathMark = 0;
    int reserved23 = 0;
    std::array<int, 2> zocUnit{};  // words 24 and 25: the unit of side 1 / side 2 exerting it
    int wreckSymbol = 0;
    int reserved27 = 0;
    int displayMark = 0;
    int flashMark = 0;
};

// One battle group; its identity is its index in battleGroupList.
struct btlgroups_struct {
    std::uint8_t hasMembers = 0;
    std::string name;
    std::string iconFile;
    int side = 0;
    int disposition = 0;
    int releaseMorale = 0;
    int releaseProximity = 0;
    std::array<int, 9> formation{};
    int disorganized = 0;
    int randomizeStrengths = 0;
    int breakPoint = 0;
    int startMeanMorale = 0;
    int startStrength = 0;
    int startCohesionPct = 0;
    int startColumnSpan = 0;
    int startRowSpan = 0;
    int dominantType = 0;
    int leaderUnit = -1;
    int GroupState = 0;
    int eliminatedUnits = 0;
    int brokenUnits = 0;
    int routedUnits = 0;
    int steadyUnits = 0;
    int cohesionPct = 0;
    int columnSpan = 0;
    int rowSpan = 0;
    int meanMorale = 0;
    int strengthPct = 0;
    std::array<int, 4> formationOrder{};  // infantry, cavalry, missile, artillery
    int outOfFormationPct = 0;
    std::array<int, 4> armOutOfFormationPct{};
    int canFirePct = 0;
    int canAttackPct = 0;
    int canChargePct = 0;
    int contactPct = 0;
    int reservedInt1 = 0;
    int fatiguedPct = 0;
    int disruptedPct = 0;
    int adjacentPct = 0;
    int GroupLastAction = 0;
    int rallyAttempts = 0;
    int lastRallyTurn = 0;
    int meleesFought = 0;
    int lastFallBackTurn = 0;
    int reservedInt2 = 0;  // kept in saved games
    std::vector<int> members;
    std::vector<int> targets;
    std::vector<int> reservedList;
    platform::Raster icon;
    int advanceOrdered = 0;
    int holding = 0;
};

// A structure on the map; its identity is its index in structureList.
struct base_struct {
    std::string name;
    int symbolIndex = 0;
    int side = 0;
    int unsetWord = 0;
    int supplyLevel = 0;
    int zeroWord = 0;
    int hexIndex = 0;
    int moveCost = 0;
    int elevation = 0;
    int defenceModifier = 0;
    int reserved1 = 0;
    int reserved2 = 0;
};

// A victory objective; element 0 of objectiveList is the battle's terrain objective.
struct VPts_struct {
    int hexIndex = 0;
    std::string name;  // at most 27 characters
    int markerSymbol = 0;
    int points = 0;
    int objectiveState = 0;
    int occupant = -1;
    int holderSide = 0;
    int holderGroup = -1;
    std::array<int, 3> unitsNear{};      // by side, element 0 unused
    std::array<int, 3> adjacentCount{};  // by side, element 0 unused
    std::vector<int> adjacentUnits;
};

// A label drawn on the map.
struct mapText_struct {
    int hexIndex = 0;
    std::string text;
    std::string fontName;
    int colour = 0;
    std::array<std::uint8_t, 3> fontSize{};
    std::array<std::uint8_t, 3> levelFlags{};
    std::uint8_t style = 0;
};

// One logged game event; its index in eventList is its sequence number.
struct replay_info_struct {
    int eventType = 0;
    std::array<int, 6> params{};
    std::array<int, 4> reserved{};
    int soundId = 0;
    int delay = 0;
    int infoLine = 0;
    std::string text;
};

// One planned one-hex move of the computer opponent.
struct advMve_struct {
    int unit = 0;
    int hexIndex = 0;
    int cost = 0;
};

// One step of a move path: the hex and the cost carried with it.
struct move_path_struct {
    int hexIndex = 0;
    int cost = 0;
};

using tecdefs_struct = scenario::tecdefs_struct;

extern std::vector<unit_struct> unitList;
extern std::vector<hextype_struct> hexList;
extern std::vector<btlgroups_struct> battleGroupList;
extern std::vector<base_struct> structureList;
extern std::vector<VPts_struct> objectiveList;
extern std::vector<tecdefs_struct> terrainDefList;
extern std::vector<mapText_struct> mapTextList;
extern std::vector<replay_info_struct> eventList;
extern std::vector<advMve_struct> advanceMoveList;
extern std::vector<unit_struct> unitListBackup;
extern std::vector<hextype_struct> hexListBackup;

// hexListBackup becomes a copy of hexList, with who stands over whom on the hexes.
void SaveHexSnapshot();
// unitListBackup becomes a copy of unitList.
void SaveUnitSnapshot();
// unitList becomes a copy of unitListBackup.
void RestoreUnitSnapshot();

// Checked access: an index outside the list throws std::out_of_range.
inline unit_struct& UnitAt(int unit) {
    return unitList.at(static_cast<std::size_t>(unit));
}
inline hextype_struct& HexAt(int hex) {
    return hexList.at(static_cast<std::size_t>(hex));
}
inline btlgroups_struct& GroupAt(int group) {
    return battleGroupList.at(static_cast<std::size_t>(group));
}
inline base_struct& StructureAt(int structure) {
    return structureList.at(static_cast<std::size_t>(structure));
}

inline bool IsValidUnit(int unit) {
    return unit >= 0 && static_cast<std::size_t>(unit) < unitList.size();
}
inline bool IsValidHex(int hex) {
    return hex >= 0 && static_cast<std::size_t>(hex) < hexList.size();
}
inline bool IsValidGroup(int group) {
    return group >= 0 && static_cast<std::size_t>(group) < battleGroupList.size();
}
inline bool IsValidStructure(int structure) {
    return structure >= 0 && static_cast<std::size_t>(structure) < structureList.size();
}
inline bool IsValidTerrain(int code) {
    return code >= 0 && static_cast<std::size_t>(code) < terrainDefList.size();
}

// On the map: status above 0; in good order: status 1..3.
inline bool IsOnMap(const unit_struct& u) {
    return u.status > 0;
}
inline bool IsInGoodOrder(const unit_struct& u) {
    return u.status >= 1 && u.status <= 3;
}

}  // namespace yrk
