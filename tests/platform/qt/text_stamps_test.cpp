/*
 * Compares text written by the stamps with the same text written by a plain painter, pixel for
 * pixel. Each comparison starts from two copies of one background: Paint writes the expected one,
 * drawInBox or drawAt the actual one. One stamps object lives through a whole test, so later
 * writings can draw on what earlier ones left. The count of copied texts is checked last, since
 * matching pixels alone would not show that anything was copied.
 */
#include "platform/qt/text_stamps.h"

#include "platform/qt/fonts.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

// The three draws inside qRgb may run in whichever order the compiler picks, so callers must copy
// one noise image rather than expect the same colours everywhere.
QImage Noise(std::mt19937& random, int width, int height) {
    QImage image(width, height, QImage::Format_RGBX8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
        }
    }
    return image;
}

// In a box, x and y are the top left corner of a 200 by 40 rectangle; otherwise y is the baseline,
// so at (5, 1) the upper parts of the letters lie above the image.
void Paint(QImage& image, bool inBox, int x, int y, const QFont& font, QColor pen, QColor back,
           const QString& text) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(back);
    if (inBox) {
        painter.drawText(QRect(x, y, 200, 40), Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        painter.drawText(x, y, text);
    }
}

QFont Font(const char* family, int points, bool bold, bool italic) {
    QFont font(family, points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Over backgrounds of noise, at places inside and across every edge, each text comes out as the
// painter writes it, the first time and from the cache; the counters' figures are copied.
TEST(OpaqueTextStamps, WriteEveryPixelAsThePainterDoes) {
    platform::InstallFontSubstitutes();
    std::mt19937 random(2026);
    platform::OpaqueTextStamps stamps;
    const QFont fonts[] = {Font("Arial", 7, true, false), Font("Arial", 9, true, false),
                           Font("Times New Roman", 22, false, true), Font("Arial", 14, true, true)};
    const QString texts[] = {"12", "05.3.10", "7", "", "fjW", "Vale of Carrow"};
    // On the 120 by 70 image, x = -6 crosses the left edge, y = -5 the top, and a box at (100, 55)
    // reaches to 300 and 95, past the right and the bottom.
    const QPoint places[] = {{10, 10}, {-6, 20}, {60, -5}, {100, 55}, {5, 1}};
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            for (bool inBox : {true, false}) {
                for (int colours = 0; colours < 2; ++colours) {
                    const QColor pen = QColor::fromRgb(random() & 0xFFFFFF);
                    const QColor back = QColor::fromRgb(random() & 0xFFFFFF);
                    for (const QPoint place : places) {  // the first written, the rest copied
                        SCOPED_TRACE(testing::Message()
                                     << font.family().toStdString() << " " << font.pointSize()
                                     << " '" << text.toStdString() << "' at " << place.x() << ","
                                     << place.y() << (inBox ? " in a box" : ""));
                        const QImage noise = Noise(random, 120, 70);
                        QImage expected = noise.copy();
                        Paint(expected, inBox, place.x(), place.y(), font, pen, back, text);
                        QImage actual = noise.copy();
                        if (inBox) {
                            stamps.drawInBox(actual, place.x(), place.y(), QSize(200, 40), font,
                                             pen, back, text);
                        } else {
                            stamps.drawAt(actual, place.x(), place.y(), font, pen, back, text);
                        }
                        ASSERT_EQ(actual, expected);
                    }
                }
            }
        }
    }
    // Four fonts, six texts, two ways and two colour pairs at five places make 480 writings, 384
    // of them after the first of their kind; 40 is a loose lower bound.
    EXPECT_GT(stamps.copiedTexts(), 40u);
}

// A change of what a family stands for between writings gives the new family's pixels.
TEST(OpaqueTextStamps, FollowAChangeOfFontSubstitution) {
    platform::OpaqueTextStamps stamps;
    for (const char* family : {"DejaVu Sans", "Liberation Serif", "Liberation Sans"}) {
        // Substitutions are shared by the whole application and insertSubstitution appends, so
        // without the removal the first family would stay in front.
        QFont::removeSubstitutions("Stamp Test Face");
        QFont::insertSubstitution("Stamp Test Face", family);
        const QFont font = Font("Stamp Test Face", 11, true, false);  // made after the change
        QImage expected(80, 30, QImage::Format_RGBX8888);
        expected.fill(Qt::white);
        QImage actual = expected.copy();
        Paint(expected, true, 3, 3, font, Qt::black, Qt::yellow, "1234");
        stamps.drawInBox(actual, 3, 3, QSize(200, 40), font, Qt::black, Qt::yellow, "1234");
        EXPECT_EQ(actual, expected) << family;
    }
    EXPECT_GE(stamps.copiedTexts(), 2u);
    // Later tests in the same process would otherwise still see the substitution.
    QFont::removeSubstitutions("Stamp Test Face");
}

}  // namespace
