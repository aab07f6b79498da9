/*
 * Answers modal windows from a timer, because the code that opens one is blocked in the window's
 * own message loop until it closes. Each tick looks up the active modal window and compares it
 * with the last one handled, so that one window does not use up several steps. ModalScript hands
 * windows to a fixed list of steps, while ModalWatch gives them to one function. The free
 * functions below recognise the window's type and can serve as such an answer.
 */
#include "tests/support/game_window/modal_script.h"

#include "game_window/message_box.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace support {

ModalScript::ModalScript() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalScript::~ModalScript() {
    EXPECT_EQ(pending(), 0u) << "modal windows expected but not opened";
}

ModalScript& ModalScript::then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

ModalScript& ModalScript::click(const char* buttonName) {
    const std::string name = buttonName;
    return then([this, name](QWidget* modal) {
        // The text is taken before the click, which may close the window.
        texts.push_back(ModalText(modal));
        // A QMessageBox gets its Ok button, whatever name was given.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto* button = modal->findChild<QAbstractButton*>(QString::fromStdString(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    });
}

void ModalScript::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // With no steps left the window is not remembered, so a step added while it is still open gets
    // it.
    if (modal == nullptr || modal == m_last || m_next >= m_steps.size()) {
        if (modal == nullptr) {
            m_last = nullptr;
        }
        return;
    }
    m_last = modal;
    // The step is copied and counted before it runs, so it may add further steps, which can move
    // the list's storage.
    Step step = m_steps[m_next++];
    step(modal);
    // A closed window is forgotten, so that the same object shown again counts as new. The step
    // may close the window but must not delete it, as it is read here.
    if (!modal->isVisible()) {
        m_last = nullptr;
    }
}

std::string ModalText(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        return box->text().toStdString();
    }
    if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal)) {
        return box->lblMsg->text().toStdString();
    }
    // Windows of other types give their object name instead of a text.
    return modal->objectName().toStdString();
}

bool AnswerMessageWithFirstButton(QWidget* modal, std::vector<std::string>& texts) {
    if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal)) {
        texts.push_back(ModalText(modal));
        box->btnYes->click();
        return true;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts.push_back(ModalText(modal));
        // The box ends with Ok as its result, without looking for a button.
        box->done(QMessageBox::Ok);
        return true;
    }
    return false;
}

ModalWatch::ModalWatch(std::function<void(QWidget* modal)> answer) : m_answer(std::move(answer)) {
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalWatch::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_last) {
        return;
    }
    m_last = modal;
    m_answer(modal);
    // The window is remembered only while the answer runs; one left open is handed over again at
    // the next tick.
    m_last = nullptr;
}

BattleWindow AnswerReadingOn(QWidget* modal, std::vector<std::string>* texts) {
    if (auto* message = qobject_cast<yrk::TTrnMes*>(modal)) {
        message->done(1);
        return BattleWindow::TurnMessage;
    }
    if (auto* report = qobject_cast<yrk::TTrnRpt*>(modal)) {
        report->Button1->click();
        return BattleWindow::TurnReport;
    }
    if (auto* victory = qobject_cast<yrk::TVictoryScrn*>(modal)) {
        victory->done(1);
        return BattleWindow::VictoryScreen;
    }
    // Takes the text when the caller gave no list.
    std::vector<std::string> unkept;
    if (AnswerMessageWithFirstButton(modal, texts != nullptr ? *texts : unkept)) {
        return BattleWindow::MessageBox;
    }
    return BattleWindow::Other;
}

}  // namespace support
