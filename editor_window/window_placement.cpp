/*
 * Keeps windows where they were left and runs dialogs above whichever window is in use.
 * KeepWindowPlace attaches a filter that acts on the window's own show and hide events, while
 * ExecAboveOpener lends a dialog to the window found by OpeningWindow for the length of exec().
 */
#include "editor_window/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace cwr {

namespace {

// Places its window on each show and remembers where the window was on each hide.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget* window, FirstPlace first) : QObject(window), m_first(first) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        // Spontaneous events come from the window system, such as minimising and restoring, and
        // must neither store nor reset the place.
        if (window == nullptr || event->spontaneous()) {
            return false;
        }
        // Kept by the client area: the frame's size is not always known while hidden.
        if (event->type() == QEvent::Hide) {
            m_place = window->geometry().topLeft();
        } else if (event->type() == QEvent::Show) {
            window->setGeometry(QRect(m_place ? *m_place : firstPlace(*window), window->size()));
        }
        return false;
    }

private:
    QPoint firstPlace(const QWidget& window) const {
        QRect around;
        if (m_first == FirstPlace::Owner && window.parentWidget() != nullptr) {
            around = window.parentWidget()->window()->frameGeometry();
        } else if (QScreen* screen = window.screen() != nullptr
                                         ? window.screen()
                                         : QGuiApplication::primaryScreen()) {
            around = screen->availableGeometry();
        } else {
            return window.pos();
        }
        // Moves the client corner by the distance between the two centres: with centres (600, 400)
        // and (200, 150) and the corner at (108, 130), the result is (508, 380).
        return around.center() - window.frameGeometry().center() + window.geometry().topLeft();
    }

    FirstPlace m_first;
    std::optional<QPoint> m_place;
};

}  // namespace

void KeepWindowPlace(QWidget* window, FirstPlace first) {
    window->installEventFilter(new PlaceKeeper(window, first));
}

QWidget* OpeningWindow(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) {
        return active;
    }
    return fallback;
}

int ExecAboveOpener(QDialog& dialog) {
    QPointer<QWidget> owner = dialog.parentWidget();
    QWidget* opener = OpeningWindow(owner);
    const bool moved = opener != nullptr && opener != &dialog && opener != owner.data();
    if (moved) {
        // The flags are passed along because setParent without them would turn the dialog into a
        // child widget inside the opener.
        dialog.setParent(opener, dialog.windowFlags());
    }
    QPointer<QDialog> shown = &dialog;
    // A zero timer fires only once exec() has started its event loop, so the dialog is already
    // shown when it is raised.
    QTimer::singleShot(0, &dialog, [shown] {
        if (shown != nullptr && shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
        }
    });
    const int result = dialog.exec();
    // shown is null if the dialog was destroyed with its opener. owner becomes null if that widget
    // is gone, which leaves the dialog without a parent.
    if (moved && shown != nullptr) {
        dialog.setParent(owner, dialog.windowFlags());
    }
    return result;
}

}  // namespace cwr
