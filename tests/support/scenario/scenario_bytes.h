#pragma once

#include "scenario/editor_data.h"

#include <cstdint>
#include <string>
#include <vector>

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

// The scenario file of a battle in the layout of the given version, each field as the battle
// holds it (a file before 300 thus carries the battle's words unconverted) and the fields that
// version lacks left out. Files before 302 carry legacyGroupNames instead of groups.
std::vector<std::uint8_t> ScenarioBytesOfVersion(
    const cwr::EditorBattle& battle, int version,
    const std::vector<std::string>& legacyGroupNames = {});

}  // namespace support
