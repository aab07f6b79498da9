/*
 * Shows and hides each form listed in laterFormNames while a battle is open, so a form that is
 * missing or does not appear is reported by name.
 */
#include "editor_window/editor_forms.h"
#include "editor_window/main_form.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

using EditorForms = support::EditorWithBattle;

TEST_F(EditorForms, EveryFormShowsAndHidesOffscreenWithABattleOpen) {
    for (std::string_view name : cwr::laterFormNames) {
        QDialog* form = m_form->form(std::string(name));
        ASSERT_NE(form, nullptr) << name;
        form->show();
        // Runs the events that showing has queued, so the form's own handlers get exercised too.
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible()) << name;
        form->hide();
    }
}

}  // namespace
