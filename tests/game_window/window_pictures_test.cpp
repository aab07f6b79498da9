#include "game_window/main_form.h"

#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/map_display.h"
#include "battle/player_preferences.h"
#include "battle/symbol_sets.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/raster_image.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/support/core/temp_folder.h"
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

// The first symbol of the set whose name starts with the prefix; -1 when none.
int SymbolNamed(const scenario::SymbolSet& set, const std::string& prefix) {
    for (std::size_t i = 0; i < set.symbols.size(); ++i) {
        if (set.symbols[i].name.rfind(prefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Save(QWidget* widget, const std::string& name) {
    QDir().mkpath(QString::fromStdString(kOutput));
    const std::string path = kOutput + "/" + name + ".png";
    EXPECT_TRUE(widget->grab().save(QString::fromStdString(path))) << path;
}

// A battle built in code on the stock symbol sets of the program folder: open ground with hills,
// woods, a village and a road, and two armies of three battle groups each.
class StockBattle {
public:
    StockBattle() : battle(40, 24) {
        support::RecordingSetLoadReporter report;
        yrk::terrainSetName = "yrkTer";
        yrk::unitSetName = "yrkSym";
        for (int kind : {1, 2}) {
            EXPECT_TRUE(yrk::LoadSymbolControlFile(kind, report)) << kind;
            EXPECT_TRUE(yrk::LoadSymbolBitmaps(kind, report)) << kind;
        }
        const scenario::SymbolSet& terrain = yrk::terrainSymbolSet;
        yrk::terrainDefList.resize(terrain.symbols.size());
        for (std::size_t s = 0; s < terrain.symbols.size(); ++s) {
            const std::string& name = terrain.symbols[s].name;
            yrk::terrainDefList[s].elevation = name.rfind("0103", 0) == 0   ? 3
                                               : name.rfind("0102", 0) == 0 ? 2
                                                                            : 1;
        }
        const int hill = SymbolNamed(terrain, "0102");
        const int highHill = SymbolNamed(terrain, "0103");
        const int woods = SymbolNamed(terrain, "0202");
        const int village = SymbolNamed(terrain, "0207");
        const int road = SymbolNamed(terrain, "0301");
        const int grounds[] = {0, 4, 51, 67, 78};
        for (int r = 0; r < 24; ++r) {
            for (int c = 0; c < 40; ++c) {
                yrk::hextype_struct& h = yrk::hexList[battle.hex(r, c)];
                h.baseTerrain = grounds[(r * 7 + c * 13) % 5];
                const int dx = c - 28;
                const int dy = r - 6;
                if (dx * dx + dy * dy < 10) {
                    h.baseTerrain = dx * dx + dy * dy < 3 ? highHill : hill;
                }
                if ((c - 8) * (c - 8) + (r - 17) * (r - 17) < 8) {
                    h.overlay[0] = woods;
                }
                if (c == 20) {
                    h.overlay[1] = road;
                    h.overlay[2] = road + 3;
                }
            }
        }
        yrk::hexList[battle.hex(12, 21)].overlay[3] = village;
        yrk::factionNames = {"", "Ashford", "Carrow"};
        yrk::factionColourIndex = {0, 3, 2};
        const int foot = SymbolNamed(yrk::unitSymbolSet, "Foot");
        const int horse = SymbolNamed(yrk::unitSymbolSet, "Horse");
        const int bow = SymbolNamed(yrk::unitSymbolSet, "Bow");
        const int leader = SymbolNamed(yrk::unitSymbolSet, "Leader");
        for (int side = 1; side <= 2; ++side) {
            for (int g = 0; g < 3; ++g) {
                const int group = battle.addGroup(side);
                const int column = side == 1 ? 14 + g : 25 - g;
                for (int k = 0; k < 6; ++k) {
                    const int unit = battle.addUnit(side, battle.hex(3 + g * 7 + k, column), group);
                    yrk::unit_struct& u = yrk::unitList[unit];
                    u.visible = 1;
                    u.symbolIndex = k == 0 ? leader : k == 5 ? horse : k == 4 ? bow : foot;
                    u.unitType = k == 5 ? 2 : 1;
                    if (k == 0) {
                        battle.makeLeader(unit);
                    }
                }
            }
        }
        yrk::mapDisplay.showCommandRadius = 1;
        yrk::unitList[3].status = yrk::statusRouted;
        yrk::unitList[25].fireTarget = 1;
        yrk::unitList[30].missileProtection = 2;
    }

    support::BattleFixture battle;
};

TEST(WindowPictures, TheIdleWindowAndABattleBuiltInCodeAtEveryZoomAndStyle) {
    support::ProgramFolderScope programFolder(std::string(YRK_PROGRAM_DIR) + "/");
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    main->show();
    Save(main.get(), "idle");
    const platform::Raster& picture = main->MapWin->picture();
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF, 0u)
        << "the splash picture is shown";

    StockBattle stock;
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
