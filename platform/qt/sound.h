#pragma once

#include <string>

namespace platform {

// Play modes of PlayWave, numbered as the callers number them.
constexpr int kSoundAsync = 1;        // cuts off the sound that is playing
constexpr int kSoundSync = 2;         // returns when the sound has played
constexpr int kSoundAsyncNoStop = 3;  // not played while another sound is playing

// Plays a wave file, the one system wave player of the process: one sound at a time, which
// occupies the player for its length (heard or not). A missing or unplayable file, or any other
// mode, plays nothing and returns false at once; a mode-3 sound while another plays returns false.
// Without an audio device the sound is silent but takes its time, so a synchronous sound still
// returns after its length. The player keeps its time on the program's clock (SteadyNowMs), and a
// synchronous sound waits on it. Main thread only; needs the application object.
bool PlayWave(const std::string& path, int mode);

// Cuts off the sound that is playing.
void StopWave();

// True while a sound started by PlayWave has not yet run its length.
bool WaveIsPlaying();

// Starts a wave file playing in a loop until StopMusicLoop, beside the sound effects. Nothing
// changes while the loop plays already; false when the file is missing or unplayable.
bool StartMusicLoop(const std::string& path);
void StopMusicLoop();
bool MusicLoopIsPlaying();

}  // namespace platform
