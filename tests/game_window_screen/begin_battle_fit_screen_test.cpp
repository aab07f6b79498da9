#include "game_window/game_forms.h"
#include "game_window/new_game.h"
#include "platform/qt/app_style.h"
#include "tests/game_window_screen/screen_fixture.h"
#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Begin Battle on a real display, in the program's look, with each stock battle chosen in its
// list: every text fits its box and keeps two blanks from the controls beside it (the factions'
// names stand beside the PBEM and Network Host boxes).
TEST(BeginBattleOnScreen, HoldsTheNamesOfEveryStockBattleClearOfTheirNeighbours) {
    const QPalette palette = QApplication::palette();
    const QString style = QApplication::style()->name();
    platform::PrepareApplication(*qApp, "Yarrowick");
    {
        screen::ScreenWindow window;
        yrk::TNewGame* dialog = yrk::Forms().NewGame;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 60000));
        ASSERT_EQ(dialog->btlLst->count(), 3) << "the stock battles";
        for (int row = 0; row < dialog->btlLst->count(); ++row) {
            dialog->btlLst->setCurrentRow(row);
            EXPECT_TRUE(screen::ScreenWindow::settleOn(dialog));
            const std::string name = "screen-begin-battle-row-" + std::to_string(row);
            EXPECT_TRUE(support::SaveWindowPicture(dialog, name));
            std::string cut;
            for (const auto& lines : {support::TextsThatDoNotFit(dialog, name),
                                      support::TextsCrowdingTheirNeighbours(dialog, name)}) {
                for (const std::string& line : lines) {
                    cut += "\n  " + line;
                }
            }
            EXPECT_TRUE(cut.empty()) << dialog->btlLst->item(row)->text().toStdString() << cut;
        }
        dialog->hide();
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
}

}  // namespace
