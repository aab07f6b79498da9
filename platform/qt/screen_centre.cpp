/*
 * Centres a window, frame included, each time it is shown, by way of an event filter that is the
 * window's child. The frame's margins are saved when the window hides and used at the next show.
 */
#include "platform/qt/screen_centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Margins are read only from a visible native window; otherwise they count as zero.
QMargins FrameOf(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle(); handle != nullptr && handle->isVisible()) {
        return handle->frameMargins();
    }
    return {};
}

class Centring : public QObject {
public:
    explicit Centring(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            centre();
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            m_frame = FrameOf(m_window);
        }
        // Events are only observed, so the window still handles them itself.
        return false;
    }

private:
    void centre() {
        QMargins frame = m_frame;
        // Without saved margins, as on the first show, those of the parent's window stand in.
        if (frame.isNull() && m_window->parentWidget() != nullptr) {
            frame = FrameOf(m_window->parentWidget()->window());
        }
        QScreen* screen =
            m_window->screen() != nullptr ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return;
        }
        // This is the whole screen, including space taken by panels or task bars.
        const QRect area = screen->geometry();
        const QSize client = m_window->size();
        const int outerWidth = client.width() + frame.left() + frame.right();
        const int outerHeight = client.height() + frame.top() + frame.bottom();
        // setGeometry() places the client area, so the left and top margins are added back. On a
        // screen 1920 wide starting at 0, a client width of 400 with side margins of 5 gives (1920
        // - 410) / 2 + 5 = 760.
        const QPoint corner(area.x() + (area.width() - outerWidth) / 2 + frame.left(),
                            area.y() + (area.height() - outerHeight) / 2 + frame.top());
        m_window->setGeometry(QRect(corner, client));
    }

    QWidget* m_window;
    QMargins m_frame;
};

}  // namespace

void KeepCentredOnScreen(QWidget* window) {
    new Centring(window);
}

}  // namespace platform
