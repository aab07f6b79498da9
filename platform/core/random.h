#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The generators the rules draw from. Crt is the C-style generator (a number from 0 to N-1 is
// its next value modulo N); Library is the window library's own generator that a few
// computer-opponent decisions use; Cosmetic serves draws that change no rule (which sound,
// how long a pause).
enum class RandomStream { Crt, Library, Cosmetic };

// A source of draws; below(bound) gives 0..bound-1 for bound > 0.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    virtual int below(int bound) = 0;
};

// A number from 0 to bound-1 from the stream's generator; 0 when bound <= 0 (no draw is made).
int RandomBelow(RandomStream stream, int bound);

// The C-style rand(): 0..32767.
inline int CrtRand() {
    return RandomBelow(RandomStream::Crt, 32768);
}

// Seeds every stream from the clock (the programs do this once at start-up).
void SeedRandomFromClock();
// Seeds every stream with a fixed value.
void SeedRandom(std::uint32_t seed);

// While alive, the stream draws from the given generator instead of its own.
class RandomOverrideScope {
public:
    RandomOverrideScope(RandomStream stream, RandomGenerator& generator);
    ~RandomOverrideScope();
    RandomOverrideScope(const RandomOverrideScope&) = delete;
    RandomOverrideScope& operator=(const RandomOverrideScope&) = delete;

private:
    RandomStream m_stream;
    RandomGenerator* m_previous;
};

// While alive, the stream (the C-style one unless named) draws from a copy of its own generator:
// a trial run that must not change the battle's next draws (nor take a draw from a generator
// installed in its place). The copy gives the draws the stream itself would give next, so a trial
// and the order run right after it draw alike.
class RandomTrialScope {
public:
    explicit RandomTrialScope(RandomStream stream = RandomStream::Crt);
    ~RandomTrialScope();
    RandomTrialScope(const RandomTrialScope&) = delete;
    RandomTrialScope& operator=(const RandomTrialScope&) = delete;

private:
    RandomStream m_stream;
    std::unique_ptr<RandomGenerator> m_copy;
    RandomGenerator* m_previous;
};

}  // namespace platform
