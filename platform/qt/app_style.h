#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace platform {

// The application object of both programs: an exception that escapes an event handler (a slot
// run by a signal inside an event counts) is shown through the error reporter, and the program
// goes on with the next event.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Library texts become the program's own; a window's failed redraw is shown once while its
    // redraws keep failing, after it.
    void report(QObject* receiver, QEvent* event, const QString& message);
};

// Shows the message of an exception that escaped an event handler; by default a modal message
// box captioned with the application name, its text shown as plain text.
using ErrorReporter = std::function<void(const QString& message)>;
void ReportEscapedError(const QString& message);

// Runs a handler of the program's own and reports what it throws as an error escaping a handler
// is reported, before the exception can cross the library's frames, which do not unwind cleanly.
void RunReportingErrors(const std::function<void()>& handler);

// While alive, escaped errors go to the given reporter instead (tests).
class ErrorReporterScope {
public:
    explicit ErrorReporterScope(ErrorReporter reporter);
    ~ErrorReporterScope();
    ErrorReporterScope(const ErrorReporterScope&) = delete;
    ErrorReporterScope& operator=(const ErrorReporterScope&) = delete;

private:
    ErrorReporter m_previous;
};

// The dark visual style both programs use.
void ApplyDarkStyle(QApplication& app);

// The start-up both programs share: the dark style, the application's title and the font
// substitutes.
void PrepareApplication(QApplication& app, const QString& title);

}  // namespace platform
