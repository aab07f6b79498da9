#include "platform/qt/app_style.h"

#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

#include <exception>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        QMessageBox box(QMessageBox::Critical, applicationName(), QString::fromLocal8Bit(e.what()));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        QMessageBox box(QMessageBox::Critical, applicationName(), "An unexpected error occurred.");
        box.exec();
    }
    return false;
}

void ApplyDarkStyle(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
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

}  // namespace platform
