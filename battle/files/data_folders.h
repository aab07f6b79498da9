#pragma once

namespace yrk {

// Creates the game's writable folders under the program folder, "saved games" and "sys defs",
// when they are missing; false when one could not be made.
bool EnsureWritableFolders();

}  // namespace yrk
