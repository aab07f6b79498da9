/*
 * Drives the modal text prompt through its OK button, Cancel button and close box, and checks both
 * the modal result and the text left in enteredText. RunPrompt queues the answer first and then
 * blocks in exec until that answer closes the dialog. OK gives 1; Cancel and the close box both
 * give 2, but Cancel empties enteredText while the close box leaves it alone.
 */
#include "editor_window/text_prompt.h"

#include "editor_window/main_form.h"
#include "tests/editor_window/editor_window_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using TextEntry = support::StartedEditor;

// Shows the prompt modally, lets step answer it, and gives the modal result.
int RunPrompt(cwr::TCWRGetString& prompt, std::function<void(cwr::TCWRGetString&)> step) {
    support::ModalAnswers answers;
    // Queued before exec, which does not return until the dialog is closed.
    answers.onDialog([&](QDialog&) { step(prompt); });
    prompt.exec();
    EXPECT_EQ(answers.seen.size(), 1u);
    return prompt.modalResult();
}

TEST_F(TextEntry, OkGivesTheTypedTextAndCancelAnEmptyOne) {
    auto* prompt = qobject_cast<cwr::TCWRGetString*>(m_form->form("TCWRGetString"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->enteredText, "");
    auto type = [](const char* text) {
        return [text](cwr::TCWRGetString& p) {
            p.CWRGetTxt->setText(QString::fromLatin1(text));
            p.btnOK->click();
        };
    };
    // fromLatin1 reads byte E9 as one character, and enteredText must give back that same single
    // byte, not a UTF-8 pair.
    EXPECT_EQ(RunPrompt(*prompt, type("Caf\xe9 12")), 1);
    EXPECT_EQ(prompt->enteredText, "Caf\xe9 12");
    // The edit keeps its text for the next showing.
    EXPECT_EQ(RunPrompt(*prompt, [](cwr::TCWRGetString& p) { p.btnOK->click(); }), 1);
    EXPECT_EQ(prompt->enteredText, "Caf\xe9 12");
    EXPECT_EQ(RunPrompt(*prompt, type("")), 1);
    EXPECT_EQ(prompt->enteredText, "");
    EXPECT_EQ(RunPrompt(*prompt, type("17")), 1);
    EXPECT_EQ(RunPrompt(*prompt, [](cwr::TCWRGetString& p) { p.btnCancel->click(); }), 2);
    EXPECT_EQ(prompt->enteredText, "");
}

TEST_F(TextEntry, TheCloseBoxCancelsAndKeepsThePreviousText) {
    auto* prompt = qobject_cast<cwr::TCWRGetString*>(m_form->form("TCWRGetString"));
    ASSERT_NE(prompt, nullptr);
    prompt->enteredText = "earlier";
    EXPECT_EQ(RunPrompt(*prompt, [](cwr::TCWRGetString& p) { p.close(); }), 2);
    EXPECT_EQ(prompt->enteredText, "earlier");
}

}  // namespace
