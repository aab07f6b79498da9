/*
 * Turns sound ids into wave files below the program folder and hands them to a replaceable
 * back-end. Effects pass the soundOn switch, the mode rules and a file check first, while the
 * music asks only whether it is already playing. Both reach the back-end through one shared
 * pointer, which a SoundBackendScope swaps for its lifetime.
 */
#include "game_window/sounds.h"

#include "battle/files/preferences.h"
#include "platform/core/paths.h"
#include "platform/qt/sound.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace yrk {

namespace {

constexpr int kMarchSound = 130;
constexpr int kAmbientMusic = 202;

class SystemSounds : public SoundBackend {
public:
    bool playWave(const std::string& path, int mode) override {
        return platform::PlayWave(path, mode);
    }
    bool startMusic(const std::string& path) override { return platform::StartMusicLoop(path); }
    void stopMusic() override { platform::StopMusicLoop(); }
    bool musicPlaying() override { return platform::MusicLoopIsPlaying(); }
};

// Returns the pointer itself by reference, so that a scope can redirect it.
SoundBackend*& CurrentBackend() {
    static SystemSounds system;
    static SoundBackend* backend = &system;
    return backend;
}

// The error code form makes a failed lookup count as a missing file instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string SoundFileName(int id) {
    std::string name = "Sounds/yrk";
    // Id 7 meets both tests and gives 007; id 42 meets only the first and gives 042.
    if (id < 100) {
        name += "0";
    }
    if (id < 10) {
        name += "0";
    }
    return name + std::to_string(id) + ".wav";
}

int lastSoundId = -1;

void PlaySoundEffect(int id, int mode) {
    if (soundOn == 0) {
        return;
    }
    const std::string path = platform::ProgramPath(SoundFileName(id));
    // Tested first, so the march sound's mode replaces whatever the caller passed.
    if (id == kMarchSound) {
        mode = platform::kSoundAsyncNoStop;
    } else if (mode == platform::kSoundSync && messageDelay == 0) {
        mode = platform::kSoundAsync;  // at no message delay the player waits for no sound
    }
    if (mode != platform::kSoundAsync && mode != platform::kSoundSync &&
        mode != platform::kSoundAsyncNoStop) {
        return;
    }
    if (IsFile(path)) {
        // Set before playing and whatever playWave returns; a skipped or missing sound leaves the
        // old id.
        lastSoundId = id;
        CurrentBackend()->playWave(path, mode);
    }
}

void PlayAmbientMusic() {
    if (CurrentBackend()->musicPlaying()) {
        return;
    }
    CurrentBackend()->startMusic(platform::ProgramPath(SoundFileName(kAmbientMusic)));
}

void StopAmbientMusic() {
    if (CurrentBackend()->musicPlaying()) {
        CurrentBackend()->stopMusic();
    }
}

bool AmbientMusicPlaying() {
    return CurrentBackend()->musicPlaying();
}

// Scopes may nest but must end in reverse order, and the back-end must outlive its scope.
SoundBackendScope::SoundBackendScope(SoundBackend& backend)
    : m_previous(std::exchange(CurrentBackend(), &backend)) {}

SoundBackendScope::~SoundBackendScope() {
    CurrentBackend() = m_previous;
}

}  // namespace yrk
