#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/editor_window_fixture.h"

#include <QAction>
#include <QWindow>
#include <QToolButton>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using EditorSymbolEditor = support::StartedEditor;

TEST_F(EditorSymbolEditor, WithoutSetsTheWindowShowsOnlyTheIdlePicture) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(m_form->form("TSymEditPrefs"), nullptr);
    EXPECT_NE(m_form->form("TYrkGetText"), nullptr);
    EXPECT_NE(qobject_cast<cwr::TYrkImportImgSheet*>(m_form->form("TYrkImportImgSheet")), nullptr);
    m_form->SpeedButton3->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_EQ(cwr::editSymbol, -1);
    EXPECT_FALSE(editor->lbSyms->isEnabled());
    EXPECT_TRUE(editor->SE_NewUnitSet->isEnabled());
    editor->close();
}

// The symbol editor keeps above the editor's window, as its tool window, and not above the
// windows of other programs.
TEST_F(EditorSymbolEditor, StaysAboveTheEditorOnly) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    m_form->SpeedButton3->click();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(editor->windowType(), Qt::Tool);
    EXPECT_EQ(editor->parentWidget(), m_form);
    ASSERT_NE(editor->windowHandle(), nullptr);
    EXPECT_EQ(editor->windowHandle()->transientParent(), m_form->windowHandle());
    editor->close();
}

TEST_F(EditorSymbolEditor, TheMenuItemShowsTheSymbolEditorOnTheBattlesTerrainSet) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    openSample("Ashford Crossing 1327.yrk");
    cwr::editSet = 1;
    m_form->SymbolEditor1->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(cwr::editorMode, cwr::emTerrainSymbolEdit);
    EXPECT_EQ(cwr::editSet, 1);
    EXPECT_GE(cwr::CurrentTerrainSymbol, 0);
    EXPECT_GT(editor->lbSyms->count(), 100);
    EXPECT_GT(editor->magnification, 0);
    EXPECT_FALSE(editor->SE_NewUnitSet->isEnabled());
    EXPECT_FALSE(editor->SE_SaveSetAs->isEnabled());
    editor->close();
    EXPECT_EQ(cwr::CurrentTerrainSymbol, -1);
    cwr::editorMode = 0;
}

}  // namespace
