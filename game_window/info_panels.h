#pragma once

#include <string>

namespace yrk {

// The texts of the information bar's terrain line (line 3) and middle line (line 2) for a hex.
std::string HexTerrainLineText(int hex);
std::string HexFeatureLineText(int hex);

// The texts and figures of the unit box for one unit.
struct UnitBoxTexts {
    int attack = 0;
    int defence = 0;
    int fire = -1;       // -1 without a missile weapon
    std::string name;    // UNamPnl
    std::string status;  // StsLbl
    std::string troopClass;
    std::string men;
    std::string morale;
    std::string victoryValue;
    std::string fatigue;
    bool showSupply = false;
    std::string supply;
    std::string leader;
    std::string actionPoints;
    std::string formation;
    std::string pictureHint;  // empty: no hint
    std::string weaponHint;
    std::string armourHint;
    int shieldRow = 0;  // the pavise row when deployed
    bool hasMissileWeapon = false;
    std::string missileHint;
    std::string ammunition;  // AmoLbl, when hasMissileWeapon
    std::string unitLine;    // line 1 of the information bar
};
UnitBoxTexts UnitBoxTextsOf(int unit);

// The three lines of the battle-group panel; a group below 0 gives "-" on each. The status
// line recomputes the group's statistics.
struct BattleGroupPanelTexts {
    std::string name;
    std::string status;
    std::string stats;
};
BattleGroupPanelTexts BattleGroupPanelTextsOf(int group);

// The control panel's faction, turn and army morale lines for the side on the move.
struct TurnPanelTexts {
    std::string faction;
    std::string turn;
    std::string armyMorale;
};
TurnPanelTexts TurnPanelTextsOf();

// The group mark of every hex cleared; with the unit of the side on the move and its group led,
// the hexes of the group's live members marked with their side.
void MarkGroupHexes(int unit);
// The units' map marks cleared, then, outside a replay and the computer's play, the contacts
// and fire targets of the unit's commanded group members marked (the unit's own too). False
// when the map should not be redrawn (replay or computer play).
bool MarkGroupContacts(int unit);

}  // namespace yrk
