/*
 * Drives the NetPlay window through its real widgets and checks what it shows, what it locks and
 * what it leaves in the shared netPlay record. Each test sets netPlay.isHost and often other
 * fields first, then shows the window, because showing it is what reads the role, writes the
 * prompt, takes the port and starts the message timer. From there a test clicks, types or calls a
 * handler directly, and reads the outcome from the message box text and from netPlay. The record
 * is global, so the fixture puts a fresh one back after each test.
 */
#include "game_window/net_play_window.h"

#include "battle/state/net_play_records.h"
#include "game_window/game_forms.h"
#include "platform/core/tcp.h"
#include "game_window/main_form.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/qt/event_loop.h"
#include "turns/netplay/net_play_commands.h"

#include "turns/netplay/net_messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using yrk::netPlay;

// The game's forms with the NetPlay window about to be shown for a host or a joiner.
class NetPlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window pointer is fetched only after the forms exist, since Forms() hands out what
        // CreateGameForms has just built.
        main.reset(yrk::CreateGameForms());
        netWindow = yrk::Forms().TCPNetPlay;
        netPlay.port = 0;  // any free port
    }
    void TearDown() override {
        // The forms go first, so that whatever they still do to netPlay while being destroyed is
        // wiped by the fresh record that follows.
        main.reset();
        netPlay = yrk::net_play_struct();
    }
    std::string messages() const { return netWindow->memoMsg->toPlainText().toStdString(); }

    // Declared ahead of main, so the program folder and the sound recorder exist before SetUp
    // builds the forms and outlive them.
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    // Borrowed from the forms that main keeps alive, so it must not be deleted here or used after
    // main is reset.
    yrk::TTCPNetPlay* netWindow = nullptr;
};

TEST_F(NetPlayWindowTest, TheHostIsPromptedAndListensWithItsFieldsLocked) {
    netPlay.isHost = 1;
    netWindow->show();
    EXPECT_EQ(netPlay.NetState, 1);
    EXPECT_EQ(netWindow->windowTitle().toStdString(), "NetPlay");
    // An exact match of the whole box, including the empty first line, so nothing else may have
    // been written on opening.
    EXPECT_EQ(messages(), "\nCheck your IP Address and Port\nClick [Listen] when ready.");
    EXPECT_EQ(netWindow->btnSend->text().toStdString(), "Listen");
    EXPECT_EQ(netWindow->edtPeerNam->text().toStdString(), "?");
    EXPECT_EQ(netWindow->edtPeerIP->text().toStdString(), "?");
    EXPECT_FALSE(netWindow->edtPeerIP->isEnabled());
    EXPECT_EQ(netWindow->edtIP->text().toStdString(), netPlay.ownIP);
    EXPECT_TRUE(netWindow->msgTimer->isActive());
    EXPECT_EQ(netWindow->msgTimer->interval(), 250);
    EXPECT_TRUE(netWindow->btnCancel->isHidden());
    EXPECT_TRUE(netWindow->btnXBug->isHidden());

    QTest::mouseClick(netWindow->btnSend, Qt::LeftButton);
    EXPECT_FALSE(netWindow->btnSend->isEnabled());
    EXPECT_FALSE(netWindow->edtNam->isEnabled());
    EXPECT_FALSE(netWindow->edtPrt->isEnabled());
    // Searched for rather than compared whole, because the opening prompt may still stand above
    // the new line.
    EXPECT_NE(messages().find("Waiting for the knave, I mean opponent..."), std::string::npos);
}

TEST_F(NetPlayWindowTest, TheJoinerTypesTheHostAddressAndTheNameIsKeptAsTyped) {
    netPlay.isHost = 0;
    netWindow->show();
    EXPECT_EQ(netWindow->btnSend->text().toStdString(), "Connect");
    EXPECT_EQ(messages(), "Enter your opponent's IP address and press [Connect]");
    EXPECT_TRUE(netWindow->edtPeerIP->isEnabled());
    EXPECT_FALSE(netWindow->edtPeerNam->isEnabled());

    netWindow->edtNam->setText(QString::fromUtf8("Bj\u00F6rn"));
    // The name is kept with one byte per character: ö takes two bytes in UTF-8 but is the single
    // byte F6 here, so the five letters give five bytes.
    EXPECT_EQ(netPlay.displayName, "Bj\xF6rn");
    // Far more than the limit, to show that a long name is cut to its first kMaxDisplayNameLength
    // characters and not refused.
    netWindow->edtNam->setText(QString(5000, QChar('b')));
    EXPECT_EQ(netPlay.displayName, std::string(yrk::kMaxDisplayNameLength, 'b'));
    netWindow->edtNam->setText(QString::fromUtf8("Bj\u00F6rn"));
    // The opponent's address is made the same text as the player's own, which the click must
    // answer with a message instead of a call.
    netWindow->edtPeerIP->setText(netWindow->edtIP->text());
    QTest::mouseClick(netWindow->btnSend, Qt::LeftButton);
    EXPECT_NE(messages().find(">Opponent IP same as Host IP, try again..."), std::string::npos);
}

TEST_F(NetPlayWindowTest, TheTimerShowsQueuedChatAndAStartedGameLocksTheFields) {
    netPlay.isHost = 0;
    netWindow->show();
    yrk::net_play_data_struct chat;
    chat.msgType = yrk::NetMsgText;
    // The text carries the YRKTXT prefix ahead of the words; the check below looks only for the
    // words after it.
    chat.msgText = "YRKTXThail";
    chat.senderIP = "10.0.0.2";
    chat.msgState = yrk::NetMsgReady;
    netPlay.netMessageQueue.push_back(chat);
    // Called directly, so the test need not wait out the timer's 250 ms interval for the queue to
    // be emptied.
    netWindow->msgTimerTimer();
    EXPECT_NE(messages().find("hail"), std::string::npos);
    // Handling a message must leave the timer running, or later messages would stay in the queue.
    EXPECT_TRUE(netWindow->msgTimer->isActive());

    netWindow->ShowGameStartedControls();
    EXPECT_EQ(netWindow->btnSend->text().toStdString(), "Send");
    EXPECT_TRUE(netWindow->btnSend->isEnabled());
    for (QLineEdit* field : {netWindow->edtNam, netWindow->edtIP, netWindow->edtPeerNam,
                             netWindow->edtPeerIP, netWindow->edtPrt}) {
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    }
}

// A joiner whose Opponent IP names this program's own address and Comm Port (or no port, which
// is the Comm Port) hears its own call: it is told so, not that a host refused it. The window
// itself refuses, before any call, an Opponent IP that is its own Your IP as shown, which on a
// machine whose only address is the loopback is 127.0.0.1.
TEST_F(NetPlayWindowTest, ACallToThisProgramsOwnAddressAndPortIsRefusedAndSaysSo) {
    netPlay.isHost = 0;
    netWindow->show();
    // Read after show(), because SetUp asked for port 0 and the real number is known only once the
    // window listens.
    const QString port = QString::number(netPlay.port);  // listened on as the window opened
    netWindow->edtPrt->setText(port);
    const std::string sameAddress = ">Opponent IP same as Host IP, try again...";
    struct Case {
        QString ownAddress;  // Your IP as the machine shows it
        QString typed;
        std::string told;
    };
    const QString onANetwork = "192.0.2.10";
    const QString loopbackOnly = "127.0.0.1";
    for (const Case& c : {Case{onANetwork, "127.0.0.1", yrk::kOwnCallLine},
                          Case{onANetwork, "127.0.0.1:" + port, yrk::kOwnCallLine},
                          Case{onANetwork, "localhost:" + port, yrk::kOwnCallLine},
                          Case{onANetwork, onANetwork + ":" + port, sameAddress},
                          Case{loopbackOnly, "127.0.0.1", sameAddress},
                          Case{loopbackOnly, "127.0.0.1:" + port, sameAddress},
                          Case{loopbackOnly, "localhost:" + port, yrk::kOwnCallLine}}) {
        SCOPED_TRACE((c.ownAddress + " calls " + c.typed).toStdString());
        netWindow->edtIP->setText(c.ownAddress);
        netWindow->edtPeerIP->setText(c.typed);
        // Several cases in a row expect the same line, so the wait below needs a growing line
        // count to tell a new answer from the previous one.
        const int linesBefore = netWindow->memoMsg->document()->blockCount();
        QTest::mouseClick(netWindow->btnSend, Qt::LeftButton);
        // With no line break in the box, rfind gives npos, and npos + 1 wraps to 0, so the whole
        // text is taken as the last line.
        const auto last = [this] { return messages().substr(messages().rfind('\n') + 1); };
        ASSERT_TRUE(support::RunEventsUntil(
            [&] {
                // All three must hold: a line was added, the button is usable again for the next
                // case, and the last line starts with ">", which rfind from position 0 tests.
                return netWindow->memoMsg->document()->blockCount() > linesBefore &&
                       netWindow->btnSend->isEnabled() && last().rfind(">", 0) == 0;
            },
            60s))
            << messages();
        EXPECT_EQ(last(), c.told);
        // A refused call leaves the window's session open, which lets the next case press the
        // button again.
        EXPECT_EQ(netPlay.NetState, 1);
    }
}

TEST_F(NetPlayWindowTest, ClosingTheWindowOutsideAGameEndsNetPlay) {
    netPlay.isHost = 1;
    netWindow->show();
    // No game has started, so closing must both end the session and stop the timer.
    netWindow->close();
    EXPECT_FALSE(netWindow->isVisible());
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_FALSE(netWindow->msgTimer->isActive());
}

TEST_F(NetPlayWindowTest, OpeningTheWindowForgetsTheLastOpponent) {
    // Each field gets a value other than its cleared one, so that a reset left out on opening
    // would show.
    netPlay.peerIP = "10.0.0.7";
    netPlay.peerName = "Bors";
    netPlay.expectedSequence = 9;
    netPlay.missCount = 3;
    yrk::net_play_data_struct stale;
    stale.msgType = yrk::NetMsgText;
    stale.msgText = "YRKTXTold";
    stale.msgState = yrk::NetMsgReady;
    // A message left in the queue would otherwise appear as chat from the new opponent at the
    // first timer tick.
    netPlay.netMessageQueue.push_back(stale);
    netPlay.isHost = 0;
    netWindow->show();
    EXPECT_EQ(netPlay.peerIP, "");
    EXPECT_EQ(netPlay.peerName, "");
    EXPECT_EQ(netPlay.expectedSequence, 0);
    EXPECT_EQ(netPlay.missCount, 0);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
}

TEST_F(NetPlayWindowTest, ThePortFieldIsThePreferencesPort) {
    // Replaces the 0 from SetUp with a definite free port, the way a port from the preferences
    // would arrive.
    netPlay.port = support::FreeLoopbackPort();
    netPlay.isHost = 1;
    netWindow->show();
    EXPECT_EQ(netWindow->edtPrt->text().toStdString(), std::to_string(netPlay.port));
    netWindow->close();
}

// A second game on this machine finds its port taken by the first: it says so plainly, and that
// another port can be typed, before anything is touched.
TEST_F(NetPlayWindowTest, AGameWhosePortIsTakenSaysSoAndThatAnotherPortCanBeTyped) {
    platform::TcpServer firstGame;
    ASSERT_TRUE(firstGame.start("0.0.0.0", 0, [](platform::TcpConnection&) {}));
    struct Case {
        unsigned char host;
        const char* press;
    };
    // Both roles are tried because the advice names the button the player sees, which differs
    // between them.
    for (const Case& c : {Case{1, "[Listen]"}, Case{0, "[Connect]"}}) {
        SCOPED_TRACE(c.press);
        netPlay.port = firstGame.port();
        netPlay.isHost = c.host;
        netWindow->show();
        const std::string lines = messages();
        const std::string port = std::to_string(firstGame.port());
        EXPECT_NE(lines.find("Could not listen on port " + port +
                             ": another program on this machine is using it.\n"
                             "Type another port under Comm Port and press " +
                             c.press + "."),
                  std::string::npos)
            << lines;
        EXPECT_TRUE(netWindow->edtPrt->isEnabled());
        // Closed so that the next show() is a real opening with the other role.
        netWindow->close();
    }
    netPlay.isHost = 1;
    netWindow->show();
    // A 0 typed here asks for any free port, so the second attempt cannot run into another taken
    // one.
    netWindow->edtPrt->setText("0");
    QTest::mouseClick(netWindow->btnSend, Qt::LeftButton);
    EXPECT_NE(messages().find("Waiting for the knave, I mean opponent..."), std::string::npos)
        << "another port is listened on";
    EXPECT_NE(netPlay.port, firstGame.port());
}

TEST_F(NetPlayWindowTest, OpeningANetGameFromTheMenusStartsTheWindowAfreshWhileItIsOpen) {
    netPlay.isHost = 0;
    netWindow->show();
    // A game played to its end leaves the window open as it ran.
    netWindow->ShowOpponent("Bors", "10.0.0.7");
    netWindow->ShowGameStartedControls();
    netPlay.peerIP = "10.0.0.7";
    netPlay.peerName = "Bors";
    // Ends the session while the window stays visible, the state in which the menu command must
    // start over.
    netPlay.NetState = 0;
    // The window is already visible, so a plain show() would not open it again; the command has to
    // reset the fields, buttons and record itself.
    main->MM_ContactGameHostClick();
    EXPECT_EQ(netPlay.NetState, 1);
    EXPECT_EQ(netPlay.peerIP, "");
    EXPECT_EQ(netWindow->btnSend->text().toStdString(), "Connect");
    EXPECT_TRUE(netWindow->btnSend->isEnabled());
    EXPECT_EQ(netWindow->edtPeerNam->text().toStdString(), "?");
    for (QLineEdit* field : {netWindow->edtNam, netWindow->edtPeerIP, netWindow->edtPrt}) {
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    }
    // The exact match proves that the earlier text was cleared, since a second prompt added below
    // the first would fail.
    EXPECT_EQ(messages(), "Enter your opponent's IP address and press [Connect]");
    EXPECT_TRUE(netWindow->msgTimer->isActive());
}

}  // namespace
