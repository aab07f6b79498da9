/*
 * Paints a map label over its hex and draws straight lines of a given style and width, both onto
 * whatever raster DrawingTarget currently names. Label positions and font sizes follow the current
 * zoom, and raster colours pass through ToQColor before Qt sees them. Either drawing is silently
 * skipped when its input or target cannot be used.
 */
#include "battle/state/battle_records.h"
#include "battle/state/map_display.h"
#include "battle/state/symbol_sets.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/text_1252.h"

#include <QFontMetrics>
#include <QPainter>

namespace yrk {

namespace {

// A label whose size at the current zoom is below this is left out, so a size of 0 hides it at
// that zoom.
constexpr int kSmallestMapTextSize = 6;

Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashLine;
        case 5:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

}  // namespace

QColor ToQColor(platform::Colour c) {
    return QColor::fromRgb(platform::ToQtArgb(c));
}

void DrawMapText(int hex, int mapText) {
    if (hex < 0 || hex >= mapDisplay.hexCount || mapText < 0 ||
        mapText >= static_cast<int>(mapTextList.size())) {
        return;
    }
    const mapText_struct& label = mapTextList[static_cast<std::size_t>(mapText)];
    const int size = label.fontSize[static_cast<std::size_t>(CurrentZoom())];
    if (label.text.empty() || size < kSmallestMapTextSize) {
        return;
    }
    platform::Raster& target = DrawingTarget();
    if (target.empty()) {
        return;
    }
    QFont font(platform::FromWindows1252(label.fontName), size);
    font.setBold(label.style & 0x10);
    font.setItalic(label.style & 0x20);
    font.setUnderline(label.style & 0x40);
    const QString text = platform::FromWindows1252(label.text);
    const QFontMetrics metrics(font);
    int x = 0;
    int y = 0;
    HexToPixel(hex, x, y);
    const scenario::CellSize cell = HexCellSize[static_cast<std::size_t>(CurrentZoom())];
    const int left = x + cell.width / 2 - metrics.horizontalAdvance(text) / 2;
    // The full text height is taken off the cell's middle, so the label ends there: y 100, cell
    // height 40 and text height 14 give top 106.
    const int top = y + cell.height / 2 - metrics.height();
    platform::DrawTextOnRaster(target, left, top, font,
                               ToQColor(static_cast<platform::Colour>(label.colour)), text);
}

void DrawMapLine(int x1, int y1, int x2, int y2, platform::Colour colour, int style, int width) {
    if (style == 0 || width == 0) {
        return;
    }
    QImage image = platform::PaintableImageOver(DrawingTarget());
    if (image.isNull()) {
        return;
    }
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    if (width == 1 || style == 1) {
        painter.setPen(QPen(ToQColor(colour), width, PenStyleOf(style)));
        painter.drawLine(x1, y1, x2, y2);
        return;
    }
    // Qt scales dash patterns with pen width, so a wide broken line is built from one-pixel lines
    // side by side to keep its dashes short.
    painter.setPen(QPen(ToQColor(colour), 1, PenStyleOf(style)));
    const bool horizontal = y1 == y2;
    const auto shifted = [&](int by) {
        if (horizontal) {
            painter.drawLine(x1, y1 + by, x2, y2 + by);
        } else {
            painter.drawLine(x1 + by, y1, x2 + by, y2);
        }
    };
    // The two loops together draw exactly width lines: width 4 gives offsets 0, 1, -1, -2 and
    // width 3 gives 0, -1, -2.
    for (int i = 0; i < width / 2; ++i) {
        shifted(i);
    }
    for (int i = 1; i <= (width + 1) / 2; ++i) {
        shifted(-i);
    }
}

}  // namespace yrk
