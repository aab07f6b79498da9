#pragma once

class QString;
class QWidget;

namespace support {

// Checks a program's start-up as it must look: the main window shown with its idle caption, the
// application's title, the dark style and the form fonts substituted; then closes the window
// from the message loop and checks that the loop ends with 0 and the window is gone.
void ExpectStartedAndQuitsOnClose(QWidget* mainWindow, const QString& caption,
                                  const QString& title);

}  // namespace support
