/*
 * Checks the random streams by seeding them and comparing draws. Equal seeds must give equal
 * sequences, and a trial scope must show the coming draws and then put the stream back. A scripted
 * generator stands in for one stream with a list of bounds and results, and reports draws that do
 * not fit the list.
 */
#include "platform/core/random.h"

#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <vector>

namespace platform {
namespace {

TEST(Random, DrawsStayBelowTheBound) {
    SeedRandom(12345);
    for (RandomStream s : {RandomStream::Crt, RandomStream::Library, RandomStream::Cosmetic}) {
        // Bound 1 leaves 0 as the one legal result.
        for (int bound : {1, 2, 6, 100, 32768}) {
            for (int i = 0; i < 200; ++i) {
                int v = RandomBelow(s, bound);
                ASSERT_GE(v, 0);
                ASSERT_LT(v, bound);
            }
        }
    }
    // Nothing lies below a bound of 0, and the answer is then 0.
    EXPECT_EQ(RandomBelow(RandomStream::Crt, 0), 0);
}

TEST(Random, SameSeedGivesSameSequence) {
    SeedRandom(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(RandomBelow(RandomStream::Crt, 100));
    }
    SeedRandom(99);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomBelow(RandomStream::Crt, 100), first[i]);
    }
}

TEST(Random, CrtGeneratorFollowsTheClassicSequence) {
    // These are the well-known first values of the Microsoft C runtime's rand for seed 1.
    SeedRandom(1);
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    EXPECT_EQ(CrtRand(), 6334);
}

TEST(Random, ScriptedDrawsReplaceOnlyTheirStream) {
    // Each entry pairs the bound the draw must ask for with the value it gets.
    support::ScriptedRandom script(RandomStream::Crt, {{100, 42}, {6, 5}});
    EXPECT_EQ(RandomBelow(RandomStream::Crt, 100), 42);
    int cosmetic = RandomBelow(RandomStream::Cosmetic, 10);
    EXPECT_GE(cosmetic, 0);
    EXPECT_EQ(RandomBelow(RandomStream::Crt, 6), 5);
    script.expectAllUsed();
}

TEST(Random, ATrialDrawsWhatComesNextAndLeavesTheStreamAsItWas) {
    SeedRandom(7);
    std::vector<int> next;
    for (int i = 0; i < 6; ++i) {
        next.push_back(RandomBelow(RandomStream::Crt, 100));
    }
    SeedRandom(7);
    // Both passes expect the first three values. Had the first trial moved the stream on, the
    // second would start at next[3].
    for (int trial = 0; trial < 2; ++trial) {
        const RandomTrialScope scope;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(RandomBelow(RandomStream::Crt, 100), next[static_cast<std::size_t>(i)]);
        }
    }
    for (int v : next) {
        EXPECT_EQ(RandomBelow(RandomStream::Crt, 100), v);
    }
    // The script holds a single entry, so a trial that used it up would leave the draw after the
    // block without one.
    support::ScriptedRandom script(RandomStream::Crt, {{100, 42}});
    {
        const RandomTrialScope scope;
        RandomBelow(RandomStream::Crt, 100);  // not taken from the generator installed
    }
    EXPECT_EQ(RandomBelow(RandomStream::Crt, 100), 42);
    script.expectAllUsed();
}

TEST(Random, ATrialOfEachStreamDrawsWhatItsOwnGeneratorGivesNext) {
    for (const RandomStream stream :
         {RandomStream::Crt, RandomStream::Library, RandomStream::Cosmetic}) {
        SeedRandom(11);
        std::vector<int> next;
        for (int i = 0; i < 5; ++i) {
            next.push_back(RandomBelow(stream, 1000));
        }
        // Seeding again returns to the start of the recorded values, which the trial and then the
        // stream itself must both give.
        SeedRandom(11);
        {
            const RandomTrialScope trial(stream);
            for (int v : next) {
                EXPECT_EQ(RandomBelow(stream, 1000), v);
            }
        }
        for (int v : next) {
            EXPECT_EQ(RandomBelow(stream, 1000), v) << "the stream went on as before the trial";
        }
    }
}

TEST(Random, ScriptedGeneratorFailsOnUnexpectedDrawOrBound) {
    // This macro wants exactly one failure with the given text, so the script's destruction must
    // not add a second.
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedRandom script(RandomStream::Crt, {});
            RandomBelow(RandomStream::Crt, 10);
        },
        "unexpected random draw");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedRandom script(RandomStream::Crt, {{100, 1}});
            RandomBelow(RandomStream::Crt, 50);
        },
        "another bound");
}

}  // namespace
}  // namespace platform
