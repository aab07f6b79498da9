#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/message_box.h"
#include "game_window/net_play_window.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "platform/core/random.h"
#include "tests/game_window_screen/screen_fixture.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/qt/event_loop.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kHostPortVariable = "YRK_SCREEN_NET_HOST_PORT";
constexpr const char* kJoinerPortVariable = "YRK_SCREEN_NET_JOINER_PORT";
constexpr const char* kReportVariable = "YRK_SCREEN_NET_REPORT";
constexpr const char* kJoinerTest = "NetPlayOnScreen.DISABLED_JoinsTwiceThroughItsWindows";
constexpr int kLastTurn = 3;

// Types into a field as a person does: the old text selected and typed over.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The player of one machine: the computer plays this machine's side (handed to it at each of
// its turn messages), every window is answered reading on, and at each turn message the NetPlay
// window is handled through the window manager in one of several ways (moved, raised over the
// battle, minimized and restored, put under the battle).
class NetPlayer {
public:
    explicit NetPlayer(yrk::TMainForm& main)
        : m_main(main), m_watch([this](QWidget* modal) { answer(modal); }) {}

    int side = 0;
    int segments = 0;
    int victoryScreens = 0;
    std::vector<std::string> messages;

    yrk::TTCPNetPlay& net() const { return *yrk::Forms().TCPNetPlay; }

    // What moves while a game goes: its segments, the battle's turn and segment, the net state
    // and the lines of the NetPlay window. A busy machine plays slowly, but only a hang leaves
    // all of it as it was for a minute.
    std::vector<long long> gameState() const {
        return {segments, yrk::CurrentTurn, yrk::TurnSegment, yrk::netPlay.NetState,
                net().memoMsg->document()->blockCount()};
    }

private:
    void answer(QWidget* modal) {
        if (qobject_cast<yrk::TTrnMes*>(modal) != nullptr) {
            ++segments;
            if (yrk::LastTurn > kLastTurn) {
                yrk::LastTurn = kLastTurn;
            }
            yrk::gameSettings.ComputerSides = side;
            handleNetWindow();
        }
        if (support::AnswerReadingOn(modal, &messages) == support::BattleWindow::VictoryScreen) {
            ++victoryScreens;
        }
    }
    void handleNetWindow() {
        yrk::TTCPNetPlay& window = net();
        switch (segments % 4) {
            case 0:
                window.move(window.pos() + QPoint(25, 15));
                break;
            case 1:
                window.raise();
                window.activateWindow();
                break;
            case 2:
                window.showMinimized();
                QTest::qWait(150);
                window.showNormal();
                break;
            default:
                m_main.raise();
                m_main.activateWindow();
                break;
        }
        QTest::qWait(100);
    }

    yrk::TMainForm& m_main;
    support::ModalWatch m_watch;
};

// What one machine saw of one game.
struct GameSeen {
    int victoryScreens = 0;
    int result = 0;
    std::string opponent;
    std::vector<std::string> messages;
    std::vector<std::string> battle;
};

void Write(std::ofstream& out, const GameSeen& game) {
    out << game.victoryScreens << "\n" << game.result << "\n" << game.opponent << "\n";
    for (const auto* lines : {&game.messages, &game.battle}) {
        out << lines->size() << "\n";
        for (const std::string& line : *lines) {
            out << line << "\n";
        }
    }
}

GameSeen Read(std::ifstream& in) {
    GameSeen game;
    std::string line;
    const auto number = [&] { return std::getline(in, line) ? std::stoi(line) : 0; };
    game.victoryScreens = number();
    game.result = number();
    std::getline(in, game.opponent);
    for (auto* lines : {&game.messages, &game.battle}) {
        lines->resize(static_cast<std::size_t>(number()));
        for (std::string& entry : *lines) {
            std::getline(in, entry);
        }
    }
    return game;
}

class NetPlayOnScreen : public ::testing::Test {
protected:
    NetPlayOnScreen() {
        kept = {yrk::soundOn, yrk::messageDelay};
        yrk::soundOn = 0;
        yrk::messageDelay = 0;
    }
    ~NetPlayOnScreen() override {
        yrk::soundOn = kept.first;
        yrk::messageDelay = kept.second;
    }

    GameSeen seen(const NetPlayer& player) const {
        return {player.victoryScreens, yrk::battleResult,
                player.net().edtPeerNam->text().toStdString(), player.messages,
                support::BattleStateLines()};
    }

    std::pair<int, int> kept;
    yrk::DelayScope noWaits{[](int) {}};
    screen::ScreenWindow window;
};

// The host begins a net battle from Begin Battle and listens on its own port under its own name.
void HostFromTheMenus(screen::ScreenWindow& window, int port) {
    yrk::netPlay.port = port;  // the preferences' port, listened on as the window opens
    ASSERT_EQ(window.begin(0,
                           [](QWidget* d) {
                               auto* dialog = qobject_cast<yrk::TNewGame*>(d);
                               if (!dialog->NetworkHostBox->isChecked()) {
                                   dialog->NetworkHostBox->click();
                               }
                           }),
              1);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(net, 60000));
    TypeInto(net->edtNam, "Anna");
    TypeInto(net->edtPrt, QString::number(port));
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.port, port) << net->memoMsg->toPlainText().toStdString();
}

// Two games on one machine, each a program of its own on this display under the window manager,
// driven through their windows: the host here, the joiner a second program. They play a battle
// to its end and then a rematch, each player handling the NetPlay window through the window
// manager at every turn; neither is told that the other left, and both end with one battle.
// About 7 s: two programs play two battles of three turns, computer segments on both sides.
TEST_F(NetPlayOnScreen, TwoGamesOnOneMachinePlayABattleAndARematchThroughTheirWindows) {
    platform::SeedRandom(77u);
    NetPlayer host(*window.main);
    const std::string reportPath = window.folder.folder().file("joiner report.txt");
    const int port = support::FreeLoopbackPort();
    QProcess joiner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kHostPortVariable, QString::number(port));
    environment.insert(kJoinerPortVariable, QString::number(support::FreeLoopbackPort()));
    environment.insert(kReportVariable, QString::fromStdString(reportPath));
    joiner.setProcessEnvironment(environment);
    joiner.setProcessChannelMode(QProcess::MergedChannels);

    std::vector<GameSeen> hosted;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game == 0 ? "the first battle" : "the rematch");
        host.side = 1;
        host.victoryScreens = 0;
        ASSERT_NO_FATAL_FAILURE(HostFromTheMenus(window, port));
        if (game == 0) {
            joiner.start(
                QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + kJoinerTest});
        }
        const bool ended = support::RunEventsWhileMoving([&] { return host.victoryScreens > 0; },
                                                         [&] { return host.gameState(); });
        ASSERT_TRUE(ended) << "nothing moved for a minute: host at turn " << yrk::CurrentTurn
                           << ", net state " << yrk::netPlay.NetState << "\n"
                           << host.net().memoMsg->toPlainText().toStdString() << "\n"
                           << joiner.readAll().toStdString();
        hosted.push_back(seen(host));
        host.messages.clear();
        // The finished game's window is closed by hand before the next.
        host.net().close();
        ASSERT_FALSE(host.net().isVisible());
        EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1) << "a finished battle stays";
    }
    ASSERT_TRUE(joiner.state() == QProcess::NotRunning || joiner.waitForFinished(30000))
        << joiner.readAll().toStdString();
    const std::string joinerOutput = joiner.readAll().toStdString();
    ASSERT_EQ(joiner.exitCode(), 0) << joinerOutput;

    std::ifstream in(reportPath);
    for (std::size_t game = 0; game < hosted.size(); ++game) {
        SCOPED_TRACE(game);
        const GameSeen joined = Read(in);
        EXPECT_EQ(hosted[game].victoryScreens, 1);
        EXPECT_EQ(joined.victoryScreens, 1);
        EXPECT_NE(hosted[game].result, 0);
        EXPECT_EQ(hosted[game].result, joined.result);
        EXPECT_EQ(hosted[game].opponent, "Gawain");
        EXPECT_EQ(joined.opponent, "Anna");
        EXPECT_TRUE(hosted[game].messages.empty()) << hosted[game].messages.front();
        EXPECT_TRUE(joined.messages.empty()) << joined.messages.front();
        EXPECT_TRUE(support::SameBattle(hosted[game].battle, joined.battle));
    }
}

// Run only by the test above, as the joining program: it joins through its window's fields,
// plays the battle to its end, closes the window, and joins the rematch the same way, the host's
// address as the window brings it back.
TEST_F(NetPlayOnScreen, DISABLED_JoinsTwiceThroughItsWindows) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* ownPort = std::getenv(kJoinerPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && ownPort != nullptr && reportPath != nullptr)
        << "started by the test above";
    platform::SeedRandom(99u);
    NetPlayer player(*window.main);
    player.side = 2;
    std::ofstream report(reportPath);
    for (int game = 0; game < 2; ++game) {
        player.victoryScreens = 0;
        yrk::netPlay.port = std::stoi(ownPort);  // the preferences' port
        window.main->MM_ContactGameHost->trigger();

        yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(net, 60000));
        net->move(net->pos() + QPoint(300, 200));
        TypeInto(net->edtNam, "Gawain");
        TypeInto(net->edtPrt, ownPort);
        if (game == 0) {
            TypeInto(net->edtPeerIP, QString("127.0.0.1:") + hostPort);
        } else {
            // The rematch's window brings the host's address back as it was typed.
            EXPECT_EQ(net->edtPeerIP->text().toStdString(), std::string("127.0.0.1:") + hostPort);
        }
        // The host may not listen yet, or still close the last game: the joiner calls again
        // each time it is told the call failed, until it is connected.
        const bool started = support::RunEventsUntil(
            [&] {
                const QString last = net->memoMsg->toPlainText().split('\n').last();
                if (yrk::netPlay.NetState == 1 && net->btnSend->isEnabled() &&
                    (last.startsWith(">") || last.startsWith("Enter your opponent") ||
                     last.startsWith("Could not listen"))) {
                    QTest::mouseClick(net->btnSend, Qt::LeftButton);
                }
                return yrk::netPlay.NetState == 3;
            },
            40s);
        ASSERT_TRUE(started) << net->memoMsg->toPlainText().toStdString();
        const bool ended = support::RunEventsWhileMoving([&] { return player.victoryScreens > 0; },
                                                         [&] { return player.gameState(); });
        GameSeen game_seen{player.victoryScreens, yrk::battleResult,
                           net->edtPeerNam->text().toStdString(), player.messages,
                           support::BattleStateLines()};
        Write(report, game_seen);
        report.flush();
        ASSERT_TRUE(ended) << net->memoMsg->toPlainText().toStdString();
        player.messages.clear();
        net->close();
        ASSERT_FALSE(net->isVisible());
    }
}

}  // namespace
