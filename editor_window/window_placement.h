#pragma once

class QDialog;
class QWidget;

namespace cwr {

// Where a window first comes up.
enum class FirstPlace { Screen, Owner };

// The window comes up centred on the screen or on its owner the first time it is shown, and
// where it was left every time after.
void KeepWindowPlace(QWidget* window, FirstPlace first);

// The window a dialog opened now is opened from: the active modal dialog, else the active
// window, else the fallback.
QWidget* OpeningWindow(QWidget* fallback);

// Runs the dialog modally above the window it is opened from (which owns it while it runs) and
// gives it the focus; its own owner again afterwards. The dialog's result.
int ExecAboveOpener(QDialog& dialog);

}  // namespace cwr
