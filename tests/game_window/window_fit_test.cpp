/*
 * Opens the game's windows over three sample battles, fills them with long names and wide figures,
 * and fails when a text does not fit, is hard to read, or when a control looks the same disabled
 * as enabled. One lambda, check, handles each showing: it saves a picture, then passes the form to
 * measuring helpers whose lists of complaints must come back empty. The windows draw on global
 * battle records, so those are changed before the form that shows them is measured. Scoped objects
 * and kept copies put the changed records back before later windows open, and the end of the test
 * resets the globals.
 */
#include "game_window/main_form.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/sight.h"
#include "battle/rules/victory_points.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/about_box.h"
#include "game_window/action_log.h"
#include "game_window/battle_report.h"
#include "game_window/combat_internals.h"
#include "game_window/order_of_battle.h"
#include "game_window/new_game.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/standing_orders.h"
#include "game_window/net_play_window.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "game_window/preferences_dialog.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/message_box.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/string_grid.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/qt/form_fit.h"
#include "platform/qt/app_style.h"
#include "battle/files/saved_game.h"

#include <QApplication>
#include <QLineEdit>
#include <QImage>
#include <QComboBox>
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each line starts with its own line break and two blanks, so {"a", "b"} becomes "\n  a\n  b" and
// the list stands clear of the failure message it is appended to. An empty list gives an empty
// text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// The unit of the side whose name, with its group's, is the longest.
int UnitWithTheLongestNames(int side) {
    // Stays -1 when the side has no living unit in a valid group, so callers must test the result
    // before using it as an index.
    int best = -1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
        const yrk::unit_struct& u = yrk::unitList[i];
        // The group is tested here because GroupAt is called with it just below, and again by the
        // test for the unit that is returned.
        if (u.side != side || u.status <= 0 || !yrk::IsValidGroup(u.battleGroup)) {
            continue;
        }
        const std::size_t n = u.name.size() + yrk::GroupAt(u.battleGroup).name.size();
        // The comparison is strict, so the first of several equal units wins. A unit name of 12
        // characters in a group name of 20 gives 32 and beats 10 + 21 = 31.
        if (n > length) {
            length = n;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// While alive, the battle's objective has the longest name a scenario holds and stands contested,
// held by the East: the objective table's widest row.
class ContestedObjective {
public:
    ContestedObjective() {
        // Throws if the battle has no objective. The rest of the class assumes that entry 0 stays
        // the same objective until the destructor runs.
        yrk::VPts_struct& o = yrk::objectiveList.at(0);
        m_name = std::exchange(o.name, "The Old Ford at Holt Bridge");  // 27 characters
        std::vector<int> neighbours;
        yrk::ListNeighbourHexes(o.hexIndex, neighbours);
        const int east = FirstUnitOf(2);
        // The objective's own hex comes first, then two of its neighbours. The order must match
        // units[] below, which is read with the same index: East on the objective, side 1 on the
        // first neighbour, East again on the second.
        m_hexes = {o.hexIndex, neighbours.at(0), neighbours.at(1)};
        const int units[] = {east, FirstUnitOf(1), east};
        for (std::size_t i = 0; i < m_hexes.size(); ++i) {
            // The old occupant is kept before it is overwritten, so m_kept[i] belongs to
            // m_hexes[i]. Only the hex's unitIndex changes; the units' own records are left alone,
            // which is why the same East unit can stand in two hexes.
            m_kept.push_back(yrk::HexAt(m_hexes[i]).unitIndex);
            yrk::HexAt(m_hexes[i]).unitIndex = units[i];
        }
    }
    ~ContestedObjective() {
        yrk::objectiveList.at(0).name = m_name;
        for (std::size_t i = 0; i < m_hexes.size(); ++i) {
            yrk::HexAt(m_hexes[i]).unitIndex = m_kept[i];
        }
        // Must follow the loop: the status is worked out anew once the old occupants are back, so
        // that no contested state is carried into the windows shown next.
        yrk::UpdateObjectiveStatus();
    }

private:
    // Takes the first unit of the side with a status above 0, or gives -1 if there is none.
    static int FirstUnitOf(int side) {
        for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
            if (yrk::unitList[i].side == side && yrk::unitList[i].status > 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::string m_name;
    // Parallel to m_kept: both hold three entries in the same order, and the destructor relies on
    // that.
    std::vector<int> m_hexes;
    std::vector<int> m_kept;
};

// Every question and notice the game's message box asks, with its longest texts: the longest
// faction name the editor takes, a long file name, a player's name of some length.
struct Question {
    const char* message;
    const char* caption;
    const char* yes;
    const char* no;
    const char* cancel;
};
const Question kQuestions[] = {
    {"Save battle in progress?", "Save Battle?", "Save", "No", "Cancel"},
    {"Exit Yarrowick now? The battle cannot be saved until its segment has ended.",
     "Exit Yarrowick?", "Exit", "Cancel", ""},
    {"Duchy of the Marches Reinforcements may be coming...", "Reinforcements?", "Ok", "", ""},
    {"Yarrowick PBEM battle saved (Harrow Field 1415 turn 12 West.ypbm).", "PBEM Game", "Ok", "",
     ""},
    {"Disconnect from NetPlay Game?", "Leave Game?", "Ok", "Cancel", ""},
    {"The battle could not be handed over to the opponent.", "NetPlay", "Retry", "Cancel", ""},
    {"The battle received from the opponent could not be restored.", "NetPlay", "Ok", "", ""},
    {"Sir Aldous of the Westmarch the knave, has left the game.", "Forfeited Game", "Ok", "", ""},
};

// The style, palette and font substitutes the program starts with, while alive.
class ProgramLook {
public:
    // Both members are filled before the body runs, so they hold the look from before
    // PrepareApplication changes it. The style is kept by name because the application owns the
    // style object and deletes it when another is set.
    ProgramLook() : m_palette(QApplication::palette()), m_style(QApplication::style()->name()) {
        platform::PrepareApplication(*qApp, "Yarrowick");
    }
    ~ProgramLook() {
        QApplication::setStyle(QStyleFactory::create(m_style));
        // Set after the style, so that the kept palette has the last word whatever the change of
        // style does to the colours.
        QApplication::setPalette(m_palette);
    }

private:
    QPalette m_palette;
    QString m_style;
};

// Every control a form shows that takes a click or a value, grabbed enabled and then disabled:
// the two pictures must differ, so that a disabled control never looks as if it took orders.
std::vector<std::string> ControlsThatLookTheSameDisabled(QWidget* form, const std::string& name) {
    std::vector<std::string> same;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) != nullptr ||
                             qobject_cast<QComboBox*>(w) != nullptr ||
                             qobject_cast<QLineEdit*>(w) != nullptr;
        // A control that is already disabled is passed over: it has no enabled picture to compare,
        // and the setEnabled(true) below would leave it changed. Those under 4 pixels wide are
        // skipped too, so a width of 3 is ignored and 4 is tested.
        if (!control || !w->isVisibleTo(form) || !w->isEnabled() || w->width() < 4) {
            continue;
        }
        const QImage enabled = w->grab().toImage();
        w->setEnabled(false);
        const QImage disabled = w->grab().toImage();
        // Enabled again before the next control is grabbed, so the form leaves the function as it
        // came and a container's state cannot leak into the pictures of its children.
        w->setEnabled(true);
        if (enabled == disabled) {
            same.push_back(name + " / " + w->objectName().toStdString());
        }
    }
    return same;
}

// Every form of the game over each sample battle, with the longest names of the battle shown
// (about 10 s under the sanitizers: each form is drawn and measured for every battle).
TEST(WindowFit, EveryGameFormHoldsItsTextsReadably) {
    // Declared first so that it is destroyed last: the main window is gone before the style and
    // palette are put back.
    ProgramLook look;
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->resize(1600, 1000);
    main->show();
    yrk::GameForms& forms = yrk::Forms();
    // The name serves three ends: it is the picture's file name, it marks the complaints, and
    // parts of it decide whether the disabled controls are compared. A new caller should choose it
    // with that in mind.
    const auto check = [](QWidget* form, const std::string& name) {
        // Lets pending layout and paint events run, so that the form is measured in its final
        // arrangement.
        QApplication::processEvents();
        EXPECT_TRUE(support::SaveWindowPicture(form, "game-" + name)) << name;
        const std::vector<std::string> cut =
            support::TextsThatDoNotFit(form, name, support::CutCells::Refused);
        EXPECT_TRUE(cut.empty()) << Joined(cut);
        const std::vector<std::string> faint = support::TextsHardToRead(form, name);
        EXPECT_TRUE(faint.empty()) << Joined(faint);
        // Once a form (the small battle's showing); the net-play window's fields are left to it.
        const bool firstShowing =
            name.find("large") == std::string::npos && name.find("-row-") == std::string::npos;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test: "net-play-small" is left out.
        if (firstShowing && name.rfind("net-play", 0) != 0) {
            const std::vector<std::string> same = ControlsThatLookTheSameDisabled(form, name);
            EXPECT_TRUE(same.empty()) << "look the same disabled:" << Joined(same);
        }
    };
    check(main.get(), "idle");

    // The second text ends up in the names given to check, where "large" switches off the
    // comparison of disabled controls.
    const std::pair<const char*, const char*> battles[] = {{"Ashford Crossing 1327.yrk", "small"},
                                                           {"Harrow Field 1415.yrk", "middle"},
                                                           {"Vale of Carrow 1461.yrk", "large"}};
    for (const auto& [file, size] : battles) {
        ASSERT_TRUE(yrk::LoadBattleScenario(yrk::scenariosFolder + file)) << file;
        yrk::mapDisplay.zoomBitmapsValid = 0;
        yrk::UpdateSpottingFlags();
        // Side 2 is active because the unit selected below is taken from side 2.
        yrk::ActiveSide = 2;
        yrk::CurrentTurn = 1;
        yrk::TurnSegment = 1;
        main->SetBattleLoaded(1);
        main->EnableBattleMenus();
        main->ShowBattlePanels();
        const int unit = UnitWithTheLongestNames(2);
        // The index is cast to an unsigned type further down, where -1 would become a huge
        // position.
        ASSERT_GE(unit, 0);
        yrk::SelectUnit(*main, unit, 1);
        main->ShowStatusMessage("Eastholt is moving: group 12 of 12", 0, 0, 2);
        const std::string battle = size;
        check(main.get(), "main-" + battle);

        // The widest figures the panels show: a disrupted, ferocious unit of a wavering group
        // whose every share is whole.
        yrk::unit_struct& troubled = yrk::unitList[static_cast<std::size_t>(unit)];
        // Copies are taken before the first change, while troubled and wavering refer to the
        // battle's own records, so the panels see the edits. Nothing may resize the unit list
        // until the copies are written back.
        const yrk::unit_struct keptUnit = troubled;
        yrk::btlgroups_struct& wavering = yrk::GroupAt(troubled.battleGroup);
        const yrk::btlgroups_struct keptGroup = wavering;
        troubled.status = yrk::statusDisrupted;
        troubled.ferociousAttack = 1;
        troubled.meleeCount = 0;
        wavering.GroupState = yrk::groupWavering;
        wavering.meanMorale = 100;
        wavering.breakPoint = 100;
        wavering.strengthPct = 100;
        wavering.disruptedPct = 100;
        wavering.fatiguedPct = 100;
        wavering.outOfFormationPct = 100;
        main->ShowUnitInfo(unit);
        main->ShowBattleGroupPanel(troubled.battleGroup);
        // Proves that the panels really took the wide texts; otherwise the fit check could pass on
        // shorter ones.
        EXPECT_TRUE(main->StsLbl->text().contains("DSRPT [F]"))
            << main->StsLbl->text().toStdString();
        EXPECT_TRUE(main->pnlGrpStats->text().contains("Wavering"));
        check(main.get(), "main-troubled-" + battle);
        troubled = keptUnit;
        wavering = keptGroup;
        // Selecting the unit again, after both records are restored, refreshes the main window
        // from the real figures.
        yrk::SelectUnit(*main, unit, 1);

        support::RecordingWindow rulesWindow;
        const std::vector<std::pair<QWidget*, std::string>> reports = {
            {forms.TrnMes, "turn-message"},
            {forms.VictoryScrn, "victory-screen"},
            {forms.TrnRpt, "turn-report"},
            {forms.BattleReport, "battle-report"},
            {forms.FactionOB, "order-of-battle"},
            {forms.RForce, "reinforcements"},
            {forms.StandingOrders, "standing-orders"},
            {forms.YrkMsgDelay, "preferences"},
            {forms.NewGame, "begin-battle"},
            {forms.AboutMBld, "about"},
            {forms.TCPNetPlay, "net-play"},
            {forms.DevInfo, "developer-info"},
        };
        yrk::netPlay.port = 0;  // the NetPlay window listens on a port the system picks
        yrk::viewedSide = 2;
        // Stays 1 while the reports and Begin Battle are shown, and returns to 0 before the
        // formation orders open.
        yrk::battleResult = 1;
        for (const auto& [form, name] : reports) {
            form->show();
            check(form, name + "-" + battle);
            form->hide();
        }
        {
            // Must exist before the report is shown. The inner block ends its life once the report
            // is hidden, and a failed ASSERT, which returns from the test, still runs its
            // destructor.
            const ContestedObjective contested;
            forms.BattleReport->show();
            ASSERT_TRUE(forms.BattleReport->TGGrd->item(1, 1)->text().contains("Contested"));
            check(forms.BattleReport, "battle-report-contested-" + battle);
            forms.BattleReport->hide();
        }
        // Begin Battle names the factions of whichever battle is chosen in its list, each name
        // two blanks clear of what stands beside it.
        forms.NewGame->show();
        // The rows are walked by the list's own count, so a missing file would otherwise just mean
        // fewer checks.
        ASSERT_EQ(forms.NewGame->btlLst->count(), static_cast<int>(std::size(battles)));
        for (int row = 0; row < forms.NewGame->btlLst->count(); ++row) {
            forms.NewGame->btlLst->setCurrentRow(row);
            const std::string name = "begin-battle-" + battle + "-row-" + std::to_string(row);
            // Row 0 gets no picture or fit check of its own here, but its names are still tested
            // for crowding below.
            if (row > 0) {
                check(forms.NewGame, name);
            }
            const std::vector<std::string> crowded =
                support::TextsCrowdingTheirNeighbours(forms.NewGame, name);
            EXPECT_TRUE(crowded.empty()) << Joined(crowded);
        }
        forms.NewGame->hide();
        yrk::battleResult = 0;
        // The orders are set up before the form is shown, for the group of the unit with the
        // longest names.
        forms.UnitFrm->SetupOrders(yrk::UnitAt(unit).battleGroup);
        forms.UnitFrm->show();
        check(forms.UnitFrm, "formation-orders-" + battle);
        forms.UnitFrm->hide();
        forms.ActionLog->show();
        forms.ActionLog->AppendLine(QString::fromStdString(yrk::UnitTitle(unit) + " Rally"));
        check(forms.ActionLog, "action-log-" + battle);
        forms.ActionLog->hide();
    }
    // Runs once, outside the battle loop, since the texts do not depend on a battle. The eight
    // questions give message-box-0 to message-box-7.
    for (std::size_t i = 0; i < std::size(kQuestions); ++i) {
        const Question& q = kQuestions[i];
        forms.YrkMsgBox->SetupMessage(q.message, q.caption, q.yes, q.no, q.cancel);
        forms.YrkMsgBox->show();
        check(forms.YrkMsgBox, "message-box-" + std::to_string(i));
        forms.YrkMsgBox->hide();
    }

    // These globals outlive the test, so they are reset for whatever runs next in the same
    // process. The selection is dropped before the battle data is cleared, so it never points at a
    // unit that is gone.
    main->SetBattleLoaded(0);
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::viewedSide = 0;
    yrk::CurrentTurn = 0;
    yrk::TurnSegment = 0;
    yrk::SelectedUnit = -1;
    yrk::ClearBattleData();
}

}  // namespace
