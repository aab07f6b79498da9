#include "platform/qt/sound.h"

#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/wave_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a call that must return may take: only a hang reaches it.
constexpr milliseconds kPatience{60000};

milliseconds ElapsedSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The sound files, kept until the program ends: the player may still be loading one when a test
// is over.
struct SoundFiles {
    SoundFiles() {
        folder.write("short.wav", support::PcmWave(300));
        folder.write("long.wav", support::PcmWave(5000));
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

TEST_F(SoundPlayer, MissingOrBrokenFileIsSilentAndPromptInEveryMode) {
    for (const char* name : {"missing.wav", "broken.wav"}) {
        for (int mode :
             {platform::kSoundAsync, platform::kSoundSync, platform::kSoundAsyncNoStop}) {
            const auto start = Clock::now();
            EXPECT_FALSE(platform::PlayWave(file(name), mode)) << name << " mode " << mode;
            EXPECT_LT(ElapsedSince(start), kPatience) << name << " mode " << mode;
            EXPECT_FALSE(platform::WaveIsPlaying()) << name << " mode " << mode;
        }
    }
}

TEST_F(SoundPlayer, UnknownModePlaysNothing) {
    for (int mode : {0, 4, -1}) {
        EXPECT_FALSE(platform::PlayWave(file("short.wav"), mode)) << mode;
        EXPECT_FALSE(platform::WaveIsPlaying()) << mode;
    }
}

TEST_F(SoundPlayer, SynchronousSoundReturnsAfterAboutItsLength) {
    const auto start = Clock::now();
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundSync));
    const milliseconds took = ElapsedSince(start);
    EXPECT_GE(took, milliseconds(250));
    EXPECT_LT(took, kPatience);
    EXPECT_FALSE(platform::WaveIsPlaying());
}

TEST_F(SoundPlayer, AsynchronousSoundReturnsAtOnce) {
    EXPECT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    EXPECT_TRUE(platform::WaveIsPlaying()) << "back while its five seconds go on";
}

TEST_F(SoundPlayer, AsynchronousSoundOccupiesThePlayerForItsLength) {
    ASSERT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsync));
    EXPECT_TRUE(platform::WaveIsPlaying());
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_FALSE(platform::WaveIsPlaying());
}

TEST_F(SoundPlayer, NoStopSoundIsNotPlayedWhileAnotherPlays) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    EXPECT_FALSE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
    EXPECT_TRUE(platform::WaveIsPlaying());
}

TEST_F(SoundPlayer, AsynchronousSoundCutsOffTheOnePlaying) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsync));
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_FALSE(platform::WaveIsPlaying()) << "the long sound still holds the player";
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
}

TEST_F(SoundPlayer, StoppedSoundFreesThePlayer) {
    ASSERT_TRUE(platform::PlayWave(file("long.wav"), platform::kSoundAsync));
    platform::StopWave();
    EXPECT_FALSE(platform::WaveIsPlaying());
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop));
}

TEST_F(SoundPlayer, MusicLoopPlaysUntilStoppedAndIgnoresAMissingFile) {
    EXPECT_FALSE(platform::StartMusicLoop(file("missing.wav")));
    EXPECT_FALSE(platform::MusicLoopIsPlaying());

    EXPECT_TRUE(platform::StartMusicLoop(file("short.wav")));
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_TRUE(platform::MusicLoopIsPlaying()) << "the loop ended with its file";
    EXPECT_TRUE(platform::StartMusicLoop(file("missing.wav"))) << "a playing loop goes on";
    EXPECT_TRUE(platform::PlayWave(file("short.wav"), platform::kSoundAsyncNoStop))
        << "the music does not hold the effects' player";

    platform::StopMusicLoop();
    EXPECT_FALSE(platform::MusicLoopIsPlaying());
}

}  // namespace
