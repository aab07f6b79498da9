#include "editor_window/main_form.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/qt/form_fit.h"

#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using EditorToolBar = support::StartedEditor;

// How many pixels of the picture stand out from the grey tool bar by at least 3:1.
int PixelsThatStandOut(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() > 128 && support::ContrastRatio(c.rgb() & 0xFFFFFF, 0x808080) >= 3.0) {
                ++count;
            }
        }
    }
    return count;
}

// Every tool-bar button carries a picture of its own that stands out from the bar, with a
// distinct greyed look while disabled, and keeps its hint as tooltip.
TEST_F(EditorToolBar, EveryButtonShowsAPictureOfItsOwn) {
    const QList<QToolButton*> buttons = m_form->Panel1->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 12);
    std::set<std::string> pictures;
    for (QToolButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        ASSERT_FALSE(button->icon().isNull()) << name;
        const QSize size = button->iconSize();
        EXPECT_GE(size.width(), 24) << name;
        EXPECT_LE(size.width(), button->width() - 4) << name;
        const QImage normal = button->icon().pixmap(size, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(size, QIcon::Disabled).toImage();
        ASSERT_FALSE(normal.isNull()) << name;
        EXPECT_GE(PixelsThatStandOut(normal), size.width() * size.height() / 10) << name;
        EXPECT_NE(normal, disabled) << name;
        const QByteArray bits(reinterpret_cast<const char*>(normal.constBits()),
                              normal.sizeInBytes());
        pictures.insert(bits.toStdString());
    }
    EXPECT_EQ(pictures.size(), 12u);
}

}  // namespace
