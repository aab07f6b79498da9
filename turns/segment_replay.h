#pragma once

#include <array>
#include <string>

namespace yrk {

class WindowServices;

// The structure on the hex of the unit selected by the last map click, -1 none; the segment
// snapshot resets it.
extern int selectedStructure;

// The terrain symbol stamped on the hex of a unit destroyed in combat during a replay.
extern int eliminationMarkerSymbol;

// Empties the event list and records every hex as the segment's starting picture.
void TakeSegmentSnapshot(WindowServices& form);

// Shows the current segment again from its snapshot, then restores the live battle.
void ReplayTurnSegment(WindowServices& form);

// Shows one recorded event: 1 for the types it shows except the group messages 20..22, else 0.
// An event naming a unit or hex outside the battle's lists has no effect (0).
int PlayReplayEvent(WindowServices& form, int eventType, const std::array<int, 6>& params,
                    const std::string& text, int soundId, int delay, int infoLine);

}  // namespace yrk
