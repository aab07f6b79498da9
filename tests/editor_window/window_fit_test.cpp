#include "editor_window/editor_forms.h"
#include "editor_window/main_form.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

void SavePicture(QWidget* form, const std::string& name) {
    QApplication::processEvents();
    EXPECT_TRUE(support::SaveWindowPicture(form, "editor-" + name)) << name;
}

using EditorFit = support::EditorWithBattle;

// The editor's window holds its tool bar's and panels' texts over the small and the large sample
// battle; a picture of it and of every one of its forms (the symbol editor's among them) is
// written for a person to look at.
TEST_F(EditorFit, TheEditorWindowHoldsItsTextsAndEveryFormIsPictured) {
    for (const char* battle : {"small", "large"}) {
        if (std::string(battle) == "large") {
            openSample("Vale of Carrow 1461.yrk");
        }
        const std::string main = std::string("main-") + battle;
        SavePicture(m_form, main);
        const std::vector<std::string> cut = support::TextsThatDoNotFit(m_form, main);
        EXPECT_TRUE(cut.empty()) << Joined(cut);
        for (std::string_view name : cwr::laterFormNames) {
            QDialog* form = m_form->form(std::string(name));
            ASSERT_NE(form, nullptr) << name;
            form->show();
            SavePicture(form, std::string(name) + "-" + battle);
            form->hide();
        }
    }
}

}  // namespace
