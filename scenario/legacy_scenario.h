#pragma once

#include <array>
#include <string>
#include <vector>

namespace cwr {

struct EditorBattle;
struct unit_struct;

// Old and new symbol of a unit of the stock unit set "yrkSym" in files before version 304.
struct SymbolRemapPair {
    int oldSymbol;
    int newSymbol;
};
extern const std::array<SymbolRemapPair, 26> stockUnitSymbolRemap;

// Equipment rows of files before version 300 on today's rows; a row not listed stays.
int RenumberLegacyArmour(int row);
int RenumberLegacyCombatWeapon(int row);
int RenumberLegacyMissileWeapon(int row);

// While reading a file before version 300: an odd symbol is the mirrored one of its pair.
void ConvertLegacyFacing(unit_struct& unit);
// While reading a file before version 300: the predecessor's unit set "R2U" is "yrkSym".
std::string ConvertLegacyUnitSetName(const std::string& name);

// After reading a file before version 300: 1-based hex references, the 63000 empty layers,
// structure move costs, the objective's marker and the equipment rows.
void ConvertBefore300(EditorBattle& battle);
// After reading a file before version 302: troop classes 3 and 4 change places and the groups
// are built from the stored group names.
void ConvertBefore302(EditorBattle& battle, const std::vector<std::string>& groupNames);

// Builds the battle groups of a file before version 302 from its stored group names; a unit
// whose stored group matches no name gets none (-1).
void BuildGroupsFromLegacyNames(const std::vector<std::string>& names);
void BuildGroupsFromLegacyNames(EditorBattle& battle, const std::vector<std::string>& names);

// Applies stockUnitSymbolRemap to every unit's symbolIndex.
void RemapDefaultUnitSymbols();
void RemapDefaultUnitSymbols(EditorBattle& battle);

}  // namespace cwr
