/*
 * Gives a widget a click handler through an event filter, which is the widget's child and so is
 * deleted with it.
 */
#include "platform/qt/click_handler.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release of any mouse button counts, and returning true keeps it from the widget's
        // own handling.
        if (event->type() == QEvent::MouseButtonRelease) {
            m_handler();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

}  // namespace

void OnClick(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

}  // namespace platform
