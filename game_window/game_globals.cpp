#include "game_window/game_globals.h"

namespace yrk {

std::string scenariosFolder;
int popupHex = -1;
int windowClosing = 0;
int developerMode = 0;
std::uint8_t orderInProgress = 0;
std::array<int, 13> mapMarkerWords{};

}  // namespace yrk
