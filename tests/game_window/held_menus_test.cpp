#include "game_window/main_form.h"

#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "game_window/new_game.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/tcp.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/qt/event_loop.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_session.h"
#include "turns/netplay/net_send_queue.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Offered = std::vector<std::pair<std::string, bool>>;

// What the information bar shows: each of its lines and its progress bar, shown or not.
std::vector<std::string> InfoBarShows(const yrk::TMainForm& m) {
    std::vector<std::string> shown;
    for (const QWidget* part : m.InfoBar->findChildren<QWidget*>()) {
        std::string item = part->objectName().toStdString() + (part->isVisible() ? "" : " hidden");
        if (const auto* line = qobject_cast<const QLabel*>(part)) {
            item += " \"" + line->text().toStdString() + "\"";
        } else if (const auto* bar = qobject_cast<const QProgressBar*>(part)) {
            item += " at " + std::to_string(bar->value());
        }
        shown.push_back(item);
    }
    return shown;
}

// The game's window over the stock battles; the messages pause (each pause passes at once, and
// runs what the test asks for while the rules are at work).
class HeldMenus : public support::StockGameWindow {
protected:
    HeldMenus() : StockGameWindow(YRK_PROGRAM_DIR) {
        yrk::messageDelay = 1;
        main->resize(600, 400);
    }
    ~HeldMenus() override {
        yrk::messageDelay = m_kept[0];
        yrk::humanZoom = m_kept[1];
        yrk::aiDisplayZoom = m_kept[2];
    }

    // Ashford Crossing begun through the dialog, the computer playing East or neither side.
    void begin(bool computerEast) {
        support::ModalScript script;
        script.then([computerEast](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(0);
            (computerEast ? dialog->CmpSideB : dialog->CmpNone)->click();
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
    }

    // Each item of the menu as it is offered while the menu is open.
    static Offered shown(QMenu* menu) {
        Offered items;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isVisible()) {
                items.emplace_back(item->text().toStdString(), item->isEnabled());
            }
        }
        return items;
    }
    // The items of every menu as offered when it opens now.
    Offered offered() {
        Offered items;
        for (QMenu* menu : {main->MM_File, main->MM_Battle, main->MM_Army, main->MM_Display,
                            main->MM_Preferences, main->MM_Help}) {
            menu->popup(main->mapToGlobal(QPoint(10, 10)));
            for (const auto& item : shown(menu)) {
                items.push_back(item);
            }
            menu->hide();
        }
        return items;
    }

    yrk::TMainForm& m() { return *main; }

    // What End Turn pressed during the player's end-of-segment checks said, and whether with the
    // refusal sound; the segment is ended by a click on End Turn first.
    std::pair<std::string, bool> pressDuringTheEndChecks() {
        std::optional<std::pair<std::string, bool>> said;
        {
            const yrk::DelayScope pauses([&](int) {
                if (said || !m().RulesAtWork() ||
                    m().XTerPnl->text().toStdString().find("Checking for Berserk") ==
                        std::string::npos) {
                    return;
                }
                sounds.waves.clear();
                QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
                said.emplace(m().TerPnl->text().toStdString(),
                             !sounds.waves.empty() &&
                                 support::FileNameOf(sounds.waves.back().path) == "yrk013.wav");
            });
            QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        }
        EXPECT_TRUE(said) << "the end-of-segment checks paused";
        return said.value_or(std::pair<std::string, bool>{});
    }

private:
    std::vector<int> m_kept{yrk::messageDelay, yrk::humanZoom, yrk::aiDisplayZoom};
};

// The menus answer during a segment's start checks as they do while the computer moves: the
// rules are at work, and the same items are offered. So for the first segment of a battle, and
// for the player's segment that follows the computer's.
TEST_F(HeldMenus, TheMenusAnswerDuringASegmentsStartChecksAsWhileTheComputerMoves) {
    Offered whileComputing;
    std::vector<std::pair<std::string, Offered>> atChecks;
    const auto watch = [&](int) {
        const std::string status = m().XTerPnl->text().toStdString();
        const bool checks = status.find("Checking for leaderless") != std::string::npos ||
                            status.find("Checking to Rally") != std::string::npos;
        if (checks && yrk::aiTurnState.aiRunning == 0) {
            atChecks.emplace_back(status, m().RulesAtWork() ? offered() : Offered{});
        } else if (yrk::aiTurnState.aiRunning != 0 && whileComputing.empty()) {
            whileComputing = offered();
        }
    };
    {
        const yrk::DelayScope pauses(watch);
        ASSERT_NO_FATAL_FAILURE(begin(true));
    }
    const std::size_t firstSegment = atChecks.size();
    EXPECT_GT(firstSegment, 0u) << "the first segment's checks paused";
    {
        const yrk::DelayScope pauses(watch);
        m().SB_EndTrn->click();
    }
    ASSERT_FALSE(whileComputing.empty());
    ASSERT_GT(atChecks.size(), firstSegment) << "the checks of the segments after End Turn";
    for (const auto& [status, items] : atChecks) {
        EXPECT_EQ(items, whileComputing) << status;
    }
}

// End Turn pressed while the rules are at work (the start checks of the battle's first segment,
// the player's end-of-segment checks, the computer's segment, the start checks of the player's
// next segment) ends nothing, and the window says, with the refusal sound, when it can be
// pressed; once it can, it has the keys.
TEST_F(HeldMenus, EndTurnPressedWhileTheRulesWorkSaysWhenItCanBePressed) {
    struct Press {
        std::string when;
        std::string said;
        bool refused = false;
        std::pair<int, int> clock;
    };
    std::vector<Press> presses;
    const auto pressEndTurn = [&](int) {
        const std::string status = m().XTerPnl->text().toStdString();
        const bool checks = status.find("Checking") != std::string::npos;
        const bool computer = yrk::aiTurnState.aiRunning != 0;
        const std::string when = computer ? "the computer's segment"
                                 : status.find("Checking for Berserk") != std::string::npos
                                     ? "the end checks"
                                     : "the start checks";
        if (!m().RulesAtWork() || (!checks && !computer) ||
            std::any_of(presses.begin(), presses.end(), [&](const Press& p) {
                return p.when == when && p.clock.first == yrk::CurrentTurn;
            })) {
            return;
        }
        sounds.waves.clear();
        QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        presses.push_back(
            {when,
             m().TerPnl->text().toStdString(),
             !sounds.waves.empty() && support::FileNameOf(sounds.waves.back().path) == "yrk013.wav",
             {yrk::CurrentTurn, yrk::ActiveSide}});
    };
    {
        const yrk::DelayScope pauses(pressEndTurn);
        ASSERT_NO_FATAL_FAILURE(begin(true));
    }
    ASSERT_EQ(yrk::CurrentTurn, 1);
    ASSERT_EQ(yrk::ActiveSide, 1) << "the first segment is the player's, whatever was pressed";
    {
        const yrk::DelayScope pauses(pressEndTurn);
        QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
    }
    EXPECT_EQ(yrk::CurrentTurn, 2) << "End Turn ended the first segment";
    EXPECT_EQ(yrk::ActiveSide, 1) << "and nothing ended the player's next one";
    const std::string eastMoved =
        "End Turn can be pressed once " + yrk::factionNames[2] + " has moved.";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"the start checks", "End Turn can be pressed once the segment's checks are done."},
        {"the end checks", eastMoved},
        {"the computer's segment", eastMoved},
        {"the start checks", "End Turn can be pressed once the segment's checks are done."}};
    ASSERT_EQ(presses.size(), expected.size());
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(presses[i].when + " of turn " + std::to_string(presses[i].clock.first));
        EXPECT_EQ(presses[i].when, expected[i].first);
        EXPECT_EQ(presses[i].said, expected[i].second);
        EXPECT_TRUE(presses[i].refused) << "the refusal sound";
    }
    // What is typed next goes to End Turn, as after a click on it, and ends the segment.
    support::RunEventsUntil([&] { return m().focusWidget() == m().SB_EndTrn; }, 60s);
    ASSERT_EQ(m().focusWidget(), m().SB_EndTrn);
    QTest::keyClick(m().focusWidget(), Qt::Key_Space);
    EXPECT_EQ(yrk::CurrentTurn, 3);
    EXPECT_EQ(yrk::ActiveSide, 1);
}

// End Turn pressed at every pause of the checks that open the computer's segment (its
// reinforcements arriving among them) says it comes again once the computer has moved; and the
// answer can still be read on the information bar at every pause after it, up to the moment the
// player can press End Turn again, when it has gone.
TEST_F(HeldMenus, EndTurnPressedAsTheComputersSegmentOpensSaysItComesAfterTheComputersMove) {
    ASSERT_NO_FATAL_FAILURE(begin(true));
    const int arrivalTurn = support::FirstArrivalTurn(2);
    ASSERT_GT(arrivalTurn, 1) << "the battle brings East units on later";
    const std::string eastMoved =
        "End Turn can be pressed once " + yrk::factionNames[2] + " has moved.";
    const auto readable = [&](const std::string& answer) {
        for (const QLabel* line : {m().UntPnl, m().XTerPnl, m().TerPnl}) {
            if (line->text().toStdString() == answer) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> wrong;
    std::vector<std::string> lost;
    std::vector<std::string> stayed;
    int presses = 0;
    bool arrivals = false;
    while (yrk::CurrentTurn <= arrivalTurn && yrk::gameSettings.BattleState == 1) {
        std::optional<std::string> answer;
        {
            const yrk::DelayScope pauses([&](int) {
                const std::string status = "turn " + std::to_string(yrk::CurrentTurn) + " at \"" +
                                           m().UntPnl->text().toStdString() + "\" / \"" +
                                           m().XTerPnl->text().toStdString() + "\" / \"" +
                                           m().TerPnl->text().toStdString() + "\"";
                if (answer && !readable(*answer)) {
                    lost.push_back(status);
                }
                if (!m().RulesAtWork() || yrk::ActiveSide != 2 || yrk::aiTurnState.aiRunning != 0) {
                    return;
                }
                arrivals = arrivals || m().UntPnl->text() == "Reinforcements arrive!";
                sounds.waves.clear();
                QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
                ++presses;
                EXPECT_TRUE(!sounds.waves.empty() &&
                            support::FileNameOf(sounds.waves.back().path) == "yrk013.wav")
                    << "the refusal sound, " << status;
                answer = eastMoved;
                if (!readable(eastMoved)) {
                    wrong.push_back(status);
                }
            });
            QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        }
        ASSERT_EQ(yrk::ActiveSide, 1) << "the player's segment again";
        ASSERT_FALSE(m().RulesAtWork()) << "the player can act";
        if (answer && readable(*answer)) {
            stayed.push_back("turn " + std::to_string(yrk::CurrentTurn));
        }
    }
    ASSERT_TRUE(arrivals) << "presses while the computer's reinforcements arrived";
    ASSERT_GT(presses, 0);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << presses
                               << " presses not answered with East's move, first " << wrong.front();
    EXPECT_TRUE(lost.empty()) << "the answer gone at " << lost.size() << " pauses, first "
                              << lost.front();
    EXPECT_TRUE(stayed.empty()) << "the answer still shown as the player can act, first at "
                                << stayed.front();
}

// End Turn pressed at random pauses while the rules work, the computer playing East: after every
// pause the terrain line reads the last answer, which names what End Turn waits for (East's move,
// in the player's end checks and all through East's segment, else the player's opening checks);
// once the player can act it reads a hex again, as without the presses, and the next look at a
// hex takes it.
class HeldAnswers : public HeldMenus, public ::testing::WithParamInterface<unsigned> {};

TEST_P(HeldAnswers, EndTurnsAnswerKeepsTheTerrainLineUntilThePlayerCanAct) {
    std::mt19937 hand(GetParam());
    ASSERT_NO_FATAL_FAILURE(begin(true));
    const std::string eastMoved =
        "End Turn can be pressed once " + yrk::factionNames[2] + " has moved.";
    const std::string checksDone = "End Turn can be pressed once the segment's checks are done.";
    int presses = 0;
    for (int turn = 0; turn < 4 && yrk::gameSettings.BattleState == 1; ++turn) {
        std::optional<std::string> answer;
        std::vector<std::string> faults;
        {
            const yrk::DelayScope pauses([&](int) {
                const std::string line = m().TerPnl->text().toStdString();
                if (answer && line != *answer) {
                    faults.push_back("\"" + line + "\" for \"" + *answer + "\"");
                }
                if (!m().RulesAtWork() || hand() % 3 != 0) {
                    return;
                }
                const bool east = yrk::ActiveSide == 2 || yrk::segmentEnding != 0;
                QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
                ++presses;
                answer = east ? eastMoved : checksDone;
                if (m().TerPnl->text().toStdString() != *answer) {
                    faults.push_back("answered \"" + m().TerPnl->text().toStdString() +
                                     "\" for \"" + *answer + "\"");
                }
            });
            QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        }
        SCOPED_TRACE("turn " + std::to_string(yrk::CurrentTurn));
        ASSERT_FALSE(m().RulesAtWork());
        EXPECT_TRUE(faults.empty()) << faults.size() << ", first " << faults.front();
        EXPECT_TRUE(m().TerPnl->text().startsWith("Hex:"))
            << "as the player can act: " << m().TerPnl->text().toStdString();
        const std::vector<int> own = ownUnits();
        ASSERT_FALSE(own.empty());
        hover(yrk::UnitAt(own[hand() % own.size()]).hexIndex);
        EXPECT_EQ(m().TerPnl->text().left(4), "Hex:") << "a look at a hex takes the line";
    }
    EXPECT_GT(presses, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeded, HeldAnswers, ::testing::Values(1u, 2u, 3u));

// The same battle played twice from one seed by the same hand, the computer playing East and the
// battle ending in the checks after East's third segment: once as it goes, once with End Turn
// pressed at random pauses while the rules work. Whenever the player can act, and at the
// battle's end (at its victory screen and after it), the information bar shows alike.
class PressedTwins : public HeldMenus, public ::testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kLastTurn = 3;

    // What the bar showed whenever the player could act, and at the end, with when it was.
    std::vector<std::pair<std::string, std::vector<std::string>>> play(bool pressing) {
        std::vector<std::pair<std::string, std::vector<std::string>>> seen;
        std::mt19937 hand(GetParam());
        std::mt19937 presser(GetParam() * 7919u + 1u);
        platform::SeedRandom(GetParam());
        begin(true);
        if (HasFatalFailure()) {
            return seen;
        }
        yrk::LastTurn = std::min(yrk::LastTurn, kLastTurn);
        seen.emplace_back("as the battle begins", InfoBarShows(m()));
        const support::ModalWatch reader([&](QWidget* modal) {
            if (support::AnswerReadingOn(modal) == support::BattleWindow::VictoryScreen) {
                seen.emplace_back("at the victory screen", InfoBarShows(m()));
            }
        });
        while (yrk::gameSettings.BattleState == 1) {
            const std::string turn = "turn " + std::to_string(yrk::CurrentTurn);
            for (int order = 0; order < 2 && yrk::gameSettings.BattleState == 1; ++order) {
                const std::string given = giveOrder(hand);
                seen.emplace_back(turn + " after " + given, InfoBarShows(m()));
            }
            {
                const yrk::DelayScope pauses([&](int) {
                    if (!pressing || !m().RulesAtWork() || presser() % 3 != 0) {
                        return;
                    }
                    QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
                    answered += m().TerPnl->text().startsWith("End Turn can be pressed once");
                });
                QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
            }
            seen.emplace_back(yrk::gameSettings.BattleState == 1
                                  ? turn + " ended, as the player can act"
                                  : turn + " ended, at the battle's end",
                              InfoBarShows(m()));
        }
        return seen;
    }

    int answered = 0;
};

TEST_P(PressedTwins, EndTurnPressedAtRandomPausesLeavesTheInformationBarAsWithoutPresses) {
    const auto unpressed = play(false);
    ASSERT_FALSE(HasFatalFailure());
    const auto pressed = play(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(answered, 0) << "End Turn answered at some pause";
    ASSERT_EQ(pressed.size(), unpressed.size());
    ASSERT_GE(unpressed.size(), 2u);
    ASSERT_EQ(unpressed[unpressed.size() - 2].first, "at the victory screen");
    ASSERT_TRUE(unpressed.back().first.ends_with("at the battle's end"));
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        EXPECT_EQ(pressed[i], unpressed[i]) << "seed " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, PressedTwins, ::testing::Values(4u, 5u, 6u));

// In a battle by e-mail the segment ends with the battle saved and suspended: End Turn pressed
// during the player's end-of-segment checks says that it comes again once the other side has
// moved and sent the battle back.
TEST_F(HeldMenus, EndTurnPressedAsASegmentByEMailEndsSaysItComesAfterTheOtherSidesMove) {
    support::ModalScript script;
    script.then([](QWidget* modal) {
        auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->btlLst->setCurrentRow(0);
        dialog->PBEMBox->click();
        dialog->BeginGme->click();
    });
    ASSERT_EQ(main->BeginNewBattle(), 1);
    const int other = yrk::ActiveSide == 1 ? 2 : 1;
    std::vector<std::string> messages;
    const support::ModalWatch reader(
        [&messages](QWidget* modal) { support::AnswerReadingOn(modal, &messages); });
    const auto [said, refused] = pressDuringTheEndChecks();
    EXPECT_EQ(said, "End Turn can be pressed once the battle is saved and " +
                        yrk::factionNames[other] + " has moved by e-mail.");
    EXPECT_TRUE(refused) << "the refusal sound";
    EXPECT_EQ(yrk::gameSettings.BattleState, -1) << ::testing::PrintToString(messages);
    EXPECT_EQ(yrk::ActiveSide, other == 1 ? 2 : 1) << "and no other segment ended";
}

// The segment by e-mail ended twice, once with End Turn pressed in its end-of-segment checks:
// once the battle is saved and suspended, the information bar shows alike.
TEST_F(HeldMenus, EndTurnPressedAsASegmentByEMailEndsLeavesTheInformationBarAsWithoutThePress) {
    std::vector<std::string> messages;
    const support::ModalWatch reader(
        [&messages](QWidget* modal) { support::AnswerReadingOn(modal, &messages); });
    std::vector<std::string> shown[2];
    for (const bool pressing : {false, true}) {
        SCOPED_TRACE(pressing ? "pressed" : "not pressed");
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(0);
            if (!dialog->PBEMBox->isChecked()) {
                dialog->PBEMBox->click();
            }
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
        if (pressing) {
            ASSERT_EQ(pressDuringTheEndChecks().first.rfind("End Turn can be pressed once", 0), 0u);
        } else {
            QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        }
        ASSERT_EQ(yrk::gameSettings.BattleState, -1)
            << "the battle saved and suspended: " << ::testing::PrintToString(messages);
        shown[pressing] = InfoBarShows(m());
    }
    EXPECT_EQ(shown[1], shown[0]);
}

// A net game this machine hosts, West, against an opponent at the loopback whose server takes
// every message and answers it.
class HeldMenusInANetGame : public HeldMenus {
protected:
    HeldMenusInANetGame() {
        EXPECT_TRUE(opponent.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            yrk::ReadNetMessage(
                c,
                [] {
                    return yrk::NetFileSender{"127.0.0.1", yrk::NetWire::Answered, {}};
                },
                [this](const yrk::NetReadResult& read) {
                    if (read.element.msgType == yrk::NetMsgFile) {
                        handedOver = true;
                    }
                    return true;
                });
        }));
        startHostedGame();
    }
    ~HeldMenusInANetGame() override {
        yrk::StopNetConnections();
        opponent.stop();
    }

    // Ashford Crossing begun afresh as the net game, West's segment first.
    void startHostedGame() {
        EXPECT_EQ(main->StartScenario(platform::ProgramPath("scenarios/Ashford Crossing 1327.yrk")),
                  1);
        yrk::netPlay.isHost = 1;
        yrk::netPlay.NetState = 3;
        yrk::netPlay.ownSide = 1;
        yrk::netPlay.eventPauseMs = 0;
        yrk::netPlay.peerPort = opponent.port();
        yrk::SetOpponent("127.0.0.1", yrk::NetWire::Answered);
        yrk::ActiveSide = 1;
        main->StartTurnUI();
    }

    // Waits until the opponent has the segment and this machine knows it.
    bool handedOverToTheOpponent() {
        return support::RunEventsUntil(
            [&] { return handedOver.load() && yrk::netSendQueue().idle(); }, 60s,
            [] { yrk::netSendQueue().runFinished(); });
    }

    platform::TcpServer opponent;
    std::atomic<bool> handedOver{false};
};

// West's first segment ended twice, the game begun afresh between, once with End Turn pressed in
// its end-of-segment checks: once the segment is handed over, the information bar shows alike.
TEST_F(HeldMenusInANetGame,
       EndTurnPressedAsTheSegmentEndsLeavesTheInformationBarAsWithoutThePress) {
    std::vector<std::string> shown[2];
    for (const bool pressing : {false, true}) {
        SCOPED_TRACE(pressing ? "pressed" : "not pressed");
        if (pressing) {
            yrk::netPlay.waitingForOpponent = 0;
            handedOver = false;
            startHostedGame();
            ASSERT_EQ(pressDuringTheEndChecks().first.rfind("End Turn can be pressed once", 0), 0u);
        } else {
            QTest::mouseClick(m().SB_EndTrn, Qt::LeftButton);
        }
        ASSERT_TRUE(handedOverToTheOpponent());
        ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
        shown[pressing] = InfoBarShows(m());
    }
    EXPECT_EQ(shown[1], shown[0]);
}

// End Turn pressed during the player's end-of-segment checks says that it comes again once the
// opponent has moved.
TEST_F(HeldMenusInANetGame, EndTurnPressedAsTheSegmentEndsSaysItComesAfterTheOpponentsMove) {
    const auto [said, refused] = pressDuringTheEndChecks();
    EXPECT_EQ(said, "End Turn can be pressed once " + yrk::factionNames[2] + " has moved.");
    EXPECT_TRUE(refused) << "the refusal sound";
    ASSERT_TRUE(
        support::RunEventsUntil([&] { return handedOver.load() && yrk::netSendQueue().idle(); },
                                60s, [] { yrk::netSendQueue().runFinished(); }))
        << "the opponent has the segment";
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 1);
    EXPECT_EQ(yrk::ActiveSide, 2) << "one segment ended";
}

// The File menu opened during the player's end-of-segment checks and closed once the segment
// has been handed over: it offers what the opponent's segment allows, not what it offered when
// it opened.
TEST_F(HeldMenusInANetGame, AMenuOpenAcrossTheHandOverOffersWhatTheOpponentsSegmentAllows) {
    bool opened = false;
    {
        const yrk::DelayScope pauses([&](int) {
            if (!opened && m().RulesAtWork()) {
                m().MM_File->popup(m().mapToGlobal(QPoint(10, 10)));
                opened = true;
            }
        });
        m().SB_EndTrn->click();
    }
    ASSERT_TRUE(opened) << "the end-of-segment checks paused";
    ASSERT_TRUE(
        support::RunEventsUntil([&] { return handedOver.load() && yrk::netSendQueue().idle(); },
                                60s, [] { yrk::netSendQueue().runFinished(); }))
        << "the opponent has the segment, and this machine knows it";
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    m().MM_File->hide();
    for (QAction* item : {m().MM_NewBattle, m().MM_ContactGameHost, m().MM_LoadGame,
                          m().MM_LoadPBEM, m().MM_RecentGames->menuAction()}) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_FALSE(m().MM_EndTrn->isEnabled());
    EXPECT_TRUE(m().MM_SaveGameAs->isEnabled()) << "the battle can still be kept";
}

// The File menu opened while the opponent moves, as a player keeps the battle then, and still
// open as the opponent's segment lands: through this machine's segment-start checks it offers
// what a menu opened then offers (no save of a half-begun segment); once closed, its items are
// those of the player's segment.
TEST_F(HeldMenusInANetGame, AMenuOpenAsTheOpponentsSegmentLandsIsHeldThroughTheChecks) {
    m().SB_EndTrn->click();
    ASSERT_TRUE(
        support::RunEventsUntil([&] { return handedOver.load() && yrk::netSendQueue().idle(); },
                                60s, [] { yrk::netSendQueue().runFinished(); }));
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    // The battle as the opponent's machine hands it back once its segment is over.
    const std::array<int, 3> waiting{yrk::CurrentTurn, yrk::TurnSegment, yrk::ActiveSide};
    yrk::CurrentTurn = 2;
    yrk::TurnSegment = 1;
    yrk::ActiveSide = 1;
    ASSERT_TRUE(yrk::SaveGameFile(yrk::NetGameFilePath()));
    yrk::CurrentTurn = waiting[0];
    yrk::TurnSegment = waiting[1];
    yrk::ActiveSide = waiting[2];
    {
        const std::lock_guard<std::mutex> lock(yrk::netQueueLock);
        yrk::net_play_data_struct landed;
        landed.msgType = yrk::NetMsgFile;
        landed.senderIP = "127.0.0.1";
        landed.msgState = yrk::NetMsgReady;
        yrk::netPlay.netMessageQueue.push_back(landed);
    }
    m().MM_File->popup(m().mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(m().MM_SaveGameAs->isEnabled()) << "the battle as handed over may be kept";
    Offered alreadyOpen;
    Offered openedThen;
    {
        const yrk::DelayScope pauses([&](int) {
            if (!alreadyOpen.empty() || !m().RulesAtWork() || !m().MM_File->isVisible()) {
                return;
            }
            alreadyOpen = shown(m().MM_File);
            m().MM_File->hide();
            m().MM_File->popup(m().mapToGlobal(QPoint(10, 10)));
            openedThen = shown(m().MM_File);
        });
        yrk::NetTimerTick();
    }
    ASSERT_FALSE(alreadyOpen.empty()) << "the menu was open at the segment's first pause";
    EXPECT_EQ(alreadyOpen, openedThen);
    EXPECT_EQ(std::count(alreadyOpen.begin(), alreadyOpen.end(),
                         std::pair<std::string, bool>{"Save Battle As...", false}),
              1)
        << "Save Battle As is held";
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 0) << "this machine's segment has begun";
    ASSERT_FALSE(m().RulesAtWork());
    ASSERT_TRUE(m().MM_File->isVisible());
    m().MM_File->hide();
    EXPECT_TRUE(m().MM_SaveGameAs->isEnabled());
    EXPECT_TRUE(m().MM_EndTrn->isEnabled());
}

// The Display menu opened as the player's segment ends and closed while the computer moves,
// after the computer's zoom has been set: its zoom items are those that zoom allows.
TEST_F(HeldMenus, AMenuOpenAcrossTheComputersZoomOffersTheZoomItAllows) {
    yrk::humanZoom = 1;
    yrk::aiDisplayZoom = 2;
    ASSERT_NO_FATAL_FAILURE(begin(true));
    ASSERT_EQ(yrk::ZoomLevel, 1);
    ASSERT_TRUE(m().ZoomInc->isEnabled());
    bool opened = false;
    bool closed = false;
    bool zoomIn = true;
    bool zoomOut = false;
    {
        const yrk::DelayScope pauses([&](int) {
            if (!opened && m().RulesAtWork() && yrk::aiTurnState.aiRunning == 0) {
                m().MM_Display->popup(m().mapToGlobal(QPoint(10, 10)));
                opened = true;
            } else if (opened && !closed && yrk::aiTurnState.aiRunning != 0) {
                m().MM_Display->hide();
                closed = true;
                zoomIn = m().ZoomInc->isEnabled();
                zoomOut = m().ZoomDec->isEnabled();
                ASSERT_EQ(yrk::ZoomLevel, 2);
            }
        });
        m().SB_EndTrn->click();
    }
    ASSERT_TRUE(closed);
    EXPECT_FALSE(zoomIn) << "no zoom beyond the largest";
    EXPECT_TRUE(zoomOut);
}

}  // namespace
