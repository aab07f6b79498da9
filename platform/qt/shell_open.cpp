#include "platform/qt/shell_open.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

bool OpenWithDesktop(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

ShellOpenScope::Opener& CurrentOpener() {
    static ShellOpenScope::Opener opener = OpenWithDesktop;
    return opener;
}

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

ShellOpenScope::~ShellOpenScope() {
    CurrentOpener() = std::move(m_previous);
}

}  // namespace platform
