#include "battle/state/game_state.h"

namespace yrk {
namespace {

// Words 0..10 of the defaults; the sides differ in word 3 ("Leaders: Do Not Counter Attack").
constexpr std::array<int, 11> kDefaultOrdersSide1 = {2, 2, 1, 1, 1, 1, 0, 0, 1, 1, 0};
constexpr std::array<int, 11> kDefaultOrdersSide2 = {2, 2, 1, 0, 1, 1, 0, 0, 1, 1, 0};

void WriteDefaults(standingOrders_t& orders, const std::array<int, 11>& defaults) {
    orders.fill(0);
    for (std::size_t w = 0; w < defaults.size(); ++w) {
        orders[w] = defaults[w];
    }
}

// The battle's turn, side and result, the selection and the turn cycle's flags as the program
// starts them: no battle begun, nothing selected, the player's input taken, both armies breaking
// at 30%.
struct StartState {
    int CurrentTurn = 0;
    int TurnSegment = 0;
    int LastTurn = 0;
    int FirstSide = 0;
    int ActiveSide = 0;
    int battleResult = 0;
    int SelectedUnit = -1;
    int markedHex = -1;
    bool replayRunning = false;
    bool groupActionInProgress = false;
    bool movementInProgress = false;
    std::uint8_t segmentEnding = 0;
    std::uint8_t inputEnabled = 1;
    bool selectionInProgress = false;
    std::array<int, 3> breakPoint{0, 30, 30};
};

}  // namespace

game_settings_struct gameSettings;
std::array<standingOrders_t, 3> StandingOrders{};
lossTable turnStats{};
lossTable battleStats{};
lossTable oppositionTurnStats{};

// Those of StartState are put by StartGameState, which the main window runs as it is built.
int CurrentTurn;
int TurnSegment;
int LastTurn;
int FirstSide;
int ActiveSide;

int battleResult;
std::array<int, 3> victoryPoints{};
std::array<std::string, 3> factionNames;
std::array<std::string, 100> historyText;
std::string scenarioFileName;

const std::array<int, 6> visibilityRange = {60, 30, 15, 5, 25, 10};

int VisibilityRangeOfWeather(int weather) {
    return visibilityRange.at(static_cast<std::size_t>(weather));
}

bool ComputerPlaysSide(int side) {
    return gameSettings.ComputerSides == 4 || gameSettings.ComputerSides == side;
}

int SelectedUnit;
int markedHex;

bool replayRunning;
bool groupActionInProgress;
bool movementInProgress;
std::uint8_t segmentEnding;
std::uint8_t inputEnabled;
bool selectionInProgress;
aiTurnState_struct aiTurnState;

void StartGameState() {
    const StartState start;
    CurrentTurn = start.CurrentTurn;
    TurnSegment = start.TurnSegment;
    LastTurn = start.LastTurn;
    FirstSide = start.FirstSide;
    ActiveSide = start.ActiveSide;
    battleResult = start.battleResult;
    SelectedUnit = start.SelectedUnit;
    markedHex = start.markedHex;
    replayRunning = start.replayRunning;
    groupActionInProgress = start.groupActionInProgress;
    movementInProgress = start.movementInProgress;
    segmentEnding = start.segmentEnding;
    inputEnabled = start.inputEnabled;
    selectionInProgress = start.selectionInProgress;
    gameSettings = game_settings_struct();
    gameSettings.breakPoint = start.breakPoint;
    StandingOrders = {};
    turnStats = {};
    battleStats = {};
    oppositionTurnStats = {};
    victoryPoints = {};
    factionNames = {};
    historyText = {};
    scenarioFileName.clear();
    aiTurnState = aiTurnState_struct();
}

void SetDefaultStandingOrders() {
    WriteDefaults(StandingOrders[1], kDefaultOrdersSide1);
    WriteDefaults(StandingOrders[2], kDefaultOrdersSide2);
}

}  // namespace yrk
