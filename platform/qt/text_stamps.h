#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <vector>

namespace platform {

// Text written over an opaque background box, pixel for pixel as QPainter::drawText writes it,
// from a cache of the pixels each text, font and colour pair gives. The first time, the text is
// written twice, over black and over white: when every pixel comes out either untouched or the
// same on both, what lay beneath never shows, and later writings copy those pixels. Any other
// text (ink outside its background box) is written by a painter each time. Main thread only.
class OpaqueTextStamps {
public:
    // Both write into a Format_RGBX8888 image (others are written by a painter).
    // As drawText(QRect(x, y, box), Qt::AlignLeft | Qt::AlignTop, text) with the font, the pen
    // colour and the opaque background colour.
    void drawInBox(QImage& target, int x, int y, QSize box, const QFont& font, QColor pen,
                   QColor background, const QString& text);
    // As drawText(x, baseline, text), unclipped, with the same settings.
    void drawAt(QImage& target, int x, int baseline, const QFont& font, QColor pen,
                QColor background, const QString& text);

    // Texts whose pixels are kept for copying.
    std::size_t copiedTexts() const;

private:
    struct Stamp {
        bool copied = false;
        QRect area;                   // the pixels written, from the anchor
        std::vector<quint32> pixels;  // the image's own words, row by row over area
        std::vector<bool> written;    // the same
    };
    void drawStamped(QImage& target, bool inBox, int x, int y, QSize box, const QFont& font,
                     QColor pen, QColor background, const QString& text);
    const Stamp& stampOf(const QString& key, bool inBox, QSize box, const QFont& font, QColor pen,
                         QColor background, const QString& text);

    QHash<QString, Stamp> m_stamps;
};

}  // namespace platform
