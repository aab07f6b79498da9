/*
 * Builds the main window, brings the program to its starting state and takes it down again. The
 * constructor resets the shared state, builds the panels and menus, and ends with FormCreate,
 * which loads images, tables, preferences and recent lists. FormShow runs the splash and then
 * plays the start sound. Closing goes through closeEvent, which may refuse, to FormClose, which
 * frees the map pictures and battle data; the destructor calls FormClose too, and m_closed makes
 * the second call do nothing.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/symbol_sets.h"
#include "scenario/combat_tables.h"
#include "display/marker_symbols.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/menu_texts.h"
#include "game_window/net_play_window.h"
#include "game_window/screen_cursor.h"
#include "game_window/sounds.h"
#include "game_window/splash.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/qt/anchor_layout.h"
#include "platform/qt/app_style.h"
#include "turns/netplay/net_play_session.h"
#include "turns/turn_flags.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <stdexcept>

namespace yrk {

// Empty until LoadSystemImages fills it while the main window is being created.
SystemImages systemImages;

namespace {

constexpr int kStartSound = 200;

// A system image below the program folder; a missing or unreadable one is an error.
platform::Raster LoadSystemImage(const std::string& relative) {
    platform::Raster image;
    if (!platform::LoadBmp(platform::ProgramPath(relative), image)) {
        throw std::runtime_error("Cannot open file \"" + relative + "\".");
    }
    return image;
}

// Runs a step of the window's creation; an error it raises is shown as the application shows
// any error that ends an event handler, and the creation goes on.
template <typename Step>
void ReportingErrors(Step step) {
    // Only errors derived from std::exception are caught, and the rest of the step that raised one
    // is skipped.
    try {
        step();
    } catch (const std::exception& e) {
        platform::ReportEscapedError(QString::fromStdString(e.what()));
    }
}

}  // namespace

// The order matters: the panels must exist before they are anchored, and FormCreate comes last
// because it uses the labels, menu items and timer-free window built before it.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), m_services(std::make_unique<WindowServicesScope>(*this)) {
    // The program's state as it starts, before any control is built from it.
    StartGameState();
    StartMapDisplay();
    StartMapGeometry();
    StartWindowFlags();
    StartScenarioLoading();
    // The defaults go in first, and FormCreate reads the player's preferences later.
    SetDefaultPreferences();
    setObjectName("MainForm");
    QFont formFont("MS Sans Serif");
    formFont.setPixelSize(11);
    setFont(formFont);
    setWindowTitle(QString::fromStdString(MainWindowCaption(false, "")));
    m_client = new QWidget(this);
    m_client->setObjectName("MainFormClient");
    m_client->setAutoFillBackground(true);
    QPalette black = m_client->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_client->setPalette(black);
    m_client->resize(1000, 650);
    setCentralWidget(m_client);
    m_clientAnchors = new platform::AnchorLayout(m_client);

    buildMapPanel();
    buildInfoBar();
    buildControlPanel();
    buildMenus();
    m_clientAnchors->anchor(MapPanel, platform::AnchorAll);
    m_clientAnchors->anchor(InfoBar,
                            platform::AnchorLeft | platform::AnchorRight | platform::AnchorBottom);
    m_clientAnchors->anchor(CntrlPnl,
                            platform::AnchorTop | platform::AnchorRight | platform::AnchorBottom);

    // The timer is only set up here, at four ticks a second; nothing in the constructor starts it
    // directly.
    ScrollTimer = new QTimer(this);
    ScrollTimer->setObjectName("ScrollTimer");
    ScrollTimer->setInterval(250);
    connect(ScrollTimer, &QTimer::timeout, this, &TMainForm::ScrollTimerTimer);

    // The menu bar's height is added so that the client area keeps its 1000 x 650: a bar 22 high
    // makes the window 672 high.
    resize(1000, 650 + menuBar()->sizeHint().height());
    setMinimumSize(800, 600);
    m_clientAnchors->apply();
    m_mapPanelAnchors->apply();

    FormCreate();
}

// FormClose runs while the child widgets and members still exist, since they are destroyed only
// after this body.
TMainForm::~TMainForm() {
    AnswerMenusWhileBusy(nullptr);
    FormClose();
}

void TMainForm::FormCreate() {
    SkipPauses(false);
    DGLbl->hide();
    MM_DevWindow->setVisible(false);
    scenariosFolder = platform::ProgramPath("scenarios") + "/";
    ReportingErrors([this] { LoadSystemImages(); });
    ReportingErrors([this] { ShowControlPanel(0); });
    ReportingErrors([this] { CreateMapBuffers(); });
    ClearInfoBar();
    ReportingErrors([this] { ShowSplash(); });
    LoadSavedGamesList();
    platform::SeedRandomFromClock();
    BuildCombatTables();
    BuildEquipmentTables();
    ResetNetPlayState();
    LoadPreferences();
    // This must follow LoadPreferences, which can change the sound setting; the caption made with
    // the menus is replaced only when sound is off.
    if (soundOn == 0) {
        SetSound->setText(QString::fromStdString(SoundCaption(0)));
    }
    LoadGameRecentList();
    // The menu is refreshed only after the list it shows has been loaded.
    RefreshRecentMenu();
    display::markerSymbolDefaults(MarkerSymbolTable, mapMarkerWords);
    terrainSetName.clear();
    unitSetName.clear();
}

// Loading stops at the first image that fails, so the images, resets and cursors after it are left
// undone. FormCreate reports the error and carries on.
void TMainForm::LoadSystemImages() {
    SystemImages& images = systemImages;
    images.unitScratch = platform::Raster(60, 60);
    images.leaderIndicator = LoadSystemImage("sys images/ldrind.bmp");
    images.groupIndicator = LoadSystemImage("sys images/grpindic.bmp");
    images.outOfCommandIndicator = LoadSystemImage("sys images/grpindxc.bmp");
    images.defaultBattleIcon = LoadSystemImage("icons/battle/sword.bmp");
    images.parchment = LoadSystemImage("sys images/yrkParchment.bmp");
    images.unitPlaceholder = LoadSystemImage("icons/equip/UNTXX.bmp");
    images.weaponPlaceholder = LoadSystemImage("icons/equip/WPNXX.bmp");
    images.armourPlaceholder = LoadSystemImage("icons/equip/ARMXX.bmp");
    images.shieldPlaceholder = LoadSystemImage("icons/equip/SHL00.bmp");
    images.missilePlaceholder = LoadSystemImage("icons/equip/MSL00.bmp");
    images.corners[0] = LoadSystemImage("sys images/ULMC.bmp");
    images.corners[1] = LoadSystemImage("sys images/URMC.bmp");
    images.corners[2] = LoadSystemImage("sys images/LLMC.bmp");
    images.corners[3] = LoadSystemImage("sys images/LRMC.bmp");
    mapDisplay.mapPictureLoaded = 0;
    mapGeometry.useCachedLayers = 1;
    // The flag is cleared together with the layers below, so that emptied pictures are not taken
    // for valid ones.
    mapDisplay.zoomBitmapsValid = 0;
    for (platform::Raster& layer : mapGeometry.zoomBitmaps) {
        layer = platform::Raster();
    }
    images.defaultGroupIcon = LoadSystemImage("icons/groups/blank.bmp");
    for (scenario::SymbolSet* set : {&terrainSymbolSet, &unitSymbolSet}) {
        for (int z = 0; z < 3; ++z) {
            set->sheets[z] = platform::Raster();
            set->masks[z] = platform::Mask();
        }
    }
    LoadGameCursor(ScreenCursor::ArrowHead, "Cursor_ArwHd");
    LoadGameCursor(ScreenCursor::Attack, "Cursor_Atk");
}

void TMainForm::FormShow() {
    TSplash* splash = Forms().Splash;
    if (splash != nullptr) {
        // This waits until the splash is closed. The main window may be closed meanwhile, so
        // m_closed is tested before the sound is played.
        splash->exec();
    }
    if (!m_closed) {
        PlaySoundEffect(kStartSound, 1);
    }
}

// Ignoring the event keeps the window open. Once m_closed is set, the questions and waits are
// passed over and the event goes straight through.
void TMainForm::closeEvent(QCloseEvent* event) {
    // While the rules are at work the close box is Exit; it closes once they let go.
    if (!m_closed && (m_rulesAtWork || ShowingPendingChanges())) {
        event->ignore();
        if (m_rulesAtWork) {
            exitWhileBusy();
        }
        return;
    }
    // The close box asks like Exit (which has asked already when it set windowClosing).
    if (!m_closed && windowClosing == 0 && ConfirmSaveBattle() != 1) {
        // Any answer but 1 from the save question calls off the closing.
        event->ignore();
        return;
    }
    if (TTCPNetPlay* net = Forms().TCPNetPlay; !m_closed && net != nullptr) {
        // The last network sends are let go before FormClose clears the battle.
        net->LetLastSendsGo();
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMainForm::FormClose() {
    if (m_closed) {
        return;
    }
    // Set before the work starts, so that a call arriving while the splash or the data is being
    // taken down returns at once.
    m_closed = true;
    if (TSplash* splash = Forms().Splash; splash != nullptr && splash->isVisible()) {
        // Ends the wait in FormShow, which then finds m_closed set and stays silent.
        splash->done(QDialog::Accepted);
    }
    // Stopped before the map pictures are released, so no scrolling tick follows on a map without
    // them.
    ScrollTimer->stop();
    offscreenMapBitmap = platform::Raster();
    for (platform::Raster& layer : mapGeometry.zoomBitmaps) {
        layer = platform::Raster();
    }
    ClearBattleData();
    mapDisplay.wreckSymbols.clear();
    windowClosing = 1;
}

}  // namespace yrk
