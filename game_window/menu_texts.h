#pragma once

#include <string>

namespace yrk {

// The main window's caption: "Yarrowick" while idle, "Yarrowick: " + the battle's name.
std::string MainWindowCaption(bool battleLoaded, const std::string& battleName);

// A side's order-of-battle and reinforcement items in battle mode.
std::string OrderOfBattleCaption(const std::string& factionName);
std::string ReinforcementCaption(const std::string& factionName);

// "Unit Display: Board Game" for a style other than 0, else "Unit Display: Miniatures".
std::string UnitDisplayStyleCaption(int style);

// "Sound is: On" or "Sound is: Off".
std::string SoundCaption(int soundOn);

// The zoom a segment starts with: the computer's display zoom (and the current zoom remembered
// as the player's) when the computer moves in it, else the player's zoom.
struct SideZoomChoice {
    int zoom = 0;
    bool rememberHumanZoom = false;
};
SideZoomChoice ChooseSideZoom(int computerSides, int activeSide, int humanZoom, int aiDisplayZoom);

// A display switch set by one operation: a negative value toggles (0 becomes 1, anything else 0),
// 0 or more is stored.
int SwitchValue(int current, int value);

}  // namespace yrk
