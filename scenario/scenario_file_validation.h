#pragma once

#include <cstddef>

namespace scenario {
class BinaryReader;
}

namespace cwr {

struct EditorBattle;

// A count that is not negative and whose records, each at least smallestRecord bytes, fit into
// what is left of the file.
bool CountFits(const scenario::BinaryReader& in, int count, std::size_t smallestRecord);

// Columns 16..160, rows 9..90.
bool MapSizeInRange(int columns, int rows);

// Every reference between the battle's records inside its list (or -1 where a record may name
// none), every equipment row inside the catalogue and every code inside its range.
bool BattleReferencesValid(const EditorBattle& battle);

}  // namespace cwr
