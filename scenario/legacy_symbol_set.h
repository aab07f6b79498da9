#pragma once

#include "scenario/symbol_control_file.h"
#include "scenario/symbol_set.h"

#include <string>

namespace scenario {

inline constexpr int legacySymbolSetMagic = 0xFC;

enum class LegacySetRead { Ok, CannotOpen, WrongMagic, Refused };

// Reads the terrain records (the first T) or the unit records (the U after them) of a legacy
// set file (magic 0xFC). On Ok the set's symbol list, symbolCount and identity order are
// replaced (cellShape, sheets and masks stay); otherwise the set is unchanged.
LegacySetRead ReadLegacyTerrainRecords(const std::string& path, SymbolSet& set);
LegacySetRead ReadLegacyUnitRecords(const std::string& path, SymbolSet& set);

}  // namespace scenario

namespace cwr {

// Imports the terrain set terrainSetName from "<name>.ter", else "<name>.set", into set,
// reporting "Could not open terrain set file." or "Unknown symbol set format."
bool LoadLegacyTerrainSet(scenario::SymbolSet& set, scenario::SetLoadReporter& report);

// Whether the terrain set (kind 1) or the unit set (kind 2) has a legacy file to import from.
bool LegacySetFileExists(int kind);

// Imports the unit set unitSetName from "<name>.set" into set, reporting "Could not open legacy
// symbol SET file." or "Unknown Symbol Set Format."
bool LoadLegacyUnitSet(scenario::SymbolSet& set, scenario::SetLoadReporter& report);

}  // namespace cwr
