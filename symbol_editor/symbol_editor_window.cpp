/*
 * Builds the symbol editor's window in code, connects its controls to the class's handlers and
 * passes window events on to the Form methods. The constructor's order matters: the menu bar gives
 * the height above the client area, the anchor layout must exist before the panels register with
 * it, and the controls must exist before connectCommands and FormCreate use them. Afterwards a
 * show by the program leads to FormShow, a resize to FormResize and LayoutDrawGrid, and closing to
 * reject and FormClose. The host passed in is owned by the window and used from FormCreate on.
 */
#include "symbol_editor/symbol_editor_window.h"

#include "platform/qt/anchor_layout.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/symbol_editor_state.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace cwr {

namespace {

// Size of the area below the menu bar. The fixed positions in the build methods are made for it:
// the list panel, for one, ends at 565 + 167 = 732.
constexpr int clientWidth = 733;
constexpr int clientHeight = 593;

// The default QColor is invalid and leaves the panel with its inherited background.
QFrame* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h,
                  const QColor& colour = QColor()) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(x, y, w, h);
    panel->setFrameShape(QFrame::StyledPanel);
    if (colour.isValid()) {
        // Without this Qt would not paint the Window colour set below, and the parent would show
        // through.
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, colour);
        // Labels on a light panel are written in black.
        if (colour.lightness() > 128) {
            // Of the greys used here, 0xC0 has lightness 192 and gets black text; 0x80 has exactly
            // 128, fails the test and keeps the inherited text colour.
            p.setColor(QPalette::WindowText, Qt::black);
        }
        panel->setPalette(p);
    }
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Keeps text such as a symbol's name from being read as rich text when it happens to contain
    // markup characters.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, w, 16);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                        int h) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, w, h);
    return button;
}

// Position and size are only the starting geometry; the two pictures made 1 by 1 are placeholders
// until they are given an image to show.
PictureBox* MakePicture(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* picture = new PictureBox(parent);
    picture->setObjectName(name);
    picture->setGeometry(x, y, w, h);
    return picture;
}

// The menu becomes the action's parent and deletes it, so the member pointers kept by the window
// own nothing.
QAction* MakeAction(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

TYrkSymEditor::TYrkSymEditor(QWidget* owner, std::unique_ptr<SymbolEditorHost> host)
    // A tool window of its owner: above the editor, not above other programs.
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMaximizeButtonHint),
      m_host(std::move(host)) {
    setObjectName("YrkSymEditor");
    setWindowTitle("Symbol Editor");
    setModal(false);
    buildMenus();
    // The bar has not been laid out yet, so its size hint stands in for its height. buildMenus
    // must have filled it by now.
    int menuHeight = MainMenu1->sizeHint().height();
    resize(clientWidth, clientHeight + menuHeight);
    m_client = new QWidget(this);
    m_client->setObjectName("client");
    m_client->setGeometry(0, menuHeight, clientWidth, clientHeight);
    // Created before the build methods run because both register their panels with it.
    m_anchors = new platform::AnchorLayout(m_client);
    buildDrawingArea(m_client);
    buildBottomPanel(m_client);
    connectCommands();
    // Comes last: it disables and hides controls made above and calls the host, which therefore
    // must not be null.
    FormCreate();
}

// Defined here and not in the header, where SymbolEditorHost is only declared; unique_ptr needs
// the complete type to delete it.
TYrkSymEditor::~TYrkSymEditor() = default;

void TYrkSymEditor::buildMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // Keeps the bar inside the window on platforms with a global menu bar. The constructor and
    // resizeEvent both reserve room for it above the client.
    MainMenu1->setNativeMenuBar(false);
    FileMenu = MainMenu1->addMenu("File");
    FileMenu->setObjectName("File1");
    SE_NewUnitSet = MakeAction(FileMenu, "SE_NewUnitSet", "Create Unit Set");
    SE_OpenSymbolSet = FileMenu->addMenu("Open Symbol Set");
    SE_OpenSymbolSet->setObjectName("SE_OpenSymbolSet");
    TerrainSet1 = MakeAction(SE_OpenSymbolSet, "TerrainSet1", "Terrain Set");
    SE_UnitSet = MakeAction(SE_OpenSymbolSet, "SE_UnitSet", "Unit Set");
    SE_CopyTerSet = MakeAction(FileMenu, "SE_CopyTerSet", "Create Yarrowick Terrain Set");
    FileMenu->addSeparator();
    SE_SaveSet = MakeAction(FileMenu, "SE_SaveSet", "Save Symbol Set");
    SE_SaveSetAs = MakeAction(FileMenu, "SE_SaveSetAs", "Save Symbol Set As");

    EditMenu = MainMenu1->addMenu("Edit");
    EditMenu->setObjectName("Edit1");
    SE_EditMapSyms = MakeAction(EditMenu, "SE_EditMapSyms", "Edit Terrain Symbols");
    SE_EditUnitSyms = MakeAction(EditMenu, "SE_EditUnitSyms", "Edit Unit Symbols");
    EditMenu->addSeparator();
    MM_Flip = MakeAction(EditMenu, "MM_Flip", "Flip Symbol");
    MM_Mirror = MakeAction(EditMenu, "MM_Mirror", "Mirror Symbol");
    EditMenu->addSeparator();
    MM_ScaleCopy = MakeAction(EditMenu, "MM_ScaleCopy", "Scale Symbol Down");
    EditMenu->addSeparator();
    MM_ImportSheet = MakeAction(EditMenu, "MM_ImportSheet", "Import Unit Syms From Image Sheet");
    EditMenu->addSeparator();
    SE_ImportCB = MakeAction(EditMenu, "SE_ImportCB", "Import Clipboard");
    SE_ImportImage = MakeAction(EditMenu, "SE_ImportImage", "Import Image");
    SE_ExportImage = MakeAction(EditMenu, "SE_ExportImage", "Export Symbol");

    SE_Settings = MainMenu1->addAction("Settings");
    SE_Settings->setObjectName("SE_Settings");

    UtilitiesMenu = MainMenu1->addMenu("Utilities");
    UtilitiesMenu->setObjectName("Utilities1");
    MM_ForceReSort = MakeAction(UtilitiesMenu, "MM_ForceReSort", "ReSort Symbols");
    MM_ReIndexName = MakeAction(UtilitiesMenu, "MM_ReIndexName", "Change Sym Index");
    SE_ReSize = MakeAction(UtilitiesMenu, "SE_ReSize", "ReSize Symbols");
    MM_ResetOrder = MakeAction(UtilitiesMenu, "MM_ResetOrder", "ReSet Symbol Order");
    // These three stay out of sight even when FormCreate shows the Utilities menu, which leaves
    // "ReSort Symbols" as its one visible entry. connectCommands still connects them.
    for (QAction* hidden : {MM_ReIndexName, SE_ReSize, MM_ResetOrder}) {
        hidden->setVisible(false);
    }
}

// Builds the symbol list on the right and the drawing panel on the left. Child positions are
// relative to the parent panel, not to the client.
void TYrkSymEditor::buildDrawingArea(QWidget* client) {
    EditSym_Pnl = MakePanel(client, "EditSym_Pnl", 565, 0, 167, 592);
    // Tied to the right edge but not the left, while imgPnl below is tied to all four sides, so
    // the drawing panel is the one meant to take up extra width.
    m_anchors->anchor(EditSym_Pnl,
                      platform::AnchorTop | platform::AnchorRight | platform::AnchorBottom);
    lbSyms = new QListWidget(EditSym_Pnl);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(3, 3, 161, 573);
    // A name too long for one line goes on to the next, whole; the tip gives it too.
    lbSyms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbSyms->setTextElideMode(Qt::ElideNone);
    lbSyms->setWordWrap(true);
    lbSyms->setResizeMode(QListView::Adjust);
    // The list needs a layout of its own because its parent is the panel, whereas m_anchors works
    // on the client's children.
    auto* listAnchors = new platform::AnchorLayout(EditSym_Pnl);
    listAnchors->anchor(lbSyms, platform::AnchorAll);

    // The negative origin pushes the left and top frame edges outside the client. A label at x =
    // 12 in this panel therefore appears at client x = 4, and the panel's right edge falls at 561,
    // just short of the list at 565.
    imgPnl = MakePanel(client, "imgPnl", -8, -1, 569, 403);
    m_anchors->anchor(imgPnl, platform::AnchorAll);
    DrwGrd = MakePicture(imgPnl, "DrwGrd", 0, 0, 1, 1);
    DrwGrd->setScaledContents(true);
    DrwGrd->setCursor(Qt::ArrowCursor);
    DMdLbl = MakeLabel(imgPnl, "DMdLbl", "Mode:-", 12, 380, 140);
    lblSymNam = MakeLabel(imgPnl, "lblSymNam", "", 284, 380, 180);
    DrwLbl = MakeLabel(imgPnl, "DrwLbl", "(0,0)", 460, 380, 100);
    DrwLbl->setAlignment(Qt::AlignRight);
}

// Builds the palette, tool buttons, preview and symbol commands inside Panel1. Its right edge, 29
// + 532 = 561, lines up with that of imgPnl.
void TYrkSymEditor::buildBottomPanel(QWidget* client) {
    Panel1 = MakePanel(client, "Panel1", 29, 408, 532, 186, QColor(0xC0, 0xC0, 0xC0));
    // Without left and top anchors the panel keeps its size and is meant to follow the bottom
    // right corner.
    m_anchors->anchor(Panel1, platform::AnchorRight | platform::AnchorBottom);

    Panel9 = MakePanel(Panel1, "Panel9", 6, 4, 172, 119, QColor(0x80, 0x80, 0x80));
    ColorGrid = MakePicture(Panel9, "ColorGrid", 3, 6, 165, 88);
    imgPClr = MakePicture(Panel9, "imgPClr", 4, 98, 50, 18);
    imgSClr = MakePicture(Panel9, "imgSClr", 116, 98, 50, 18);

    DrwOptPnl = MakePanel(Panel1, "DrwOptPnl", 180, 4, 172, 119);
    // One row of the button table. slot is the address of the window's member pointer, through
    // which the loop hands back the button it creates.
    struct ToolButton {
        QToolButton** slot;
        const char* name;
        const char* hint;
        const char* caption;
    };
    // The order here is the order on screen, so inserting an entry shifts every button after it.
    const ToolButton buttons[] = {
        {&SetDrwMde, "SetDrwMde", "Set Draw Mode", "D"},
        {&SetLine, "SetLine", "Set Line Draw Mode", "L"},
        {&SldRct, "SldRct", "Filled Rectangle", "R"},
        {&Ellipse, "Ellipse", "Filled Ellipse", "E"},
        {&AirBrush, "AirBrush", "AirBrush", "A"},
        {&FillReg, "FillReg", "Fill Region", "F"},
        {&SwitchClr, "SwitchClr", "Switch Color", "S"},
        {&SetGrbClr, "SetGrbClr", "Grab Color", "G"},
        {&SetGrbMde, "SetGrbMde", "Select Region", "[]"},
        {&SetPasteMde, "SetPasteMde", "Paste Image", "P"},
        {&SetTxtMde, "SetTxtMde", "Add Text To Symbol", "T"},
        {&DrwHex, "DrwHex", "Draw Terrain Hex Side Lines", "H"},
        {&ClrImg, "ClrImg", "Clear to Secondary Color", "CLR"},
        {&ScaleDn, "ScaleDn", "Scale Copy To Next Zoom", "\\/"},
    };
    // Six to a row; a caption wider than the square widens its button and moves the rest on.
    int i = 0;
    int x = 4;
    for (const ToolButton& b : buttons) {
        auto* button = new QToolButton(DrwOptPnl);
        button->setObjectName(b.name);
        button->setToolTip(b.hint);
        button->setText(b.caption);
        // Starts a new row at entries 0, 6 and 12. Six plain buttons end at 4 + 6 * 28 - 2 = 170,
        // within the 172 pixel panel.
        if (i % 6 == 0) {
            x = 4;
        }
        // The width follows the font in use. If "CLR" measures 24 it gets 34 pixels instead of 26,
        // and the button after it starts at 4 + 34 + 2 = 40.
        const int width = std::max(26, button->fontMetrics().horizontalAdvance(b.caption) + 10);
        button->setGeometry(x, 4 + (i / 6) * 28, width, 26);
        x += width + 2;
        *b.slot = button;
        ++i;
    }
    MakeLabel(DrwOptPnl, "Label3", "X - COLOR", 4, 92, 64);
    imgXClr = MakePicture(DrwOptPnl, "imgXClr", 68, 92, 46, 18);
    TxtFnt = MakeButton(DrwOptPnl, "TxtFnt", "Font", 118, 88, 50, 25);
    SymTxt = new QLineEdit(Panel1);
    SymTxt->setObjectName("SymTxt");
    SymTxt->setMaxLength(24);
    SymTxt->setToolTip("Enter Symbol Text");
    SymTxt->setGeometry(180, 128, 172, 21);

    DrwImgPnl = MakePanel(Panel1, "DrwImgPnl", 358, 0, 172, 182, QColor(0xC0, 0xC0, 0xC0));
    SymBox = MakePanel(DrwImgPnl, "SymBox", 22, 2, 128, 128, QColor(0x80, 0x80, 0x80));
    SymPnlImg = MakePicture(SymBox, "SymPnlImg", 0, 0, 1, 1);
    // The two up-downs serve as arrow buttons for moving the symbol text: connectCommands listens
    // to their clicks, and FormCreate hides them at first.
    TxtX = new platform::UpDown(DrwImgPnl, Qt::Horizontal);
    TxtX->setObjectName("TxtX");
    TxtX->setToolTip("Set Horizontal Position");
    TxtX->setGeometry(22, 132, 32, 16);
    TxtX->setRange(-1000, 1000);
    TxtY = new platform::UpDown(DrwImgPnl, Qt::Vertical);
    TxtY->setObjectName("TxtY");
    TxtY->setToolTip("Set Vertical Position");
    TxtY->setGeometry(152, 2, 16, 32);
    TxtY->setRange(-1000, 1000);
    ZmLvPls = MakeButton(DrwImgPnl, "ZmLvPls", "Zoom +", 56, 131, 56, 21);
    ZmLvMin = MakeButton(DrwImgPnl, "ZmLvMin", "Zoom -", 114, 131, 56, 21);
    FlipSym = MakeButton(DrwImgPnl, "FlipSym", "F", 2, 40, 18, 21);
    FlipSym->setToolTip("Flip Image Vertically");
    MirSym = MakeButton(DrwImgPnl, "MirSym", "M", 2, 64, 18, 21);
    MirSym->setToolTip("Mirror Image Horizontally");
    SymNam = new QLineEdit(DrwImgPnl);
    SymNam->setObjectName("SymNam");
    SymNam->setGeometry(4, 156, 164, 21);
    platform::TakeOnlyWindows1252(SymNam);

    // Five buttons of 67 pixels fill the panel's 335 exactly; a sixth would need a wider panel or
    // narrower buttons.
    Panel3 = MakePanel(Panel1, "Panel3", 6, 156, 335, 21);
    NewSym = MakeButton(Panel3, "NewSym", "New", 0, 0, 67, 21);
    XSym = MakeButton(Panel3, "XSym", "Delete", 67, 0, 67, 21);
    CopySym = MakeButton(Panel3, "CopySym", "Copy", 134, 0, 67, 21);
    UnDoBtn = MakeButton(Panel3, "UnDoBtn", "UnDo", 201, 0, 67, 21);
    SaveImg = MakeButton(Panel3, "SaveImg", "Save", 268, 0, 67, 21);
    InfLbl = MakeLabel(Panel1, "InfLbl", "Info:-", 8, 128, 170);
}

// Must run once only, after both build methods: a second run would make each click call its
// handler twice. Commands offered by both a button and a menu entry share one handler, so they
// cannot drift apart.
void TYrkSymEditor::connectCommands() {
    // Buttons that do nothing but choose a tool. The text tool is not among them because it has a
    // click handler of its own.
    const std::pair<QToolButton*, int> tools[] = {
        {SetDrwMde, toolDraw},         {SetLine, toolLine},        {SldRct, toolRectangle},
        {Ellipse, toolEllipse},        {AirBrush, toolAirBrush},   {FillReg, toolRegionFill},
        {SwitchClr, toolSwitchColor},  {SetGrbClr, toolGrabColor}, {SetGrbMde, toolSelectRegion},
        {SetPasteMde, toolPasteRegion}};
    for (auto [button, mode] : tools) {
        // The init capture copies the mode; C++17 does not let a lambda capture a structured
        // binding by its plain name.
        connect(button, &QToolButton::clicked, this, [this, mode = mode] { SetToolMode(mode); });
    }
    connect(SetTxtMde, &QToolButton::clicked, this, &TYrkSymEditor::SetTxtMdeClick);
    connect(DrwHex, &QToolButton::clicked, this, &TYrkSymEditor::DrwHexClick);
    connect(ClrImg, &QToolButton::clicked, this, &TYrkSymEditor::ClrImgClick);
    connect(ScaleDn, &QToolButton::clicked, this, &TYrkSymEditor::ScaleDnClick);
    connect(MM_ScaleCopy, &QAction::triggered, this, &TYrkSymEditor::ScaleDnClick);
    connect(FlipSym, &QPushButton::clicked, this, &TYrkSymEditor::FlipSymClick);
    connect(MM_Flip, &QAction::triggered, this, &TYrkSymEditor::FlipSymClick);
    connect(MirSym, &QPushButton::clicked, this, &TYrkSymEditor::MirSymClick);
    connect(MM_Mirror, &QAction::triggered, this, &TYrkSymEditor::MirSymClick);
    connect(ZmLvPls, &QPushButton::clicked, this, &TYrkSymEditor::ZmLvPlsClick);
    connect(ZmLvMin, &QPushButton::clicked, this, &TYrkSymEditor::ZmLvMinClick);
    connect(UnDoBtn, &QPushButton::clicked, this, &TYrkSymEditor::UnDoBtnClick);
    connect(DrwGrd, &PictureBox::pressed, this, &TYrkSymEditor::DrwGrdMouseDown);
    connect(DrwGrd, &PictureBox::moved, this, &TYrkSymEditor::DrwGrdMouseMove);
    // The signal also carries the button, which DrwGrdMouseUp does not take, so the lambda drops
    // it.
    connect(DrwGrd, &PictureBox::released, this,
            [this](Qt::MouseButton, int x, int y) { DrwGrdMouseUp(x, y); });
    connect(ColorGrid, &PictureBox::pressed, this, &TYrkSymEditor::ColorGridMouseDown);
    connect(imgPClr, &PictureBox::pressed, this, [this] { imgPClrClick(); });
    connect(imgSClr, &PictureBox::pressed, this, [this] { imgSClrClick(); });
    connect(imgXClr, &PictureBox::pressed, this,
            [this](Qt::MouseButton button, int, int) { imgXClrMouseDown(button); });
    // The handlers receive which arrow was pressed, not the up-down's position.
    connect(TxtX, &platform::UpDown::clicked, this, &TYrkSymEditor::TxtXClick);
    connect(TxtY, &platform::UpDown::clicked, this, &TYrkSymEditor::TxtYClick);
    // textChanged also fires when code sets the text, so SymTxtChange must expect calls that no
    // typing caused.
    connect(SymTxt, &QLineEdit::textChanged, this, &TYrkSymEditor::SymTxtChange);
    connect(TxtFnt, &QPushButton::clicked, this, &TYrkSymEditor::TxtFntClick);
    connect(SE_ImportCB, &QAction::triggered, this, &TYrkSymEditor::SE_ImportCBClick);
    connect(SE_ImportImage, &QAction::triggered, this, &TYrkSymEditor::SE_ImportImageClick);
    connect(SE_ExportImage, &QAction::triggered, this, &TYrkSymEditor::SE_ExportImageClick);
    connect(SE_Settings, &QAction::triggered, this, &TYrkSymEditor::SE_SettingsClick);

    // itemClicked answers to the mouse only; selecting a row from code does not run lbSymsClick.
    connect(lbSyms, &QListWidget::itemClicked, this, [this] { lbSymsClick(); });
    // textEdited fires for the user's typing but not for setText, so code can put a symbol's name
    // into the edit without it counting as a rename.
    connect(SymNam, &QLineEdit::textEdited, this, &TYrkSymEditor::SymNamChange);
    connect(SymNam, &QLineEdit::returnPressed, this, &TYrkSymEditor::SymNamKeyPress);
    connect(NewSym, &QPushButton::clicked, this, &TYrkSymEditor::NewSymClick);
    connect(CopySym, &QPushButton::clicked, this, &TYrkSymEditor::CopySymClick);
    connect(XSym, &QPushButton::clicked, this, &TYrkSymEditor::XSymClick);
    connect(SaveImg, &QPushButton::clicked, this, &TYrkSymEditor::SaveImgClick);
    connect(SE_EditMapSyms, &QAction::triggered, this, &TYrkSymEditor::SE_EditMapSymsClick);
    connect(SE_EditUnitSyms, &QAction::triggered, this, &TYrkSymEditor::SE_EditUnitSymsClick);
    connect(SE_NewUnitSet, &QAction::triggered, this, &TYrkSymEditor::SE_NewUnitSetClick);
    connect(TerrainSet1, &QAction::triggered, this, &TYrkSymEditor::TerrainSet1Click);
    connect(SE_UnitSet, &QAction::triggered, this, &TYrkSymEditor::SE_UnitSetClick);
    connect(SE_CopyTerSet, &QAction::triggered, this, &TYrkSymEditor::SE_CopyTerSetClick);
    connect(SE_SaveSet, &QAction::triggered, this, &TYrkSymEditor::SE_SaveSetClick);
    connect(SE_SaveSetAs, &QAction::triggered, this, &TYrkSymEditor::SE_SaveSetAsClick);
    connect(MM_ImportSheet, &QAction::triggered, this, &TYrkSymEditor::MM_ImportSheetClick);
    connect(MM_ForceReSort, &QAction::triggered, this, &TYrkSymEditor::MM_ForceReSortClick);
    // Runs the same handler as "ReSort Symbols"; the two entries differ only in caption and
    // visibility.
    connect(MM_ResetOrder, &QAction::triggered, this, &TYrkSymEditor::MM_ForceReSortClick);
    connect(SE_ReSize, &QAction::triggered, this, &TYrkSymEditor::SE_ReSizeClick);
    connect(MM_ReIndexName, &QAction::triggered, this, &TYrkSymEditor::MM_ReIndexNameClick);
}

// Sets the starting state once per window, at the end of construction, while FormShow runs again
// with later shows.
void TYrkSymEditor::FormCreate() {
    m_host->setCurrentTerrainSymbol(-1);
    primaryColour = 0x0000FF;
    secondaryColour = 0x808080;
    symbolTextFont = QFont("Arial", 8);
    symbolTextColour = 0xFFFFFF;
    // A menu's entry in the bar is hidden through its menuAction. developerMode is read only here,
    // so setting it after the window is built does not bring the menu up.
    UtilitiesMenu->menuAction()->setVisible(developerMode != 0);
    // The list type is spelled out because the pointers have different widget types and the
    // compiler could not deduce a common one. Undo and paste start disabled to match the empty
    // undoStack and clipBitmap.
    for (QWidget* off :
         std::initializer_list<QWidget*>{UnDoBtn, ZmLvPls, ZmLvMin, TxtFnt, SymTxt, SetPasteMde}) {
        off->setEnabled(false);
    }
    // Hidden and not just disabled, unlike the text edit and font button above.
    TxtX->hide();
    TxtY->hide();
}

// Spontaneous shows come from the window system, for example when a minimised window is restored.
// Skipping them keeps FormShow from running again in the middle of an edit.
void TYrkSymEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

// Does not call FormClose itself: reject() already does, and a second call would run the closing
// steps twice.
void TYrkSymEditor::closeEvent(QCloseEvent* event) {
    // The dialog's close runs reject() while the window is shown.
    QDialog::closeEvent(event);
}

// FormClose comes first, so the closing steps run while the window is still visible;
// QDialog::reject then hides it. Escape arrives here directly, the close box through closeEvent.
void TYrkSymEditor::reject() {
    FormClose();
    QDialog::reject();
}

void TYrkSymEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The constructor sets the window's size before it creates the client, so an event arriving
    // that early has nothing to lay out.
    if (m_client == nullptr) {
        return;
    }
    int menuHeight = MainMenu1->height();
    MainMenu1->setGeometry(0, 0, width(), menuHeight);
    // The client gets all the height below the bar: a 600 pixel window with a 24 pixel bar leaves
    // 576. It is set before FormResize so that the drawing grid is laid out against the new size.
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
    FormResize();
}

// Only the drawing grid needs work by hand here; the panels are left to the anchor layout.
void TYrkSymEditor::FormResize() {
    LayoutDrawGrid();
}

}  // namespace cwr
