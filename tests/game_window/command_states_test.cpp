#include "game_window/main_form.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/battle_commands.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "battle/rules/group_eligibility.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/event_loop.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_play_session.h"
#include "turns/netplay/net_send_queue.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using yrk::TMainForm;

// The game's window over the stock battles with the file dialogs scripted; every window the
// battle opens is answered as a reader who goes on, its text kept.
class CommandStates : public support::StockGameWindow {
protected:
    CommandStates() : StockGameWindow(YRK_PROGRAM_DIR) {}

    // A battle of the first stock scenario, set up in the dialog by the given clicks.
    void begin(const std::function<void(yrk::TNewGame&)>& setUp) {
        support::ModalScript script;
        script.then([&setUp](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(0);
            setUp(*dialog);
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
    }

    void saveAs(const std::string& name) {
        dialogs.answers.push_back(savedGame(name));
        main->MM_SaveGameAs->trigger();
        ASSERT_TRUE(std::filesystem::exists(savedGame(name)));
    }

    std::vector<std::uint8_t> bytesOf(const std::string& name) const {
        return folder.folder().read("saved games/" + name);
    }

    bool turnButtonsOn() const {
        return main->SB_EndTrn->isEnabled() || main->MM_EndTrn->isEnabled();
    }

    // Adds to lit the names of the order buttons lit under the control panel, each once.
    void noteLitOrders(std::vector<std::string>& lit) const {
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 main->SB_NxtUnt, main->SB_Facing, main->SB_Missle, main->SB_Charge,
                 main->SB_Formation, main->SB_Supply, main->SB_Rally, main->SB_WngAdv,
                 main->SB_WngRet, main->SB_WngRally, main->SB_WngFir, main->SB_WngChrg,
                 main->SB_WngAtk, main->SB_WngHold, main->SB_ReGroup, main->SB_WngFrm,
                 main->SB_NxtWng}) {
            const std::string name = b->objectName().toStdString();
            if (b->isEnabledTo(main->CntrlPnl) &&
                std::find(lit.begin(), lit.end(), name) == lit.end()) {
                lit.push_back(name);
            }
        }
    }

    std::vector<std::string> messages;
    // A message of this text is answered with its second button.
    std::string declined;
    support::ModalWatch watch{[this](QWidget* modal) {
        auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal);
        if (box != nullptr && !declined.empty() && support::ModalText(modal) == declined) {
            messages.push_back(declined);
            box->btnNo->click();
            return;
        }
        support::AnswerReadingOn(modal, &messages);
    }};
};

// The clock as End Turn would move it.
struct Clock {
    int turn = yrk::CurrentTurn;
    int segment = yrk::TurnSegment;
    int side = yrk::ActiveSide;
    bool operator==(const Clock&) const = default;
};

TEST_F(CommandStates, WhileTheNetOpponentMovesEndTurnIsOffAndEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame&) {}));
    ASSERT_TRUE(turnButtonsOn()) << "this machine's own segment";
    // The state this machine is in once its segment has been handed over.
    yrk::netPlay.NetState = 3;
    main->EnterOpponentSegment();
    EXPECT_FALSE(main->SB_EndTrn->isEnabled());
    EXPECT_FALSE(main->MM_EndTrn->isEnabled());
    EXPECT_FALSE(main->MM_Replay->isEnabled());
    EXPECT_TRUE(main->MM_SaveGameAs->isEnabled()) << "the battle may be kept while waiting";
    for (QWidget* b : std::initializer_list<QWidget*>{
             main->SB_Facing, main->SB_Missle, main->SB_Charge, main->SB_Formation, main->SB_Supply,
             main->SB_Rally, main->SB_NxtUnt, main->SB_WngAdv, main->SB_WngRet, main->SB_WngFir,
             main->SB_WngChrg, main->SB_WngAtk, main->SB_ReGroup, main->SB_WngHold, main->SB_WngFrm,
             main->SB_WngRally, main->SB_NxtWng}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString() << " while waiting";
    }
    const Clock before;
    main->SB_EndTrnClick();
    main->MM_EndTrn->trigger();
    EXPECT_EQ(Clock(), before) << "the opponent's segment is not ended here";
    EXPECT_FALSE(std::filesystem::exists(savedGame("yrkRestore.ynet"))) << "nothing handed over";
    yrk::netPlay.NetState = 0;
}

TEST_F(CommandStates, AHostedBattleWaitingForItsOpponentHasNoFileToBeSavedOver) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame&) {}));
    ASSERT_NO_FATAL_FAILURE(saveAs("earlier.ygme"));
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.NetworkHostBox->click(); }));
    ASSERT_EQ(yrk::netPlay.waitingForOpponent, 1);
    const std::vector<std::uint8_t> earlier = bytesOf("earlier.ygme");
    EXPECT_FALSE(main->MM_SaveGame->isEnabled()) << "the new battle has no file of its own";
    EXPECT_TRUE(main->MM_SaveGameAs->isEnabled());
    main->MM_SaveGameClick();
    EXPECT_EQ(bytesOf("earlier.ygme"), earlier);
    yrk::netPlay.NetState = 0;
}

TEST_F(CommandStates, AHandOverSentAgainWaitsWithEndTurnOffUntilItFailsAgain) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame&) {}));
    // The segment has ended and its hand-over was given up: End Turn sends it again.
    yrk::netPlay.NetState = 3;
    yrk::netPlay.ownSide = yrk::ActiveSide == 1 ? 2 : 1;
    yrk::netPlay.handOverPending = 1;
    messages.clear();
    declined = "The battle could not be handed over to the opponent.";
    main->SB_EndTrnClick();
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 1);
    EXPECT_FALSE(main->SB_EndTrn->isEnabled()) << "while the hand-over is on its way";
    EXPECT_FALSE(main->MM_EndTrn->isEnabled());
    const Clock waiting;
    main->MM_EndTrn->trigger();
    main->SB_EndTrnClick();
    EXPECT_EQ(Clock(), waiting);
    // No opponent answers: the failure is asked about, and Cancel keeps the segment open with
    // End Turn on again.
    // The send queue's results are taken as the NetPlay window's timer takes them.
    support::RunEventsUntil([&] { return main->SB_EndTrn->isEnabled(); }, std::chrono::seconds(60),
                            [] { yrk::netSendQueue().runFinished(); });
    EXPECT_EQ(messages, std::vector<std::string>{declined});
    EXPECT_TRUE(main->SB_EndTrn->isEnabled());
    EXPECT_TRUE(main->MM_EndTrn->isEnabled());
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 0);
    yrk::netPlay.NetState = 0;
    yrk::netPlay.handOverPending = 0;
}

TEST_F(CommandStates, AfterAPlayByEmailEndTurnTheOpponentsFileCannotBeWrittenOver) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.PBEMBox->click(); }));
    ASSERT_NO_FATAL_FAILURE(saveAs("mine.ygme"));
    ASSERT_TRUE(main->MM_SaveGame->isEnabled());
    const int moved = yrk::ActiveSide;
    dialogs.answers.push_back(savedGame("turn.ypbm"));
    main->MM_EndTrn->trigger();
    ASSERT_EQ(yrk::gameSettings.BattleState, -1) << "suspended after the file was written";
    const std::vector<std::uint8_t> written = bytesOf("turn.ypbm");
    EXPECT_FALSE(main->MM_SaveGame->isEnabled());
    EXPECT_FALSE(main->MM_SaveGameAs->isEnabled());
    EXPECT_FALSE(turnButtonsOn());
    main->MM_SaveGameClick();
    dialogs.answers.push_back(savedGame("turn.ypbm"));
    main->MM_SaveGameAsClick();
    EXPECT_EQ(bytesOf("turn.ypbm"), written);

    // The opponent loads it and moves the other side.
    dialogs.answers.push_back(savedGame("turn.ypbm"));
    main->MM_LoadPBEMClick();
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
    EXPECT_NE(yrk::ActiveSide, moved);
    EXPECT_TRUE(turnButtonsOn());
}

TEST_F(CommandStates, AFinishedBattleCannotBeSavedAndLoadsAsFinished) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame&) {}));
    ASSERT_NO_FATAL_FAILURE(saveAs("running.ygme"));
    yrk::EndBattle(*main, yrk::conditionTurnLimit);
    ASSERT_EQ(yrk::gameSettings.BattleState, 0);
    EXPECT_FALSE(main->MM_SaveGame->isEnabled());
    EXPECT_FALSE(main->MM_SaveGameAs->isEnabled());
    const std::vector<std::uint8_t> running = bytesOf("running.ygme");
    main->MM_SaveGameClick();
    EXPECT_EQ(bytesOf("running.ygme"), running) << "the file of the running battle is kept";

    // A file whose stored result says the battle is over, as the program writes it for its
    // own use (the segment replay's file).
    ASSERT_TRUE(yrk::SaveGameFile(savedGame("over.ygme")));
    const int result = yrk::battleResult;
    ASSERT_NE(result, 0);
    for (const char* load : {"Load Battle", "Load PBEM Battle"}) {
        SCOPED_TRACE(load);
        dialogs.answers.push_back(savedGame("running.ygme"));
        main->MM_LoadGameClick();
        ASSERT_EQ(yrk::gameSettings.BattleState, 1);
        dialogs.answers.push_back(savedGame("over.ygme"));
        if (std::string(load) == "Load Battle") {
            main->MM_LoadGameClick();
        } else {
            main->MM_LoadPBEMClick();
        }
        EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
        EXPECT_EQ(yrk::gameSettings.BattleState, 0);
        EXPECT_EQ(yrk::battleResult, result);
        EXPECT_FALSE(turnButtonsOn());
        for (QAction* item : {main->MM_SaveGame, main->MM_SaveGameAs, main->StandOrd}) {
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        }
        for (QAction* item : {main->BtlRpt, main->TurnReport, main->WestOB, main->EastOB}) {
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        }
        for (QWidget* b : std::initializer_list<QWidget*>{
                 main->SB_Facing, main->SB_Missle, main->SB_Charge, main->SB_Formation,
                 main->SB_Supply, main->SB_Rally, main->SB_NxtUnt, main->SB_WngAdv, main->SB_WngRet,
                 main->SB_WngFir, main->SB_WngChrg, main->SB_WngAtk, main->SB_ReGroup,
                 main->SB_WngHold, main->SB_WngFrm, main->SB_WngRally, main->SB_NxtWng}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
        const Clock over;
        main->SB_EndTrnClick();
        EXPECT_EQ(Clock(), over);
    }
}

TEST_F(CommandStates, ABattleLoadedAfterOneThatEndedInTheComputersSegmentTakesOrders) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpSideA->click(); }));
    ASSERT_NO_FATAL_FAILURE(saveAs("running.ygme"));
    yrk::inputEnabled = 0;  // as the computer's segment runs
    yrk::EndBattle(*main, yrk::conditionTurnLimit);
    dialogs.answers.push_back(savedGame("running.ygme"));
    main->MM_LoadGameClick();
    ASSERT_EQ(yrk::gameSettings.BattleState, 1);
    EXPECT_EQ(yrk::inputEnabled, 1) << "the map takes the player's orders";
    EXPECT_TRUE(turnButtonsOn());
}

// The unit and group buttons as a fresh selection of the selected unit shows them.
std::vector<bool> OrderButtons(const TMainForm& main) {
    std::vector<bool> on;
    for (const QWidget* b : std::initializer_list<const QWidget*>{
             main.SB_Facing, main.SB_Missle, main.SB_Charge, main.SB_Formation, main.SB_Supply,
             main.SB_Rally, main.SB_WngAdv, main.SB_WngRet, main.SB_WngFir, main.SB_WngChrg,
             main.SB_WngAtk, main.SB_ReGroup, main.SB_WngHold, main.SB_WngFrm, main.SB_WngRally}) {
        on.push_back(b->isEnabled());
    }
    return on;
}

std::vector<bool> FreshOrderButtons(TMainForm& main) {
    yrk::SelectUnit(main, yrk::SelectedUnit, 0);
    return OrderButtons(main);
}

TEST_F(CommandStates, AUnitsOwnOrdersLeaveItsButtonsAndBoxAsAFreshSelectionShowsThem) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame&) {}));
    struct Case {
        const char* what;
        QToolButton* TMainForm::*button;
    };
    const Case cases[] = {
        {"Return to formation", &TMainForm::SB_Formation},
        {"Resupply unit", &TMainForm::SB_Supply},
        {"Attack best target", &TMainForm::SB_Charge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int given = 0;
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            const yrk::unit_struct& u = yrk::UnitAt(unit);
            if (u.side != yrk::ActiveSide || !yrk::IsOnMap(u)) {
                continue;
            }
            yrk::SelectUnit(*main, unit, 1);
            if (!(main.get()->*c.button)->isEnabled()) {
                continue;
            }
            {
                // Every check fails: the formation order is refused, the attacker may panic.
                const support::CyclingRandom failing(platform::RandomStream::Crt, {99});
                (main.get()->*c.button)->click();
            }
            ++given;
            const std::vector<bool> shown = OrderButtons(*main);
            const QString box = main->MpsLbl->text();
            EXPECT_EQ(shown, FreshOrderButtons(*main)) << yrk::UnitTitle(unit);
            EXPECT_EQ(box, main->MpsLbl->text()) << "the unit box's action points";
        }
        if (given == 0) {
            // The first battle's opening segment offers no supply: an archer near its wagon.
            EXPECT_NE(std::string(c.what), "Return to formation") << "nothing offered it";
        }
    }
}

// Each order button, pressed while its order is refused, changes nothing, even with the button
// lit: for a unit in good order of a group it does not lead, and for a routed unit outside any
// group that still counts as a leader.
TEST_F(CommandStates, AnOrderPressedAgainstItsRuleChangesNothingWhateverItsButtonShows) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpNone->click(); }));
    const int leader = yrk::SelectedUnit;
    ASSERT_TRUE(yrk::IsValidUnit(leader));
    const int group = yrk::UnitAt(leader).battleGroup;
    int member = -1;
    for (int unit : yrk::GroupAt(group).members) {
        if (unit != leader && yrk::IsUnitInCommand(unit)) {
            member = unit;
            break;
        }
    }
    ASSERT_GE(member, 0);
    const struct {
        const char* who;
        int unit;
        void (*make)(yrk::unit_struct&);
    } cases[] = {
        {"a unit in good order", member, [](yrk::unit_struct&) {}},
        {"a routed unit of no group", leader,
         [](yrk::unit_struct& u) {
             u.battleGroup = -1;
             u.status = yrk::statusRouted;
             u.rallyAttempts = 1;
         }},
    };
    const std::initializer_list<QAbstractButton*> orders = {
        main->SB_Facing, main->SB_Missle,  main->SB_Charge,  main->SB_Formation, main->SB_Supply,
        main->SB_Rally,  main->SB_WngAdv,  main->SB_WngRet,  main->SB_WngFir,    main->SB_WngChrg,
        main->SB_WngAtk, main->SB_ReGroup, main->SB_WngHold, main->SB_WngFrm,    main->SB_WngRally};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        c.make(yrk::UnitAt(c.unit));
        yrk::SelectUnit(*main, c.unit, 1);
        int pressed = 0;
        for (QAbstractButton* button : orders) {
            if (button->isEnabled()) {
                continue;
            }
            const std::vector<std::string> battle = support::BattleStateLines();
            const std::vector<int> range = support::MoveRangeHexes();
            sounds.waves.clear();
            button->setEnabled(true);
            button->click();
            ++pressed;
            EXPECT_TRUE(support::SameBattle(battle, support::BattleStateLines()))
                << button->objectName().toStdString();
            EXPECT_EQ(yrk::SelectedUnit, c.unit) << button->objectName().toStdString();
            EXPECT_EQ(support::MoveRangeHexes(), range) << button->objectName().toStdString();
            EXPECT_TRUE(sounds.waves.empty()) << button->objectName().toStdString();
            yrk::SelectUnit(*main, c.unit, 1);
        }
        EXPECT_GE(pressed, 9) << "at least the group orders";
    }
}

// A routed group's leader keeps its points after a failed rally; the try is spent for the
// segment all the same, also in the battle saved and loaded again.
TEST_F(CommandStates, AGroupThatTriedToRallyIsOfferedNoSecondTryAfterASaveAndLoad) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpNone->click(); }));
    const int leader = yrk::SelectedUnit;
    ASSERT_TRUE(yrk::IsValidUnit(leader));
    const int group = yrk::UnitAt(leader).battleGroup;
    yrk::GroupAt(group).GroupState = yrk::groupRouted;
    for (int unit : yrk::GroupAt(group).members) {
        if (yrk::IsOnMap(yrk::UnitAt(unit))) {
            yrk::UnitAt(unit).status = yrk::statusRouted;
        }
    }
    yrk::SelectUnit(*main, leader, 1);
    ASSERT_TRUE(main->SB_WngRally->isEnabled());
    {
        // Every morale check fails, and the failure does not break the group.
        const support::CyclingRandom failing(platform::RandomStream::Crt, {99});
        main->SB_WngRally->click();
    }
    ASSERT_EQ(yrk::GroupAt(group).GroupState, yrk::groupRouted);
    ASSERT_EQ(yrk::UnitAt(leader).actionPointsLeft, yrk::UnitAt(leader).actionPoints);
    yrk::SelectUnit(*main, leader, 1);
    EXPECT_FALSE(main->SB_WngRally->isEnabled());
    ASSERT_NO_FATAL_FAILURE(saveAs("rallied.ygme"));
    dialogs.answers.push_back(savedGame("rallied.ygme"));
    main->MM_LoadGameClick();
    ASSERT_EQ(yrk::gameSettings.BattleState, 1);
    yrk::SelectUnit(*main, leader, 1);
    EXPECT_FALSE(main->SB_WngRally->isEnabled());
    EXPECT_EQ(yrk::CanGroupRally(group), -4);
    const std::size_t events = yrk::eventList.size();
    main->SB_WngRallyClick();
    EXPECT_EQ(yrk::eventList.size(), events) << "no second try";
}

// Replay Turn, by its button or its menu item, replays only between orders: while the rules are
// at work it leaves the segment alone (a replay first writes the battle for its undoing).
TEST_F(CommandStates, ReplayTurnReplaysNothingWhileTheRulesAreAtWork) {
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpNone->click(); }));
    const std::string undo = savedGame("yrkRestore.yrpl");
    ASSERT_FALSE(yrk::eventList.empty()) << "the turn message's lines";
    main->SetControlPanelEnabled(false);
    main->SB_ReplayClick();
    main->SetControlPanelEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(undo));
    main->SB_ReplayClick();
    EXPECT_TRUE(std::filesystem::exists(undo)) << "between orders it replays";
}

// While the computer moves the control panel is off, and so is each of its order buttons in its
// own right, whatever the computer's selection would offer the player: when the panel comes
// back, only what the player's own selection offers is lit.
TEST_F(CommandStates, WhileTheComputerMovesNoOrderButtonIsLitByItsSelection) {
    const int kept = yrk::messageDelay;
    yrk::messageDelay = 1;  // the computer's messages pause
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpSideB->click(); }));
    int looked = 0;
    std::vector<std::string> lit;
    {
        const yrk::DelayScope pauses([&](int) {
            if (yrk::aiTurnState.aiRunning == 0 || !yrk::IsValidUnit(yrk::SelectedUnit)) {
                return;
            }
            ++looked;
            noteLitOrders(lit);
        });
        main->SB_EndTrn->click();
    }
    yrk::messageDelay = kept;
    ASSERT_GT(looked, 0) << "the computer's selections paused";
    EXPECT_TRUE(lit.empty()) << "lit while the computer moves: " << lit.front();
    ASSERT_EQ(yrk::ActiveSide, 1) << "the player's segment again";
    EXPECT_TRUE(main->SB_NxtWng->isEnabled());
    EXPECT_TRUE(main->SB_NxtUnt->isEnabled());
}

// The computer's reinforcements arrive as its segment begins, in the checks before it moves: no
// selection of those checks, nor of its moves after them, lights an order button under the
// panel, and the player's own selection of the next segment lights them again.
TEST_F(CommandStates, TheComputersArrivalsLightNoOrderButton) {
    const int kept = yrk::messageDelay;
    yrk::messageDelay = 1;  // the checks' messages pause
    ASSERT_NO_FATAL_FAILURE(begin([](yrk::TNewGame& d) { d.CmpSideB->click(); }));
    ASSERT_EQ(yrk::ActiveSide, 1);
    const int arrivalTurn = support::FirstArrivalTurn(2);
    ASSERT_GT(arrivalTurn, 1) << "the battle brings East units on later";
    while (yrk::CurrentTurn < arrivalTurn && yrk::gameSettings.BattleState == 1) {
        main->SB_EndTrn->click();
    }
    ASSERT_EQ(yrk::CurrentTurn, arrivalTurn);
    ASSERT_EQ(yrk::ActiveSide, 1);
    int looked = 0;
    std::vector<std::string> lit;
    {
        const yrk::DelayScope pauses([&](int) {
            const bool arrived =
                main->UntPnl->text().toStdString() == "Reinforcements arrive!" || looked > 0;
            if (yrk::ActiveSide != 2 || !arrived) {
                return;
            }
            ++looked;
            noteLitOrders(lit);
        });
        main->SB_EndTrn->click();
    }
    yrk::messageDelay = kept;
    ASSERT_GT(looked, 0) << "the computer's reinforcements arrived in its segment's checks";
    EXPECT_TRUE(lit.empty()) << "lit by the computer's checks: " << ::testing::PrintToString(lit);
    ASSERT_EQ(yrk::ActiveSide, 1) << "the player's segment again";
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    EXPECT_EQ(yrk::UnitAt(yrk::SelectedUnit).side, 1);
    EXPECT_TRUE(main->SB_NxtWng->isEnabled());
    EXPECT_TRUE(main->SB_NxtUnt->isEnabled());
    EXPECT_TRUE(main->SB_Facing->isEnabled()) << "the player's selection offers its orders";
}

}  // namespace
