#pragma once

namespace platform {

// Lets the font names the forms use ("Kelt", "Galant", "Viking", "MS Sans Serif", "Arial",
// "Arial Narrow", "Tahoma") draw with installed families. Call once after the application object
// is made.
void InstallFontSubstitutes();

}  // namespace platform
