#pragma once

#include "game_window/delay.h"
#include "game_window/main_form.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_program_folder.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace support {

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

    StockProgramFolder folder;
    RecordingSounds sounds;
    ScriptedGameFileDialogs dialogs;
    yrk::DelayScope noWaits{[](int) {}};
    std::unique_ptr<yrk::TMainForm> main;
};

}  // namespace support
