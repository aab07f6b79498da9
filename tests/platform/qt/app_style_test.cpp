#include "platform/qt/app_style.h"

#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Best contrast of any pixel of the control's mark against the colour.
double MarkContrast(QAbstractButton* button, QStyle::SubElement element, const QColor& against) {
    const QImage picture = button->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(element, &option, button);
    double best = 1;
    for (int y = mark.top(); y <= mark.bottom(); ++y) {
        for (int x = mark.left(); x <= mark.right(); ++x) {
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
    const QString styleName = QApplication::style()->name();
    platform::ApplyDarkStyle(*qApp);
    const std::pair<QColor, QColor> looks[] = {{QColor(0, 0, 0), QColor(255, 255, 255)},
                                               {QColor(47, 52, 58), QColor(220, 222, 224)},
                                               {QColor(72, 72, 72), QColor(192, 192, 192)},
                                               {QColor(200, 200, 200), QColor(0, 0, 0)}};
    for (const auto& [background, text] : looks) {
        for (bool checked : {false, true}) {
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
            EXPECT_GE(MarkContrast(box, QStyle::SE_CheckBoxIndicator, background), 3.0)
                << background.name().toStdString() << " checked " << checked;
            EXPECT_GE(MarkContrast(radio, QStyle::SE_RadioButtonIndicator, background), 3.0)
                << background.name().toStdString() << " checked " << checked;
        }
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
    QApplication::setPalette(palette);
}

}  // namespace
