#pragma once

#include "scenario/editor_data.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace scenario {
// A chart entry as a test's failure shows it: its text and its five numbers.
void PrintTo(const tecdefs_struct& entry, std::ostream* out);
}  // namespace scenario

namespace support {

// Lays out file bytes by hand: W words, S strings, B bytes, C colours.
class ByteBuilder {
public:
    ByteBuilder& word(int value);
    ByteBuilder& text(const std::string& value);
    ByteBuilder& byte(int value);
    ByteBuilder& colour(std::uint32_t value);
    ByteBuilder& words(std::initializer_list<int> values);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A terrain effects chart file of the entries in the layout of the version: five words an entry
// from 300 on, four (no morale word) below.
std::vector<std::uint8_t> ChartFileBytes(const std::vector<scenario::tecdefs_struct>& entries,
                                         int version = 300);

// The scenario file of a battle in the layout of the given version, each field as the battle
// holds it (a file before 300 thus carries the battle's words unconverted) and the fields that
// version lacks left out. Files before 302 carry legacyGroupNames instead of groups.
std::vector<std::uint8_t> ScenarioBytesOfVersion(
    const cwr::EditorBattle& battle, int version,
    const std::vector<std::string>& legacyGroupNames = {});

}  // namespace support
