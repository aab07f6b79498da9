/*
 * Sets up a new battle or edits the open one in a single modal dialog that is reused from showing
 * to showing. RunBattleSettings stores the mode and runs the dialog; its show event calls
 * FormActivate, which copies the shared battle variables, or defaults for a new battle, into the
 * controls and the dialog's own fields. The step and choice handlers change only those fields,
 * except that a colour choice also redraws the map at once. OKClick checks the input and then
 * writes it to the shared variables; Cancel and the close box end in done, which puts the battle's
 * colours back.
 */
#include "editor_window/battle_settings.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/message_box.h"
#include "editor_window/text_convert.h"
#include "editor_window/unit_editor.h"
#include "display/bitmap_helpers.h"
#include "display/counter_images.h"
#include "platform/qt/text_1252.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/checked.h"
#include "platform/qt/up_down.h"
#include "scenario/battle_groups.h"
#include "scenario/editor_data.h"
#include "scenario/file_dialogs.h"
#include "scenario/scenario_file_validation.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <filesystem>

namespace cwr {

// Set by the constructor and cleared by the destructor; null means that there is no dialog to run.
TYrkNewBattle* YrkNewBattle = nullptr;

namespace {

// The icon of a new battle, in "icons/battle/".
constexpr const char* defaultBattleIcon = "sword.bmp";

struct ColourTheme {
    const char* name;
    QColor swatch;
};

// The position in this table is the style number used throughout: the entry in the colour boxes,
// the value in chosenColours and factionColourIndex, and the index into display::colourStyleCodes.
// Reordering the rows would give existing battles other colours.
const ColourTheme colourThemes[] = {
    {"Dusk", QColor(0, 0, 0)},    {"Bone", QColor(255, 255, 255)}, {"Midnight", QColor(0, 0, 255)},
    {"Blood", QColor(255, 0, 0)}, {"Forest", QColor(0, 128, 0)},   {"Deep Purple", QColor(0, 0, 0)},
    {"Gold", QColor(255, 255, 0)}};

// The position is the stored weatherCode, 0 to 5, so the order must stay. FormActivate checks
// against the same upper limit of 5, which has to follow if a name is added.
const char* const weatherNames[] = {"Clear   ", "Rain    ", "Heavy Rain",
                                    "Fog     ", "Snow    ", "Heavy Snow"};

// The fill of the style's counters, read from the centre of its counter box picture; the
// theme's own colour when the picture cannot be read.
QColor CounterFill(std::size_t style) {
    platform::Raster box;
    // The order of the tests matters: the style is checked before it indexes the codes, and the
    // size is checked after loading so that an empty picture is never sampled. A 41 x 41 picture
    // is read at pixel (20, 20).
    if (style < display::colourStyleCodes.size() &&
        platform::LoadBmp(
            platform::ProgramPath("sys images/CB" + std::string(display::colourStyleCodes[style]) +
                                  "1.bmp"),
            box) &&
        box.width() > 0 && box.height() > 0) {
        return QColor::fromRgb(platform::ToQtArgb(box.pixel(box.width() / 2, box.height() / 2)));
    }
    return colourThemes[style].swatch;
}

// A 16 x 16 swatch of the fill in a white ring, then a black one, so that dark and light fills
// both stand out from the box.
QPixmap Swatch(const QColor& fill) {
    QPixmap swatch(16, 16);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    // Each fill leaves a one-pixel border of the one before: 16 white, 14 black, then 12 of the
    // colour itself.
    painter.fillRect(1, 1, 14, 14, Qt::black);
    painter.fillRect(2, 2, 12, 12, fill);
    return swatch;
}

void FillColourBox(QComboBox* box) {
    // The boxes are filled again at each showing, so the old entries must go first or the list
    // would grow. This also loses the selection, which the caller has to set afterwards.
    box->clear();
    box->setIconSize(QSize(16, 16));
    for (std::size_t style = 0; style < std::size(colourThemes); ++style) {
        box->addItem(QIcon(Swatch(CounterFill(style))), colourThemes[style].name);
    }
}

// One step of an up-down control that keeps no position of its own.
void StepField(platform::UpDown* upDown, platform::UpDownButton button, int& field, int min,
               int max) {
    // The control goes back to the middle before the value is stepped, so it never rests at an end
    // of its own range. The real value and its limits are the caller's field, min and max.
    upDown->setPosition(0);
    field = SteppedWithin(field, button, 1, min, max);
}

// An up-down control whose every press reports a click.
platform::UpDown* FreeStepper(QWidget* parent, const char* name, QRect geometry) {
    platform::UpDown* upDown = DialogUpDown(parent, name, geometry, -1, 1, 1);
    upDown->setPosition(0);
    return upDown;
}

QLineEdit* NameEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // Battle and faction names share this limit of 20 letters and take only characters that
    // Windows-1252 can hold, because OKClick stores them in that encoding.
    edit->setMaxLength(20);
    platform::TakeOnlyWindows1252(edit);
    return edit;
}

}  // namespace

TYrkNewBattle::TYrkNewBattle(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("TYrkNewBattle");
    setWindowTitle("Battle Settings");
    setFixedSize(853, 515);
    setStyleSheet(
        "QDialog#TYrkNewBattle { background: rgb(248, 248, 255); } QGroupBox, QLabel, "
        "QCheckBox { color: rgb(128, 64, 64); font-family: Arial; font-size: 11px; }");
    // The control pointers have no value until this has run, so it must come before the
    // connections below.
    buildControls();
    connect(OK, &QPushButton::clicked, this, &TYrkNewBattle::OKClick);
    connect(Cancel, &QPushButton::clicked, this, &TYrkNewBattle::CancelClick);
    connect(RowUpDn, &platform::UpDown::clicked, this, &TYrkNewBattle::RowUpDnClick);
    connect(ColUpDn, &platform::UpDown::clicked, this, &TYrkNewBattle::ColUpDnClick);
    connect(TrnUpDn, &platform::UpDown::clicked, this, &TYrkNewBattle::TrnUpDnClick);
    connect(WBPUD, &platform::UpDown::clicked, this, &TYrkNewBattle::WBPUDClick);
    connect(EBPUD, &platform::UpDown::clicked, this, &TYrkNewBattle::EBPUDClick);
    connect(WstIni, &QCheckBox::clicked, this, &TYrkNewBattle::WstIniClick);
    connect(EstIni, &QCheckBox::clicked, this, &TYrkNewBattle::EstIniClick);
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls in
    // FormActivate do not redraw the map.
    connect(ClrBoxW, &QComboBox::activated, this, &TYrkNewBattle::ClrBoxWClick);
    connect(ClrBoxE, &QComboBox::activated, this, &TYrkNewBattle::ClrBoxEClick);
    connect(btnSetIcon, &QPushButton::clicked, this, &TYrkNewBattle::btnSetIconClick);
    connect(btnChngUntSet, &QPushButton::clicked, this, &TYrkNewBattle::btnChngUntSetClick);
    YrkNewBattle = this;
}

TYrkNewBattle::~TYrkNewBattle() {
    // Clears the global pointer only if it still refers to this dialog, so that destroying an
    // older instance does not drop a newer one.
    if (YrkNewBattle == this) {
        YrkNewBattle = nullptr;
    }
}

// Creates the controls at fixed places, with captions that mostly serve as placeholders until
// FormActivate fills in the real values. Controls inside a group box have positions relative to
// that box.
void TYrkNewBattle::buildControls() {
    Label4 = DialogLabel(this, "Label4", "Battle Settings", {16, 8, 400, 34});
    Label4->setStyleSheet("font-family: Kelt; font-size: 24px;");

    NameBox = DialogGroup(this, "NameBox", "Battle Name", {16, 48, 260, 52});
    SNam = NameEdit(NameBox, "SNam", {8, 20, 244, 22});
    GroupBox4 = DialogGroup(this, "GroupBox4", "Turns", {286, 48, 180, 52});
    TrnUpDn = FreeStepper(GroupBox4, "TrnUpDn", {8, 22, 36, 20});
    GameTurns = DialogLabel(GroupBox4, "GameTurns", "Max Turns: 30", {50, 22, 120, 20});
    GroupBox2 = DialogGroup(this, "GroupBox2", "Weather", {476, 48, 180, 52});
    WthrGrp = DialogCombo(GroupBox2, "WthrGrp", {8, 20, 164, 22});

    // Builds the same group of controls for either side. The pointers are passed by reference so
    // that the lambda fills the dialog's members; only the names, the caption and the left edge
    // differ.
    auto sideBox = [this](const char* boxName, const char* caption, int x, QLineEdit*& name,
                          platform::UpDown*& upDown, const char* upDownName, QLabel*& label,
                          const char* labelName, QCheckBox*& replacement, const char* rplName,
                          QCheckBox*& initiative, const char* iniName, QLabel*& colourLabel,
                          const char* colourLabelName, QComboBox*& colours,
                          const char* coloursName) {
        QGroupBox* box = DialogGroup(this, boxName, caption, {x, 108, 260, 180});
        // The conversion to std::string makes this compare the text; two plain char pointers would
        // be compared by address.
        name = NameEdit(box, boxName == std::string("Com1") ? "SideA" : "SideB", {8, 20, 244, 22});
        upDown = FreeStepper(box, upDownName, {8, 52, 36, 20});
        label = DialogLabel(box, labelName, "Morale Break Point: 30", {50, 52, 200, 20});
        replacement = DialogCheck(box, rplName, "Leader Replacement", {8, 78, 200, 20});
        initiative = DialogCheck(box, iniName, "Initiative", {8, 102, 200, 20});
        colourLabel = DialogLabel(box, colourLabelName, "Faction Color:", {8, 130, 90, 20});
        colours = DialogCombo(box, coloursName, {100, 128, 152, 22});
        return box;
    };
    Com1 = sideBox("Com1", "Western Map Edge Force", 16, SideA, WBPUD, "WBPUD", WBPLbl, "WBPLbl",
                   WstRplBtn, "WstRplBtn", WstIni, "WstIni", Label1, "Label1", ClrBoxW, "ClrBoxW");
    Com2 = sideBox("Com2", "Eastern Map Edge Force", 286, SideB, EBPUD, "EBPUD", EBPLbl, "EBPLbl",
                   EstRplBtn, "EstRplBtn", EstIni, "EstIni", Label2, "Label2", ClrBoxE, "ClrBoxE");

    MapSizeBox = DialogGroup(this, "MapSizeBox", "Map Size and Symbol Sets", {16, 296, 530, 110});
    RowUpDn = FreeStepper(MapSizeBox, "RowUpDn", {8, 24, 36, 20});
    MpRw = DialogLabel(MapSizeBox, "MpRw", "Rows: 18", {50, 24, 120, 20});
    ColUpDn = FreeStepper(MapSizeBox, "ColUpDn", {8, 52, 36, 20});
    MpCl = DialogLabel(MapSizeBox, "MpCl", "Cols: 32", {50, 52, 120, 20});
    btnChngUntSet =
        DialogButton(MapSizeBox, "btnChngUntSet", "Change Unit Set", {200, 22, 140, 26});
    Label3 = DialogLabel(MapSizeBox, "Label3", "Unit Symbol Set: yrkSym.yus", {200, 56, 320, 20});

    GroupBox1 = DialogGroup(this, "GroupBox1", "History", {556, 108, 281, 350});
    imgIcn = DialogPicture(GroupBox1, "imgIcn", {8, 20, 120, 120});
    // The label shows its picture at the picture's own size; LoadBattleIcon does the fitting to
    // 120 x 120 beforehand.
    imgIcn->setScaledContents(false);
    btnSetIcon = DialogButton(GroupBox1, "btnSetIcon", "Select Icon", {140, 20, 120, 26});
    auto* history = new platform::Windows1252TextEdit(GroupBox1);
    // Keeps the typed text within what the battle holds: OKClick stores no more than
    // historyLineCount paragraphs and would drop the rest.
    history->setParagraphLimits(historyLineCount, historyLineLength);
    history->setToolTip("The battle file keeps " + QString::number(historyLineCount) +
                        " paragraphs of the history, each of up to " +
                        QString::number(historyLineLength) + " letters.");
    History = history;
    History->setObjectName("History");
    History->setGeometry(8, 150, 265, 190);
    History->setStyleSheet("background: white; color: black; font-family: Arial; font-size: 13px;");
    History->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    History->setPlainText("History");

    OK = DialogButton(this, "OK", "OK", {652, 472, 90, 30});
    Cancel = DialogButton(this, "Cancel", "Cancel", {747, 472, 90, 30});
}

// The dialog object outlives each showing, so the fields are loaded here and not in the
// constructor. Otherwise it would show the values of an earlier battle.
void TYrkNewBattle::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TYrkNewBattle::FormActivate() {
    // Starts from the cancelled result, so that only an accepted OK can make it 1.
    m_modalResult = 2;
    const bool create = battleDialogMode == 1;
    // Headed by the mode it is shown in, not the mode of its last OK.
    Label4->setText(create ? "Create Battle" : "Edit Battle");
    // Editing takes over the open map's size. A new battle keeps the size last held here, which
    // may come from an earlier edit, and falls back to 18 x 32 when either number is still 0.
    if (!create) {
        dialogRows = mapRows;
        dialogColumns = mapColumns;
    } else if (dialogRows == 0 || dialogColumns == 0) {
        dialogRows = 18;
        dialogColumns = 32;
    }
    ShowMapSize();

    // A stored limit of 0 counts as not set and shows as 30; a new battle otherwise starts from
    // the open battle's limit.
    dialogTurns = maxTurns == 0 ? 30 : maxTurns;
    showTurns();

    // A new battle starts with two themes told apart at a glance, whatever the last battle had.
    chosenColours = create ? display::newBattleColourStyles : factionColourIndex;
    chosenIcon = create ? std::string(defaultBattleIcon) : battleIcon;
    if (create) {
        SetWholeText(SNam, "New Battle");
        SetWholeText(SideA, "Western Forces");
        SetWholeText(SideB, "Eastern Forces");
        chosenUnitSet = "yrkSym";
        chosenTerrainSet = "yrkTer";
        Label3->setText("Unit Symbol Set: yrkSym");
        btnChngUntSet->setEnabled(true);
    } else {
        SetWholeText(SNam, FromWindows1252(battleName));
        SetWholeText(SideA, FromWindows1252(factionName[0]));
        SetWholeText(SideB, FromWindows1252(factionName[1]));
        // The battle's own set, not the one a last new battle chose.
        Label3->setText("Unit Symbol Set: " +
                        FromWindows1252(scenario::SymbolSetCompanionFileName(unitSetName, "")));
        btnChngUntSet->setEnabled(false);
    }

    // The condition groups as (create || initiativeSide == 1), so a new battle gives the West the
    // initiative, and an edited one gives it to the East for any value but 1. Plain setChecked
    // would emit no clicked signal, to which WstIniClick and EstIniClick are connected.
    platform::SetCheckedAndRun(create || initiativeSide == 1 ? WstIni : EstIni, true);

    LoadBattleIcon(chosenIcon);

    // Emptied first because this runs at each showing and would otherwise add the six names again.
    WthrGrp->clear();
    for (const char* name : weatherNames) {
        WthrGrp->addItem(name);
    }
    // A new battle, or a stored code outside 0 to 5, selects the first entry: a code of 7 shows as
    // "Clear".
    WthrGrp->setCurrentIndex(create || weatherCode < 0 || weatherCode > 5 ? 0 : weatherCode);

    if (create) {
        westBreakPoint = 30;
        eastBreakPoint = 30;
        platform::SetCheckedAndRun(WstRplBtn, true);
        platform::SetCheckedAndRun(EstRplBtn, true);
    } else {
        westBreakPoint = breakPoint[0];
        eastBreakPoint = breakPoint[1];
        platform::SetCheckedAndRun(WstRplBtn, leaderReplacement[0] != 0);
        platform::SetCheckedAndRun(EstRplBtn, leaderReplacement[1] != 0);
    }
    ShowBreakPoints();

    // Disabling the group box also disables the controls in it, so size and unit set are fixed
    // once a battle exists. OKClick stores them only in create mode to match.
    MapSizeBox->setEnabled(create);
    // Dark gold when it can be changed, grey when not; both read on the light panel.
    MapSizeBox->setStyleSheet(create ? "QGroupBox, QLabel { color: rgb(128, 96, 0); }"
                                     : "QGroupBox, QLabel { color: rgb(96, 96, 96); }");

    if (create) {
        // A new battle starts with no history.
        History->clear();
    } else {
        QStringList lines;
        for (const std::string& line : historyText) {
            lines.append(FromWindows1252(line));
        }
        // One stored line becomes one paragraph; OKClick splits at the same line break to get the
        // lines back.
        History->setPlainText(lines.join('\n'));
    }

    FillColourBox(ClrBoxW);
    FillColourBox(ClrBoxE);
    // Selected only after both boxes have been filled, since filling discards the selection.
    ClrBoxE->setCurrentIndex(chosenColours[1]);
    ClrBoxW->setCurrentIndex(chosenColours[0]);
}

void TYrkNewBattle::ShowMapSize() {
    MpRw->setText("Rows: " + QString::number(dialogRows));
    MpCl->setText("Cols: " + QString::number(dialogColumns));
}

void TYrkNewBattle::ShowBreakPoints() {
    WBPLbl->setText("Morale Break Point: " + QString::number(westBreakPoint));
    EBPLbl->setText("Morale Break Point: " + QString::number(eastBreakPoint));
}

void TYrkNewBattle::showTurns() {
    GameTurns->setText("Max Turns: " + QString::number(dialogTurns));
}

void TYrkNewBattle::RowUpDnClick(platform::UpDownButton button) {
    // The limits, like the 18 x 32 default, stand at 9 to 16, but rows and columns are stepped
    // separately and nothing holds them to that ratio.
    StepField(RowUpDn, button, dialogRows, 9, 90);
    ShowMapSize();
}

void TYrkNewBattle::ColUpDnClick(platform::UpDownButton button) {
    StepField(ColUpDn, button, dialogColumns, 16, 160);
    ShowMapSize();
}

void TYrkNewBattle::TrnUpDnClick(platform::UpDownButton button) {
    // Only the dialog's copy changes here; in edit mode OKClick may still refuse a limit that is
    // too low for the battle's units.
    StepField(TrnUpDn, button, dialogTurns, 5, 300);
    showTurns();
}

void TYrkNewBattle::WBPUDClick(platform::UpDownButton button) {
    // Keeps the West's break point within 1 to 70; EBPUDClick uses the same limits for the East.
    StepField(WBPUD, button, westBreakPoint, 1, 70);
    ShowBreakPoints();
}

void TYrkNewBattle::EBPUDClick(platform::UpDownButton button) {
    StepField(EBPUD, button, eastBreakPoint, 1, 70);
    ShowBreakPoints();
}

void TYrkNewBattle::WstIniClick() {
    // Only a box that has just been checked clears the other one. Without this test, clearing one
    // box could set off a change in its partner, as the two handlers mirror each other.
    if (WstIni->isChecked()) {
        platform::SetCheckedAndRun(EstIni, false);
    }
}

void TYrkNewBattle::EstIniClick() {
    if (EstIni->isChecked()) {
        platform::SetCheckedAndRun(WstIni, false);
    }
}

void TYrkNewBattle::ClrBoxWClick(int index) {
    // An index of -1 means no entry in a combo box and must not become a style number. A valid
    // choice is previewed on the map right away, while factionColourIndex keeps the battle's own
    // colours for done to return to.
    if (index >= 0) {
        chosenColours[0] = index;
        showColourThemes(chosenColours);
    }
}

void TYrkNewBattle::ClrBoxEClick(int index) {
    if (index >= 0) {
        chosenColours[1] = index;
        showColourThemes(chosenColours);
    }
}

void TYrkNewBattle::showColourThemes(const std::array<int, 2>& colours) {
    // The counter pictures are shared by the whole editor, so they are replaced first and the map
    // is redrawn from them afterwards.
    display::LoadCounterImages(colours[0], colours[1], editorPictures.counterImages);
    RedrawEditorMap(this);
}

void TYrkNewBattle::btnSetIconClick() {
    const std::string path = RunOpenFileDialog(2);
    if (path.empty()) {
        return;
    }
    // Only the file name counts: the picture shown is the one of that name in "icons/battle/",
    // whichever folder the user picked it from. If the path yields no file name, the default is
    // shown and chosenIcon stays as it was.
    LoadBattleIcon(path);
    if (std::optional<std::string> name = platform::BareFileName(path)) {
        chosenIcon = *name;
    }
}

void TYrkNewBattle::btnChngUntSetClick() {
    const std::string path = RunOpenFileDialog(20);
    if (path.empty()) {
        return;
    }
    const std::optional<std::string> file = ChosenSetName(path, "Battle Settings");
    // A choice that yields no set name gives an empty string here, and the handler then leaves the
    // former set and its label in place.
    const std::string name = file ? platform::BareFileStem(*file) : std::string();
    if (name.empty()) {
        return;
    }
    chosenUnitSet = name;
    Label3->setText("Unit Symbol Set: " + FromWindows1252(name));
}

void TYrkNewBattle::LoadBattleIcon(const std::string& path) {
    platform::Raster icon;
    if (std::optional<std::string> name = platform::BareFileName(path)) {
        // A name such as "castle" becomes "castle.bmp"; a name that already contains a dot is used
        // unchanged.
        if (name->find('.') == std::string::npos) {
            *name += ".bmp";
        }
        const std::string file = platform::ProgramPath("icons/battle/" + *name);
        // With an error_code argument the file test reports a failure as false instead of
        // throwing, so an unreadable path ends at the default icon below.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) && platform::LoadBmp(file, icon)) {
            ShowPicture(imgIcn, display::ScaleBitmapToFit(icon, 120, 120));
            return;
        }
    }
    if (!platform::LoadBmp(platform::ProgramPath("icons/battle/sword.bmp"), icon)) {
        // Without even the default picture, an empty one is shown, so nothing of a failed load or
        // an earlier icon remains.
        icon = platform::Raster();
    }
    ShowPicture(imgIcn, icon);
}

// Checks come in the order battle name, faction names, turn limit, and the first failure shows its
// message and leaves the dialog open with the input intact.
void TYrkNewBattle::OKClick() {
    const bool create = battleDialogMode == 1;
    // Every value is checked before any is stored: a refused OK changes nothing.
    const std::string name = platform::ToWindows1252(SNam->text());
    if (name.empty()) {
        ShowMessageBox(this, "New Battle", "You must enter a battle name", 1);
        return;
    }
    const std::array<std::string, 2> sides{platform::ToWindows1252(SideA->text()),
                                           platform::ToWindows1252(SideB->text())};
    if (sides[0].empty() || sides[1].empty()) {
        ShowMessageBox(this, "New Battle", "Faction name not specified", 1);
        return;
    }

    // The test looks at the open battle, which is the one being changed only in edit mode. A
    // non-empty text from it is the message that explains the refusal.
    if (!create) {
        const std::string late = LateArrivalFault(currentBattle, dialogTurns);
        if (!late.empty()) {
            ShowMessageBox(this, "Battle Settings",
                           late + "\nLower its activation turn or keep more turns.", 1);
            return;
        }
    }

    // An existing battle keeps its map size and symbol sets, whatever the dialog's fields hold.
    if (create) {
        mapColumns = dialogColumns;
        mapRows = dialogRows;
        unitSetName = chosenUnitSet;
        terrainSetName = chosenTerrainSet;
    }
    const QStringList lines = History->toPlainText().split('\n');
    for (int i = 0; i < historyLineCount; ++i) {
        SetHistoryLine(i, i < lines.size() ? platform::ToWindows1252(lines[i]) : std::string());
    }
    battleName = name;
    factionName = sides;
    battleIcon = chosenIcon;
    factionColourIndex = chosenColours;

    // Anything but a checked West box stores side 2, so the East also has the initiative when
    // neither box is checked.
    initiativeSide = WstIni->isChecked() ? 1 : 2;
    weatherCode = WthrGrp->currentIndex() < 0 ? 0 : WthrGrp->currentIndex();
    maxTurns = dialogTurns;
    // The unit window may not exist. The call takes no argument, so the new maxTurns is stored
    // before it.
    if (AddUnit != nullptr) {
        AddUnit->FollowMaxTurns();  // its turn arrow, while it stays open
    }
    breakPoint = {westBreakPoint, eastBreakPoint};
    // Sides are numbered 1 and 2 here, while breakPoint and the other per-side arrays use 0 for
    // the West and 1 for the East.
    RaiseBreakPointsOfSide(1, westBreakPoint);
    RaiseBreakPointsOfSide(2, eastBreakPoint);
    leaderReplacement = {WstRplBtn->isChecked() ? 1 : 0, EstRplBtn->isChecked() ? 1 : 0};
    m_modalResult = 1;
    accept();
}

void TYrkNewBattle::CancelClick() {
    m_modalResult = 2;
    reject();
}

void TYrkNewBattle::done(int result) {
    // Both reject and the close box of a QDialog arrive here, so this one place covers every way
    // of leaving without OK. An accepted result passes straight through and keeps the 1 set by
    // OKClick.
    if (result != QDialog::Accepted) {
        m_modalResult = 2;
        // Compared first so that a dialog closed without a different colour choice does not reload
        // the counter pictures. In create mode the new battle's default themes may already differ
        // from the open battle's.
        if (chosenColours != factionColourIndex) {
            // The counters were drawn in the themes tried here: back to the battle's.
            chosenColours = factionColourIndex;
            showColourThemes(factionColourIndex);
        }
    }
    QDialog::done(result);
}

int RunBattleSettings(int mode) {
    // Without a dialog the caller gets the same answer as for Cancel.
    if (YrkNewBattle == nullptr) {
        return 2;
    }
    // Must be set before exec, because showing the dialog runs FormActivate, which reads the mode.
    battleDialogMode = mode;
    YrkNewBattle->exec();
    return YrkNewBattle->modalResult();
}

}  // namespace cwr
