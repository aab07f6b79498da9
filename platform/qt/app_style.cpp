#include "platform/qt/app_style.h"

#include "platform/qt/fonts.h"

#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Fusion, with an outline round check box and radio marks in a colour that stands out from the
// control's background: unchecked marks are otherwise lost on dark dialogs.
class DarkStyle : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
            return;
        }
        // The control's text colour, which its form chose to stand out from what lies behind.
        const QColor outline = option->palette.color(QPalette::WindowText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
        painter->setPen(QPen(outline, 1));
        painter->setBrush(Qt::NoBrush);
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton) {
            painter->drawEllipse(r);
        } else {
            painter->drawRect(r);
        }
        painter->restore();
    }
};

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

// True for the text of an error the standard library made up ("vector::_M_range_check: ...",
// "std::bad_alloc"), which means nothing to the person using the program.
bool IsLibraryText(const std::string& text) {
    return text.find("::") != std::string::npos || text.find("_M_") != std::string::npos ||
           text.rfind("sto", 0) == 0 || text.empty();
}

// The program's own words for an error that escaped a handler.
QString OwnMessage(const std::exception& e) {
    const std::string text = e.what();
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr ||
        (dynamic_cast<const std::length_error*>(&e) != nullptr && IsLibraryText(text))) {
        return "There was not enough memory to complete the action.";
    }
    if (!IsLibraryText(text)) {
        return QString::fromUtf8(text.c_str());
    }
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) {
        return "A record reference was out of range; the action was not completed.";
    }
    return "The action could not be completed.";
}

// The program's own words for the exception being handled.
QString CaughtMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return OwnMessage(e);
    } catch (...) {
        return "An unexpected error occurred.";
    }
}

// The messages shown for each window whose redraws have failed since it last drew: a redraw
// repeats, so its message is shown once while the failures last; a window that has drawn again,
// or a new one, shows a failure anew.
struct FailedRedraw {
    QPointer<QObject> receiver;
    QString message;
};

std::vector<FailedRedraw>& FailedRedraws() {
    static std::vector<FailedRedraw> failed;
    return failed;
}

void ForgetFailedRedraws(const QObject* receiver) {
    std::erase_if(FailedRedraws(), [receiver](const FailedRedraw& f) {
        return f.receiver.isNull() || f.receiver.data() == receiver;
    });
}

// Reports after the current event, so that no box opens inside a redraw.
void ReportRedrawError(QObject* receiver, const QString& message) {
    ForgetFailedRedraws(nullptr);
    for (const FailedRedraw& f : FailedRedraws()) {
        if (f.receiver.data() == receiver && f.message == message) {
            return;
        }
    }
    FailedRedraws().push_back({receiver, message});
    QTimer::singleShot(0, [message] { ReportEscapedError(message); });
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && !FailedRedraws().empty()) {
            ForgetFailedRedraws(receiver);
        }
        return handled;
    } catch (...) {
        report(receiver, event, CaughtMessage());
    }
    return false;
}

void Application::report(QObject* receiver, QEvent* event, const QString& message) {
    if (event != nullptr && event->type() == QEvent::Paint) {
        ReportRedrawError(receiver, message);
    } else {
        ReportEscapedError(message);
    }
}

void ReportEscapedError(const QString& message) {
    try {
        CurrentReporter()(message);
    } catch (...) {
    }
}

void RunReportingErrors(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportEscapedError(CaughtMessage());
    }
}

ErrorReporterScope::ErrorReporterScope(ErrorReporter reporter)
    : m_previous(std::exchange(CurrentReporter(), std::move(reporter))) {}

ErrorReporterScope::~ErrorReporterScope() {
    CurrentReporter() = std::move(m_previous);
}

void ApplyDarkStyle(QApplication& app) {
    app.setStyle(new DarkStyle());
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
    // Clearly dimmer than enabled text, still 4.5:1 on the window; a disabled button's face
    // sinks to nearly the colour of a text field, so it reads as out of use at a glance,
    const QColor disabled(172, 175, 178);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(36, 39, 44));
    // and a disabled text field rises to about the window's colour, out of the typing plane.
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(52, 57, 63));
    app.setPalette(p);
}

void PrepareApplication(QApplication& app, const QString& title) {
    ApplyDarkStyle(app);
    QApplication::setApplicationName(title);
    InstallFontSubstitutes();
}

}  // namespace platform
