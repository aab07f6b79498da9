/*
 * Renders real Qt controls under platform::ApplyDarkStyle and judges the style by the pixels that
 * come out, not by palette values. Each test shows a small form, grabs its controls as images and
 * compares colours through support::ContrastRatio. The style and palette belong to the whole
 * application, so both tests save them first, apply the dark style, and put them back at the end.
 * A running QApplication is needed before either test starts.
 */
#include "platform/qt/app_style.h"

#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Best contrast of any pixel of the control's mark against the colour.
double MarkContrast(QAbstractButton* button, QStyle::SubElement element, const QColor& against) {
    // The mark's rectangle below is in widget coordinates and is used directly to index this
    // picture, which relies on a device pixel ratio of 1.
    const QImage picture = button->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(element, &option, button);
    // If the style reports an empty rectangle, the loops do not run and 1 is returned, which fails
    // the 3.0 that the test asks for.
    double best = 1;
    for (int y = mark.top(); y <= mark.bottom(); ++y) {
        for (int x = mark.left(); x <= mark.right(); ++x) {
            // The mask drops the alpha byte, so an opaque 0xFF2F343A is compared as 0x2F343A.
            best = std::max(best, support::ContrastRatio(picture.pixel(x, y) & 0xFFFFFF,
                                                         against.rgb() & 0xFFFFFF));
        }
    }
    return best;
}

// Unchecked and checked marks stand out on the dark and black dialogs of both programs, drawn in
// the text colour the form chose for its background.
TEST(DarkStyle, CheckBoxAndRadioMarksStandOutOnDarkBackgroundsInEveryState) {
    const QPalette palette = QApplication::palette();
    // The name is kept rather than the pointer, because QApplication deletes its old style object
    // when a new one is set.
    const QString styleName = QApplication::style()->name();
    platform::ApplyDarkStyle(*qApp);
    // Each pair is background, then text. The last one is light with black text, so a mark drawn
    // in a fixed light colour could not pass every row.
    const std::pair<QColor, QColor> looks[] = {{QColor(0, 0, 0), QColor(255, 255, 255)},
                                               {QColor(47, 52, 58), QColor(220, 222, 224)},
                                               {QColor(72, 72, 72), QColor(192, 192, 192)},
                                               {QColor(200, 200, 200), QColor(0, 0, 0)}};
    for (const auto& [background, text] : looks) {
        for (bool checked : {false, true}) {
            // A new form for each pass owns both buttons and deletes them when it goes out of
            // scope.
            QWidget form;
            form.setAutoFillBackground(true);
            QPalette p = form.palette();
            p.setColor(QPalette::Window, background);
            p.setColor(QPalette::WindowText, text);
            form.setPalette(p);
            form.resize(200, 60);
            auto* box = new QCheckBox("Fog of War", &form);
            auto* radio = new QRadioButton("Visible", &form);
            box->setGeometry(4, 4, 150, 20);
            radio->setGeometry(4, 30, 150, 20);
            box->setChecked(checked);
            radio->setChecked(checked);
            form.show();
            // EXPECT, unlike ASSERT, carries on after a failure, so the restoring lines at the end
            // still run.
            EXPECT_GE(MarkContrast(box, QStyle::SE_CheckBoxIndicator, background), 3.0)
                << background.name().toStdString() << " checked " << checked;
            EXPECT_GE(MarkContrast(radio, QStyle::SE_RadioButtonIndicator, background), 3.0)
                << background.name().toStdString() << " checked " << checked;
        }
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
    QApplication::setPalette(palette);
}

// The brightest pixel of the picture, as an 0xRRGGBB value.
unsigned BrightestPixel(const QImage& picture) {
    unsigned best = 0;
    // Starting below any ratio means the first pixel is taken even if it is black. An empty
    // picture gives 0, and equal pixels keep the earliest.
    double bestLight = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned rgb = picture.pixel(x, y) & 0xFFFFFF;
            const double light = support::ContrastRatio(rgb, 0);
            if (light > bestLight) {
                bestLight = light;
                best = rgb;
            }
        }
    }
    return best;
}

// A disabled button or text field reads as out of use at a glance: its face and its text both
// differ clearly from an enabled one's, and the text still reads on its face.
TEST(DarkStyle, ADisabledControlLooksClearlyOutOfUse) {
    const QPalette palette = QApplication::palette();
    const QString styleName = QApplication::style()->name();
    platform::ApplyDarkStyle(*qApp);
    struct Case {
        const char* what;
        // Called twice per case, so the two controls differ only in being enabled; the parent
        // passed in owns the result.
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"button", [](QWidget* parent) { return new QPushButton("Save", parent); }},
        {"text field", [](QWidget* parent) { return new QLineEdit("127.0.0.1", parent); }},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.resize(220, 40);
        QWidget* enabled = c.make(&form);
        QWidget* disabled = c.make(&form);
        enabled->setGeometry(4, 4, 100, 30);
        disabled->setGeometry(110, 4, 100, 30);
        disabled->setEnabled(false);
        form.show();
        const QImage on = enabled->grab().toImage();
        const QImage off = disabled->grab().toImage();
        // Near the right edge, clear of the centred or left-aligned text: a width of 100 and
        // height of 30 give (92, 15). Both controls are the same size, so one point serves both.
        const QPoint face(on.width() - 8, on.height() / 2);
        const unsigned onFace = on.pixel(face) & 0xFFFFFF;
        const unsigned offFace = off.pixel(face) & 0xFFFFFF;
        EXPECT_GE(support::ContrastRatio(onFace, offFace), 1.25) << c.what << ": faces alike";
        // Taking the brightest pixel as the text works only while the text is lighter than the
        // face and frame.
        const unsigned onText = BrightestPixel(on);
        const unsigned offText = BrightestPixel(off);
        EXPECT_GE(support::ContrastRatio(onText, offText), 1.5) << c.what << ": texts alike";
        EXPECT_GE(support::ContrastRatio(offText, offFace), 4.5) << c.what << ": faint text";
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
    // The palette goes back last, so nothing the style change does to it remains.
    QApplication::setPalette(palette);
}

}  // namespace
