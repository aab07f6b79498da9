#pragma once

class QApplication;

namespace yrk {

class TMainForm;

// Sets up the application (style, title) and creates the game's forms, main window first.
// Returns the shown main window; the application owns it until it closes.
TMainForm* StartGame(QApplication& app);

// The whole program: start-up, then the message loop until the main window closes.
int RunGame(int argc, char** argv);

}  // namespace yrk
