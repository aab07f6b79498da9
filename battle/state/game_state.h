#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yrk {

// Weather codes (gameSettings.weather).
enum WeatherCode : int {
    weatherClear = 0,
    weatherRain = 1,
    weatherHeavyRain = 2,
    weatherFog = 3,
    weatherSnow = 4,
    weatherHeavySnow = 5,
};

// The options of the running battle.
struct game_settings_struct {
    std::string battleName;
    int BattleState = 0;
    int ComputerSides = 0;
    int fogOfWar = 0;
    int AIStyle = 0;
    int visibilityAlways = 0;
    int weather = 0;
    int pbemGame = 0;
    int pbemFirstSide = 0;
    int reserved = 0;
    std::array<int, 3> armyMoraleAtStart{};
    std::array<int, 3> breakPoint{};
    std::array<int, 3> leaderReplacement{};
    std::array<int, 10> reservedBlock{};
};

extern game_settings_struct gameSettings;

// Standing orders of a side (words 0..20); index 0 of StandingOrders is unused.
using standingOrders_t = std::array<int, 21>;
extern std::array<standingOrders_t, 3> StandingOrders;
// Writes the default standing orders of both sides.
void SetDefaultStandingOrders();
// Puts the turn, side and result, the selection, the turn cycle's flags, the settings, standing
// orders and statistics, the faction names, the history and the computer's turn as the program
// starts them.
void StartGameState();

// Loss statistics [row][side]; rows 1..6 losses by cause, 10 victory points at the start.
using lossTable = std::array<std::array<int, 3>, 20>;
extern lossTable turnStats;
extern lossTable battleStats;
extern lossTable oppositionTurnStats;

// Battle clock.
extern int CurrentTurn;
extern int TurnSegment;
extern int LastTurn;
extern int FirstSide;
extern int ActiveSide;

// 0 while the battle runs; 1 West, 2 East, 3 draw; 11..13 the same decided by army morale.
extern int battleResult;
// Last computed victory points by side.
extern std::array<int, 3> victoryPoints;
// Faction names by side; slot 0 stays empty.
extern std::array<std::string, 3> factionNames;
// Battle history: 100 lines of at most 99 characters.
extern std::array<std::string, 100> historyText;
extern std::string scenarioFileName;

// Sight range in hexes by weather.
extern const std::array<int, 6> visibilityRange;
// The sight range of the battle's weather; a weather outside 0..5 throws std::out_of_range.
int VisibilityRangeOfWeather(int weather);
// Whether the computer plays the side (1 West, 2 East): its own side, or both (ComputerSides 4).
bool ComputerPlaysSide(int side);

extern int SelectedUnit;
extern int markedHex;

// Game-wide flags.
extern bool replayRunning;
extern bool groupActionInProgress;
extern bool movementInProgress;
// True while a selection recomputes a unit's orders, a charge runs or a map-click move runs.
extern bool selectionInProgress;
// The flags of the turn sequence that the map view reads to decide what it draws and what a
// click does.
extern std::uint8_t segmentEnding;  // 1 while a segment ends
extern std::uint8_t inputEnabled;   // 1 while the player may give orders on the map

// The computer opponent's state.
struct aiTurnState_struct {
    std::uint8_t aiRunning = 0;     // 1 while the computer plays its segment
    std::uint8_t shouldAttack = 0;  // 0 when the computer's side occupies the objective
    int aiSide = 0;                 // the side the computer plays
    int vpMargin = 0;               // its victory points minus the enemy's, at the start
    int aiPosture = 0;              // 1 Balanced, 2 Aggressive, 3 Cautious
    int elapsedPct = 0;             // BattleElapsedPercent at the start
    int battleType = 0;             // 1 objective empty or none, 2 occupied
};
extern aiTurnState_struct aiTurnState;

// The enemy side of a side: 2 for side 1, else 1.
inline int OtherSide(int side) {
    return side == 1 ? 2 : 1;
}

}  // namespace yrk
