#include "tests/game_window_screen/screen_fixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

namespace {

// A window of one colour, with a stripe that shows its count of colour changes.
class Swatch : public QWidget {
public:
    Swatch() : QWidget(nullptr, Qt::Tool) { setFixedSize(160, 120); }
    QColor colour{40, 90, 140};
    int changes = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colour);
        painter.fillRect(QRect(10, 10, 10 + 10 * (changes % 12), 20), Qt::white);
    }
};

QColor RandomColour(std::mt19937& random) {
    return QColor(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                  static_cast<int>(random() % 256));
}

// Random roads around the wait for the display: a window recoloured and drawn at once (as the
// program does before it holds the main thread), covered by another window and uncovered. After
// every step the wait ends with the display showing the window as it
// paints itself, and it stays so; a recolouring whose paint is never sent is never reported as
// shown.
TEST(DisplayWait, EndsWhenTheDisplayShowsThePaintAndNotBefore) {
    Swatch swatch;
    Swatch cover;
    cover.colour = QColor(200, 30, 30);
    swatch.move(200, 200);
    swatch.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&swatch, 60000));
    ASSERT_TRUE(screen::ScreenWindow::settleOn(&swatch));
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        for (int step = 0; step < 12; ++step) {
            const int road = static_cast<int>(random() % 3);
            const std::string where = "seed " + std::to_string(seed) + " step " +
                                      std::to_string(step) + " road " + std::to_string(road);
            switch (road) {
                case 0:  // drawn at once, no message loop after
                    swatch.colour = RandomColour(random);
                    ++swatch.changes;
                    swatch.repaint();
                    break;
                case 1:  // covered, then uncovered; the loop repaints what comes to light
                    cover.move(swatch.pos() + QPoint(40, 30));
                    cover.show();
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover, 60000)) << where;
                    cover.hide();
                    ASSERT_TRUE(screen::ScreenWindow::settleOn(&swatch)) << where;
                    break;
                default: {  // recoloured, its paint never sent: not shown, however long
                    const QColor before = swatch.colour;
                    swatch.colour = QColor((before.red() + 128) % 256, (before.green() + 128) % 256,
                                           (before.blue() + 128) % 256);
                    EXPECT_GT(
                        screen::AwaitDisplayed(&swatch, 0, 0.01, std::chrono::milliseconds(200)),
                        0.5)
                        << where;
                    swatch.colour = before;
                    break;
                }
            }
            ASSERT_LE(screen::AwaitDisplayed(&swatch, 0, 0.01), 0.01) << where;
            EXPECT_LE(screen::DifferingShare(screen::OnScreen(&swatch), screen::Painted(&swatch)),
                      0.01)
                << where << ": shown, then no longer";
        }
    }
}

}  // namespace
