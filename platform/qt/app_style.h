#pragma once

#include <QApplication>

namespace platform {

// The application object of both programs: an exception that escapes an event handler is shown
// in a message box and the program goes on with the next event.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The dark visual style both programs use.
void ApplyDarkStyle(QApplication& app);

}  // namespace platform
