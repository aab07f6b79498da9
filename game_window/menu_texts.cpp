/*
 * Builds captions and settles small display choices from its arguments alone, without touching
 * game state.
 */
#include "game_window/menu_texts.h"

namespace yrk {

std::string MainWindowCaption(bool battleLoaded, const std::string& battleName) {
    return battleLoaded ? "Yarrowick: " + battleName : "Yarrowick";
}

std::string OrderOfBattleCaption(const std::string& factionName) {
    return factionName + " Order of Battle";
}

std::string ReinforcementCaption(const std::string& factionName) {
    return factionName + " ReinForcement";
}

std::string UnitDisplayStyleCaption(int style) {
    return style != 0 ? "Unit Display: Board Game" : "Unit Display: Miniatures";
}

std::string SoundCaption(int soundOn) {
    return soundOn != 0 ? "Sound is: On" : "Sound is: Off";
}

SideZoomChoice ChooseSideZoom(int computerSides, int activeSide, int humanZoom, int aiDisplayZoom) {
    // A computerSides of 4 matches whichever side is active; other values must equal activeSide.
    // So 1 with active side 2 gives the player's zoom.
    if (computerSides == 4 || computerSides == activeSide) {
        return {aiDisplayZoom, true};
    }
    return {humanZoom, false};
}

int SwitchValue(int current, int value) {
    if (value < 0) {
        return current == 0 ? 1 : 0;
    }
    // Stored unchanged, so 5 stays 5 until a toggle makes it 0.
    return value;
}

}  // namespace yrk
