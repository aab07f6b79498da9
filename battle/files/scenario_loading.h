#pragma once

#include "battle/files/scenario_reader.h"

#include <array>
#include <cstdint>
#include <string>

namespace yrk {

class WindowServices;

// 1 when the last scenario read named another terrain (unit) set than the loaded one.
extern std::uint8_t terrainSetChanged;
extern std::uint8_t unitSetChanged;
// Counter colour style of each side, indexed by side (slot 0 unused).
extern std::array<int, 3> factionColourIndex;
// Puts the set change marks and the sides' colour styles as the program starts them: no set
// changed, the first style on both sides.
void StartScenarioLoading();

// Reads the scenario at path into a fresh battle ready for turn 1 and swaps it in: true when
// loaded. False after "Could not open Yarrowick Battle Scenario." (missing, cut short or
// inconsistent file) or the out-of-date message, with the battle in memory as it was.
bool LoadBattleScenario(const std::string& path);

// A unit marked "Starts Disrupted" taking the mark as it comes onto the map: Disrupted, and
// without formation unless it is a heavy gun.
void ApplyStartsDisrupted(int unit);

// Hides the progress bar and clears the loading caption of a load that does not go on.
void HideLoadingProgress(WindowServices& window);

// The two halves of LoadBattleScenario, for readers that check more before committing.
// Shows the progress and the loading caption, reads and checks the file; false after its
// message (a refused file's names the fault the scenario checks found), with the progress bar
// hidden, the caption cleared and nothing of the battle touched.
bool ReadBattleScenario(const std::string& path, ScenarioContents& contents);
// Replaces the battle by the scenario read and sets it up for turn 1 (random morale and break
// points, initial unit and group state, symbol sets, icons, map picture).
void CommitBattleScenario(ScenarioContents contents, const std::string& path);

}  // namespace yrk
