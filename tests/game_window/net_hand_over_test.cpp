#include "game_window/main_form.h"

#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "game_window/game_forms.h"
#include "game_window/net_play_window.h"
#include "battle/state/map_display.h"
#include "tests/support/game_window/modal_script.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/tcp.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/core/throttling_proxy.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/event_loop.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"
#include "turns/netplay/net_timing.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Every net time limit is shortened by this much and the link made as much faster, so that a
// hand-over that takes a minute at the real rate takes seconds.
constexpr int kTimeScale = 16;

// The largest stock battle handed over from this machine to its own server, which awaits the
// opponent's file from the loopback, through a proxy that slows the link.
class SlowLinkHandOver : public ::testing::Test {
protected:
    SlowLinkHandOver() : folder(YRK_PROGRAM_DIR) {
        yrk::gameRecentList.clear();
        yrk::savedGamesList.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
        main.reset(yrk::CreateGameForms());
        main->resize(400, 300);
        EXPECT_EQ(main->StartScenario(platform::ProgramPath("scenarios/Vale of Carrow 1461.yrk")),
                  1);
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
    ~SlowLinkHandOver() override {
        yrk::StopNetConnections();
        main.reset();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
    }

    // Sends the written hand-over file through the proxy; the outcome as the sender is told it.
    yrk::NetSendResult handOverThrough(const support::ThrottlingProxy& proxy) {
        yrk::NetSendResult told;
        bool done = false;
        EXPECT_EQ(yrk::SendFileMessage({"127.0.0.1", proxy.port(), yrk::NetWire::Answered},
                                       yrk::netPlay.lastFilePath,
                                       [&](const yrk::NetSendResult& r) {
                                           told = r;
                                           done = true;
                                       }),
                  1);
        // As the window's timer does: outcomes told, the sent share of the battle shown.
        support::RunEventsUntil([&] { return done; }, 30s, [] {
            yrk::netSendQueue().runFinished();
            yrk::ShowHandOverProgress(*yrk::Forms().TCPNetPlay);
        });
        EXPECT_TRUE(done) << "the sender was told nothing";
        return told;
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
    yrk::NetTimeScaleScope fast{kTimeScale};
    std::vector<std::uint8_t> sent;
    std::vector<std::string> battle;
};

TEST_F(SlowLinkHandOver, TheLargestBattleArrivesWholeOnASlowLinkAndTheSenderIsToldSo) {
    ASSERT_GT(sent.size(), 400u * 1000u) << "the largest hand-over file";
    for (const long kibPerSecond : {8L, 20L}) {
        SCOPED_TRACE(std::to_string(kibPerSecond) + " KiB/s");
        std::vector<std::uint8_t> scrambled(sent.size(), 0);
        ASSERT_TRUE(platform::WriteFileSafely(yrk::NetGameFilePath(), scrambled));
        ASSERT_TRUE(platform::WriteFileSafely(yrk::netPlay.lastFilePath, sent));
        const support::ThrottlingProxy proxy(yrk::gameServer().port(),
                                             kibPerSecond * 1024 * kTimeScale);
        ASSERT_GT(proxy.port(), 0);
        const auto began = std::chrono::steady_clock::now();
        const yrk::NetSendResult told = handOverThrough(proxy);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_TRUE(told.delivered) << "told after " << seconds << " s";
        EXPECT_GT(seconds * kTimeScale, 10.0) << "slower than the sender's wait for one answer";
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
        ASSERT_EQ(sent.size(), 3u) << lines;
        EXPECT_TRUE(sent[0] >= 25 && sent[1] >= 50 && sent[2] >= 75 && sent[2] < 100) << lines;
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
    const support::ThrottlingProxy proxy(yrk::gameServer().port(), 20L * 1024 * kTimeScale,
                                         100 * 1024);
    const auto began = std::chrono::steady_clock::now();
    const yrk::NetSendResult told = handOverThrough(proxy);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(told.delivered);
    EXPECT_LT(seconds, 10.0) << "cut once nothing came for a while, not at the end of the file";
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(platform::ReadWholeFile(yrk::NetGameFilePath(), kept));
    EXPECT_TRUE(kept == sent) << "the previous file stays";
    EXPECT_TRUE(queued().empty());
    const std::string lines = shownLines();
    EXPECT_NE(lines.find("> The battle did not arrive whole; it was not taken."), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("> Done "), std::string::npos) << lines;
}

// A net game this machine hosts, under way: the opponent "Gawain" at the loopback.
class OpponentLeaves : public ::testing::Test {
protected:
    OpponentLeaves() : folder(YRK_PROGRAM_DIR) {
        yrk::gameRecentList.clear();
        yrk::savedGamesList.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
        main.reset(yrk::CreateGameForms());
        yrk::netPlay.port = 0;  // the window listens on a free port of its own
        main->resize(400, 300);
        main->show();
        EXPECT_EQ(main->StartScenario(platform::ProgramPath("scenarios/Ashford Crossing 1327.yrk")),
                  1);
        yrk::netPlay.isHost = 1;
        net = yrk::Forms().TCPNetPlay;
        net->show();
        yrk::netPlay.NetState = 3;
        yrk::netPlay.ownSide = 1;
        yrk::netPlay.peerName = "Gawain";
        yrk::SetOpponent("127.0.0.1", yrk::NetWire::Answered);
    }
    ~OpponentLeaves() override {
        main.reset();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
    }

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    yrk::TTCPNetPlay* net = nullptr;
};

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

}  // namespace
