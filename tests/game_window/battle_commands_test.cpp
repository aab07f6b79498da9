/*
 * Drives the game's main window through whole battles and checks what the player sees, what the
 * globals under yrk hold and what ends up on disk: starting, saving, loading, leaving, and games
 * against the computer, by e-mail or over the net. Modal windows block their caller, so the
 * script, watch or timer that answers them has to be in place, and a file dialog's answer queued,
 * before the call that opens them. What happens in the middle of the computer's segment is seen
 * from inside its pauses. Tests that need a battle begin one first and stop if that fails.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/state/unit_queries.h"
#include "game_window/action_log.h"
#include "game_window/battle_commands.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/menu_texts.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/order_of_battle.h"
#include "game_window/string_grid.h"
#include "game_window/screen_cursor.h"
#include "game_window/net_play_window.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "turns/segment_replay.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/event_loop.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QEvent>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using yrk::GameFileDialog;
using yrk::TMainForm;

// The game's forms over a program folder with the stock battles, sounds recorded and file
// dialogs scripted.
class BattleCommands : public support::StockGameWindow {
protected:
    BattleCommands() : StockGameWindow(YRK_PROGRAM_DIR) {}

    // A new battle of the first listed scenario begun through the dialog; its result.
    int beginFirstBattle() {
        // BeginNewBattle returns only once its dialog is closed, so the click must be arranged
        // beforehand. It gives 1 when a battle began, 2 when the dialog was cancelled and 0 when a
        // failed save of the old battle stopped it.
        support::ModalScript script;
        script.click("BeginGme");
        return main->BeginNewBattle();
    }

    // A new battle of the first scenario begun in the PBEM or host mode, playing the East.
    int beginAsEast(QCheckBox* yrk::TNewGame::*mode) {
        support::ModalScript script;
        script.then([mode](QWidget* modal) {
            // The mode is clicked first, then the side. With one of these modes set, CmpSideB
            // makes East, side 2, the first to move; without one the same button hands East to the
            // computer.
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            // A failed ASSERT returns from this lambda only, not from the test, which is why the
            // callers assert the helper's result as well.
            ASSERT_NE(dialog, nullptr);
            (dialog->*mode)->click();
            dialog->CmpSideB->click();
            dialog->BeginGme->click();
        });
        return main->BeginNewBattle();
    }
};

TEST(RecentList, PutsThePathFirstAndDropsItsOtherSpellings) {
    // The match ignores case: A.YGME counts as a.ygme, so the new spelling goes to the front, the
    // old entry is dropped, and b and c keep their order behind it.
    const std::vector<std::string> list{"/g/b.ygme", "/g/A.YGME", "/g/c.ygme"};
    EXPECT_EQ(yrk::RecentListWith(list, "/g/a.ygme"),
              (std::vector<std::string>{"/g/a.ygme", "/g/b.ygme", "/g/c.ygme"}));
    EXPECT_EQ(yrk::RecentListWith({}, "/g/a.ygme"), std::vector<std::string>{"/g/a.ygme"});
    // c is already in the list, so it moves to the front and the count stays 3. Showing no more
    // than five is left to the menu.
    EXPECT_EQ(yrk::RecentListWith(list, "/g/c.ygme").size(), 3u) << "the list is not cut";
}

TEST_F(BattleCommands, NewBattleLoadsTheChosenScenarioAndStartsPlay) {
    ASSERT_EQ(beginFirstBattle(), 1);
    EXPECT_EQ(yrk::scenarioFileName, "Ashford Crossing 1327.yrk");
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick: " + yrk::gameSettings.battleName);
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
    EXPECT_EQ(yrk::battleUntitled, 1);
    EXPECT_FALSE(main->MM_SaveGame->isEnabled()) << "a new battle has no file yet";
    EXPECT_TRUE(main->MM_SaveGameAs->isEnabled());
    EXPECT_FALSE(main->CntrlPnl->isHidden());
    EXPECT_TRUE(main->SB_EndTrn->isEnabled());
    // Either side may open the battle, so the checks ask only that the active side is a real one
    // and the same as FirstSide.
    EXPECT_TRUE(yrk::ActiveSide == 1 || yrk::ActiveSide == 2);
    EXPECT_EQ(yrk::ActiveSide, yrk::FirstSide);
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit)) << "the first segment has begun";
    EXPECT_EQ(yrk::UnitAt(yrk::SelectedUnit).side, yrk::ActiveSide);
    // Units without a valid group are passed over. The floor is the lower of 70 and the side's
    // setting: with a setting of 50 the group needs at least 50, with 90 at least 70.
    for (const yrk::unit_struct& u : yrk::unitList) {
        if (yrk::IsValidGroup(u.battleGroup)) {
            EXPECT_GE(yrk::GroupAt(u.battleGroup).breakPoint,
                      std::min(70, yrk::gameSettings.breakPoint[u.side]));
        }
    }
    ASSERT_FALSE(sounds.musicStarts.empty()) << "the ambient music starts with sound on";
}

TEST_F(BattleCommands, TheRunTraceIsSwitchedOffAsABattlesFirstTurnBegins) {
    // The trace has to be on first, or finding it off after the start would prove nothing.
    main->MM_DevWindow->trigger();
    ASSERT_EQ(yrk::runLogOn, 1) << "the internals window switches the trace on";
    ASSERT_EQ(beginFirstBattle(), 1);
    EXPECT_EQ(yrk::runLogOn, 0);
    main->AddDevLine(std::string("not traced"));
    // Lines traced before the battle may stay in the file, so it is searched for this one line
    // instead of being compared as a whole.
    const std::vector<std::uint8_t> trace = folder.folder().read("sys defs/btl run.txt");
    EXPECT_EQ(std::string(trace.begin(), trace.end()).find("not traced"), std::string::npos);
}

TEST_F(BattleCommands, ANewBattleBeginsWithEmptyPanelsAndNoLinesOfTheBattleBefore) {
    ASSERT_EQ(beginFirstBattle(), 1);
    ASSERT_NE(main->pnlBtlGrpNam->text().toStdString(), "-") << "the first battle shows a group";
    // A marker from the old battle; finding it in the log later would show that the log was
    // carried over.
    main->AppendActionLogLine("The Battle is Over");
    std::vector<std::string> seen;
    support::ModalScript script;
    // Three windows come in order: the save question for the unsaved first battle, the new battle
    // dialog, and the turn message. The panels are read while that message still holds up the
    // start.
    script.click("btnNo").click("BeginGme").then([&](QWidget* modal) {
        auto* message = qobject_cast<yrk::TTrnMes*>(modal);
        ASSERT_NE(message, nullptr);
        const QString log = yrk::Forms().ActionLog->Memo->toPlainText();
        // The fifth entry is a text only if the old line is still logged, so one comparison covers
        // panels and log, and a failure prints them together.
        seen = {main->UNamPnl->text().toStdString(),
                main->pnlBtlGrpNam->text().toStdString(),
                main->pnlGrpStats->text().toStdString(),
                main->MorLbl->text().toStdString(),
                log.contains("The Battle is Over") ? "the last battle's lines" : "",
                main->UntPnl->text().toStdString()};
        // Closes the turn message, without which BeginNewBattle would not return.
        message->done(1);
    });
    ASSERT_EQ(main->BeginNewBattle(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "-", "-", "MRL: -", "", ""}))
        << "during the new battle's first turn message";
}

// The action log keeps its place at the main window's bottom left corner while the window is
// maximised, put back and moved, and the selected unit is kept clear of it.
TEST_F(BattleCommands, TheActionLogFollowsTheMainWindowAndKeepsClearOfTheSelectedUnit) {
    // showActionLog is a global that outlives the test, so its value is kept here and put back in
    // the last line.
    const int kept = yrk::showActionLog;
    yrk::showActionLog = 1;
    ASSERT_EQ(beginFirstBattle(), 1);
    yrk::TActionLog* log = yrk::Forms().ActionLog;
    ASSERT_TRUE(log->isVisible());
    // The log's offset from the window's bottom left corner. The steps move that corner about, yet
    // the offset must stay what it was when the log was first placed.
    const auto fromCorner = [&] { return log->pos() - main->geometry().bottomLeft(); };
    const QPoint placed = fromCorner();
    const QSize normal = main->size();
    // The log's frame is turned into the map window's pixels, because IsHexUnder sets it against a
    // hex drawn there.
    const auto underLog = [&] {
        const QRect frame = log->frameGeometry();
        const QPoint at = main->MapWin->mapFromGlobal(frame.topLeft());
        return yrk::IsHexUnder(yrk::UnitAt(yrk::SelectedUnit).hexIndex,
                               {at.x(), at.y(), frame.width(), frame.height()});
    };
    // The steps run in this order on one window: the second undoes the first, and the last takes
    // 120 pixels off the height measured before them all.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"maximised", [this] { main->showMaximized(); }},
        {"put back", [this] { main->showNormal(); }},
        {"moved", [this] { main->move(main->pos() + QPoint(30, 20)); }},
        {"made lower", [&] { main->resize(normal.width(), normal.height() - 120); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Qt delivers part of a window change through the event queue, so the queue is worked off
        // before positions are compared.
        QApplication::processEvents();
        EXPECT_EQ(fromCorner(), placed);
        ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
        EXPECT_FALSE(underLog()) << "the selected unit is in sight";
    }
    yrk::showActionLog = kept;
}

// A loaded battle's action log holds the lines of its segment as its file has them: a saved
// battle's so far, and in a game by e-mail the opponent's segment, kept under the own segment's
// turn message until the player's first order.
TEST_F(BattleCommands, ALoadedBattlesActionLogHoldsTheLinesItsFileHas) {
    const QPlainTextEdit* memo = yrk::Forms().ActionLog->Memo;
    const auto logged = [memo](const std::string& line) {
        return memo->toPlainText().toStdString().find(line) != std::string::npos;
    };
    // Built anew on each call from the side active at that moment, so after the segment has passed
    // on it names another line. The first side's text is therefore kept in a variable.
    const auto initiative = [] { return "Initiative: " + yrk::factionNames[yrk::ActiveSide]; };
    ASSERT_EQ(beginFirstBattle(), 1);
    const std::string opened = initiative();
    ASSERT_TRUE(logged(opened)) << "the turn message's line";
    dialogs.answers.push_back(savedGame("lines.ygme"));
    main->MM_SaveGameAsClick();
    // Added after the save, so the file lacks it: loading has to drop this line and bring back the
    // one logged before the save.
    main->AppendActionLogLine("a line of no file");
    dialogs.answers.push_back(savedGame("lines.ygme"));
    main->MM_LoadGameClick();
    EXPECT_TRUE(logged(opened)) << "a saved battle";
    EXPECT_FALSE(logged("a line of no file"));

    // The second half plays an e-mail game on one machine: East ends its segment into east2.ypbm,
    // and the same file is then loaded as the other side would load it.
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::PBEMBox), 1);
    const std::string east = initiative();
    dialogs.answers.push_back(savedGame("east2.ypbm"));
    {
        support::ModalScript script;
        script.click("btnYes");  // "Yarrowick PBEM battle saved"
        main->SB_EndTrnClick();
    }
    main->AppendActionLogLine("a line of no file");
    bool behindTheReport = false;
    dialogs.answers.push_back(savedGame("east2.ypbm"));
    {
        // The report is looked at while it is open, since that is when the log must show the
        // opponent's segment. Each window is then answered so that the load can finish.
        support::ModalWatch watch([&](QWidget* modal) {
            if (qobject_cast<yrk::TTrnRpt*>(modal) != nullptr) {
                behindTheReport = logged(east) && !logged("a line of no file");
            }
            support::AnswerReadingOn(modal);
        });
        main->MM_LoadPBEMClick();
    }
    EXPECT_TRUE(behindTheReport) << "the opponent's segment, under its report";
    ASSERT_NE(initiative(), east) << "the own segment has begun";
    EXPECT_TRUE(logged(east)) << "kept under the own segment's turn message";
    EXPECT_TRUE(logged(initiative()));
    ASSERT_TRUE(main->SB_Facing->isEnabled());
    // A change of facing counts as an order. It takes the opponent's lines out of the log and
    // leaves the line that opened the own segment.
    main->SB_Facing->click();
    EXPECT_FALSE(logged(east)) << "the player's own first order";
    EXPECT_TRUE(logged(initiative()));
}

TEST_F(BattleCommands, CancellingTheDialogLeavesTheWindowIdle) {
    support::ModalScript script;
    script.click("CancelGme");
    EXPECT_EQ(main->BeginNewBattle(), 2);
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick");
}

TEST_F(BattleCommands, AScenarioThatCannotBeLoadedLeavesTheWindowIdle) {
    support::ModalScript script;
    script.click("");
    // StartScenario is called directly, past the dialog, so that a file which is in no list can be
    // named.
    EXPECT_EQ(main->StartScenario(folder.folder().file("scenarios/missing.yrk")), 0);
    EXPECT_EQ(script.texts, std::vector<std::string>{"Could not open Yarrowick Battle Scenario."});
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    EXPECT_TRUE(main->CntrlPnl->isHidden());
}

TEST_F(BattleCommands, PbemGameMovesTheChosenSideFirst) {
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::PBEMBox), 1);
    // Side 2 is the East, which the helper picked through CmpSideB.
    EXPECT_EQ(yrk::FirstSide, 2);
    EXPECT_EQ(yrk::ActiveSide, 2);
}

// A PBEM battle loaded for its next segment shows the opposition's report over a map without
// counters and an empty unit box: the counters' figures are those of the segment before.
TEST_F(BattleCommands, BehindTheOppositionReportOfALoadedPbemBattleNoCounterIsShown) {
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::PBEMBox), 1);
    dialogs.answers.push_back(savedGame("east1.ypbm"));
    {
        support::ModalScript script;
        script.click("btnYes");  // "Yarrowick PBEM battle saved"
        main->SB_EndTrnClick();
    }
    ASSERT_TRUE(std::filesystem::exists(savedGame("east1.ypbm")));
    std::vector<std::string> behind;
    // Starts at -1 so that a report that never opened fails the check for 0 instead of passing it.
    int drawnUnits = -1;
    dialogs.answers.push_back(savedGame("east1.ypbm"));
    support::ModalScript script;
    script.then([&](QWidget* modal) {
        auto* report = qobject_cast<yrk::TTrnRpt*>(modal);
        ASSERT_NE(report, nullptr);
        // Read while the report is still open; once it is answered the segment begins and the AP
        // figure is filled in again.
        behind = {main->MpsLbl->text().toStdString(), main->UNamPnl->text().toStdString()};
        drawnUnits = yrk::mapDisplay.drawUnits;
        report->Button1->click();
    });
    main->MM_LoadPBEMClick();
    EXPECT_EQ(behind, (std::vector<std::string>{"AP: -", ""}));
    EXPECT_EQ(drawnUnits, 0) << "no counters behind the report";
    EXPECT_EQ(yrk::mapDisplay.drawUnits, 1) << "the segment shows them again";
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    EXPECT_NE(main->MpsLbl->text().toStdString(), "AP: -");
}

TEST_F(BattleCommands, NoSaveQuestionWithoutARunningBattle) {
    EXPECT_EQ(main->ConfirmSaveBattle(), 1) << "no battle loaded";
    ASSERT_EQ(beginFirstBattle(), 1);
    // The state is set by hand. 0 is a battle that is over and -1 one whose e-mail segment has
    // been passed on; in neither is there a segment in play to save, so the answer is 1 without a
    // question.
    for (int state : {0, -1}) {
        yrk::gameSettings.BattleState = state;
        EXPECT_EQ(main->ConfirmSaveBattle(), 1) << state;
    }
}

TEST_F(BattleCommands, SaveQuestionAnswers) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // btnCan holds the caller back with 0 and btnNo lets it go on with 1, both without a file
    // dialog. btnYes gives 0 here as well, because a save that did not take place must not let the
    // battle go.
    const struct {
        const char* button;
        int result;
        std::size_t saveDialogs;
    } cases[] = {{"btnCan", 0, 0}, {"btnNo", 1, 0}, {"btnYes", 0, 1}};  // Ok, then no file chosen
    for (const auto& c : cases) {
        // Cleared for each case so that the count belongs to this button alone. The last case
        // leaves its one run behind for the checks below the loop.
        dialogs.runs.clear();
        support::ModalScript script;
        script.click(c.button);
        EXPECT_EQ(main->ConfirmSaveBattle(), c.result) << c.button;
        EXPECT_EQ(script.texts, std::vector<std::string>{"Save battle in progress?"});
        ASSERT_EQ(dialogs.runs.size(), c.saveDialogs) << c.button;
    }
    EXPECT_EQ(dialogs.runs.back().dialog, GameFileDialog::SaveGameDlg);
    EXPECT_EQ(dialogs.runs.back().folder, folder.folder().file("saved games/"));
    EXPECT_EQ(yrk::battleUntitled, 1) << "the cancelled file dialog saved nothing";
}

// Right after a save or a load the battle is as its file holds it: leaving it asks nothing until
// something of the battle changes; looking around (zoom, scrolling, another unit) changes nothing.
TEST_F(BattleCommands, NoSaveQuestionWhileTheBattleIsAsItsFileHoldsIt) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // Probes by calling ConfirmSaveBattle and cancelling the question if one comes, so asking
    // changes neither the battle nor its file. The result must agree with what was seen: 1 without
    // a question, 0 after a cancelled one.
    const auto asked = [this] {
        std::vector<std::string> questions;
        support::ModalWatch watch([&questions](QWidget* modal) {
            questions.push_back(support::ModalText(modal));
            modal->findChild<QAbstractButton*>("btnCan")->click();
        });
        const int answer = main->ConfirmSaveBattle();
        EXPECT_EQ(answer, questions.empty() ? 1 : 0);
        return !questions.empty();
    };
    ASSERT_TRUE(asked()) << "a new battle has no file";
    dialogs.answers.push_back(savedGame("kept.ygme"));
    main->MM_SaveGameAsClick();
    // The order matters, as each step starts from what the one before left. The facing change
    // makes the battle differ from its file, Save Battle settles it, End Turn makes it differ
    // again, and loading the file settles it once more.
    const struct {
        const char* done;
        std::function<void()> act;
        bool asks;
    } steps[] = {
        {"nothing since Save As", [] {}, false},
        {"zoom, scroll and the next unit",
         [this] {
             main->SB_ZoomIn->click();
             yrk::ScrollMapDown(2);
             main->SB_NxtUnt->click();
         },
         false},
        {"a change of facing",
         [this] {
             ASSERT_TRUE(main->SB_Facing->isEnabled());
             main->SB_Facing->click();
         },
         true},
        {"Save Battle", [this] { main->MM_SaveGameClick(); }, false},
        {"End Turn",
         [this] {
             // Ending the turn may open several windows, so a watch answers them as they come,
             // where a script would need their number and order.
             support::ModalWatch reader([](QWidget* modal) { support::AnswerReadingOn(modal); });
             main->SB_EndTrnClick();
         },
         true},
        {"Load Battle of the file",
         [this] {
             dialogs.answers.push_back(savedGame("kept.ygme"));
             support::ModalScript script;
             // End Turn left the battle changed, so the load raises the save question first; No
             // lets it go on.
             script.click("btnNo");
             main->MM_LoadGameClick();
         },
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.done);
        step.act();
        EXPECT_EQ(asked(), step.asks);
    }
}

// The order buttons of a battle group, the next-group button among them.
std::vector<QWidget*> GroupOrderButtons(const TMainForm& m) {
    return {m.SB_WngAdv, m.SB_WngRet,  m.SB_WngRally, m.SB_WngFir, m.SB_WngChrg,
            m.SB_WngAtk, m.SB_WngHold, m.SB_ReGroup,  m.SB_WngFrm, m.SB_NxtWng};
}

// A battle that ends after its last turn, played by hand, against the computer or by e-mail
// (the segments passed on through files): at the victory screen and after it the turn panel
// names the last turn, not the one after, and no group order is on offer.
TEST_F(BattleCommands, ABattleOverAfterItsLastTurnShowsItsLastTurnAndOffersNoOrder) {
    // The first sample battle cut to one turn, listed first.
    std::vector<std::uint8_t> bytes = folder.folder().read("scenarios/Ashford Crossing 1327.yrk");
    // Gives the index just past the next zero byte at or after the one given. With letters at 4
    // and 5 and a zero at 6, the result is 7, where the next field starts.
    const auto afterString = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(std::find(bytes.begin() + at, bytes.end(), 0) -
                                        bytes.begin()) +
               1;
    };
    const std::size_t lastTurnWord = afterString(afterString(4));  // after name and icon
    // The word is stored high byte first, so 0 followed by 1 reads as 1. at() throws if the
    // strings led past the end of the file, where plain indexing would write out of bounds.
    bytes.at(lastTurnWord) = 0;
    bytes.at(lastTurnWord + 1) = 1;
    folder.folder().write("scenarios/One Turn 1000.yrk", bytes);

    const struct {
        const char* how;
        const char* choice;
    } flows[] = {
        {"by hand", "CmpNone"}, {"against the computer", "CmpSideB"}, {"by e-mail", "PBEMBox"}};
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.how);
        const bool byEmail = std::string(flow.choice) == "PBEMBox";
        {
            support::ModalScript script;
            script.then([&flow](QWidget* modal) {
                auto* choice = modal->findChild<QAbstractButton*>(flow.choice);
                // Clicking a check box that is already checked would switch it off, so the choice
                // is clicked only when it is not yet made.
                if (!choice->isChecked()) {
                    choice->click();
                }
                qobject_cast<yrk::TNewGame*>(modal)->BeginGme->click();
            });
            ASSERT_EQ(main->BeginNewBattle(), 1);
        }
        // The script picks no scenario and takes the one already selected, so this also shows that
        // the shortened battle was the one begun.
        ASSERT_EQ(yrk::LastTurn, 1);
        std::vector<std::string> shown;
        // Collects faults instead of stopping at the first: the panel naming turn 2 of a battle of
        // one turn, and, whenever the battle is not running, each group order that is still
        // enabled. An empty list at the end is the pass.
        const auto look = [&](const std::string& when) {
            const std::string turn = main->TrnPnl->text().toStdString();
            if (turn.find("Turn: 2/") != std::string::npos) {
                shown.push_back(when + ": " + turn);
            }
            if (yrk::gameSettings.BattleState != 1) {
                for (QWidget* button : GroupOrderButtons(*main)) {
                    if (button->isEnabled()) {
                        shown.push_back(when + ": " + button->objectName().toStdString());
                    }
                }
            }
        };
        int victoryScreens = 0;
        support::ModalWatch reader([&](QWidget* modal) {
            // Looked at before it is answered, while the panel behind it stands as the player
            // would see it.
            if (qobject_cast<yrk::TVictoryScrn*>(modal) != nullptr) {
                ++victoryScreens;
                look("at the victory screen");
            }
            support::AnswerReadingOn(modal);
        });
        // The loop is left as soon as the battle no longer runs. The bound of 3 keeps a battle
        // that fails to end from going on for ever, and the check for state 0 below then reports
        // it.
        for (int segment = 0; segment < 3 && yrk::gameSettings.BattleState == 1; ++segment) {
            if (byEmail) {
                dialogs.answers.push_back(savedGame("one turn.ypbm"));
            }
            main->SB_EndTrnClick();
            main->ShowStatusMessage("A look at the map", 0, 0, 2);  // refreshes the turn panel
            look("after End Turn");
            // -1 means that the segment was passed on through the file. Loading that same file
            // takes up the other side's part, after which the battle is running again or over.
            if (yrk::gameSettings.BattleState == -1) {
                dialogs.answers.push_back(savedGame("one turn.ypbm"));
                main->MM_LoadPBEMClick();
                look("after Load PBEM Battle");
            }
        }
        EXPECT_EQ(yrk::gameSettings.BattleState, 0);
        EXPECT_EQ(victoryScreens, 1);
        EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    }
}

// The action log window where it stands over the map window, in the map window's pixels.
QRect ActionLogOnMap(const TMainForm& main) {
    // The frame, title bar included, is what covers the map, so it is used in place of the
    // window's inner area.
    const QRect frame = yrk::Forms().ActionLog->frameGeometry();
    return {main.MapWin->mapFromGlobal(frame.topLeft()), frame.size()};
}

// The hex's cell in the map window's pixels: a third of a column wider than the column's pitch.
QRect CellOnMap(int hex) {
    int x = 0;
    int y = 0;
    yrk::HexToPixel(hex, x, y);
    // With a column pitch of 30 the cell is 40 wide, so neighbouring cells overlap by 10.
    // Multiplying before dividing keeps the fraction: a pitch of 31 gives 124 / 3, which is 41,
    // while dividing first would give 40.
    return {x, y, yrk::ColPitch() * 4 / 3, yrk::RowPitch()};
}

// Scrolls the view (to an even column and row) so that the hex is in view under the area; false
// when no view does.
bool PutUnder(int hex, const QRect& area) {
    // Tries the even origins at which the whole view fits on the map and stops at the first that
    // serves, leaving ViewOrigin there. An origin is row times columns plus column: row 2, column
    // 4 of a map 60 wide is 124. When none serves, the view stays at the last one tried.
    const int columns = yrk::mapDisplay.columns;
    for (int r = 0; r + yrk::visibleRows <= yrk::mapDisplay.rows; r += 2) {
        for (int c = 0; c + yrk::visibleColumns <= columns; c += 2) {
            yrk::ViewOrigin = r * columns + c;
            if (yrk::IsHexInView(hex) != 0 && CellOnMap(hex).intersects(area)) {
                return true;
            }
        }
    }
    return false;
}

// ">" (next unit) never leaves the unit it selects behind the action log window: each next unit
// put under the log first comes out clear of it.
TEST_F(BattleCommands, NextUnitBringsTheUnitItSelectsOutFromUnderTheActionLog) {
    ASSERT_EQ(beginFirstBattle(), 1);
    main->resize(1000, 700);
    main->ShowActionLog();
    ASSERT_TRUE(yrk::Forms().ActionLog->isVisible());
    const QRect log = ActionLogOnMap(*main);
    ASSERT_TRUE(log.intersects(main->MapWin->rect())) << "the log stands over the map";
    int hidden = 0;
    for (int step = 0; step < 10; ++step) {
        // A negative result means that no unit was found after the selected one, so the search
        // starts again from -1, ahead of the first index. This foretells which unit the button
        // will select, so that it can be put under the log beforehand.
        int next = yrk::FindNextUnit(yrk::SelectedUnit, false);
        next = next >= 0 ? next : yrk::FindNextUnit(-1, true);
        ASSERT_GE(next, 0);
        // Not every unit can be brought under the log by scrolling. Those that can are counted,
        // and the check after the loop makes sure that the ten steps included at least one.
        hidden += PutUnder(yrk::UnitAt(next).hexIndex, log) ? 1 : 0;
        main->SB_NxtUnt->click();
        ASSERT_EQ(yrk::SelectedUnit, next);
        const int hex = yrk::UnitAt(next).hexIndex;
        EXPECT_EQ(yrk::IsHexInView(hex), 1) << "step " << step;
        EXPECT_FALSE(CellOnMap(hex).intersects(log)) << "step " << step;
    }
    EXPECT_GT(hidden, 0);
}

// While the computer plays the East, the panel under its side's heading never shows a group of
// the player's West: at its segment's turn message and at every pause of its moves.
TEST_F(BattleCommands, TheComputersSegmentShowsNoneOfThePlayersGroupsUnderItsHeading) {
    {
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            dialog->CmpSideB->click();
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
    }
    ASSERT_EQ(yrk::ActiveSide, 1) << "the player's segment";
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    std::set<std::string> westOnly;
    // Side 1 is gone through before side 2, so a title used by both is put in and then taken out
    // again. With A and B in the West and B and C in the East, only A is left, a name that can
    // belong to no East group.
    for (int side : {1, 2}) {
        for (int g = 0; g < static_cast<int>(yrk::battleGroupList.size()); ++g) {
            if (yrk::GroupAt(g).side == side) {
                const std::string title = yrk::BattleGroupTitle(g);
                if (side == 1) {
                    westOnly.insert(title);
                } else {
                    westOnly.erase(title);
                }
            }
        }
    }
    // The player's own panel must show one of these titles now; otherwise looking for them later
    // could never find a fault.
    ASSERT_EQ(westOnly.count(main->pnlBtlGrpNam->text().toStdString()), 1u)
        << main->pnlBtlGrpNam->text().toStdString();
    std::vector<std::string> faults;
    // Looks taken outside the East's segment are skipped, since a West group is expected there.
    const auto look = [&](const char* when) {
        if (yrk::ActiveSide != 2) {
            return;
        }
        const std::string group = main->pnlBtlGrpNam->text().toStdString();
        if (westOnly.count(group) != 0) {
            faults.push_back(std::string(when) + ": " + main->pnlFaction->text().toStdString() +
                             " over " + group);
        }
    };
    support::ModalWatch reader([&](QWidget* modal) {
        look("at the turn message");
        support::AnswerReadingOn(modal);
    });
    // The computer plays its whole segment inside the End Turn call, so its pauses are the moments
    // at which the panel can be read in between.
    yrk::DelayScope pauses([&](int) { look("at a pause"); });
    main->SB_EndTrnClick();
    EXPECT_EQ(yrk::ActiveSide, 1) << "the player's next segment";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " looks, first " << faults.front();
}

TEST_F(BattleCommands, TheSaveQuestionsButtonsNameWhatEachDoes) {
    ASSERT_EQ(beginFirstBattle(), 1);
    std::vector<std::string> captions;
    support::ModalScript script;
    script.then([&captions](QWidget* modal) {
        for (const char* name : {"btnYes", "btnNo", "btnCan"}) {
            auto* button = modal->findChild<QAbstractButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            captions.push_back(button->text().toStdString());
        }
        modal->findChild<QAbstractButton*>("btnCan")->click();
    });
    EXPECT_EQ(main->ConfirmSaveBattle(), 0);
    // The object name btnYes goes with the caption Save: the scripts press buttons by object name,
    // so a changed caption would be noticed here and not in them.
    EXPECT_EQ(captions, (std::vector<std::string>{"Save", "No", "Cancel"}));
}

TEST_F(BattleCommands, ExitWithAnUnsavedBattleAsksAndCancelKeepsTheWindow) {
    // Three exits are tried on the same battle: Cancel, then Yes with no file chosen, then No. The
    // first two must leave the window open and windowClosing at 0, or the next would have nothing
    // to act on.
    ASSERT_EQ(beginFirstBattle(), 1);
    {
        support::ModalScript script;
        script.click("btnCan");
        main->MM_ExitClick();
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(yrk::windowClosing, 0);
    {
        support::ModalScript script;
        // No answer is queued for the file dialog that follows, which makes it a cancelled one.
        script.click("btnYes");
        main->MM_ExitClick();
    }
    EXPECT_EQ(dialogs.runs.size(), 1u) << "Ok opens the save dialog";
    EXPECT_TRUE(main->isVisible()) << "a cancelled Save As is a Cancel";
    EXPECT_EQ(yrk::windowClosing, 0);
    support::ModalScript script;
    script.click("btnNo");
    main->MM_ExitClick();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(BattleCommands, TheCloseBoxAsksLikeExit) {
    ASSERT_EQ(beginFirstBattle(), 1);
    {
        support::ModalScript script;
        script.click("btnCan");
        // QWidget::close sends the same close event as the window's close box, and a window that
        // refuses the event stays visible.
        main->close();
        EXPECT_EQ(script.texts, std::vector<std::string>{"Save battle in progress?"});
    }
    EXPECT_TRUE(main->isVisible());
    support::ModalScript script;
    script.click("btnNo");
    main->close();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(BattleCommands, OkWithAFailedSaveDoesNotStartTheNextBattle) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // The dialog does give a path here, but its folder does not exist, so it is the write that
    // fails and not the choice of a file.
    dialogs.answers.push_back(folder.folder().file("no such folder/game.ygme"));
    const std::string name = yrk::gameSettings.battleName;
    // The script has steps for the save question and the failure message and none for the new
    // battle dialog, which must not open after a failed save.
    support::ModalScript script;
    script.click("btnYes");
    script.click("");  // the write failure
    EXPECT_EQ(main->BeginNewBattle(), 0);
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
    EXPECT_EQ(yrk::gameSettings.battleName, name);
    EXPECT_TRUE(yrk::currentGamePath.empty()) << "a file not written does not become current";
}

TEST_F(BattleCommands, SaveAsWritesTheGameAndMakesItTheRecentAndCurrentFile) {
    ASSERT_EQ(beginFirstBattle(), 1);
    dialogs.answers.push_back(savedGame("first.ygme"));
    main->MM_SaveGameAsClick();
    EXPECT_TRUE(std::filesystem::exists(savedGame("first.ygme")));
    EXPECT_EQ(yrk::currentGamePath, savedGame("first.ygme"));
    EXPECT_EQ(yrk::battleUntitled, 0);
    EXPECT_TRUE(main->MM_SaveGame->isEnabled());
    // The file enters two separate lists; the menu entries checked below follow gameRecentList.
    EXPECT_EQ(yrk::gameRecentList, std::vector<std::string>{savedGame("first.ygme")});
    EXPECT_EQ(yrk::savedGamesList, std::vector<std::string>{savedGame("first.ygme")});
    EXPECT_TRUE(main->MMRecent[0]->isVisible());
    EXPECT_FALSE(main->MMRecent[1]->isVisible());
    EXPECT_EQ(main->MMRecent[0]->text().toStdString(), "first.ygme") << "the file, named";
    EXPECT_EQ(main->MMRecent[0]->toolTip().toStdString(), savedGame("first.ygme"));
    EXPECT_TRUE(main->MM_RecentGames->toolTipsVisible()) << "where it lies, in the tooltip";
    EXPECT_TRUE(main->MM_RecentGames->menuAction()->isEnabled());
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "Battle saved: first.ygme");
}

TEST_F(BattleCommands, FileNamesBeyondAsciiShowAsTheFileSystemSpellsThem) {
    ASSERT_EQ(beginFirstBattle(), 1);
    const std::string folderName = "S\xC3\xA4len";  // "Sälen" in UTF-8
    // The literal is in two pieces because a hex escape takes in every hex digit that follows it:
    // written in one, the c of the name would be read as part of the escape before it.
    const std::string fileName =
        "Br\xC3\xBC"
        "cke.ygme";
    ASSERT_TRUE(std::filesystem::create_directories(savedGame(folderName)));
    const std::string path = savedGame(folderName + "/" + fileName);
    dialogs.answers.push_back(path);
    main->MM_SaveGameAsClick();
    ASSERT_TRUE(std::filesystem::exists(path));
    // fromUtf8 turns the two bytes of the umlaut into one character, so a caption decoded byte by
    // byte would not match.
    EXPECT_EQ(main->MMRecent[0]->text(), QString::fromUtf8(fileName));
    EXPECT_EQ(main->MMRecent[0]->toolTip(), QString::fromUtf8(path));
    EXPECT_EQ(main->XTerPnl->text(), QString::fromUtf8("Battle saved: " + fileName));

    dialogs.answers.push_back(path);
    main->MM_LoadGameClick();  // no save question: the battle is as saved
    EXPECT_EQ(main->XTerPnl->text(), QString::fromUtf8("Battle loaded: " + fileName));

    // SaveGame(0) writes to currentGamePath without a file dialog. Pointing it into a folder that
    // does not exist makes the write fail, so that the name's spelling can be checked in the error
    // message too.
    yrk::currentGamePath = savedGame(folderName + "/missing/" + fileName);
    support::ModalScript script;
    script.click("");
    EXPECT_EQ(main->SaveGame(0), 0);
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_EQ(script.texts[0], "Yarrowick: Could not write file: " + yrk::currentGamePath);
}

// A mirrored move places the opponent's unit and charges nothing; what a save while waiting
// keeps is the battle as the opponent's segment began here, and once this machine plays again,
// the battle as it stands.
TEST_F(BattleCommands, SavingWhileWaitingForTheNetOpponentWritesTheBattleAsHandedOver) {
    ASSERT_EQ(beginFirstBattle(), 1);
    main->EnterOpponentSegment();
    yrk::BringWrittenFiguresUpToDate();  // as any save writes them
    const std::vector<std::string> handedOver = support::BattleStateLines();
    int mover = -1;
    int to = -1;
    // Looks for the first unit on the map whose neighbouring hex in direction 1 exists and holds
    // no unit, so the test does not depend on the scenario's layout. If there is none, mover stays
    // -1 and the assertion below ends the test.
    for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()) && mover < 0; ++unit) {
        const yrk::unit_struct& u = yrk::UnitAt(unit);
        const int next = yrk::IsOnMap(u) ? yrk::GetNeighbourHex(1, u.hexIndex) : -1;
        if (next >= 0 && yrk::HexAt(next).unitIndex < 0) {
            mover = unit;
            to = next;
        }
    }
    ASSERT_GE(mover, 0);
    const int from = yrk::UnitAt(mover).hexIndex;
    // Replays event 1, a move of the unit to the given hex, the way an opponent's move is shown on
    // this machine.
    EXPECT_EQ(yrk::PlayReplayEvent(*main, 1, {mover, to, 0, 0, 0, 0}, "", -1, 0, 0), 1);
    ASSERT_EQ(yrk::UnitAt(mover).hexIndex, to);
    dialogs.answers.push_back(savedGame("waiting.ygme"));
    main->MM_SaveGameAsClick();

    dialogs.answers.push_back(savedGame("waiting.ygme"));
    main->MM_LoadGameClick();  // no save question: the battle is as saved
    // The unit is back where it stood at the handover: the mirrored move was seen on the map but
    // did not go into the file.
    EXPECT_EQ(yrk::UnitAt(mover).hexIndex, from);
    EXPECT_TRUE(support::SameBattle(handedOver, support::BattleStateLines()));

    // Waiting is entered and left again, so what is saved must no longer be the battle as handed
    // over. The morale lowered by 3 after that is the mark that tells the two apart.
    main->EnterOpponentSegment();
    main->StartTurnUI();  // this machine's own segment
    yrk::UnitAt(mover).morale -= 3;
    yrk::BringWrittenFiguresUpToDate();
    const std::vector<std::string> playing = support::BattleStateLines();
    main->MM_SaveGameClick();
    dialogs.answers.push_back(savedGame("waiting.ygme"));
    main->MM_LoadGameClick();
    EXPECT_TRUE(support::SameBattle(playing, support::BattleStateLines()));
}

TEST_F(BattleCommands, AFailedSaveIsReportedAndChangesNothing) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // Set by hand because a new battle has no path yet, and with a path in place the save goes
    // straight to the write.
    yrk::currentGamePath = folder.folder().file("no such folder/game.ygme");
    support::ModalScript script;
    script.click("");
    EXPECT_EQ(main->SaveGame(0), 0);
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_EQ(script.texts[0], "Yarrowick: Could not write file: " + yrk::currentGamePath);
    EXPECT_EQ(yrk::battleUntitled, 1);
    EXPECT_TRUE(yrk::gameRecentList.empty());
    EXPECT_FALSE(main->MM_SaveGame->isEnabled());
}

// The same name in two folders, shown alike in Recent Battles: when Save Battle of the one opened
// from there fails, the message says which folder it was.
TEST_F(BattleCommands, SaveBattleOfARecentBattleThatFailsSaysWhereTheFileLies) {
    ASSERT_EQ(beginFirstBattle(), 1);
    ASSERT_TRUE(std::filesystem::create_directories(savedGame("old")));
    const std::string path = savedGame("old/battle.ygme");
    // The file in the old folder is saved first, so the second save moves it down to entry 1, with
    // the newer file at entry 0.
    for (const std::string& saved : {path, savedGame("battle.ygme")}) {
        dialogs.answers.push_back(saved);
        main->MM_SaveGameAs->trigger();
    }
    ASSERT_EQ(main->MMRecent[1]->toolTip().toStdString(), path);
    ASSERT_EQ(main->MMRecent[1]->text(), main->MMRecent[0]->text()) << "both named alike";
    main->MMRecent[1]->trigger();
    ASSERT_EQ(yrk::currentGamePath, path);
    // Removed only after the battle was opened from there, so the load works and the later save
    // finds its folder gone.
    std::filesystem::remove_all(savedGame("old"));
    support::ModalScript script;
    script.click("");
    ASSERT_TRUE(main->MM_SaveGame->isEnabled());
    main->MM_SaveGame->trigger();
    EXPECT_EQ(script.texts, std::vector<std::string>{"Yarrowick: Could not write file: " + path});
}

// The play-by-e-mail save as the segment ends, to a folder that is gone: the message names the
// file with its folder.
TEST_F(BattleCommands, APbemSaveThatFailsSaysWhereTheFileWasToGo) {
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::PBEMBox), 1);
    const std::string path = savedGame("gone/east.ypbm");
    dialogs.answers.push_back(path);
    std::vector<std::string> texts;
    {
        // Each window is answered and its text kept, as others may follow the failure message; the
        // first text is the one compared.
        support::ModalWatch reader(
            [&texts](QWidget* modal) { support::AnswerReadingOn(modal, &texts); });
        main->SB_EndTrn->click();
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Yarrowick: Could not write file: " + path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BattleCommands, PbemAndNetSavesGoToTheirOwnFilesAndNoList) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // The number picks the kind of save: 0 goes to the current file, 1 to a play-by-e-mail file
    // asked for in a dialog and 2 to the net game's restore file. 3 is none of these and gives 0.
    EXPECT_EQ(main->SaveGame(1), 1) << "the cancelled dialog falls back to the default name";
    EXPECT_EQ(yrk::currentGamePath, savedGame("Yarrowick.ypbm"));
    EXPECT_TRUE(std::filesystem::exists(savedGame("Yarrowick.ypbm")));
    ASSERT_EQ(dialogs.runs.size(), 1u);
    EXPECT_EQ(dialogs.runs[0].dialog, GameFileDialog::SavePBEMDlg);
    // This time the dialog has an answer, so the default name is not used.
    dialogs.answers.push_back(savedGame("turn3.ypbm"));
    EXPECT_EQ(main->SaveGame(1), 1);
    EXPECT_EQ(yrk::currentGamePath, savedGame("turn3.ypbm"));
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "Battle saved: turn3.ypbm");

    EXPECT_EQ(main->SaveGame(2), 1);
    EXPECT_EQ(yrk::netPlay.lastFilePath, savedGame("yrkRestore.ynet"));
    EXPECT_TRUE(std::filesystem::exists(savedGame("yrkRestore.ynet")));
    EXPECT_EQ(main->SaveGame(3), 0);
    EXPECT_TRUE(yrk::gameRecentList.empty());
    EXPECT_EQ(yrk::battleUntitled, 1);
}

TEST_F(BattleCommands, LoadingASavedGameResumesItInBattleMode) {
    ASSERT_EQ(beginFirstBattle(), 1);
    const std::string name = yrk::gameSettings.battleName;
    dialogs.answers.push_back(savedGame("resume.ygme"));
    main->MM_SaveGameAsClick();
    // Unloads the battle and marks it untitled, so the checks below can be met only by what the
    // load sets. With no battle loaded, no save question comes first either.
    main->SetBattleLoaded(0);
    yrk::battleUntitled = 1;

    dialogs.answers.push_back(savedGame("resume.ygme"));
    main->MM_LoadGameClick();
    ASSERT_EQ(yrk::mapDisplay.mapLoaded, 1);
    EXPECT_EQ(dialogs.runs.back().dialog, GameFileDialog::OpenGame);
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick: " + name);
    EXPECT_EQ(yrk::battleUntitled, 0);
    EXPECT_TRUE(main->MM_SaveGame->isEnabled());
    EXPECT_TRUE(main->MM_SaveGameAs->isEnabled());
    EXPECT_FALSE(main->UntBox->isHidden());
    EXPECT_TRUE(main->SB_EndTrn->isEnabled());
    EXPECT_EQ(yrk::mapDisplay.drawUnits, 1);
    // rfind from position 0 can match only at the very start, so 0 means that the text begins with
    // this. What follows the slash is left open.
    EXPECT_EQ(main->TrnPnl->text().toStdString().rfind("Turn: 1/", 0), 0u);
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    EXPECT_NE(yrk::UnitAt(yrk::SelectedUnit).isGroupLeader, 0);
    EXPECT_EQ(yrk::UnitAt(yrk::SelectedUnit).side, yrk::ActiveSide);
    EXPECT_EQ(main->UNamPnl->text().toStdString().rfind(yrk::UnitAt(yrk::SelectedUnit).name, 0), 0u)
        << "the selection is shown";
    EXPECT_EQ(yrk::gameRecentList, std::vector<std::string>{savedGame("resume.ygme")});
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "Battle loaded: resume.ygme");
}

TEST_F(BattleCommands, AFailedLoadKeepsTheRunningBattleAndItsFile) {
    ASSERT_EQ(beginFirstBattle(), 1);
    dialogs.answers.push_back(savedGame("good.ygme"));
    main->MM_SaveGameAsClick();
    const std::string name = yrk::gameSettings.battleName;
    const int turn = yrk::CurrentTurn;
    std::vector<std::uint8_t> bytes = folder.folder().read("saved games/good.ygme");
    // The same game naming a scenario that is not there: stamp, comma, then the name.
    std::vector<std::uint8_t> unread(bytes.begin(), bytes.begin() + 3);
    const std::string missing = "Missing Field.yrk";
    unread.insert(unread.end(), missing.begin(), missing.end());
    // Copying resumes at the zero that closes the old name, so the new name may differ in length
    // while all that comes after it is kept.
    unread.insert(unread.end(), std::find(bytes.begin() + 3, bytes.end(), 0), bytes.end());
    folder.folder().write("saved games/unread.ygme", unread);
    // Cutting the file in half gives a game that begins well and breaks off. The other damaged
    // file had to be built first, as it needs the whole bytes, and the half kept here is compared
    // with the file again after each case.
    bytes.resize(bytes.size() / 2);
    folder.folder().write("saved games/bad.ygme", bytes);
    struct Case {
        const char* what;
        std::function<void()> load;
        // What the message must contain. A case that gives nothing here expects the damaged file's
        // name.
        const char* file = "bad.ygme";
    };
    const Case cases[] = {
        {"Load Battle",
         [&] {
             dialogs.answers.push_back(savedGame("bad.ygme"));
             main->MM_LoadGameClick();
         }},
        {"Load Battle of a game whose scenario cannot be read",
         [&] {
             dialogs.answers.push_back(savedGame("unread.ygme"));
             main->MM_LoadGameClick();
         },
         "Could not open Yarrowick Battle Scenario."},
        {"a recent battle",
         [&] {
             yrk::gameRecentList = {savedGame("bad.ygme")};
             // Carries the list set by hand into the menu, whose first entry is triggered next.
             main->RefreshRecentMenu();
             main->MMRecent[0]->trigger();
         }},
        {"Load PBEM",
         [&] {
             dialogs.answers.push_back(savedGame("bad.ygme"));
             main->MM_LoadPBEMClick();
         }},
    };
    // The cases share one battle, so each of them also shows that the failed load before it left a
    // battle that can still be played and saved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The battle is as its file holds it: no save question first.
            support::ModalScript script;
            script.click("");  // the damaged-file warning
            c.load();
            ASSERT_EQ(script.texts.size(), 1u);
            EXPECT_NE(script.texts[0].find(c.file), std::string::npos) << script.texts[0];
        }
        EXPECT_FALSE(main->PBar->isVisible()) << "the load's progress is taken down";
        EXPECT_EQ(main->TerPnl->text().toStdString().find("Loading Battle"), std::string::npos);
        EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
        EXPECT_EQ(yrk::gameSettings.BattleState, 1);
        EXPECT_EQ(yrk::gameSettings.battleName, name);
        EXPECT_EQ(yrk::CurrentTurn, turn);
        EXPECT_EQ(yrk::currentGamePath, savedGame("good.ygme"));
        EXPECT_TRUE(main->SB_EndTrn->isEnabled());
        // Goes to good.ygme, the path still current. Had the failed load changed the path, this
        // save would overwrite the damaged file, which the next line would catch.
        main->MM_SaveGameClick();
        EXPECT_EQ(folder.folder().read("saved games/bad.ygme"), bytes) << "the bad file is kept";
    }
}

TEST_F(BattleCommands, IdleDisablesEveryCommandThatNeedsABattle) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // Saved first so that Save Battle is enabled before the battle is taken away; for a battle
    // without a file it is disabled anyway.
    dialogs.answers.push_back(savedGame("idle.ygme"));
    main->MM_SaveGameAsClick();
    main->SetBattleLoaded(0);
    for (QAction* item : {main->MM_SaveGame, main->MM_SaveGameAs, main->MM_Replay,
                          main->MM_ActionLog, main->MM_UnitDisplayStyle}) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_FALSE(main->SB_Overlay->isEnabled());
    EXPECT_FALSE(main->SB_Replay->isEnabled());
}

TEST_F(BattleCommands, ASavedGameThatCannotBeRestoredLeavesTheWindowIdle) {
    support::ModalScript script;
    script.click("");
    EXPECT_EQ(main->LoadSavedGame(savedGame("missing.ygme")), 0);
    EXPECT_EQ(script.texts, std::vector<std::string>{"Could not open selected file."});
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    EXPECT_TRUE(yrk::gameRecentList.empty());
}

TEST_F(BattleCommands, RecentListKeepsOneSpellingShowsFiveAndNeverAPbemFile) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(savedGame("g" + std::to_string(i) + ".ygme"));
        // The files must exist, because entries whose file is gone are dropped from the list.
        // Their contents do not matter, as nothing is loaded here.
        folder.folder().write("saved games/g" + std::to_string(i) + ".ygme", std::string("x"));
        main->AddRecentFile(paths.back());
    }
    folder.folder().write("saved games/G2.YGME", std::string("x"));
    main->AddRecentFile(savedGame("G2.YGME"));
    main->AddRecentFile(savedGame("mail.YPbm"));
    // Eight calls leave six entries: G2.YGME takes the place of g2.ygme, and the e-mail file is
    // refused although its ending is written in mixed case.
    ASSERT_EQ(yrk::gameRecentList.size(), 6u);
    EXPECT_EQ(yrk::gameRecentList[0], savedGame("G2.YGME"));
    EXPECT_EQ(yrk::gameRecentList[1], paths[5]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(main->MMRecent[static_cast<std::size_t>(i)]->isVisible());
        EXPECT_EQ(main->MMRecent[static_cast<std::size_t>(i)]->toolTip().toStdString(),
                  yrk::gameRecentList[static_cast<std::size_t>(i)]);
    }
    std::filesystem::remove(paths[0]);
    // g1 is already listed and merely moves to the front, while g0, whose file was just removed,
    // is dropped: six becomes five.
    main->AddRecentFile(paths[1]);
    EXPECT_EQ(yrk::gameRecentList.size(), 5u) << "a file that is gone leaves the list";
}

TEST_F(BattleCommands, ChoosingARecentBattleAsksTheSaveQuestionFirst) {
    ASSERT_EQ(beginFirstBattle(), 1);
    dialogs.answers.push_back(savedGame("recent.ygme"));
    main->MM_SaveGameAsClick();
    // A battle just saved raises no question. Marking it untitled brings the question back, and
    // the mark also tells whether a load took place, since loading sets it to 0.
    yrk::battleUntitled = 1;
    {
        support::ModalScript script;
        script.click("btnCan");
        main->MMRecent[0]->trigger();
        EXPECT_EQ(script.texts, std::vector<std::string>{"Save battle in progress?"});
    }
    EXPECT_EQ(yrk::battleUntitled, 1) << "Cancel loads nothing";
    support::ModalScript script;
    script.click("btnNo");
    main->MMRecent[0]->trigger();
    EXPECT_EQ(yrk::battleUntitled, 0);
    EXPECT_EQ(yrk::currentGamePath, savedGame("recent.ygme"));
}

TEST_F(BattleCommands, TurnButtonsNeedARunningBattle) {
    ASSERT_EQ(beginFirstBattle(), 1);
    for (int state : {1, 0, -1}) {
        yrk::gameSettings.BattleState = state;
        // The argument 1 is only a request: with state 0 or -1 the four controls must stay
        // disabled all the same.
        main->EnableTurnButtons(1);
        for (bool enabled : {main->SB_Replay->isEnabled(), main->SB_EndTrn->isEnabled(),
                             main->MM_Replay->isEnabled(), main->MM_EndTrn->isEnabled()}) {
            EXPECT_EQ(enabled, state == 1) << state;
        }
    }
    // The state is put back to running, so that it is the argument 0 alone that turns the button
    // off.
    yrk::gameSettings.BattleState = 1;
    main->EnableTurnButtons(0);
    EXPECT_FALSE(main->SB_EndTrn->isEnabled());
}

// Counts the paint events a widget receives while alive.
class PaintCounter : public QObject {
public:
    // The widget is watched, not owned. It has to outlive the counter, whose destructor takes the
    // filter off through the same pointer.
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // false passes the event on, so the widget paints as it would without the counter.
        return false;
    }
    int count = 0;

private:
    QWidget* m_widget;
};

// The computer's segment runs without the message loop: what it changes must be painted at once.
TEST_F(BattleCommands, WhileTheComputerPlaysTheOrdersLookDisabledUnderTheWaitCursor) {
    ASSERT_EQ(beginFirstBattle(), 1);
    // Paints already waiting are worked off first, so that the ones counted below come from
    // SetControlPanelEnabled.
    QApplication::processEvents();
    const QImage before = main->SB_EndTrn->grab().toImage();
    PaintCounter paints(main->SB_EndTrn);
    main->SetControlPanelEnabled(false);
    EXPECT_FALSE(main->SB_EndTrn->isEnabled());
    EXPECT_FALSE(main->SB_WngAdv->isEnabled());
    // No event loop has run since the call, so a paint counted here was done within it. The count
    // must be checked before the next grab, because grabbing a widget paints it as well.
    EXPECT_GT(paints.count, 0) << "repainted before the computer's moves begin";
    EXPECT_EQ(yrk::CurrentScreenCursor(), yrk::ScreenCursor::HourGlass);
    EXPECT_NE(main->SB_EndTrn->grab().toImage(), before);
    main->SetControlPanelEnabled(true);
    EXPECT_TRUE(main->SB_EndTrn->isEnabled());
    EXPECT_EQ(yrk::CurrentScreenCursor(), yrk::ScreenCursor::Default);
}

// Counts the times a widget is shown while alive.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~ShowCounter() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // Showing a hidden window sends one Show event, so a window opened, closed and opened
        // again counts 2.
        count += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
    int count = 0;

private:
    QWidget* m_widget;
};

// Ashford Crossing with the computer playing East; the player's West to move.
class AgainstTheComputer : public BattleCommands {
protected:
    void SetUp() override {
        // The delay is a global that outlives the test. GoogleTest runs TearDown even when an
        // assertion in SetUp fails, so the old value comes back in that case too.
        keptDelay = yrk::messageDelay;
        yrk::messageDelay = 1;  // the pauses happen, each at once
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->CmpSideB->click();
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
        ASSERT_EQ(yrk::gameSettings.ComputerSides, 2);
        ASSERT_EQ(yrk::ActiveSide, 1);
    }
    void TearDown() override { yrk::messageDelay = keptDelay; }

    // Ends the player's segment, running `during` at every pause until the player's next one.
    void endTurn(const std::function<void()>& during) {
        // The click returns only after the computer has let go, so the callback runs nested inside
        // it. The scope ends with the function, which keeps the callback from outliving its
        // captures.
        yrk::DelayScope pauses([&](int) { during(); });
        main->SB_EndTrn->click();
    }

    // Each item of the window's menus as it is offered when its menu opens now.
    std::vector<std::pair<std::string, bool>> offeredItems() {
        std::vector<std::pair<std::string, bool>> items;
        for (QMenu* menu : {main->MM_File, main->MM_Battle, main->MM_Army, main->MM_Display,
                            main->MM_Preferences, main->MM_Help}) {
            // popup returns at once, unlike exec, so the items can be read and the menu hidden
            // again within the same pass.
            menu->popup(main->mapToGlobal(QPoint(10, 10)));
            for (QAction* item : menu->actions()) {
                if (!item->isSeparator() && item->isVisible()) {
                    items.emplace_back(item->text().toStdString(), item->isEnabled());
                }
            }
            menu->hide();
        }
        return items;
    }

    // Clicks the named button of the next game message box from the message loop it runs; its
    // text goes to texts.
    void answerMessage(const char* button, std::vector<std::string>& texts) {
        // The box runs its own event loop, in which this timer keeps ticking. Ticks that find no
        // such box in front are passed over; the first that does takes the text, clicks and stops
        // the timer, so one call answers one box. texts is held by reference and must outlive the
        // timer.
        auto* timer = new QTimer(main.get());
        QObject::connect(timer, &QTimer::timeout, [timer, button, &texts] {
            auto* box = qobject_cast<yrk::TYrkMsgBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            texts.push_back(support::ModalText(box));
            box->findChild<QPushButton*>(button)->click();
            // A timer must not be deleted inside its own signal, so deletion is left to the event
            // loop, and stop keeps it from firing again until then.
            timer->deleteLater();
            timer->stop();
        });
        timer->start(1);
    }

    int keptDelay = 0;
};

// The name bar under the unit box belongs to the box: when End Turn empties the box for the
// computer's segment, and when the victory leaves it empty, the player's last unit is gone from
// both, name and figures.
TEST_F(AgainstTheComputer, TheNameBarEmptiesWithTheUnitBoxForTheComputerAndAtTheVictory) {
    ASSERT_TRUE(yrk::IsValidUnit(yrk::SelectedUnit));
    ASSERT_FALSE(main->UNamPnl->text().isEmpty()) << "the player's unit is named";
    // The battle's last turn ends after the computer's segment that follows.
    yrk::LastTurn = yrk::CurrentTurn + (yrk::TurnSegment == 1 ? 0 : 1);

    std::vector<std::string> seen;
    // One line for each moment: heading, unit name and men. The quotes make an empty name visible
    // when a failure is printed.
    const auto box = [&](const std::string& when) {
        seen.push_back(when + ": " + main->pnlFaction->text().toStdString() + " / \"" +
                       main->UNamPnl->text().toStdString() + "\" / " +
                       main->MenLbl->text().toStdString());
    };
    support::ModalWatch watch([&](QWidget* modal) {
        // Turn messages of the player's own segments are left out; those shown while side 2 is
        // active are the computer's.
        if (qobject_cast<yrk::TTrnMes*>(modal) != nullptr && yrk::ActiveSide == 2) {
            box("computer's turn message");
        } else if (qobject_cast<yrk::TVictoryScrn*>(modal) != nullptr) {
            box("victory screen");
        }
        support::AnswerReadingOn(modal);
    });
    main->SB_EndTrn->click();
    ASSERT_EQ(yrk::gameSettings.BattleState, 0) << "the battle is over";
    box("after the victory");
    const std::string east = yrk::factionNames[2];
    // Comparing the whole list also fails when one of the moments is missing, comes twice or comes
    // out of order.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"computer's turn message: " + east + " / \"\" / Men: -",
                                        "victory screen: " + east + " / \"\" / Men: -",
                                        "after the victory: " + east + " / \"\" / Men: -"}));
}

// From End Turn until the player's next segment the orders wait under the wait cursor, and the
// menus offer only what leaves the battle as it is; then everything is given back.
TEST_F(AgainstTheComputer, FromEndTurnUntilThePlayersNextSegmentOnlyWhatLeavesTheBattleIsOffered) {
    const std::vector<std::pair<std::string, bool>> before = offeredItems();
    int pauses = 0;
    int computerPauses = 0;
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, bool>> during;
    endTurn([&] {
        ++pauses;
        // Pauses with aiRunning at 0 belong to the end of the player's own segment, in which the
        // orders must be locked as well. The two counts are compared afterwards to show that both
        // kinds took place.
        computerPauses += yrk::aiTurnState.aiRunning != 0 ? 1 : 0;
        if (main->SB_EndTrn->isEnabled() || main->SB_WngHold->isEnabled() ||
            main->SB_NxtUnt->isEnabled()) {
            faults.push_back("an order open at pause " + std::to_string(pauses));
        }
        if (yrk::CurrentScreenCursor() != yrk::ScreenCursor::HourGlass) {
            faults.push_back("no wait cursor at pause " + std::to_string(pauses));
        }
        // The menus are opened and read once, at the first pause of the computer's moves.
        if (yrk::aiTurnState.aiRunning != 0 && during.empty()) {
            during = offeredItems();
        }
    });
    EXPECT_GT(pauses, computerPauses) << "the player's own segment end pauses too";
    EXPECT_GT(computerPauses, 0);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // The entries follow the order of the menus, from File to Help. Captions that can vary are
    // read from the window, and for the WestRForce and EastRForce items the state during the turn
    // must equal the one found after it.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Begin New Battle", false},
        {"Contact NetPlay Game Host", false},
        {"Save Battle", false},
        {"Save Battle As...", false},
        {"Load Battle", false},
        {"Load PBEM Battle", false},
        {"Recent Battles", false},
        {"Exit", true},
        {"Battle Report", true},
        {"Turn Report", true},
        {"Replay Turn", false},
        {"End Turn", false},
        {"Standing Orders", false},
        {main->WestOB->text().toStdString(), true},
        {main->WestRForce->text().toStdString(), main->WestRForce->isEnabled()},
        {main->EastOB->text().toStdString(), true},
        {main->EastRForce->text().toStdString(), main->EastRForce->isEnabled()},
        {"Action Log", true},
        {main->MM_UnitDisplayStyle->text().toStdString(), false},
        {main->MapOverlay->text().toStdString(), false},
        {"Zoom In", false},
        {"Zoom Out", false},
        {"Set Preferences", true},
        {main->SetSound->text().toStdString(), true},
        {"Help", true},
        {"About Yarrowick", true},
    };
    EXPECT_EQ(during, expected);
    EXPECT_EQ(yrk::ActiveSide, 1);
    EXPECT_EQ(yrk::inputEnabled, 1);
    EXPECT_TRUE(main->SB_EndTrn->isEnabled());
    EXPECT_EQ(yrk::CurrentScreenCursor(), yrk::ScreenCursor::Default);
    EXPECT_EQ(offeredItems(), before) << "every item given back";
}

// The order of battle may be read while the computer moves; a click in it selects none of the
// computer's units.
TEST_F(AgainstTheComputer, TheOrderOfBattleReadWhileTheComputerMovesSelectsNothing) {
    bool read = false;
    // Both numbers start alike and would match without the window ever having been opened; the
    // check of read rules that out.
    int before = -2;
    int after = -2;
    endTurn([&] {
        // Uses the first pause of the computer's own moves and lets the others pass.
        if (yrk::aiTurnState.aiRunning == 0 || read) {
            return;
        }
        read = true;
        before = yrk::SelectedUnit;
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* ob = qobject_cast<yrk::TFactionOB*>(modal);
            ASSERT_NE(ob, nullptr);
            ASSERT_GT(ob->OBGrd->rowCount(), 1);
            // Row 1 exists because the count is above 1. Click and double click are both tried, as
            // either might select a unit.
            ob->OBGrd->setCurrentCell(1, 0);
            ob->OBGrdClick();
            ob->OBGrdDblClick();
        });
        main->EastOB->trigger();
        after = yrk::SelectedUnit;
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(after, before);
    EXPECT_EQ(yrk::ActiveSide, 1);
}

// Exit while the computer moves asks first; Cancel lets the battle go on to the player's
// segment, Exit closes the window once the computer has let go, with no segment begun after.
TEST_F(AgainstTheComputer, ExitWhileTheComputerMovesAsksAndClosesWhenTheRulesLetGo) {
    std::vector<std::string> asked;
    endTurn([&] {
        if (yrk::aiTurnState.aiRunning != 0 && asked.empty()) {
            // The answer is arranged before Exit is triggered, since the trigger does not return
            // until the question is closed. btnNo is the answer that stays in the game.
            answerMessage("btnNo", asked);
            main->MM_Exit->trigger();
        }
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Exit Yarrowick now?"), std::string::npos) << asked[0];
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(yrk::ActiveSide, 1);
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);

    // Emptied so that the count after the second round covers that round alone.
    asked.clear();
    std::unique_ptr<ShowCounter> turnMessages;
    endTurn([&] {
        if (yrk::aiTurnState.aiRunning != 0 && turnMessages == nullptr) {
            answerMessage("btnYes", asked);
            main->MM_Exit->trigger();
            // Made only after Exit was answered, so turn messages shown earlier do not count. The
            // pointer being set also keeps this block to a single pass.
            turnMessages = std::make_unique<ShowCounter>(yrk::Forms().TrnMes);
            EXPECT_FALSE(yrk::hexList.empty()) << "the battle stays while the rules hold it";
        }
    });
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_NE(turnMessages, nullptr);
    EXPECT_EQ(turnMessages->count, 0) << "no segment begins after the exit";
    EXPECT_EQ(yrk::windowClosing, 0) << "still inside the rules' handler until the loop runs";
    // The window closes from the message loop, so the loop is run here until windowClosing is set.
    // The time limit turns a close that never comes into a failed check instead of a test that
    // hangs.
    support::RunEventsUntil([] { return yrk::windowClosing != 0; }, std::chrono::seconds(60));
    EXPECT_EQ(yrk::windowClosing, 1);
    EXPECT_TRUE(yrk::hexList.empty()) << "the window has closed";
    EXPECT_FALSE(main->isVisible()) << "closed as Exit closes it";
}

TEST_F(BattleCommands, JoiningANetGameLocksTheFileCommandsAndOpensTheNetWindow) {
    main->MM_ContactGameHostClick();
    // NetState 1 with isHost 0 is the joining side, which waits for the host's game.
    EXPECT_EQ(yrk::netPlay.NetState, 1);
    EXPECT_EQ(yrk::netPlay.isHost, 0);
    for (QAction* item : {main->MM_NewBattle, main->MM_ContactGameHost, main->MM_LoadGame,
                          main->MM_LoadPBEM, main->MM_RecentGames->menuAction()}) {
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_TRUE(yrk::Forms().TCPNetPlay->isVisible());
}

TEST_F(BattleCommands, TheNetWindowOpenedOverABattleAgainstTheComputerNeverTouchesIt) {
    ASSERT_EQ(beginFirstBattle(), 1);
    ASSERT_EQ(yrk::gameSettings.BattleState, 1);
    const QString caption = main->windowTitle();
    const std::size_t units = yrk::unitList.size();
    {
        support::ModalScript script;
        // No goes on to the net window without saving, and the battle stays loaded behind it.
        script.click("btnNo");
        main->MM_ContactGameHostClick();
        EXPECT_EQ(script.texts, std::vector<std::string>{"Save battle in progress?"})
            << "the game the host sets up would replace it";
    }
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    std::vector<std::string> asked;
    QTimer answerer;
    // Closing the net window should ask nothing here. The timer keeps an unexpected question from
    // blocking the test, and its Yes would let the harm show in the checks of units and map below.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(QApplication::activeModalWidget())) {
            asked.push_back(support::ModalText(box));
            box->btnYes->click();
        }
    });
    answerer.start(10);
    net->close();
    EXPECT_FALSE(net->isVisible());
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(yrk::unitList.size(), units);
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_EQ(yrk::netPlay.NetState, 0);
    // Closing gives back the commands that joining had locked.
    for (QAction* item :
         {main->MM_NewBattle, main->MM_ContactGameHost, main->MM_LoadGame, main->MM_LoadPBEM}) {
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
}

TEST_F(BattleCommands, HostingWaitsForTheOpponentWithThePanelHidden) {
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::NetworkHostBox), 1);
    EXPECT_EQ(yrk::ActiveSide, 2);
    EXPECT_EQ(yrk::FirstSide, 2) << "the host moves first";
    // East is the active side from the start, yet its panel stays hidden as long as there is no
    // opponent to play against.
    EXPECT_TRUE(main->CntrlPnl->isHidden());
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 1);
    EXPECT_FALSE(main->MM_NewBattle->isEnabled());
    EXPECT_TRUE(main->MM_SaveGameAs->isEnabled()) << "the battle can be kept while waiting";
    EXPECT_TRUE(yrk::Forms().TCPNetPlay->isVisible());
}

TEST_F(BattleCommands, ClosingTheNetWindowWhileTheHostWaitsAsksAndClearsTheCaptionWithTheBattle) {
    ASSERT_EQ(beginAsEast(&yrk::TNewGame::NetworkHostBox), 1);
    yrk::TTCPNetPlay* net = yrk::Forms().TCPNetPlay;
    ASSERT_TRUE(net->isVisible());
    {
        support::ModalScript script;
        // Here the battle belongs to the net game, so closing does ask. No keeps window and
        // battle, which lets the second close start from the same state.
        script.click("btnNo");
        net->close();
        ASSERT_EQ(script.texts, (std::vector<std::string>{"Disconnect from NetPlay Game?"}));
    }
    EXPECT_TRUE(net->isVisible());
    EXPECT_FALSE(yrk::unitList.empty()) << "the battle is kept";
    {
        support::ModalScript script;
        script.click("btnYes");
        net->close();
    }
    EXPECT_FALSE(net->isVisible());
    // The battle goes with the connection, and the title must go with it: it is compared with the
    // caption built for no loaded battle.
    EXPECT_TRUE(yrk::unitList.empty());
    EXPECT_EQ(main->windowTitle().toStdString(), yrk::MainWindowCaption(false, ""));
    EXPECT_EQ(yrk::netPlay.NetState, 0);
}

}  // namespace
