#include "game_window/main_form.h"

#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/map_display.h"
#include "battle/scenario_loading.h"
#include "battle/preferences.h"
#include "battle/symbol_sets.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/raster_image.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/stock_battle.h"
#include "tests/support/game_window/recording_sounds.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kOutput = std::string(YRK_TEST_OUTPUT_DIR) + "/game_window";

void Save(QWidget* widget, const std::string& name) {
    QDir().mkpath(QString::fromStdString(kOutput));
    const std::string path = kOutput + "/" + name + ".png";
    EXPECT_TRUE(widget->grab().save(QString::fromStdString(path))) << path;
}

TEST(WindowPictures, TheIdleWindowAndABattleBuiltInCodeAtEveryZoomAndStyle) {
    support::ProgramFolderScope programFolder(std::string(YRK_PROGRAM_DIR) + "/");
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->show();
    Save(main.get(), "idle");
    const platform::Raster& picture = main->MapWin->picture();
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF, 0u)
        << "the splash picture is shown";

    support::StockBattle stock(40, 24, 18);
    yrk::gameSettings.battleName = "Ashford Crossing (built in code)";
    main->LoadCounterImages(yrk::factionColourIndex[1], yrk::factionColourIndex[2]);
    yrk::ZoomLevel = 1;
    yrk::ViewOrigin = 0;
    yrk::showElevation = 1;
    yrk::showMapGrid = 1;
    main->SetBattleLoaded(1);
    main->EnableBattleMenus();
    yrk::markedHex = yrk::unitList[7].hexIndex;
    yrk::SelectedUnit = 6;
    for (int style : {1, 0}) {
        main->SetUnitDisplayStyle(style);
        for (int zoom = 0; zoom < 3; ++zoom) {
            main->SetZoomLevel(zoom);
            main->CenterViewOnHex(stock.battle.hex(11, 20));
            main->UpdateScrollBars();
            main->RedrawMap();
            Save(main.get(), "battle-zoom" + std::to_string(zoom) +
                                 (style != 0 ? "-board-game" : "-miniatures"));
        }
    }
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::SelectedUnit = -1;
    yrk::markedHex = -1;
    yrk::unitSymbolSet = scenario::SymbolSet();
    yrk::unitDisplayStyle = 1;
}

}  // namespace
