/*
 * Drives the battle settings dialog in mode 1, which creates a battle, and mode 2, which edits the
 * current one, and compares its controls with the battle's global state in cwr. Showing the dialog
 * fills the controls from those globals or from a new battle's defaults; OK writes them back,
 * while Cancel or a refused OK leaves the globals alone. Simple checks show the dialog without a
 * modal loop through showIn. Those that need the real modal loop register a handler with
 * WhenModalShown first, because the call that opens the dialog returns only once it is closed. The
 * later tests store a history, edit it with real key, mouse and clipboard input, and compare
 * paragraphs shown with lines stored. The dialog is one shared object, so a test closes or hides
 * it before showing it again.
 */
#include "editor_window/battle_settings.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "editor_window/qt_file_dialogs.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/qt/form_fit.h"
#include "display/counter_images.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/text_1252.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

using platform::UpDownButton;

// Fixture for the tests below. It owns no dialog: it borrows the one behind the global pointer, on
// top of the form and battle that EditorWithBattle provides.
class BattleSettingsDialog : public support::EditorWithBattle {
protected:
    // The pointer is copied while the fixture is constructed, so the base class must have the
    // dialog in place by then; the first test asserts that it is not null.
    BattleSettingsDialog() : m_dialog(cwr::YrkNewBattle) {}

    // Shows the dialog in the mode as the commands do, without its modal loop.
    cwr::TYrkNewBattle& showIn(int mode) {
        // The mode has to be set before show(), since the controls are filled for the mode in
        // force at that moment. Set afterwards, it would leave the previous mode's contents on
        // screen.
        cwr::battleDialogMode = mode;
        m_dialog->show();
        return *m_dialog;
    }

    // Presses one arrow repeatedly. Tests for a bound pass more presses than the distance to it,
    // so the value has to stop by itself; other tests count on a press moving the value by one.
    static void press(platform::UpDown* upDown, UpDownButton button, int times) {
        for (int i = 0; i < times; ++i) {
            upDown->press(button);
        }
    }

    cwr::TYrkNewBattle* m_dialog;
};

// Follows a new battle from the controls' defaults to the globals. Values are read from the labels
// first and from cwr after OK, so a default that is shown but not stored would be noticed.
TEST_F(BattleSettingsDialog, CreateModeStartsANewBattlesDefaults) {
    ASSERT_NE(m_dialog, nullptr);
    // Both flags start at 0, the opposite of the checked boxes expected below. That makes it
    // visible when the change to 1 happens: not on showing, only on OK.
    cwr::leaderReplacement = {0, 0};
    cwr::TYrkNewBattle& d = showIn(1);
    EXPECT_EQ(d.MpRw->text(), "Rows: 18");
    EXPECT_EQ(d.MpCl->text(), "Cols: 32");
    EXPECT_EQ(d.SNam->text(), "New Battle");
    EXPECT_EQ(d.SideA->text(), "Western Forces");
    EXPECT_EQ(d.SideB->text(), "Eastern Forces");
    EXPECT_EQ(d.WBPLbl->text(), "Morale Break Point: 30");
    EXPECT_EQ(d.EBPLbl->text(), "Morale Break Point: 30");
    // Weather names are padded with spaces to eight characters, so the trailing blanks belong to
    // the text compared.
    EXPECT_EQ(d.WthrGrp->currentText(), "Clear   ");
    EXPECT_EQ(d.WthrGrp->count(), 6);
    EXPECT_TRUE(d.WstIni->isChecked());
    EXPECT_FALSE(d.EstIni->isChecked());
    EXPECT_TRUE(d.MapSizeBox->isEnabled());
    EXPECT_TRUE(d.btnChngUntSet->isEnabled());
    EXPECT_TRUE(d.WstRplBtn->isChecked());
    EXPECT_TRUE(d.EstRplBtn->isChecked());
    // Showing the dialog changes nothing in the battle.
    EXPECT_EQ(cwr::leaderReplacement, (std::array<int, 2>{0, 0}));
    // OK works without a modal loop as well: the click runs its handler directly, and the result
    // can be read from the dialog straight after.
    d.OK->click();
    EXPECT_EQ(d.modalResult(), 1);
    EXPECT_EQ(cwr::leaderReplacement, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(cwr::mapRows, 18);
    EXPECT_EQ(cwr::mapColumns, 32);
    EXPECT_EQ(cwr::unitSetName, "yrkSym");
    EXPECT_EQ(cwr::terrainSetName, "yrkTer");
    EXPECT_EQ(cwr::battleName, "New Battle");
    EXPECT_EQ(cwr::initiativeSide, 1);
}

// Each press count overshoots its bound. Rows start at 18 and 20 steps down would give -2, yet the
// label stops at 9; the west's break point of 30 plus 60 would be 90, yet it stops at 70.
TEST_F(BattleSettingsDialog, TheArrowsStopAtTheirBounds) {
    cwr::TYrkNewBattle& d = showIn(1);
    press(d.RowUpDn, UpDownButton::Prev, 20);
    EXPECT_EQ(d.MpRw->text(), "Rows: 9");
    press(d.ColUpDn, UpDownButton::Next, 200);
    EXPECT_EQ(d.MpCl->text(), "Cols: 160");
    press(d.TrnUpDn, UpDownButton::Prev, 400);
    EXPECT_EQ(d.GameTurns->text(), "Max Turns: 5");
    press(d.WBPUD, UpDownButton::Next, 60);
    EXPECT_EQ(d.WBPLbl->text(), "Morale Break Point: 70");
    press(d.EBPUD, UpDownButton::Prev, 60);
    EXPECT_EQ(d.EBPLbl->text(), "Morale Break Point: 1");
    // The labels alone do not prove what is kept, so OK is pressed and the clamped numbers are
    // checked again in the globals.
    d.OK->click();
    EXPECT_EQ(cwr::mapRows, 9);
    EXPECT_EQ(cwr::mapColumns, 160);
    EXPECT_EQ(cwr::maxTurns, 5);
    EXPECT_EQ(cwr::breakPoint, (std::array<int, 2>{70, 1}));
    // A second creation starts with the size chosen the first time.
    showIn(1);
    EXPECT_EQ(d.MpRw->text(), "Rows: 9");
    EXPECT_EQ(d.GameTurns->text(), "Max Turns: 5");
    // The handler is called directly to close the dialog. Nothing after this depends on the values
    // it was showing.
    d.CancelClick();
}

// Every global set here differs from the create mode's default, so a control that kept a default
// instead of reading the battle would fail its check.
TEST_F(BattleSettingsDialog, EditModeShowsTheBattleAndLocksTheMapSize) {
    cwr::battleName = "Ashford";
    cwr::factionName = {"Ravens", "Wolves"};
    cwr::initiativeSide = 2;
    cwr::weatherCode = 3;
    cwr::breakPoint = {25, 45};
    cwr::leaderReplacement = {0, 1};
    cwr::historyText = {};
    cwr::SetHistoryLine(0, "First line");
    cwr::SetHistoryLine(2, "Third line");
    cwr::TYrkNewBattle& d = showIn(2);
    EXPECT_EQ(d.SNam->text(), "Ashford");
    EXPECT_EQ(d.SideB->text(), "Wolves");
    EXPECT_TRUE(d.EstIni->isChecked());
    EXPECT_FALSE(d.WstIni->isChecked());
    EXPECT_EQ(d.WthrGrp->currentText(), "Fog     ");
    EXPECT_EQ(d.WBPLbl->text(), "Morale Break Point: 25");
    EXPECT_FALSE(d.WstRplBtn->isChecked());
    EXPECT_TRUE(d.EstRplBtn->isChecked());
    EXPECT_FALSE(d.MapSizeBox->isEnabled());
    EXPECT_FALSE(d.btnChngUntSet->isEnabled());
    // The size comes from the battle the fixture loaded, so the expected label is built from the
    // global instead of a fixed number.
    EXPECT_EQ(d.MpRw->text(), "Rows: " + QString::number(cwr::mapRows));
    // The box holds one paragraph for each of the hundred stored lines, including the empty ones.
    // The paste and Enter tests further down rely on those empty paragraphs at the end.
    EXPECT_EQ(d.History->document()->blockCount(), 100);
    EXPECT_EQ(d.History->document()->findBlockByNumber(2).text(), "Third line");
    d.OK->click();
    EXPECT_EQ(d.Label4->text(), "Edit Battle");
    // OK in edit mode must be a round trip: with nothing touched, history, weather and leader
    // replacement come back as they were set above.
    EXPECT_EQ(cwr::historyText[2], "Third line");
    EXPECT_EQ(cwr::weatherCode, 3);
    EXPECT_EQ(cwr::leaderReplacement, (std::array<int, 2>{0, 1}));
}

// The two boxes exclude each other but may both be off. The west starts checked; the first click
// on the east's box clears it, and the second clears the east's own, leaving neither for OK to
// read.
TEST_F(BattleSettingsDialog, UncheckingBothInitiativeBoxesGivesItToTheEast) {
    cwr::TYrkNewBattle& d = showIn(1);
    d.EstIni->click();
    EXPECT_FALSE(d.WstIni->isChecked());
    d.EstIni->click();
    EXPECT_FALSE(d.WstIni->isChecked() || d.EstIni->isChecked());
    d.OK->click();
    EXPECT_EQ(cwr::initiativeSide, 2);
}

TEST_F(BattleSettingsDialog, HistoryLinesAreCutAndTheRestEmptied) {
    cwr::historyText.fill("old");
    cwr::TYrkNewBattle& d = showIn(2);
    // setPlainText replaces the whole text without any key press, so this covers text that arrives
    // other than by typing: of 150 letters, 99 are stored.
    d.History->setPlainText(QString(150, 'h') + "\nsecond\nthird");
    d.OK->click();
    EXPECT_EQ(cwr::historyText[0], std::string(99, 'h'));
    EXPECT_EQ(cwr::historyText[2], "third");
    EXPECT_EQ(cwr::historyText[3], "");
    EXPECT_EQ(cwr::historyText[99], "");
}

// The file keeps 100 paragraphs of 99 letters: the box takes no more, typed, pasted or broken
// into lines, says why, and OK keeps what it shows.
TEST_F(BattleSettingsDialog, TheHistoryTakesNoMoreThanTheFileKeepsAndSaysSo) {
    cwr::TYrkNewBattle& d = showIn(2);
    QPlainTextEdit* history = d.History;
    // The limit is named in the tooltip before anything has been refused; the longer "at most 99
    // letters" message is looked for after a refusal.
    EXPECT_TRUE(history->toolTip().contains("99")) << history->toolTip().toStdString();
    history->clear();
    // Typed one after another, the first 99 letters are taken and the last 21 dropped. The
    // paragraph neither wraps into a second one nor loses its beginning.
    support::TypeText(history, QString(120, 'h'));
    EXPECT_EQ(history->toPlainText(), QString(99, 'h'));
    EXPECT_TRUE(history->toolTip().contains("at most 99 letters"))
        << history->toolTip().toStdString();

    // The clipboard gets 121 lines: one of 150 letters, then p1 to p120. The long one is paragraph
    // 0, so the hundredth and last paragraph that fits is p99.
    QStringList lines{QString(150, 'x')};
    for (int i = 1; i <= 120; ++i) {
        lines << "p" + QString::number(i);
    }
    QApplication::clipboard()->setText(lines.join('\n'));
    // With everything selected the paste replaces the old text, so its lines have the full hundred
    // paragraphs available.
    history->selectAll();
    QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(history->document()->blockCount(), 100);
    EXPECT_EQ(history->document()->firstBlock().text(), QString(99, 'x'));
    EXPECT_EQ(history->document()->lastBlock().text(), "p99");

    // A full paragraph takes no letter and the hundredth no line break, wherever the cursor is.
    QTextCursor cursor = history->textCursor();
    // Position 10 lies inside the first, full paragraph. No paragraph at the end is empty here, so
    // none can give way to the Return below and the count has to stay at 100.
    cursor.setPosition(10);
    history->setTextCursor(cursor);
    support::TypeText(history, "y");
    QTest::keyClick(history, Qt::Key_Return);
    EXPECT_EQ(history->document()->blockCount(), 100);
    EXPECT_EQ(history->document()->firstBlock().text(), QString(99, 'x'));
    // Room made in a paragraph takes as many letters again.
    QTest::keyClick(history, Qt::Key_Backspace);
    // Backspace removed the letter before position 10, leaving 98. The y fills the 99th place and
    // the z is refused: 9 x, the y and 89 x make 99.
    support::TypeText(history, "yz");
    EXPECT_EQ(history->document()->firstBlock().text(), QString(9, 'x') + "y" + QString(89, 'x'));

    const QString shown = history->toPlainText();
    d.OK->click();
    EXPECT_EQ(cwr::historyText[0], (QString(9, 'x') + "y" + QString(89, 'x')).toStdString());
    EXPECT_EQ(cwr::historyText[99], "p99");
    // Showing the dialog again reloads the box from the stored lines, so equal text proves that
    // nothing was lost on the way to the globals and back.
    showIn(2);
    EXPECT_EQ(d.History->toPlainText(), shown);
}

// Opens Battle Settings through its menu item and runs the steps on the dialog, then its OK
// (Cancel when OK leaves it open).
void EditBattleSettings(cwr::TMainForm& form,
                        const std::function<void(cwr::TYrkNewBattle&)>& steps) {
    // The handler is registered before the menu item is triggered, because trigger() does not
    // return until the dialog closes. A failed ASSERT inside the steps leaves only the steps, so
    // OK is still pressed afterwards.
    support::WhenModalShown([&steps](QWidget& modal) {
        auto* dialog = qobject_cast<cwr::TYrkNewBattle*>(&modal);
        if (dialog != nullptr) {
            steps(*dialog);
            dialog->OK->click();
        }
        // Without this the modal loop would go on and the test would hang instead of failing. It
        // also closes a modal window that is not the settings dialog, for which the steps are
        // skipped.
        if (modal.isVisible()) {
            ADD_FAILURE() << "Battle Settings stayed open after OK";
            static_cast<QDialog&>(modal).reject();
        }
    });
    form.MM_EdtBtl->trigger();
}

// The paragraphs a history box shows, as the file's lines.
std::vector<std::string> ShownParagraphs(const QPlainTextEdit& history) {
    // Lines are converted to Windows-1252 bytes, the form the battle's history is kept in, so they
    // compare directly with it. An empty box gives one empty line, not an empty list.
    std::vector<std::string> lines;
    for (const QString& line : history.toPlainText().split('\n')) {
        lines.push_back(platform::ToWindows1252(line));
    }
    return lines;
}

// Puts the cursor before the given letter of a paragraph, both counted from 0. A letter equal to
// the paragraph's length puts it at the paragraph's end.
void PutCursor(QPlainTextEdit* history, int paragraph, int letter) {
    QTextCursor cursor(history->document()->findBlockByNumber(paragraph));
    // A cursor made from a block stands at that block's start, counted from the start of the
    // document, so the letter is added to that position.
    cursor.setPosition(cursor.position() + letter);
    history->setTextCursor(cursor);
}

// A battle read from its file holds a hundred history lines, those after its text empty: Enter
// (and Shift+Enter) makes a paragraph of its own wherever the cursor is, an empty line at the end
// giving way, and OK keeps every paragraph the box shows.
TEST_F(BattleSettingsDialog, EnterMakesAParagraphInTheHistoryOfABattleReadFromItsFile) {
    // Copied before the dialog opens, because OK overwrites the globals this test later derives
    // its expectation from.
    const std::array<std::string, 100> stored = cwr::historyText;
    // Searches from the back for the last line with text. The distance from there to rend() is the
    // number of lines up to and including it: a last text at index 6 gives 7.
    const auto lastText = std::find_if(stored.rbegin(), stored.rend(),
                                       [](const std::string& line) { return !line.empty(); });
    ASSERT_NE(lastText, stored.rend()) << "the sample battle has a history";
    const int textLines = static_cast<int>(stored.rend() - lastText);
    // Four new paragraphs push four lines off the end. The limit makes sure those are empty ones;
    // lines with text could not give way.
    ASSERT_LT(textLines, 95);
    // The split below comes after two letters, so the first line needs more than two for both
    // halves to hold text.
    ASSERT_GT(stored[0].size(), 2u);

    std::vector<std::string> shown;
    EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
        QPlainTextEdit* history = d.History;
        ASSERT_EQ(history->document()->blockCount(), 100);
        PutCursor(history, 0, static_cast<int>(stored[0].size()));
        QTest::keyClick(history, Qt::Key_Return);
        support::TypeText(history, "Dawn");
        // By default a QPlainTextEdit answers Shift+Enter with a line separator inside the same
        // paragraph. Here it has to start a real paragraph, or Noon would share one stored line
        // with Dawn.
        QTest::keyClick(history, Qt::Key_Return, Qt::ShiftModifier);
        support::TypeText(history, "Noon");
        // Split in the middle of the first paragraph.
        PutCursor(history, 0, 2);
        QTest::keyClick(history, Qt::Key_Enter, Qt::KeypadModifier);
        // At the very end, on the hundredth line.
        QTest::keyClick(history, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(history, Qt::Key_Return);
        support::TypeText(history, "Dusk");
        EXPECT_EQ(history->document()->blockCount(), 100);
        // Undone, the line that gave way comes back with the paragraph's going, and no more.
        const QString typed = history->toPlainText();
        // Two undo steps are expected: the first takes back the typed word, the second the Enter.
        // The last paragraph must then be the empty one that gave way, with the total still 100.
        history->undo();
        history->undo();
        EXPECT_EQ(history->document()->blockCount(), 100);
        EXPECT_EQ(history->document()->lastBlock().text(), "");
        history->redo();
        history->redo();
        EXPECT_EQ(history->toPlainText().toStdString(), typed.toStdString());
        shown = ShownParagraphs(*history);
    });

    std::vector<std::string> expected{stored[0].substr(0, 2), stored[0].substr(2), "Dawn", "Noon"};
    // Four paragraphs now stand where the first one was, so 96 old lines, indexes 1 to 96,
    // complete the hundred. The last of them is empty and its place is taken by Dusk.
    expected.insert(expected.end(), stored.begin() + 1, stored.begin() + 97);
    expected.back() = "Dusk";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(std::vector<std::string>(cwr::historyText.begin(), cwr::historyText.end()), expected);
}

// Backspace, Delete and the other ways of taking text away refuse to join two paragraphs into more
// letters than the file keeps of one, saying so as the box does for typing; a join that fits is
// made, and OK keeps the paragraphs as shown.
TEST_F(BattleSettingsDialog, AHistoryJoinBeyondTheLettersAParagraphKeepsIsRefused) {
    // One way of removing text and where it is applied. Equal from and to positions mean a bare
    // cursor; different ones mean a selection reaching from the first to the second.
    struct Case {
        const char* what;
        int fromParagraph, fromLetter, toParagraph, toLetter;
        std::function<void(QPlainTextEdit*)> take;
    };
    // Returns the action to run later. The key and modifiers are captured by value because the
    // returned function outlives this call.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QPlainTextEdit* history) { QTest::keyClick(history, k, modifiers); };
    };
    const auto menuItem = [](const char* name) {
        return [name](QPlainTextEdit* history) {
            // The menu is requested as the keyboard's menu key would do it. It opens as a popup
            // without blocking, so its items can be looked up by object name once sendEvent
            // returns.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      history->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(history, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(name);
            ASSERT_NE(item, nullptr) << name;
            // Cut and Delete need a selection to be enabled, which is why the two menu cases
            // select text. Triggering a disabled action would do nothing, and the text would look
            // correctly refused.
            ASSERT_TRUE(item->isEnabled()) << name;
            item->trigger();
            menu->close();
        };
    };
    const Case cases[] = {
        {"Backspace at a paragraph's start", 1, 0, 1, 0, key(Qt::Key_Backspace)},
        {"Delete at a paragraph's end", 0, 60, 0, 60, key(Qt::Key_Delete)},
        {"a word back at a paragraph's start", 1, 0, 1, 0,
         key(Qt::Key_Backspace, Qt::ControlModifier)},
        {"a word on at a paragraph's end", 0, 60, 0, 60, key(Qt::Key_Delete, Qt::ControlModifier)},
        {"Delete over two paragraphs", 0, 50, 1, 5, key(Qt::Key_Delete)},
        {"Backspace over two paragraphs", 0, 50, 1, 5, key(Qt::Key_Backspace)},
        {"Cut over two paragraphs", 0, 50, 1, 5, key(Qt::Key_X, Qt::ControlModifier)},
        {"the menu's Cut", 0, 50, 1, 5, menuItem("edit-cut")},
        {"the menu's Delete", 0, 50, 1, 5, menuItem("edit-delete")},
    };
    // Joining the first two paragraphs whole gives 60 + 60 = 120 letters. Removing from letter 50
    // of one to letter 5 of the next still leaves 50 + 55 = 105, so each case exceeds 99.
    const QString text = QString(60, 'a') + "\n" + QString(60, 'b') + "\nc";
    std::vector<std::string> shown;
    EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
        QPlainTextEdit* history = d.History;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            history->setPlainText(text);
            // The tooltip is emptied for each case, so a message found afterwards comes from this
            // case's refusal and not from the one before.
            history->setToolTip(QString());
            QTextCursor cursor(history->document()->findBlockByNumber(c.fromParagraph));
            cursor.setPosition(cursor.position() + c.fromLetter);
            const QTextBlock to = history->document()->findBlockByNumber(c.toParagraph);
            // KeepAnchor leaves the selection's start where the cursor was and moves only its end.
            // With both ends at the same place no selection results.
            cursor.setPosition(to.position() + c.toLetter, QTextCursor::KeepAnchor);
            history->setTextCursor(cursor);
            c.take(history);
            EXPECT_EQ(history->toPlainText().toStdString(), text.toStdString());
            EXPECT_TRUE(history->toolTip().contains("at most 99 letters"))
                << history->toolTip().toStdString();
        }
        // Joined, the last two paragraphs fit.
        PutCursor(history, 2, 0);
        QTest::keyClick(history, Qt::Key_Backspace);
        EXPECT_EQ(history->toPlainText(), QString(60, 'a') + "\n" + QString(60, 'b') + "c");
        shown = ShownParagraphs(*history);
    });
    // The lines are compared only after the dialog has closed, since OK stores them. Two
    // paragraphs remain, so the stored line at index 2 must be empty.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(cwr::historyText[0], shown[0]);
    EXPECT_EQ(cwr::historyText[1], shown[1]);
    EXPECT_EQ(cwr::historyText[2], "");
}

// Tries OK with each of the three names empty in turn. The faction names and battle name are
// copied first and must be unchanged after all three refusals.
TEST_F(BattleSettingsDialog, EmptyNamesAreRefusedAndTheDialogStaysOpenChangingNothing) {
    const std::array<std::string, 2> factions = cwr::factionName;
    const std::string name = cwr::battleName;
    struct Case {
        // A pointer to member picks the edit to empty, so one loop serves three different fields
        // of the same dialog.
        QLineEdit* cwr::TYrkNewBattle::*edit;
        const char* message;
    };
    for (const Case& c : {Case{&cwr::TYrkNewBattle::SNam, "You must enter a battle name"},
                          Case{&cwr::TYrkNewBattle::SideA, "Faction name not specified"},
                          Case{&cwr::TYrkNewBattle::SideB, "Faction name not specified"}}) {
        cwr::TYrkNewBattle& d = showIn(1);
        // Set before the chosen edit is cleared, so that the SideA case still ends up empty. In
        // the other cases it is a changed name that a refused OK must not store.
        d.SideA->setText(QString::fromUtf8("Raven’s Host"));
        (d.*c.edit)->clear();
        std::string caption;
        std::string message;
        // The message box is modal and opens inside the OK click, so its handler has to be waiting
        // beforehand. It notes the texts and closes the box, which lets the click return.
        support::WhenModalShown([&](QWidget& modal) {
            auto& box = static_cast<cwr::TYrkMsgBox&>(modal);
            caption = box.windowTitle().toStdString();
            message = box.lblMsg->text().toStdString();
            box.yesbtn->click();
        });
        d.OK->click();
        EXPECT_EQ(caption, "New Battle");
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(d.isVisible());
        // A refused OK must not leave the accepting result 1 behind. The value 2 is also what
        // Cancel gives.
        EXPECT_EQ(d.modalResult(), 2);
        d.CancelClick();
    }
    EXPECT_EQ(cwr::factionName, factions);
    EXPECT_EQ(cwr::battleName, name);
    cwr::TYrkNewBattle& d = showIn(2);
    d.SideA->setText(QString::fromUtf8("Raven’s Host"));
    d.OK->click();
    // The curly apostrophe is byte 0x92 in Windows-1252, so the stored name has one byte for it
    // and not the three of UTF-8. The s that follows is no hex digit and ends the escape.
    EXPECT_EQ(cwr::factionName[0], "Raven\x92s Host");
}

// The limit goes from 20 to 10 while a unit arrives in turn 14, so OK is refused. Raised by 4 to
// exactly 14 it is accepted: arriving in the last turn is allowed.
TEST_F(BattleSettingsDialog, ATurnLimitBeforeAReinforcementsArrivalIsRefusedNamingTheUnit) {
    cwr::maxTurns = 20;
    ASSERT_FALSE(cwr::unitList.empty());
    cwr::unitList[0].name = "Late Horse";
    cwr::unitList[0].activationTurn = 14;
    cwr::TYrkNewBattle& d = showIn(2);
    press(d.TrnUpDn, UpDownButton::Prev, 10);
    support::ModalAnswers answers;
    // The answer is set up before the click, because OK opens the message box and waits for it.
    // The message is kept in seen for the checks below.
    answers.answerMessageBox(1);
    d.OK->click();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_NE(answers.seen[0].message.find("\"Late Horse\" arrives in turn 14, after the last "
                                           "turn 10."),
              std::string::npos)
        << answers.seen[0].message;
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(cwr::maxTurns, 20);
    press(d.TrnUpDn, UpDownButton::Next, 4);
    d.OK->click();
    // The count is still 1, so the second OK raised no further message.
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(cwr::maxTurns, 14) << "the last turn may be the arrival's";
}

// Both groups start at 20, below their side's 30. The west goes up 10 and its group becomes 40;
// the east goes down 5 and its group becomes 25. The groups take their side's new value: shifting
// them by the difference would give 30 and 15.
TEST_F(BattleSettingsDialog, TheBreakPointsRaiseOnlyTheirOwnSidesGroups) {
    cwr::battleGroupList.clear();
    cwr::AddBattleGroup("West", 1);
    cwr::AddBattleGroup("East", 2);
    cwr::battleGroupList[0].breakPoint = 20;
    cwr::battleGroupList[1].breakPoint = 20;
    support::PlaceUnits({support::FootUnit(5, 1, 0), support::FootUnit(30, 2, 1)});
    cwr::breakPoint = {30, 30};
    cwr::TYrkNewBattle& d = showIn(2);
    press(d.WBPUD, UpDownButton::Next, 10);
    press(d.EBPUD, UpDownButton::Prev, 5);
    d.OK->click();
    EXPECT_EQ(cwr::battleGroupList[0].breakPoint, 40);
    EXPECT_EQ(cwr::battleGroupList[1].breakPoint, 25);
}

// Choosing a file passes on its name without the folder, and for a unit set without the extension.
// The choice waits in the dialog until OK.
TEST_F(BattleSettingsDialog, IconsAndUnitSetsComeFromTheChosenFilesNames) {
    cwr::TYrkNewBattle& d = showIn(1);
    support::TempFolder elsewhere;
    // The chosen file holds a single byte and is no picture. The 120 pixel wide image expected
    // below therefore has to come from the program's own file of that name.
    elsewhere.write("castle.bmp", std::vector<std::uint8_t>{1});
    elsewhere.write("MySet.yus", std::vector<std::uint8_t>{1});
    std::string chosen = elsewhere.file("castle.bmp");
    // The lambda holds chosen by reference, so changing that string later makes the next file
    // dialog pick the unit set without a second handler.
    m_form->fileDialogs().onShown = [&](QFileDialog& dialog) {
        // The zero timer postpones the choice until the file dialog is running its event loop;
        // accepting it earlier, while it is still being shown, could come too soon to end it.
        QTimer::singleShot(0, &dialog, [&dialog, &chosen] {
            dialog.selectFile(QString::fromStdString(chosen));
            // QFileDialog makes accept() protected while QDialog has it public, so the call goes
            // through the base class. Being virtual, it still runs the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();
        });
    };
    const std::string icon = cwr::battleIcon;
    d.btnSetIcon->click();
    EXPECT_EQ(d.chosenIcon, "castle.bmp");
    // Choosing an icon changes only the dialog's choice and the preview; the battle keeps its old
    // icon until OK.
    EXPECT_EQ(cwr::battleIcon, icon);
    const QPixmap castle = d.imgIcn->pixmap();
    EXPECT_EQ(castle.width(), 120);
    // A name without extension is looked for with ".bmp"; a missing one shows the sword.
    d.LoadBattleIcon("crown");
    EXPECT_EQ(d.imgIcn->pixmap().width(), 120);
    EXPECT_NE(d.imgIcn->pixmap().toImage(), castle.toImage());
    d.LoadBattleIcon("no such icon.bmp");
    EXPECT_FALSE(d.imgIcn->pixmap().isNull());
    chosen = elsewhere.file("MySet.yus");
    d.btnChngUntSet->click();
    EXPECT_EQ(d.chosenUnitSet, "MySet");
    EXPECT_EQ(d.Label3->text(), "Unit Symbol Set: MySet");
    d.OK->click();
    EXPECT_EQ(cwr::unitSetName, "MySet");
    // The previews of crown and of the missing icon left the choice alone: OK still stores the
    // castle picked in the file dialog.
    EXPECT_EQ(cwr::battleIcon, "castle.bmp");
}

// Makes the same colour choice twice, ended first by Cancel and then by OK, so the two results can
// be compared from the same starting colours.
TEST_F(BattleSettingsDialog, AColourThemeIsStoredByOkAndCancelKeepsTheOldOne) {
    cwr::factionColourIndex = {0, 1};
    cwr::TYrkNewBattle& d = showIn(2);
    EXPECT_EQ(d.ClrBoxW->count(), 7);
    EXPECT_EQ(d.ClrBoxE->currentText(), "Bone");
    d.ClrBoxE->setCurrentIndex(6);
    // Qt emits activated only when a user picks an item, not for setCurrentIndex. The signal is
    // sent by hand so that the dialog reacts as it would to a real choice.
    emit d.ClrBoxE->activated(6);
    d.Cancel->click();
    EXPECT_EQ(d.modalResult(), 2);
    EXPECT_EQ(cwr::factionColourIndex[1], 1);
    showIn(2);
    d.ClrBoxE->setCurrentIndex(6);
    emit d.ClrBoxE->activated(6);
    d.OK->click();
    EXPECT_EQ(cwr::factionColourIndex[1], 6);
}

TEST_F(BattleSettingsDialog, EveryTextReadsWellInBothModes) {
    for (int mode : {1, 2}) {
        showIn(mode);
        // Pending layout and paint events are handled first, so that the texts are examined as
        // they finally stand.
        QApplication::processEvents();
        const std::string name = "TYrkNewBattle-mode" + std::to_string(mode);
        // Complaints are gathered into one string, so a failing mode reports all of its texts
        // together and the other mode is still examined.
        std::string hard;
        for (const std::string& line : support::TextsHardToRead(m_dialog, name)) {
            hard += "\n  " + line;
        }
        EXPECT_TRUE(hard.empty()) << hard;
        // Calling show() on a visible widget does nothing, so without hiding it the dialog would
        // not be filled anew for mode 2.
        m_dialog->hide();
    }
}

// Each colour box row shows the fill of its style's counters, framed so that dark fills stand
// out from the box.
TEST_F(BattleSettingsDialog, EachSwatchShowsTheFillOfItsStylesCounters) {
    cwr::TYrkNewBattle& d = showIn(2);
    // Collects the fills of both boxes. Fourteen swatches have to come down to seven colours,
    // which shows that the styles differ from one another and that the boxes offer the same set.
    std::set<QRgb> fills;
    for (QComboBox* box : {d.ClrBoxW, d.ClrBoxE}) {
        const QColor background = box->palette().color(QPalette::Button);
        ASSERT_EQ(box->count(), 7);
        for (int style = 0; style < box->count(); ++style) {
            const QImage swatch = box->itemIcon(style).pixmap(16, 16).toImage();
            ASSERT_FALSE(swatch.isNull()) << style;
            platform::Raster counter;
            ASSERT_TRUE(platform::LoadBmp(
                platform::ProgramPath(
                    "sys images/CB" +
                    std::string(display::colourStyleCodes.at(static_cast<std::size_t>(style))) +
                    "1.bmp"),
                counter));
            // The middle of the counter image is taken as the style's fill and compared with the
            // middle of the swatch. The frame lies at the swatch's left edge and is sampled
            // separately.
            const platform::Colour fill = counter.pixel(counter.width() / 2, counter.height() / 2);
            const QColor shown = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
            EXPECT_EQ(shown.rgb(), platform::ToQtArgb(fill)) << style;
            fills.insert(shown.rgb());
            const QColor frame = swatch.pixelColor(0, swatch.height() / 2);
            // The mask drops the alpha byte, so the contrast is worked out from red, green and
            // blue alone.
            EXPECT_GE(support::ContrastRatio(frame.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF),
                      3.0)
                << style;
        }
    }
    EXPECT_EQ(fills.size(), 7u);
}

// The globals still hold another battle's history and icon when creation starts. The new battle
// must neither show them nor, after OK, keep them.
TEST_F(BattleSettingsDialog, CreateModeStartsWithoutTheEditedBattlesHistoryAndIcon) {
    cwr::SetHistoryLine(0, "Old history");
    cwr::battleIcon = "castle.bmp";
    cwr::TYrkNewBattle& d = showIn(1);
    EXPECT_EQ(d.History->toPlainText(), "");
    EXPECT_EQ(d.chosenIcon, "sword.bmp");
    d.OK->click();
    EXPECT_EQ(cwr::historyText[0], "");
    EXPECT_EQ(cwr::battleIcon, "sword.bmp");
}

TEST_F(BattleSettingsDialog, RunBattleSettingsShowsTheDialogModallyInTheMode) {
    // Registered before RunBattleSettings, which blocks until the dialog closes. The disabled map
    // size shows that mode 2 had reached the dialog by the time it appeared.
    support::WhenModalShown([](QWidget& modal) {
        auto& d = static_cast<cwr::TYrkNewBattle&>(modal);
        EXPECT_FALSE(d.MapSizeBox->isEnabled());
        d.OK->click();
    });
    EXPECT_EQ(cwr::RunBattleSettings(2), 1);
    EXPECT_EQ(cwr::battleDialogMode, 2);
}

}  // namespace

namespace {

// The same dialog object is shown three times. The return to mode 1 shows that the heading is set
// on each showing and not just changed once on the first edit.
TEST_F(BattleSettingsDialog, TheHeadingNamesTheModeTheDialogIsShownIn) {
    cwr::TYrkNewBattle& d = showIn(1);
    EXPECT_EQ(d.Label4->text(), "Create Battle");
    d.OK->click();
    showIn(2);
    EXPECT_EQ(d.Label4->text(), "Edit Battle");
    d.Cancel->click();
    showIn(1);
    EXPECT_EQ(d.Label4->text(), "Create Battle");
    d.Cancel->click();
}

}  // namespace

namespace {

// Names longer than their edits take by typing, as a battle's file may hold them, are shown and
// stored back whole; a shorter one after them gives the edit its typing limit back.
TEST_F(BattleSettingsDialog, OkKeepsNamesLongerThanTheEditsWhole) {
    // The battle name has 32 letters and the faction names 25 and 28. An edit that applied its
    // typing limit to text set by the program would cut them, and OK would then store the
    // shortened names.
    cwr::battleName = "The Battle of the Vale of Carrow";
    cwr::factionName = {"The Marcher Lords of Vale", "The Free Companies of Harrow"};
    cwr::TYrkNewBattle& d = showIn(2);
    d.OK->click();
    ASSERT_EQ(d.modalResult(), 1);
    EXPECT_EQ(cwr::battleName, "The Battle of the Vale of Carrow");
    EXPECT_EQ(cwr::factionName[0], "The Marcher Lords of Vale");
    EXPECT_EQ(cwr::factionName[1], "The Free Companies of Harrow");

    cwr::battleName = "Carrow";
    showIn(2);
    // With the old name selected the typed letters replace it, so the 20 that remain are the
    // edit's typing limit and not what was left beside Carrow.
    d.SNam->selectAll();
    support::TypeText(d.SNam, QString(30, QChar('x')));
    EXPECT_EQ(d.SNam->text(), QString(20, QChar('x')));
    d.Cancel->click();
}

}  // namespace

namespace {

// A battle's history as its file holds it: the lines given, the rest empty.
void StoreHistory(const QStringList& lines) {
    // Runs over the whole fixed array, so text from an earlier case is wiped too; given lines
    // beyond its hundred entries are ignored. Call it before opening the dialog, which reads the
    // history when shown.
    for (std::size_t i = 0; i < cwr::historyText.size(); ++i) {
        cwr::historyText[i] = i < static_cast<std::size_t>(lines.size())
                                  ? platform::ToWindows1252(lines[static_cast<qsizetype>(i)])
                                  : std::string();
    }
}

// Walks the document's blocks instead of splitting the plain text. A line separator inside a
// paragraph would turn into a line break in toPlainText(), but here it stays part of its one
// paragraph.
QStringList Paragraphs(const QPlainTextEdit& history) {
    QStringList paragraphs;
    for (QTextBlock block = history.document()->firstBlock(); block.isValid();
         block = block.next()) {
        paragraphs << block.text();
    }
    return paragraphs;
}

// What OK stores of what the box shows: each paragraph a line, the rest empty.
std::vector<std::string> AsStored(const QStringList& paragraphs) {
    // Starts with as many empty lines as the history has, so the result compares with the stored
    // array in full. Paragraphs beyond that size are left out.
    std::vector<std::string> lines(cwr::historyText.size());
    for (qsizetype i = 0; i < paragraphs.size() && i < static_cast<qsizetype>(lines.size()); ++i) {
        lines[static_cast<std::size_t>(i)] = platform::ToWindows1252(paragraphs[i]);
    }
    return lines;
}

QStringList NumberedLines(int count, int letters) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const QString number = "L" + QString::number(i) + " ";
        lines << number + QString(std::max<int>(0, letters - number.size()), QChar('a' + i % 26));
    }
    return lines;
}

// The first paragraph at which two texts differ, and how ("" when alike).
std::string FirstDifference(const QStringList& actual, const QStringList& expected) {
    // Goes to the longer list's end, so a missing or surplus paragraph counts as a difference too
    // and is reported as (none) on the side that lacks it.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        if (i >= actual.size() || i >= expected.size() || actual[i] != expected[i]) {
            return "paragraph " + std::to_string(i) + ": \"" +
                   (i < actual.size() ? actual[i].toStdString() : "(none)") + "\", not \"" +
                   (i < expected.size() ? expected[i].toStdString() : "(none)") + "\"";
        }
    }
    return "";
}

// The box holds no paragraph longer, and no more paragraphs, than OK keeps.
void ExpectWithinTheFilesLimits(const QPlainTextEdit& history) {
    const QStringList paragraphs = Paragraphs(history);
    EXPECT_LE(paragraphs.size(), 100);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        EXPECT_LE(paragraphs[i].size(), 99) << "paragraph " << i;
    }
}

// A paste is taken wherever the box is scrolled to, the empty lines at the end giving way one by
// one, and joins none of the paragraphs the box held.
TEST_F(BattleSettingsDialog, APasteIsTakenWithTheCursorOutOfViewAndJoinsNoParagraph) {
    struct Case {
        const char* what;
        int written;            // history lines with text
        int letters;            // in each line
        int paragraph, letter;  // where the cursor is
        int scrolledTo;         // the line of the cursor's paragraph at the top of the view
        QString pasted;
        int taken;  // lines of the paste taken
    };
    // The first two cases leave 60 empty lines, so room is no question and the scroll position is.
    // In the others 98, 97 and 100 written lines leave two, three and no empty ones, and a paste
    // of n lines needs n - 1.
    const Case cases[] = {
        {"the cursor's paragraph above the view", 40, 90, 5, 90, 20, "one\ntwo\n", 3},
        {"the cursor's paragraph below the view", 40, 60, 39, 3, -30, "one\ntwo", 2},
        {"two empty lines give way", 98, 60, 10, 3, 0, "one\ntwo\nthree", 3},
        {"three empty lines give way", 97, 60, 10, 3, 0, "one\ntwo\nthree\nfour", 4},
        {"no empty line left", 100, 60, 5, 3, 0, "one\ntwo", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList written = NumberedLines(c.written, c.letters);
        StoreHistory(written);
        QStringList shown;
        EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
            QPlainTextEdit* history = d.History;
            // The cursor is placed before the view is scrolled, because placing it can bring its
            // paragraph into view and undo the scrolling.
            PutCursor(history, c.paragraph, c.letter);
            // The view's scroll bar counts the laid-out lines.
            int line = c.scrolledTo;
            for (QTextBlock block = history->document()->firstBlock();
                 block.isValid() && block.blockNumber() < c.paragraph; block = block.next()) {
                // Wrapped paragraphs take several lines on the scroll bar. One that has not been
                // laid out may report none, so at least one is counted for it.
                line += std::max(1, block.lineCount());
            }
            history->verticalScrollBar()->setValue(std::max(0, line));
            QApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);
            ExpectWithinTheFilesLimits(*history);
            shown = Paragraphs(*history);
        });
        QStringList expected = written;
        // Only the lines that find room are expected. Split at the break, "one\ntwo\n" gives
        // three, the last of them empty.
        const QStringList pasted = c.pasted.split('\n').mid(0, c.taken);
        const QString head = written[c.paragraph].left(c.letter);
        const QString tail = written[c.paragraph].mid(c.letter);
        QStringList replaced = pasted;
        replaced.first().prepend(head);
        // The text behind the cursor follows the last pasted line, cut to the room left there. The
        // first line has to get its head beforehand: when one line is taken, first and last are
        // the same, and its length must already include the head.
        replaced.last().append(tail.left(99 - replaced.last().size()));
        expected.removeAt(c.paragraph);
        for (qsizetype i = 0; i < replaced.size(); ++i) {
            expected.insert(c.paragraph + i, replaced[i]);
        }
        // The box is filled up with empty paragraphs. Forty written lines with two pasted give 41,
        // so 59 are added; with 98 and three pasted the sum is already 100.
        while (expected.size() < 100) {
            expected << QString();
        }
        EXPECT_EQ(FirstDifference(shown, expected), "");
        EXPECT_TRUE(std::vector<std::string>(cwr::historyText.begin(), cwr::historyText.end()) ==
                    AsStored(shown))
            << "OK stored other lines than the box showed";
    }
}

// Random keys, clicks, scrolls and pastes on the history box of battles read from their files:
// after every step the box holds only what OK keeps, the paragraphs the step did not reach are
// as they were, an undone Enter or paste gives the text back as it was, and OK stores what the
// box shows.
TEST_F(BattleSettingsDialog, RandomEditingKeepsTheHistoryWithinItsLimitsAndWhole) {
    constexpr int kSessions = 30;
    constexpr int kSteps = 200;
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator is seeded with the session's number, which is part of the failure trace,
        // so a failing session can be run again on its own.
        std::mt19937 random(seed);
        // Gives a number from 0 to bound - 1. The bound must be at least 1, which is why the calls
        // below add 1 wherever a count or range can be 0.
        const auto below = [&random](int bound) {
            return std::uniform_int_distribution<int>(0, bound - 1)(random);
        };
        // Random text of 0 to longest letters, about one in eight a space. It can be empty, so a
        // history may have gaps between its texts.
        const auto line = [&](int longest) {
            QString text;
            const int letters = below(longest + 1);
            for (int i = 0; i < letters; ++i) {
                text += QChar(below(8) == 0 ? ' ' : 'a' + below(26));
            }
            return text;
        };
        // The counts crowd around the limit: 97, 98 and 99 written lines leave three, two or one
        // to give way, and 100 leaves none. A quarter of the lines are full at 99 letters.
        const int kinds[] = {0, 1, 40, 90, 97, 98, 99, 100};
        const int written = kinds[below(8)];
        QStringList stored;
        for (int i = 0; i < written; ++i) {
            stored << (below(4) == 0 ? QString(99, QChar('a' + i % 26)) : line(99));
        }
        StoreHistory(stored);

        QStringList shown;
        EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
            QPlainTextEdit* history = d.History;
            // Stops at the first failure, since the steps after it would start from a text already
            // known to be wrong and bury the useful message.
            for (int step = 0; step < kSteps && !::testing::Test::HasFailure(); ++step) {
                const QStringList before = Paragraphs(*history);
                const QTextCursor cursor = history->textCursor();
                // The paragraphs the selection touches are noted before the step. They are the
                // step's reach, and the checks afterwards allow changes only there and right
                // beside it.
                const int first =
                    history->document()->findBlock(cursor.selectionStart()).blockNumber();
                const int last =
                    history->document()->findBlock(cursor.selectionEnd()).blockNumber();
                bool reachesAll = false;  // the step may change any paragraph
                bool undoable = false;    // the step is one undo step of its own
                std::string what;
                switch (below(16)) {
                    case 0:
                    case 1: {
                        const QString text = line(3);
                        what = "type " + text.toStdString();
                        support::TypeText(history, text);
                        break;
                    }
                    case 2:
                        what = "Enter";
                        QTest::keyClick(history, Qt::Key_Return);
                        undoable = true;
                        break;
                    case 3:
                        what = "Backspace";
                        QTest::keyClick(history, Qt::Key_Backspace);
                        break;
                    case 4:
                        what = "Delete";
                        QTest::keyClick(history, Qt::Key_Delete);
                        break;
                    case 5:
                        what = "Cut";
                        QTest::keyClick(history, Qt::Key_X, Qt::ControlModifier);
                        break;
                    case 6:
                    case 7: {
                        QStringList lines;
                        const int count = 1 + below(below(3) == 0 ? 6 : 3);
                        for (int i = 0; i < count; ++i) {
                            lines << line(below(4) == 0 ? 120 : 20);
                        }
                        if (below(6) == 0) {
                            lines.last() += QChar(0x2603);  // a letter the files lack
                        }
                        what = "paste " + std::to_string(count) + " lines";
                        QApplication::clipboard()->setText(
                            lines.join(below(5) == 0 ? "\r\n" : "\n"));
                        QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);
                        // A paste of one line may be merged with neighbouring typing into one undo
                        // step, so only pastes with a line break are tested by undoing them.
                        undoable = count > 1;
                        break;
                    }
                    case 8:
                        what = "Undo";
                        QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
                        // Undo can bring back a change made anywhere in the text, so the
                        // comparison with the surrounding paragraphs is left out for this step.
                        reachesAll = true;
                        break;
                    case 9: {
                        const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Left,
                                                Qt::Key_Right,  Qt::Key_Home,    Qt::Key_End,
                                                Qt::Key_PageUp, Qt::Key_PageDown};
                        what = "select";
                        QTest::keyClick(history, keys[below(8)], Qt::ShiftModifier);
                        break;
                    }
                    case 10: {
                        const Qt::Key keys[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                                                Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown};
                        what = "move";
                        QTest::keyClick(history, keys[below(6)]);
                        break;
                    }
                    case 11: {
                        what = "go to a paragraph";
                        const int paragraph = below(history->document()->blockCount());
                        const QTextBlock block = history->document()->findBlockByNumber(paragraph);
                        QTextCursor to(block);
                        // A block's length includes its closing separator, so the offset runs from
                        // the paragraph's start to just after its last letter.
                        to.setPosition(block.position() + below(block.length()));
                        history->setTextCursor(to);
                        break;
                    }
                    case 12: {
                        what = "click";
                        const QWidget* view = history->viewport();
                        QTest::mouseClick(history->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          QPoint(below(view->width()), below(view->height())));
                        break;
                    }
                    case 13: {
                        // An input method's commit, as a compose key or a dictation gives it.
                        const QString text = below(3) == 0 ? line(20) + "\n" + line(20)
                                                           : line(below(4) == 0 ? 99 : 4);
                        what = "commit " + text.toStdString();
                        // Committed text arrives in one event and not as key presses, so it
                        // reaches the limits by another way than typing; it may carry a line break
                        // too.
                        QInputMethodEvent commit;
                        commit.setCommitString(text);
                        QApplication::sendEvent(history, &commit);
                        break;
                    }
                    case 14: {
                        what = "scroll away";
                        QScrollBar* bar = history->verticalScrollBar();
                        bar->setValue(bar->minimum() + below(bar->maximum() - bar->minimum() + 1));
                        break;
                    }
                    default:
                        what = "select all";
                        QTest::keyClick(history, Qt::Key_A, Qt::ControlModifier);
                        break;
                }
                SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
                ExpectWithinTheFilesLimits(*history);
                const QStringList after = Paragraphs(*history);
                if (!reachesAll) {
                    // Before the step's reach the paragraphs are as they were, and after it those
                    // with text end the box as they ended it.
                    for (int i = 0; i < first - 1; ++i) {
                        ASSERT_EQ(after.value(i).toStdString(), before[i].toStdString())
                            << "paragraph " << i;
                    }
                    QStringList tailBefore;
                    // Begins two past the last paragraph reached, since Delete at a paragraph's
                    // end pulls in the next. Empty ones are skipped: they may have given way to a
                    // new paragraph.
                    for (qsizetype i = last + 2; i < before.size(); ++i) {
                        if (!before[i].isEmpty()) {
                            tailBefore << before[i];
                        }
                    }
                    QStringList tailAfter;
                    // Collects as many paragraphs with text from the end as there were before.
                    // They are compared from the back because the step may have moved them up or
                    // down.
                    for (qsizetype i = after.size() - 1;
                         i >= 0 && tailAfter.size() < tailBefore.size(); --i) {
                        if (!after[i].isEmpty()) {
                            tailAfter.prepend(after[i]);
                        }
                    }
                    ASSERT_EQ(FirstDifference(tailAfter, tailBefore), "")
                        << "the paragraphs with text after the step's reach";
                }
                // An unchanged text is skipped: a refused Enter or paste may leave no undo step,
                // and undo() would take back an earlier one. The redo puts the step's result back
                // for the next round.
                if (undoable && after != before) {
                    history->undo();
                    ASSERT_EQ(FirstDifference(Paragraphs(*history), before), "") << "undone";
                    history->redo();
                    ASSERT_EQ(FirstDifference(Paragraphs(*history), after), "") << "redone";
                }
            }
            shown = Paragraphs(*history);
        });
        // Ends the test after the first failing session, so that its seed is the one reported.
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(std::vector<std::string>(cwr::historyText.begin(), cwr::historyText.end()) ==
                    AsStored(shown))
            << "OK stored other lines than the box showed";
    }
}

// The tooltip window shown now; nullptr when none is.
QWidget* ShownTip() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowType() == Qt::ToolTip && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

// A left click at the middle of the button as the screen takes it: a tooltip standing over that
// point is on top of the dialog, and the click lands on the tip.
void ClickOnScreen(QWidget* button) {
    const QPoint at = button->mapToGlobal(button->rect().center());
    QWidget* tip = ShownTip();
    // Only a tip that covers the very point takes the click; one standing elsewhere leaves it to
    // the dialog.
    QWidget* top = tip != nullptr && tip->frameGeometry().contains(at) ? tip : button->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    // The click is sent to the native window and not to the button, so Qt decides from the
    // position what is hit. Sent to the button itself, it would arrive even under a tip.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(at));
}

// A paste the history box refuses in part shows why in a tip that covers neither OK nor Cancel,
// wherever the dialog has been moved to: one click on either, right after the paste, closes the
// dialog, OK keeping what the box took.
TEST_F(BattleSettingsDialog, TheFirstClickOnOkOrCancelAfterARefusedPasteIsTaken) {
    struct Case {
        const char* what;
        QPushButton* cwr::TYrkNewBattle::*button;
        QString pasted;
        QString kept;  // the first history line after the click
    };
    // OK keeps what the box accepted: without the snowman its two spaces meet, and of 120 letters
    // 99 remain. Cancel stores nothing, so the history emptied before the dialog opens stays
    // empty.
    const Case cases[] = {
        {"OK after a letter the files lack", &cwr::TYrkNewBattle::OK, "Snow \u2603 at dawn",
         "Snow  at dawn"},
        {"Cancel after a letter the files lack", &cwr::TYrkNewBattle::Cancel, "Snow \u2603 at dawn",
         ""},
        {"OK after a paragraph too long", &cwr::TYrkNewBattle::OK, QString(120, 'w'),
         QString(99, 'w')},
        {"Cancel after a paragraph too long", &cwr::TYrkNewBattle::Cancel, QString(120, 'w'), ""},
    };
    const QRect screen = QApplication::primaryScreen()->geometry();
    int clicks = 0;
    std::vector<std::string> untold;
    std::vector<std::string> lost;
    for (const Case& c : cases) {
        // Moves the dialog from wholly off the left edge to the right edge in steps of an eighth
        // of its width. The tip then has to find its place with little room on either side.
        for (int left = screen.left() - m_dialog->width(); left <= screen.right();
             left += m_dialog->width() / 8) {
            StoreHistory({});
            bool clicked = false;
            bool tipShown = false;
            bool closedAtOnce = false;
            support::WhenModalShown([&](QWidget& modal) {
                auto* dialog = qobject_cast<cwr::TYrkNewBattle*>(&modal);
                ASSERT_NE(dialog, nullptr);
                dialog->move(left, dialog->y());
                QPushButton* button = dialog->*c.button;
                // At some positions the button's middle is off the screen. Nobody could click
                // there, so the paste is left out and the position is not counted.
                clicked = screen.contains(button->mapToGlobal(button->rect().center()));
                if (clicked) {
                    QPlainTextEdit* history = dialog->History;
                    history->setFocus();
                    QApplication::clipboard()->setText(c.pasted);
                    QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);
                    // The tip is looked at before the click, which may take it away. One that
                    // reaches beyond the screen counts as not shown.
                    const QWidget* tip = ShownTip();
                    tipShown = tip != nullptr && screen.contains(tip->frameGeometry());
                    ClickOnScreen(button);
                    closedAtOnce = !modal.isVisible();
                }
                // Reached when the button was off the screen or the click was not taken. The
                // dialog must be closed here, or trigger() below would not return.
                if (modal.isVisible()) {
                    dialog->reject();
                }
                // Takes the tip away, so that one left from this position is not mistaken for the
                // next one's.
                QToolTip::hideText();
            });
            m_form->MM_EdtBtl->trigger();
            if (!clicked) {
                continue;  // the button is off the screen
            }
            ++clicks;
            const std::string at = std::string(c.what) + " at " + std::to_string(left);
            if (!tipShown) {
                untold.push_back(at);  // or shown off the screen
            }
            // Closing is not enough: the stored line is compared too, so a click that closed the
            // dialog with the wrong result is counted as lost.
            if (!closedAtOnce || cwr::historyText[0] != c.kept.toStdString()) {
                lost.push_back(at);
            }
        }
    }
    // Guards against a run in which hardly any position had its button on the screen and the two
    // checks below would pass with nothing tried.
    EXPECT_GT(clicks, 8);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(untold.empty()) << untold.size() << " refusals shown in no tip, first "
                                << untold.front();
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << clicks
                              << " first clicks not taken, first " << lost.front();
}

}  // namespace
