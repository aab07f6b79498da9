/*
 * Puts the map window's picture on screen and plays the short animation of a shot. RedrawMap has
 * the map view redrawn and, when RedrawMapView returns 1, passes it on through BlitMapBuffer,
 * which composes the window picture and repaints it. A line drawn over the map needs BlitMapBuffer
 * alone to appear, and the next full redraw removes it. ShowSplash paints into the same window
 * picture directly.
 */
#include "game_window/main_form.h"

#include "battle/rules/close_combat.h"
#include "battle/state/game_state.h"
#include "battle/rules/missile_fire.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/window_services.h"
#include "game_window/delay.h"
#include "game_window/game_globals.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/sounds.h"
#include "platform/core/clock.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"

#include <QLabel>

#include <cstdint>
#include <stdexcept>

namespace yrk {

namespace {

constexpr platform::Colour kShotColour = platform::MakeColour(128, 128, 128);
constexpr int kDottedLine = 2;

platform::Rect Whole(const platform::Raster& r) {
    return {0, 0, r.width(), r.height()};
}

}  // namespace

namespace {

// While the computer plays at no message delay, its steps are drawn at most once a frame; the
// first step is drawn, and the redraw as the next segment begins shows the last.
constexpr std::uint32_t kComputerFrameMs = 40;
// Whether g_computerFrameAt holds the time of a drawn step; while false, the next computer step is
// drawn at once.
bool g_computerFrameShown = false;
std::uint32_t g_computerFrameAt = 0;

// True tells RedrawMap to leave this redraw out. A call with the computer idle or with a message
// delay set clears the flag, so the next fast run starts with a drawn step.
bool SkipsComputerFrame() {
    if (aiTurnState.aiRunning == 0 || messageDelay != 0) {
        g_computerFrameShown = false;
        return false;
    }
    const std::uint32_t now = platform::TickCountMs();
    // The unsigned difference stays right when the tick count wraps. With the last frame at 1000,
    // a call at 1039 is skipped and one at 1040 draws.
    if (g_computerFrameShown && now - g_computerFrameAt < kComputerFrameMs) {
        return true;
    }
    g_computerFrameShown = true;
    g_computerFrameAt = now;
    return false;
}

}  // namespace

void TMainForm::RedrawMap() {
    if (SkipsComputerFrame()) {
        return;
    }
    if (RedrawMapView() == 1) {
        BlitMapBuffer();
        if (aiTurnState.aiRunning != 0) {
            ShowPendingChanges();
        }
    }
}

void TMainForm::BlitMapBuffer() {
    ComposeMapWindow(MapWin->picture(), m_windowParchment);
    MapWin->repaint();
}

void TMainForm::DrawMapCorners() {
    DrawCornerOrnaments(MapWin->picture());
}

void TMainForm::ShowSplash() {
    if (windowClosing != 0) {
        return;
    }
    ShowControlPanel(0);
    platform::Raster& window = MapWin->picture();
    platform::FillRect(window, {0, 0, viewWidth, viewHeight}, 0);
    // The picture is loaded on first use and kept for later calls; a failed load throws.
    if (m_splashPicture.empty()) {
        const std::string name = "sys images/yrkSplash.bmp";
        if (!platform::LoadBmp(platform::ProgramPath(name), m_splashPicture)) {
            throw std::runtime_error("Cannot open file \"" + name + "\".");
        }
    }
    platform::StretchCopy(window, Whole(window), m_splashPicture, Whole(m_splashPicture));
    // The ornaments go on last, since the stretched picture fills the whole window and would cover
    // them.
    DrawMapCorners();
    UntPnl->clear();
    setInfoLine(TerPnl, QString());
    MapWin->repaint();
}

void TMainForm::AnimateMissileFire(int firer, int, int firerHex, int targetHex) {
    int sound = 0;
    MissileWeaponNameAndSound(firer, sound);
    PlaySoundEffect(sound, 1);
    bool drawn = false;
    // A target out of view first brings the firer to the centre. If the target then shows, the
    // line is drawn as usual; if not, the view rests on the firer, moves to the target and the
    // method ends without a line.
    if (IsHexInView(targetHex) == 0) {
        CenterViewOnHex(firerHex);
        RedrawMap();
        drawn = true;
        if (IsHexInView(targetHex) == 0) {
            DelayMs(PauseAtMessageDelay(500, messageDelay));
        }
    }
    if (IsHexInView(targetHex) == 0) {
        CenterViewOnHex(targetHex);
        RedrawMap();
        DelayMs(PauseAtMessageDelay(500, messageDelay));
        return;
    }
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    HexToPixel(firerHex, x1, y1);
    HexToPixel(targetHex, x2, y2);
    // Both ends move by the same half pitch, rounded down: a column pitch of 45 shifts them 22
    // pixels.
    const int dx = ColPitch() / 2;
    const int dy = RowPitch() / 2;
    // The marks the shot has just set (the target under fire) are on screen from the first flash.
    if (!drawn) {
        RedrawMap();
    }
    for (int flash = 0; flash < 2; ++flash) {
        DrawMapLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, kShotColour, kDottedLine, 2);
        BlitMapBuffer();
        // The line stays on screen for the whole pause; the redraw after it takes it away.
        const int pause = 100 + platform::RandomBelow(platform::RandomStream::Cosmetic, 300);
        DelayMs(PauseAtMessageDelay(pause, messageDelay));
        RedrawMap();
    }
}

}  // namespace yrk
