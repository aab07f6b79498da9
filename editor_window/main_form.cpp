/*
 * Builds the editor's main window and runs its life from start to close. The constructor resets
 * the shared state, builds the controls, connects the commands and lets FormCreate load pictures
 * and tables; the first show completes this in FormActivate. Controls stand at designed places,
 * and a resize recomputes the anchored ones. Closing passes through FormCloseQuery, which can call
 * it off, and then FormClose, which empties the shared pictures, hexes and symbol sets.
 */
#include "editor_window/main_form.h"

#include "scenario/combat_tables.h"
#include "editor_window/editor_state.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/qt_file_dialogs.h"
#include "editor_window/tool_bar_pictures.h"
#include "symbol_editor/symbol_editor_state.h"
#include "display/counter_images.h"
#include "display/counter_images.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/app_style.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/equipment_catalogue_icons.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace cwr {

namespace {

// The client size the designed rectangles belong to. layoutAnchored measures growth against it, so
// a change here shifts every anchored control.
constexpr int clientWidth = 1000;
constexpr int clientHeight = 640;

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, QColor colour) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    // Without this a plain frame would not paint its Window colour and the parent would show
    // through.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QPoint at, QFont font,
                  const char* colour = "black") {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour));
    label->move(at);
    // Sizes the label to the text it starts with; a longer text set later needs the label sized
    // again.
    label->adjustSize();
    return label;
}

platform::Raster LoadPicture(const std::string& relative) {
    platform::Raster picture;
    // A picture loaded here is required: a failure throws, and FormCreate catches it and reports
    // the message.
    if (!platform::LoadBmp(platform::ProgramPath(relative), picture)) {
        throw std::runtime_error("Cannot open file \"" + relative + "\".");
    }
    return picture;
}

}  // namespace

// A control that follows the window's edges it is anchored to.
struct TMainForm::Anchored {
    QWidget* widget;
    // The geometry at the time of anchoring. It is not updated afterwards, so each layout starts
    // from the same place.
    QRect designed;
    bool left;
    bool top;
    bool right;
    bool bottom;
};

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // The program's state as it starts, before any control is built from it.
    StartEditorData();
    // The start values must be in place before the controls are built, and before FormCreate fills
    // in fonts, pictures and colours, which a later reset could undo.
    StartEditorState();
    StartSymbolEditorState();
    setObjectName("MainForm");
    setWindowTitle("Campwright Yarrowick");
    m_client = new QWidget(this);
    m_client->setObjectName("MainFormClient");
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    m_client->setPalette(palette);
    m_client->setFont(QFont("MS Sans Serif", 8));
    setCentralWidget(m_client);
    buildToolBar(m_client);
    buildMapArea(m_client);
    buildBottomPanels(m_client);
    buildMenus();
    connectCommands();
    m_servicesScope = std::make_unique<EditorServicesScope>(*this);
    // The scope below refers to this backend, so the backend has to be made first.
    m_fileDialogs = std::make_unique<QtFileDialogBackend>(this);
    m_fileDialogScope = std::make_unique<FileDialogBackendScope>(*m_fileDialogs);
    setMinimumSize(420, 275);
    m_client->setMinimumSize(0, 0);
    // The menu bar takes its height from the window, so it is added to leave the client its
    // designed height.
    resize(clientWidth, clientHeight + menuBar()->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Uses the size set just above; centring before the resize would go by the old one.
        move(screen->availableGeometry().center() - rect().center());
    }
    // Runs after the controls exist, because it sets a menu text and sizes the map buffer from
    // MapWin.
    FormCreate();
    // The listener holds this window's pointer, which is why the destructor has to take it back.
    SetScenarioModifiedListener([this] { UpdateCaption(); });
    watchForContentChanges();
}

TMainForm::~TMainForm() {
    // Comes first, so that a later change of the flag cannot call into a window that is being
    // destroyed.
    SetScenarioModifiedListener({});
    // A normal close has already run FormClose and left the flag at 1. This covers a window
    // destroyed without having been closed.
    if (windowClosing == 0) {
        FormClose();
    }
}

void TMainForm::buildToolBar(QWidget* client) {
    Panel1 = MakePanel(client, "Panel1", {0, 0, 1001, 41}, QColor(128, 128, 128));
    anchor(Panel1, true, true, true, false);
    // Each speed button shows its picture, greyed while disabled, and its hint as tooltip.
    auto button = [this](const char* name, int x, const char* hint, bool enabled,
                         ToolPicture picture) {
        // The button belongs to Panel1, so Panel1 must be made before the first call, and x counts
        // from its left edge.
        auto* speed = new QToolButton(Panel1);
        speed->setObjectName(name);
        speed->setGeometry(x, 3, 36, 36);
        speed->setToolTip(hint);
        speed->setAccessibleName(hint);
        speed->setIcon(ToolBarIcon(picture));
        speed->setIconSize(QSize(toolPictureSize, toolPictureSize));
        speed->setToolButtonStyle(Qt::ToolButtonIconOnly);
        speed->setEnabled(enabled);
        return speed;
    };
    sbOpnBtl = button("sbOpnBtl", 7, "Open battle", true, ToolPicture::Open);
    sbSavBtl = button("sbSavBtl", 49, "save battle", false, ToolPicture::Save);
    SpeedButton3 = button("SpeedButton3", 91, "Symbol Editor", true, ToolPicture::SymbolEditor);
    SB_EdtBtl = button("SB_EdtBtl", 142, "Battle Settings", false, ToolPicture::Settings);
    SB_BtlStats = button("SB_BtlStats", 184, "Battle Stats", false, ToolPicture::Stats);
    SB_Terrain = button("SB_Terrain", 262, "Terrain", false, ToolPicture::Terrain);
    SB_MapText = button("SB_MapText", 304, "Text", false, ToolPicture::Text);
    sbUnits = button("sbUnits", 346, "Add/Modify units", false, ToolPicture::Units);
    SB_CloseOp =
        button("SB_CloseOp", 403, "Clear Current Editor Mode", false, ToolPicture::ClearMode);
    SB_Overlay = button("SB_Overlay", 445, "toggle map grid", false, ToolPicture::Grid);
    ZoomIn = button("ZoomIn", 487, "zoom in", false, ToolPicture::ZoomIn);
    ZoomOut = button("ZoomOut", 529, "zoom out", false, ToolPicture::ZoomOut);
    lblRawLoc = MakeLabel(Panel1, "lblRawLoc", "", {918, 22}, QFont("Arial", 8));
    lblRawLoc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden from the start; its place and alignment are ready for when it is shown.
    lblRawLoc->hide();
}

void TMainForm::buildMapArea(QWidget* client) {
    pnlMap = MakePanel(client, "pnlMap", {0, 42, 1001, 462}, QColor(128, 128, 128));
    anchor(pnlMap, true, true, true, true);
    // The map's rectangle and those of the scroll bars count from pnlMap's corner and not from the
    // window's.
    MapWin = new MapImageWidget(pnlMap);
    MapWin->setObjectName("MapWin");
    MapWin->setGeometry(10, 5, 961, 430);
    anchor(MapWin, true, true, true, true);
    ScrollHorz = new QScrollBar(Qt::Horizontal, pnlMap);
    ScrollHorz->setObjectName("ScrollHorz");
    ScrollHorz->setGeometry(848, 441, 121, 17);
    ScrollHorz->setPageStep(0);
    ScrollHorz->setEnabled(false);
    anchor(ScrollHorz, false, false, true, true);
    ScrollVert = new QScrollBar(Qt::Vertical, pnlMap);
    ScrollVert->setObjectName("ScrollVert");
    ScrollVert->setGeometry(977, 326, 17, 105);
    ScrollVert->setPageStep(0);
    ScrollVert->setEnabled(false);
    anchor(ScrollVert, false, false, true, true);
    ScrollTimer = new QTimer(this);
    ScrollTimer->setObjectName("ScrollTimer");
    // Only the interval is set here, half a second; the timer does not run until it is started.
    ScrollTimer->setInterval(500);
}

void TMainForm::buildBottomPanels(QWidget* client) {
    MPanel = MakePanel(client, "MPanel", {0, 493, 1001, 150}, QColor(128, 128, 128));
    anchor(MPanel, true, false, true, true);
    Panel3 = MakePanel(MPanel, "Panel3", {3, 12, 416, 105}, QColor(192, 192, 192));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Sunken);
    QFont arial("Arial", 8);
    HexNo = MakeLabel(Panel3, "HexNo", "Hex No:", {6, 4}, arial);
    HexStats = MakeLabel(Panel3, "HexStats", "Hex Stats:-", {6, 20}, arial);
    BseLbl = MakeLabel(Panel3, "BseLbl", "Structure:-", {6, 36}, arial);
    ObjLbl = MakeLabel(Panel3, "ObjLbl", "Objective: ", {6, 52}, arial);
    MTLbl = MakeLabel(Panel3, "MTLbl", "Map Text:", {6, 68}, arial);
    lblTerSyms = MakeLabel(Panel3, "lblTerSyms", "Secondary Ter:", {6, 84}, arial);
    UnitPanel = MakePanel(MPanel, "UnitPanel", {417, 12, 584, 105}, QColor(192, 192, 192));
    UnitPanel->setFrameShape(QFrame::Panel);
    UnitPanel->setFrameShadow(QFrame::Sunken);
    QFont arial9("Arial", 9);
    SdeLbl = MakeLabel(UnitPanel, "SdeLbl", "Wing:", {6, 6}, arial9, "maroon");
    UntLbl = MakeLabel(UnitPanel, "UntLbl", "Unit:", {6, 28}, arial9);
    StsLbl1 = MakeLabel(UnitPanel, "StsLbl1", "Stats:", {6, 50}, arial9);
    ComLbl = MakeLabel(UnitPanel, "ComLbl", "Com:", {6, 72}, arial9);
    Panel2 = MakePanel(MPanel, "Panel2", {0, 118, 1001, 33}, QColor(192, 192, 192));
    QFont status("Arial", 10);
    status.setItalic(true);
    InfLbl = MakeLabel(Panel2, "InfLbl", "Battle not active", {8, 8}, status);
    PBar = new QProgressBar(Panel2);
    PBar->setObjectName("PBar");
    PBar->setGeometry(874, 11, 122, 12);
    PBar->setRange(0, 100);
    PBar->setTextVisible(false);
    PBar->hide();
}

void TMainForm::anchor(QWidget* widget, bool left, bool top, bool right, bool bottom) {
    // Takes the widget's present geometry as the designed one, so it must be called after
    // setGeometry and before the first layout moves anything.
    m_anchored.push_back({widget, widget->geometry(), left, top, right, bottom});
}

void TMainForm::layoutAnchored() {
    // The growth is negative when the window is smaller than designed: a client 800 wide gives
    // -200.
    int dw = m_client->width() - clientWidth;
    int dh = m_client->height() - clientHeight;
    for (const Anchored& item : m_anchored) {
        // Children follow their parent's growth, which is the window's for every anchored one.
        QRect r = item.designed;
        // Held on both sides, a control stretches; held on the right alone, it moves. With a
        // client 200 wider than designed, MapWin goes from 961 to 1161 wide, while ScrollHorz
        // keeps its 121 and moves from 848 to 1048.
        if (item.right && item.left) {
            r.setWidth(r.width() + dw);
        } else if (item.right) {
            r.moveLeft(r.left() + dw);
        }
        // The same downwards: with 100 more in height, MapWin grows from 430 to 530, and MPanel,
        // not held at the top, moves from 493 to 593.
        if (item.bottom && item.top) {
            r.setHeight(r.height() + dh);
        } else if (item.bottom) {
            r.moveTop(r.top() + dh);
        }
        item.widget->setGeometry(r);
    }
}

void TMainForm::adoptForm(QDialog* form) {
    // The object name is the key, so it must be set before adoption, and a second form of the same
    // name replaces the first in the map.
    m_forms[form->objectName().toStdString()] = form;
    if (form->objectName() == "TYrkSymEditor") {
        // Only this form's showing and hiding matter to the click mode, so no other form is
        // watched here.
        form->installEventFilter(this);
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Before the symbol editor is adopted, form() gives null, which matches no watched object.
    if (watched == form("TYrkSymEditor")) {
        // The symbol editor puts the window in its own click mode while it is shown; once it is
        // hidden, by any road, the mode it found comes back with its prompt.
        const bool symbolMode = editorMode == 1001 || editorMode == 1002;
        // A show that comes while the symbol mode is already on is passed over, since saving then
        // would overwrite the mode to go back to with the symbol editor's own.
        if (event->type() == QEvent::Show && !symbolMode) {
            m_modeBeforeSymbolEditor = editorMode;
        } else if (event->type() == QEvent::Hide && symbolMode) {
            editorMode = m_modeBeforeSymbolEditor;
            // The hex clicked in the symbol editor's mode is let go with it, drawn once the
            // command that hid the editor has finished with the battle.
            if (selectedHex >= 0) {
                selectedHex = -1;
                // A delay of 0 runs this on the next turn of the event loop. The battle is tested
                // then and not now, as the command may have closed it, and with the window as
                // context the call is dropped if the window goes first.
                QTimer::singleShot(0, this, [this] {
                    if (battleActive != 0) {
                        RedrawMap();
                    }
                });
            }
        }
    }
    // The filter only looks on: the event is passed to the base class, so the form still gets its
    // own shows and hides.
    return QMainWindow::eventFilter(watched, event);
}

QDialog* TMainForm::form(const std::string& className) const {
    // Looked up with find, because the index operator would add an empty entry for an unknown
    // name.
    auto found = m_forms.find(className);
    return found == m_forms.end() ? nullptr : found->second;
}

void TMainForm::FormCreate() {
    MM_UnitDisplay->setText("Unit Display: Board Game");
    // The list is shared by the program, so it is emptied first, or a second main window would add
    // each family again.
    systemFontNames.clear();
    for (const QString& family : QFontDatabase::families()) {
        systemFontNames.push_back(family.toStdString());
    }
    terrainSetName = "yrkTer";
    unitSetName = "yrkSym";
    programFolder = platform::ProgramFolder();
    // The first failure ends the sequence: the steps after it are skipped, the message is shown
    // and the window still opens.
    try {
        loadPictures();
        editorPictures.counterImages = display::CounterImages();
        // Set before the counters are loaded, because both faction colours are read from it in the
        // next call.
        factionColourIndex = display::newBattleColourStyles;
        display::LoadCounterImages(factionColourIndex[0], factionColourIndex[1],
                                   editorPictures.counterImages);
        caltropsSymbolList.clear();
        yrk::BuildCombatTables();
        InitEquipmentTables(LoadEquipmentIcon);
        ClearHexInfo();
    } catch (const std::exception& error) {
        platform::ReportEscapedError(QString::fromStdString(error.what()));
    }
}

void TMainForm::loadPictures() {
    editorPictures.idlePicture = LoadPicture("icons/Battle/sword.bmp");
    battleIcon = "sword.bmp";
    editorPictures.paletteBitmap = LoadPicture("sys images/xpal.bmp");
    editorPictures.parchment = LoadPicture("sys images/yrkParchment.bmp");
    // Both sides get 256 pixels more than the map control. At the designed size of 961 by 430 that
    // makes 1217 by 686.
    offscreenMapBitmap = platform::Raster(MapWin->width() + 256, MapWin->height() + 256, 0);
    const char* indicators[3] = {"sys images/ldrind.bmp", "sys images/grpindic.bmp",
                                 "sys images/grpindxc.bmp"};
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing decoration is drawn blank: the editor works on without it.
        platform::Raster picture;
        if (!platform::LoadBmp(platform::ProgramPath(indicators[i]), picture)) {
            platform::ReportEscapedError(
                QString("Cannot open file \"%1\"; it is drawn blank.").arg(indicators[i]));
            // A single pixel of 0 stands in, so that the mask below is still built from a raster
            // that is not empty.
            picture = platform::Raster(1, 1, 0);
        }
        editorPictures.indicators[i] = std::move(picture);
        // Built from the stored picture, as the local one has just been moved from. Picture and
        // mask must keep the same index.
        editorPictures.indicatorMasks[i] = platform::BuildMask(editorPictures.indicators[i]);
    }
}

void TMainForm::FormActivate() {
    // The window can be shown many times, for example after it was hidden, but this set-up belongs
    // to the first time alone.
    if (firstActivationDone != 0) {
        return;
    }
    // The symbol editor let the palette's symbol go as it was built.
    CurrentTerrainSymbol = EditorStartState{}.CurrentTerrainSymbol;
    ResizeMapWindow();
    ShowSplashImage();
    LoadEditorRecentList();
    firstActivationDone = 1;
    markerSymbolDefaults();
    leaderReplacement = {1, 1};
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs after the base class has handled the show, so the map is sized for a window that is on
    // its way to the screen.
    FormActivate();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    // Once the window is closing, the map buffer and pictures are let go, so a late resize must do
    // no more map work.
    if (windowClosing != 0) {
        return;
    }
    // The controls are placed first, because the map window is then sized to the room MapWin has
    // been given.
    layoutAnchored();
    ResizeMapWindow();
}

bool TMainForm::FormCloseQuery() {
    // A negative answer calls the close off. The flag is then cleared, so that resizes are handled
    // again and the destructor still knows that no close took place.
    if (QuerySaveChanges() < 0) {
        windowClosing = 0;
        return false;
    }
    windowClosing = 1;
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        // An ignored close event keeps the window open, with its battle untouched by FormClose.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::FormClose() {
    // Set here as well, since the destructor comes without passing through FormCloseQuery.
    windowClosing = 1;
    // Stopped before the buffers go, so that no later tick scrolls a map that has none.
    ScrollTimer->stop();
    // Assigning an empty set frees the pictures now; as globals they would otherwise stay until
    // the program ends.
    editorPictures = EditorPictures();
    offscreenMapBitmap = platform::Raster();
    hexList.clear();
    terrainSymbolSet = scenario::SymbolSet();
    unitSymbolSet = scenario::SymbolSet();
    battleActive = 0;
}

}  // namespace cwr
