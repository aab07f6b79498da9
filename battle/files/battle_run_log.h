#pragma once

#include <cstdint>
#include <string>

namespace yrk {

// 1 while the development lines and the end-of-battle summary are traced.
extern std::uint8_t runLogOn;

// The battle run trace "sys defs/btl run.txt": "OPEN FILE" opens it for appending (true when
// open), "CLOSE FILE" closes it (nothing when closed); any other text is appended as one line
// ending in '\n' while it is open (true when written) and is dropped otherwise (false).
bool WriteBattleRunLog(const std::string& text);

// The developer switch: opens the trace and sets runLogOn, or closes it and clears runLogOn.
void SetBattleRunTrace(bool on);

}  // namespace yrk
