/*
 * Moves and zooms the map view and keeps the scroll bars, map picture and action log in step with
 * the window. The view's position is in viewColumn and viewRow, and the bars mirror it: after a
 * scroll, UpdateViewRowCol runs before the bars are set. Setting a bar can call its change
 * handler, so code that does so raises scrollSyncBusy, which makes FollowScrollBar return at once.
 * A change of the map's size goes through CreateMapBuffers, which needs the anchors applied
 * beforehand.
 */
#include "game_window/main_form.h"

#include "battle/state/scoped_flag.h"
#include "battle/state/map_display.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/sounds.h"
#include "platform/qt/anchor_layout.h"
#include "game_window/form_parts.h"

#include <QAction>
#include <QMessageBox>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <new>

namespace yrk {

namespace {

// The scroll bars' positions from the view, moved with the change handlers kept quiet.
void SyncScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
    const ScopedFlag quiet(scrollSyncBusy);
    horizontal->setValue(viewColumn);
    vertical->setValue(viewRow);
}

}  // namespace

// Directions are 1 left, 2 right, 3 up and 4 down, as ScrollTimerTimer passes them; any other
// value only redraws.
void TMainForm::ScrollMapView(int direction) {
    if (mapDisplay.mapLoaded == 0) {
        return;
    }
    bool stepped = false;
    switch (direction) {
        case 1:
            if (ScrollHorz->value() > 0) {
                ScrollMapLeft(1);
                stepped = true;
            }
            break;
        case 2:
            // With bar and view both at 5 the difference is 1 and the step goes ahead; with the
            // bar at 3 it is -1 and nothing moves. A view at the bar's maximum stays there too.
            if (ScrollHorz->value() + 1 - viewColumn > 0 && visibleColumns < mapDisplay.columns &&
                viewColumn != ScrollHorz->maximum()) {
                ScrollMapRight(1);
                stepped = true;
            }
            break;
        case 3:
            if (ScrollVert->value() > 0) {
                ScrollMapUp(1);
                stepped = true;
            }
            break;
        case 4:
            if (ScrollVert->value() + 1 - viewRow > 0 && visibleRows < mapDisplay.rows &&
                viewRow != ScrollVert->maximum()) {
                ScrollMapDown(1);
                stepped = true;
            }
            break;
        default:
            break;
    }
    if (stepped) {
        UpdateViewRowCol();
        SyncScrollBars(ScrollHorz, ScrollVert);
    }
    RedrawMap();
}

void TMainForm::SetZoomLevel(int level) {
    // ZoomIn and ZoomOut rely on this check: at level 2 a further ZoomIn asks for 3 and is dropped
    // here, after its click has sounded.
    if (level < 0 || level > 2 || mapDisplay.mapLoaded == 0) {
        return;
    }
    ZoomViewTo(level);
    // The visible columns and rows depend on the zoom, and UpdateScrollBars derives its ranges
    // from them, so it comes later.
    ComputeViewport();
    RedrawMap();
    UpdateScrollBars();
}

void TMainForm::ZoomIn() {
    if (mapDisplay.mapLoaded == 0) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    SetZoomLevel(ZoomLevel + 1);
}

void TMainForm::ZoomOut() {
    if (mapDisplay.mapLoaded == 0) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    SetZoomLevel(ZoomLevel - 1);
}

void TMainForm::ZoomIncClick() {
    ZoomIn();
}

void TMainForm::ZoomDecClick() {
    ZoomOut();
}

void TMainForm::UpdateZoomControls() {
    ZoomDec->setEnabled(ZoomLevel != 0);
    SB_ZoomOut->setEnabled(ZoomLevel != 0);
    ZoomInc->setEnabled(ZoomLevel != 2);
    SB_ZoomIn->setEnabled(ZoomLevel != 2);
}

void TMainForm::UpdateScrollBars() {
    // setRange can clamp the value and signal a change just as setValue can; the guard keeps
    // either from scrolling the map.
    const ScopedFlag quiet(scrollSyncBusy);
    UpdateViewRowCol();
    if (visibleColumns < mapDisplay.columns) {
        int maximum = mapDisplay.columns - visibleColumns;
        // An even count gets one more step: of 40 columns, 20 visible give 20 + 1 = 21, the same
        // maximum as 19 visible.
        if (visibleColumns % 2 == 0) {
            maximum += 1;
        }
        ScrollHorz->setEnabled(true);
        ScrollHorz->setRange(0, std::max(maximum, 0));
        ScrollHorz->setValue(viewColumn);
    } else {
        ScrollHorz->setValue(0);
        ScrollHorz->setEnabled(false);
    }
    if (visibleRows < mapDisplay.rows) {
        ScrollVert->setEnabled(true);
        ScrollVert->setRange(0, std::max(mapDisplay.rows - visibleRows, 0));
        ScrollVert->setValue(viewRow);
    } else {
        ScrollVert->setValue(0);
        ScrollVert->setEnabled(false);
    }
    UpdateZoomControls();
}

void TMainForm::ScrollHorzChange() {
    if (visibleColumns >= mapDisplay.columns) {
        return;
    }
    FollowScrollBar(ScrollHorz, viewColumn, ScrollMapRight, ScrollMapLeft);
}

void TMainForm::ScrollVertChange() {
    if (visibleRows >= mapDisplay.rows) {
        return;
    }
    FollowScrollBar(ScrollVert, viewRow, ScrollMapDown, ScrollMapUp);
}

// viewPart is a reference on purpose: UpdateViewRowCol changes the view's position during the
// call, and the bar is then set from the new value.
void TMainForm::FollowScrollBar(QScrollBar* bar, const int& viewPart, void (*forward)(int),
                                void (*back)(int)) {
    if (mapDisplay.mapLoaded == 0 || scrollSyncBusy != 0) {
        return;
    }
    const ScopedFlag quiet(scrollSyncBusy);
    // A bar at 12 with the view at 8 scrolls forward by 4; a bar at 5 scrolls back by 3.
    const int d = bar->value() - viewPart;
    if (d != 0) {
        if (d > 0) {
            forward(d);
        } else {
            back(-d);
        }
        UpdateViewRowCol();
        // The bar settles on the position the view really reached, which need not be the one asked
        // for.
        bar->setValue(viewPart);
    }
    RedrawMap();
}

int TMainForm::ComputeViewport() {
    try {
        ComputeViewportFor(MapWin->width(), MapWin->height());
    } catch (const std::bad_alloc&) {
        // Running out of memory ends in a warning and a result of 0, so callers see no exception.
        QMessageBox::warning(this, "Warning", "Map Buffer Mem Allocation Error.");
        return 0;
    }
    return 1;
}

void TMainForm::CreateMapBuffers() {
    // These sizes are kept because resizeEvent compares against them and ScrollTimerTimer finds
    // the right and lower edges with them.
    viewWidth = MapWin->width();
    viewHeight = MapWin->height();
    MapWin->picture() = platform::Raster(viewWidth, viewHeight);
    if (mapDisplay.mapLoaded != 0) {
        ComputeViewport();
        UpdateScrollBars();
        RedrawMap();
    } else {
        ShowSplash();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (windowClosing != 0 || m_closed) {
        return;
    }
    // The first resize has no valid old size. Later the log follows the lower edge: growing from
    // 800 to 850 moves it down by 50.
    if (event->oldSize().isValid()) {
        MoveActionLogWith(QPoint(0, event->size().height() - event->oldSize().height()));
    }
    m_clientAnchors->apply();
    m_mapPanelAnchors->apply();
    // Tested after the anchors have run; a resize that leaves the map's size alone keeps its
    // picture.
    if (MapWin->width() != viewWidth || MapWin->height() != viewHeight) {
        CreateMapBuffers();
    }
    KeepSelectionClearOfActionLog();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (windowClosing == 0 && !m_closed) {
        MoveActionLogWith(event->pos() - event->oldPos());
    }
}

void TMainForm::ScrollTimerTimer() {
    if (mousePosX < 0 || mousePosY < 0) {
        ScrollTimer->stop();
    } else if (mousePosX <= 9) {
        ScrollMapView(1);
    } else if (mousePosY <= 9) {
        ScrollMapView(3);
    } else if (mousePosX > viewWidth - 10) {
        ScrollMapView(2);
    } else if (mousePosY > viewHeight - 10) {
        ScrollMapView(4);
    } else {
        ScrollTimer->stop();
    }
}

void TMainForm::MapWinMouseLeave() {
    // Negative positions mean the pointer is off the map; the scroll timer stops itself at its
    // next tick.
    mousePosX = -1;
    mousePosY = -1;
}

}  // namespace yrk
