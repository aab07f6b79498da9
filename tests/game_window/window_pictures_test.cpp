/*
 * Saves pictures of the main window and the report windows, and checks at a few points that they
 * show the state behind them. One test builds its battle in code, the next loads two sample files,
 * and the last opens the reports over the small sample. Each creates its own forms, sets the
 * global battle state, has the window show it and only then calls Save, which grabs the widget as
 * it stands. That state outlives a test, so the first and last tests reset it at their end.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement.h"
#include "battle/rules/sight.h"
#include "battle/files/scenario_loading.h"
#include "game_window/game_globals.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "platform/qt/raster_image.h"
#include "game_window/battle_report.h"
#include "game_window/order_of_battle.h"
#include "game_window/report_texts.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/standing_orders.h"
#include "game_window/string_grid.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/victory_screen.h"
#include "game_window/preferences_dialog.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/qt/picture_output.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/stock_battle.h"
#include "tests/support/game_window/recording_sounds.h"
#include "battle/files/saved_game.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kOutput = std::string(YRK_TEST_OUTPUT_DIR) + "/game_window";

void Save(QWidget* widget, const std::string& name) {
    // Creates missing parent folders too, and does no harm when the folder already exists.
    QDir().mkpath(QString::fromStdString(kOutput));
    const std::string path = kOutput + "/" + name + ".png";
    // A picture that cannot be written is reported with its path, but the test goes on to the
    // remaining ones.
    EXPECT_TRUE(support::SavePicture(widget->grab().toImage(), QString::fromStdString(path)))
        << path;
}

TEST(WindowPictures, TheIdleWindowAndABattleBuiltInCodeAtEveryZoomAndStyle) {
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->show();
    Save(main.get(), "idle");
    const platform::Raster& picture = main->MapWin->picture();
    // The mask drops the top byte, so an opaque black pixel, 0xFF000000, counts as 0 and fails.
    // Any other colour in the middle of the map picture passes.
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF, 0u)
        << "the splash picture is shown";

    support::StockBattle stock(40, 24, 18);
    yrk::gameSettings.battleName = "Ashford Crossing (built in code)";
    main->LoadCounterImages(yrk::factionColourIndex[1], yrk::factionColourIndex[2]);
    // The view settings are written straight to the globals before the window is told that a
    // battle is loaded. The loop below then changes the zoom through the window itself.
    yrk::ZoomLevel = 1;
    yrk::ViewOrigin = 0;
    yrk::showElevation = 1;
    yrk::showMapGrid = 1;
    main->SetBattleLoaded(1);
    main->EnableBattleMenus();
    // The marked hex is unit 7's while unit 6 is the selected one, so the two settings come from
    // different units.
    yrk::markedHex = yrk::unitList[7].hexIndex;
    yrk::SelectedUnit = 6;
    // Two styles at three zooms give six pictures, from battle-zoom0-board-game to
    // battle-zoom2-miniatures.
    for (int style : {1, 0}) {
        main->SetUnitDisplayStyle(style);
        for (int zoom = 0; zoom < 3; ++zoom) {
            // The zoom comes first because how much map fits around the centred hex depends on it.
            // The scroll bars then follow the new view, and the redraw comes last so that the grab
            // shows all of it.
            main->SetZoomLevel(zoom);
            main->CenterViewOnHex(stock.battle.hex(11, 20));
            main->UpdateScrollBars();
            main->RedrawMap();
            Save(main.get(), "battle-zoom" + std::to_string(zoom) +
                                 (style != 0 ? "-board-game" : "-miniatures"));
        }
    }
    // The defaults are put back for later tests. The style needs it in particular, since the loop
    // ends on 0 and the value restored is 1.
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::SelectedUnit = -1;
    yrk::markedHex = -1;
    yrk::unitSymbolSet = scenario::SymbolSet();
    yrk::unitDisplayStyle = 1;
}

TEST(WindowPictures, TheSampleBattlesLoadedIntoTheMainWindowAtEveryZoom) {
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->show();
    const std::pair<const char*, const char*> battles[] = {{"Ashford Crossing 1327.yrk", "small"},
                                                           {"Vale of Carrow 1461.yrk", "large"}};
    for (const auto& [file, name] : battles) {
        ASSERT_TRUE(yrk::LoadBattleScenario(yrk::scenariosFolder + file)) << file;
        // What starting the scenario and its first segment do before the player sees the map.
        yrk::mapDisplay.zoomBitmapsValid = 0;
        yrk::ClearPathMarks();
        yrk::UpdateSpottingFlags();
        main->SetBattleLoaded(1);
        main->EnableBattleMenus();
        // Checked after each load, so the second battle must replace the first one's name in the
        // title.
        EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick: " + yrk::gameSettings.battleName);
        for (int zoom = 0; zoom < 3; ++zoom) {
            main->SetZoomLevel(zoom);
            // The window's zoom and the global one must agree, as other code reads the global.
            EXPECT_EQ(yrk::ZoomLevel, zoom);
            // The first unit's hex is certain to have something standing near it to look at; at(0)
            // throws if a battle has no units.
            main->CenterViewOnHex(yrk::unitList.at(0).hexIndex);
            main->UpdateScrollBars();
            main->RedrawMap();
            Save(main.get(), std::string("sample-") + name + "-zoom" + std::to_string(zoom));
        }
    }
    main->SetBattleLoaded(0);
}

TEST(ReportPictures, EveryReportWindowOverTheSmallSampleBattle) {
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->show();
    ASSERT_TRUE(yrk::LoadBattleScenario(yrk::scenariosFolder + "Ashford Crossing 1327.yrk"));
    main->SetBattleLoaded(1);
    // Side 1 has the turn, which is what the initiative line of the turn message is compared with
    // below.
    yrk::ActiveSide = 1;
    yrk::CurrentTurn = 1;
    yrk::TurnSegment = 1;
    // The turn message and the victory screen log through the rules' window.
    support::RecordingWindow rulesWindow;
    yrk::GameForms& forms = yrk::Forms();

    forms.TrnMes->show();
    EXPECT_EQ(forms.TrnMes->Panel2->text().toStdString(), "Initiative: " + yrk::factionNames[1]);
    EXPECT_FALSE(forms.TrnMes->icnImg->pixmap().isNull()) << "the battle icon is shown";
    Save(forms.TrnMes, "report-turn-message");
    // The report windows are left through their own button handlers rather than hide(), so those
    // handlers run as well.
    forms.TrnMes->Panel3Click();

    // Set before the victory screen is shown and cleared after it closes, so the reports that
    // follow see a battle without a result.
    yrk::battleResult = 1;
    forms.VictoryScrn->show();
    Save(forms.VictoryScrn, "report-victory-screen");
    forms.VictoryScrn->OkBtnClick();
    yrk::battleResult = 0;

    forms.TrnRpt->show();
    EXPECT_EQ(forms.TrnRpt->RptGrd->cell(1, 0).toStdString(), yrk::factionNames[1]);
    Save(forms.TrnRpt, "report-turn-report");
    forms.TrnRpt->Button1Click();

    forms.BattleReport->show();
    // The grid and the table take their indices in opposite order: cell(1, 6) is held against
    // [6][1].
    EXPECT_EQ(forms.BattleReport->RptGrd->cell(1, 6).toStdString(), yrk::BattleReportCells()[6][1]);
    Save(forms.BattleReport, "report-battle-report");
    forms.BattleReport->Button1Click();

    for (int side = 1; side <= 2; ++side) {
        // Must be set before either form is shown, since both are then compared with the lists of
        // this side.
        yrk::viewedSide = side;
        forms.FactionOB->show();
        EXPECT_EQ(forms.FactionOB->groupRows(), yrk::OrderOfBattleGroups(side));
        // Without this, two empty lists would count as a match.
        EXPECT_FALSE(forms.FactionOB->groupRows().empty());
        Save(forms.FactionOB, "report-order-of-battle-" + std::to_string(side));
        forms.FactionOB->Button1Click();

        forms.RForce->show();
        // The grid has one row more than there are units, so a side with 4 reinforcements has 5
        // rows and a side with none still has 1.
        EXPECT_EQ(forms.RForce->OBGrd->rowCount(),
                  1 + static_cast<int>(yrk::ReinforcementUnits(side).size()));
        Save(forms.RForce, "report-reinforcements-" + std::to_string(side));
        forms.RForce->Button1Click();
    }

    forms.StandingOrders->show();
    Save(forms.StandingOrders, "report-standing-orders");
    forms.StandingOrders->hide();
    forms.YrkMsgDelay->show();
    Save(forms.YrkMsgDelay, "report-preferences");
    forms.YrkMsgDelay->hide();
    const int group = yrk::unitList.at(0).battleGroup;
    // The group number goes straight into SetupOrders, so an invalid one stops the test here.
    ASSERT_TRUE(yrk::IsValidGroup(group));
    forms.UnitFrm->SetupOrders(group);
    forms.UnitFrm->show();
    Save(forms.UnitFrm, "report-formation-orders");
    forms.UnitFrm->btnCancelClick();

    // The window is told first that no battle is loaded, and the battle's records are cleared
    // last.
    main->SetBattleLoaded(0);
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::viewedSide = 0;
    yrk::CurrentTurn = 0;
    yrk::TurnSegment = 0;
    yrk::ClearBattleData();
}

}  // namespace
