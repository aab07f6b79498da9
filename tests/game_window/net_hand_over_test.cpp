#include "game_window/main_form.h"

#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "game_window/game_forms.h"
#include "game_window/net_play_window.h"
#include "game_window/delay.h"
#include "game_window/turn_message.h"
#include "game_window/victory_screen.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "battle/state/map_display.h"
#include "tests/support/game_window/modal_script.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/tcp.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/core/throttling_proxy.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/event_loop.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The game's forms, fresh, over the stock battle of the file; the NetPlay window is to listen
// on a port of its own.
std::unique_ptr<yrk::TMainForm> GameWindowOver(const std::string& scenario) {
    yrk::gameRecentList.clear();
    yrk::savedGamesList.clear();
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::netPlay = yrk::net_play_struct();
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    yrk::netPlay.port = 0;
    main->resize(400, 300);
    yrk::scenarioFileName = scenario;
    EXPECT_EQ(main->StartScenario(platform::ProgramPath("scenarios/" + scenario)), 1);
    return main;
}

// The game's forms gone, and the settings and the net game they had.
void CloseGameWindow(std::unique_ptr<yrk::TMainForm>& main) {
    yrk::StopNetConnections();
    main.reset();
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::netPlay = yrk::net_play_struct();
    yrk::scenarioFileName.clear();
    yrk::currentGamePath.clear();
}

// The largest stock battle handed over from this machine to its own server, which awaits the
// opponent's file from the loopback, through a proxy that slows the link.
class SlowLinkHandOver : public ::testing::Test {
protected:
    SlowLinkHandOver() : folder(YRK_PROGRAM_DIR), main(GameWindowOver("Vale of Carrow 1461.yrk")) {
        // This machine waits while the opponent at the loopback moves.
        yrk::netPlay.isHost = 1;
        yrk::netPlay.NetState = 3;
        yrk::netPlay.ownSide = 1;
        yrk::ActiveSide = 2;
        yrk::SetOpponent("127.0.0.1", yrk::NetWire::Answered);
        EXPECT_TRUE(yrk::StartListening("0"));
        yrk::RefreshAwaitedFile();
        EXPECT_EQ(main->SaveGame(2), 1);
        EXPECT_TRUE(platform::ReadWholeFile(yrk::netPlay.lastFilePath, sent));
        battle = support::BattleStateLines();
    }
    ~SlowLinkHandOver() override { CloseGameWindow(main); }

    // Sends the written hand-over file through the proxy; told holds the outcome once done.
    void handOverThrough(const support::ThrottlingProxy& proxy) {
        EXPECT_EQ(yrk::SendFileMessage({"127.0.0.1", proxy.port(), yrk::NetWire::Answered},
                                       yrk::netPlay.lastFilePath,
                                       [this](const yrk::NetSendResult& r) {
                                           told = r;
                                           done = true;
                                       }),
                  1);
    }
    // As the window's timer does (outcomes told, the sent share of the battle shown) until
    // finished() holds; while stepping, the clock moves a second on each time the sender, the
    // receiver and the link's two ways have done what they could.
    bool runUntil(const std::function<bool()>& finished, bool stepping) {
        return support::RunEventsUntil(finished, 60s, [&] {
            yrk::netSendQueue().runFinished();
            yrk::ShowHandOverProgress(*yrk::Forms().TCPNetPlay);
            if (stepping && !finished() && clock.settle(4, 500ms, finished)) {
                clock.advanceBy(1000);
            }
        });
    }
    static std::vector<yrk::net_play_data_struct> queued() {
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        return yrk::netPlay.netMessageQueue;
    }
    // The lines the receiver showed, once its timer took them (the file itself is not played,
    // as it is this machine's segment again).
    std::string shownLines() {
        yrk::ActiveSide = yrk::netPlay.ownSide;
        yrk::NetTimerTick();
        return yrk::Forms().TCPNetPlay->memoMsg->toPlainText().toStdString();
    }

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    platform::DrivenClockScope clock;
    std::vector<std::uint8_t> sent;
    std::vector<std::string> battle;
    yrk::NetSendResult told;
    bool done = false;
};

// On a link that takes in only what it passes on the sender sees the receiver take each quarter;
// a link that ends TCP (a port forward, a relay) takes the battle at once and passes it on
// slowly, and there the receiver's word that it is still arriving keeps the sender waiting.
TEST_F(SlowLinkHandOver, TheLargestBattleArrivesWholeOnASlowLinkAndTheSenderIsToldSo) {
    ASSERT_GT(sent.size(), 400u * 1000u) << "the largest hand-over file";
    using Intake = support::ThrottlingProxy::Intake;
    struct Case {
        long kibPerSecond;
        Intake intake;
    };
    for (const Case c : {Case{8, Intake::Paced}, Case{20, Intake::Paced},
                         Case{8, Intake::Buffering}, Case{20, Intake::Buffering}}) {
        const bool paced = c.intake == Intake::Paced;
        SCOPED_TRACE(std::to_string(c.kibPerSecond) + " KiB/s" + (paced ? "" : ", buffering"));
        std::vector<std::uint8_t> scrambled(sent.size(), 0);
        ASSERT_TRUE(platform::WriteFileSafely(yrk::NetGameFilePath(), scrambled));
        ASSERT_TRUE(platform::WriteFileSafely(yrk::netPlay.lastFilePath, sent));
        const support::ThrottlingProxy proxy(yrk::gameServer().port(), c.kibPerSecond * 1024,
                                             c.intake);
        ASSERT_GT(proxy.port(), 0);
        const long long began = clock.nowMs();
        done = false;
        handOverThrough(proxy);
        ASSERT_TRUE(runUntil([&] { return done; }, true)) << "the sender was told nothing";
        const long long took = clock.nowMs() - began;
        EXPECT_TRUE(told.delivered) << "told after " << took << " ms";
        EXPECT_GT(took, yrk::kNetAcknowledgeTimeoutMs)
            << "slower than the sender's wait for one answer";
        std::vector<std::uint8_t> received;
        ASSERT_TRUE(platform::ReadWholeFile(yrk::NetGameFilePath(), received));
        EXPECT_TRUE(received == sent) << "the receiver holds the file sent";
        const auto elements = queued();
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].msgType, yrk::NetMsgFile);
        const std::string lines = shownLines();
        for (const char* line :
             {"> File to create ", "> Received 25% of the battle", "> Received 50% of the battle",
              "> Received 75% of the battle", "> Done "}) {
            EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << lines;
        }
        // The sender says each quarter the receiver has taken, as it finds it.
        std::vector<int> sent;
        std::istringstream shown(lines);
        for (std::string line; std::getline(shown, line);) {
            if (line.rfind("> Sent ", 0) == 0) {
                sent.push_back(std::stoi(line.substr(7)));
            }
        }
        if (paced) {
            ASSERT_EQ(sent.size(), 3u) << lines;
            EXPECT_TRUE(sent[0] >= 25 && sent[1] >= 50 && sent[2] >= 75 && sent[2] < 100) << lines;
        }
        yrk::ActiveSide = 2;
        yrk::RefreshAwaitedFile();
        yrk::Forms().TCPNetPlay->ClearMessages();
        yrk::ClearNetQueue();
    }
    ASSERT_TRUE(yrk::RestoreGameFile(yrk::savedGameNet));
    EXPECT_TRUE(support::SameBattle(battle, support::BattleStateLines()))
        << "both machines hold one battle";
}

TEST_F(SlowLinkHandOver, AFileThatStopsComingIsCutAndTheSenderToldItWasNotHandedOver) {
    constexpr long kStallAfterBytes = 100 * 1024;
    const support::ThrottlingProxy proxy(yrk::gameServer().port(), 20L * 1024, kStallAfterBytes);
    const long long began = clock.nowMs();
    handOverThrough(proxy);
    ASSERT_TRUE(runUntil([&] { return done || proxy.forwarded() == kStallAfterBytes; }, true));
    ASSERT_FALSE(done) << "told before the link stopped";
    // The receiver has taken the last bytes that came, now: it waits for more until the stall
    // limit, and not a moment longer.
    ASSERT_TRUE(clock.settle(4));
    const long long cutAt = clock.nowMs() + yrk::kNetFileStallMs;
    EXPECT_TRUE(clock.awaitWaitUntil(cutAt)) << "the receiver waits until then";
    clock.advanceTo(cutAt - 1);
    const auto toldNow = [&] {
        yrk::netSendQueue().runFinished();
        return done;
    };
    clock.settle(4, 60s, toldNow);
    EXPECT_FALSE(toldNow()) << "cut before the stall limit";
    clock.advanceTo(cutAt);
    ASSERT_TRUE(runUntil([&] { return done; }, false)) << "the sender was told nothing";
    EXPECT_FALSE(told.delivered);
    // Uncut, the sender would wait until the longest time an honest receiver may take for it.
    EXPECT_LT(cutAt - began, yrk::NetFileAnswerLimitMs(sent.size()) / 2)
        << "cut once nothing came for a while, not at the end of the file";
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(platform::ReadWholeFile(yrk::NetGameFilePath(), kept));
    EXPECT_TRUE(kept == sent) << "the previous file stays";
    EXPECT_TRUE(queued().empty());
    const std::string lines = shownLines();
    EXPECT_NE(lines.find("> The battle did not arrive whole; it was not taken."), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("> Done "), std::string::npos) << lines;
}

// A net game this machine hosts over the small stock battle and plays West in, under way: the
// opponent "Gawain" at the loopback, the NetPlay window shown and its timer running.
class HostedNetGame : public ::testing::Test {
protected:
    HostedNetGame() : folder(YRK_PROGRAM_DIR), main(GameWindowOver("Ashford Crossing 1327.yrk")) {
        main->show();
        yrk::netPlay.isHost = 1;
        net = yrk::Forms().TCPNetPlay;
        net->show();
        yrk::netPlay.NetState = 3;
        yrk::netPlay.ownSide = 1;
        yrk::netPlay.peerName = "Gawain";
        yrk::SetOpponent("127.0.0.1", yrk::NetWire::Answered);
    }
    ~HostedNetGame() override { CloseGameWindow(main); }

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    yrk::TTCPNetPlay* net = nullptr;
};

class OpponentLeaves : public HostedNetGame {};

TEST_F(OpponentLeaves, TheLeaveNamesTheOpponentAndThisMachineKeepsItsBattle) {
    for (const char* notice :
         {"YRK007 the knave, has left the game.", "YRK007Gawain the knave, has left the game."}) {
        SCOPED_TRACE(notice);
        if (!net->isVisible()) {
            net->show();
            yrk::netPlay.NetState = 3;
            yrk::netPlay.peerName = "Gawain";
            yrk::SetOpponent("127.0.0.1", yrk::NetWire::Answered);
        }
        const std::vector<std::string> battle = support::BattleStateLines();
        {
            const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
            yrk::net_play_data_struct leave;
            leave.msgType = yrk::NetMsgText;
            leave.msgText = notice;
            leave.senderIP = "127.0.0.1";
            leave.msgState = yrk::NetMsgReady;
            yrk::netPlay.netMessageQueue.push_back(leave);
        }
        support::ModalScript script;
        script.click("btnYes");
        net->msgTimerTimer();
        EXPECT_EQ(script.texts, std::vector<std::string>{"Gawain the knave, has left the game."});
        EXPECT_FALSE(net->isVisible());
        EXPECT_EQ(yrk::netPlay.NetState, 0);
        EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1) << "the battle stays";
        EXPECT_TRUE(support::SameBattle(battle, support::BattleStateLines()));
        EXPECT_TRUE(main->MM_SaveGameAs->isEnabled()) << "and can be saved";
        EXPECT_TRUE(main->MM_LoadGame->isEnabled());
    }
}

// The hosted net game against an answering opponent's game on the loopback whose received
// messages are kept (its game file lands where this machine's received one would). The turn
// messages are read on, the victory screen is held for a second as a person reads it, and the
// battle is noted as it stands at each of its hand-overs.
class HandOverToTheOpponent : public HostedNetGame {
protected:
    static constexpr const char* kToken = "c0ffee00c0ffee00";

    HandOverToTheOpponent() {
        EXPECT_TRUE(opponent.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            yrk::ReadNetMessage(
                c,
                [] {
                    return yrk::NetFileSender{"127.0.0.1", yrk::NetWire::Answered, kToken};
                },
                [this](const yrk::NetReadResult& read) {
                    std::unique_lock<std::mutex> lock(mutex);
                    taken.push_back(read.element);
                    // A game file's answer waits while answers are held (a generous cap).
                    answerReleased.wait_for(lock, 60s, [&] {
                        return !holdFileAnswers || read.element.msgType != yrk::NetMsgFile;
                    });
                    return true;
                });
        }));
        yrk::netPlay.peerPort = opponent.port();
        yrk::netPlay.eventPauseMs = 0;
        yrk::SetGameToken(kToken);
        yrk::gameSettings.ComputerSides = 3;
    }
    ~HandOverToTheOpponent() override {
        releaseFileAnswers();
        CloseGameWindow(main);
        opponent.stop();
    }

    // The opponent answers the game files it holds, and the next ones at once.
    void releaseFileAnswers() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            holdFileAnswers = false;
        }
        answerReleased.notify_all();
    }

    // The East units still to come that arrive in the turn.
    static std::vector<int> eastArrivals(int turn) {
        std::vector<int> arriving;
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            const yrk::unit_struct& u = yrk::UnitAt(unit);
            if (u.side == 2 && u.status < 0 && u.activationTurn == turn) {
                arriving.push_back(unit);
            }
        }
        return arriving;
    }

    // This machine's segment at the turn and segment, ended by a click on End Turn. The battle as
    // it stood before is kept as the battle the opponent's machine holds while it waits.
    void endOwnSegment(int turn, int segment) {
        yrk::CurrentTurn = turn;
        yrk::TurnSegment = segment;
        yrk::ActiveSide = yrk::netPlay.ownSide;
        ASSERT_TRUE(yrk::SaveGameFile(opponentsBattle));
        main->EnableTurnButtons(1);
        ASSERT_TRUE(main->SB_EndTrn->isEnabled());
        QTest::mouseClick(main->SB_EndTrn, Qt::LeftButton);
    }
    // The game files the opponent took whole.
    int filesTaken() {
        const std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(std::count_if(taken.begin(), taken.end(), [](const auto& e) {
            return e.msgType == yrk::NetMsgFile;
        }));
    }
    struct QuitResult {
        std::vector<int> shown;  // the progress the sending window showed, as it went
        QString label;
    };
    // The battle's last segment ended here and Exit chosen at once, the hand-over going through
    // a link that crawls at 2 KiB/s until the window that says it is sending shows, then
    // passes 24 KiB/s and, unless stallAfterBytes is -1, stops after that many bytes; the
    // player watches that window and may give up. The crawl keeps the hand-over on its way
    // however long the victory screen and Exit take on a loaded machine.
    QuitResult quitRightAfterTheLastHandOver(long stallAfterBytes, bool giveUp) {
        QuitResult result;
        readVictoryScreenUntil = [] { return true; };
        support::ThrottlingProxy link(opponent.port(), 2L * 1024, stallAfterBytes);
        yrk::netPlay.peerPort = link.port();
        endOwnSegment(yrk::LastTurn, 2);
        EXPECT_EQ(victoryScreens, 1);
        EXPECT_TRUE(yrk::netSendQueue().sending()) << "the last hand-over is still on its way";
        const support::ModalWatch sending([&](QWidget* modal) {
            auto* window = qobject_cast<QProgressDialog*>(modal);
            if (window == nullptr) {
                return;
            }
            link.setRate(24L * 1024);
            result.shown.push_back(window->value());
            result.label = window->labelText();
            if (!giveUp) {
                // Looked at again once it has moved on (a stuck link never moves it).
                support::RunEventsUntil(
                    [&] { return !window->isVisible() || window->value() > result.shown.front(); },
                    60s);
                result.shown.push_back(window->value());
            }
            if (giveUp) {
                window->findChild<QPushButton*>()->click();
            }
        });
        main->MM_Exit->trigger();
        return result;
    }
    // This machine becomes the opponent's, holding the battle that machine held while it waited:
    // it takes the game file the opponent took, with random draws of its own, as that machine
    // takes it.
    void takeTheHandOverAsTheOpponent(unsigned seed) {
        yrk::currentGamePath = opponentsBattle;
        ASSERT_TRUE(yrk::RestoreGameFile(yrk::savedGameUserFile));
        platform::SeedRandom(seed);
        yrk::netPlay.ownSide = 2;
        yrk::gameSettings.BattleState = 1;
        main->EnterOpponentSegment();
        yrk::HandleOpponentSegmentEnd();
    }

    yrk::DelayScope noWaits{[](int) {}};
    const std::string opponentsBattle = folder.folder().file("saved games/waiting.ygme");
    platform::TcpServer opponent;
    std::mutex mutex;
    std::condition_variable answerReleased;
    bool holdFileAnswers = false;  // under mutex: the opponent takes a game file but answers later
    std::vector<yrk::net_play_data_struct> taken;
    std::vector<std::vector<std::string>> handOvers;
    yrk::NetBattleWatchScope watch{[this] { handOvers.push_back(support::BattleStateLines()); }};
    int victoryScreens = 0;
    std::vector<std::string> atVictoryScreen;
    // How long the victory screen is read: as the window's timer tells the hand-over's outcome,
    // until it has come.
    std::function<bool()> readVictoryScreenUntil = [] { return yrk::netSendQueue().idle(); };
    // What happens while a window of the text is open, before it is answered.
    std::map<std::string, std::function<void()>> beforeAnswering;
    support::ModalWatch answers{[this](QWidget* modal) {
        if (auto* victory = qobject_cast<yrk::TVictoryScrn*>(modal)) {
            ++victoryScreens;
            atVictoryScreen = support::BattleStateLines();
            EXPECT_TRUE(support::RunEventsUntil(readVictoryScreenUntil, 60s))
                << "the victory screen was read until the hand-over's outcome came";
            victory->done(1);
            return;
        }
        if (const auto meanwhile = beforeAnswering.find(support::ModalText(modal));
            meanwhile != beforeAnswering.end()) {
            meanwhile->second();
        }
        support::AnswerReadingOn(modal);
    }};
};

// The battle the waiting machine holds once its segment is handed over is the battle the
// opponent's machine begins its segment with, also where units of the side to move rest and
// gain morale by a roll: the roll is made once.
TEST_F(HandOverToTheOpponent, TheWaitingMachineHoldsTheBattleTheOpponentBeginsItsSegmentWith) {
    int resting = 0;
    for (yrk::unit_struct& u : yrk::unitList) {
        if (u.side == 2 && u.status > 0) {
            u.fatigue = 2;
            u.morale = std::max(1, u.morale - 5);
            ++resting;
        }
    }
    ASSERT_GT(resting, 3);
    platform::SeedRandom(11u);
    endOwnSegment(2, 1);
    ASSERT_TRUE(support::RunEventsUntil([&] { return !handOvers.empty(); }, 60s))
        << "the hand-over was not delivered";
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 1);
    ASSERT_EQ(filesTaken(), 1);

    takeTheHandOverAsTheOpponent(97u);
    ASSERT_EQ(handOvers.size(), 2u) << "the opponent's segment has begun";
    EXPECT_TRUE(support::SameBattle(handOvers[0], handOvers[1]));
}

// A battle that ends in a segment played by hand changes no more, while its victory screen is
// read, when the outcome of its last hand-over comes; it is the battle the opponent ends.
TEST_F(HandOverToTheOpponent, ABattleEndedByEndTurnChangesNoMoreWhileItsVictoryScreenIsRead) {
    platform::SeedRandom(12u);
    endOwnSegment(yrk::LastTurn, 2);
    ASSERT_EQ(victoryScreens, 1);
    EXPECT_EQ(filesTaken(), 1) << "delivered while the victory screen was read";
    EXPECT_EQ(yrk::gameSettings.BattleState, 0);
    const std::vector<std::string> ended = support::BattleStateLines();
    ASSERT_TRUE(support::RunEventsUntil([] { return yrk::netSendQueue().idle(); }, 60s));
    EXPECT_TRUE(support::SameBattle(ended, support::BattleStateLines()))
        << "nothing changes the finished battle later";

    takeTheHandOverAsTheOpponent(98u);
    EXPECT_EQ(victoryScreens, 2);
    EXPECT_TRUE(support::SameBattle(ended, support::BattleStateLines()))
        << "the opponent ends the same battle";
}

// An army that breaks as this machine's segment ends breaks once, with the draws made here, and
// the opponent ends the battle as it ended here.
TEST_F(HandOverToTheOpponent, AnArmyThatBreaksAtTheHandOverBreaksOnceForBothMachines) {
    yrk::gameSettings.breakPoint[2] = 70;
    for (yrk::unit_struct& u : yrk::unitList) {
        if (u.side == 2 && u.status > 0) {
            u.morale = 60;
        }
    }
    platform::SeedRandom(13u);
    endOwnSegment(2, 1);
    ASSERT_EQ(victoryScreens, 1) << "the East army broke";
    const std::vector<std::string> ended = support::BattleStateLines();
    takeTheHandOverAsTheOpponent(99u);
    EXPECT_EQ(victoryScreens, 2);
    EXPECT_TRUE(support::SameBattle(ended, support::BattleStateLines()));
}

// After a segment that the computer played for this side and handed over, this machine waits:
// End Turn and Replay Turn are off, as buttons and in the Battle menu.
TEST_F(HandOverToTheOpponent, AfterASegmentTheComputerPlayedForThisSideTheTurnCommandsAreOff) {
    yrk::CurrentTurn = 2;
    yrk::TurnSegment = 1;
    yrk::ActiveSide = 1;
    yrk::gameSettings.ComputerSides = 1;  // the file brings the opponent's setting along
    ASSERT_TRUE(yrk::SaveGameFile(yrk::NetGameFilePath()));
    main->EnterOpponentSegment();
    yrk::HandleOpponentSegmentEnd();
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1) << "the computer's segment was handed over";
    EXPECT_EQ(yrk::ActiveSide, 2);
    for (QObject* command : std::initializer_list<QObject*>{main->SB_EndTrn, main->SB_Replay,
                                                            main->MM_EndTrn, main->MM_Replay}) {
        const bool on = command->property("enabled").toBool();
        EXPECT_FALSE(on) << command->objectName().toStdString();
    }
}

// The opponent's reinforcements fall due at the start of the segment this machine hands over.
// While this machine waits, its saves write the battle as it was handed over, with them still to
// come: while the opponent's answer that it has the battle is still on its way (its segment's
// first events already here), and once that answer has come and their arrival is mirrored.
TEST_F(HandOverToTheOpponent, ASaveWhileWaitingHoldsTheOpponentsArrivalsAsHandedOver) {
    constexpr int kTurn = 5;
    const std::vector<int> arriving = eastArrivals(kTurn);
    ASSERT_FALSE(arriving.empty()) << "the battle brings East units on in turn " << kTurn;
    const auto saveAs = [&](const std::string& name) {
        support::ScriptedGameFileDialogs dialogs;
        const std::string path = folder.folder().file("saved games/" + name);
        dialogs.answers.push_back(path);
        main->MM_SaveGameAs->trigger();
        return path;
    };
    // The opponent's segment begins there: its reinforcements are announced and arrive.
    const auto mirror = [](int sequence, yrk::EventType type, int unit, int hex,
                           const std::string& text) {
        yrk::net_play_data_struct event;
        event.msgType = yrk::NetMsgEvent;
        event.msgInts = {sequence, static_cast<int>(type), unit, hex, 0, 0, 0, 0, -1, 0, 1};
        event.msgText = text;
        event.senderIP = "127.0.0.1";
        event.senderToken = kToken;
        event.msgState = yrk::NetMsgReady;
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        yrk::netPlay.netMessageQueue.push_back(event);
    };

    {
        const std::lock_guard<std::mutex> lock(mutex);
        holdFileAnswers = true;
    }
    platform::SeedRandom(14u);
    endOwnSegment(kTurn, 1);
    ASSERT_TRUE(support::RunEventsUntil([&] { return filesTaken() == 1; }, 60s))
        << "the opponent did not take the battle";
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    const std::string onItsWay = saveAs("on its way.ygme");
    mirror(0, yrk::EventType::Message, 0, 0, "Checking for reinforcements...");
    mirror(1, yrk::EventType::Reinforcements, arriving.front(),
           yrk::UnitAt(arriving.front()).hexIndex, "Reinforcements arrive!");
    net->msgTimerTimer();
    EXPECT_EQ(yrk::netPlay.expectedSequence, 0) << "the opponent's events wait for the answer";
    const std::string early = saveAs("events early.ygme");

    releaseFileAnswers();
    ASSERT_TRUE(support::RunEventsUntil([&] { return !handOvers.empty(); }, 60s))
        << "the hand-over was not delivered";
    ASSERT_TRUE(support::RunEventsUntil([] { return yrk::netPlay.expectedSequence == 2; }, 60s))
        << "the opponent's events were not played";
    for (int unit : arriving) {
        EXPECT_GT(yrk::UnitAt(unit).status, 0) << "unit " << unit << " arrived here";
    }
    const std::string mirrored = saveAs("mirrored.ygme");

    const std::vector<int> toCome(arriving.size(), yrk::statusNotArrived);
    for (const std::string& path : {onItsWay, early, mirrored}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(main->LoadSavedGame(path), 1);
        std::vector<int> statuses;
        for (int unit : arriving) {
            statuses.push_back(yrk::UnitAt(unit).status);
        }
        EXPECT_EQ(statuses, toCome) << "as handed over";
    }
}

// Leaving the game while this machine waits asks whether to save the battle. The opponent's game
// file that ends its segment (its reinforcements arrived, as mirrored here) comes in while the
// question is open and the message timer runs over it: the battle saved is the battle handed
// over, with those reinforcements still to come and the opponent's segment under way.
TEST_F(HandOverToTheOpponent, ASaveAskedOnLeavingWhileWaitingWritesTheBattleHandedOver) {
    constexpr int kTurn = 5;
    const std::vector<int> arriving = eastArrivals(kTurn);
    ASSERT_FALSE(arriving.empty()) << "the battle brings East units on in turn " << kTurn;
    const auto fromOpponent = [](yrk::net_play_data_struct element) {
        element.senderIP = "127.0.0.1";
        element.senderToken = kToken;
        element.msgState = yrk::NetMsgReady;
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        yrk::netPlay.netMessageQueue.push_back(element);
    };
    platform::SeedRandom(15u);
    endOwnSegment(kTurn, 1);
    ASSERT_TRUE(support::RunEventsUntil([&] { return !handOvers.empty(); }, 60s))
        << "the hand-over was not delivered";
    yrk::net_play_data_struct arrival;
    arrival.msgType = yrk::NetMsgEvent;
    arrival.msgInts = {0,
                       static_cast<int>(yrk::EventType::Reinforcements),
                       arriving.front(),
                       yrk::UnitAt(arriving.front()).hexIndex,
                       0,
                       0,
                       0,
                       0,
                       -1,
                       0,
                       1};
    arrival.msgText = "Reinforcements arrive!";
    fromOpponent(arrival);
    ASSERT_TRUE(support::RunEventsUntil([] { return yrk::netPlay.expectedSequence == 1; }, 60s))
        << "the opponent's arrival was not played";
    // The opponent's segment ends there, with the clock at this machine's next segment.
    yrk::CurrentTurn = kTurn + 1;
    yrk::TurnSegment = 1;
    yrk::ActiveSide = 1;
    ASSERT_TRUE(yrk::SaveGameFile(yrk::NetGameFilePath()));
    yrk::CurrentTurn = kTurn;
    yrk::TurnSegment = 2;
    yrk::ActiveSide = 2;

    bool asked = false;
    beforeAnswering["Save battle in progress?"] = [&] {
        asked = true;
        yrk::net_play_data_struct file;
        file.msgType = yrk::NetMsgFile;
        file.msgText = yrk::NetGameFilePath();
        fromOpponent(file);
        net->msgTimerTimer();
    };
    support::ScriptedGameFileDialogs dialogs;
    const std::string path = folder.folder().file("saved games/leaving.ygme");
    dialogs.answers.push_back(path);
    net->close();
    ASSERT_TRUE(asked);
    EXPECT_FALSE(net->isVisible());

    ASSERT_EQ(main->LoadSavedGame(path), 1);
    EXPECT_EQ(yrk::CurrentTurn, kTurn);
    EXPECT_EQ(yrk::TurnSegment, 2);
    std::vector<int> statuses;
    for (int unit : arriving) {
        statuses.push_back(yrk::UnitAt(unit).status);
    }
    EXPECT_EQ(statuses, std::vector<int>(arriving.size(), yrk::statusNotArrived))
        << "still to come, as handed over";
}

// Quitting right after the last hand-over, on a slow link: the program shows that it is
// sending, with the progress, and ends only once the battle went, unless the player gives up.
TEST_F(HandOverToTheOpponent, QuittingRightAfterTheLastHandOverWaitsUntilTheBattleWent) {
    const QuitResult quit = quitRightAfterTheLastHandOver(-1, false);
    EXPECT_FALSE(main->isVisible());
    ASSERT_FALSE(quit.shown.empty()) << "no window said that the battle was being sent";
    EXPECT_TRUE(quit.label.startsWith("Sending the battle to the opponent"))
        << quit.label.toStdString();
    EXPECT_GT(quit.shown.back(), quit.shown.front()) << "its progress";
    EXPECT_FALSE(yrk::netSendQueue().sending());
    EXPECT_EQ(filesTaken(), 1) << "the program ends once the battle has arrived";
}

TEST_F(HandOverToTheOpponent, QuittingWhileTheLastHandOverIsStuckEndsWhenThePlayerGivesUp) {
    const QuitResult quit = quitRightAfterTheLastHandOver(8 * 1024, true);
    EXPECT_FALSE(main->isVisible());
    ASSERT_FALSE(quit.shown.empty());
    EXPECT_FALSE(yrk::netSendQueue().sending()) << "the send is given up";
    EXPECT_EQ(filesTaken(), 0);
}

}  // namespace
