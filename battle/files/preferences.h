#pragma once

#include <string>

namespace yrk {

// The player's preferences, kept in "sys defs/yrkPrefs.dat".
extern int messageDelay;  // seconds a game message stays up
// The longest message delay the preferences dialog offers, in seconds; no event pauses longer.
inline constexpr int kLongestMessageDelay = 5;
extern int soundOn;
extern int showMapText;
extern int showMapGrid;
extern int showElevation;  // also switched by the scenario loader and the map picture
extern int showActionLog;
extern int aiDisplayZoom;     // zoom level 1 or 2 while the computer moves
extern int unitDisplayStyle;  // 1 board game counters, 0 miniatures

// Puts every preference above (netPlay's port and displayName among them) as the program starts
// them, before it reads the file.
void SetDefaultPreferences();
// Reads the preferences file (netPlay's port and displayName among them): true when it was read.
// A stored value the preferences dialog cannot write (a delay outside 0..5 seconds, a switch
// other than 0 or 1, an AI zoom other than 1 or 2, port 0, a name longer than the dialog takes)
// reads as its default; values past the end of a short file keep what they held. A missing file
// gives the defaults, which are written at once (false).
bool LoadPreferences();
// Writes the preferences file safely; false, with no message, when it could not be written.
bool SavePreferences();
// True when every character is a decimal digit (also for the empty text).
bool IsAllDigits(const std::string& text);

}  // namespace yrk
