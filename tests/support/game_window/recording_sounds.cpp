/*
 * Logs wave and music calls in order and keeps one playing flag, set by a start and cleared by a
 * stop, so the game gets consistent answers without any audio.
 */
#include "tests/support/game_window/recording_sounds.h"

namespace support {

RecordingSounds::RecordingSounds() : m_scope(*this) {}

bool RecordingSounds::playWave(const std::string& path, int mode) {
    // Recorded before the hook runs, so onWave already finds this wave at the back of the list.
    waves.push_back({path, mode});
    if (onWave) {
        onWave(path);
    }
    return true;
}

bool RecordingSounds::startMusic(const std::string& path) {
    musicStarts.push_back(path);
    m_musicPlaying = true;
    return true;
}

void RecordingSounds::stopMusic() {
    ++musicStops;
    m_musicPlaying = false;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace support
