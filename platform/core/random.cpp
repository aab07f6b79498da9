/*
 * Keeps one generator per random stream and a table of pointers saying which generator each stream
 * draws from at the moment. RandomBelow goes through that table, while seeding goes straight to
 * the streams' own generators, so a generator installed by a scope is not reseeded. The scopes
 * swap a table entry and put the old pointer back when they end, so nested scopes on one stream
 * must end in reverse order.
 */
#include "platform/core/random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {

// The C run-time's linear congruential generator (15-bit results), kept so draws are the same
// on every machine.
class CrtGenerator : public RandomGenerator {
public:
    // From state 1 the first value is 41, so below(6) gives 5.
    int below(int bound) override { return next() % bound; }
    void seed(std::uint32_t s) { m_state = s; }

private:
    int next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }
    std::uint32_t m_state = 1;
};

// The window library's generator: a 32-bit linear congruential generator scaled to the bound.
class LibraryGenerator : public RandomGenerator {
public:
    int below(int bound) override {
        m_state = m_state * 134775813u + 1u;
        // Takes the top half of a 64-bit product, which stays under the bound: state 0x80000000
        // with bound 10 gives 5.
        return static_cast<int>(
            (static_cast<std::uint64_t>(m_state) * static_cast<std::uint32_t>(bound)) >> 32);
    }
    void seed(std::uint32_t s) { m_state = s; }

private:
    std::uint32_t m_state = 0;
};

class CosmeticGenerator : public RandomGenerator {
public:
    int below(int bound) override {
        // The distribution includes both its ends, hence bound - 1; a bound of 0 would break its
        // precondition, and RandomBelow stops that earlier.
        return std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
    }
    void seed(std::uint32_t s) { m_engine.seed(s); }

private:
    std::minstd_rand m_engine;
};

CrtGenerator g_crt;
LibraryGenerator g_library;
CosmeticGenerator g_cosmetic;
// Indexed by Slot, so the order must match the RandomStream enumerators.
RandomGenerator* g_active[3] = {&g_crt, &g_library, &g_cosmetic};

int Slot(RandomStream s) {
    return static_cast<int>(s);
}

// A generator that goes on from where the stream's own generator stands.
std::unique_ptr<RandomGenerator> CopyOfOwnGenerator(RandomStream stream) {
    switch (stream) {
        case RandomStream::Library:
            return std::make_unique<LibraryGenerator>(g_library);
        case RandomStream::Cosmetic:
            return std::make_unique<CosmeticGenerator>(g_cosmetic);
        case RandomStream::Crt:
            break;
    }
    return std::make_unique<CrtGenerator>(g_crt);
}

}  // namespace

int RandomBelow(RandomStream stream, int bound) {
    if (bound <= 0) {
        return 0;
    }
    return g_active[Slot(stream)]->below(bound);
}

void SeedRandom(std::uint32_t seed) {
    g_crt.seed(seed);
    g_library.seed(seed ^ 0x5DEECE6u);
    g_cosmetic.seed(seed + 1u);
}

void SeedRandomFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

RandomOverrideScope::RandomOverrideScope(RandomStream stream, RandomGenerator& generator)
    : m_stream(stream), m_previous(g_active[Slot(stream)]) {
    g_active[Slot(stream)] = &generator;
}

RandomOverrideScope::~RandomOverrideScope() {
    g_active[Slot(m_stream)] = m_previous;
}

RandomTrialScope::RandomTrialScope(RandomStream stream)
    : m_stream(stream), m_copy(CopyOfOwnGenerator(stream)), m_previous(g_active[Slot(stream)]) {
    g_active[Slot(stream)] = m_copy.get();
}

// The pointer goes back before m_copy is destroyed, so the table is not left pointing at a dead
// generator.
RandomTrialScope::~RandomTrialScope() {
    g_active[Slot(m_stream)] = m_previous;
}

}  // namespace platform
