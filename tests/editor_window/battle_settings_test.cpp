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
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using platform::UpDownButton;

class BattleSettingsDialog : public support::EditorWithBattle {
protected:
    BattleSettingsDialog() : m_dialog(cwr::YrkNewBattle) {}

    // Shows the dialog in the mode as the commands do, without its modal loop.
    cwr::TYrkNewBattle& showIn(int mode) {
        cwr::battleDialogMode = mode;
        m_dialog->show();
        return *m_dialog;
    }

    static void press(platform::UpDown* upDown, UpDownButton button, int times) {
        for (int i = 0; i < times; ++i) {
            upDown->press(button);
        }
    }

    cwr::TYrkNewBattle* m_dialog;
};

TEST_F(BattleSettingsDialog, CreateModeStartsANewBattlesDefaults) {
    ASSERT_NE(m_dialog, nullptr);
    cwr::leaderReplacement = {0, 0};
    cwr::TYrkNewBattle& d = showIn(1);
    EXPECT_EQ(d.MpRw->text(), "Rows: 18");
    EXPECT_EQ(d.MpCl->text(), "Cols: 32");
    EXPECT_EQ(d.SNam->text(), "New Battle");
    EXPECT_EQ(d.SideA->text(), "Western Forces");
    EXPECT_EQ(d.SideB->text(), "Eastern Forces");
    EXPECT_EQ(d.WBPLbl->text(), "Morale Break Point: 30");
    EXPECT_EQ(d.EBPLbl->text(), "Morale Break Point: 30");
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
    d.OK->click();
    EXPECT_EQ(cwr::mapRows, 9);
    EXPECT_EQ(cwr::mapColumns, 160);
    EXPECT_EQ(cwr::maxTurns, 5);
    EXPECT_EQ(cwr::breakPoint, (std::array<int, 2>{70, 1}));
    // A second creation starts with the size chosen the first time.
    showIn(1);
    EXPECT_EQ(d.MpRw->text(), "Rows: 9");
    EXPECT_EQ(d.GameTurns->text(), "Max Turns: 5");
    d.CancelClick();
}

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
    EXPECT_EQ(d.MpRw->text(), "Rows: " + QString::number(cwr::mapRows));
    EXPECT_EQ(d.History->document()->blockCount(), 100);
    EXPECT_EQ(d.History->document()->findBlockByNumber(2).text(), "Third line");
    d.OK->click();
    EXPECT_EQ(d.Label4->text(), "Edit Battle");
    EXPECT_EQ(cwr::historyText[2], "Third line");
    EXPECT_EQ(cwr::weatherCode, 3);
    EXPECT_EQ(cwr::leaderReplacement, (std::array<int, 2>{0, 1}));
}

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
    EXPECT_TRUE(history->toolTip().contains("99")) << history->toolTip().toStdString();
    history->clear();
    support::TypeText(history, QString(120, 'h'));
    EXPECT_EQ(history->toPlainText(), QString(99, 'h'));
    EXPECT_TRUE(history->toolTip().contains("at most 99 letters"))
        << history->toolTip().toStdString();

    QStringList lines{QString(150, 'x')};
    for (int i = 1; i <= 120; ++i) {
        lines << "p" + QString::number(i);
    }
    QApplication::clipboard()->setText(lines.join('\n'));
    history->selectAll();
    QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(history->document()->blockCount(), 100);
    EXPECT_EQ(history->document()->firstBlock().text(), QString(99, 'x'));
    EXPECT_EQ(history->document()->lastBlock().text(), "p99");

    // A full paragraph takes no letter and the hundredth no line break, wherever the cursor is.
    QTextCursor cursor = history->textCursor();
    cursor.setPosition(10);
    history->setTextCursor(cursor);
    support::TypeText(history, "y");
    QTest::keyClick(history, Qt::Key_Return);
    EXPECT_EQ(history->document()->blockCount(), 100);
    EXPECT_EQ(history->document()->firstBlock().text(), QString(99, 'x'));
    // Room made in a paragraph takes as many letters again.
    QTest::keyClick(history, Qt::Key_Backspace);
    support::TypeText(history, "yz");
    EXPECT_EQ(history->document()->firstBlock().text(), QString(9, 'x') + "y" + QString(89, 'x'));

    const QString shown = history->toPlainText();
    d.OK->click();
    EXPECT_EQ(cwr::historyText[0], (QString(9, 'x') + "y" + QString(89, 'x')).toStdString());
    EXPECT_EQ(cwr::historyText[99], "p99");
    showIn(2);
    EXPECT_EQ(d.History->toPlainText(), shown);
}

// Opens Battle Settings through its menu item and runs the steps on the dialog, then its OK
// (Cancel when OK leaves it open).
void EditBattleSettings(cwr::TMainForm& form,
                        const std::function<void(cwr::TYrkNewBattle&)>& steps) {
    support::WhenModalShown([&steps](QWidget& modal) {
        auto* dialog = qobject_cast<cwr::TYrkNewBattle*>(&modal);
        if (dialog != nullptr) {
            steps(*dialog);
            dialog->OK->click();
        }
        if (modal.isVisible()) {
            ADD_FAILURE() << "Battle Settings stayed open after OK";
            static_cast<QDialog&>(modal).reject();
        }
    });
    form.MM_EdtBtl->trigger();
}

// The paragraphs a history box shows, as the file's lines.
std::vector<std::string> ShownParagraphs(const QPlainTextEdit& history) {
    std::vector<std::string> lines;
    for (const QString& line : history.toPlainText().split('\n')) {
        lines.push_back(platform::ToWindows1252(line));
    }
    return lines;
}

void PutCursor(QPlainTextEdit* history, int paragraph, int letter) {
    QTextCursor cursor(history->document()->findBlockByNumber(paragraph));
    cursor.setPosition(cursor.position() + letter);
    history->setTextCursor(cursor);
}

// A battle read from its file holds a hundred history lines, those after its text empty: Enter
// (and Shift+Enter) makes a paragraph of its own wherever the cursor is, an empty line at the end
// giving way, and OK keeps every paragraph the box shows.
TEST_F(BattleSettingsDialog, EnterMakesAParagraphInTheHistoryOfABattleReadFromItsFile) {
    const std::array<std::string, 100> stored = cwr::historyText;
    const auto lastText = std::find_if(stored.rbegin(), stored.rend(),
                                       [](const std::string& line) { return !line.empty(); });
    ASSERT_NE(lastText, stored.rend()) << "the sample battle has a history";
    const int textLines = static_cast<int>(stored.rend() - lastText);
    ASSERT_LT(textLines, 95);
    ASSERT_GT(stored[0].size(), 2u);

    std::vector<std::string> shown;
    EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
        QPlainTextEdit* history = d.History;
        ASSERT_EQ(history->document()->blockCount(), 100);
        PutCursor(history, 0, static_cast<int>(stored[0].size()));
        QTest::keyClick(history, Qt::Key_Return);
        support::TypeText(history, "Dawn");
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
    expected.insert(expected.end(), stored.begin() + 1, stored.begin() + 97);
    expected.back() = "Dusk";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(std::vector<std::string>(cwr::historyText.begin(), cwr::historyText.end()), expected);
}

// Backspace, Delete and the other ways of taking text away refuse to join two paragraphs into more
// letters than the file keeps of one, saying so as the box does for typing; a join that fits is
// made, and OK keeps the paragraphs as shown.
TEST_F(BattleSettingsDialog, AHistoryJoinBeyondTheLettersAParagraphKeepsIsRefused) {
    struct Case {
        const char* what;
        int fromParagraph, fromLetter, toParagraph, toLetter;
        std::function<void(QPlainTextEdit*)> take;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QPlainTextEdit* history) { QTest::keyClick(history, k, modifiers); };
    };
    const auto menuItem = [](const char* name) {
        return [name](QPlainTextEdit* history) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      history->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(history, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(name);
            ASSERT_NE(item, nullptr) << name;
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
    const QString text = QString(60, 'a') + "\n" + QString(60, 'b') + "\nc";
    std::vector<std::string> shown;
    EditBattleSettings(*m_form, [&](cwr::TYrkNewBattle& d) {
        QPlainTextEdit* history = d.History;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            history->setPlainText(text);
            history->setToolTip(QString());
            QTextCursor cursor(history->document()->findBlockByNumber(c.fromParagraph));
            cursor.setPosition(cursor.position() + c.fromLetter);
            const QTextBlock to = history->document()->findBlockByNumber(c.toParagraph);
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
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(cwr::historyText[0], shown[0]);
    EXPECT_EQ(cwr::historyText[1], shown[1]);
    EXPECT_EQ(cwr::historyText[2], "");
}

TEST_F(BattleSettingsDialog, EmptyNamesAreRefusedAndTheDialogStaysOpenChangingNothing) {
    const std::array<std::string, 2> factions = cwr::factionName;
    const std::string name = cwr::battleName;
    struct Case {
        QLineEdit* cwr::TYrkNewBattle::*edit;
        const char* message;
    };
    for (const Case& c : {Case{&cwr::TYrkNewBattle::SNam, "You must enter a battle name"},
                          Case{&cwr::TYrkNewBattle::SideA, "Faction name not specified"},
                          Case{&cwr::TYrkNewBattle::SideB, "Faction name not specified"}}) {
        cwr::TYrkNewBattle& d = showIn(1);
        d.SideA->setText(QString::fromUtf8("Raven’s Host"));
        (d.*c.edit)->clear();
        std::string caption;
        std::string message;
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
        EXPECT_EQ(d.modalResult(), 2);
        d.CancelClick();
    }
    EXPECT_EQ(cwr::factionName, factions);
    EXPECT_EQ(cwr::battleName, name);
    cwr::TYrkNewBattle& d = showIn(2);
    d.SideA->setText(QString::fromUtf8("Raven’s Host"));
    d.OK->click();
    EXPECT_EQ(cwr::factionName[0], "Raven\x92s Host");
}

TEST_F(BattleSettingsDialog, ATurnLimitBeforeAReinforcementsArrivalIsRefusedNamingTheUnit) {
    cwr::maxTurns = 20;
    ASSERT_FALSE(cwr::unitList.empty());
    cwr::unitList[0].name = "Late Horse";
    cwr::unitList[0].activationTurn = 14;
    cwr::TYrkNewBattle& d = showIn(2);
    press(d.TrnUpDn, UpDownButton::Prev, 10);
    support::ModalAnswers answers;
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
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(cwr::maxTurns, 14) << "the last turn may be the arrival's";
}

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

TEST_F(BattleSettingsDialog, IconsAndUnitSetsComeFromTheChosenFilesNames) {
    cwr::TYrkNewBattle& d = showIn(1);
    support::TempFolder elsewhere;
    elsewhere.write("castle.bmp", std::vector<std::uint8_t>{1});
    elsewhere.write("MySet.yus", std::vector<std::uint8_t>{1});
    std::string chosen = elsewhere.file("castle.bmp");
    m_form->fileDialogs().onShown = [&](QFileDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog, &chosen] {
            dialog.selectFile(QString::fromStdString(chosen));
            static_cast<QDialog&>(dialog).accept();
        });
    };
    const std::string icon = cwr::battleIcon;
    d.btnSetIcon->click();
    EXPECT_EQ(d.chosenIcon, "castle.bmp");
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
    EXPECT_EQ(cwr::battleIcon, "castle.bmp");
}

TEST_F(BattleSettingsDialog, AColourThemeIsStoredByOkAndCancelKeepsTheOldOne) {
    cwr::factionColourIndex = {0, 1};
    cwr::TYrkNewBattle& d = showIn(2);
    EXPECT_EQ(d.ClrBoxW->count(), 7);
    EXPECT_EQ(d.ClrBoxE->currentText(), "Bone");
    d.ClrBoxE->setCurrentIndex(6);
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
        QApplication::processEvents();
        const std::string name = "TYrkNewBattle-mode" + std::to_string(mode);
        std::string hard;
        for (const std::string& line : support::TextsHardToRead(m_dialog, name)) {
            hard += "\n  " + line;
        }
        EXPECT_TRUE(hard.empty()) << hard;
        m_dialog->hide();
    }
}

// Each colour box row shows the fill of its style's counters, framed so that dark fills stand
// out from the box.
TEST_F(BattleSettingsDialog, EachSwatchShowsTheFillOfItsStylesCounters) {
    cwr::TYrkNewBattle& d = showIn(2);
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
            const platform::Colour fill = counter.pixel(counter.width() / 2, counter.height() / 2);
            const QColor shown = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
            EXPECT_EQ(shown.rgb(), platform::ToQtArgb(fill)) << style;
            fills.insert(shown.rgb());
            const QColor frame = swatch.pixelColor(0, swatch.height() / 2);
            EXPECT_GE(support::ContrastRatio(frame.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF),
                      3.0)
                << style;
        }
    }
    EXPECT_EQ(fills.size(), 7u);
}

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
    d.SNam->selectAll();
    support::TypeText(d.SNam, QString(30, QChar('x')));
    EXPECT_EQ(d.SNam->text(), QString(20, QChar('x')));
    d.Cancel->click();
}

}  // namespace
