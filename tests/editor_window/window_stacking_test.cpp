#include "editor_window/unit_editor.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "scenario/record_operations.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

// The window the dialog's own window stays above: its transient parent's widget, if any.
QWidget* StackedAbove(QWidget& dialog) {
    QWindow* handle = dialog.windowHandle();
    if (handle == nullptr || handle->transientParent() == nullptr) {
        return nullptr;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == handle->transientParent()) {
            return window;
        }
    }
    return nullptr;
}

// One western unit on hex 10 of the small sample, its group "Main".
class OpenedFromAnother : public support::EditorWithBattle {
protected:
    OpenedFromAnother() {
        cwr::battleGroupList.clear();
        cwr::AddBattleGroup("Main", 1);
        support::PlaceUnits({support::FootUnit(10, 1, 0)});
    }

    cwr::TAddUnit& openUnits() {
        cwr::ShowUnitEditor(10);
        QApplication::processEvents();
        return *cwr::AddUnit;
    }
};

// A modal window opened from the stay-on-top Units dialog comes up above that dialog and is the
// active window.
TEST_F(OpenedFromAnother, TheGroupDialogAndMessagesComeUpAboveTheUnitsDialog) {
    cwr::TAddUnit& units = openUnits();
    ASSERT_TRUE(units.isVisible());
    struct Seen {
        std::string name;
        bool active = false;
        QWidget* above = nullptr;
    };
    std::vector<Seen> seen;
    auto look = [&seen](QWidget& modal) {
        QApplication::processEvents();
        seen.push_back({modal.objectName().toStdString(), QApplication::activeWindow() == &modal,
                        StackedAbove(modal)});
    };
    support::WhenModalShown([&](QWidget& modal) {
        look(modal);
        static_cast<cwr::TCWRBtlGrps&>(modal).btnDne->click();
    });
    units.btnAddWng->click();
    // The East has no group: changing the unit's side warns from the units dialog.
    units.activateWindow();
    QApplication::processEvents();
    support::WhenModalShown([&](QWidget& modal) {
        look(modal);
        static_cast<QDialog&>(modal).accept();
    });
    units.BSideBtn->click();
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.active) << s.name;
        EXPECT_EQ(s.above, &units) << s.name;
    }
    // Opened from the main window the group dialog stays above the main window.
    units.ExitBtn->click();
    seen.clear();
    support::WhenModalShown([&](QWidget& modal) {
        look(modal);
        static_cast<cwr::TCWRBtlGrps&>(modal).btnDne->click();
    });
    m_form->WestBtlGrpClick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].above, m_form);
}

// Closing and reopening a dialog brings it back where it was, also after the person moved it.
TEST_F(OpenedFromAnother, DialogsReopenWhereTheyWere) {
    cwr::TAddUnit& units = openUnits();
    ASSERT_NE(units.windowHandle(), nullptr);
    const QRect screen = units.screen()->availableGeometry();
    EXPECT_LE((units.frameGeometry().center() - screen.center()).manhattanLength(), 2);
    units.windowHandle()->setFramePosition(units.frameGeometry().topLeft() + QPoint(-20, 30));
    QApplication::processEvents();
    const QRect first = units.geometry();
    for (int i = 0; i < 4; ++i) {
        units.ExitBtn->click();
        QApplication::processEvents();
        openUnits();
        EXPECT_EQ(units.geometry(), first) << "reopening " << i;
    }
    QRect groups;
    for (int i = 0; i < 4; ++i) {
        support::WhenModalShown([&](QWidget& modal) {
            if (i == 0) {
                groups = modal.geometry();
            }
            EXPECT_EQ(modal.geometry(), groups) << "reopening " << i;
            static_cast<cwr::TCWRBtlGrps&>(modal).btnDne->click();
        });
        units.btnAddWng->click();
    }
}

}  // namespace
