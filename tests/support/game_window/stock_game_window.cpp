#include "tests/support/game_window/stock_game_window.h"

#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "game_window/battle_commands.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"

#include <QTimer>

namespace support {

StockGameWindow::StockGameWindow(const std::string& builtProgramFolder)
    : folder(builtProgramFolder) {
    yrk::gameRecentList.clear();
    yrk::savedGamesList.clear();
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::netPlay = yrk::net_play_struct();
    yrk::selectedBattleIndex = 0;
    yrk::battleUntitled = 0;
    main.reset(yrk::CreateGameForms());
    yrk::netPlay.port = 0;  // the NetPlay window listens on a port the system picks
    // The turn message closes by its own timer sooner than its 2 s, still long after a script's
    // next look at the modal windows.
    yrk::Forms().TrnMes->Timer1->setInterval(200);
    main->show();
}

StockGameWindow::~StockGameWindow() {
    main.reset();
    yrk::gameRecentList.clear();
    yrk::savedGamesList.clear();
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::netPlay = yrk::net_play_struct();
    yrk::currentGamePath.clear();
    yrk::SelectedUnit = -1;
}

std::string StockGameWindow::savedGame(const std::string& name) const {
    return folder.folder().file("saved games/" + name);
}

std::optional<QPoint> PixelInViewOf(yrk::TMainForm& main, int hex) {
    main.CenterViewOnHex(hex);
    main.UpdateScrollBars();
    main.RedrawMap();
    int x = 0, y = 0;
    yrk::HexToPixel(hex, x, y);
    for (int dy = 0; dy < 60; ++dy) {
        for (int dx = 0; dx < 60; ++dx) {
            if (yrk::PixelToHex(x + dx, y + dy) == hex) {
                return QPoint(x + dx, y + dy);
            }
        }
    }
    return std::nullopt;
}

QPoint StockGameWindow::pixelOf(int hex) {
    const std::optional<QPoint> p = PixelInViewOf(*main, hex);
    if (!p) {
        ADD_FAILURE() << "hex " << hex << " is not in view";
        return {};
    }
    return *p;
}

void StockGameWindow::hover(int hex) {
    const QPoint p = pixelOf(hex);
    main->MapWinMouseMove(p.x(), p.y());
}

void StockGameWindow::clickHex(int hex) {
    const QPoint p = pixelOf(hex);
    main->MapWinMouseMove(p.x(), p.y());
    main->MapWinMouseDown(Qt::LeftButton, p.x(), p.y());
}

}  // namespace support
