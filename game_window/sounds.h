#pragma once

#include <string>

namespace yrk {

// The file of a sound id below the program folder: "Sounds/yrk" + the id padded with zeros to
// three digits + ".wav" (ids of four digits or more unpadded).
std::string SoundFileName(int id);

// Plays sound id in mode 1 (cuts off the playing sound), 2 (returns when it has played) or 3
// (skipped while a sound plays); id 130 always plays in mode 3. Nothing while soundOn is 0, nor
// when the file is missing.
void PlaySoundEffect(int id, int mode);
// The id of the last sound PlaySoundEffect played, -1 none.
extern int lastSoundId;

// The ambient music file "Sounds/yrk202.wav", looped beside the effects.
void PlayAmbientMusic();
void StopAmbientMusic();
bool AmbientMusicPlaying();

// Where the game's sounds go: the system's wave player by default, a recorder in tests.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual bool playWave(const std::string& path, int mode) = 0;
    virtual bool startMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() = 0;
};

// While alive, the game's sounds go to the given back-end.
class SoundBackendScope {
public:
    explicit SoundBackendScope(SoundBackend& backend);
    ~SoundBackendScope();
    SoundBackendScope(const SoundBackendScope&) = delete;
    SoundBackendScope& operator=(const SoundBackendScope&) = delete;

private:
    SoundBackend* m_previous;
};

}  // namespace yrk
