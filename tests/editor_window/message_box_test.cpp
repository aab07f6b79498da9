/*
 * Checks the editor's message box: which buttons each kind shows, which number each button
 * returns, and how the message text is displayed. Layout and text are tested on a box filled by
 * SetupMsgBox, while the results come from ShowMessageBox, whose modal loop needs a click arranged
 * beforehand.
 */
#include "editor_window/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks a button of the box that is open once the modal loop runs.
void ClickWhenShown(const char* buttonName) {
    // The timer fires only once an event loop runs, which is the box's own. It must therefore be
    // set before ShowMessageBox, which returns only after the click.
    QTimer::singleShot(0, [buttonName] {
        auto* box = qobject_cast<cwr::TYrkMsgBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* button = box->findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << buttonName;
        button->click();
    });
}

TEST(EditorMessageBox, EachKindShowsItsButtons) {
    struct Case {
        int kind;
        const char* yesText;
        bool noShown;
        bool cancelShown;
    };
    // Kind 0 gets the same three buttons as kind 3, so a number outside 1 and 2 can still offer
    // every choice.
    for (const Case& c : {Case{1, "Ok", false, false}, Case{2, "Yes", true, false},
                          Case{3, "Yes", true, true}, Case{0, "Yes", true, true}}) {
        cwr::TYrkMsgBox box;
        cwr::SetupMsgBox(box, "Warning", "Could not open scenario.", c.kind);
        box.show();
        EXPECT_EQ(box.windowTitle(), "Warning");
        EXPECT_EQ(box.lblMsg->text(), "Could not open scenario.");
        EXPECT_EQ(box.yesbtn->text(), c.yesText) << c.kind;
        EXPECT_EQ(box.nobtn->isVisible(), c.noShown) << c.kind;
        EXPECT_EQ(box.canbtn->isVisible(), c.cancelShown) << c.kind;
    }
}

TEST(EditorMessageBox, ReturnsOneForYesOrOkSevenForNoAndTwoForCancel) {
    struct Case {
        int kind;
        const char* button;
        int result;
    };
    for (const Case& c : {Case{1, "yesbtn", 1}, Case{2, "yesbtn", 1}, Case{2, "nobtn", 7},
                          Case{3, "yesbtn", 1}, Case{3, "nobtn", 7}, Case{3, "canbtn", 2}}) {
        ClickWhenShown(c.button);
        EXPECT_EQ(cwr::ShowMessageBox(nullptr, "Question", "Save changes?", c.kind), c.result)
            << c.kind << " " << c.button;
    }
}

TEST(EditorMessageBox, ShowsAMessageFromAFileAsPlainText) {
    cwr::TYrkMsgBox box;
    // The byte 0xE9 is é in a single-byte Western encoding and is not valid UTF-8 here, so the
    // text has to be converted. The tags must appear as typed, not turn the word bold.
    cwr::SetupMsgBox(box, "Warning", "<b>Caf\xe9</b>", 1);
    EXPECT_EQ(box.lblMsg->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.lblMsg->text(), QString::fromUtf8("<b>Caf\u00e9</b>"));
}

}  // namespace
