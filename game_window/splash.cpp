/*
 * Shows a frameless picture window that stays on top and closes itself. Each showing runs
 * FormActivate, which starts the timer and the sound; a click on the picture or the timeout then
 * ends the dialog, both with Accepted.
 */
#include "game_window/splash.h"

#include "platform/qt/click_handler.h"
#include "platform/qt/raster_image.h"
#include "game_window/sounds.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace yrk {

namespace {

constexpr int kSplashSound = 205;
constexpr int kSplashMs = 3500;

}  // namespace

TSplash::TSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Splash");
    setFixedSize(442, 426);
    setWindowOpacity(225.0 / 255.0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 442, 426);
    Panel1->setStyleSheet("background: black;");

    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(4, 5, 434, 415);
    Image1->setScaledContents(true);
    platform::Raster picture;
    // Without the picture the label stays empty over the black panel, and the click and the timer
    // still close the window.
    if (platform::LoadBmp(platform::ProgramPath("sys images/yrkSplash.bmp"), picture)) {
        Image1->setPixmap(QPixmap::fromImage(platform::ImageOver(picture)));
    }
    platform::OnClick(Image1, [this] { Image1Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(false);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may close it 5 % early
    connect(Timer1, &QTimer::timeout, this, &TSplash::Timer1Timer);
}

void TSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TSplash::FormActivate() {
    // Starting a running timer begins its interval anew, so each showing gets the full 3500 ms.
    Timer1->setInterval(kSplashMs);
    Timer1->start();
    PlaySoundEffect(kSplashSound, 1);
}

void TSplash::Image1Click() {
    done(QDialog::Accepted);
}

void TSplash::Timer1Timer() {
    // The timer repeats, so without this stop it would fire again 3.5 s later.
    Timer1->stop();
    done(QDialog::Accepted);
}

}  // namespace yrk
