/*
 * Creates the form's widgets at fixed design positions: the map with its scroll bars, the
 * three-line information bar below it, and the control panel at the right with its battle group
 * and unit sections. Small helpers make each kind of widget, so that fonts, colours and text
 * format are set in one place. Parts that must follow a resized panel are handed to an
 * AnchorLayout after their geometry is set. The build methods need m_client to exist, and
 * buildControlPanel calls the two section builders itself. The other methods reach the widgets
 * through the members filled here.
 */
#include "game_window/main_form.h"

#include "game_window/map_view.h"
#include "platform/qt/anchor_layout.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace yrk {

namespace {

// The form designer's colour values, 0x00BBGGRR.
constexpr unsigned kSilver = 0xC0C0C0;
// Darker than the described grey, so that the panel's white texts stand out.
constexpr unsigned kGrey = 0x484848;
// These decimal values are greys with three equal bytes, so the byte order makes no difference to
// them: 6579300 is 0x646464.
constexpr unsigned kUnitLineColour = 6579300;
constexpr unsigned kTerrainLineColour = 7237230;
constexpr unsigned kUnitBoxColour = 5723991;
constexpr unsigned kGroupPanelColour = 11645361;

// Red is the lowest byte here but comes first in a style sheet, so the bytes are taken apart and
// put together again: 0x0000FF becomes "#ff0000".
QString CssColour(unsigned bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).name();
}

void SetBackground(QWidget* widget, unsigned bgr) {
    // Without this a child widget does not paint its palette's window colour, and the parent would
    // show through.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window,
               QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    widget->setPalette(p);
}

QWidget* Panel(QWidget* parent, const char* name, const QRect& place, unsigned bgr) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    SetBackground(panel, bgr);
    return panel;
}

// A caption panel: a label with a background colour and a plain-text caption.
QLabel* CaptionPanel(QWidget* parent, const char* name, const QRect& place, unsigned bgr,
                     const QFont& font, const QString& textColour,
                     Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Captions can hold names from the battle's data; as plain text, a character such as "<" is
    // shown and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setAlignment(align);
    label->setFont(font);
    // The colours come from the style sheet and not from the palette, so a later change of text
    // colour has to go through the style sheet too.
    label->setStyleSheet(
        QString("QLabel { background: %1; color: %2; }").arg(CssColour(bgr), textColour));
    return label;
}

// One line of the unit box, 14 pixels high, with a transparent background so that the box's colour
// shows. The default width of 54 fits the middle column: it starts at 140 and ends at 194, just
// before the next column at 196.
QLabel* ValueLabel(QWidget* parent, const char* name, int x, int y, int width = 54) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, width, 14);
    label->setFont(QFont("Arial", 8));
    label->setStyleSheet("QLabel { color: white; background: transparent; }");
    return label;
}

QLabel* Picture(QWidget* parent, const char* name, const QRect& place) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(place);
    // A pixmap of another size is stretched to fill the label.
    image->setScaledContents(true);
    return image;
}

// A 36 x 36 speed button with a glyph text (its pictures are drawn by the style) and a hint.
// A font of the given family at a size in pixels.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    // A size in pixels does not grow with the screen's resolution setting, so the text keeps
    // fitting the fixed button and caption sizes.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, int x, int y, const QString& glyph,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, y, 36, 36);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setFont(PixelFont("Kelt", 16));
    return button;
}

QPushButton* OrderButton(QWidget* parent, const char* name, const QRect& place,
                         const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setFont(PixelFont("Kelt", 16));
    // Keeps the button from becoming a default button that the Enter key would press.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Builds the map area. The map view takes up the room between the margins and is anchored on all
// sides, so it gets what the panel gains in size; the scroll bars keep their size in the lower
// right corner.
void TMainForm::buildMapPanel() {
    MapPanel = Panel(m_client, "MapPanel", QRect(0, 0, 746, 589), kSilver);
    m_mapPanelAnchors = new platform::AnchorLayout(MapPanel);

    MapWin = new MapView(MapPanel);
    MapWin->setGeometry(16, 25, 703, 539);
    m_mapPanelAnchors->anchor(MapWin, platform::AnchorAll);

    ScrollHorz = new QScrollBar(Qt::Horizontal, MapPanel);
    ScrollHorz->setObjectName("ScrollHorz");
    ScrollHorz->setGeometry(599, 570, 120, 15);
    // Both bars start disabled and with no page step; they have to be given their range and
    // enabled before they can be used.
    ScrollHorz->setEnabled(false);
    ScrollHorz->setPageStep(0);
    m_mapPanelAnchors->anchor(ScrollHorz, platform::AnchorRight | platform::AnchorBottom);

    ScrollVert = new QScrollBar(Qt::Vertical, MapPanel);
    ScrollVert->setObjectName("ScrollVert");
    ScrollVert->setGeometry(725, 450, 17, 110);
    ScrollVert->setEnabled(false);
    ScrollVert->setPageStep(0);
    m_mapPanelAnchors->anchor(ScrollVert, platform::AnchorRight | platform::AnchorBottom);

    // valueChanged also comes when code sets a new value, not just when the user drags, so the
    // handlers run in both cases.
    connect(ScrollHorz, &QScrollBar::valueChanged, this, &TMainForm::ScrollHorzChange);
    connect(ScrollVert, &QScrollBar::valueChanged, this, &TMainForm::ScrollVertChange);
    // The callbacks hold a plain pointer to the form, so the view must not outlive it.
    MapWin->onMouseMove = [this](int x, int y) { MapWinMouseMove(x, y); };
    MapWin->onMouseLeave = [this] { MapWinMouseLeave(); };
    MapWin->onMouseDown = [this](Qt::MouseButton button, int x, int y) {
        MapWinMouseDown(button, x, y);
    };

    // The diagnostics line lies in the strip above the map: it ends at 20 and the map begins at
    // 25. It stays hidden until it is asked for.
    DGLbl = new QLabel("Dev Diagnostics:-", MapPanel);
    DGLbl->setObjectName("DGLbl");
    DGLbl->setTextFormat(Qt::PlainText);
    DGLbl->setGeometry(16, 4, 400, 16);
    DGLbl->hide();
}

// The bar starts just under the map panel, at 590, and is as wide. Its three lines are 17 pixels
// high and end at 22, 41 and 59 of the 63 available; a taller font or line needs the bar to grow
// with it.
void TMainForm::buildInfoBar() {
    InfoBar = Panel(m_client, "InfoBar", QRect(0, 590, 746, 63), kSilver);
    const QFont arial("Arial", 13);
    UntPnl = CaptionPanel(InfoBar, "UntPnl", QRect(4, 5, 738, 17), kUnitLineColour, arial, "white");
    UntPnl->setText("Yarrowick");
    XTerPnl =
        CaptionPanel(InfoBar, "XTerPnl", QRect(4, 24, 738, 17), kTerrainLineColour, arial, "white");
    TerPnl =
        CaptionPanel(InfoBar, "TerPnl", QRect(4, 42, 738, 17), kTerrainLineColour, arial, "white");
    // The progress bar is a child of the middle line and covers its right end when shown: 588 plus
    // 148 is 736 of 738 pixels.
    PBar = new QProgressBar(XTerPnl);
    PBar->setObjectName("PBar");
    PBar->setGeometry(588, 1, 148, 15);
    PBar->setTextVisible(false);
    PBar->hide();

    auto* bar = new platform::AnchorLayout(InfoBar);
    // Left and right anchors together make the lines widen with the bar while their height stays
    // fixed.
    bar->anchor(UntPnl, platform::AnchorLeft | platform::AnchorTop | platform::AnchorRight);
    bar->anchor(XTerPnl, platform::AnchorLeft | platform::AnchorTop | platform::AnchorRight);
    bar->anchor(TerPnl, platform::AnchorLeft | platform::AnchorTop | platform::AnchorRight);
    // The progress bar needs a layout of its own, since its parent is the middle line and not the
    // bar.
    auto* line = new platform::AnchorLayout(XTerPnl);
    line->anchor(PBar, platform::AnchorRight | platform::AnchorTop);
}

// The panel is as high as the map panel and the information bar together: 590 plus 63 is 653. Its
// sections are stacked without overlap: the battle group part ends at 401, the unit box runs from
// 404 to 606, and the two turn buttons start at 612.
void TMainForm::buildControlPanel() {
    CntrlPnl = Panel(m_client, "CntrlPnl", QRect(748, 0, 250, 653), kGrey);
    CntrlPnl->setFont(PixelFont("Kelt", 16));
    pnlFaction = CaptionPanel(CntrlPnl, "pnlFaction", QRect(2, 1, 246, 30), kGrey,
                              PixelFont("Kelt", 21, true), "white");
    Image2 = Picture(CntrlPnl, "Image2", QRect(4, 33, 242, 22));
    // No picture is set here; the style sheet gives the strip a plain colour.
    Image2->setStyleSheet("QLabel { background: #5a4a2a; }");
    const QFont arialBold = PixelFont("Arial", 12, true);
    pnlArmyMrl =
        CaptionPanel(CntrlPnl, "pnlArmyMrl", QRect(4, 57, 237, 15), kSilver, arialBold, "black");
    // Sample text, as for the turn line below, to be replaced once a battle supplies the figures.
    pnlArmyMrl->setText("Army Morale 100/30");
    TrnPnl = CaptionPanel(CntrlPnl, "TrnPnl", QRect(4, 74, 237, 15), kSilver, arialBold, "black");
    TrnPnl->setText("Turn 000/000");

    // The buttons are 36 wide. The first three stand edge to edge at 6, 42 and 78; a gap then sets
    // off the order and report buttons.
    SB_ZoomIn = SpeedButton(CntrlPnl, "SB_ZoomIn", 6, 90, "+", "zoom in");
    SB_ZoomOut = SpeedButton(CntrlPnl, "SB_ZoomOut", 42, 90, "-", "zoom out");
    SB_Overlay = SpeedButton(CntrlPnl, "SB_Overlay", 78, 90, "#", "toggle map grid");
    SB_SOP = SpeedButton(CntrlPnl, "SB_SOP", 134, 90, "SO", "standing orders");
    SB_OB = SpeedButton(CntrlPnl, "SB_OB", 172, 90, "OB", "order of battle");
    SB_Report = SpeedButton(CntrlPnl, "SB_Report", 208, 90, "R", "battle report");
    Image6 = Picture(CntrlPnl, "Image6", QRect(4, 128, 242, 6));
    Image6->setStyleSheet("QLabel { background: #5a4a2a; }");

    buildBattleGroupPanel();
    buildUnitBox();

    SB_Replay = OrderButton(CntrlPnl, "SB_Replay", QRect(4, 612, 100, 25), "Replay Turn",
                            "Replay current turn segment");
    SB_EndTrn = OrderButton(CntrlPnl, "SB_EndTrn", QRect(154, 612, 91, 25), "End Turn",
                            "Pass turn segment");
    auto* panel = new platform::AnchorLayout(CntrlPnl);
    // The turn buttons hold to the lower edge and to opposite sides, while the sections above keep
    // their places.
    panel->anchor(SB_Replay, platform::AnchorLeft | platform::AnchorBottom);
    panel->anchor(SB_EndTrn, platform::AnchorRight | platform::AnchorBottom);
}

void TMainForm::buildBattleGroupPanel() {
    btlGrpPnl = Panel(CntrlPnl, "btlGrpPnl", QRect(3, 136, 240, 265), kGroupPanelColour);
    auto* heading = CaptionPanel(btlGrpPnl, "BattleGroupHeading", QRect(2, 4, 236, 20),
                                 kGroupPanelColour, PixelFont("Kelt", 16), "black");
    heading->setText("Battle Group");
    // DrawBattleGroupIcon reads this size to stretch the group's icon, so a new size here takes
    // effect there as well.
    imgBtlGrpIcn = Picture(btlGrpPnl, "imgBtlGrpIcn", QRect(96, 28, 50, 60));
    const QFont arial("Arial", 12);
    pnlGrpStats =
        CaptionPanel(btlGrpPnl, "pnlGrpStats", QRect(2, 94, 236, 18), kSilver, arial, "black");
    pnlGrpStats2 =
        CaptionPanel(btlGrpPnl, "pnlGrpStats2", QRect(2, 114, 236, 18), kSilver, arial, "black");
    QFont nameFont("Arial", 13);
    nameFont.setBold(true);
    pnlBtlGrpNam =
        CaptionPanel(btlGrpPnl, "pnlBtlGrpNam", QRect(2, 134, 236, 20), kSilver, nameFont, "black");

    // Nine orders stand in three columns and in rows 26 pixels apart, from 160 to 212. The wide
    // button below them starts at 238 and ends at 263, within the panel's height of 265.
    SB_WngAdv =
        OrderButton(btlGrpPnl, "SB_WngAdv", QRect(1, 160, 76, 25), "Advance", "Advance to contact");
    SB_WngRet = OrderButton(btlGrpPnl, "SB_WngRet", QRect(84, 160, 76, 25), "FallBack",
                            "Fallback away from enemy");
    SB_WngRally = OrderButton(btlGrpPnl, "SB_WngRally", QRect(166, 160, 74, 25), "Rally",
                              "Attempt to rally battle group");
    SB_WngFir =
        OrderButton(btlGrpPnl, "SB_WngFir", QRect(2, 186, 76, 25), "Fire", "Fire ranged weapons");
    SB_WngChrg = OrderButton(btlGrpPnl, "SB_WngChrg", QRect(84, 186, 76, 25), "Charge",
                             "Charge attack enemy");
    SB_WngAtk = OrderButton(btlGrpPnl, "SB_WngAtk", QRect(164, 186, 76, 25), "Attack",
                            "Attack nearest enemy");
    SB_WngHold =
        OrderButton(btlGrpPnl, "SB_WngHold", QRect(1, 212, 76, 25), "Hold", "Hold position");
    SB_ReGroup = OrderButton(btlGrpPnl, "SB_ReGroup", QRect(84, 212, 76, 25), "Regroup",
                             "Regroup around leader");
    SB_WngFrm = OrderButton(btlGrpPnl, "SB_WngFrm", QRect(166, 212, 74, 25), "Formation",
                            "Issue battle group formation orders");
    SB_NxtWng = OrderButton(btlGrpPnl, "SB_NxtWng", QRect(2, 238, 238, 25), "Next Battle Group",
                            "Select next battle group ");
}

// Lays out the unit box: the unit's picture and three columns of values at the top, four equipment
// pictures, the name, and a row of buttons. ShowUnitInfo fills all of it but the buttons.
void TMainForm::buildUnitBox() {
    UntBox = Panel(CntrlPnl, "UntBox", QRect(2, 404, 240, 202), kUnitBoxColour);
    // The size equals that of the pictures made for these labels, 50 x 50, so they are shown
    // without further stretching; the same holds for the equipment pictures.
    UntImg = Picture(UntBox, "UntImg", QRect(6, 20, 50, 50));
    // The rows are 14 pixels apart, the height of a label. A width of 76 ends this column at 138,
    // before the next one at 140.
    MenLbl = ValueLabel(UntBox, "MenLbl", 62, 18, 76);
    ClsLbl = ValueLabel(UntBox, "ClsLbl", 62, 32, 76);
    MorLbl = ValueLabel(UntBox, "MorLbl", 62, 46, 76);
    FrmLbl = ValueLabel(UntBox, "FrmLbl", 62, 60, 76);
    MpsLbl = ValueLabel(UntBox, "MpsLbl", 140, 18);
    MpsLbl->setToolTip("Action Points");
    StsLbl = ValueLabel(UntBox, "StsLbl", 140, 32, 98);  // nothing beside it
    FtgLbl = ValueLabel(UntBox, "FtgLbl", 140, 46);
    AmoLbl = ValueLabel(UntBox, "AmoLbl", 140, 60);
    ValLbl = ValueLabel(UntBox, "ValLbl", 196, 18, 42);
    // Replaces the font set by ValueLabel with a narrower one, as this column is just 42 pixels
    // wide.
    ValLbl->setFont(QFont("Arial Narrow", 8));
    ldrLbl = ValueLabel(UntBox, "ldrLbl", 196, 46, 42);
    SplLbl = ValueLabel(UntBox, "SplLbl", 196, 60, 42);
    // The pictures start 60 pixels apart, so the last one ends at 236 in a box of 240.
    imgAtk = Picture(UntBox, "imgAtk", QRect(6, 78, 50, 50));
    imgDef = Picture(UntBox, "imgDef", QRect(66, 78, 50, 50));
    imgShld = Picture(UntBox, "imgShld", QRect(126, 78, 50, 50));
    imgMsl = Picture(UntBox, "imgMsl", QRect(186, 78, 50, 50));
    QFont nameFont("Arial", 12);
    nameFont.setBold(true);
    UNamPnl = CaptionPanel(UntBox, "UNamPnl", QRect(2, 135, 234, 20), kSilver, nameFont, "black");

    // Seven buttons have to share 240 pixels, so they start 34 apart though each is 36 wide: the
    // last begins at 204 and ends exactly at the edge.
    SB_NxtUnt = SpeedButton(UntBox, "SB_NxtUnt", 0, 161, ">", "Select next unit in Battle Group");
    SB_Facing = SpeedButton(UntBox, "SB_Facing", 34, 161, "<>", "Flip Facing");
    SB_Missle = SpeedButton(UntBox, "SB_Missle", 68, 161, "F", "Fire at best target");
    SB_Charge = SpeedButton(UntBox, "SB_Charge", 102, 161, "A", "Attack best target");
    SB_Formation = SpeedButton(UntBox, "SB_Formation", 136, 161, "Fm", "Return to formation");
    SB_Supply = SpeedButton(UntBox, "SB_Supply", 170, 161, "S", "Resupply unit");
    SB_Rally = SpeedButton(UntBox, "SB_Rally", 204, 161, "R", "Rally unit");
}

}  // namespace yrk
