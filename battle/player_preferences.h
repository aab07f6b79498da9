#pragma once

namespace yrk {

// The player's preferences, kept in the preferences file; start values are the file's defaults.
extern int messageDelay;      // seconds a game message stays up
extern int soundOn;           // sound effects and ambient music
extern int showMapText;       // map texts drawn
extern int showMapGrid;       // hex grid drawn
extern int showElevation;     // hexes drawn lifted by their level
extern int showActionLog;     // action log window shown after loading and after the preferences
extern int aiDisplayZoom;     // zoom level while the computer moves
extern int unitDisplayStyle;  // 1 board game, 0 miniatures

}  // namespace yrk
