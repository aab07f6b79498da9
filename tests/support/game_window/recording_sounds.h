#pragma once

#include "game_window/sounds.h"

#include <functional>
#include <string>
#include <vector>

namespace support {

// The game's sound back-end for tests: records every wave and music call and plays nothing.
// Installed while alive.
class RecordingSounds : public yrk::SoundBackend {
public:
    struct Wave {
        std::string path;
        int mode = 0;
    };

    RecordingSounds();

    bool playWave(const std::string& path, int mode) override;
    bool startMusic(const std::string& path) override;
    void stopMusic() override;
    bool musicPlaying() override { return m_musicPlaying; }

    std::vector<Wave> waves;
    // Runs after each wave is recorded, while the caller of the sound is still at work.
    std::function<void(const std::string& path)> onWave;
    std::vector<std::string> musicStarts;
    int musicStops = 0;

private:
    bool m_musicPlaying = false;
    yrk::SoundBackendScope m_scope;
};

// The file name part of a recorded path ("yrk006.wav").
std::string FileNameOf(const std::string& path);

}  // namespace support
