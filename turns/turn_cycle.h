#pragma once

namespace yrk {

class WindowServices;

// Ends the segment of ActiveSide: segment-end checks, the clock, the play-by-e-mail save or the
// net hand-over, the battle-over check, then the next segment or the wait for the opponent.
// Called by End Turn and by the computer opponent at the end of its segment.
void EndTurnSegment(WindowServices& form);

// Carries out the turn report's answer wherever the report was shown: "Exit AI Game" (2) makes
// the computer stop playing both sides, "Replay Turn" (100) replays the segment; others do
// nothing.
void ActOnTurnReport(WindowServices& form, int answer);

// Opens the segment of ActiveSide and hands it to the player or to the computer opponent; does
// nothing while BattleState is below 1 (over, or suspended after a play-by-e-mail save).
void BeginTurnSegment(WindowServices& form);

// Units of the side on the move that go berserk attack.
void CheckBerserkUnits(WindowServices& form);

// Battle groups of the side on the move that may hold rest; a group rested here holds 2.
void RestBattleGroups(WindowServices& form);

// Brings on the units of ActiveSide whose turn has come: -1 when the side has none waiting,
// else 1 when one arrived and 0 when none did.
int CheckReinforcements(WindowServices& form);

// The unit the player starts the segment with: the leader of ActiveSide's battle group nearest
// a spotted enemy, else the side's first unit on the map; -1 when there is none.
int FirstUnitToSelect();

}  // namespace yrk
