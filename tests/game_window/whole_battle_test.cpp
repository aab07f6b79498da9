#include "game_window/main_form.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/net_play_window.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/address_relay.h"
#include "tests/support/core/first_call_relay.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/throttling_proxy.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/event_loop.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_session.h"
#include "turns/segment_checks.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Answers every report the battle opens at once: a turn message or turn report goes on, the
// victory screen is counted, a message box is recorded and answered with its first button. The
// unit/hex invariant is checked whenever a segment begins and at the end.
class ReportAnswerer {
public:
    ReportAnswerer() : m_watch([this](QWidget* modal) { answer(modal); }) {}

    int segments = 0;
    int turnReports = 0;
    int victoryScreens = 0;
    std::vector<std::string> messages;
    // When above 0, the battle's last turn is brought down to it as the first segment begins.
    int lastTurnAtMost = 0;
    // When above 0, the player of a net game hands that side to the computer at each of its
    // turn messages (a restored hand-over brings the opponent's computer setting along).
    int netSide = 0;
    // The player of netSide plays the battle's last segment by hand when it is that side's.
    bool lastSegmentByHand = false;
    bool playingLastSegment = false;
    // When given, the victory screen is read until it holds (a minute at most, which only a hang
    // reaches), and the battle must not change meanwhile; else it is closed at once.
    std::function<bool()> readVictoryScreenUntil;
    // The first turn report is answered with Replay Turn, the others with Done.
    bool replayFirstReport = false;
    // The battle as each turn report opened, kept when the first is replayed (to compare).
    std::vector<std::vector<std::string>> battleAtReports;
    // The buttons that answer a game message box of the text, in turn; the first button else.
    std::map<std::string, std::vector<std::string>> replies;

    // The first place where a unit and its hex did not name each other, and what was wrong.
    std::string firstDisagreement;

    // The battle's last turn brought down to lastTurnAtMost.
    void lowerLastTurn() const {
        if (lastTurnAtMost > 0 && yrk::LastTurn > lastTurnAtMost) {
            yrk::LastTurn = lastTurnAtMost;
        }
    }

    void checkUnitsAndHexes(const std::string& where) {
        const ::testing::AssertionResult agree = support::UnitsAndHexesAgree();
        if (!agree && firstDisagreement.empty()) {
            firstDisagreement = where + ": " + agree.message();
        }
    }

private:
    void answer(QWidget* modal) {
        if (auto* message = qobject_cast<yrk::TTrnMes*>(modal)) {
            ++segments;
            lowerLastTurn();
            checkUnitsAndHexes("segment " + std::to_string(segments));
            if (netSide > 0) {
                playingLastSegment = lastSegmentByHand && yrk::ActiveSide == netSide &&
                                     yrk::CurrentTurn == yrk::LastTurn && yrk::TurnSegment == 2;
                yrk::gameSettings.ComputerSides = playingLastSegment ? 3 : netSide;
            }
            message->done(1);
        } else if (auto* report = qobject_cast<yrk::TTrnRpt*>(modal)) {
            ++turnReports;
            if (replayFirstReport) {
                battleAtReports.push_back(support::BattleStateLines());
            }
            if (replayFirstReport && turnReports == 1 && !report->ReplayBtn->isEnabled()) {
                messages.push_back("the first turn report offers no Replay Turn");
            }
            (replayFirstReport && turnReports == 1 ? report->ReplayBtn : report->Button1)->click();
        } else if (auto* victory = qobject_cast<yrk::TVictoryScrn*>(modal)) {
            ++victoryScreens;
            checkUnitsAndHexes("the end");
            if (readVictoryScreenUntil) {
                const std::vector<std::string> ended = support::BattleStateLines();
                if (!support::RunEventsUntil(readVictoryScreenUntil, std::chrono::minutes(1))) {
                    messages.push_back("the victory screen was read until a minute had passed");
                }
                if (!support::SameBattle(ended, support::BattleStateLines())) {
                    messages.push_back("the battle changed while its victory screen was read");
                }
            }
            victory->done(1);
        } else if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal)) {
            const std::string text = support::ModalText(modal);
            messages.push_back(text);
            std::vector<std::string>& buttons = replies[text];
            QPushButton* button = box->btnYes;
            if (!buttons.empty()) {
                button = box->findChild<QPushButton*>(QString::fromStdString(buttons.front()));
                buttons.erase(buttons.begin());
            }
            button->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    }

    support::ModalWatch m_watch;
};

struct NetBattleReport;

// The game's window over the stock battles, with no waits and sounds recorded.
class WholeBattle : public ::testing::Test {
protected:
    WholeBattle() : folder(YRK_PROGRAM_DIR) {
        yrk::gameRecentList.clear();
        yrk::savedGamesList.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
        main.reset(yrk::CreateGameForms());
        main->resize(400, 300);  // a small map view keeps the redraws quick
        main->show();
    }
    ~WholeBattle() override {
        main.reset();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
        yrk::currentGamePath.clear();
        yrk::SelectedUnit = -1;
    }

    // Begins a battle through the New Battle dialog: the listed battle of the row (-1: the one the
    // dialog shows first), the boxes `choose` clicks, then Begin. BeginNewBattle's answer.
    int beginThroughTheDialog(int row, const std::function<void(yrk::TNewGame&)>& choose) {
        support::ModalScript script;
        script.then([row, choose](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (row >= 0) {
                dialog->btlLst->setCurrentRow(row);
            }
            choose(*dialog);
            dialog->BeginGme->click();
        });
        return main->BeginNewBattle();
    }

    // Begins a play-by-e-mail battle through the New Battle dialog, the computer playing West.
    void beginPlayByEmailAgainstTheComputer() {
        ASSERT_EQ(beginThroughTheDialog(-1,
                                        [](yrk::TNewGame& d) {
                                            d.PBEMBox->click();
                                            d.CmpSideA->click();
                                        }),
                  1);
    }

    // Begins the listed battle of the row with the computer on both sides; it plays to its end.
    int playComputerAgainstComputer(int row) {
        return beginThroughTheDialog(row, [](yrk::TNewGame& d) { d.CmpBoth->click(); });
    }

    // Hosts the first stock battle through the Begin Battle dialog, listening on a port the
    // system picks (a port found free and listened on later may be taken meanwhile): that port.
    int hostListening() {
        yrk::netPlay.port = 0;
        EXPECT_EQ(beginThroughTheDialog(0, [](yrk::TNewGame& d) { d.NetworkHostBox->click(); }), 1);
        QTest::mouseClick(yrk::Forms().TCPNetPlay->btnSend, Qt::LeftButton);
        return yrk::netPlay.port;
    }
    // Joins as "Gawain", listening on a free port, by a call to the host's port on this machine.
    void callAsGawain(const char* hostPort) {
        yrk::netPlay.port = 0;  // the system picks the port it listens on
        main->MM_ContactGameHost->trigger();
        yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
        net->edtNam->setText("Gawain");
        net->edtPeerIP->setText(QString("127.0.0.1:") + hostPort);
        QTest::mouseClick(net->btnSend, Qt::LeftButton);
    }
    void playHostedNetBattle(ReportAnswerer& answerer, int lastTurn,
                             const std::map<QString, QString>& variables, NetBattleReport& host,
                             NetBattleReport& joined, int row = 0,
                             const std::function<void()>& step = {});
    void quitRightAfterTheLastHandOverOnASlowLink(unsigned seed, int row, int lastTurn,
                                                  long bytesPerSecond, bool buffering);

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    // Reset by a test that runs at the game's own pauses.
    std::optional<yrk::DelayScope> noWaits{std::in_place, [](int) {}};
    std::unique_ptr<yrk::TMainForm> main;
};

class SampleBattle : public WholeBattle, public ::testing::WithParamInterface<int> {};

TEST_P(SampleBattle, PlaysComputerAgainstComputerToItsVictoryScreen) {
    const char* battles[] = {"Ashford Crossing 1327.yrk", "Harrow Field 1415.yrk",
                             "Vale of Carrow 1461.yrk"};
    const int row = GetParam();
    platform::SeedRandom(1000u + static_cast<unsigned>(row));
    ReportAnswerer answerer;
    if (row == 2) {
        answerer.lastTurnAtMost = 8;  // the largest battle to a turn limit
    }
    // At message delay 0 the computer's steps are drawn at most once a frame; the battle is the
    // same at every delay, and under the sanitizers it ends in about a third of the time. The two
    // larger battles still take over 10 s there (about 80 s for the largest, even brought down to
    // 8 turns): whole battles are what these show.
    struct DelayKept {
        int delay = std::exchange(yrk::messageDelay, 0);
        ~DelayKept() { yrk::messageDelay = delay; }
    } delayKept;
    ASSERT_EQ(playComputerAgainstComputer(row), 1);
    EXPECT_EQ(yrk::scenarioFileName, battles[row]);
    EXPECT_EQ(answerer.victoryScreens, 1);
    EXPECT_LT(yrk::gameSettings.BattleState, 1);
    EXPECT_NE(yrk::battleResult, 0);
    EXPECT_GT(answerer.segments, 1);
    EXPECT_GE(answerer.turnReports, answerer.segments / 2 - 1) << "a report after each turn";
    EXPECT_TRUE(answerer.messages.empty()) << answerer.messages.front();
    EXPECT_TRUE(answerer.firstDisagreement.empty())
        << "units and hexes disagree (seed " << 1000 + row << "): " << answerer.firstDisagreement;
}

INSTANTIATE_TEST_SUITE_P(Stock, SampleBattle, ::testing::Values(0, 1, 2));

TEST_F(WholeBattle, ReplayingATurnFromAPlayByEmailTurnReportLeavesTheBattleAsItWas) {
    support::ScriptedGameFileDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(beginPlayByEmailAgainstTheComputer());
    ReportAnswerer answerer;
    answerer.replayFirstReport = true;
    const std::string file = folder.folder().file("saved games/replayed.ypbm");
    dialogs.answers.push_back(file);
    main->SB_EndTrn->click();
    dialogs.answers.push_back(file);
    main->MM_LoadPBEMClick();
    ASSERT_EQ(answerer.battleAtReports.size(), 2u) << "the report comes back after the replay";
    EXPECT_TRUE(support::SameBattle(answerer.battleAtReports[0], answerer.battleAtReports[1]));
    ASSERT_EQ(answerer.messages.size(), 1u) << answerer.messages.back();
    EXPECT_EQ(answerer.messages[0], "Yarrowick PBEM battle saved (replayed.ypbm).");
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
}

TEST_F(WholeBattle, ReplayingTheSegmentFromItsButtonLeavesTheBattleAsItWas) {
    platform::SeedRandom(616u);
    ReportAnswerer answerer;
    ASSERT_EQ(beginThroughTheDialog(0, [](yrk::TNewGame& d) { d.CmpSideA->click(); }), 1);
    ASSERT_EQ(yrk::ActiveSide, 2) << "the person's segment follows the computer's";
    ASSERT_FALSE(yrk::eventList.empty());
    const std::vector<std::string> before = support::BattleStateLines();
    ASSERT_TRUE(main->SB_Replay->isEnabled());
    QTest::mouseClick(main->SB_Replay, Qt::LeftButton);
    EXPECT_TRUE(support::SameBattle(before, support::BattleStateLines()));
    EXPECT_TRUE(answerer.messages.empty()) << answerer.messages.front();
    EXPECT_TRUE(main->SB_EndTrn->isEnabled()) << "the segment goes on";
}

TEST_F(WholeBattle, ClosingTheNetWindowOverAHostedBattleAsksFirstAndClearsTheCaption) {
    yrk::netPlay.port = 0;
    ASSERT_EQ(beginThroughTheDialog(0, [](yrk::TNewGame& d) { d.NetworkHostBox->click(); }), 1);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    const QString caption = main->windowTitle();
    ASSERT_NE(caption.toStdString(), "Yarrowick") << "the caption names the battle";
    {
        support::ModalScript script;
        script.click("btnNo");
        net->close();
        ASSERT_EQ(script.texts, std::vector<std::string>{"Disconnect from NetPlay Game?"});
    }
    EXPECT_TRUE(net->isVisible()) << "Cancel keeps the game";
    EXPECT_EQ(main->windowTitle(), caption);
    {
        support::ModalScript script;
        script.click("btnYes");
        net->close();
    }
    EXPECT_FALSE(net->isVisible());
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick");
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    EXPECT_EQ(yrk::netPlay.NetState, 0);
}

// The joining game of the net battle test runs as a second process of this program, told the
// host's port and where to write its report by these variables.
constexpr const char* kHostPortVariable = "YRK_TEST_NET_HOST_PORT";
constexpr const char* kReportVariable = "YRK_TEST_NET_REPORT";
// A caller that names these files marks the first once its window is up, then calls only once the
// second is there.
constexpr const char* kReadyVariable = "YRK_TEST_NET_READY";
constexpr const char* kGoVariable = "YRK_TEST_NET_GO";
constexpr const char* kJoinerTest = "WholeBattle.DISABLED_JoinsTheNetGameOfItsEnvironment";
constexpr const char* kSameMachineJoinerTest =
    "WholeBattle.DISABLED_JoinsThroughTheWindowsFieldsOnTheHostsMachine";
// The joiner of the net battle test plays to this last turn (5 unless the variable names one),
// and hands its last segment over through a link of that many bytes a second when the variable
// names a rate (directly otherwise); the link takes the battle at once and passes it on at the
// rate when the buffering variable is set, else it takes only what it passes on.
constexpr const char* kLastTurnVariable = "YRK_TEST_NET_LAST_TURN";
constexpr const char* kSlowLinkVariable = "YRK_TEST_NET_SLOW_LINK";
constexpr const char* kBufferingLinkVariable = "YRK_TEST_NET_BUFFERING_LINK";
constexpr int kNetLastTurn = 5;
// How long the joiner that only waits to be stopped runs at most.
constexpr auto kNetBattleTime = 120s;
// A net battle plays as long as it moves; the joiner gives up on a stalled one first, so that
// its report is there when the host gives up.
constexpr auto kJoinerStallLimit = 50s;

// What moves on one machine while a net battle goes: its segments and hand-overs, the battle's
// turn and segment, the net state and the lines of the NetPlay window. A busy machine plays
// slowly, but only a hang leaves all of it as it was for a minute.
std::vector<long long> NetBattleState(const ReportAnswerer& answerer, std::size_t handOvers) {
    return {answerer.segments,     static_cast<long long>(handOvers),
            yrk::CurrentTurn,      yrk::TurnSegment,
            yrk::netPlay.NetState, yrk::Forms().TCPNetPlay->memoMsg->document()->blockCount()};
}

// This program started again as the joining machine, running the joiner test named.
class JoiningGame {
public:
    JoiningGame(const char* test, int hostPort, const std::string& reportPath,
                const std::map<QString, QString>& variables = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kHostPortVariable, QString::number(hostPort));
        environment.insert(kReportVariable, QString::fromStdString(reportPath));
        for (const auto& [name, value] : variables) {
            environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + test});
    }
    ~JoiningGame() { stop(); }
    bool running() const { return process.state() != QProcess::NotRunning; }
    void stop() {
        if (running()) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    std::string output() { return process.readAll().toStdString(); }

    QProcess process;
};

// What one machine saw of a net battle: its counts, the battle at each hand-over, then the battle
// as it ended.
struct NetBattleReport {
    int victoryScreens = 0;
    int segments = 0;
    int result = 0;
    int endedByHand = 0;  // the battle's last segment was ended by a click on End Turn
    std::string disagreement;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> handOvers;
    std::vector<std::string> battle;

    static NetBattleReport of(const ReportAnswerer& answerer,
                              const std::vector<std::vector<std::string>>& handOvers) {
        return {answerer.victoryScreens,
                answerer.segments,
                yrk::battleResult,
                answerer.playingLastSegment ? 1 : 0,
                answerer.firstDisagreement,
                answerer.messages,
                handOvers,
                support::BattleStateLines()};
    }
    void write(const std::string& path) const {
        std::ofstream out(path);
        out << victoryScreens << "\n"
            << segments << "\n"
            << result << "\n"
            << endedByHand << "\n"
            << disagreement << "\n";
        const auto section = [&](const std::vector<std::string>& lines) {
            out << lines.size() << "\n";
            for (const std::string& line : lines) {
                out << line << "\n";
            }
        };
        section(messages);
        out << handOvers.size() << "\n";
        for (const std::vector<std::string>& lines : handOvers) {
            section(lines);
        }
        section(battle);
    }
    static NetBattleReport read(const std::string& path) {
        std::ifstream in(path);
        NetBattleReport report;
        std::string line;
        const auto number = [&] { return std::getline(in, line) ? std::stoi(line) : 0; };
        const auto section = [&] {
            std::vector<std::string> lines(static_cast<std::size_t>(number()));
            for (std::string& entry : lines) {
                std::getline(in, entry);
            }
            return lines;
        };
        report.victoryScreens = number();
        report.segments = number();
        report.result = number();
        report.endedByHand = number();
        std::getline(in, report.disagreement);
        report.messages = section();
        report.handOvers.resize(static_cast<std::size_t>(number()));
        for (std::vector<std::string>& lines : report.handOvers) {
            lines = section();
        }
        report.battle = section();
        return report;
    }
};

// The clock line of the battle at each of the machine's hand-overs, one a line.
std::string HandOverClocks(const NetBattleReport& report) {
    std::string clocks;
    for (const std::vector<std::string>& battle : report.handOvers) {
        const auto clock = std::find_if(battle.begin(), battle.end(), [](const std::string& line) {
            return line.rfind("clock", 0) == 0;
        });
        clocks += "\n  " + (clock != battle.end() ? *clock : std::string("(no clock)"));
    }
    return clocks;
}

// Both machines held the same battle at each hand-over, in the order they happened.
::testing::AssertionResult SameBattleAtEachHandOver(const NetBattleReport& host,
                                                    const NetBattleReport& joined) {
    if (host.handOvers.size() != joined.handOvers.size()) {
        return ::testing::AssertionFailure()
               << host.handOvers.size() << " hand-overs on the host, " << joined.handOvers.size()
               << " on the joiner\nthe host's:" << HandOverClocks(host)
               << "\nthe joiner's:" << HandOverClocks(joined);
    }
    for (std::size_t i = 0; i < host.handOvers.size(); ++i) {
        const ::testing::AssertionResult same =
            support::SameBattle(host.handOvers[i], joined.handOvers[i]);
        if (!same) {
            return ::testing::AssertionFailure()
                   << "at hand-over " << i + 1 << ": " << same.message();
        }
    }
    return ::testing::AssertionSuccess();
}

// This program hosts the listed stock battle of the row, the computer playing West, and plays it
// to its end against the joiner test started as a second program (with the variables given),
// running step between passes of its message loop: what each machine saw.
void WholeBattle::playHostedNetBattle(ReportAnswerer& answerer, int lastTurn,
                                      const std::map<QString, QString>& variables,
                                      NetBattleReport& host, NetBattleReport& joined, int row,
                                      const std::function<void()>& step) {
    std::vector<std::vector<std::string>> handOvers;
    yrk::NetBattleWatchScope watch([&] {
        answerer.lowerLastTurn();
        handOvers.push_back(support::BattleStateLines());
    });
    answerer.netSide = 1;
    answerer.lastTurnAtMost = lastTurn;
    yrk::netPlay.port = 0;  // any free port
    ASSERT_EQ(beginThroughTheDialog(row,
                                    [](yrk::TNewGame& d) {
                                        d.NetworkHostBox->click();
                                        d.CmpSideA->click();
                                    }),
              1);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    ASSERT_GT(yrk::netPlay.port, 0);

    const std::string reportPath = folder.folder().file("joiner report.txt");
    JoiningGame joiner(kJoinerTest, yrk::netPlay.port, reportPath, variables);
    const bool ended = support::RunEventsWhileMoving(
        [&] { return answerer.victoryScreens > 0 && !joiner.running(); },
        [&] {
            std::vector<long long> state = NetBattleState(answerer, handOvers.size());
            state.push_back(joiner.running() ? 1 : 0);
            return state;
        },
        60s, step);
    joiner.stop();
    const std::string joinerOutput = joiner.output();
    ASSERT_TRUE(ended) << "the battle stood still for a minute before its end (host at turn "
                       << yrk::CurrentTurn << " segment " << yrk::TurnSegment << ", side "
                       << yrk::ActiveSide << " on the move, net state " << yrk::netPlay.NetState
                       << ", " << answerer.segments << " segments, " << answerer.messages.size()
                       << " messages)\n"
                       << net->memoMsg->toPlainText().toStdString() << "\n"
                       << joinerOutput;
    ASSERT_EQ(joiner.process.exitCode(), 0) << joinerOutput;

    host = NetBattleReport::of(answerer, handOvers);
    joined = NetBattleReport::read(reportPath);
}

// Two net games in one run of the host: the first to its end with both machines holding one
// battle at every hand-over and at the end, the joiner's last segment ended by a click on End
// Turn while its victory screen is read until its hand-over's outcome has come; then, from the
// menus, a rematch on the window the first left open with a new opponent on this machine that joins
// through the window's fields, and whose game dies as the host hands its first segment over: the
// host keeps the battle. Over 10 s under the sanitizers (about 8 s in a debug build): two programs
// play five whole turns of computer segments, and the second game starts a third program; the first
// game is most of it.
TEST_F(WholeBattle, TwoNetGamesInOneRunTheFirstToItsEndTheSecondToALostOpponent) {
    platform::SeedRandom(2024u);
    ReportAnswerer answerer;
    NetBattleReport host;
    NetBattleReport joined;
    ASSERT_NO_FATAL_FAILURE(playHostedNetBattle(answerer, kNetLastTurn, {}, host, joined));
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("joiner report.txt");
    EXPECT_EQ(host.victoryScreens, 1);
    EXPECT_EQ(joined.victoryScreens, 1);
    EXPECT_GT(host.segments, 2);
    EXPECT_GT(joined.segments, 2);
    EXPECT_NE(host.result, 0);
    EXPECT_EQ(host.result, joined.result);
    EXPECT_EQ(yrk::netPlay.NetState, 0) << "net play ends with the battle";
    EXPECT_EQ(host.disagreement, "");
    EXPECT_EQ(joined.disagreement, "");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(joined.messages.empty()) << joined.messages.front();
    EXPECT_EQ(joined.endedByHand, 1) << "the joiner ended the battle by a click on End Turn";
    EXPECT_TRUE(support::SameBattle(host.battle, joined.battle)) << "the battle as it ended";
    EXPECT_GT(host.handOvers.size(), 2u);
    EXPECT_TRUE(SameBattleAtEachHandOver(host, joined));

    // The rematch, begun from the menus while the finished game's window is still open.
    ASSERT_TRUE(net->isVisible());
    answerer.netSide = 0;  // the host plays by hand now
    answerer.lastTurnAtMost = 0;
    ASSERT_EQ(beginThroughTheDialog(0,
                                    [](yrk::TNewGame& d) {
                                        if (!d.NetworkHostBox->isChecked()) {
                                            d.NetworkHostBox->click();
                                        }
                                    }),
              1);
    ASSERT_EQ(yrk::netPlay.NetState, 1);
    EXPECT_EQ(net->btnSend->text().toStdString(), "Listen");
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "?");
    EXPECT_TRUE(net->edtPrt->isEnabled());
    const int hostPort = support::FreeLoopbackPort();
    net->edtPrt->setText(QString::number(hostPort));
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.port, hostPort) << net->memoMsg->toPlainText().toStdString();
    JoiningGame second(kSameMachineJoinerTest, hostPort, reportPath);
    const bool started = support::RunEventsUntil(
        [&] { return yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled(); }, 60s);
    ASSERT_TRUE(started) << net->memoMsg->toPlainText().toStdString() << "\n" << second.output();
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "Gawain") << "the new opponent";

    // The joiner's program dies as this one hands its segment over. The player tries once more,
    // then gives up and keeps the segment open.
    second.stop();
    const std::string handOverFailed = "The battle could not be handed over to the opponent.";
    answerer.messages.clear();
    answerer.replies[handOverFailed] = {"btnYes", "btnNo", "btnNo"};
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return answerer.messages.size() == 2 && main->SB_EndTrn->isEnabled(); }, 60s))
        << answerer.messages.size() << " questions\n"
        << net->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(answerer.messages, (std::vector<std::string>{handOverFailed, handOverFailed}));
    EXPECT_TRUE(main->CntrlPnl->isVisible());
    EXPECT_TRUE(net->memoMsg->toPlainText().endsWith(
        ">The battle was not handed over; End Turn sends it again."));

    // End Turn hands it over again, and while this machine waits the battle is saved.
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    EXPECT_FALSE(main->CntrlPnl->isVisible());
    support::ScriptedGameFileDialogs dialogs;
    const std::string saved = folder.folder().file("saved games/kept.ygme");
    ASSERT_TRUE(main->MM_SaveGameAs->isEnabled());
    dialogs.answers.push_back(saved);
    main->MM_SaveGameAs->trigger();
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Group figures are a cache each reader computes for its own use (a selected leader, the
    // computer, the order of battle): compared as computed alike.
    const auto computeGroupFigures = [] {
        yrk::RefreshDerivedBattleState();
        for (int group = 0; group < static_cast<int>(yrk::battleGroupList.size()); ++group) {
            yrk::UpdateBattleGroupStats(group, false, true);
        }
    };
    computeGroupFigures();
    const std::vector<std::string> kept = support::BattleStateLines();
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return answerer.messages.size() == 3 && main->SB_EndTrn->isEnabled(); }, 60s));

    // Closing the window asks first, and nothing more: the battle is as it was saved. The battle
    // saved while waiting loads and plays on.
    answerer.messages.clear();
    net->close();
    EXPECT_EQ(answerer.messages, (std::vector<std::string>{"Disconnect from NetPlay Game?"}));
    EXPECT_FALSE(net->isVisible());
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    dialogs.answers.push_back(saved);
    main->MM_LoadGameClick();
    computeGroupFigures();
    EXPECT_TRUE(support::SameBattle(kept, support::BattleStateLines()));
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
    const int segments = answerer.segments;
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    EXPECT_EQ(answerer.segments, segments + 1) << "the loaded battle plays on";
}

// Run only by the test above, as the second machine.
TEST_F(WholeBattle, DISABLED_JoinsTheNetGameOfItsEnvironment) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the net battle test";
    platform::SeedRandom(4048u);
    ReportAnswerer answerer;
    std::vector<std::vector<std::string>> handOvers;
    yrk::NetBattleWatchScope watch([&] {
        answerer.lowerLastTurn();
        handOvers.push_back(support::BattleStateLines());
    });
    const char* lastTurn = std::getenv(kLastTurnVariable);
    const char* slowLink = std::getenv(kSlowLinkVariable);
    answerer.netSide = 2;
    answerer.lastTurnAtMost = lastTurn != nullptr ? std::stoi(lastTurn) : kNetLastTurn;
    answerer.lastSegmentByHand = true;
    // Read until the last hand-over's outcome has come; over a slow link the program is quit
    // while it still goes.
    if (slowLink == nullptr) {
        answerer.readVictoryScreenUntil = [] { return yrk::netSendQueue().idle(); };
    }
    yrk::netPlay.port = 0;
    main->MM_ContactGameHost->trigger();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    net->edtPeerIP->setText(QString("127.0.0.1:") + hostPort);
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    const bool ended = support::RunEventsWhileMoving(
        [&] {
            return answerer.victoryScreens > 0 ||
                   (answerer.playingLastSegment && main->SB_EndTrn->isEnabled());
        },
        [&] { return NetBattleState(answerer, handOvers.size()); }, kJoinerStallLimit);
    // The last segment is ended by a click on End Turn (its hand-over going over the slow link
    // when one is named), then the program is quit at once.
    std::optional<support::ThrottlingProxy> link;
    if (answerer.victoryScreens == 0 && answerer.playingLastSegment) {
        if (slowLink != nullptr) {
            link.emplace(std::stoi(hostPort), std::stol(slowLink),
                         std::getenv(kBufferingLinkVariable) != nullptr
                             ? support::ThrottlingProxy::Intake::Buffering
                             : support::ThrottlingProxy::Intake::Paced);
            yrk::netPlay.peerPort = link->port();
        }
        QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    }
    NetBattleReport::of(answerer, handOvers).write(reportPath);
    ASSERT_TRUE(ended && answerer.victoryScreens > 0)
        << "the battle did not end (turn " << yrk::CurrentTurn << " segment " << yrk::TurnSegment
        << ", side " << yrk::ActiveSide << " on the move, " << answerer.segments
        << " segments, net state " << yrk::netPlay.NetState << ", file awaited from '"
        << yrk::AwaitedFileSender().address << "', draining " << int(yrk::netPlay.draining) << ")\n"
        << net->memoMsg->toPlainText().toStdString();
    if (slowLink != nullptr) {
        EXPECT_TRUE(yrk::netSendQueue().sending()) << "quit while the last hand-over goes";
    }
    main->MM_Exit->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(yrk::netSendQueue().sending());
}

// Run only by the test above: the second opponent, on the host's machine, whose preferences
// name the port the host listens on, joins through the window's fields after one wrong try.
TEST_F(WholeBattle, DISABLED_JoinsThroughTheWindowsFieldsOnTheHostsMachine) {
    const char* hostPort = std::getenv(kHostPortVariable);
    ASSERT_TRUE(hostPort != nullptr) << "started by the net battle test";
    ReportAnswerer answerer;
    answerer.netSide = 2;
    yrk::netPlay.port = std::stoi(hostPort);
    main->MM_ContactGameHost->trigger();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    const auto shown = [net](const std::string& line) {
        return net->memoMsg->toPlainText().contains(QString::fromStdString(line));
    };
    EXPECT_TRUE(shown(std::string("Could not listen on port ") + hostPort));
    net->edtNam->setText("Gawain");
    net->edtPrt->setText(QString::number(support::FreeLoopbackPort()));
    net->edtPeerIP->setText(QString("127.0.0.1:") + QString::number(support::FreeLoopbackPort()));
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    ASSERT_TRUE(
        support::RunEventsUntil([&] { return shown(">Could not make a connection."); }, 60s));
    ASSERT_TRUE(net->btnSend->isEnabled());
    net->edtPeerIP->setText(QString("127.0.0.1:") + hostPort);
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    ASSERT_TRUE(support::RunEventsUntil([] { return yrk::netPlay.NetState == 3; }, 60s))
        << net->memoMsg->toPlainText().toStdString();
    support::RunEventsUntil([&] { return answerer.victoryScreens > 0; },
                            kNetBattleTime);  // until stopped
}

// A file dialog that a player keeps open until the condition holds (a generous cap), then
// answers with the path; whether the condition came to hold.
class SlowFileDialog : public yrk::GameFileDialogBackend {
public:
    SlowFileDialog(std::string path, std::function<bool()> until)
        : m_path(std::move(path)), m_until(std::move(until)) {}
    std::string run(yrk::GameFileDialog, const std::string&) override {
        held = support::RunEventsUntil(m_until, 60s);
        return m_path;
    }

    bool held = false;

private:
    std::string m_path;
    std::function<bool()> m_until;
    yrk::GameFileDialogScope m_scope{*this};
};

// Save Battle As chosen while this machine waits for the opponent's last segment, at whose start
// East's reinforcements fall due, with its file dialog kept open until the opponent's game file
// that ends that segment has come in and the message timer has run over it: the file holds the
// battle as handed over, with those reinforcements still to come and the battle going on, and
// the battle then ends on both machines as it would have.
TEST_F(WholeBattle, ASaveAskedWhileWaitingWritesTheBattleHandedOverThoughTheOpponentsSegmentEnds) {
    platform::SeedRandom(2024u);
    ReportAnswerer answerer;
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const auto fileQueued = [] {
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        return std::any_of(yrk::netPlay.netMessageQueue.begin(), yrk::netPlay.netMessageQueue.end(),
                           [](const auto& e) {
                               return e.msgType == yrk::NetMsgFile &&
                                      e.msgState == yrk::NetMsgReady;
                           });
    };
    // Passes of the message timer that began with the opponent's game file in the queue.
    bool queuedAtLastPass = false;
    int passesOverFile = 0;
    QObject::connect(net->msgTimer, &QTimer::timeout, net, [&] {
        passesOverFile += queuedAtLastPass ? 1 : 0;
        queuedAtLastPass = fileQueued();
    });
    const std::string path = folder.folder().file("saved games/waiting.ygme");
    SlowFileDialog dialog(path, [&] { return passesOverFile > 0 || answerer.victoryScreens > 0; });
    std::vector<int> arriving;
    bool asked = false;
    const auto saveWhileWaitingForTheLastSegment = [&] {
        if (asked || yrk::netPlay.waitingForOpponent != 1 || yrk::CurrentTurn != kNetLastTurn ||
            yrk::TurnSegment != 2) {
            return;
        }
        asked = true;
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            if (yrk::IsReinforcementDue(unit)) {
                arriving.push_back(unit);
            }
        }
        main->MM_SaveGameAs->trigger();
    };
    NetBattleReport host;
    NetBattleReport joined;
    ASSERT_NO_FATAL_FAILURE(playHostedNetBattle(answerer, kNetLastTurn, {}, host, joined, 0,
                                                saveWhileWaitingForTheLastSegment));
    ASSERT_TRUE(asked);
    ASSERT_FALSE(arriving.empty()) << "East's reinforcements fall due in the last segment";
    EXPECT_TRUE(dialog.held) << "the opponent's last segment came in while the dialog was open";
    EXPECT_EQ(host.victoryScreens, 1);
    EXPECT_EQ(joined.victoryScreens, 1);
    EXPECT_EQ(host.result, joined.result);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(support::SameBattle(host.battle, joined.battle)) << "the battle as it ended";

    ASSERT_EQ(main->LoadSavedGame(path), 1);
    EXPECT_EQ(yrk::CurrentTurn, kNetLastTurn);
    EXPECT_EQ(yrk::TurnSegment, 2);
    EXPECT_EQ(yrk::battleResult, 0) << "the battle goes on";
    std::vector<int> statuses;
    for (int unit : arriving) {
        statuses.push_back(yrk::UnitAt(unit).status);
    }
    EXPECT_EQ(statuses, std::vector<int>(arriving.size(), yrk::statusNotArrived))
        << "still to come, as handed over";
}

// The lines of a caller's report.
std::vector<std::string> ReportLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

constexpr const char* kChattingJoinerTest = "WholeBattle.DISABLED_HandsOverThenChatsAndLeaves";
constexpr int kChatLines = 4;
// The chatting joiner plays at the game's own pauses when this variable is set, and leaves only
// once its next segment has begun when the second is.
constexpr const char* kGamesPausesVariable = "YRK_TEST_NET_GAMES_PAUSES";
constexpr const char* kLeaveInNextSegmentVariable = "YRK_TEST_NET_LEAVE_IN_NEXT_SEGMENT";

// The chat line of the number that the joiner of the test below types.
std::string ChatLine(int number) {
    return "line " + std::to_string(number) + " from Gawain";
}

// Whether the queue holds the opponent's game file with, behind it, the chat lines of the joiner
// below and, when asked, its leave notice.
bool FileQueuedWithChatBehind(bool andALeave) {
    const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
    const auto& queue = yrk::netPlay.netMessageQueue;
    const auto file = std::find_if(queue.begin(), queue.end(), [](const auto& e) {
        return e.msgType == yrk::NetMsgFile && e.msgState == yrk::NetMsgReady;
    });
    if (file == queue.end()) {
        return false;
    }
    int chats = 0;
    bool left = false;
    for (auto e = file + 1; e != queue.end(); ++e) {
        chats += e->msgText.rfind("YRKTXT", 0) == 0 ? 1 : 0;
        left = left || e->msgText.rfind("YRK007", 0) == 0;
    }
    return chats == kChatLines && (left || !andALeave);
}

// Save Battle As is open (true: the battle is saved; false: the dialog is cancelled) while the
// host waits, and the joiner, a second program, hands its segment over, then types chat lines
// and leaves the game; the dialog stays open until all of that has come in. Once it closes the
// battle handed over is taken, the lines are shown in the order typed, and the leave ends the
// game with its box.
class HeldHandOver : public WholeBattle, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldHandOver, ChatAndALeaveSentBehindTheHeldFileComeThroughOnceTheDialogCloses) {
    const bool save = GetParam();
    ReportAnswerer answerer;
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const int hostSide = yrk::netPlay.ownSide;
    const std::string reportPath = folder.folder().file("joiner report.txt");
    const std::string go = folder.folder().file("joiner go");
    JoiningGame joiner(kChattingJoinerTest, hostPort, reportPath,
                       {{kGoVariable, QString::fromStdString(go)}});
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled(); }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();

    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    const std::string path = folder.folder().file("saved games/held.ygme");
    // The joiner ends its segment once the dialog is open.
    SlowFileDialog dialog(save ? path : std::string(), [&] {
        if (!std::filesystem::exists(go)) {
            std::ofstream(go) << "go\n";
        }
        return FileQueuedWithChatBehind(true) || !joiner.running();
    });
    main->MM_SaveGameAs->trigger();
    ASSERT_TRUE(dialog.held && FileQueuedWithChatBehind(true))
        << "the joiner's segment, chat and leave came in while the dialog was open\n"
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();
    EXPECT_EQ(std::filesystem::exists(path), save);

    const std::string forfeited = "Gawain the knave, has left the game.";
    const auto boxes = [&] {
        return std::count(answerer.messages.begin(), answerer.messages.end(), forfeited);
    };
    ASSERT_TRUE(support::RunEventsUntil([&] { return boxes() > 0 && !net->isVisible(); }, 60s))
        << "the leave was not told\n"
        << net->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(answerer.segments, 2) << "the battle handed over began this machine's segment";
    EXPECT_EQ(yrk::ActiveSide, hostSide);
    const QString shown = net->memoMsg->toPlainText();
    qsizetype at = 0;
    for (int number = 1; number <= kChatLines; ++number) {
        const qsizetype line = shown.indexOf(QString::fromStdString(ChatLine(number)), at);
        EXPECT_GE(line, at) << ChatLine(number) << " shown in its turn\n" << shown.toStdString();
        at = std::max(at, line);
    }
    ASSERT_TRUE(support::RunEventsUntil([&] { return !joiner.running(); }, 60s));
    EXPECT_EQ(ReportLines(reportPath), (std::vector<std::string>{"delivered", "delivered",
                                                                 "delivered", "delivered", "left"}))
        << joiner.output();
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1) << "the opponent's leave leaves the battle";
    if (save) {
        ASSERT_EQ(main->LoadSavedGame(path), 1);
        EXPECT_NE(yrk::ActiveSide, hostSide) << "the battle as handed over, the opponent to move";
    }
}

INSTANTIATE_TEST_SUITE_P(SavedAndCancelled, HeldHandOver, ::testing::Bool());

// Whether the chat lines of the joiner below are shown in the message list in the order typed.
// Runs the message loop until the net game with the joiner has begun with this machine's segment,
// End Turn taking a click; what the NetPlay window and the joiner said when not.
::testing::AssertionResult OwnSegmentBegun(yrk::TMainForm& main, JoiningGame& joiner) {
    if (support::RunEventsUntil(
            [&] { return yrk::netPlay.NetState == 3 && main.SB_EndTrn->isEnabled(); }, 60s)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << yrk::Forms().TCPNetPlay->memoMsg->toPlainText().toStdString() << "\n"
           << joiner.output();
}

::testing::AssertionResult ChatShownInOrder(const QString& shown) {
    qsizetype at = 0;
    for (int number = 1; number <= kChatLines; ++number) {
        const qsizetype line = shown.indexOf(QString::fromStdString(ChatLine(number)), at);
        if (line < at) {
            return ::testing::AssertionFailure() << ChatLine(number) << " not shown in its turn\n"
                                                 << shown.toStdString();
        }
        at = line;
    }
    return ::testing::AssertionSuccess();
}

// At the game's own pauses, with the default message delay, the joiner, a second program, ends
// its segment as soon as its control panel takes input, then types chat lines and leaves the
// game. This machine is still showing the segment's last events when the game file and the lines
// come in behind them: once the battle is taken the lines are shown in the order typed, and the
// leave ends the game with its box before this machine's player can give an order in a segment
// that could never be handed over.
TEST_F(WholeBattle, ChatAndALeaveSentRightAfterTheOpponentsEndTurnComeThroughAtTheGamesPauses) {
    noWaits.reset();
    ASSERT_EQ(yrk::messageDelay, 2) << "the game's default message delay";
    ReportAnswerer answerer;
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const int hostSide = yrk::netPlay.ownSide;
    const std::string reportPath = folder.folder().file("joiner report.txt");
    JoiningGame joiner(kChattingJoinerTest, hostPort, reportPath, {{kGamesPausesVariable, "1"}});
    ASSERT_TRUE(OwnSegmentBegun(*main, joiner));
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);

    const std::string forfeited = "Gawain the knave, has left the game.";
    const auto boxes = [&] {
        return std::count(answerer.messages.begin(), answerer.messages.end(), forfeited);
    };
    const auto queueEmpty = [] {
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        return yrk::netPlay.netMessageQueue.empty();
    };
    // Whether the leave had come in when this machine's segment began from the battle handed
    // over; and whether its player could then give an order while the net game went on: End Turn
    // on and the NetPlay window still open.
    bool leaveInAtTheSegment = false;
    const yrk::NetBattleWatchScope watch([&] {
        if (yrk::ActiveSide == hostSide) {
            const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
            const auto& queue = yrk::netPlay.netMessageQueue;
            leaveInAtTheSegment = std::any_of(queue.begin(), queue.end(), [](const auto& e) {
                return e.msgText.rfind("YRK007", 0) == 0;
            });
        }
    });
    bool couldPlay = false;
    const bool settled = support::RunEventsUntil(
        [&] {
            return !net->isVisible() ||
                   (couldPlay && !joiner.running() && queueEmpty() && yrk::netPlay.draining == 0);
        },
        90s,
        [&] {
            couldPlay = couldPlay || (answerer.segments >= 2 && yrk::ActiveSide == hostSide &&
                                      main->SB_EndTrn->isEnabled() && net->isVisible());
        });
    ASSERT_TRUE(settled) << net->memoMsg->toPlainText().toStdString() << "\n" << joiner.output();
    const QString shown = net->memoMsg->toPlainText();
    EXPECT_TRUE(ChatShownInOrder(shown));
    EXPECT_EQ(boxes(), 1) << "the leave was told\n" << shown.toStdString();
    if (leaveInAtTheSegment) {
        EXPECT_FALSE(couldPlay) << "a segment was given to play for nothing";
    }
    EXPECT_FALSE(net->isVisible());
    EXPECT_EQ(answerer.segments, 2) << "the battle handed over began this machine's segment";
    EXPECT_EQ(yrk::ActiveSide, hostSide);
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1) << "the opponent's leave leaves the battle";
    ASSERT_TRUE(support::RunEventsUntil([&] { return !joiner.running(); }, 60s));
    EXPECT_EQ(ReportLines(reportPath), (std::vector<std::string>{"delivered", "delivered",
                                                                 "delivered", "delivered", "left"}))
        << joiner.output();
}

// Save Battle As is open while the joiner, a second program, hands its segment over and types
// chat lines; its leave comes only in its next segment. Once the dialog closes, End Turn is
// pressed as soon as the control panel takes input: the lines came through before it, in the
// order typed, and the game goes on to the joiner's leave.
TEST_F(WholeBattle, EndTurnPressedAsSoonAsTheBattleHeldBehindADialogIsTakenLosesNoChatLine) {
    ReportAnswerer answerer;
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const int hostSide = yrk::netPlay.ownSide;
    const std::string reportPath = folder.folder().file("joiner report.txt");
    const std::string go = folder.folder().file("joiner go");
    JoiningGame joiner(
        kChattingJoinerTest, hostPort, reportPath,
        {{kGoVariable, QString::fromStdString(go)}, {kLeaveInNextSegmentVariable, "1"}});
    ASSERT_TRUE(OwnSegmentBegun(*main, joiner));
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    // The joiner ends its segment once the dialog is open; the dialog closes once the game file
    // and the lines behind it are in.
    SlowFileDialog dialog(std::string(), [&] {
        if (!std::filesystem::exists(go)) {
            std::ofstream(go) << "go\n";
        }
        return FileQueuedWithChatBehind(false) || !joiner.running();
    });
    // End Turn, pressed as the pass that takes the battle returns: before any later pass.
    const int segments = answerer.segments;
    bool pressed = false;
    QString shownAtEndTurn;
    QObject::connect(net->msgTimer, &QTimer::timeout, net, [&] {
        if (!pressed && answerer.segments > segments && yrk::ActiveSide == hostSide &&
            main->SB_EndTrn->isEnabled()) {
            pressed = true;
            shownAtEndTurn = net->memoMsg->toPlainText();
            QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
        }
    });
    main->MM_SaveGameAs->trigger();
    ASSERT_TRUE(dialog.held && FileQueuedWithChatBehind(false))
        << "the joiner's segment and chat came in while the dialog was open\n"
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();

    const std::string forfeited = "Gawain the knave, has left the game.";
    ASSERT_TRUE(support::RunEventsUntil(
        [&] {
            return std::count(answerer.messages.begin(), answerer.messages.end(), forfeited) > 0 &&
                   !net->isVisible();
        },
        90s))
        << "the leave was not told\n"
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();
    EXPECT_TRUE(pressed) << "End Turn was pressed as the panel took input";
    EXPECT_TRUE(ChatShownInOrder(shownAtEndTurn));
    EXPECT_TRUE(ChatShownInOrder(net->memoMsg->toPlainText()));
    EXPECT_EQ(answerer.messages, (std::vector<std::string>{forfeited}));
    ASSERT_TRUE(support::RunEventsUntil([&] { return !joiner.running(); }, 60s));
    EXPECT_EQ(ReportLines(reportPath),
              (std::vector<std::string>{"delivered", "delivered", "delivered", "delivered",
                                        "its next segment", "left"}))
        << joiner.output();
}

// Run only by the tests above: joins as Gawain; once its segment has begun and the go file is
// there (at once when none is named), ends it; once the battle was handed over, types the chat
// lines one by one, then leaves the game without saving, at once or once its next segment has
// begun; writes "delivered" for each line the host took (else the line the window shows), then
// "its next segment" when it waited for it, then "left".
TEST_F(WholeBattle, DISABLED_HandsOverThenChatsAndLeaves) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    const char* go = std::getenv(kGoVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the tests above";
    if (std::getenv(kGamesPausesVariable) != nullptr) {
        noWaits.reset();
    }
    const bool leaveInNextSegment = std::getenv(kLeaveInNextSegmentVariable) != nullptr;
    ReportAnswerer answerer;
    answerer.replies["Save battle in progress?"] = {"btnNo"};
    callAsGawain(hostPort);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled(); }, 60s))
        << net->memoMsg->toPlainText().toStdString();
    if (go != nullptr) {
        ASSERT_TRUE(support::RunEventsUntil([go] { return std::filesystem::exists(go); }, 60s));
    }
    QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    ASSERT_TRUE(support::RunEventsUntil(
        [] {
            return yrk::netPlay.waitingForOpponent == 1 && yrk::netPlay.handOverPending == 0 &&
                   !yrk::netSendQueue().sending();
        },
        60s))
        << net->memoMsg->toPlainText().toStdString();
    std::ofstream report(reportPath);
    for (int number = 1; number <= kChatLines; ++number) {
        net->edtMsg->setText(QString::fromStdString(ChatLine(number)));
        QTest::mouseClick(net->btnSend, Qt::LeftButton);
        support::RunEventsUntil([net] { return net->btnSend->isEnabled(); }, 60s);
        report << (net->edtMsg->text().isEmpty()
                       ? std::string("delivered")
                       : net->memoMsg->toPlainText().split('\n').last().toStdString())
               << "\n";
    }
    if (leaveInNextSegment) {
        ASSERT_TRUE(support::RunEventsUntil(
            [&] { return yrk::netPlay.waitingForOpponent == 0 && main->SB_EndTrn->isEnabled(); },
            60s))
            << net->memoMsg->toPlainText().toStdString();
        report << "its next segment\n";
    }
    net->close();
    EXPECT_FALSE(net->isVisible());
    ASSERT_TRUE(support::RunEventsUntil([] { return !yrk::netSendQueue().sending(); }, 60s));
    report << "left\n";
}

constexpr const char* kCallingAgainTest =
    "WholeBattle.DISABLED_CallsTheHostAgainAfterItsProgramEnded";

// The joiner's program is killed while the game runs and started again; its new call is
// refused by the host at once, and the host keeps its game.
TEST_F(WholeBattle, AJoinerKilledAndStartedAgainIsToldTheHostWillNotTakeItsCall) {
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("caller report.txt");
    {
        JoiningGame first(kSameMachineJoinerTest, hostPort, reportPath);
        ASSERT_TRUE(support::RunEventsUntil([] { return yrk::netPlay.NetState == 3; }, 60s))
            << net->memoMsg->toPlainText().toStdString() << "\n"
            << first.output();
        first.stop();  // killed
    }
    JoiningGame again(kCallingAgainTest, hostPort, reportPath);
    ASSERT_TRUE(support::RunEventsUntil([&] { return !again.running(); }, 60s)) << again.output();
    std::ifstream in(reportPath);
    std::string told;
    std::getline(in, told);
    EXPECT_EQ(told, yrk::kHostRefusedLine) << again.output();
    EXPECT_EQ(yrk::netPlay.NetState, 3) << "the host keeps its game";
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
}

// Run only by the test above: the joiner started again calls the host once more and writes the
// last line its window shows.
TEST_F(WholeBattle, DISABLED_CallsTheHostAgainAfterItsProgramEnded) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the test above";
    callAsGawain(hostPort);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const auto last = [net] {
        return net->memoMsg->toPlainText().split('\n').last().toStdString();
    };
    support::RunEventsUntil([&] { return last().rfind(">", 0) == 0 || yrk::netPlay.NetState == 3; },
                            45s);
    std::ofstream(reportPath) << last() << "\n";
}

// The joiner ends a short battle (the listed battle of the row, to the last turn) by a click on
// End Turn and quits at once while that last hand-over still goes over a slow link of the rate:
// its program ends only once the battle has gone, and the host takes it whole and ends with the
// joiner's battle.
void WholeBattle::quitRightAfterTheLastHandOverOnASlowLink(unsigned seed, int row, int lastTurn,
                                                           long bytesPerSecond, bool buffering) {
    platform::SeedRandom(seed);
    ReportAnswerer answerer;
    NetBattleReport host;
    NetBattleReport joined;
    std::map<QString, QString> variables = {{kLastTurnVariable, QString::number(lastTurn)},
                                            {kSlowLinkVariable, QString::number(bytesPerSecond)}};
    if (buffering) {
        variables[kBufferingLinkVariable] = "1";
    }
    ASSERT_NO_FATAL_FAILURE(playHostedNetBattle(answerer, lastTurn, variables, host, joined, row));
    const std::string lines = yrk::Forms().TCPNetPlay->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(lines.find("did not arrive whole"), std::string::npos) << lines;
    EXPECT_EQ(joined.endedByHand, 1);
    EXPECT_EQ(host.victoryScreens, 1);
    EXPECT_TRUE(support::SameBattle(host.battle, joined.battle));
    EXPECT_TRUE(SameBattleAtEachHandOver(host, joined));
}

TEST_F(WholeBattle, AQuitRightAfterTheLastHandOverOnASlowLinkStillHandsTheBattleOver) {
    quitRightAfterTheLastHandOverOnASlowLink(77u, 0, 2, 12 * 1024, false);
}

// Through a link that takes the battle at once and passes it on slowly (a port forward, a
// relay), the largest battle needs longer on the line than the sender waits for one answer: the
// sender hears that the receiver is still taking it in and waits on, the quit included.
TEST_F(WholeBattle, AQuitRightAfterTheLastHandOverThroughALinkThatTakesItAtOnceStillHandsItOver) {
    quitRightAfterTheLastHandOverOnASlowLink(61u, 2, 1, 32 * 1024, true);
}

constexpr const char* kStartLostJoinerTest =
    "WholeBattle.DISABLED_CallsThroughALinkLostAfterTheHello";
constexpr const char* kCallAgainVariable = "YRK_TEST_NET_CALL_AGAIN";

// A joiner whose program dies during the set-up (its start message is lost on the link and it is
// killed): the host gives the set-up up in its time and says so, and the same joiner's new call
// is taken and the game begins.
TEST_F(WholeBattle, AJoinerKilledDuringTheSetUpIsGivenUpAndItsNewCallTaken) {
    // This machine's clock is driven through the set-up; the joiner's runs on its own.
    std::optional<platform::DrivenClockScope> clock(std::in_place);
    const long long began = clock->nowMs();
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("caller report.txt");
    const auto shown = [net](const std::string& line) {
        return net->memoMsg->toPlainText().contains(QString::fromStdString(line));
    };
    {
        JoiningGame stuck(kStartLostJoinerTest, hostPort, reportPath);
        ASSERT_TRUE(support::RunEventsUntil(
            [&] { return shown("Connected with Gawain, please wait..."); }, 60s))
            << net->memoMsg->toPlainText().toStdString() << "\n"
            << stuck.output();
        stuck.stop();  // killed
    }
    clock->advanceTo(began + yrk::kNetSetUpTimeoutMs);
    net->msgTimerTimer();
    EXPECT_FALSE(shown(yrk::kJoinerLateLine)) << "given up before its time";
    EXPECT_EQ(yrk::netPlay.NetState, 2);
    clock->advanceTo(began + yrk::kNetSetUpTimeoutMs + 1);
    ASSERT_TRUE(support::RunEventsUntil([&] { return shown(yrk::kJoinerLateLine); }, 60s))
        << net->memoMsg->toPlainText().toStdString();
    clock.reset();
    EXPECT_EQ(yrk::netPlay.NetState, 1);
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "?");
    JoiningGame again(kSameMachineJoinerTest, hostPort, reportPath);
    EXPECT_TRUE(support::RunEventsUntil(
        [&] { return yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled(); }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << again.output();
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "Gawain");
}

// The joiner's program is still running when the link loses its start message: its window
// closes with the set-up, and its call again within the set-up's time, from the window opened
// anew (the host's address as typed still in it), is taken by the host, which gives the old
// set-up up; the game begins on both machines.
TEST_F(WholeBattle, AJoinerWhoseStartWasLostCallsAgainAndTheSetUpBeginsAnew) {
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("caller report.txt");
    JoiningGame joiner(kStartLostJoinerTest, hostPort, reportPath, {{kCallAgainVariable, "1"}});
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled(); }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "Gawain");
    EXPECT_TRUE(net->memoMsg->toPlainText().contains(
        QString::fromStdString(yrk::CalledAgainLine("Gawain"))))
        << "the host's player still reads that the set-up began anew\n"
        << net->memoMsg->toPlainText().toStdString();
    ASSERT_TRUE(support::RunEventsUntil([&] { return ReportLines(reportPath).size() == 2; }, 60s))
        << joiner.output();
    const std::vector<std::string> told = ReportLines(reportPath);
    EXPECT_EQ(told[0], "kept") << "the host's address as typed";
    EXPECT_EQ(told[1], "started");
}

// Run only by the tests above: a joiner that calls the host through a link lost after the hello,
// so that its start message never arrives. Told so, it waits until killed, or (with the call
// again variable) opens the window again, writes the host's address that the window kept, calls
// the host directly and writes "started" once the game has begun (else the last line shown).
TEST_F(WholeBattle, DISABLED_CallsThroughALinkLostAfterTheHello) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the tests above";
    ReportAnswerer answerer;
    support::FirstCallRelay link(std::stoi(hostPort));
    callAsGawain(std::to_string(link.port()).c_str());
    ASSERT_GT(link.port(), 0);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(support::RunEventsUntil([&] { return !net->isVisible(); }, 60s))
        << net->memoMsg->toPlainText().toStdString();
    if (std::getenv(kCallAgainVariable) == nullptr) {
        support::RunEventsUntil([] { return false; }, 60s);  // until killed
        return;
    }
    std::ofstream report(reportPath);
    main->MM_ContactGameHost->trigger();
    ASSERT_TRUE(net->isVisible());
    const QString typed = QString("127.0.0.1:%1").arg(link.port());
    report << (net->edtPeerIP->text() == typed ? std::string("kept")
                                               : "shown " + net->edtPeerIP->text().toStdString())
           << "\n";
    net->edtPeerIP->setText(QString("127.0.0.1:") + hostPort);
    QTest::mouseClick(net->btnSend, Qt::LeftButton);
    const auto last = [net] {
        return net->memoMsg->toPlainText().split('\n').last().toStdString();
    };
    support::RunEventsUntil([&] { return last().rfind(">", 0) == 0 || yrk::netPlay.NetState == 3; },
                            45s);
    report << (yrk::netPlay.NetState == 3 ? std::string("started") : last()) << "\n";
    report.flush();
    support::RunEventsUntil([] { return false; }, 60s);  // until killed
}

constexpr const char* kCallingDuringASetUpTest =
    "WholeBattle.DISABLED_CallsUntilTheHostTakesTheCall";

// Another program on the address of the joiner whose set-up the host awaits calls during that
// set-up: the host cannot tell it from a stranger, so it does not take the call, and both
// players are told that a set-up is under way and in how many seconds it is given up. Called
// again after that, the host takes the call.
TEST_F(WholeBattle, ACallDuringASetUpIsToldWhenThatSetUpIsGivenUp) {
    // This machine's clock is driven through the set-up; the callers' run on their own.
    std::optional<platform::DrivenClockScope> clock(std::in_place);
    const long long began = clock->nowMs();
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("caller report.txt");
    const auto shown = [net](const std::string& line) {
        return net->memoMsg->toPlainText().contains(QString::fromStdString(line));
    };
    // The caller is up before the set-up begins and calls once it is under way, however long a
    // program takes to start on a busy machine.
    const std::string ready = folder.folder().file("caller ready");
    const std::string go = folder.folder().file("caller go");
    JoiningGame caller(kCallingDuringASetUpTest, hostPort, reportPath,
                       {{kReadyVariable, QString::fromStdString(ready)},
                        {kGoVariable, QString::fromStdString(go)}});
    ASSERT_TRUE(support::RunEventsUntil([&] { return std::filesystem::exists(ready); }, 60s))
        << caller.output();
    JoiningGame stuck(kStartLostJoinerTest, hostPort, folder.folder().file("stuck report.txt"));
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return shown("Connected with Gawain, please wait..."); }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << stuck.output();
    std::ofstream(go) << "go\n";
    const std::string refused =
        ">A call from Gawain (127.0.0.1) was not taken: the set-up under "
        "way is given up in 30 s";
    ASSERT_TRUE(support::RunEventsUntil([&] { return shown(refused); }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << caller.output();
    clock->advanceTo(began + yrk::kNetSetUpTimeoutMs);
    net->msgTimerTimer();
    EXPECT_EQ(yrk::netPlay.NetState, 2) << "given up before its time";
    clock->advanceTo(began + yrk::kNetSetUpTimeoutMs + 1);
    ASSERT_TRUE(support::RunEventsUntil([&] { return shown(yrk::kJoinerLateLine); }, 60s))
        << net->memoMsg->toPlainText().toStdString();
    clock.reset();
    ASSERT_TRUE(support::RunEventsUntil([&] { return yrk::netPlay.NetState == 3; }, 60s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << caller.output();
    ASSERT_TRUE(support::RunEventsUntil([&] { return !ReportLines(reportPath).empty(); }, 60s))
        << caller.output();
    const std::string told = ReportLines(reportPath).front();
    const std::string head =
        ">The host did not take the call: it is setting a game up with another call and gives "
        "that up in ";
    ASSERT_EQ(told.rfind(head, 0), 0u) << told;
    EXPECT_EQ(std::stoi(told.substr(head.size())), yrk::kNetSetUpTimeoutMs / 1000)
        << "the set-up's whole time, as this machine's clock stood still";
}

// Run only by the test above: calls the host as Gawain, writes the first line that tells why the
// call was not taken, and calls again each second until the game begins.
TEST_F(WholeBattle, DISABLED_CallsUntilTheHostTakesTheCall) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the test above";
    ReportAnswerer answerer;
    if (const char* ready = std::getenv(kReadyVariable)) {
        std::ofstream(ready) << "ready\n";
    }
    if (const char* go = std::getenv(kGoVariable)) {
        ASSERT_TRUE(support::RunEventsUntil([go] { return std::filesystem::exists(go); }, 120s));
    }
    callAsGawain(hostPort);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    std::ofstream report(reportPath);
    bool told = false;
    support::RunEventsUntil(
        [&] {
            const std::string last = net->memoMsg->toPlainText().split('\n').last().toStdString();
            if (yrk::netPlay.NetState == 1 && net->btnSend->isEnabled() &&
                last.rfind(">", 0) == 0) {
                if (!told) {
                    report << last << "\n";
                    report.flush();
                    told = true;
                }
                support::RunEventsUntil([] { return false; }, 1s);
                QTest::mouseClick(net->btnSend, Qt::LeftButton);
            }
            return yrk::netPlay.NetState == 3;
        },
        60s);
    support::RunEventsUntil([] { return false; }, 60s);  // until killed
}

constexpr const char* kCallingFromElsewhereTest =
    "WholeBattle.DISABLED_CallsTwiceFromAnotherMachine";
constexpr const char* kNoSecondAddress = "no second loopback address";
// The address another machine's caller calls from, and its name.
constexpr const char* kCallerSourceVariable = "YRK_TEST_NET_CALLER_SOURCE";
constexpr const char* kCallerNameVariable = "YRK_TEST_NET_CALLER_NAME";

// The host sets a game up with a joiner (whose start is lost on its link), or plays the game set
// up with it (true).
class CallFromAnotherMachine : public WholeBattle, public ::testing::WithParamInterface<bool> {
protected:
    // How often the line stands in the host's message window.
    static int shown(const std::string& line) {
        return yrk::Forms().TCPNetPlay->memoMsg->toPlainText().count(QString::fromStdString(line));
    }

    // Starts the host's own joiner and waits until the game is being set up with it, or (true)
    // under way; none when it was not within a minute.
    std::unique_ptr<JoiningGame> joinHost(int hostPort) {
        const bool game = GetParam();
        auto joiner =
            std::make_unique<JoiningGame>(game ? kSameMachineJoinerTest : kStartLostJoinerTest,
                                          hostPort, folder.folder().file("joiner report.txt"));
        const bool joined = support::RunEventsUntil(
            [&] {
                return game ? yrk::netPlay.NetState == 3 && main->SB_EndTrn->isEnabled()
                            : shown("Connected with Gawain, please wait...") > 0;
            },
            60s);
        if (!joined) {
            ADD_FAILURE() << yrk::Forms().TCPNetPlay->memoMsg->toPlainText().toStdString() << "\n"
                          << joiner->output();
            return nullptr;
        }
        return joiner;
    }
};

// A call from another machine while the host sets a game up or plays one is told why it was not
// taken at once, by that reason alone, each time it calls; the host's player is told once, and
// the host goes on as it was.
TEST_P(CallFromAnotherMachine, IsToldWhyAtOnceAndTheHostsPlayerOnce) {
    const bool game = GetParam();
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::unique_ptr<JoiningGame> joiner = joinHost(hostPort);
    ASSERT_NE(joiner, nullptr);
    const int state = yrk::netPlay.NetState;

    const std::string reportPath = folder.folder().file("caller report.txt");
    JoiningGame caller(kCallingFromElsewhereTest, hostPort, reportPath);
    ASSERT_TRUE(support::RunEventsUntil([&] { return !caller.running(); }, 60s)) << caller.output();
    const std::vector<std::string> told = ReportLines(reportPath);
    if (told == std::vector<std::string>{kNoSecondAddress}) {
        GTEST_SKIP() << kNoSecondAddress;
    }
    ASSERT_EQ(told.size(), 2u) << caller.output();
    const std::string setUpHead =
        ">The host did not take the call: it is setting a game up with another call and gives "
        "that up in ";
    for (const std::string& call : told) {
        if (game) {
            EXPECT_EQ(call, yrk::kHostRefusedLine);
        } else {
            ASSERT_EQ(call.rfind(setUpHead, 0), 0u) << call;
            const int seconds = std::stoi(call.substr(setUpHead.size()));
            EXPECT_GE(seconds, 1);
            EXPECT_LE(seconds, yrk::kNetSetUpTimeoutMs / 1000);
        }
    }
    const std::string hostLine =
        game ? yrk::CallDuringGameOnHostLine("Bors", "127.0.0.2")
             : ">A call from Bors (127.0.0.2) was not taken: the set-up under way is given up in ";
    support::RunEventsUntil([&] { return shown(hostLine) > 0; }, 60s);
    EXPECT_EQ(shown(hostLine), 1) << net->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(yrk::netPlay.NetState, state) << "the host goes on with its own joiner";
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "Gawain");
}

// Callers from two other machines, at once, while the host sets a game up or plays one: the
// host's player is told of each of them once, and the host goes on as it was.
TEST_P(CallFromAnotherMachine, TwoCallersAreEachToldToTheHostsPlayerOnce) {
    const bool game = GetParam();
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::unique_ptr<JoiningGame> joiner = joinHost(hostPort);
    ASSERT_NE(joiner, nullptr);
    const int state = yrk::netPlay.NetState;

    const std::string borsReport = folder.folder().file("Bors report.txt");
    const std::string kayReport = folder.folder().file("Kay report.txt");
    JoiningGame bors(kCallingFromElsewhereTest, hostPort, borsReport);
    JoiningGame kay(kCallingFromElsewhereTest, hostPort, kayReport,
                    {{kCallerSourceVariable, "127.0.0.3"}, {kCallerNameVariable, "Kay"}});
    ASSERT_TRUE(support::RunEventsUntil([&] { return !bors.running() && !kay.running(); }, 60s))
        << bors.output() << "\n"
        << kay.output();
    for (const std::string& report : {borsReport, kayReport}) {
        if (ReportLines(report) == std::vector<std::string>{kNoSecondAddress}) {
            GTEST_SKIP() << kNoSecondAddress;
        }
        ASSERT_EQ(ReportLines(report).size(), 2u) << bors.output() << "\n" << kay.output();
    }
    const auto hostLine = [game](const std::string& name, const std::string& address) {
        return game ? yrk::CallDuringGameOnHostLine(name, address)
                    : ">A call from " + name + " (" + address +
                          ") was not taken: the set-up under way is given up in ";
    };
    const std::string borsLine = hostLine("Bors", "127.0.0.2");
    const std::string kayLine = hostLine("Kay", "127.0.0.3");
    support::RunEventsUntil([&] { return shown(borsLine) > 0 && shown(kayLine) > 0; }, 60s);
    EXPECT_EQ(shown(borsLine), 1) << net->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(shown(kayLine), 1) << net->memoMsg->toPlainText().toStdString();
    EXPECT_EQ(yrk::netPlay.NetState, state) << "the host goes on with its own joiner";
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "Gawain");
}

INSTANTIATE_TEST_SUITE_P(DuringASetUpAndAGame, CallFromAnotherMachine, ::testing::Bool());

// Run only by the tests above: through a hop that makes its calls come from another loopback
// address (127.0.0.2 unless the source variable names one), calls the host as Bors (or the name
// of the name variable), twice, and writes for each call the lines shown after it, once one
// tells how it went.
TEST_F(WholeBattle, DISABLED_CallsTwiceFromAnotherMachine) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the test above";
    const char* source = std::getenv(kCallerSourceVariable);
    const char* name = std::getenv(kCallerNameVariable);
    std::ofstream report(reportPath);
    support::AddressRelay elsewhere(std::stoi(hostPort), source != nullptr ? source : "127.0.0.2");
    if (elsewhere.port() == 0 || !elsewhere.sourceUsable()) {
        report << kNoSecondAddress << "\n";
        return;
    }
    ReportAnswerer answerer;
    yrk::netPlay.port = 0;
    main->MM_ContactGameHost->trigger();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    net->edtNam->setText(name != nullptr ? name : "Bors");
    net->edtPeerIP->setText(QString("127.0.0.1:%1").arg(elsewhere.port()));
    const auto linesAfterTheCall = [net] {
        const QStringList lines = net->memoMsg->toPlainText().split('\n');
        const qsizetype call = lines.lastIndexOf("Trying to connect, Please wait...");
        return call < 0 ? QStringList() : lines.mid(call + 1);
    };
    for (int call = 0; call < 2; ++call) {
        QTest::mouseClick(net->btnSend, Qt::LeftButton);
        support::RunEventsUntil(
            [&] { return !linesAfterTheCall().isEmpty() && net->btnSend->isEnabled(); }, 45s);
        report << linesAfterTheCall().join(" | ").toStdString() << "\n";
    }
    EXPECT_EQ(yrk::netPlay.NetState, 1) << "no game was set up";
}

constexpr const char* kNoBattleJoinerTest = "WholeBattle.DISABLED_CallsTheHostWithoutItsBattle";

// A joiner whose scenarios folder lacks the host's battle: the set-up ends at once on both
// machines, long before its time, and each is told why, the battle named by its file.
TEST_F(WholeBattle, AJoinerWithoutTheHostsBattleEndsTheSetUpAtOnceAndBothAreToldWhy) {
    const int hostPort = hostListening();
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const std::string reportPath = folder.folder().file("caller report.txt");
    const auto shown = [net](const std::string& line) {
        return net->memoMsg->toPlainText().contains(QString::fromStdString(line));
    };
    const std::string battle = yrk::scenarioFileName;
    JoiningGame joiner(kNoBattleJoinerTest, hostPort, reportPath);
    // At once: before the set-up would have been given up for lack of a start.
    ASSERT_TRUE(support::RunEventsUntil(
        [&] { return shown(yrk::NoBattleOnHostLine(battle, true)) || shown(yrk::kJoinerLateLine); },
        90s))
        << net->memoMsg->toPlainText().toStdString() << "\n"
        << joiner.output();
    ASSERT_TRUE(shown(yrk::NoBattleOnHostLine(battle, true)))
        << net->memoMsg->toPlainText().toStdString();
    EXPECT_FALSE(shown(yrk::kJoinerLateLine)) << "told before the set-up's time was up";
    EXPECT_EQ(yrk::netPlay.NetState, 1) << "a new call can be taken";
    EXPECT_EQ(net->edtPeerNam->text().toStdString(), "?");
    EXPECT_TRUE(net->memoMsg->toPlainText().endsWith("Waiting for the knave, I mean opponent..."));
    ASSERT_TRUE(support::RunEventsUntil([&] { return !joiner.running(); }, 60s)) << joiner.output();
    const std::vector<std::string> told = ReportLines(reportPath);
    ASSERT_EQ(told.size(), 1u) << joiner.output();
    EXPECT_EQ(told[0], yrk::NoBattleOnJoinerLine(battle, true));
    EXPECT_EQ(joiner.process.exitCode(), 0) << joiner.output();
}

// Run only by the test above: a joiner whose scenarios folder lacks the host's battle calls the
// host and writes the first line that tells how the call went.
TEST_F(WholeBattle, DISABLED_CallsTheHostWithoutItsBattle) {
    const char* hostPort = std::getenv(kHostPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(hostPort != nullptr && reportPath != nullptr) << "started by the test above";
    ReportAnswerer answerer;
    yrk::scenariosFolder = folder.folder().file("no scenarios/");
    callAsGawain(hostPort);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    const auto last = [net] {
        return net->memoMsg->toPlainText().split('\n').last().toStdString();
    };
    support::RunEventsUntil([&] { return last().rfind(">", 0) == 0; }, 60s);
    std::ofstream(reportPath) << last() << "\n";
    EXPECT_TRUE(answerer.messages.empty()) << answerer.messages.front();
}

TEST_F(WholeBattle, APlayByEmailGameGoesThroughItsSavedFilesSegmentBySegment) {
    support::ScriptedGameFileDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(beginPlayByEmailAgainstTheComputer());
    ReportAnswerer answerer;
    std::vector<std::pair<int, int>> clock;
    for (int segment = 0; segment < 4; ++segment) {
        SCOPED_TRACE(segment);
        const int side = yrk::ActiveSide;
        const std::string file =
            folder.folder().file("saved games/pbem" + std::to_string(segment) + ".ypbm");
        dialogs.answers.push_back(file);
        main->SB_EndTrn->click();
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(yrk::gameSettings.BattleState, -1) << "suspended until the file is loaded";
        answerer.checkUnitsAndHexes("saved segment " + std::to_string(segment));

        dialogs.answers.push_back(file);
        main->MM_LoadPBEMClick();
        EXPECT_EQ(yrk::gameSettings.BattleState, 1);
        EXPECT_NE(yrk::ActiveSide, side) << "the other side moves next";
        answerer.checkUnitsAndHexes("loaded segment " + std::to_string(segment));
        clock.emplace_back(yrk::CurrentTurn, yrk::TurnSegment);
    }
    EXPECT_EQ(clock, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 2}, {3, 1}}));
    ASSERT_EQ(answerer.messages.size(), 4u);
    EXPECT_EQ(answerer.messages[0], "Yarrowick PBEM battle saved (pbem0.ypbm).");
    EXPECT_EQ(answerer.turnReports, 4) << "each load shows the turn report";
    EXPECT_TRUE(answerer.firstDisagreement.empty())
        << "units and hexes disagree: " << answerer.firstDisagreement;
}

// The text of the widget at each of its paints.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QPlainTextEdit* memo) : m_memo(memo) {
        memo->viewport()->installEventFilter(this);
    }
    QString last;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            last = m_memo->toPlainText();
        }
        return false;
    }

private:
    QPlainTextEdit* m_memo;
};

TEST_F(WholeBattle, TheActionLogShowsTheComputersMovesAsTheyComeAndKeepsThemUntilTheNextOrder) {
    struct PreferencesBack {
        int delay = yrk::messageDelay;
        int shown = yrk::showActionLog;
        ~PreferencesBack() {
            yrk::messageDelay = delay;
            yrk::showActionLog = shown;
        }
    } back;
    yrk::showActionLog = 1;
    yrk::messageDelay = 1;
    yrk::TActionLog* log = yrk::Forms().ActionLog;
    PaintedTexts paints(log->Memo);
    ReportAnswerer answerer;
    int pauses = 0;
    std::vector<std::string> unpainted;
    QString computerLine;
    yrk::DelayScope waits([&](int) {
        if (yrk::aiTurnState.aiRunning == 0 || !log->isVisible()) {
            return;
        }
        ++pauses;
        const QString text = log->Memo->toPlainText();
        if (paints.last != text && unpainted.size() < 3) {
            unpainted.push_back(text.section('\n', -1).toStdString());
        }
        if (!text.isEmpty()) {
            computerLine = text.section('\n', -1);
        }
    });
    ASSERT_EQ(beginThroughTheDialog(-1, [](yrk::TNewGame& d) { d.CmpSideB->click(); }), 1);
    if (pauses == 0) {
        main->SB_EndTrn->click();
    }
    ASSERT_GT(pauses, 5) << "the computer's segment pauses at its messages with the log shown";
    EXPECT_TRUE(unpainted.empty())
        << "lines not painted while the computer plays, e.g. \"" << unpainted.front() << "\"";
    ASSERT_EQ(yrk::ActiveSide, 1) << "the player's segment has begun";
    ASSERT_FALSE(computerLine.isEmpty());
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->Memo->toPlainText().contains(computerLine))
        << "the computer's lines stay until the player's first order: "
        << computerLine.toStdString() << " / " << log->Memo->toPlainText().toStdString();

    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    main->SB_Facing->click();
    const QString afterOrder = log->Memo->toPlainText();
    EXPECT_FALSE(afterOrder.contains(computerLine)) << afterOrder.toStdString();
    EXPECT_TRUE(afterOrder.endsWith(" Changes Facing")) << afterOrder.toStdString();
    EXPECT_TRUE(afterOrder.startsWith("Initiative: ")) << "the segment's own turn lines stay";
}

}  // namespace
