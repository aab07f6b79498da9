#pragma once

class QApplication;

namespace cwr {

class TMainForm;

// Sets up the application (style, title) and creates the editor's forms, main window first.
TMainForm* StartEditor(QApplication& app);

// The whole program: start-up, then the message loop until the main window closes.
int RunEditor(int argc, char** argv);

}  // namespace cwr
