/*
 * Exercises the dialogs and report windows of the game against a small live battle: a test sets
 * the rules' global state, shows a form, then checks its labels and grids and what its buttons
 * write back to those globals. Forms opened with a plain show() are inspected directly, while
 * those opened through the main form's Show or menu calls block until they close. For the blocking
 * ones the test must queue its clicks with WhenShown before making the call, since nothing after
 * the call runs until the form is gone. Results come back as the form's return code, the changed
 * globals, and the lines and sound files collected by the recording window and recording sounds.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/rules/combat_effects.h"
#include "battle/orders/unit_selection.h"
#include "battle/rules/victory_points.h"
#include "game_window/action_log.h"
#include "game_window/battle_report.h"
#include "game_window/combat_internals.h"
#include "game_window/order_of_battle.h"
#include "game_window/game_forms.h"
#include "game_window/report_texts.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/standing_orders.h"
#include "game_window/string_grid.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "game_window/preferences_dialog.h"
#include "platform/qt/up_down.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"

#include "turns/netplay/net_messages.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using yrk::Forms;

// The game's forms over a small battle of two groups a side; the rules' calls on the window
// are recorded, sounds too. The globals the battle fixture leaves alone are restored.
class ReportForms : public ::testing::Test {
protected:
    void SetUp() override {
        // These numbers match the sound files the tests expect to hear, such as 50 for
        // "yrk050.wav". A test that expects another sound needs its number added here.
        for (int id : {1, 6, 7, 50}) {
            folder.addSound(id);
        }
        // Taken before the forms are created, so these are the values from outside the test.
        // TearDown restores them by position, so the order here and the indexes there have to
        // change together.
        saved = {yrk::messageDelay,  yrk::soundOn,       yrk::showMapText,     yrk::showMapGrid,
                 yrk::showActionLog, yrk::aiDisplayZoom, yrk::unitDisplayStyle};
        main.reset(yrk::CreateGameForms());
        main->show();
        battle = std::make_unique<support::BattleFixture>(12, 10);
        // Units are added side by side and group by group, three to a group, so each side has six.
        // Sides 1 and 2 become "West" and "East". The columns come from 2 + 3 * g + i: group 0
        // stands on columns 2 to 4 and group 1 on 5 to 7, so no two units share a hex.
        for (int side = 1; side <= 2; ++side) {
            for (int g = 0; g < 2; ++g) {
                const int group = battle->addGroup(side);
                yrk::GroupAt(group).name = (side == 1 ? "West " : "East ") + std::to_string(g);
                for (int i = 0; i < 3; ++i) {
                    const int unit =
                        battle->addUnit(side, battle->hex(2 + 3 * g + i, side == 1 ? 2 : 9), group);
                    // The name carries the unit's own index, which lets a test find the unit in a
                    // grid by its text, as the reinforcement test does with "Unit 7".
                    yrk::UnitAt(unit).name = "Unit " + std::to_string(unit);
                }
            }
        }
        window = std::make_unique<support::RecordingWindow>();
    }
    void TearDown() override {
        // Released in the reverse of the order SetUp built them, so the battle goes while the main
        // form still exists. The globals are reset after that, when no form or battle object of
        // the test is left to change them again.
        window.reset();
        battle.reset();
        main.reset();
        yrk::netPlay = yrk::net_play_struct();
        yrk::viewedSide = 0;
        yrk::CurrentTurn = 0;
        yrk::TurnSegment = 0;
        yrk::LastTurn = 0;
        yrk::historyText = {};
        yrk::StandingOrders = {};
        yrk::combatData = yrk::combatData_struct();
        yrk::messageDelay = saved[0];
        yrk::soundOn = saved[1];
        yrk::showMapText = saved[2];
        yrk::showMapGrid = saved[3];
        yrk::showActionLog = saved[4];
        yrk::aiDisplayZoom = saved[5];
        yrk::unitDisplayStyle = saved[6];
    }

    std::vector<std::string> playedSounds() const {
        std::vector<std::string> names;
        // Keeps the order of playing and drops the folder, so a test can compare the whole
        // sequence with plain file names.
        for (const auto& wave : sounds.waves) {
            names.push_back(support::FileNameOf(wave.path));
        }
        return names;
    }

    // Runs the action once the modal window that is about to open is up.
    static void WhenShown(QWidget* form, std::function<void()> action) {
        // A zero timer fires on the next pass of an event loop, and after this call the next loop
        // to run is the one the modal form starts. The form is the timer's context object, so the
        // action is dropped if the form is destroyed first.
        QTimer::singleShot(0, form, std::move(action));
    }

    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    std::unique_ptr<support::BattleFixture> battle;
    std::unique_ptr<support::RecordingWindow> window;
    // Holds seven settings in the order SetUp lists them, index 0 being the message delay and
    // index 6 the unit display style.
    std::vector<int> saved;
};

TEST_F(ReportForms, TheTurnMessageLogsItsLinesInOrderAndClosesOnAClick) {
    yrk::CurrentTurn = 3;
    yrk::LastTurn = 30;
    // Indexed by side, so both armies get a break point of 30 and entry 0 belongs to neither. The
    // message for West shows the value as "Break Pt: 30".
    yrk::gameSettings.breakPoint = {0, 30, 30};
    yrk::showActionLog = 1;
    yrk::TActionLog* log = Forms().ActionLog;
    log->AppendLine("last segment");
    log->show();

    // Shown without blocking, so the panels, the running timer and the hidden action log can be
    // checked while the message is up.
    yrk::TTrnMes* message = Forms().TrnMes;
    message->show();
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(log->Memo->toPlainText().toStdString(), "last segment")
        << "the last segment's lines stay until the next order";
    EXPECT_TRUE(message->pnlPlr->isHidden());
    EXPECT_EQ(message->Panel2->text().toStdString(), "Initiative: West");
    EXPECT_EQ(message->Panel4->text().toStdString(), "Army Morale: 60 Break Pt: 30");
    EXPECT_EQ(message->Panel3->text().toStdString(), "Turn: 3 of 30");
    // The log order differs from the panel numbering: Panel2 comes first, then Panel4, then
    // Panel3. The same three lines account for the three entries expected in the event list.
    EXPECT_EQ(window->actionLogLines,
              (std::vector<std::string>{"Initiative: West", "Army Morale: 60 Break Pt: 30",
                                        "Turn: 3 of 30"}));
    EXPECT_EQ(yrk::eventList.size(), 3u);
    EXPECT_EQ(window->count("ClearInfoBar"), 1);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yrk050.wav"}));
    EXPECT_TRUE(message->Timer1->isActive());
    EXPECT_EQ(message->Timer1->interval(), 2000);

    // A click on a panel ends the message early with result 1, the same result the timer gives.
    // The timer has to stop as well, or it would still run out after the form has closed.
    QTest::mouseClick(message->Panel3, Qt::LeftButton);
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(message->result(), 1);
    EXPECT_FALSE(message->Timer1->isActive());
    EXPECT_TRUE(log->isVisible()) << "the action log comes back after the message";
    // The first line after the message replaces "last segment", and the second is added beneath
    // it. The old text is therefore dropped once, at the first new line, and not at every append.
    log->AppendLine("a check as the segment opens", false);
    log->AppendLine("an order");
    EXPECT_EQ(log->Memo->toPlainText().toStdString(), "a check as the segment opens\nan order");
}

TEST_F(ReportForms, TheTurnMessageClosesByItsTimerAndNamesTheNetPlayerOnTheMove) {
    yrk::netPlay.NetState = 3;
    // The local player holds side 2 while the panel is expected to show the peer's name, so this
    // covers the case where the other player has the move.
    yrk::netPlay.ownSide = 2;
    yrk::netPlay.displayName = "Hild";
    yrk::netPlay.peerName = "Oswy";
    yrk::TTrnMes* message = Forms().TrnMes;
    // Shortens the wait from two seconds to 10 ms. ShowTurnMessage blocks and no click is queued
    // here, so the call can return only because the timer closed the form.
    message->Timer1->setInterval(10);
    main->ShowTurnMessage();
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(message->result(), 1);
    EXPECT_FALSE(message->pnlPlr->isHidden());
    EXPECT_EQ(message->pnlPlr->text().toStdString(), "Oswy");
}

// Shown by the window, the turn message (two seconds) and the turn report of a battle the computer
// plays on both sides (eight) stay up until their own timer first runs out, which is set to that
// time and started as they are shown, and close then. Timed on the steady clock from the moment
// each is shown, which a busy machine can only lengthen.
TEST_F(ReportForms, TheTurnMessageAndTheComputerBattlesTurnReportStayUpForTheirWholeTime) {
    struct Case {
        const char* name;
        QDialog* form;
        QTimer* timer;
        int ms;
        // Blocks until the form has closed, so everything that watches the form must be connected
        // before it is called.
        std::function<void()> show;
    };
    yrk::gameSettings.ComputerSides = 4;
    const Case cases[] = {
        {"turn message", Forms().TrnMes, Forms().TrnMes->Timer1, 2000,
         [this] { main->ShowTurnMessage(); }},
        {"turn report", Forms().TrnRpt, Forms().TrnRpt->Timer1, 8000,
         [this] { EXPECT_EQ(main->ShowTurnReport(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.timer->interval(), c.ms);
        // Qt lets a coarse timer be off by up to five percent, which for 2000 ms could mean
        // closing 100 ms early. A precise timer is needed for the lower bound on the measured time
        // to hold.
        EXPECT_EQ(c.timer->timerType(), Qt::PreciseTimer) << "a coarse timer may end it early";
        QElapsedTimer sinceShown;
        // Filters the events of both the form and its timer. An event filter runs before the
        // object handles the event itself, so at the first Show event it can see whether the timer
        // was already running before the form's own show handling had a chance to start it.
        struct ShowWatch : QObject {
            QElapsedTimer* clock = nullptr;
            QTimer* timer = nullptr;
            bool timerIdle = false;
            // Set as the timer's event comes, before any of its receivers runs.
            bool ranOut = false;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (watched == timer) {
                    // Once set, the flag stays set, so later events cannot undo it. Timer events
                    // go to the QTimer object, which emits timeout from its handler, and that is
                    // why the flag is up before any slot runs.
                    ranOut = ranOut || event->type() == QEvent::Timer;
                } else if (event->type() == QEvent::Show && !clock->isValid()) {
                    clock->start();
                    timerIdle = !timer->isActive();
                }
                // Returning false passes the event on; returning true would swallow it and the
                // timer could never close the form.
                return false;
            }
        } showWatch;
        showWatch.clock = &sinceShown;
        showWatch.timer = c.timer;
        c.form->installEventFilter(&showWatch);
        c.timer->installEventFilter(&showWatch);
        // What each look saw before the timer first ran out: the form up and its timer running.
        int looks = 0;
        std::vector<std::string> faults;
        // A reference, so the lambda below sees the flag change while the form is up.
        const bool& timedOut = showWatch.ranOut;
        QTimer watch;
        // A look every 100 ms gives roughly 19 looks during the two second message, so a form that
        // vanished and came back in between would probably be noticed. The count is checked only
        // for being above zero, because a busy machine may skip looks.
        watch.setInterval(100);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Looks before the form is shown or after its timer has run out are ignored, since the
            // form is expected to be down then and would be reported wrongly.
            if (timedOut || !sinceShown.isValid()) {
                return;
            }
            ++looks;
            if (!c.form->isVisible() || !c.timer->isActive()) {
                faults.push_back("not up at " + std::to_string(sinceShown.elapsed()) + " ms");
            }
        });
        // What its own timer did each time it ran out: whether the form was gone after it.
        std::vector<bool> closedByTimer;
        // Qt calls slots in the order they were connected, so this one runs after those connected
        // to the timer before it and sees the form as they left it.
        const QMetaObject::Connection timeouts = QObject::connect(
            c.timer, &QTimer::timeout, [&] { closedByTimer.push_back(!c.form->isVisible()); });
        watch.start();
        c.show();
        // Stays at -1 if no Show event came, which fails the minimum time check below instead of
        // passing by accident.
        const qint64 upFor = sinceShown.isValid() ? sinceShown.elapsed() : -1;
        watch.stop();
        // The form and its timer outlive this pass of the loop, while the lambda refers to
        // variables local to it. It has to be disconnected before they go out of scope.
        QObject::disconnect(timeouts);
        c.form->removeEventFilter(&showWatch);
        c.timer->removeEventFilter(&showWatch);
        EXPECT_FALSE(c.form->isVisible());
        EXPECT_TRUE(showWatch.timerIdle) << "its timer starts as it is shown, not before";
        EXPECT_GE(upFor, c.ms) << "up for its whole time";
        // Compares the whole list, so it demands exactly one expiry with the form closed after it.
        // A form that ignored its first expiry would give {false, true} and fail.
        EXPECT_EQ(closedByTimer, std::vector<bool>{true}) << "closed when its time is first up";
        EXPECT_GT(looks, 0);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(ReportForms, TheVictoryScreenNamesTheWinnerLogsFourLinesAndWaitsForOk) {
    yrk::battleResult = 12;
    yrk::TVictoryScrn* screen = Forms().VictoryScrn;
    screen->show();
    const std::string level = yrk::GetVictoryLevelText();
    EXPECT_EQ(screen->Label1->text().toStdString(), "The Battle is Over...");
    EXPECT_EQ(screen->Label2->text().toStdString(), "The East Army is Victorious!");
    EXPECT_EQ(screen->Label3->text().toStdString(), level);
    // The log starts with a line holding one space and has the title without the dots that the
    // label carries. The last two entries repeat the labels word for word.
    EXPECT_EQ(window->actionLogLines,
              (std::vector<std::string>{" ", "The Battle is Over", "The East Army is Victorious!",
                                        level}));
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yrk001.wav"}));
    // QDialog normally closes on Escape, so this checks that the form overrides it and can be left
    // only through its button, with result 1.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible()) << "only Ok closes it";
    screen->OkBtn->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), 1);
}

TEST_F(ReportForms, TheTurnReportOfAComputerBattleOffersOnlyExitAndClosesItselfAfterItsTime) {
    yrk::gameSettings.ComputerSides = 4;
    yrk::TTrnRpt* report = Forms().TrnRpt;
    // With 10 ms instead of eight seconds the first call ends by itself. Result 1 therefore stands
    // for the time running out, while the click further down has to give 2.
    report->Timer1->setInterval(10);
    EXPECT_EQ(main->ShowTurnReport(), 1);
    EXPECT_EQ(report->Timer1->isActive(), false);
    EXPECT_TRUE(report->ReplayBtn->isHidden());
    EXPECT_FALSE(report->XAIGame->isHidden());
    EXPECT_EQ(report->XAIGame->x(), 160);

    // Queued for the first pass of the event loop, ahead of the 10 ms timer. Result 2 shows that
    // the button ended the report and not the timer, which would have given 1.
    WhenShown(report, [report] { report->XAIGame->click(); });
    EXPECT_EQ(main->ShowTurnReport(), 2);
    EXPECT_FALSE(report->Timer1->isActive());
}

// The menu's report offers "Replay Turn" only between orders, and its "Exit AI Game" stops the
// computer as the report at the end of a turn does, also while the computer moves.
TEST_F(ReportForms, TheTurnReportFromTheMenuOffersOnlyTheButtonsThatActThen) {
    yrk::TTrnRpt* report = Forms().TrnRpt;
    yrk::eventList.assign(1, yrk::replay_info_struct{});  // a segment with a move to replay
    main->TurnReport->setEnabled(true);                   // as a battle's menus offer them
    main->MM_Replay->setEnabled(true);
    // Checks both visible and enabled, so a button that is shown but greyed out counts as not
    // offered. It has to be called while the report is up, because a child of a closed form is not
    // visible.
    const auto replayOffered = [report] {
        return report->ReplayBtn->isVisible() && report->ReplayBtn->isEnabled();
    };
    const struct {
        const char* when;
        bool computerMoving;
        bool replay;
    } cases[] = {{"while the computer moves", true, false}, {"between orders", false, true}};
    for (const auto& c : cases) {
        main->SetControlPanelEnabled(!c.computerMoving);
        // Starts at the opposite of the expected value, so the check fails if the queued action
        // never runs. For the computer's move, where no replay is expected, it starts as true.
        bool offered = !c.replay;
        WhenShown(report, [&] {
            offered = replayOffered();
            report->Button1->click();
        });
        // Blocks in the report until the queued action presses Button1. The state of the control
        // panel set just before is what makes the two cases differ.
        main->TurnReport->trigger();
        EXPECT_EQ(offered, c.replay) << c.when;
    }
    bool offered = false;
    WhenShown(report, [&] {
        offered = replayOffered();
        report->Button1->click();
    });
    yrk::viewedSide = 1;
    EXPECT_EQ(main->ShowTurnReport(), 1);
    EXPECT_TRUE(offered) << "the opposition's report after a menu's that could not replay";

    yrk::gameSettings.ComputerSides = 4;
    // Puts the main form in the state it has while the computer moves. The exit button must still
    // take effect then, and the result shows in ComputerSides falling from 4 to 0.
    main->SetControlPanelEnabled(false);
    WhenShown(report, [report] { report->XAIGame->click(); });
    main->TurnReport->trigger();
    main->SetControlPanelEnabled(true);
    EXPECT_EQ(yrk::gameSettings.ComputerSides, 0) << "the computer no longer plays both sides";
    // TearDown does not clear this list itself, so the blank event made for this test is removed
    // here.
    yrk::eventList.clear();
}

TEST_F(ReportForms, TheTurnReportReplaysOrIsDoneAndDoneClearsOnlyTheOppositionFigures) {
    yrk::TTrnRpt* report = Forms().TrnRpt;
    yrk::gameSettings.battleName = "Ford";
    yrk::CurrentTurn = 2;
    yrk::turnStats[2][1] = 1;
    WhenShown(report, [report] { report->ReplayBtn->click(); });
    // The replay button ends the report with 100 and Button1 with 1, and the caller tells a replay
    // from a finished report by that number.
    EXPECT_EQ(main->ShowTurnReport(), 100);
    EXPECT_TRUE(report->XAIGame->isHidden());
    EXPECT_EQ(report->ReplayBtn->x(), 160);
    EXPECT_EQ(report->lblBtlNam->text().toStdString(), "Ford");
    EXPECT_EQ(report->Label1->text().toStdString(), "Battle Report for Turn 2");
    // The turn statistic was set to 1 and a side has six units: 1 / 6 is 16.7 percent, shown as
    // 17%.
    EXPECT_EQ(report->RptGrd->cell(1, 5).toStdString(), "17%");
    EXPECT_EQ(report->RptGrd->cell(0, 6).toStdString(), "      Surrendered");
    EXPECT_EQ(report->VicSts->text().toStdString(),
              "Current Battle Status:  " + yrk::GetVictoryLevelText());
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yrk006.wav"}));

    // A marker value used through the rest of the test. It must survive Done while viewedSide is
    // 0, survive a replay while viewedSide is 1, and be cleared to 0 by Done in that second mode.
    yrk::oppositionTurnStats[1][2] = 5;
    WhenShown(report, [report] { report->Button1->click(); });
    EXPECT_EQ(main->ShowTurnReport(), 1);
    EXPECT_EQ(yrk::oppositionTurnStats[1][2], 5) << "own-turn mode keeps them";

    // Switches the report to the opposition's figures. Clearing them on a replay would leave
    // nothing to show when the report comes up again, so they are dropped only when the player is
    // done.
    yrk::viewedSide = 1;
    WhenShown(report, [report] { report->ReplayBtn->click(); });
    EXPECT_EQ(main->ShowTurnReport(), 100);
    EXPECT_EQ(yrk::oppositionTurnStats[1][2], 5) << "a replay shows the same figures again";
    WhenShown(report, [report] { report->Button1->click(); });
    EXPECT_EQ(main->ShowTurnReport(), 1);
    EXPECT_EQ(yrk::oppositionTurnStats[1][2], 0);
}

TEST_F(ReportForms, TheBattleReportShowsTheArmiesTheHistoryAndTogglesItsWidth) {
    yrk::historyText[0] = "The river runs high.";
    yrk::historyText[2] = "Both sides wait.";
    yrk::gameSettings.weather = 2;
    yrk::UnitAt(0).strengthLost = 5;
    yrk::TBattleReport* report = Forms().BattleReport;
    main->BtlRpt->setEnabled(true);
    yrk::gameSettings.BattleState = 1;
    WhenShown(report, [report] {
        // Grid cells are addressed as column, then row. The loss of 5 out of 120 is 4.17 percent,
        // and 5% is expected, so the share is not rounded to the nearest whole number.
        EXPECT_EQ(report->RptGrd->cell(1, 5).toStdString(), "5%") << "5 of 120 men";
        EXPECT_EQ(report->RptGrd->cell(2, 1).toStdString(), "100%");
        EXPECT_EQ(report->RptGrd->cell(0, 15).toStdString(), "Victory Points");
        EXPECT_EQ(report->TGGrd->cell(0, 1).toStdString(), "None");
        EXPECT_EQ(report->VicSts->text().toStdString(),
                  "Current Battle Status: " + yrk::GetVictoryLevelText())
            << "the level it would end with now";
        EXPECT_EQ(report->Label2->text().toStdString(), "Weather: Hvy Rain");
        const QStringList lines = report->History->toPlainText().split('\n');
        EXPECT_EQ(lines.size(), 100);
        EXPECT_EQ(lines[0].toStdString(), "The river runs high.");
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_EQ(lines[2].toStdString(), "Both sides wait.");
        // The text cursor sits at the start, so a long history opens at its first line and not
        // scrolled to its end.
        EXPECT_EQ(report->History->textCursor().position(), 0);

        // The first click narrows the panel to 385 and the second widens it to 810. The caption
        // shows what the next click will do: ">>" while narrow, "<<" while wide.
        report->btnExpFrm->click();
        EXPECT_EQ(report->pnlBtl->width(), 385);
        EXPECT_EQ(report->btnExpFrm->text().toStdString(), ">>");
        // The button's geometry is relative to the panel that holds it, so it is moved by the
        // panel's position before being compared with the form's own area.
        EXPECT_TRUE(QRect(QPoint(0, 0), report->size())
                        .contains(report->Button1->geometry().translated(report->pnlBtl->pos())))
            << "Done stays on the collapsed report";
        report->btnExpFrm->click();
        EXPECT_EQ(report->pnlBtl->width(), 810);
        EXPECT_EQ(report->btnExpFrm->text().toStdString(), "<<");
        report->Button1->click();
    });
    main->BtlRpt->trigger();
    EXPECT_FALSE(report->isVisible());
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yrk007.wav", "yrk006.wav"}));
}

TEST_F(ReportForms, TheOrderOfBattleSelectsOnlyUnitsOfTheSideOnTheMove) {
    yrk::ActiveSide = 1;
    yrk::TFactionOB* ob = Forms().FactionOB;
    WhenShown(ob, [ob] {
        EXPECT_EQ(ob->Label1->text().toStdString(), "West Order of Battle ");
        // The title row counts, so two groups make three rows here and three units make four rows
        // in the unit grid below.
        EXPECT_EQ(ob->BGGrd->rowCount(), 3);
        EXPECT_EQ(ob->BGGrd->cell(0, 2).toStdString(), "West 1");
        EXPECT_EQ(ob->Label3->text().toStdString(), "West 0");
        // setCurrentCell takes the row first, while cell() takes the column first: this is row 2,
        // the row that cell(0, 2) names "West 1". The click handler is called directly afterwards
        // and works on the current cell.
        ob->BGGrd->setCurrentCell(2, 0);
        ob->BGGrdClick();
        EXPECT_EQ(ob->Label3->text().toStdString(), "West 1");
        ASSERT_EQ(ob->OBGrd->rowCount(), 4);
        EXPECT_EQ(ob->OBGrd->cell(0, 0).toStdString(), "Unit");
        ob->OBGrd->setCurrentCell(1, 0);
        ob->OBGrdClick();
        // Row 0 holds the titles, so grid row 1 corresponds to unitRows()[0] and row 2 to
        // unitRows()[1].
        EXPECT_EQ(yrk::SelectedUnit, ob->unitRows()[0]) << "a click selects on the map";
        ob->OBGrd->setCurrentCell(2, 0);
        ob->OBGrdClick();
        // The double click closes the form and makes the current row's unit the return value. A
        // single click only selects the unit and leaves the form open.
        ob->OBGrdDblClick();
    });
    const int chosen = main->ShowOrderOfBattle(1);
    ASSERT_EQ(ob->unitRows().size(), 3u);
    EXPECT_EQ(chosen, ob->unitRows()[1]);
    EXPECT_EQ(yrk::SelectedUnit, chosen);
    EXPECT_EQ(yrk::viewedSide, 1);

    WhenShown(ob, [ob] {
        ob->OBGrd->setCurrentCell(1, 0);
        ob->OBGrdClick();
        ob->OBGrdDblClick();
    });
    // The same clicks as before, now on side 2 while side 1 has the move. The form still opens and
    // closes, but the result is -1 and the unit selected earlier stays selected.
    EXPECT_EQ(main->ShowOrderOfBattle(2), -1) << "the side not on the move selects nothing";
    EXPECT_EQ(yrk::SelectedUnit, chosen);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yrk006.wav", "yrk006.wav", "yrk006.wav"}));

    WhenShown(ob, [ob] { ob->Button1->click(); });
    EXPECT_EQ(main->ShowOrderOfBattle(1), -1);
}

TEST_F(ReportForms, TheOrderOfBattleFollowsTheBattleBetweenShowings) {
    yrk::TFactionOB* ob = Forms().FactionOB;
    yrk::viewedSide = 2;
    ob->show();
    EXPECT_EQ(ob->OBGrd->cell(3, 1).toStdString(), "Ready");
    ob->hide();
    // Changed while the form is hidden and with no refresh call, so the new text can only come
    // from the form filling its grid again when shown.
    yrk::UnitAt(ob->unitRows()[0]).status = yrk::statusRouted;
    ob->show();
    EXPECT_EQ(ob->OBGrd->cell(3, 1).toStdString(), "Rout");
}

// A group whose every unit has fallen shows none of the figures it had when last refreshed (by
// the selection of one of its units): its tired and disrupted units are gone, and so are its
// shares of them.
TEST_F(ReportForms, TheOrderOfBattleShowsAGroupWithNoUnitLeftWithoutItsLastFigures) {
    yrk::TFactionOB* ob = Forms().FactionOB;
    yrk::viewedSide = 1;
    yrk::ActiveSide = 1;
    // A copy, because the units are eliminated in a loop further down and the group's own member
    // list may change as that happens.
    const std::vector<int> units = yrk::GroupAt(0).members;
    for (int unit : units) {
        yrk::UnitAt(unit).status = yrk::statusDisrupted;
        yrk::UnitAt(unit).fatigue = 2;
    }
    // Selecting a unit refreshes the group's figures. The check that follows makes sure the 100%
    // values really were there, as otherwise the dashes at the end would prove nothing about stale
    // figures.
    yrk::SelectUnit(*main, units[0], 1);
    ASSERT_EQ(main->pnlGrpStats2->text().toStdString(), "Dsrpt: 100% Ftg: 100% XFrm:  - ");
    for (int unit : units) {
        yrk::EliminateUnit(unit, yrk::lossDesertion);
    }
    ob->show();
    EXPECT_EQ((std::vector<std::string>{ob->BGGrd->cell(0, 1).toStdString(),
                                        ob->BGGrd->cell(5, 1).toStdString(),
                                        ob->BGGrd->cell(6, 1).toStdString()}),
              (std::vector<std::string>{"West 0", "-", "-"}));
    ob->hide();
}

TEST_F(ReportForms, StandingOrdersEditOnlyTheRecordOfTheSideOnTheMove) {
    yrk::ActiveSide = 2;
    // Side 1 gets a value different from side 2's, so reading or writing the wrong record would
    // show up.
    yrk::StandingOrders[1][0] = 1;
    yrk::StandingOrders[2][0] = 3;
    yrk::StandingOrders[2][1] = 1;
    // Any value other than zero has to tick the box, and Ok has to write back 1. Here 7 goes in,
    // the box is left alone, and 1 is stored.
    yrk::StandingOrders[2][5] = 7;
    yrk::TStandingOrders* orders = Forms().StandingOrders;
    WhenShown(orders, [orders] {
        EXPECT_EQ(orders->Label1->text().toStdString(), "East Standing Orders");
        EXPECT_TRUE(orders->CEBtn3->isChecked());
        EXPECT_TRUE(orders->CABtn1->isChecked());
        EXPECT_TRUE(orders->XDstBox->isChecked());
        EXPECT_FALSE(orders->XLABox->isChecked());
        // Changes one radio group and one check box. After Ok, entry 0 goes from 3 to 2 and entry
        // 9 from 0 to 1, while entry 1 keeps the value it was loaded with.
        orders->CEBtn2->click();
        orders->cbAutoRally->click();
        orders->Ok->click();
    });
    main->StandOrdClick();
    const yrk::standingOrders_t& east = yrk::StandingOrders[2];
    EXPECT_EQ(east[0], 2);
    EXPECT_EQ(east[1], 1);
    EXPECT_EQ(east[5], 1) << "a check box stores exactly 1";
    EXPECT_EQ(east[9], 1);
    EXPECT_EQ(east[2], 0);
    EXPECT_EQ(yrk::StandingOrders[1][0], 1);
    EXPECT_EQ(yrk::StandingOrders[1][9], 0);

    // Opens the form a second time to check that it loads what was just stored.
    WhenShown(orders, [orders] {
        EXPECT_TRUE(orders->CEBtn2->isChecked());
        orders->Ok->click();
    });
    main->StandOrdClick();
}

TEST_F(ReportForms, PreferencesTakeEffectAtOnceAndOkKeepsABadPort) {
    yrk::unitDisplayStyle = 0;
    yrk::messageDelay = 1;
    yrk::showMapText = 1;
    yrk::showActionLog = 1;
    yrk::netPlay.port = 12001;
    folder.folder().write("sys defs/other.dat", "");
    yrk::TYrkMsgDelay* prefs = Forms().YrkMsgDelay;
    WhenShown(prefs, [prefs] {
        EXPECT_TRUE(prefs->cbUntDspM->isChecked());
        // Clicking the radio button that is already chosen must leave the style at 0 and not flip
        // it.
        prefs->cbUntDspM->click();
        EXPECT_EQ(yrk::unitDisplayStyle, 0);
        prefs->cbUntDspB->click();
        EXPECT_EQ(yrk::unitDisplayStyle, 1);

        // The delay starts at 1, so three steps down would reach -2, but it stops at 0. Eight
        // steps up from there stop at 5, which gives a range of 0 to 5 seconds.
        for (int i = 0; i < 3; ++i) {
            prefs->udDelay->press(platform::UpDownButton::Prev);
        }
        EXPECT_EQ(yrk::messageDelay, 0);
        EXPECT_EQ(prefs->Label2->text().toStdString(), "0 Second(s)");
        for (int i = 0; i < 8; ++i) {
            prefs->udDelay->press(platform::UpDownButton::Next);
        }
        EXPECT_EQ(yrk::messageDelay, 5);
        EXPECT_EQ(prefs->Label2->text().toStdString(), "5 Second(s)");

        prefs->cbMapTxt->click();
        EXPECT_EQ(yrk::showMapText, 0) << "before Ok";
        prefs->rbAIZm1->click();
        EXPECT_EQ(yrk::aiDisplayZoom, 1);

        // The port is not a number and has to be refused, yet Ok still closes the form and takes
        // the name. The old port 12001 stays in place.
        prefs->edtPrt->setText("12a01");
        prefs->edtDspName->setText("Hild");
        prefs->btnOk->click();
    });
    main->MM_SetPreferencesClick();
    EXPECT_EQ(yrk::netPlay.port, 12001);
    EXPECT_EQ(yrk::netPlay.displayName, "Hild");
    EXPECT_EQ(main->MM_UnitDisplayStyle->text().toStdString(), "Unit Display: Board Game");
    EXPECT_TRUE(Forms().ActionLog->isVisible()) << "shown after the dialog with a battle";

    // Cleared in memory so that the name can come back only from the preferences file.
    yrk::netPlay.displayName.clear();
    ASSERT_TRUE(yrk::LoadPreferences());
    EXPECT_EQ(yrk::netPlay.displayName, "Hild") << "the file was written";
    EXPECT_EQ(yrk::showMapText, 0);

    WhenShown(prefs, [prefs] {
        prefs->edtPrt->setText("4000");
        prefs->btnOk->click();
    });
    main->MM_SetPreferencesClick();
    EXPECT_EQ(yrk::netPlay.port, 4000);

    // All three lie outside 1 to 65535, so 4000 must stay. Cut down to 16 bits, 70000 would have
    // become 4464 and 65536 would have become 0, so the range has to be checked on the full
    // number. The largest valid port, 65535, is tried afterwards.
    for (const char* refused : {"70000", "65536", "0"}) {
        WhenShown(prefs, [prefs, refused] {
            prefs->edtPrt->setText(refused);
            prefs->btnOk->click();
        });
        main->MM_SetPreferencesClick();
        EXPECT_EQ(yrk::netPlay.port, 4000) << refused;
    }
    WhenShown(prefs, [prefs] {
        prefs->edtPrt->setText("65535");
        prefs->btnOk->click();
    });
    main->MM_SetPreferencesClick();
    EXPECT_EQ(yrk::netPlay.port, 65535);
}

TEST_F(ReportForms, TheNetNameIsKeptInWindows1252AndToTheLengthItsMessagesAllow) {
    const struct {
        QString typed;
        std::string kept;
    } cases[] = {
        {QString::fromUtf8("Hild \u20AC \u00E9"), "Hild \x80 \xE9"},
        {QString(5000, QChar('a')), std::string(yrk::kMaxDisplayNameLength, 'a')},
        // The preferences file ends the name at a zero byte, so no control character is taken.
        {QString("Hi") + QChar(0) + QString("ld\t\n"), "Hild"},
    };
    yrk::TYrkMsgDelay* prefs = Forms().YrkMsgDelay;
    for (const auto& c : cases) {
        WhenShown(prefs, [prefs, &c] {
            prefs->edtDspName->setText(c.typed);
            prefs->btnOk->click();
        });
        main->MM_SetPreferencesClick();
        EXPECT_EQ(yrk::netPlay.displayName, c.kept);
    }
    EXPECT_LE(static_cast<int>(
                  ("YRK007" + yrk::netPlay.displayName + " the knave, has left the game.").size()),
              yrk::kMaxNetTextLength)
        << "the leave notice still fits a message";
}

TEST_F(ReportForms, WithoutABattleThePreferencesHideTheActionLog) {
    yrk::showActionLog = 1;
    // An empty unit list is how this test says that no battle is loaded. The action log must then
    // stay hidden even though its setting is on.
    yrk::unitList.clear();
    yrk::TYrkMsgDelay* prefs = Forms().YrkMsgDelay;
    WhenShown(prefs, [prefs] { prefs->btnOk->click(); });
    main->MM_SetPreferencesClick();
    EXPECT_FALSE(Forms().ActionLog->isVisible());
}

TEST_F(ReportForms, TheGridSwitchNamesItselfAndTheMenuTogglesIt) {
    yrk::showMapGrid = 1;
    // Sets the switch directly and must update the menu text too. The menu action afterwards flips
    // the current value, from 0 back to 1.
    main->SetGridOverlay(0);
    EXPECT_EQ(yrk::showMapGrid, 0);
    EXPECT_EQ(main->MapOverlay->text().toStdString(), "Map Grid OverLay is: Off");
    main->MapOverlay->setEnabled(true);
    main->MapOverlay->trigger();
    EXPECT_EQ(yrk::showMapGrid, 1);
    EXPECT_EQ(main->MapOverlay->text().toStdString(), "Map Grid OverLay is: On");
}

TEST_F(ReportForms, TheReinforcementScheduleHidesTheTurnsOfTheSideNotOnTheMoveUnderFog) {
    // Unit 7 is the second unit of "East 0", as the units are numbered from 0 and West takes the
    // first six. It is the one unit not yet arrived, so East's schedule has one row under the
    // title and West's has none.
    yrk::UnitAt(7).status = yrk::statusNotArrived;
    yrk::UnitAt(7).activationTurn = 4;
    yrk::ActiveSide = 1;
    yrk::TRForce* schedule = Forms().RForce;
    // Side 2 is viewed while side 1 has the move. Without fog the arrival turn 4 is shown; with
    // fog the unit is still listed but its turn becomes "?".
    for (int fog : {0, 1}) {
        yrk::gameSettings.fogOfWar = fog;
        yrk::viewedSide = 2;
        schedule->show();
        EXPECT_EQ(schedule->Label1->text().toStdString(), "East Reinforcement ");
        ASSERT_EQ(schedule->OBGrd->rowCount(), 2);
        EXPECT_EQ(schedule->OBGrd->cell(0, 1).toStdString(), "Unit 7");
        EXPECT_EQ(schedule->OBGrd->cell(1, 1).toStdString(), fog == 0 ? "4" : "?");
        schedule->hide();
    }
    yrk::viewedSide = 1;
    schedule->show();
    EXPECT_EQ(schedule->OBGrd->rowCount(), 1) << "only the title row";
    schedule->Button1->click();
    EXPECT_FALSE(schedule->isVisible());
}

TEST_F(ReportForms, CombatFactorsReachTheInternalsWindowOnlyWhileItIsOpen) {
    yrk::TDevInfo* info = Forms().DevInfo;
    yrk::ResetCombatData(2);
    // Called while the window is closed, so these lines must be dropped and not kept for later.
    // The empty memo after opening confirms it.
    main->ShowCombatFactors();
    main->MM_DevWindowClick();
    ASSERT_TRUE(info->isVisible());
    EXPECT_TRUE(info->Memo->toPlainText().isEmpty());
    main->ShowCombatFactors();
    const QStringList lines = info->Memo->toPlainText().split('\n');
    // One memo line for each factor line, so no line is lost or split on the way to the window.
    EXPECT_EQ(static_cast<std::size_t>(lines.size()), yrk::CombatFactorLines().size());
    EXPECT_EQ(lines[3].toStdString(), "Ranged Fire Factors: Projected");
    info->btnClear->click();
    EXPECT_TRUE(info->Memo->toPlainText().isEmpty());
    // The same menu handler opens the window when it is closed and closes it when it is open.
    main->MM_DevWindowClick();
    EXPECT_FALSE(info->isVisible());
}

}  // namespace
