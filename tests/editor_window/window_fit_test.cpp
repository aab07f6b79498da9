#include "editor_window/unit_editor.h"
#include "editor_window/editor_forms.h"
#include "editor_window/editor_forms.h"
#include "editor_window/main_form.h"
#include "editor_window/editor_state.h"
#include "editor_window/message_box.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "scenario/editor_data.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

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

// Pictures the form and holds each of its texts to its box and to the contrast check.
void Check(QWidget* form, const std::string& name) {
    QApplication::processEvents();
    EXPECT_TRUE(support::SaveWindowPicture(form, "editor-" + name)) << name;
    const std::vector<std::string> cut = support::TextsThatDoNotFit(form, name);
    EXPECT_TRUE(cut.empty()) << Joined(cut);
    const std::vector<std::string> faint = support::TextsHardToRead(form, name);
    EXPECT_TRUE(faint.empty()) << Joined(faint);
}

using EditorFit = support::EditorWithBattle;

// The hex of the unit whose name, with its group's, is the longest.
int HexOfTheLongestNamedUnit() {
    int best = -1;
    std::size_t length = 0;
    for (const cwr::unit_struct& u : cwr::unitList) {
        const bool grouped =
            u.battleGroup >= 0 && u.battleGroup < static_cast<int>(cwr::battleGroupList.size());
        const std::size_t n =
            u.name.size() +
            (grouped ? cwr::battleGroupList[static_cast<std::size_t>(u.battleGroup)].name.size()
                     : 0);
        if (n > length) {
            length = n;
            best = u.hexIndex;
        }
    }
    return best;
}

// The editor's window holds its tool bar's and panels' texts over the small and the large sample
// battle; a picture of it and of every one of its forms (the symbol editor's among them) is
// written for a person to look at.
TEST_F(EditorFit, TheEditorWindowHoldsItsTextsAndEveryFormIsPictured) {
    for (const char* battle : {"small", "large"}) {
        if (std::string(battle) == "large") {
            openSample("Vale of Carrow 1461.yrk");
        }
        Check(m_form, std::string("main-") + battle);
        for (std::string_view name : cwr::laterFormNames) {
            QDialog* form = m_form->form(std::string(name));
            ASSERT_NE(form, nullptr) << name;
            form->show();
            Check(form, std::string(name) + "-" + battle);
            form->hide();
        }
        auto* units = qobject_cast<cwr::TAddUnit*>(m_form->form("TAddUnit"));
        ASSERT_NE(units, nullptr);
        units->OpenUnitEditor(HexOfTheLongestNamedUnit());
        units->show();
        Check(units, std::string("TAddUnit-longest-") + battle);
        units->ReleaseRecord();

        // The symbol editor over each of the battle's sets, their longest names in its list.
        auto* symbols = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        ASSERT_NE(symbols, nullptr);
        for (int set : {1, 2}) {
            cwr::editSet = set;
            m_form->SymbolEditor1->trigger();
            ASSERT_GT(symbols->lbSyms->count(), 0) << set;
            Check(symbols, "TYrkSymEditor-set-" + std::to_string(set) + "-" + battle);
            symbols->close();
        }
        cwr::editorMode = 0;
    }
    // The question with all three buttons, as the editor asks it before a battle is left.
    cwr::TYrkMsgBox box(m_form);
    cwr::SetupMsgBox(box, "Save Changes?", "Save changes to this battle?", 3);
    box.show();
    Check(&box, "message-box-three-buttons");
}

}  // namespace
