#pragma once

namespace yrk {

class WindowServices;

// The computer opponent plays the segment of ActiveSide and ends it with RestBattleGroups and
// EndTurnSegment. Throws std::logic_error: the computer opponent is not built yet.
void RunAITurn(WindowServices& form);

}  // namespace yrk
