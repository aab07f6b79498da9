/*
 * Holds the one installed game window that the rules reach through GameWindow, and works out line,
 * sound and pause for status messages. A WindowServicesScope must be alive before GameWindow is
 * called.
 */
#include "battle/state/window_services.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"

#include <algorithm>
#include <stdexcept>

namespace yrk {
namespace {

WindowServices* g_window = nullptr;

}  // namespace

WindowServices& GameWindow() {
    if (g_window == nullptr) {
        throw std::logic_error("no game window installed");
    }
    return *g_window;
}

// The previous window is saved before the body replaces it, so nested scopes restore correctly
// when they end in reverse order.
WindowServicesScope::WindowServicesScope(WindowServices& window) : m_previous(g_window) {
    g_window = &window;
}

WindowServicesScope::~WindowServicesScope() {
    g_window = m_previous;
}

StatusMessageRoute RouteStatusMessage(int soundId, int delay, int line, int messageDelaySeconds) {
    StatusMessageRoute route;
    if (line < 0) {
        return route;
    }
    route.line = line == 1 ? InfoLine::Unit : line == 2 ? InfoLine::Middle : InfoLine::Terrain;
    route.soundId = soundId > 0 ? soundId : 0;
    if (delay == 1) {
        route.pauseMs = messageDelaySeconds * 1000;
    } else if (delay >= 500) {
        // With a message delay above 0, 8000 is cut to 5000 and 1200 stays whole; with a delay of
        // 0 both give no pause.
        route.pauseMs = std::min(PauseAtMessageDelay(delay, messageDelaySeconds), kLongestPauseMs);
    }
    return route;
}

int PauseAtMessageDelay(int ms, int messageDelaySeconds) {
    return messageDelaySeconds > 0 ? std::max(ms, 0) : 0;
}

void CentreOnUnit(WindowServices& form, int unit, int mark) {
    const unit_struct& u = UnitAt(unit);
    if (mark != 0) {
        markedHex = u.hexIndex;
        SelectedUnit = unit;
    }
    if (!form.IsUnitInView(unit)) {
        form.CenterViewOnHex(u.hexIndex);
        form.UpdateScrollBars();
    }
    // Redraws even when the view did not move, after any new mark and selection are set.
    form.RedrawMap();
}

}  // namespace yrk
