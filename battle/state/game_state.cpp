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

}  // namespace

game_settings_struct gameSettings;
std::array<standingOrders_t, 3> StandingOrders{};
lossTable turnStats{};
lossTable battleStats{};
lossTable oppositionTurnStats{};

int CurrentTurn = 0;
int TurnSegment = 0;
int LastTurn = 0;
int FirstSide = 0;
int ActiveSide = 0;

int battleResult = 0;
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

int SelectedUnit = -1;
int markedHex = -1;

bool replayRunning = false;
bool groupActionInProgress = false;
bool movementInProgress = false;
std::uint8_t segmentEnding = 0;
std::uint8_t inputEnabled = 1;
bool selectionInProgress = false;
aiTurnState_struct aiTurnState;

void SetDefaultStandingOrders() {
    WriteDefaults(StandingOrders[1], kDefaultOrdersSide1);
    WriteDefaults(StandingOrders[2], kDefaultOrdersSide2);
}

}  // namespace yrk
