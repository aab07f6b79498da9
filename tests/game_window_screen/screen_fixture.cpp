/*
 * Puts the game's main window on a real display and compares what the display shows with what a
 * widget paints of itself. Both pictures are brought to the same pixel format, and the share of
 * clearly different pixels decides whether the paint has arrived. One wait blocks the thread
 * without running events, the other runs the event loop between looks. Clicks can be sent through
 * the X server by functions looked up at run time, and dialogs that hold the thread are answered
 * by handlers installed before they open.
 */
#include "tests/game_window_screen/screen_fixture.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "game_window/game_forms.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/qt/event_loop.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include <cstdlib>

namespace screen {

namespace {

// A channel may differ by up to and including 24 levels; from 25 on the pixel counts as different.
constexpr int kChannelSlack = 24;

// The X input extension's calls, opened at run time (the program links no X library itself).
struct FakeInput {
    using OpenDisplay = void* (*)(const char*);
    using Flush = int (*)(void*);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned int, int, unsigned long);
    OpenDisplay openDisplay = nullptr;
    Flush sync = nullptr;
    Motion motion = nullptr;
    Button button = nullptr;
    void* display = nullptr;

    FakeInput() {
        // RTLD_GLOBAL offers these symbols to libraries loaded later, such as the one on the next
        // line. Neither handle is closed, so the function pointers stay valid. If a library or
        // function is missing, display stays null.
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (x11 == nullptr || xtst == nullptr) {
            return;
        }
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        sync = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        motion = reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (openDisplay != nullptr && sync != nullptr && motion != nullptr && button != nullptr) {
            // A null name makes XOpenDisplay use the DISPLAY environment variable.
            display = openDisplay(nullptr);
        }
    }
};

}  // namespace

bool ClickOnDisplay(QPoint global) {
    // Opened at the first click and kept for later ones, as a connection of its own beside Qt's.
    static FakeInput input;
    if (input.display == nullptr) {
        return false;
    }
    // Screen -1 means the one the pointer is on, and the final 0 asks for no delay. Button 1 is
    // then pressed and released, and the flush sends the queued requests without waiting for the
    // server to handle them.
    input.motion(input.display, -1, global.x(), global.y(), 0);
    input.button(input.display, 1, 1, 0);
    input.button(input.display, 1, 0, 0);
    input.sync(input.display);
    return true;
}

QImage OnScreen(const QWidget* widget) {
    // The grab goes by global position, so another window lying over the widget would appear in
    // the picture.
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Painted(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

double DifferingShare(const QImage& a, const QImage& b, int inset) {
    // The size test also keeps the division at the end from meeting zero pixels: with an inset of
    // 3, a picture 6 pixels wide has nothing left and gives 1.
    if (a.size() != b.size() || a.width() <= 2 * inset || a.height() <= 2 * inset) {
        return 1.0;
    }
    const QRect inner = a.rect().adjusted(inset, inset, -inset, -inset);
    const QImage x = a.copy(inner).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.copy(inner).convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            if (std::abs(qRed(p[column]) - qRed(q[column])) > kChannelSlack ||
                std::abs(qGreen(p[column]) - qGreen(q[column])) > kChannelSlack ||
                std::abs(qBlue(p[column]) - qBlue(q[column])) > kChannelSlack) {
                ++differing;
            }
        }
    }
    // The share is of the inner area only: 100 x 50 pixels with an inset of 3 leave 94 x 44 =
    // 4136, so 41 differing pixels come to just under 0.01.
    return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

double AwaitDisplayed(QWidget* widget, int inset, double share, std::chrono::milliseconds cap) {
    // Taken once, since no events run during the wait that could change the widget.
    const QImage painted = Painted(widget);
    const auto deadline = std::chrono::steady_clock::now() + cap;
    for (;;) {
        const double differs = DifferingShare(OnScreen(widget), painted, inset);
        // The comparison comes before the deadline check, so even a cap of zero gives one real
        // look.
        if (differs <= share || std::chrono::steady_clock::now() > deadline) {
            return differs;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ReportAnswerer::ReportAnswerer()
    : m_watch([this](QWidget* modal) {
          // The call both answers the dialog and tells which kind it was; kinds other than these
          // two are answered without being counted.
          switch (support::AnswerReadingOn(modal)) {
              case support::BattleWindow::TurnMessage:
                  ++turnMessages;
                  break;
              case support::BattleWindow::VictoryScreen:
                  ++victoryScreens;
                  break;
              default:
                  break;
          }
      }) {}

ScreenWindow::ScreenWindow(int width, int height) : folder(YRK_PROGRAM_DIR) {
    support::StartGameProgramState();
    main.reset(yrk::CreateGameForms());
    yrk::netPlay.port = 0;  // the NetPlay window listens on a port the system picks
    main->resize(width, height);
    main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get(), 60000));
}

ScreenWindow::~ScreenWindow() {
    // The forms go before the program state is reset, while the stock folder and the recorded
    // sounds still exist; those members are destroyed after this body.
    main.reset();
    support::StartGameProgramState();
}

int ScreenWindow::begin(int row, const std::function<void(QWidget* dialog)>& choose) {
    support::ModalScript script;
    // Installed before BeginNewBattle, which does not return until the dialog has been dealt with.
    // The row is set first, then the caller's choices, and the begin button comes last because it
    // closes the dialog.
    script.then([row, choose](QWidget* modal) {
        auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->btlLst->setCurrentRow(row);
        choose(dialog);
        dialog->BeginGme->click();
    });
    return main->BeginNewBattle();
}

bool ScreenWindow::settleOn(QWidget* widget, int inset) {
    return support::RunEventsUntil(
        [&] {
            // Visibility is tested first, so a hidden widget is not grabbed. The widget is painted
            // afresh at each look, because events run in between and may change it.
            return widget->isVisible() &&
                   DifferingShare(OnScreen(widget), Painted(widget), inset) < 0.01;
        },
        std::chrono::seconds(60));
}

}  // namespace screen
