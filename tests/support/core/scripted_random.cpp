/*
 * Both generators hand out prepared numbers in order through m_next and install themselves through
 * m_scope, which is initialised after the numbers are in place. The scripted one stops at its end,
 * while the cycling one wraps around.
 */
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

namespace support {

ScriptedRandom::ScriptedRandom(platform::RandomStream stream, std::vector<Draw> script)
    : m_script(std::move(script)), m_scope(stream, *this) {}

ScriptedRandom::~ScriptedRandom() = default;

int ScriptedRandom::below(int bound) {
    if (m_next >= m_script.size()) {
        ADD_FAILURE() << "unexpected random draw with bound " << bound << " after "
                      << m_script.size() << " scripted draws";
        return 0;
    }
    // A draw with a wrong bound is still used up and its value returned, so later draws keep their
    // places.
    const Draw& d = m_script[m_next++];
    EXPECT_EQ(d.bound, bound) << "draw " << m_next << " asked with another bound";
    EXPECT_TRUE(d.value >= 0 && d.value < bound) << "scripted value out of the asked range";
    return d.value;
}

void ScriptedRandom::expectAllUsed() const {
    EXPECT_EQ(remaining(), 0u) << "scripted draws left unused";
}

CyclingRandom::CyclingRandom(platform::RandomStream stream, std::vector<int> values)
    : m_values(std::move(values)), m_scope(stream, *this) {}

int CyclingRandom::below(int bound) {
    if (m_values.empty() || bound <= 0) {
        return 0;
    }
    int v = m_values[m_next++ % m_values.size()];
    // Brings negative values into range too: -1 with bound 6 gives -1, then 5, then 5.
    return ((v % bound) + bound) % bound;
}

}  // namespace support
