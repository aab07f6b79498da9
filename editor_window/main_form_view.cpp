/*
 * Keeps the visible part of the map in step with window size, zoom, scroll bars and display
 * switches. ViewOrigin, the index of the top left hex shown, is the central state: row times
 * mapColumns plus column. Size and zoom changes go through AllocMap, which renews the offscreen
 * bitmap, the visible counts and the origin, and SetDisplayVars, which fits the scroll bars to
 * them. Drawing has two stages, RenderMap into the offscreen bitmap and BlitMapToWindow into the
 * widget's picture. Without an active battle the splash image is shown instead.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/map_view.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/editor_services.h"
#include "scenario/symbol_sets.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace cwr {

namespace {

// A view origin column or row kept at 0 or above and even.
int EvenDown(int value) {
    // Negative values become 0 first, so the remainder below is never negative: -3 gives 0, 7
    // gives 6 and 8 stays 8.
    value = std::max(value, 0);
    return value % 2 == 1 ? value - 1 : value;
}

}  // namespace

void TMainForm::ResizeMapWindow() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        if (m_client->width() == screen->geometry().width()) {
            move(-4, -4);
        }
    }
    // The view size has to be read before AllocMap, which derives the bitmap size and the visible
    // counts from it. SetDisplayVars in turn needs those counts.
    mapViewWidth = MapWin->width();
    mapViewHeight = MapWin->height();
    MapWin->picture = platform::Raster(mapViewWidth, mapViewHeight, 0);
    if (battleActive != 0) {
        AllocMap();
        SetDisplayVars();
        RedrawMap();
    } else {
        ShowSplashImage();
    }
}

// Call this after any change of view size, zoom or map size. It also pulls ViewOrigin back onto
// the map, and its result is true on both paths.
bool TMainForm::AllocMap() {
    int zoom = Zoom();
    // The bitmap is two hex steps larger than the view in both directions; BlitMapToWindow copies
    // just the view's part of it.
    mapBitmapWidth = mapViewWidth + 2 * hexStepX[zoom];
    mapBitmapHeight = mapViewHeight + 2 * hexStepY[zoom];
    offscreenMapBitmap = platform::Raster(mapBitmapWidth, mapBitmapHeight, 0);
    visibleColumns = hexStepX[zoom] > 0 ? mapViewWidth / hexStepX[zoom] : 0;
    visibleRows = hexStepY[zoom] > 0 ? mapViewHeight / hexStepY[zoom] : 0;
    hexCount = mapColumns * mapRows;
    // Without map columns there is no origin to correct, and the divisions below would divide by
    // zero.
    if (battleActive == 0 || mapColumns <= 0) {
        return true;
    }
    int c = ViewOrigin % mapColumns;
    int r = ViewOrigin / mapColumns;
    // Keeps the view from running past the right edge. With 40 map columns, 15 visible and an
    // origin column of 30, 45 exceeds 40, so c becomes 25 and EvenDown makes it 24. If the map is
    // narrower than the view, c turns negative and ends at 0.
    if (c + visibleColumns > mapColumns) {
        c = mapColumns - visibleColumns;
    }
    if (r + visibleRows > mapRows) {
        r = mapRows - visibleRows;
    }
    ViewOrigin = EvenDown(r) * mapColumns + EvenDown(c);
    return true;
}

void TMainForm::SetDisplayVars() {
    UpdateViewRowCol();
    // Setting a range or value makes a scroll bar emit valueChanged. The blockers hold that back
    // while the bars are fitted to the view, until the end of the method.
    QSignalBlocker horizontal(ScrollHorz);
    QSignalBlocker vertical(ScrollVert);
    if (visibleColumns < mapColumns) {
        // An even visible count gets one position more. With 40 map columns, 15 visible give a
        // maximum of 25, and 16 visible give 24 + 1, also 25.
        int maximum = mapColumns - visibleColumns + (visibleColumns % 2 == 0 ? 1 : 0);
        ScrollHorz->setRange(0, std::max(maximum, 0));
        ScrollHorz->setValue(viewColumn);
        ScrollHorz->setEnabled(true);
    } else {
        ScrollHorz->setEnabled(false);
    }
    if (visibleRows < mapRows) {
        ScrollVert->setRange(0, std::max(mapRows - visibleRows, 0));
        ScrollVert->setValue(viewRow);
        ScrollVert->setEnabled(true);
    } else {
        ScrollVert->setEnabled(false);
    }
}

void TMainForm::RedrawMap() {
    if (battleActive != 0) {
        RenderMap();
        BlitMapToWindow();
    } else {
        ShowSplashImage();
    }
}

void TMainForm::BlitMapToWindow() {
    platform::CopyRect(MapWin->picture, 0, 0, offscreenMapBitmap,
                       {0, 0, mapViewWidth, mapViewHeight});
    // update() just queues a repaint; the widget draws the picture when the event loop reaches it.
    MapWin->update();
}

void TMainForm::ShowSplashImage() {
    if (windowClosing != 0) {
        return;
    }
    platform::Raster& picture = MapWin->picture;
    // The picture is blanked first, so it is plain black if the splash file cannot be loaded and
    // the exception leaves the method.
    picture.fill(0);
    MapWin->update();
    platform::Raster splash;
    if (!platform::LoadBmp(platform::ProgramPath("sys images/cwrSplash.bmp"), splash)) {
        throw std::runtime_error("Cannot open file \"sys images/cwrSplash.bmp\".");
    }
    platform::StretchCopy(picture, {0, 0, picture.width(), picture.height()}, splash,
                          {0, 0, splash.width(), splash.height()});
}

void TMainForm::zoomChanged() {
    // AllocMap comes first because the step between hexes depends on the zoom, and with it the
    // bitmap size and visible counts that the later calls use.
    AllocMap();
    RedrawMap();
    SetDisplayVars();
    UpdateZoomButtons();
}

void TMainForm::ZoomInClick() {
    if (ZoomLevel >= 2) {
        return;
    }
    // The selected hex is the zoom target; with none selected, the index is negative and the
    // centre of the view serves.
    ZoomInAt(selectedHex >= 0 ? selectedHex : ViewCentreHex());
}

void TMainForm::ZoomInAt(int hex) {
    SetZoomLevel(ZoomLevel + 1, hex);
}

// Puts the given hex near the middle of the view at the new level. An invalid level, the present
// level or a missing map or hex size leaves everything as it was, without a redraw.
void TMainForm::SetZoomLevel(int level, int hex) {
    if (level < 0 || level > 2 || level == ZoomLevel || mapColumns <= 0 || hexStepX[level] <= 0 ||
        hexStepY[level] <= 0) {
        return;
    }
    ZoomLevel = level;
    // Half the columns that fit are taken off the hex's column. A view of 800 pixels with a step
    // of 40 fits 20, so column 25 gives 15, which evenUp raises to 16. The far edges are not
    // checked here; AllocMap, called through zoomChanged, does that.
    int c = hex % mapColumns - (mapViewWidth / hexStepX[level]) / 2;
    int r = hex / mapColumns - (mapViewHeight / hexStepY[level]) / 2;
    auto evenUp = [](int value) {
        value = std::max(value, 0);
        return value % 2 == 1 ? value + 1 : value;
    };
    ViewOrigin = evenUp(r) * mapColumns + evenUp(c);
    zoomChanged();
}

void TMainForm::ZoomOutClick() {
    if (ZoomLevel <= 0) {
        return;
    }
    ZoomOutView();
    zoomChanged();
}

// Moves the zoom and origin one level out around the view's centre but draws nothing; ZoomOutClick
// calls zoomChanged for that.
void TMainForm::ZoomOutView() {
    int z = Zoom();
    if (z == 0 || mapColumns <= 0 || hexStepX[z] <= 0 || hexStepY[z] <= 0 || hexStepX[z - 1] <= 0 ||
        hexStepY[z - 1] <= 0) {
        return;
    }
    // The centre must be worked out with the old hex steps, before ZoomLevel changes. On a 60
    // column map, origin column 36 with 20 visible has its centre at 46. If 40 then fit, c is 26,
    // and since 66 exceeds 60 it is cut to 20.
    int centreColumn = ViewOrigin % mapColumns + (mapViewWidth / hexStepX[z]) / 2;
    int centreRow = ViewOrigin / mapColumns + (mapViewHeight / hexStepY[z]) / 2;
    ZoomLevel = z - 1;
    int columns = mapViewWidth / hexStepX[z - 1];
    int rows = mapViewHeight / hexStepY[z - 1];
    int c = centreColumn - columns / 2;
    int r = centreRow - rows / 2;
    if (c != 0 || r != 0) {
        if (c + columns > mapColumns) {
            c = mapColumns - columns;
        }
        if (r + rows > mapRows) {
            r = mapRows - rows;
        }
    }
    ViewOrigin = EvenDown(r) * mapColumns + EvenDown(c);
}

void TMainForm::UpdateZoomButtons() {
    ZoomIn->setEnabled(ZoomLevel < 2);
    ZoomOut->setEnabled(ZoomLevel > 0);
}

void TMainForm::ScrollHorzChange() {
    // viewColumn still holds the column before the move, so the difference gives the direction and
    // distance of the scroll.
    int d = ScrollHorz->value() - viewColumn;
    if (d == 0) {
        return;
    }
    if (d > 0) {
        ScrollViewRight(d);
    } else {
        ScrollViewLeft(-d);
    }
    UpdateViewRowCol();
    QSignalBlocker block(ScrollHorz);
    // The bar is set to the column the view really has after the scroll, with signals blocked so
    // that this does not start another scroll.
    ScrollHorz->setValue(viewColumn);
    BlitMapToWindow();
}

void TMainForm::ScrollVertChange() {
    int d = ScrollVert->value() - viewRow;
    if (d == 0) {
        return;
    }
    if (d > 0) {
        ScrollViewDown(d);
    } else {
        ScrollViewUp(-d);
    }
    UpdateViewRowCol();
    QSignalBlocker block(ScrollVert);
    ScrollVert->setValue(viewRow);
    BlitMapToWindow();
}

// One step in a direction: 1 left, 2 right, 3 up, 4 down. Returns 1 if a step was taken and 0 at
// an edge, for another direction or without a battle.
int TMainForm::ScrollView(int direction) {
    if (battleActive == 0) {
        return 0;
    }
    int steps = 0;
    if (direction == 1 && ScrollHorz->value() > 0) {
        ScrollViewLeft(1);
        steps = 1;
    } else if (direction == 2 && visibleColumns < mapColumns &&
               viewColumn != ScrollHorz->maximum() && ScrollHorz->value() >= viewColumn) {
        ScrollViewRight(1);
        steps = 1;
    } else if (direction == 3 && ScrollVert->value() > 0) {
        ScrollViewUp(1);
        steps = 1;
    } else if (direction == 4 && visibleRows < mapRows && viewRow != ScrollVert->maximum() &&
               ScrollVert->value() >= viewRow) {
        ScrollViewDown(1);
        steps = 1;
    }
    UpdateViewRowCol();
    {
        QSignalBlocker horizontal(ScrollHorz);
        QSignalBlocker vertical(ScrollVert);
        ScrollHorz->setValue(viewColumn);
        ScrollVert->setValue(viewRow);
    }
    BlitMapToWindow();
    return steps;
}

void TMainForm::ScrollTimerTimer() {
    // Scrolls while the pointer rests near an edge. In a view 800 wide, x from 0 to 9 scrolls left
    // and x above 790 scrolls right. The order of the tests settles the corners: top left goes
    // left, top right goes up. In the middle the timer stops.
    if (mousePosX < 0 || mousePosY < 0) {
        ScrollTimer->stop();
    } else if (mousePosX <= 9) {
        ScrollView(1);
    } else if (mousePosY <= 9) {
        ScrollView(3);
    } else if (mousePosX > mapViewWidth - 10) {
        ScrollView(2);
    } else if (mousePosY > mapViewHeight - 10) {
        ScrollView(4);
    } else {
        ScrollTimer->stop();
    }
}

void TMainForm::MapWinMouseLeave() {
    // Negative coordinates mark the pointer as outside, which makes the next timer tick stop the
    // scrolling.
    mousePosX = -1;
    mousePosY = -1;
}

void TMainForm::PlaceNameTglClick() {
    showMapText = showMapText != 0 ? 0 : 1;
    // The caption names the state after the switch, so the flag is changed first.
    PlaceNameTgl->setText(showMapText != 0 ? "Map Text is: On" : "Map Text is: Off");
    RedrawMap();
}

void TMainForm::MapOverlayClick() {
    showMapGrid = showMapGrid != 0 ? 0 : 1;
    MapOverlay->setText(showMapGrid != 0 ? "Map OverLay is: On" : "Map OverLay is: Off");
    RedrawMap();
}

void TMainForm::SB_OverlayClick() {
    MapOverlayClick();
}

void TMainForm::MB_ElvDspClick() {
    if (showElevation == 1) {
        showElevation = 0;
        MB_ElvDsp->setText("Elevation Display is: Off");
    } else {
        showElevation = 1;
        MB_ElvDsp->setText("Elevation Display is: On");
    }
    RedrawMap();
}

void TMainForm::MM_UnitDisplayClick() {
    // 1 stands for the board game display and 0 for miniatures; any value but 1 switches to 1.
    if (unitDisplayStyle == 1) {
        unitDisplayStyle = 0;
        MM_UnitDisplay->setText("Unit Display: Miniatures");
    } else {
        unitDisplayStyle = 1;
        MM_UnitDisplay->setText("Unit Display: Board Game");
    }
    RedrawMap();
}

}  // namespace cwr
