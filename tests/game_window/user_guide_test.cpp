/*
 * Checks that the game's guide explains the words the windows show. The fixture opens a battle,
 * and its tests bring forms and panels up in many states and hand their texts to a GuideCheck,
 * which collects those that the guide's terms and the battle's own names do not cover. The states
 * are made by writing straight into the global records; kept copies put the unit, group and hex
 * records back, so that one state does not run into the next. The last two tests need no window:
 * one looks up the example counter, the other tries the matching rules on a small guide.
 */
#include "game_window/main_form.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/combat_data.h"
#include "battle/equipment_tables.h"
#include "battle/fire_orders.h"
#include "battle/game_state.h"
#include "battle/melee_orders.h"
#include "battle/map_display.h"
#include "battle/missile_fire.h"
#include "battle/recent_lists.h"
#include "battle/sight.h"
#include "battle/symbol_sets.h"
#include "game_window/action_log.h"
#include "game_window/battle_report.h"
#include "game_window/delay.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_drawing.h"
#include "game_window/message_box.h"
#include "game_window/net_play_window.h"
#include "game_window/new_game.h"
#include "game_window/order_of_battle.h"
#include "game_window/preferences_dialog.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/splash.h"
#include "game_window/standing_orders.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/random.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/guide_terms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace yrk;

const std::string kGameGuide = std::string(YRK_SOURCE_DIR) + "/docs/yarrowick-guide.md";

using support::AddNames;
using support::ShownName;

// The names the battle and the program's tables bring with them, which the guide need not
// explain: sides, battle, units, groups, places, equipment, files.
std::vector<QString> BattleNames() {
    // The lists are the globals of the loaded battle, so this must be called after StartScenario;
    // the names are returned as copies that later changes to the records do not touch.
    std::vector<QString> names{ShownName(gameSettings.battleName)};
    AddNames(names, factionNames);
    AddNames(names, unitList, &unit_struct::name);
    AddNames(names, battleGroupList, &btlgroups_struct::name);
    AddNames(names, structureList, &base_struct::name);
    AddNames(names, objectiveList, &VPts_struct::name);
    // Terrain definitions and symbols are paired by index, so the loop ends with the shorter list.
    // The symbol's name decides whether the terrain is a place, but the text added is the one from
    // the definition; other terrain has to be explained by the guide.
    for (std::size_t i = 0; i < terrainDefList.size() && i < terrainSymbolSet.symbols.size(); ++i) {
        if (support::NamesAPlace(terrainSymbolSet.symbols[i].name)) {
            names.push_back(ShownName(terrainDefList[i].displayText));
        }
    }
    AddNames(names, missileWeaponList, &msl_wpns_struct::name);
    AddNames(names, meleeWeaponList, &combat_wpns_struct::name);
    AddNames(names, armorList, &unit_armor_struct::name);
    AddNames(names, shieldList, &unit_shield_struct::name);
    AddNames(names, gameRecentList);
    return names;
}

// The real main window with the sample battle "Ashford Crossing 1327" open on its first
// segment, both sides played here, in a program folder of its own.
class GameUserGuide : public ::testing::Test {
protected:
    // The Crt random stream is fed from the single number 40, so what the battle draws from it is
    // alike on every run.
    GameUserGuide()
        : programFolder(YRK_PROGRAM_DIR),
          crt(platform::RandomStream::Crt, {40}),
          main(CreateGameForms()),
          guide(kGameGuide) {
        main->resize(1100, 800);
        main->show();
        // The ASSERT macros of gtest cannot be used in a constructor, so a failed load is reported
        // here and the set-up goes on.
        EXPECT_EQ(main->StartScenario(scenariosFolder + "Ashford Crossing 1327.yrk"), 1);
        // Set before StartFirstTurn, so that the first segment is left to a player and not played
        // by the computer.
        gameSettings.ComputerSides = 0;
        // The first turn opens a modal dialog whose loop would wait for a click, so the answer is
        // scripted before the call. The cast relies on that modal being a QDialog.
        support::ModalScript script;
        script.then([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        main->StartFirstTurn();
    }
    ~GameUserGuide() override {
        // This body runs while main is still alive. The battle's globals outlast the fixture and
        // would otherwise reach the next test.
        main->SetBattleLoaded(0);
        SelectedUnit = -1;
        viewedSide = 0;
        battleResult = 0;
    }

    // Shows a form as its menu item would (without its modal loop), hands it to the check and
    // closes it.
    void walkShown(support::GuideCheck& check, QDialog* form, const char* name) {
        form->show();
        // Events are run once so that what the form does on being shown is finished before its
        // captions are collected, and again after done() so that it is closed before the next
        // form.
        QApplication::processEvents();
        check.captions(support::CaptionsOf(form, name));
        form->done(QDialog::Rejected);
        QApplication::processEvents();
    }

    // The unit box, the unit line and the battle-group panel as they show the unit.
    void walkUnitBox(support::GuideCheck& check, int unit) {
        main->ShowUnitInfo(unit);
        for (QLabel* label :
             {main->MenLbl, main->ClsLbl, main->MorLbl, main->FrmLbl, main->MpsLbl, main->StsLbl,
              main->FtgLbl, main->AmoLbl, main->ValLbl, main->ldrLbl, main->SplLbl, main->UNamPnl,
              main->UntPnl, main->pnlGrpStats, main->pnlGrpStats2}) {
            // Asks whether the label would show if the main window did: one hidden for this unit
            // is skipped, since its text is not on the screen.
            if (label->isVisibleTo(main.get())) {
                check.panel("TMainForm / " + label->objectName().toStdString(), label->text());
            }
        }
        for (QLabel* picture : {main->UntImg, main->imgDef}) {
            check.panel("TMainForm / " + picture->objectName().toStdString() + " (tip)",
                        picture->toolTip());
        }
    }

    // Members are built in this order and destroyed in reverse. The folder, the sounds, the random
    // stream and the pause scope come before main, so they are in place when CreateGameForms runs
    // and last until the window is gone.
    support::StockProgramFolder programFolder;
    support::RecordingSounds sounds;
    support::CyclingRandom crt;
    DelayScope noWaits{[](int) {}};  // the messages' pauses
    std::unique_ptr<TMainForm> main;
    support::GuideTerms guide;
};

TEST_F(GameUserGuide, EveryCaptionOfEveryFormIsExplainedInTheGuide) {
    ASSERT_TRUE(guide.loaded()) << kGameGuide;
    support::GuideCheck check(guide, BattleNames());
    check.captions(support::CaptionsOf(main.get(), "TMainForm"));

    GameForms& forms = Forms();
    battleResult = 1;
    walkShown(check, forms.VictoryScrn, "TVictoryScrn");
    battleResult = 0;
    walkShown(check, forms.BattleReport, "TBattleReport");
    walkShown(check, forms.YrkMsgDelay, "TYrkMsgDelay");
    walkShown(check, forms.NewGame, "TNewGame");
    // Playing by e-mail or hosting a net game turns "Computer Is" into "You are".
    forms.NewGame->show();
    forms.NewGame->PBEMBox->click();
    check.captions(support::CaptionsOf(forms.NewGame, "TNewGame"));
    forms.NewGame->PBEMBox->click();
    forms.NewGame->done(QDialog::Rejected);
    for (int side : {1, 2}) {
        viewedSide = side;
        walkShown(check, forms.RForce, "TRForce");
        walkShown(check, forms.FactionOB, "TFactionOB");
    }
    viewedSide = 0;
    walkShown(check, forms.StandingOrders, "TStandingOrders");
    walkShown(check, forms.TrnMes, "TTrnMes");
    walkShown(check, forms.TrnRpt, "TTrnRpt");
    walkShown(check, forms.ActionLog, "TActionLog");
    // A negative value means no unit is selected, and UnitAt below needs a valid index.
    // SetupOrders gives the dialog a battle group before it is shown.
    ASSERT_GE(SelectedUnit, 0) << "the first segment selects a leader";
    forms.UnitFrm->SetupOrders(UnitAt(SelectedUnit).battleGroup);
    walkShown(check, forms.UnitFrm, "TUnitFrm");
    // Shown as set up by whoever opens them: the NetPlay window listens on a port when shown,
    // the message box gets its buttons from its caller.
    check.captions(support::CaptionsOf(forms.TCPNetPlay, "TTCPNetPlay"));
    check.captions(support::CaptionsOf(forms.YrkMsgBox, "TYrkMsgBox"));
    check.captions(support::CaptionsOf(forms.Splash, "TSplash"));
    // The about box tells who made the program; it has nothing to explain.

    EXPECT_GT(check.checked(), 150) << "the walk reached the forms";
    // An empty list alone would also come from a walk that collected nothing, which is why the
    // count above has a lower bound.
    EXPECT_TRUE(check.unexplained().empty()) << "captions: " << check.report();
}

TEST_F(GameUserGuide, EveryFigureOfTheUnitBoxGroupPanelAndInformationBarIsExplained) {
    ASSERT_TRUE(guide.loaded()) << kGameGuide;
    support::GuideCheck check(guide, BattleNames());

    main->ShowUnitInfo(-1);
    for (QLabel* label : {main->MenLbl, main->ClsLbl, main->MorLbl, main->FrmLbl, main->MpsLbl,
                          main->StsLbl, main->FtgLbl, main->SplLbl, main->ldrLbl, main->ValLbl}) {
        check.panel("TMainForm / " + label->objectName().toStdString() + " (no unit)",
                    label->text());
    }
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        walkUnitBox(check, unit);
    }

    // One foot unit in every state the unit box names, then as a missile unit and as a wagon.
    int foot = -1;
    // Stops at the first match: a ready foot unit of the side on the move, no leader and without a
    // missile weapon, so that each state below differs from a plain unit by what its entry sets.
    for (int unit = 0; unit < static_cast<int>(unitList.size()) && foot < 0; ++unit) {
        const unit_struct& u = UnitAt(unit);
        if (u.side == ActiveSide && u.status == statusReady && u.isGroupLeader == 0 &&
            u.missileWeapon == 0 && u.unitType == 1) {
            foot = unit;
        }
    }
    ASSERT_GE(foot, 0);
    const unit_struct kept = UnitAt(foot);
    const struct {
        const char* state;
        void (*make)(unit_struct&);
    } states[] = {
        {"disrupted", [](unit_struct& u) { u.status = statusDisrupted; }},
        {"disordered", [](unit_struct& u) { u.status = statusDisordered; }},
        {"routed", [](unit_struct& u) { u.status = statusRouted; }},
        {"broken", [](unit_struct& u) { u.status = statusBroken; }},
        {"berserk", [](unit_struct& u) { u.berserkTurns = 2; }},
        {"out of command", [](unit_struct& u) { u.commandingLeader = -1; }},
        {"ferocious", [](unit_struct& u) { u.ferociousAttack = 1; }},
        {"no points left", [](unit_struct& u) { u.actionPointsLeft = 0; }},
        {"fatigued", [](unit_struct& u) { u.fatigue = 3; }},
        {"empty wagon",
         [](unit_struct& u) {
             u.unitType = 3;
             u.supplyLevel = 0;
         }},
        {"low wagon",
         [](unit_struct& u) {
             u.unitType = 3;
             u.supplyLevel = 1;
         }},
        {"full wagon",
         [](unit_struct& u) {
             u.unitType = 3;
             u.supplyLevel = 2;
         }},
        {"leader",
         [](unit_struct& u) {
             u.isGroupLeader = 1;
             u.commandRating = 1;
         }},
        {"pavise", [](unit_struct& u) { u.missileProtection = 2; }},
    };
    for (const auto& s : states) {
        s.make(UnitAt(foot));
        walkUnitBox(check, foot);
        // Without this the states would add up, and the berserk unit would still be broken from
        // the entry before.
        UnitAt(foot) = kept;
    }
    // Only the formation changes, and each pass overwrites it, so one restore after the loop is
    // enough.
    for (int formation = 0; formation <= 8; ++formation) {
        UnitAt(foot).formation = formation;
        walkUnitBox(check, foot);
    }
    UnitAt(foot) = kept;
    // Five ammunition levels, with and without a shot fired this segment, make ten walks. The unit
    // has no missile weapon of its own, so every pass gives it one.
    for (int ammo = 0; ammo <= 4; ++ammo) {
        for (int shots : {0, 1}) {
            unit_struct& u = UnitAt(foot);
            u.missileWeapon = 1;
            u.missileAmmo = ammo;
            u.shotsThisSegment = shots;
            walkUnitBox(check, foot);
            UnitAt(foot) = kept;
        }
    }

    // The group panel in every group state, with morale well above and near the break point.
    for (int group = 0; group < static_cast<int>(battleGroupList.size()); ++group) {
        const btlgroups_struct keptGroup = GroupAt(group);
        for (int state = groupSteady; state <= groupBroken; ++state) {
            for (int breakPoint : {0, 99}) {
                GroupAt(group).GroupState = state;
                GroupAt(group).breakPoint = breakPoint;
                main->ShowBattleGroupPanel(group);
                check.panel("TMainForm / pnlGrpStats", main->pnlGrpStats->text());
                check.panel("TMainForm / pnlGrpStats2", main->pnlGrpStats2->text());
            }
        }
        GroupAt(group) = keptGroup;
    }

    // The information bar over every hex, one of them with stakes and caltrops as well.
    ASSERT_FALSE(hexList.empty());
    const hextype_struct keptHex = hexList.front();
    // Only the first hex gets the two markers; it is put back after the loop, so the bar is read
    // for it once, with both.
    hexList.front().stakesSymbol = MarkerSymbolTable[10];
    hexList.front().caltropsSymbol = MarkerSymbolTable[9];
    for (int hex = 0; hex < static_cast<int>(hexList.size()); ++hex) {
        main->ShowHexInfo(hex);
        check.panel("TMainForm / TerPnl", main->TerPnl->text());
        check.panel("TMainForm / XTerPnl", main->XTerPnl->text());
    }
    hexList.front() = keptHex;

    // The turn panel, also with an army that fights to the death.
    for (int breakPoint : {gameSettings.breakPoint[ActiveSide], 0}) {
        // The list in the loop head was filled before the first pass, so pass one writes the
        // army's own break point and pass two writes 0. Each pass restores it before the next
        // reads it again.
        const int keptBreakPoint = gameSettings.breakPoint[ActiveSide];
        gameSettings.breakPoint[ActiveSide] = breakPoint;
        main->UpdateTurnPanel();
        for (QLabel* label : {main->TrnPnl, main->pnlArmyMrl}) {
            check.panel("TMainForm / " + label->objectName().toStdString(), label->text());
        }
        gameSettings.breakPoint[ActiveSide] = keptBreakPoint;
    }

    // The unit line's previews of a shot and of a close combat.
    int firer = -1;
    int target = -1;
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        // The loop has no break; the tests for below 0 keep the first unit found of each kind.
        // Nothing here asks whether the firer could reach the target, as only the wording of the
        // preview is checked.
        if (firer < 0 && UnitAt(unit).missileWeapon > 0 && UnitAt(unit).side == ActiveSide) {
            firer = unit;
        }
        if (target < 0 && UnitAt(unit).side != ActiveSide && IsOnMap(UnitAt(unit))) {
            target = unit;
        }
    }
    ASSERT_GE(firer, 0);
    ASSERT_GE(target, 0);
    for (int estimate = 1; estimate <= 3; ++estimate) {
        for (int overhead : {0, 1}) {
            // The estimate and the overhead flag are written after this call, so that its own
            // results do not replace them. Three estimates, with and without overhead fire, give
            // six previews.
            ResolveMissileFire(false, firer, target);
            combatData.fireEstimate = estimate;
            combatData.overheadFire = overhead;
            FireResultText(*main, 0, firer, target);
            check.panel("TMainForm / UntPnl (fire preview)", main->UntPnl->text());
        }
    }
    for (int direction = 1; direction <= 3; ++direction) {
        // No close combat is resolved here, so the odds text is supplied by hand.
        combatData.oddsText = "3/2";
        CombatResultText(*main, 0, foot, target, direction);
        check.panel("TMainForm / UntPnl (combat preview)", main->UntPnl->text());
    }

    EXPECT_GT(check.checked(), 60) << "the walk reached the panels";
    EXPECT_TRUE(check.unexplained().empty()) << "terms: " << check.report();
}

}  // namespace

namespace {

// The guide's example counter, "07" above "06.2.05", as the map draws a unit with fire figure 7,
// combat figure 6, armour class 2 and 5 action points.
TEST(GameUserGuideCounter, TheExampleCounterIsWrittenAsTheMapWritesIt) {
    const support::GuideTerms guide(kGameGuide);
    ASSERT_TRUE(guide.loaded()) << kGameGuide;
    // These are the figures of the guide's example, so both have to change together: shows() is
    // asked for the text as written, such as 07 for a fire figure of 7.
    const yrk::CounterFigures missile = yrk::CounterFiguresOf(0, true, 7, 6, 2, 5, 5, true);
    EXPECT_TRUE(guide.shows(QString::fromStdString(missile.top))) << missile.top;
    EXPECT_TRUE(guide.shows(QString::fromStdString(missile.bottom))) << missile.bottom;
    EXPECT_TRUE(yrk::CounterFiguresOf(0, false, -1, 6, 2, 5, 5, true).top.empty())
        << "a unit without a missile weapon has no top figure";
}

}  // namespace

namespace {

// What the check counts as explained: a caption whole in one bold span or table cell, the
// battle's names cut out as whole words, figures matching figures.
TEST(GameUserGuideCheck, ACaptionIsExplainedOnlyWholeInABoldSpanOrATableCell) {
    support::TempFolder folder;
    // Each line serves some cases below: a bold span broken over two lines, table cells with and
    // without bold, terms that stand only in plain text, and a span with a figure in brackets.
    folder.write("guide.md",
                 "Set the **Fog of War** here, and **Weather**.\n"
                 "A paragraph whose **bold runs\nover a line** end.\n\n"
                 "| **STR** | strength |\n|---|---|\n| Ldr | leader |\n\n"
                 "Mentioned but not named: Visibility, Army Morale.\n"
                 "**The Westmarch Army is Victorious!** and **Infantry [4 Units]**\n"
                 "**Import Clipboard**\n");
    const support::GuideTerms guide(folder.file("guide.md"));
    ASSERT_TRUE(guide.loaded());
    // The name boar also occurs inside Clipboard, where it must not be cut out, or Import
    // Clipboard would no longer match its bold span.
    const std::vector<QString> names{"Eastholt", "boar", "Western Forces"};
    // Part of a span is enough when its words keep their order: Fog is expected to pass, War of
    // Fog is not. The 12 in Infantry [12 Units] matches the guide's 4, since both are figures.
    const struct {
        const char* caption;
        bool panel;
        bool explained;
    } cases[] = {
        {"Fog of War", false, true},
        {"&Weather:", false, true},
        {"Fog", false, true},
        {"War of Fog", false, false},
        {"Visibility", false, false},
        {"Army Morale: 55 Break Pt: 30", false, false},
        {"bold runs over a line", false, true},
        {"STR: 85%", true, true},
        {"Ldr: +1/6", true, true},
        {"The Eastholt Army is Victorious!", false, true},
        {"Western Forces Weather", false, true},
        {"Import Clipboard", false, true},
        {"Infantry [12 Units]", false, true},
        {"Strength", false, false},
    };
    for (const auto& c : cases) {
        // A fresh check for every case, so that unexplained() speaks of this caption alone; a
        // caption wrongly accepted fails the test like one wrongly missed.
        support::GuideCheck check(guide, names);
        if (c.panel) {
            check.panel("case", c.caption);
        } else {
            check.caption("case", c.caption);
        }
        EXPECT_EQ(check.unexplained().empty(), c.explained) << c.caption << "\n" << check.report();
    }
}

}  // namespace
