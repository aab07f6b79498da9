/*
 * Runs the terrain palette: its radio buttons choose the category and place mode, and from these
 * it sets the shared editorMode and terrainPlaceMode and lists the matching symbols. Selecting a
 * row sets CurrentTerrainSymbol, which the placement code reads, and shows that symbol's picture
 * and chart values. A change of type or mode first refills the list and then selects a row, since
 * the row numbers belong to the latest filling. Edits of the chart go into the current symbol's
 * entry and are then copied to its whole symbol group. Closing or hiding the palette ends "Hide
 * Units" and shows the units again.
 */
#include "editor_window/terrain_palette.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/terrain_placement.h"
#include "platform/qt/checked.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_effects_chart.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QHideEvent>
#include <QRadioButton>
#include <QTimer>
#include <QShowEvent>
#include <QSignalBlocker>

#include <string>

namespace cwr {

namespace {

// The palette's brown picture background, RGB (152, 107, 46).
constexpr int pictureWidth = 95;
constexpr int pictureHeight = 65;

// at() throws for an index outside the set, so the symbol must have passed InTerrainSet, either
// just before the call or when its row was listed.
const std::string& TerrainName(int symbol) {
    return terrainSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
}

// How the palette shows a symbol: its name from the eighth character on.
QString PaletteName(int symbol) {
    const std::string& name = TerrainName(symbol);
    // The length test keeps substr from starting past the end of a short name. A name of ten
    // characters shows its last three; one of seven or fewer shows nothing.
    return platform::FromWindows1252(name.size() > 7 ? std::string_view(name).substr(7) : "");
}

// The chart entry of a terrain symbol, the chart lengthened to hold it.
scenario::tecdefs_struct& ChartEntry(int symbol) {
    // Lengthening may move the list in memory, so a reference from an earlier call must not be
    // used after a call for a higher symbol.
    if (static_cast<int>(terrainDefList.size()) <= symbol) {
        terrainDefList.resize(static_cast<std::size_t>(symbol) + 1);
    }
    return terrainDefList[static_cast<std::size_t>(symbol)];
}

QString NumberOrDash(int value) {
    return value == 0 ? QString("-") : QString::number(value);
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, int y) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(8, y, 110, 18);
    return radio;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// One "Terrain Effects" row: caption, value label and a horizontal up-down.
platform::UpDown* MakeEffect(QWidget* parent, const char* name, const char* caption,
                             const char* labelName, QLabel*& value, int y, int min, int max,
                             int step) {
    // The caption needs no later access, so it gets no name; the value label is handed back
    // through the reference parameter and the up-down as the result.
    MakeLabel(parent, "", caption, {8, y, 110, 18});
    value = MakeLabel(parent, labelName, "-", {120, y, 40, 18});
    auto* control = new platform::UpDown(parent, Qt::Horizontal);
    control->setObjectName(name);
    control->setGeometry(165, y - 1, 40, 20);
    control->setRange(min, max);
    control->setIncrement(step);
    return control;
}

}  // namespace

TCWRTerrain::TCWRTerrain(QWidget* owner) : QDialog(owner) {
    setObjectName("TCWRTerrain");
    setWindowTitle("Terrain Symbols");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // 225 of 255 is about 88 percent, so the map stays faintly visible through the palette.
    setWindowOpacity(225.0 / 255.0);
    buildControls();
    connectHandlers();
}

void TCWRTerrain::buildControls() {
    setFixedSize(502, 420);
    // Radio buttons exclude each other within one parent. The two group boxes therefore keep the
    // type choice and the mode choice independent.
    gbPlaceType = new QGroupBox("Place Type", this);
    gbPlaceType->setGeometry(8, 8, 162, 120);
    placePrimeCB = MakeRadio(gbPlaceType, "placePrimeCB", "Primary", 18);
    placeSecCB = MakeRadio(gbPlaceType, "placeSecCB", "Secondary", 38);
    placeLineCB = MakeRadio(gbPlaceType, "placeLineCB", "Linear", 58);
    placeTransCB = MakeRadio(gbPlaceType, "placeTransCB", "Transitions", 78);
    placeMiscCB = MakeRadio(gbPlaceType, "placeMiscCB", "Specialized", 98);
    placePrimeCB->setChecked(true);
    gbPlaceMode = new QGroupBox("Place Mode", this);
    gbPlaceMode->setGeometry(8, 134, 162, 100);
    cbSelectSyms = MakeRadio(gbPlaceMode, "cbSelectSyms", "Selected", 18);
    cbCycleSyms = MakeRadio(gbPlaceMode, "cbCycleSyms", "Cycle", 38);
    cbRandomSyms = MakeRadio(gbPlaceMode, "cbRandomSyms", "Random", 58);
    cbFillSyms = MakeRadio(gbPlaceMode, "cbFillSyms", "Fill", 78);
    cbCycleSyms->setChecked(true);
    lbSyms = new QListWidget(this);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(178, 8, 316, 150);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(178, 166, pictureWidth, pictureHeight);
    SymNamPan = MakeLabel(this, "SymNamPan", "", {280, 166, 214, 20});
    gbTEC = new QGroupBox("Terrain Effects", this);
    gbTEC->setObjectName("gbTEC");
    gbTEC->setGeometry(178, 236, 316, 176);
    udDef = MakeEffect(gbTEC, "udDef", "Defense Modifier", "DefLbl", DefLbl, 20, -8, 8, 1);
    udMrl = MakeEffect(gbTEC, "udMrl", "Morale Modifer", "MrlLbl", MrlLbl, 42, -8, 8, 1);
    udCpm = MakeEffect(gbTEC, "udCpm", "Cost Per Move", "CpmLbl", CpmLbl, 64, 0, 8, 1);
    udAtk = MakeEffect(gbTEC, "udAtk", "LOS Blk Pts", "AtkLbl", AtkLbl, 86, 0, 100, 5);
    udElv = MakeEffect(gbTEC, "udElv", "Elevation/AGL", "ElvLbl", ElvLbl, 108, -1, 4, 1);
    udCpm->setPosition(1);
    udElv->setPosition(1);
    MakeLabel(gbTEC, "", "Scenario Display Text", {8, 130, 130, 18});
    SymName = new QLineEdit(gbTEC);
    SymName->setObjectName("SymName");
    SymName->setMaxLength(20);
    platform::TakeOnlyWindows1252(SymName);
    SymName->setGeometry(140, 128, 168, 20);
    btnSavTECDefs = new QPushButton("Save To System TEC", gbTEC);
    btnSavTECDefs->setObjectName("btnSavTECDefs");
    btnSavTECDefs->setGeometry(8, 150, 145, 22);
    btnLoadTECDefs = new QPushButton("ReLoad System TEC", gbTEC);
    btnLoadTECDefs->setObjectName("btnLoadTECDefs");
    btnLoadTECDefs->setGeometry(160, 150, 148, 22);
    cbXTer = new QCheckBox("Delete Terrain", this);
    cbXTer->setObjectName("cbXTer");
    cbXTer->setToolTip("Remove all non Primary symbols from loc");
    cbXTer->setGeometry(8, 242, 162, 18);
    cbAllowDupes = new QCheckBox("Allow Duplicates in Loc", this);
    cbAllowDupes->setObjectName("cbAllowDupes");
    cbAllowDupes->setGeometry(8, 264, 162, 18);
    CheckBox1 = new QCheckBox("Hide Units", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(8, 286, 162, 18);
    btnDne = new QPushButton("Done", this);
    btnDne->setObjectName("btnDne");
    btnDne->setGeometry(8, 384, 80, 26);
}

void TCWRTerrain::connectHandlers() {
    connect(placePrimeCB, &QRadioButton::clicked, this, &TCWRTerrain::placePrimeCBClick);
    // The four types share one handler, because FillTerrainSymbolList reads the checked button
    // itself to tell them apart.
    for (QRadioButton* type : {placeSecCB, placeLineCB, placeTransCB, placeMiscCB}) {
        connect(type, &QRadioButton::clicked, this, &TCWRTerrain::placeSecCBClick);
    }
    // clicked is emitted for user clicks but not by setChecked, so code that changes the mode
    // itself has to see that the handler's work is done too.
    connect(cbCycleSyms, &QRadioButton::clicked, this, &TCWRTerrain::cbCycleSymsClick);
    connect(cbRandomSyms, &QRadioButton::clicked, this, &TCWRTerrain::cbRandomSymsClick);
    connect(cbSelectSyms, &QRadioButton::clicked, this, &TCWRTerrain::cbSelectSymsClick);
    connect(cbFillSyms, &QRadioButton::clicked, this, &TCWRTerrain::cbFillSymsClick);
    // Rows chosen by the user, with the mouse or the keys; the palette's own selections are made
    // with the list's signals blocked.
    connect(lbSyms, &QListWidget::currentRowChanged, this, &TCWRTerrain::lbSymsClick);
    connect(udElv, &platform::UpDown::clicked, this, &TCWRTerrain::udElvClick);
    connect(udCpm, &platform::UpDown::clicked, this, &TCWRTerrain::udCpmClick);
    connect(udDef, &platform::UpDown::clicked, this, &TCWRTerrain::udDefClick);
    connect(udMrl, &platform::UpDown::clicked, this, &TCWRTerrain::udMrlClick);
    connect(udAtk, &platform::UpDown::clicked, this, &TCWRTerrain::udAtkClick);
    connect(SymName, &QLineEdit::textChanged, this, &TCWRTerrain::SymNameChange);
    connect(btnSavTECDefs, &QPushButton::clicked, this, &TCWRTerrain::btnSavTECDefsClick);
    connect(btnLoadTECDefs, &QPushButton::clicked, this, &TCWRTerrain::btnLoadTECDefsClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TCWRTerrain::CheckBox1Click);
    connect(btnDne, &QPushButton::clicked, this, &TCWRTerrain::btnDneClick);
}

TMainForm* TCWRTerrain::mainForm() const {
    // Null when the palette has no parent or one of another class; callers must test it.
    return qobject_cast<TMainForm*>(parentWidget());
}

void TCWRTerrain::redrawMap() const {
    if (TMainForm* main = mainForm()) {
        main->RedrawMap();
    }
}

void TCWRTerrain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. The list and selection are still valid then and are left alone.
    if (event->spontaneous()) {
        return;
    }
    // Only the first showing is centred, so a palette the user has moved comes back where it was
    // left.
    if (!m_placed && parentWidget() != nullptr) {
        move(parentWidget()->geometry().center() - rect().center());
        m_placed = true;
    }
    FormShow();
}

// Brings the palette up to date with the loaded terrain set. The chart is lengthened and the
// display order sorted first, because the filling below walks that order and the display reads the
// chart.
void TCWRTerrain::FormShow() {
    LengthenTerrainDefs();
    SortTerrainDisplayOrder();
    cbXTer->setChecked(false);
    // The shared mode is taken again from the buttons, since FindCurrentSymbolRow depends on it.
    // With none of the three checked, the mode is 1, cycle.
    terrainPlaceMode = cbRandomSyms->isChecked()   ? 2
                       : cbSelectSyms->isChecked() ? 3
                       : cbFillSyms->isChecked()   ? 4
                                                   : 1;
    FillTerrainSymbolList();
    SelectTerrainSymbolRow(FindCurrentSymbolRow());
}

// QDialog's own reject only hides the dialog without a close event. Going through close() makes
// Escape run FormClose like the close box does.
void TCWRTerrain::reject() {
    close();
}

void TCWRTerrain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TCWRTerrain::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // After a normal close FormClose has already cleared the box, so the rest runs only when the
    // palette was hidden in some other way.
    if (event->spontaneous() || !CheckBox1->isChecked()) {
        return;
    }
    CheckBox1->setChecked(false);
    showUnits = 1;
    // Drawn once the command that hid the palette has finished with the battle.
    QTimer::singleShot(0, this, [this] { redrawMap(); });
}

// The box is cleared together with showUnits, so that the next showing starts with both in
// agreement, and the map is drawn after the units are switched on again.
void TCWRTerrain::FormClose() {
    CheckBox1->setChecked(false);
    showUnits = 1;
    if (TMainForm* main = mainForm()) {
        main->SetBattleActiveText();
        main->RedrawMap();
    } else {
        editorMode = 0;
    }
}

// Applies the checked type and mode to editorMode and the controls, then rebuilds the rows. It
// selects no symbol itself: each caller follows it with SelectTerrainSymbolRow.
void TCWRTerrain::FillTerrainSymbolList() {
    if (placeTransCB->isChecked()) {
        editorMode = 2;
        EnableTecControls(false);
    } else {
        EnableTecControls(true);
        // A control disabled on its own stays disabled when its group box is enabled again, so
        // these two must be switched back on after a visit to the primary type.
        udElv->setEnabled(true);
        udAtk->setEnabled(true);
        if (placePrimeCB->isChecked()) {
            // Primary terrain is the only type with editor mode 1. Its elevation and line-of-sight
            // values cannot be stepped, and ShowTerrainEffects holds the latter at 100.
            editorMode = 1;
            udElv->setEnabled(false);
            udAtk->setEnabled(false);
        } else {
            editorMode = 2;
        }
    }
    udMrl->setEnabled(placeMiscCB->isChecked());

    // Every mode is offered again before the restrictions of the new type are applied; otherwise
    // those of the previous type would remain.
    for (QRadioButton* mode : {cbSelectSyms, cbCycleSyms, cbRandomSyms, cbFillSyms}) {
        mode->setEnabled(true);
    }
    // Specialized symbols are placed one by one as selected, so the other three modes are closed
    // to them.
    if (placeMiscCB->isChecked()) {
        platform::SetCheckedAndRun(cbSelectSyms, true);
        for (QRadioButton* mode : {cbCycleSyms, cbRandomSyms, cbFillSyms}) {
            mode->setEnabled(false);
        }
    } else if (placeLineCB->isChecked() || placeTransCB->isChecked()) {
        cbRandomSyms->setEnabled(false);
        cbFillSyms->setEnabled(false);
        // Linear and transition symbols allow only Selected and Cycle. A choice of Random or Fill
        // left from another type falls back to Cycle, while Selected is kept.
        if (cbRandomSyms->isChecked() || cbFillSyms->isChecked()) {
            platform::SetCheckedAndRun(cbCycleSyms, true);
        }
    }

    std::string_view category = placePrimeCB->isChecked()   ? scenario::primaryTerrainCategory
                                : placeSecCB->isChecked()   ? scenario::secondaryTerrainCategory
                                : placeLineCB->isChecked()  ? scenario::linearTerrainCategory
                                : placeTransCB->isChecked() ? scenario::transitionCategory
                                                            : scenario::specializedTerrainCategory;
    // In Selected mode each variant gets a row of its own. The other modes pick the variant
    // themselves, so one row for each group's first variant is enough.
    bool everyVariant = cbSelectSyms->isChecked();
    // Clearing the list can change its current row, which would run lbSymsClick and alter the
    // current symbol while the rows are still being built.
    QSignalBlocker blocker(lbSyms);
    lbSyms->clear();
    paletteRowSymbols.clear();
    for (int symbol : terrainDisplayOrder) {
        if (!InTerrainSet(symbol)) {
            continue;
        }
        const std::string& name = TerrainName(symbol);
        if (scenario::NameHasCategory(name, category) &&
            (everyVariant || scenario::IsFirstVariantName(name))) {
            // The symbol and its list item are added in pairs, so row n of the list is always
            // paletteRowSymbols[n].
            paletteRowSymbols.push_back(symbol);
            lbSyms->addItem(PaletteName(symbol));
        }
    }
    lbSyms->setEnabled(!paletteRowSymbols.empty());
    if (paletteRowSymbols.empty()) {
        lbSyms->setCurrentRow(-1);
    }
    ShowPlaceTypeCaption();
}

// Gives row 0 when the current symbol is not listed, even for an empty list;
// SelectTerrainSymbolRow ignores that row if it does not exist.
int TCWRTerrain::FindCurrentSymbolRow() const {
    if (!InTerrainSet(CurrentTerrainSymbol)) {
        return 0;
    }
    const std::string& current = TerrainName(CurrentTerrainSymbol);
    for (std::size_t row = 0; row < paletteRowSymbols.size(); ++row) {
        int symbol = paletteRowSymbols[row];
        // With every variant listed the symbol itself must match. Otherwise only first variants
        // have rows, so when the current symbol is, say, the third variant, the row of its group
        // is found instead.
        bool match = terrainPlaceMode == 3
                         ? symbol == CurrentTerrainSymbol
                         : scenario::SameSymbolGroup(TerrainName(symbol), current);
        if (match) {
            return static_cast<int>(row);
        }
    }
    return 0;
}

// Makes the row's symbol current, for placement as well as for display. A row outside the list
// changes nothing.
void TCWRTerrain::SelectTerrainSymbolRow(int row) {
    if (row < 0 || row >= static_cast<int>(paletteRowSymbols.size())) {
        return;
    }
    CurrentTerrainSymbol = paletteRowSymbols[static_cast<std::size_t>(row)];
    {
        // The symbol is already current, so the list's signal would only bring lbSymsClick back
        // into this method.
        QSignalBlocker blocker(lbSyms);
        lbSyms->setCurrentRow(row);
    }
    ShowTerrainSymbol();
}

void TCWRTerrain::SetPlaceMode(int mode) {
    // Must be set before the search for the row, which compares by symbol in mode 3 and by group
    // in the others. Leaving mode 3 can thus replace the current variant with the first of its
    // group.
    terrainPlaceMode = mode;
    FillTerrainSymbolList();
    SelectTerrainSymbolRow(FindCurrentSymbolRow());
}

void TCWRTerrain::ShowTerrainSymbol() {
    int symbol = CurrentTerrainSymbol;
    if (!InTerrainSet(symbol)) {
        return;
    }
    {
        // The text shown is no edit of the author's: nothing is shared with the group.
        QSignalBlocker blocker(SymName);
        SetWholeText(SymName, platform::FromWindows1252(ChartEntry(symbol).displayText));
    }
    // The effects group is disabled for transitions, whose value labels keep the dashes set by
    // EnableTecControls.
    if (gbTEC->isEnabled()) {
        ShowTerrainEffects(symbol);
    }
    // Index 2 must be the same for the cell, its size, the sheet and the mask, since the cell's
    // position is valid only in its own sheet.
    const auto& cell = terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2];
    const scenario::CellSize& size = HexCellSize[2];
    Image1->setPixmap(MaskedSheetCell(terrainSymbolSet.sheets[2], terrainSymbolSet.masks[2],
                                      {cell.left, cell.top, size.width, size.height}, pictureWidth,
                                      pictureHeight));
}

void TCWRTerrain::ShowTerrainEffects(int symbol) {
    if (!InTerrainSet(symbol)) {
        return;
    }
    scenario::tecdefs_struct& entry = ChartEntry(symbol);
    if (IsPrimaryTerrainSymbol(symbol)) {
        // Written into the chart entry itself and not just shown, so merely displaying a primary
        // symbol sets its value to 100.
        entry.losBlocking = 100;
    }
    udDef->setPosition(entry.defenceModifier);
    udAtk->setPosition(entry.losBlocking);
    udMrl->setPosition(entry.moraleModifier);
    udCpm->setPosition(entry.moveCost);
    udElv->setPosition(entry.elevation);
    int e = entry.elevation;
    QString elevation;
    // For primary terrain the stored value counts levels of 5 m, with 1 as the ground: 3 is shown
    // as +10 m. For the other types the value is the height itself: 2 is shown as ~2 m and 4 as >3
    // m.
    if (placePrimeCB->isChecked()) {
        elevation = e == 1 ? QString("-") : "+" + QString::number((e - 1) * 5) + " m";
    } else {
        elevation = e == 0   ? QString("-")
                    : e < 0  ? QString("< Lvl")
                    : e <= 3 ? "~" + QString::number(e) + " m"
                             : QString(">3 m");
    }
    ElvLbl->setText(elevation);
    // A move cost of 0 is shown as X, unlike the other values, where 0 is a dash.
    CpmLbl->setText(entry.moveCost == 0 ? QString("X") : QString::number(entry.moveCost));
    DefLbl->setText(NumberOrDash(entry.defenceModifier));
    AtkLbl->setText(NumberOrDash(entry.losBlocking));
    MrlLbl->setText(NumberOrDash(entry.moraleModifier));
    SymNamPan->setText(PaletteName(symbol));
}

void TCWRTerrain::EnableTecControls(bool enabled) {
    gbTEC->setEnabled(enabled);
    // Enabling leaves the labels as they are; the selection that follows the filling writes the
    // values.
    if (!enabled) {
        for (QLabel* value : {DefLbl, MrlLbl, CpmLbl, AtkLbl, ElvLbl}) {
            value->setText("-");
        }
    }
}

void TCWRTerrain::ShowPlaceTypeCaption() {
    setWindowTitle(placePrimeCB->isChecked()   ? "Primary Terrain"
                   : placeSecCB->isChecked()   ? "Secondary Terrain"
                   : placeLineCB->isChecked()  ? "Place Linear Terrain"
                   : placeTransCB->isChecked() ? "Place Transitions"
                                               : "Place Specialized Terrain");
}

void TCWRTerrain::ShareTecWithSymbolGroup(int symbol) {
    if (!InTerrainSet(symbol)) {
        return;
    }
    // A copy and not a reference, because ChartEntry in the loop may lengthen the chart and move
    // its entries.
    const scenario::tecdefs_struct source = ChartEntry(symbol);
    const std::string& group = TerrainName(symbol);
    for (std::size_t i = 0; i < terrainSymbolSet.symbols.size(); ++i) {
        // The symbol is a member of its own group, so its entry is also written, with the values
        // it already has.
        if (scenario::SameSymbolGroup(terrainSymbolSet.symbols[i].name, group)) {
            ChartEntry(static_cast<int>(i)) = source;
        }
    }
}

void TCWRTerrain::placePrimeCBClick() {
    editorMode = 1;
    // "Delete Terrain" is not offered for the primary type, so a tick left from another type is
    // removed before the box is disabled.
    cbXTer->setChecked(false);
    cbXTer->setEnabled(false);
    FillTerrainSymbolList();
    // A new type starts at its first row, as the current symbol belongs to the category just left.
    SelectTerrainSymbolRow(0);
}

void TCWRTerrain::placeSecCBClick() {
    editorMode = 2;
    cbXTer->setEnabled(true);
    FillTerrainSymbolList();
    SelectTerrainSymbolRow(0);
}

void TCWRTerrain::cbCycleSymsClick() {
    SetPlaceMode(1);
}

void TCWRTerrain::cbRandomSymsClick() {
    SetPlaceMode(2);
}

void TCWRTerrain::cbSelectSymsClick() {
    SetPlaceMode(3);
}

void TCWRTerrain::cbFillSymsClick() {
    SetPlaceMode(4);
}

void TCWRTerrain::lbSymsClick(int row) {
    // The list reports -1 when it has no current row; the current symbol is then kept.
    if (row >= 0) {
        SelectTerrainSymbolRow(row);
    }
}

// Common part of the five up-down handlers, which name the chart field through a member pointer.
// Nothing happens while the effects group is disabled, as for transitions.
void TCWRTerrain::stepEffect(platform::UpDown* control, int scenario::tecdefs_struct::*field,
                             platform::UpDownButton button) {
    if (!gbTEC->isEnabled() || !InTerrainSet(CurrentTerrainSymbol)) {
        return;
    }
    int step = control->increment();
    ChartEntry(CurrentTerrainSymbol).*field +=
        button == platform::UpDownButton::Next ? step : -step;
    // Shown before it is shared, because showing a primary symbol also sets its losBlocking to
    // 100, and the group should receive the finished entry.
    ShowTerrainEffects(CurrentTerrainSymbol);
    ShareTecWithSymbolGroup(CurrentTerrainSymbol);
}

void TCWRTerrain::udElvClick(platform::UpDownButton button) {
    stepEffect(udElv, &scenario::tecdefs_struct::elevation, button);
}

void TCWRTerrain::udCpmClick(platform::UpDownButton button) {
    stepEffect(udCpm, &scenario::tecdefs_struct::moveCost, button);
}

void TCWRTerrain::udDefClick(platform::UpDownButton button) {
    stepEffect(udDef, &scenario::tecdefs_struct::defenceModifier, button);
}

void TCWRTerrain::udMrlClick(platform::UpDownButton button) {
    stepEffect(udMrl, &scenario::tecdefs_struct::moraleModifier, button);
}

void TCWRTerrain::udAtkClick(platform::UpDownButton button) {
    stepEffect(udAtk, &scenario::tecdefs_struct::losBlocking, button);
}

// Runs for the user's typing only, since ShowTerrainSymbol blocks the signal when it puts in
// another symbol's text. Each keystroke is stored and copied to the group at once.
void TCWRTerrain::SymNameChange() {
    if (!gbTEC->isEnabled() || !InTerrainSet(CurrentTerrainSymbol)) {
        return;
    }
    ChartEntry(CurrentTerrainSymbol).displayText = platform::ToWindows1252(SymName->text());
    ShareTecWithSymbolGroup(CurrentTerrainSymbol);
}

void TCWRTerrain::btnSavTECDefsClick() {
    SaveTecFile();
}

void TCWRTerrain::btnLoadTECDefsClick() {
    LoadTecFile();
}

void TCWRTerrain::CheckBox1Click() {
    // The box hides units while showUnits shows them, so the value is inverted.
    showUnits = CheckBox1->isChecked() ? 0 : 1;
    redrawMap();
}

void TCWRTerrain::btnDneClick() {
    // Reset before close(), so that the mode is already 0 when FormClose updates the main window
    // and redraws the map.
    editorMode = 0;
    close();
}

}  // namespace cwr
