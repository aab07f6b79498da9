/*
 * Shows rasters in a Qt label, passes mouse events on as signals and converts between rasters and
 * QImages. The control keeps the picture in m_shown at its original size and hands Qt a separate
 * image for display, so a colour read back is not affected by stretching.
 */
#include "symbol_editor/picture_box.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPixmap>

namespace cwr {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    // With another alignment a picture smaller than the control would be shifted, and mouse
    // positions would no longer match its pixels.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::showRaster(const platform::Raster& picture, bool stretch) {
    m_shown = picture;
    if (m_shown.empty()) {
        clear();
        return;
    }
    // The wrapped image only borrows m_shown's pixels; copy() gives it its own, so later changes
    // to m_shown cannot reach it.
    QImage image = ImageOfRaster(m_shown).copy();
    if (stretch && width() > 0 && height() > 0) {
        image = image.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    setPixmap(QPixmap::fromImage(image));
}

void PictureBox::fillColour(platform::Colour colour) {
    // At least 1 x 1, as showRaster would take a raster without pixels for an empty picture and
    // clear the control.
    showRaster(platform::Raster(std::max(1, width()), std::max(1, height()), colour & 0x00FFFFFF));
}

platform::Colour PictureBox::pixelColour(int x, int y) const {
    return m_shown.pixel(x, y);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    emit pressed(event->button(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    emit moved(p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    emit released(event->button(), p.x(), p.y());
}

std::optional<platform::Colour> AskColour(QWidget* parent, platform::Colour initial) {
    QColor chosen = QColorDialog::getColor(QColor::fromRgb(platform::ToQtArgb(initial)), parent,
                                           "Color", QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return platform::FromQtArgb(chosen.rgb());
}

QImage ImageOfRaster(platform::Raster& raster) {
    return QImage(reinterpret_cast<uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

// Built on const data, this QImage copies the pixels before a write, so painting on it leaves the
// raster as it was. The raster must outlive the image.
QImage ImageOfRaster(const platform::Raster& raster) {
    return QImage(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

platform::Raster RasterOfImage(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGBX8888);
    platform::Raster raster(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const platform::Colour*>(rgb.constScanLine(y));
        std::copy(line, line + rgb.width(), raster.row(y));
    }
    // RGBX8888 keeps 255 in its fourth byte, so black arrives as 0xFF000000 and becomes 0 here.
    ClearAlphaBytes(raster);
    return raster;
}

void ClearAlphaBytes(platform::Raster& raster) {
    platform::Colour* p = raster.data();
    std::size_t n =
        static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height());
    for (std::size_t i = 0; i < n; ++i) {
        p[i] &= 0x00FFFFFF;
    }
}

}  // namespace cwr
