#pragma once

#include "game_window/main_form.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_program_folder.h"

#include <QImage>
#include <QPoint>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace screen {

// What the display shows of the widget's area now, read back from the X server.
QImage OnScreen(const QWidget* widget);
// What the widget paints of itself in its present state.
QImage Painted(QWidget* widget);
// The share (0..1) of pixels of two pictures of one size whose colour differs by more than a
// little in any channel, `inset` pixels along each edge left out; 1 for pictures of different
// sizes.
double DifferingShare(const QImage& a, const QImage& b, int inset = 0);

// Waits, without running the message loop (the program may hold the main thread), until the
// display server shows what the widget paints of itself, `inset` pixels along each edge left
// out, to within `share` of its pixels: the paint the program has sent may still be on its way
// through the server and the window manager. A minute at most (only a hang reaches it) unless
// a shorter cap is given. The share of pixels that differ at the last look.
double AwaitDisplayed(QWidget* widget, int inset, double share,
                      std::chrono::milliseconds cap = std::chrono::minutes(1));

// Moves the pointer of the display to the global point and clicks the left button there, as the
// player's hand would: the click reaches the program through the X server. False when the
// display offers no input extension.
bool ClickOnDisplay(QPoint global);

// Answers every report a battle opens at once: turn messages and turn reports go on, the
// victory screen is counted, the game's message box gets its first button.
class ReportAnswerer {
public:
    ReportAnswerer();
    int turnMessages = 0;
    int victoryScreens = 0;

private:
    support::ModalWatch m_watch;
};

// The game's window shown on the real display over the stock program folder, sounds recorded.
class ScreenWindow {
public:
    explicit ScreenWindow(int width = 1000, int height = 700);
    ~ScreenWindow();

    // Begins the listed battle through the Begin Battle dialog with `choose` clicking its boxes;
    // BeginNewBattle's answer.
    int begin(int row, const std::function<void(QWidget* dialog)>& choose);
    // Runs the loop until the display shows what the widget paints of itself, its edges left
    // out (a minute at most, which only a hang reaches); whether it does.
    static bool settleOn(QWidget* widget, int inset = 3);

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
};

}  // namespace screen
