/*
 * Opens local documents and web addresses through the desktop, refusing unsuitable ones before
 * anything is launched. Both kinds become a URL that passes through one replaceable opener, so a
 * ShellOpenScope diverts them alike. The default opener first asks the desktop whether a program
 * exists for a local file. The OrWarn functions turn a false result into a modal box.
 */
#include "platform/qt/shell_open.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

constexpr int kViewerQueryMs = 3000;

// A "Warning" box; tip, when given, shows where the pointer rests on it.
void Warn(QWidget* parent, const QString& text, const QString& tip = QString()) {
    QMessageBox box(QMessageBox::NoIcon, "Warning", text, QMessageBox::Ok, parent);
    // Plain text keeps markup characters in a file name or address from being rendered.
    box.setTextFormat(Qt::PlainText);
    box.setToolTip(tip);
    box.exec();
}

// False when the desktop's own list of programs names none for the kind of the local file;
// without that list (no xdg-mime) the desktop services decide.
bool HasViewerFor(const QUrl& url) {
    if (!url.isLocalFile()) {
        return true;
    }
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty()) {
        return true;
    }
    const QString kind = QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    QProcess process;
    process.start(query, {"query", "default", kind});
    // Also false when the query could not start; either way the answer is unknown, so the desktop
    // services get to try.
    if (!process.waitForFinished(kViewerQueryMs)) {
        process.kill();
        process.waitForFinished();
        return true;
    }
    // A successful query with blank output means no default program is set.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

bool OpenWithDesktop(const std::string& url) {
    const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    return HasViewerFor(target) && QDesktopServices::openUrl(target);
}

// Returned by reference so that ShellOpenScope can replace the opener in place.
ShellOpenScope::Opener& CurrentOpener() {
    static ShellOpenScope::Opener opener = OpenWithDesktop;
    return opener;
}

// Encoding lets the opener's strict parsing accept the URL again: a space in a file name arrives
// as %20.
bool Open(const QUrl& url) {
    return CurrentOpener()(url.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace

bool OpenDocument(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.isFile()) {
        return false;
    }
    return Open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool OpenWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Text without a scheme, such as a bare host name, parses as a path and fails here for want of
    // a host.
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    return Open(url);
}

ShellOpenScope::ShellOpenScope(Opener opener)
    : m_previous(std::exchange(CurrentOpener(), std::move(opener))) {}

// Nested scopes must end in reverse order, as each puts back the opener it found.
ShellOpenScope::~ShellOpenScope() {
    CurrentOpener() = std::move(m_previous);
}

void OpenManualOrWarn(QWidget* parent, const std::string& path) {
    if (!OpenDocument(path)) {
        const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(path)));
        Warn(parent, "Could not open the manual " + file.fileName() + ".", file.filePath());
    }
}

void OpenWebAddressOrWarn(QWidget* parent, const std::string& address) {
    if (!OpenWebAddress(address)) {
        Warn(parent, "Could not open the web address " + QString::fromStdString(address) + ".");
    }
}

}  // namespace platform
