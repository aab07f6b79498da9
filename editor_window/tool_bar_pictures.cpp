/*
 * Draws the tool-bar pictures in code instead of loading image files. ToolBarIcon paints a picture
 * once on a transparent image through Draw, then makes two pixmaps from that image: the colour
 * one, and a grey one computed by Greyed. All coordinates are literal positions on the 28-pixel
 * square, so a change of toolPictureSize does not scale the shapes.
 */
#include "editor_window/tool_bar_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace cwr {

namespace {

const QColor ink(16, 16, 16);
const QColor paper(250, 250, 245);

QPen Outline(qreal width = 2.0) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A flat-topped hexagon of the given radius round the centre.
QPolygonF Hexagon(QPointF centre, qreal radius) {
    QPolygonF hex;
    for (int corner = 0; corner < 6; ++corner) {
        // Corner 0 lies straight to the right of the centre, which puts points left and right and
        // flat edges above and below. Centre (14, 14) with radius 12 gives points at x 26 and x 2.
        const qreal angle = 3.14159265358979 / 3.0 * corner;
        hex << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return hex;
}

// The handle goes first so that the filled lens covers its inner end: the lens edge reaches about
// 17.5 on the diagonal, just past the handle's start at 17. The minus bar serves both zoom
// pictures, and plus adds the upright.
void DrawMagnifier(QPainter& p, bool plus) {
    p.setPen(QPen(ink, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(25, 25));
    p.setPen(Outline(2.5));
    p.setBrush(paper);
    p.drawEllipse(QPointF(11.5, 11.5), 8.5, 8.5);
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 11.5), QPointF(16, 11.5));
    if (plus) {
        p.drawLine(QPointF(11.5, 7), QPointF(11.5, 16));
    }
}

// Later shapes cover earlier ones, so the order of the calls within a case matters. Pen and brush
// stay set until changed, and each case sets its own before drawing.
void Draw(QPainter& p, ToolPicture picture) {
    switch (picture) {
        case ToolPicture::Open: {
            p.setPen(Outline());
            p.setBrush(QColor(196, 150, 40));
            p.drawPolygon(QPolygonF({{3, 7}, {11, 7}, {13, 9}, {23, 9}, {23, 23}, {3, 23}}));
            p.setBrush(QColor(250, 212, 90));
            // The front flap shares the back's lower left corner (3, 23) and hides part of it,
            // which makes the folder look open.
            p.drawPolygon(QPolygonF({{3, 23}, {7, 13}, {26, 13}, {22, 23}}));
            break;
        }
        case ToolPicture::Save:
            p.setPen(Outline());
            p.setBrush(QColor(40, 80, 170));
            p.drawRect(QRectF(4, 4, 20, 20));
            p.setBrush(paper);
            p.drawRect(QRectF(8, 4, 12, 8));
            p.setBrush(QColor(200, 200, 205));
            p.drawRect(QRectF(9, 16, 10, 8));
            break;
        case ToolPicture::SymbolEditor:
            p.setPen(Outline());
            p.setBrush(paper);
            p.drawPolygon(Hexagon({12, 15}, 10));
            p.setPen(QPen(QColor(230, 120, 30), 5.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(25, 3), QPointF(14, 14));
            p.setPen(Outline(1.5));
            p.setBrush(ink);
            p.drawPolygon(QPolygonF({{14, 14}, {11, 17}, {12, 12}}));
            break;
        case ToolPicture::Settings:
            p.setPen(Outline());
            p.setBrush(paper);
            p.drawRect(QRectF(5, 3, 18, 22));
            p.setPen(Outline(2.0));
            for (int y : {9, 14, 19}) {
                p.drawLine(QPointF(9, y), QPointF(19, y));
            }
            p.setPen(Outline(1.5));
            p.setBrush(QColor(190, 30, 30));
            p.drawEllipse(QPointF(20, 21), 4, 4);
            break;
        case ToolPicture::Stats: {
            p.setPen(Outline());
            const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60),
                                      QColor(40, 90, 200)};
            const int heights[] = {10, 18, 14};
            for (int bar = 0; bar < 3; ++bar) {
                p.setBrush(colours[bar]);
                // The top is the base line less the height, as y grows downwards: bar 1 starts at
                // x 11 and runs from y 6 to y 24.
                p.drawRect(QRectF(4 + bar * 7, 24 - heights[bar], 6, heights[bar]));
            }
            p.drawLine(QPointF(2, 25), QPointF(26, 25));
            break;
        }
        case ToolPicture::Terrain:
            p.setPen(Outline());
            p.setBrush(QColor(120, 190, 80));
            p.drawPolygon(Hexagon({14, 14}, 12));
            p.setBrush(QColor(20, 100, 30));
            p.drawPolygon(QPolygonF({{14, 5}, {20, 17}, {8, 17}}));
            p.setPen(QPen(QColor(90, 50, 20), 3.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(14, 17), QPointF(14, 22));
            break;
        case ToolPicture::Text:
            p.setPen(Outline(1.5));
            p.setBrush(paper);
            p.drawRoundedRect(QRectF(3, 3, 22, 22), 3, 3);
            // The mitre join keeps the apex of the A sharp. A polyline is not filled, so the paper
            // brush set above does not affect it.
            p.setPen(QPen(ink, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(QPolygonF({{7, 22}, {14, 6}, {21, 22}}));
            p.drawLine(QPointF(10, 16), QPointF(18, 16));
            break;
        case ToolPicture::Units:
            p.setPen(Outline());
            p.setBrush(QColor(60, 90, 170));
            p.drawRect(QRectF(3, 5, 22, 18));
            p.setBrush(paper);
            p.drawRect(QRectF(7, 9, 14, 10));
            p.drawLine(QPointF(7, 9), QPointF(21, 19));
            p.drawLine(QPointF(7, 19), QPointF(21, 9));
            break;
        case ToolPicture::ClearMode:
            p.setPen(Outline());
            p.setBrush(QColor(200, 30, 30));
            p.drawEllipse(QPointF(14, 14), 11, 11);
            p.setPen(QPen(paper, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 9), QPointF(19, 19));
            p.drawLine(QPointF(9, 19), QPointF(19, 9));
            break;
        case ToolPicture::Grid:
            p.setPen(Outline(2.0));
            p.setBrush(paper);
            // For radius 6.5, touching columns lie 9.75 apart and rows about 11.3; the centres use
            // 10 and 12, with the middle column half a row, 6, lower.
            p.drawPolygon(Hexagon({8, 9}, 6.5));
            p.drawPolygon(Hexagon({18, 15}, 6.5));
            p.drawPolygon(Hexagon({8, 21}, 6.5));
            break;
        case ToolPicture::ZoomIn:
            DrawMagnifier(p, true);
            break;
        case ToolPicture::ZoomOut:
            DrawMagnifier(p, false);
            break;
    }
}

// The picture in grey, lighter and half see-through.
QPixmap Greyed(const QImage& picture) {
    // The source is premultiplied, where no colour channel may exceed alpha. Plain ARGB32 lets the
    // loop set grey and alpha independently, and the conversion leaves the caller's image
    // untouched.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Halving and adding 96 squeezes 0..255 into 96..223, so black turns mid-grey and
            // white stays below full white. Opaque pixels get alpha 255 * 2 / 5 = 102, and
            // transparent ones stay transparent.
            const int level = 96 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]) * 2 / 5);
        }
    }
    return QPixmap::fromImage(grey);
}

}  // namespace

// Needs a running QGuiApplication, as QPixmap does.
QIcon ToolBarIcon(ToolPicture picture) {
    QImage image(toolPictureSize, toolPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before shapes are blended
    // onto it.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read; an image should not be
        // converted while a painter is still active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, picture);
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
    icon.addPixmap(Greyed(image), QIcon::Disabled);
    return icon;
}

}  // namespace cwr
