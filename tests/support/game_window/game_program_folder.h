#pragma once

#include "platform/core/raster.h"
#include "tests/support/core/temp_folder.h"

#include <string>

namespace support {

// The colours of the synthetic system images, for probes.
inline constexpr platform::Colour kParchmentColour = platform::MakeColour(222, 201, 150);
inline constexpr platform::Colour kSplashColour = platform::MakeColour(12, 40, 80);
inline constexpr platform::Colour kCornerColour = platform::MakeColour(140, 90, 20);
inline constexpr int kCornerSize = 6;

// A program folder for the game window, in use while alive: every system image, cursor and
// counter image the window loads, as small synthetic pictures; sounds only as added.
class GameProgramFolder {
public:
    GameProgramFolder();

    const TempFolder& folder() const { return m_folder; }
    // A quiet wave file of the given length as sound id's file.
    void addSound(int id, int durationMs = 20) const;
    // Removes one of the laid-out files (to show what a missing one does).
    void remove(const std::string& relative) const;

private:
    TempFolder m_folder;
    ProgramFolderScope m_scope;
};

}  // namespace support
