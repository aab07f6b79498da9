#include "platform/qt/sound.h"

#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/wave_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a call that must return may take: only a hang reaches it.
constexpr milliseconds kPatience{60000};

milliseconds ElapsedSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The player's clock, moved by the test alone: a wait of the player moves it to the time waited
// for at once.
class DrivenClock : public platform::SoundClock {
public:
    TimePoint now() override { return m_now; }
    void sleepUntil(TimePoint time) override {
        ++waits;
        m_now = std::max(m_now, time);
    }
    void advance(milliseconds by) { m_now += by; }
    milliseconds since(TimePoint then) const {
        return std::chrono::duration_cast<milliseconds>(m_now - then);
    }

    int waits = 0;

private:
    // Begins at the steady clock's now: what the player kept before is over by then.
    TimePoint m_now = Clock::now();
};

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

// The player keeps its time by a clock the test drives.
class DrivenSoundPlayer : public SoundPlayer {
protected:
    DrivenClock clock;
    platform::SoundClockScope driven{clock};
};

TEST_F(DrivenSoundPlayer, MissingOrBrokenFileIsSilentAndPromptInEveryMode) {
    for (const char* name : {"missing.wav", "broken.wav"}) {
        for (int mode :
             {platform::kSoundAsync, platform::kSoundSync, platform::kSoundAsyncNoStop}) {
            const auto start = Clock::now();
            const auto drivenStart = clock.now();
            EXPECT_FALSE(platform::PlayWave(file(name), mode)) << name << " mode " << mode;
            EXPECT_EQ(clock.since(drivenStart), milliseconds(0)) << name << " mode " << mode;
            EXPECT_LT(ElapsedSince(start), kPatience) << name << " mode " << mode;
            EXPECT_FALSE(platform::WaveIsPlaying()) << name << " mode " << mode;
        }
    }
    EXPECT_EQ(clock.waits, 0) << "nothing waited for";
}

TEST_F(DrivenSoundPlayer, UnknownModePlaysNothing) {
    for (int mode : {0, 4, -1}) {
        EXPECT_FALSE(platform::PlayWave(file("short.wav"), mode)) << mode;
        EXPECT_FALSE(platform::WaveIsPlaying()) << mode;
    }
    EXPECT_EQ(clock.waits, 0);
}

// Exactly its length on the player's clock, for a short sound and a long one.
TEST_F(DrivenSoundPlayer, SynchronousSoundReturnsAfterItsLength) {
    for (const auto& [name, length] :
         {std::pair{"short.wav", kShortMs}, std::pair{"long.wav", kLongMs}}) {
        const auto start = clock.now();
        EXPECT_TRUE(platform::PlayWave(file(name), platform::kSoundSync)) << name;
        EXPECT_EQ(clock.since(start), milliseconds(length)) << name;
        EXPECT_FALSE(platform::WaveIsPlaying()) << name;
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
    for (const auto& [name, length] :
         {std::pair{"short.wav", kShortMs}, std::pair{"long.wav", kLongMs}}) {
        const auto start = clock.now();
        EXPECT_TRUE(platform::PlayWave(file(name), platform::kSoundAsync)) << name;
        EXPECT_EQ(clock.since(start), milliseconds(0)) << name;
        EXPECT_TRUE(platform::WaveIsPlaying()) << name;
        clock.advance(milliseconds(length - 1));
        EXPECT_TRUE(platform::WaveIsPlaying()) << name << " a moment before its end";
        clock.advance(milliseconds(1));
        EXPECT_FALSE(platform::WaveIsPlaying()) << name << " at its end";
    }
    EXPECT_EQ(clock.waits, 0);
}

TEST_F(DrivenSoundPlayer, NoStopSoundIsNotPlayedWhileAnotherPlays) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    clock.advance(milliseconds(kLongMs - 1));
    EXPECT_FALSE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
    EXPECT_TRUE(platform::WaveIsPlaying());
    clock.advance(milliseconds(1));
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
    EXPECT_TRUE(platform::WaveIsPlaying());
}

TEST_F(DrivenSoundPlayer, AsynchronousSoundCutsOffTheOnePlaying) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsync));
    clock.advance(milliseconds(kShortMs));
    EXPECT_FALSE(platform::WaveIsPlaying()) << "the long sound still holds the player";
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
}

TEST_F(DrivenSoundPlayer, StoppedSoundFreesThePlayer) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    platform::StopWave();
    EXPECT_FALSE(platform::WaveIsPlaying());
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
}

TEST_F(DrivenSoundPlayer, MusicLoopPlaysUntilStoppedAndIgnoresAMissingFile) {
    EXPECT_FALSE(platform::StartMusicLoop(file("missing.wav")));
    EXPECT_FALSE(platform::MusicLoopIsPlaying());

    EXPECT_TRUE(platform::StartMusicLoop(file("short.wav")));
    clock.advance(milliseconds(kShortMs + 100));
    EXPECT_TRUE(platform::MusicLoopIsPlaying()) << "the loop ended with its file";
    EXPECT_TRUE(platform::StartMusicLoop(file("missing.wav"))) << "a playing loop goes on";
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop))
        << "the music does not hold the effects' player";

    platform::StopMusicLoop();
    EXPECT_FALSE(platform::MusicLoopIsPlaying());
}

// Random plays, stops and passing time against a model of the one player: after every step the
// player is busy exactly while the last sound it took has not run its length, a no-stop sound is
// taken only when it is free, and a synchronous sound returns after exactly its length.
TEST_F(DrivenSoundPlayer, RandomPlaysKeepThePlayersTime) {
    const std::pair<const char*, int> files[] = {{"short.wav", kShortMs},
                                                 {"middle.wav", kMiddleMs},
                                                 {"long.wav", kLongMs},
                                                 {"missing.wav", -1},
                                                 {"broken.wav", -1}};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        platform::StopWave();
        std::mt19937 random(seed);
        auto busyUntil = clock.now();
        for (int step = 0; step < 40; ++step) {
            const auto& [name, length] = files[random() % std::size(files)];
            const int action = static_cast<int>(random() % 6);
            const std::string where = "seed " + std::to_string(seed) + " step " +
                                      std::to_string(step) + " action " + std::to_string(action) +
                                      " " + name;
            const auto before = clock.now();
            const bool busy = before < busyUntil;
            if (action <= 2) {
                const int mode = action + 1;
                const bool took = platform::PlayWave(file(name), mode);
                const bool shouldTake =
                    length >= 0 && !(mode == platform::kSoundAsyncNoStop && busy);
                ASSERT_EQ(took, shouldTake) << where;
                const milliseconds waited = clock.since(before);
                if (took && mode == platform::kSoundSync) {
                    ASSERT_EQ(waited, milliseconds(length)) << where;
                    busyUntil = clock.now();
                } else {
                    ASSERT_EQ(waited, milliseconds(0)) << where;
                    if (took) {
                        busyUntil = before + milliseconds(length);
                    }
                }
            } else if (action == 3) {
                platform::StopWave();
                busyUntil = clock.now();
            } else {
                clock.advance(milliseconds(random() % (kLongMs + 500)));
            }
            ASSERT_EQ(platform::WaveIsPlaying(), clock.now() < busyUntil) << where;
        }
    }
}

}  // namespace
