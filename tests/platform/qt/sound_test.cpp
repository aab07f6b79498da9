#include "platform/qt/sound.h"

#include "platform/core/clock.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/wave_bytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a call that must return may take: only a hang reaches it.
constexpr milliseconds kPatience{60000};

milliseconds ElapsedSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

constexpr int kShortMs = 300;
constexpr int kMiddleMs = 1250;
constexpr int kLongMs = 5000;

// The sound files, kept until the program ends: the player may still be loading one when a test
// is over.
struct SoundFiles {
    SoundFiles() {
        folder.write("short.wav", support::PcmWave(kShortMs));
        folder.write("middle.wav", support::PcmWave(kMiddleMs));
        folder.write("long.wav", support::PcmWave(kLongMs));
        folder.write("broken.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    }
    support::TempFolder folder;
};
const support::TempFolder& SoundFolder() {
    static const SoundFiles files;
    return files.folder;
}

// The player is quiet before and after each test.
class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override { platform::StopWave(); }
    void TearDown() override {
        platform::StopWave();
        platform::StopMusicLoop();
    }

    std::string file(const char* name) const { return SoundFolder().file(name); }
};

// What a call to the player did on the program's clock, from the call on.
struct Played {
    bool took = false;
    long long returnedAtMs = 0;
    std::vector<long long> waitedUntilMs;  // the deadline of each wait on the clock
    bool leftBeforeDeadline = false;       // returned while the clock stood before a deadline
};

// The program's clock is driven by the test: a call to the player runs on the main thread, as in
// the programs, while a second thread moves the clock for each wait on it, to a millisecond
// before its deadline (where the player must go on waiting) and then to the deadline.
class DrivenSoundPlayer : public SoundPlayer {
protected:
    Played play(const char* name, int mode) {
        Played played;
        const long long start = clock.nowMs();
        std::atomic<bool> returned{false};
        const auto hasReturned = [&] { return returned.load(); };
        std::thread driver([&] {
            while (!hasReturned()) {
                if (!clock.settle(1, kPatience, hasReturned)) {
                    continue;
                }
                const std::vector<long long> waits = clock.waits();
                if (waits.empty()) {
                    continue;
                }
                const long long deadline = waits.front();
                played.waitedUntilMs.push_back(deadline - start);
                if (deadline - 1 > clock.nowMs()) {
                    clock.advanceTo(deadline - 1);
                    if (!clock.settle(1, kPatience, hasReturned) && hasReturned()) {
                        played.leftBeforeDeadline = true;
                        return;
                    }
                }
                clock.advanceTo(deadline);
            }
        });
        played.took = platform::PlayWave(file(name), mode);
        played.returnedAtMs = clock.nowMs() - start;
        returned.store(true);
        driver.join();
        return played;
    }

    platform::DrivenClockScope clock;
};

TEST_F(DrivenSoundPlayer, MissingOrBrokenFileIsSilentAndPromptInEveryMode) {
    for (const char* name : {"missing.wav", "broken.wav"}) {
        for (int mode :
             {platform::kSoundAsync, platform::kSoundSync, platform::kSoundAsyncNoStop}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            const auto start = Clock::now();
            const Played played = play(name, mode);
            EXPECT_FALSE(played.took);
            EXPECT_EQ(played.returnedAtMs, 0);
            EXPECT_TRUE(played.waitedUntilMs.empty()) << "nothing waited for";
            EXPECT_LT(ElapsedSince(start), kPatience);
            EXPECT_FALSE(platform::WaveIsPlaying());
        }
    }
}

TEST_F(DrivenSoundPlayer, UnknownModePlaysNothing) {
    for (int mode : {0, 4, -1}) {
        const Played played = play("short.wav", mode);
        EXPECT_FALSE(played.took) << mode;
        EXPECT_TRUE(played.waitedUntilMs.empty()) << mode;
        EXPECT_FALSE(platform::WaveIsPlaying()) << mode;
    }
}

// Exactly its length on the program's clock, for a short sound and a long one: one wait, until
// the sound's end, and still waiting a millisecond before it.
TEST_F(DrivenSoundPlayer, SynchronousSoundReturnsAfterItsLength) {
    for (const auto& [name, length] :
         {std::pair{"short.wav", kShortMs}, std::pair{"long.wav", kLongMs}}) {
        SCOPED_TRACE(name);
        const Played played = play(name, platform::kSoundSync);
        EXPECT_TRUE(played.took);
        EXPECT_EQ(played.waitedUntilMs, std::vector<long long>{length});
        EXPECT_FALSE(played.leftBeforeDeadline);
        EXPECT_EQ(played.returnedAtMs, length);
        EXPECT_FALSE(platform::WaveIsPlaying());
    }
}

// On the steady clock the call takes the sound's length at least.
TEST_F(SoundPlayer, SynchronousSoundTakesItsLengthOnTheSteadyClock) {
    const auto start = Clock::now();
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundSync));
    const milliseconds took = ElapsedSince(start);
    EXPECT_GE(took, milliseconds(kShortMs));
    EXPECT_LT(took, kPatience);
    EXPECT_FALSE(platform::WaveIsPlaying());
}

TEST_F(DrivenSoundPlayer, AsynchronousSoundReturnsAtOnceAndOccupiesThePlayerForItsLength) {
    for (const int mode : {platform::kSoundAsync, platform::kSoundAsyncNoStop}) {
        for (const auto& [name, length] :
             {std::pair{"short.wav", kShortMs}, std::pair{"long.wav", kLongMs}}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            const Played played = play(name, mode);
            EXPECT_TRUE(played.took);
            EXPECT_TRUE(played.waitedUntilMs.empty()) << "the caller waited";
            EXPECT_EQ(played.returnedAtMs, 0);
            EXPECT_TRUE(platform::WaveIsPlaying());
            clock.advanceBy(length - 1);
            EXPECT_TRUE(platform::WaveIsPlaying()) << "a moment before its end";
            clock.advanceBy(1);
            EXPECT_FALSE(platform::WaveIsPlaying()) << "at its end";
        }
    }
}

TEST_F(DrivenSoundPlayer, NoStopSoundIsNotPlayedWhileAnotherPlays) {
    ASSERT_TRUE(play("long.wav", platform::kSoundAsync).took);
    clock.advanceBy(kLongMs - 1);
    EXPECT_FALSE(play("short.wav", platform::kSoundAsyncNoStop).took);
    EXPECT_TRUE(platform::WaveIsPlaying());
    clock.advanceBy(1);
    EXPECT_TRUE(play("short.wav", platform::kSoundAsyncNoStop).took);
    EXPECT_TRUE(platform::WaveIsPlaying());
}

TEST_F(DrivenSoundPlayer, AsynchronousSoundCutsOffTheOnePlaying) {
    ASSERT_TRUE(play("long.wav", platform::kSoundAsync).took);
    EXPECT_TRUE(play("short.wav", platform::kSoundAsync).took);
    clock.advanceBy(kShortMs);
    EXPECT_FALSE(platform::WaveIsPlaying()) << "the long sound still holds the player";
    EXPECT_TRUE(play("short.wav", platform::kSoundAsyncNoStop).took);
}

TEST_F(DrivenSoundPlayer, StoppedSoundFreesThePlayer) {
    ASSERT_TRUE(play("long.wav", platform::kSoundAsync).took);
    platform::StopWave();
    EXPECT_FALSE(platform::WaveIsPlaying());
    EXPECT_TRUE(play("short.wav", platform::kSoundAsyncNoStop).took);
}

TEST_F(DrivenSoundPlayer, MusicLoopPlaysUntilStoppedAndIgnoresAMissingFile) {
    EXPECT_FALSE(platform::StartMusicLoop(file("missing.wav")));
    EXPECT_FALSE(platform::MusicLoopIsPlaying());

    EXPECT_TRUE(platform::StartMusicLoop(file("short.wav")));
    clock.advanceBy(kShortMs + 100);
    EXPECT_TRUE(platform::MusicLoopIsPlaying()) << "the loop ended with its file";
    EXPECT_TRUE(platform::StartMusicLoop(file("missing.wav"))) << "a playing loop goes on";
    EXPECT_TRUE(play("short.wav", platform::kSoundAsyncNoStop).took)
        << "the music does not hold the effects' player";

    platform::StopMusicLoop();
    EXPECT_FALSE(platform::MusicLoopIsPlaying());
}

// Random plays, stops and passing time against a model of the one player: after every step the
// player is busy exactly while the last sound it took has not run its length, a no-stop sound is
// taken only when it is free, and a synchronous sound returns after exactly its length, having
// waited on the program's clock for its end alone.
TEST_F(DrivenSoundPlayer, RandomPlaysKeepThePlayersTime) {
    const std::pair<const char*, int> files[] = {{"short.wav", kShortMs},
                                                 {"middle.wav", kMiddleMs},
                                                 {"long.wav", kLongMs},
                                                 {"missing.wav", -1},
                                                 {"broken.wav", -1}};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        platform::StopWave();
        std::mt19937 random(seed);
        long long busyUntil = clock.nowMs();
        for (int step = 0; step < 40; ++step) {
            const auto& [name, length] = files[random() % std::size(files)];
            const int action = static_cast<int>(random() % 6);
            const std::string where = "seed " + std::to_string(seed) + " step " +
                                      std::to_string(step) + " action " + std::to_string(action) +
                                      " " + name;
            const long long before = clock.nowMs();
            const bool busy = before < busyUntil;
            if (action <= 2) {
                const int mode = action + 1;
                const Played played = play(name, mode);
                const bool shouldTake =
                    length >= 0 && !(mode == platform::kSoundAsyncNoStop && busy);
                ASSERT_EQ(played.took, shouldTake) << where;
                if (played.took && mode == platform::kSoundSync) {
                    ASSERT_EQ(played.waitedUntilMs, std::vector<long long>{length}) << where;
                    ASSERT_EQ(played.returnedAtMs, length) << where;
                    busyUntil = clock.nowMs();
                } else {
                    ASSERT_TRUE(played.waitedUntilMs.empty()) << where;
                    ASSERT_EQ(played.returnedAtMs, 0) << where;
                    if (played.took) {
                        busyUntil = before + length;
                    }
                }
            } else if (action == 3) {
                platform::StopWave();
                busyUntil = clock.nowMs();
            } else {
                clock.advanceBy(random() % (kLongMs + 500));
            }
            ASSERT_EQ(platform::WaveIsPlaying(), clock.nowMs() < busyUntil) << where;
        }
    }
}

}  // namespace
