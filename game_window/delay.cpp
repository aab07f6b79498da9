/*
 * Holds the pauses and the event pumping for code that keeps the main thread busy. DelayMs pumps
 * events once through ShowPendingChanges, then passes the time to the current wait function,
 * StandardWait unless a DelayScope has replaced it. The filter's window pointer is the shared
 * switch: while AnswerMenusWhileBusy has it set, the pump takes user input, the filter swallows
 * what is meant for that window outside its menu bar, and StandardWait polls instead of blocking.
 */
#include "game_window/delay.h"

#include "game_window/game_globals.h"
#include "platform/core/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace yrk {

namespace {

// Shortcut and ShortcutOverride stand beside the key events because Qt sends them separately;
// blocking KeyPress alone would let shortcuts fire.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
    }
}

// Keeps the user's input from the busy window, its menu bar excepted.
class BusyWindowFilter : public QObject {
public:
    // Becomes null by itself when the window is destroyed, which also ends AnsweringMenus.
    QPointer<QWidget> window;
    std::function<void(QWidget*)> refused;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (window == nullptr || !IsUserInput(event->type()) || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        // An open menu is a popup with a window of its own, so its input passes here.
        if (widget->window() != window) {
            return false;
        }
        auto* main = qobject_cast<QMainWindow*>(window.data());
        QMenuBar* bar = main != nullptr ? main->menuBar() : nullptr;
        if (bar != nullptr && (widget == bar || bar->isAncestorOf(widget))) {
            return false;
        }
        // Only the press is reported, so one click gives one call although its release is
        // swallowed too.
        if (event->type() == QEvent::MouseButtonPress && refused) {
            refused(widget);
        }
        return true;
    }
};

BusyWindowFilter& Filter() {
    static BusyWindowFilter filter;
    return filter;
}

bool AnsweringMenus() {
    return Filter().window != nullptr;
}

// Waits the given milliseconds while the message loop takes the user's menu commands.
void WaitAnsweringMenus(int ms) {
    const std::uint32_t start = platform::TickCountMs();
    // The unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32.
    while (static_cast<int>(platform::TickCountMs() - start) < ms && AnsweringMenus()) {
        ShowPendingChanges();
        QThread::msleep(5);
    }
    // Handling an event may have ended the menu answering early: if that happens 120 ms into a
    // wait of 300, the remaining 180 are waited without polling.
    const int left = ms - static_cast<int>(platform::TickCountMs() - start);
    if (left > 0) {
        platform::BusyWaitMs(left);
    }
}

void StandardWait(int ms) {
    if (AnsweringMenus()) {
        WaitAnsweringMenus(ms);
    } else {
        platform::BusyWaitMs(ms);
    }
}

std::function<void(int)>& CurrentWait() {
    static std::function<void(int)> wait = StandardWait;
    return wait;
}

bool g_showingChanges = false;
bool g_skipPauses = false;

}  // namespace

void ShowPendingChanges() {
    // A handler run by processEvents may come back here, for instance through DelayMs; the flag
    // stops the nesting.
    if (g_showingChanges || QCoreApplication::instance() == nullptr) {
        return;
    }
    g_showingChanges = true;
    QCoreApplication::processEvents(AnsweringMenus() ? QEventLoop::AllEvents
                                                     : QEventLoop::ExcludeUserInputEvents);
    g_showingChanges = false;
}

void ShowDrawn(QWidget* window) {
    constexpr std::uint32_t kLongestWaitMs = 500;
    // The window's exposure after this showing: a window hidden a moment ago may still count as
    // exposed until the window system has taken the hiding.
    struct ExposeWatch : QObject {
        bool exposed = false;
        bool eventFilter(QObject*, QEvent* event) override {
            exposed = exposed || event->type() == QEvent::Expose;
            return false;
        }
    } watch;
    // Asking for the id creates the native window, so that the watch can be installed before
    // show() and miss no expose event.
    window->winId();
    QWindow* handle = window->windowHandle();
    if (handle != nullptr) {
        handle->installEventFilter(&watch);
    }
    window->show();
    const std::uint32_t start = platform::TickCountMs();
    // Expose events also announce the loss of exposure, hence the second test.
    while (handle != nullptr && !(watch.exposed && handle->isExposed()) &&
           platform::TickCountMs() - start < kLongestWaitMs) {
        ShowPendingChanges();
        QThread::msleep(2);
    }
    if (handle != nullptr) {
        handle->removeEventFilter(&watch);
    }
    window->repaint();
    ShowPendingChanges();
}

bool ShowingPendingChanges() {
    return g_showingChanges;
}

void AnswerMenusWhileBusy(QWidget* window, std::function<void(QWidget* pressed)> refused) {
    BusyWindowFilter& filter = Filter();
    filter.refused = window != nullptr ? std::move(refused) : nullptr;
    if (filter.window == window || QCoreApplication::instance() == nullptr) {
        return;
    }
    // The filter is installed only when going from no window to one; a change between two windows
    // keeps it in place.
    if (filter.window == nullptr) {
        QCoreApplication::instance()->installEventFilter(&filter);
    } else if (window == nullptr) {
        QCoreApplication::instance()->removeEventFilter(&filter);
    }
    filter.window = window;
}

void SkipPauses(bool skip) {
    g_skipPauses = skip;
}

void DelayMs(int ms) {
    // This return also skips the pump, so nothing is painted here either.
    if (developerMode == 2 || g_skipPauses) {
        return;
    }
    ShowPendingChanges();
    CurrentWait()(ms);
}

// Scopes may nest but must end in reverse order, since each puts back the function it found.
DelayScope::DelayScope(std::function<void(int ms)> wait)
    : m_previous(std::exchange(CurrentWait(), std::move(wait))) {}

DelayScope::~DelayScope() {
    CurrentWait() = std::move(m_previous);
}

}  // namespace yrk
