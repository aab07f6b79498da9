/*
 * Gives the player's preferences their storage and the values they start with.
 */
#include "battle/player_preferences.h"

namespace yrk {

int messageDelay = 2;
int soundOn = 1;
int showMapText = 1;
int showMapGrid = 1;
int showElevation = 1;
int showActionLog = 1;
int aiDisplayZoom = 1;
int unitDisplayStyle = 1;

}  // namespace yrk
