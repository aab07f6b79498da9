/*
 * Makes the folders the game writes its files into.
 */
#include "battle/files/data_folders.h"

#include "platform/core/paths.h"

namespace yrk {

bool EnsureWritableFolders() {
    bool made = true;
    for (const char* folder : {"saved games", "sys defs"}) {
        // Called before && so that one failure does not skip the next folder.
        made = platform::EnsureFolder(platform::ProgramPath(folder)) && made;
    }
    return made;
}

}  // namespace yrk
