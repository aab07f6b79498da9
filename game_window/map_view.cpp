/*
 * Paints the bitmap it holds and passes pointer events on to whichever callbacks are set, before
 * the base class handles them.
 */
#include "game_window/map_view.h"

#include "platform/qt/app_style.h"
#include "platform/qt/raster_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace yrk {

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setObjectName("MapWin");
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself;
    // that is why it fills with black where the picture is smaller than the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_picture.width() < width() || m_picture.height() < height()) {
        painter.fillRect(event->rect(), Qt::black);
    }
    if (m_picture.empty()) {
        return;
    }
    painter.drawImage(event->rect().topLeft(), platform::ImageOver(m_picture), event->rect());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        const QPoint p = event->position().toPoint();
        platform::RunReportingErrors([&] { onMouseMove(p.x(), p.y()); });
    }
    QWidget::mouseMoveEvent(event);
}

void MapView::leaveEvent(QEvent* event) {
    if (onMouseLeave) {
        platform::RunReportingErrors(onMouseLeave);
    }
    QWidget::leaveEvent(event);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) {
        const QPoint p = event->position().toPoint();
        platform::RunReportingErrors([&] { onMouseDown(event->button(), p.x(), p.y()); });
    }
    QWidget::mousePressEvent(event);
}

}  // namespace yrk
