/*
 * Lets Qt read or draw on a raster, either in place through a QImage that shares its memory or by
 * way of a temporary copy of one area. Text takes the second path: its extent is measured first,
 * then that area is copied, painted and merged back.
 */
#include "platform/qt/raster_image.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <bit>

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "ImageOver reads 0x00BBGGRR pixels as R, G, B, X bytes");

QImage ImageOver(const Raster& raster) {
    if (raster.empty()) {
        return QImage();
    }
    // Built from a const pointer, the image makes its own copy before any write, so drawing on it
    // leaves the raster alone.
    return QImage(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

QImage PaintableImageOver(Raster& raster) {
    if (raster.empty()) {
        return QImage();
    }
    return QImage(reinterpret_cast<uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

void PaintOnRaster(Raster& raster, const QRect& area, const std::function<void(QPainter&)>& paint) {
    // Clipping to the raster keeps the row accesses below within bounds, and an area wholly
    // outside paints nothing.
    const QRect cut = area.intersected(QRect(0, 0, raster.width(), raster.height()));
    if (cut.isEmpty()) {
        return;
    }
    QImage copy(cut.size(), QImage::Format_RGB32);
    for (int y = 0; y < cut.height(); ++y) {
        const platform::Colour* from = raster.row(cut.y() + y) + cut.x();
        auto* to = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < cut.width(); ++x) {
            to[x] = platform::ToQtArgb(from[x]);
        }
    }
    {
        QPainter painter(&copy);
        // Shifts the origin so that raster position cut.topLeft() lands on pixel (0, 0) of the
        // copy.
        painter.translate(-cut.topLeft());
        paint(painter);
    }
    constexpr platform::Colour kNearBlack = platform::MakeColour(1, 1, 1);
    for (int y = 0; y < cut.height(); ++y) {
        platform::Colour* to = raster.row(cut.y() + y) + cut.x();
        const auto* from = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        for (int x = 0; x < cut.width(); ++x) {
            const platform::Colour painted = platform::FromQtArgb(from[x]);
            // The top byte is masked out of the comparison, and a pixel whose colour is unchanged
            // is not written. An untouched 0 therefore stays 0, while a white pixel painted black
            // becomes 0x00010101.
            if (painted != (to[x] & 0x00FFFFFFu)) {
                to[x] = painted == 0 ? kNearBlack : painted;
            }
        }
    }
}

void DrawTextOnRaster(Raster& raster, int left, int top, const QFont& font, const QColor& colour,
                      const QString& text) {
    const QFontMetrics metrics(font);
    // drawText() takes a baseline, not a top edge: with top 20 and an ascent of 12 it lies at 32.
    const QPoint baseline(left, top + metrics.ascent());
    // Glyphs can reach beyond their advance width, so the ink bounds and the line box are joined,
    // and the margin of 2 leaves room for smoothed edges.
    const QRect area = metrics.boundingRect(text).translated(baseline).united(
        QRect(left, top, metrics.horizontalAdvance(text), metrics.height()));
    PaintOnRaster(raster, area.adjusted(-2, -2, 2, 2), [&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
    });
}

}  // namespace platform
