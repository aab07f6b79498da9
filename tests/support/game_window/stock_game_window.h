#pragma once

#include "game_window/delay.h"
#include "game_window/main_form.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_program_folder.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace support {

// The game as the program starts it: no battle, and the battle's state, the view, the window's
// flags, the preferences, the net game and the recent lists as the program's own code starts them.
void StartGameProgramState();

// The first turn after the first at which units of the side arrive; 0 when none do.
int FirstArrivalTurn(int side);

// A pixel of the map window inside the hex, the view centred on it first; nullopt when none is.
std::optional<QPoint> PixelInViewOf(yrk::TMainForm& main, int hex);

// The game's forms shown over a program folder of its own with the stock battles, sounds
// recorded, file dialogs scripted and the battles' pauses passing at once; the game's lists and
// settings start and end fresh.
class StockGameWindow : public ::testing::Test {
protected:
    explicit StockGameWindow(const std::string& builtProgramFolder);
    ~StockGameWindow() override;

    // A file of the program folder's "saved games".
    std::string savedGame(const std::string& name) const;
    // A pixel of the map window inside the hex, brought into view first.
    QPoint pixelOf(int hex);
    // The pointer moved onto the hex; and a left click there, the pointer moved there first.
    void hover(int hex);
    void clickHex(int hex);

    // The units of the side on the move that stand on the map.
    static std::vector<int> ownUnits();
    // Hexes a click may order something on: reached and free, or holding a seen enemy.
    static std::vector<int> orderHexes();
    // The unit selected by a click, afresh also when it was selected already (another unit is
    // clicked first, as a click on the selected unit only shows or hides its command radius).
    void selectAfresh(int unit);
    // One order as a hand gives it: one of the side's units selected afresh, then a button the
    // selection enables or a hex of the map; meanwhile (when given) the player looks. With
    // targetsFirst a seen enemy the selection marks as a target is clicked whenever there is one
    // (of an attack or charge before one of fire). Its name.
    std::string giveOrder(std::mt19937& hand, const std::function<void()>& meanwhile = {},
                          bool targetsFirst = false);

    StockProgramFolder folder;
    RecordingSounds sounds;
    ScriptedGameFileDialogs dialogs;
    yrk::DelayScope noWaits{[](int) {}};
    std::unique_ptr<yrk::TMainForm> main;
};

}  // namespace support
