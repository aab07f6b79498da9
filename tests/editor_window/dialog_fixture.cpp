/*
 * Sets up battle state and drives widgets for the editor window tests. Units are written straight
 * into the global lists of cwr, with no window involved, while typed letters and list clicks reach
 * their widgets synchronously. The modal helper only queues its action, so it must be called
 * before the step that opens the dialog and blocks there.
 */
#include "tests/editor_window/dialog_fixture.h"

#include "scenario/symbol_sets.h"
#include "tests/support/qt/form_fit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace support {

EditorWithBattle::EditorWithBattle() {
    openSample("Ashford Crossing 1327.yrk");
}

cwr::unit_struct FootUnit(int hex, int side, int group) {
    cwr::unit_struct u;
    u.name = "Foot " + std::to_string(hex);
    u.activationTurn = 1;
    u.side = side;
    u.hexIndex = hex;
    u.unitType = 1;
    u.troopClass = 2;
    u.strength = 20;
    u.morale = 80;
    u.combatWeapon = 3;
    u.armour = 1;
    u.shield = 1;
    u.actionPoints = 6;
    u.victoryValue = 2;
    u.battleGroup = group;
    u.personalitySymbol = -1;
    return u;
}

void PlaceUnits(std::vector<cwr::unit_struct> units) {
    // Cleared first, since a hex left alone would keep an index into the replaced list.
    for (cwr::hextype_struct& hex : cwr::hexList) {
        hex.unitIndex = -1;
    }
    cwr::unitList = std::move(units);
    for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
        // A hex off the map throws here; of two units on one hex, the later keeps it.
        cwr::hexList.at(static_cast<std::size_t>(cwr::unitList[i].hexIndex)).unitIndex =
            static_cast<int>(i);
    }
}

void TypeText(QWidget* widget, const QString& text) {
    for (QChar letter : text) {
        // The letter travels in the event's text, so no key code is needed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &release);
    }
}

void ExpectEverySymbolNameShowsWhole(QWidget* window, const std::string& formName,
                                     QListWidget* list, QLabel* name,
                                     const std::vector<int>& rows) {
    ASSERT_FALSE(rows.empty());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        list->setCurrentRow(int(row));
        // Changing the current row does not emit itemClicked, so the click is signalled by hand.
        emit list->itemClicked(list->item(int(row)));
        QApplication::processEvents();
        const std::string symbol =
            cwr::terrainSymbolSet.symbols.at(std::size_t(rows[row])).name.substr(2);
        EXPECT_EQ(name->text().simplified().toStdString(), symbol);
        const std::vector<std::string> cut = TextsThatDoNotFit(window, formName);
        EXPECT_TRUE(cut.empty()) << symbol << ": " << ::testing::PrintToString(cut);
    }
}

void WhenModalShown(std::function<void(QWidget&)> action) {
    // Captured by value, because the timer fires after this function has returned.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(*modal);
    });
}

}  // namespace support
