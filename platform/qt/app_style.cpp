#include "platform/qt/app_style.h"

#include "platform/qt/fonts.h"

#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <exception>
#include <utility>

namespace platform {

namespace {

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportEscapedError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportEscapedError("An unexpected error occurred.");
    }
    return false;
}

void ReportEscapedError(const QString& message) {
    try {
        CurrentReporter()(message);
    } catch (...) {
    }
}

ErrorReporterScope::ErrorReporterScope(ErrorReporter reporter)
    : m_previous(std::exchange(CurrentReporter(), std::move(reporter))) {}

ErrorReporterScope::~ErrorReporterScope() {
    CurrentReporter() = std::move(m_previous);
}

void ApplyDarkStyle(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create("Fusion")) {
        app.setStyle(fusion);
    }
    QPalette p;
    const QColor slate(47, 52, 58);
    const QColor base(32, 35, 39);
    const QColor text(220, 222, 224);
    p.setColor(QPalette::Window, slate);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, slate);
    p.setColor(QPalette::ToolTipBase, slate);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, slate);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(86, 110, 140));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 124, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 124, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 124, 128));
    app.setPalette(p);
}

void PrepareApplication(QApplication& app, const QString& title) {
    ApplyDarkStyle(app);
    QApplication::setApplicationName(title);
    InstallFontSubstitutes();
}

}  // namespace platform
