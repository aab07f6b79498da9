/*
 * Paints a raster into a widget and passes mouse events on to callbacks, with positions in widget
 * pixels. An unset callback drops its event, and set ones run through
 * platform::RunReportingErrors.
 */
#include "editor_window/map_image_widget.h"

#include "platform/qt/app_style.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace cwr {

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events just while a button is held.
    setMouseTracking(true);
    // Tells Qt that paintEvent covers the whole widget, so no background is erased first. This is
    // why an empty picture is still painted black.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture.empty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Colours 0x00BBGGRR are RGBX8888 in memory, so the raster is shown without a copy.
    QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                 picture.width() * 4, QImage::Format_RGBX8888);
    // The QImage borrows the raster's pixels, so picture must stay unchanged until this call
    // returns.
    painter.drawImage(0, 0, image);
}

void MapImageWidget::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) {
        QPoint at = event->position().toPoint();
        platform::RunReportingErrors(
            [&] { onMouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
    }
}

void MapImageWidget::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        QPoint at = event->position().toPoint();
        platform::RunReportingErrors([&] { onMouseMove(event->modifiers(), at.x(), at.y()); });
    }
}

void MapImageWidget::leaveEvent(QEvent*) {
    if (onMouseLeave) {
        platform::RunReportingErrors(onMouseLeave);
    }
}

}  // namespace cwr
