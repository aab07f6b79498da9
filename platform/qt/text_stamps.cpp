/*
 * Draws text on an opaque background by copying kept pixels where that gives the painter's result,
 * and by painter otherwise. drawInBox and drawAt both go to drawStamped, which builds a key from
 * all that shapes the pixels and asks stampOf for the stamp. On the first request stampOf paints
 * the text on two trial canvases, keeps the result in m_stamps and marks whether it may be copied.
 * drawStamped then copies the stamp's written pixels into the target or calls Write on it.
 */
#include "platform/qt/text_stamps.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace platform {
namespace {

constexpr int kMargin = 16;       // room around an unclipped text for ink past its box
constexpr int kMostTexts = 4096;  // the cache starts again beyond this

// Trial canvases and real targets are both painted here, so a copied text and a painted one get
// the same settings. In a box, y is the top of the text; otherwise it is the baseline and box is
// ignored.
void Write(QImage& image, bool inBox, int x, int y, QSize box, const QFont& font, QColor pen,
           QColor background, const QString& text) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);
    if (inBox) {
        painter.drawText(QRect(QPoint(x, y), box), Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        painter.drawText(x, y, text);
    }
}

}  // namespace

// Stamps whose trial failed stay in the cache too, so this can be less than the number of cached
// texts.
std::size_t OpaqueTextStamps::copiedTexts() const {
    std::size_t n = 0;
    for (const Stamp& stamp : m_stamps) {
        n += stamp.copied ? 1 : 0;
    }
    return n;
}

// A hit is returned without comparing the other arguments, so key has to cover everything that
// changes the pixels. The reference points into m_stamps: use it before the next call, which may
// clear or grow the hash.
const OpaqueTextStamps::Stamp& OpaqueTextStamps::stampOf(const QString& key, bool inBox, QSize box,
                                                         const QFont& font, QColor pen,
                                                         QColor background, const QString& text) {
    if (const auto found = m_stamps.constFind(key); found != m_stamps.constEnd()) {
        return *found;
    }
    // Done before the new stamp goes in, so the cache holds at most kMostTexts entries.
    if (m_stamps.size() >= kMostTexts) {
        m_stamps.clear();
    }
    // The canvas holds everything the writing can touch: the clipping box, or the text's box
    // with a margin round it (ink reaching the margin's edge is not trusted).
    QSize size = box;
    QPoint anchor(0, 0);
    if (!inBox) {
        const QFontMetrics metrics(font);
        // With an advance of 50, an ascent of 12 and a descent of 4, the canvas is 82 by 48 and
        // the anchor, on the baseline, is (16, 28).
        size = QSize(metrics.horizontalAdvance(text) + 2 * kMargin,
                     metrics.ascent() + metrics.descent() + 2 * kMargin);
        anchor = QPoint(kMargin, kMargin + metrics.ascent());
    }
    Stamp stamp;
    // An empty or very large canvas skips the trial; copied stays false and the text is painted
    // each time.
    if (size.width() > 0 && size.height() > 0 && size.width() <= 4096 && size.height() <= 1024) {
        QImage overBlack(size, QImage::Format_RGBX8888);
        QImage overWhite(size, QImage::Format_RGBX8888);
        overBlack.fill(QColor(0, 0, 0));
        overWhite.fill(QColor(255, 255, 255));
        const auto word = [](const QImage& image, int x, int y) {
            return reinterpret_cast<const quint32*>(image.constScanLine(y))[x];
        };
        // The canvas colours are read back as whole words before any writing, so the comparison
        // below does not depend on the machine's byte order.
        const quint32 black = word(overBlack, 0, 0);
        const quint32 white = word(overWhite, 0, 0);
        Write(overBlack, inBox, anchor.x(), anchor.y(), box, font, pen, background, text);
        Write(overWhite, inBox, anchor.x(), anchor.y(), box, font, pen, background, text);
        stamp.copied = true;
        QRect touched;
        for (int y = 0; y < size.height() && stamp.copied; ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const quint32 b = word(overBlack, x, y);
                const quint32 w = word(overWhite, x, y);
                // Both canvases are needed: black ink leaves the black one unchanged but shows on
                // the white one, and white ink the other way round.
                if (b == black && w == white) {
                    continue;  // untouched
                }
                const bool edge =
                    !inBox && (x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1);
                if (b != w || edge) {
                    stamp.copied = false;  // what lies beneath shows through
                    break;
                }
                touched |= QRect(x, y, 1, 1);
            }
        }
        if (stamp.copied) {
            // Stored relative to the anchor: with the anchor at (16, 28), ink starting at column
            // 14 gives a left of -2. If nothing was touched, the area is empty, the loops below do
            // not run, and drawing the stamp changes nothing.
            stamp.area = touched.translated(-anchor);
            for (int y = touched.top(); y <= touched.bottom(); ++y) {
                for (int x = touched.left(); x <= touched.right(); ++x) {
                    const quint32 b = word(overBlack, x, y);
                    // The area is a bounding rectangle, so it may hold untouched pixels; their
                    // flag keeps the copy from putting canvas black on the target.
                    const bool written = !(b == black && word(overWhite, x, y) == white);
                    stamp.pixels.push_back(b);
                    stamp.written.push_back(written);
                }
            }
        }
    }
    // A failed trial is stored as well, so it is not repeated at each drawing of the same text.
    return *m_stamps.insert(key, std::move(stamp));
}

void OpaqueTextStamps::drawInBox(QImage& target, int x, int y, QSize box, const QFont& font,
                                 QColor pen, QColor background, const QString& text) {
    drawStamped(target, true, x, y, box, font, pen, background, text);
}

void OpaqueTextStamps::drawAt(QImage& target, int x, int baseline, const QFont& font, QColor pen,
                              QColor background, const QString& text) {
    drawStamped(target, false, x, baseline, QSize(), font, pen, background, text);
}

void OpaqueTextStamps::drawStamped(QImage& target, bool inBox, int x, int y, QSize box,
                                   const QFont& font, QColor pen, QColor background,
                                   const QString& text) {
    if (target.isNull()) {
        return;
    }
    // The family the font resolves to now: substitutions may change between writings.
    const QString key = font.key() + ',' + QFontInfo(font).family() + QChar(inBox ? 'b' : 'p') +
                        QString::number(box.width()) + ',' + QString::number(box.height()) + ',' +
                        QString::number(pen.rgba(), 16) + ',' +
                        QString::number(background.rgba(), 16) + ',' + text;
    const Stamp& stamp = stampOf(key, inBox, box, font, pen, background, text);
    // The kept words are RGBX8888 pixels and would mean other colours in another format.
    if (!stamp.copied || target.format() != QImage::Format_RGBX8888) {
        Write(target, inBox, x, y, box, font, pen, background, text);
        return;
    }
    const QRect area = stamp.area.translated(x, y);
    // Only the part inside the target is copied, but the index still counts from the whole area:
    // with area.left() at -2, target column 0 takes stamp column 2.
    const QRect visible = area.intersected(target.rect());
    for (int ty = visible.top(); ty <= visible.bottom(); ++ty) {
        auto* row = reinterpret_cast<quint32*>(target.scanLine(ty));
        const std::size_t from =
            static_cast<std::size_t>(ty - area.top()) * static_cast<std::size_t>(area.width());
        for (int tx = visible.left(); tx <= visible.right(); ++tx) {
            const std::size_t i = from + static_cast<std::size_t>(tx - area.left());
            if (stamp.written[i]) {
                row[tx] = stamp.pixels[i];
            }
        }
    }
}

}  // namespace platform
