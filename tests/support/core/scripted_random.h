#pragma once

#include "platform/core/random.h"

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace support {

// A generator that gives a fixed script of draws, each checked against the bound the rule asks
// with; an unexpected draw or a wrong bound fails the test. Installed for one stream while alive.
class ScriptedRandom : public platform::RandomGenerator {
public:
    struct Draw {
        int bound;
        int value;
    };

    ScriptedRandom(platform::RandomStream stream, std::vector<Draw> script);
    ~ScriptedRandom() override;

    int below(int bound) override;
    // Draws still unused.
    std::size_t remaining() const { return m_script.size() - m_next; }
    // Fails the test when draws are left over.
    void expectAllUsed() const;

private:
    std::vector<Draw> m_script;
    std::size_t m_next = 0;
    platform::RandomOverrideScope m_scope;
};

// A generator that answers every draw with bound-independent values from a cycle; for tests that
// do not care which numbers come but need them repeatable.
class CyclingRandom : public platform::RandomGenerator {
public:
    CyclingRandom(platform::RandomStream stream, std::vector<int> values);
    int below(int bound) override;

private:
    std::vector<int> m_values;
    std::size_t m_next = 0;
    platform::RandomOverrideScope m_scope;
};

// A generator that draws from a fixed seed, remembering each bound asked for; installed for one
// stream while alive.
class SeededRandom : public platform::RandomGenerator {
public:
    SeededRandom(platform::RandomStream stream, unsigned seed)
        : m_rng(seed), m_scope(stream, *this) {}
    int below(int bound) override {
        bounds.push_back(bound);
        return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_rng);
    }
    std::vector<int> bounds;

private:
    std::mt19937 m_rng;
    platform::RandomOverrideScope m_scope;
};

}  // namespace support
