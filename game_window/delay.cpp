#include "game_window/delay.h"

#include "game_window/game_globals.h"
#include "platform/core/clock.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <utility>

namespace yrk {

namespace {

std::function<void(int)>& CurrentWait() {
    static std::function<void(int)> wait = platform::BusyWaitMs;
    return wait;
}

bool g_showingChanges = false;

}  // namespace

void ShowPendingChanges() {
    if (g_showingChanges || QCoreApplication::instance() == nullptr) {
        return;
    }
    g_showingChanges = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    g_showingChanges = false;
}

bool ShowingPendingChanges() {
    return g_showingChanges;
}

void DelayMs(int ms) {
    if (developerMode == 2) {
        return;
    }
    ShowPendingChanges();
    CurrentWait()(ms);
}

DelayScope::DelayScope(std::function<void(int ms)> wait)
    : m_previous(std::exchange(CurrentWait(), std::move(wait))) {}

DelayScope::~DelayScope() {
    CurrentWait() = std::move(m_previous);
}

}  // namespace yrk
