/*
 * Lets the user pick one terrain symbol for each side's reinforcement hexes. Each showing refills
 * the symbol list and takes the starting choices from MarkerSymbolTable; the radio buttons switch
 * which side the list and preview stand for. Clicks in the list change only the dialog's own
 * m_chosen and m_picked. Done copies the picked symbols to the table and to the hexes of late
 * units, so closing the dialog another way leaves the battle as it was.
 */
#include "editor_window/reinforcement_markers.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/text_convert.h"
#include "platform/qt/checked.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace cwr {

std::string StripCategoryCode(const std::string& name) {
    return scenario::SymbolDisplayName(name);
}

TSelectHxMrk::TSelectHxMrk(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TSelectHxMrk");
    setWindowTitle("Reinforcement Location Marker");
    setFixedSize(500, 384);
    setWindowOpacity(225.0 / 255.0);

    Label1 = DialogLabel(this, "Label1", "Reinforcement Location Marker", {10, 8, 480, 22});
    lbSyms = new QListWidget(this);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(10, 40, 220, 290);
    Image1 = DialogPicture(this, "Image1", {250, 40, 95, 65});
    Image1->setScaledContents(false);
    SymNamPan = DialogLabel(this, "SymNamPan", "", {250, 110, 240, 20});
    WestReinf = DialogRadio(this, "WestReinf", "Western Reinforcement", {250, 150, 240, 20});
    EastReinf = DialogRadio(this, "EastReinf", "Eastern Reinforcement", {250, 176, 240, 20});
    OkBtn = DialogButton(this, "OkBtn", "Done", {400, 344, 90, 28});

    connect(WestReinf, &QRadioButton::clicked, this, &TSelectHxMrk::WestReinfClick);
    connect(EastReinf, &QRadioButton::clicked, this, &TSelectHxMrk::EastReinfClick);
    // itemClicked comes from a mouse click, not from setCurrentRow, so showing a side's row does
    // not mark it as picked.
    connect(lbSyms, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbSymsClick(lbSyms->row(item)); });
    connect(OkBtn, &QPushButton::clicked, this, &TSelectHxMrk::OkBtnClick);
}

TSelectHxMrk::~TSelectHxMrk() = default;

void TSelectHxMrk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // refilling then would throw away the choices made so far.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

void TSelectHxMrk::FormActivate() {
    OkBtn->setVisible(true);
    WestReinf->setText(FromWindows1252(factionName[0]) + " Reinforcment Loc");
    EastReinf->setText(FromWindows1252(factionName[1]) + " Reinforcment Loc");
    lbSyms->clear();
    markerRows = TerrainSymbolsOfCategory("10");
    for (int symbol : markerRows) {
        lbSyms->addItem(FromWindows1252(
            StripCategoryCode(terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].name)));
    }
    // Kinds 5 and 6 are the West and East entries of the table; kind - 5 gives their slot, 0 or 1,
    // in m_chosen and m_picked.
    m_chosen = {MarkerSymbolTable[5], MarkerSymbolTable[6]};
    m_picked = {false, false};
    platform::SetCheckedAndRun(WestReinf, true);
    chooseKind(5);
}

void TSelectHxMrk::chooseKind(int kind) {
    markerKind = kind;
    FindMarkerInList(m_chosen[static_cast<std::size_t>(kind - 5)]);
    SelectCurrentMarker();
}

void TSelectHxMrk::WestReinfClick() {
    chooseKind(5);
}

void TSelectHxMrk::EastReinfClick() {
    chooseKind(6);
}

// A symbol that is not listed leaves the row at -1 but stays the current symbol, so the list shows
// no selection while the preview can still draw it.
void TSelectHxMrk::FindMarkerInList(int symbol) {
    currentMarkerRow = -1;
    currentMarkerSymbol = symbol;
    for (std::size_t i = 0; i < markerRows.size(); ++i) {
        if (markerRows[i] == symbol) {
            currentMarkerRow = static_cast<int>(i);
            return;
        }
    }
}

void TSelectHxMrk::SelectCurrentMarker() {
    lbSyms->setCurrentRow(currentMarkerRow < lbSyms->count() ? currentMarkerRow : -1);
    DrawMarkerPreview();
}

void TSelectHxMrk::DrawMarkerPreview() {
    // An index outside the loaded set gives an empty name and asks for the picture of symbol -1.
    const bool known = currentMarkerSymbol >= 0 &&
                       currentMarkerSymbol < static_cast<int>(terrainSymbolSet.symbols.size());
    SymNamPan->setText(
        known ? FromWindows1252(StripCategoryCode(
                    terrainSymbolSet.symbols[static_cast<std::size_t>(currentMarkerSymbol)].name))
              : QString());
    ShowPicture(Image1, TerrainSymbolOnBrown(known ? currentMarkerSymbol : -1, 95, 65));
}

void TSelectHxMrk::lbSymsClick(int row) {
    if (row < 0 || row >= static_cast<int>(markerRows.size())) {
        return;
    }
    currentMarkerRow = row;
    currentMarkerSymbol = markerRows[static_cast<std::size_t>(row)];
    DrawMarkerPreview();
    m_chosen[static_cast<std::size_t>(markerKind - 5)] = currentMarkerSymbol;
    m_picked[static_cast<std::size_t>(markerKind - 5)] = true;
}

void TSelectHxMrk::OkBtnClick() {
    bool changed = false;
    for (int kind : {5, 6}) {
        // A side whose list was not clicked is skipped, so its hexes keep their markers even where
        // they differ from the table.
        if (!m_picked[static_cast<std::size_t>(kind - 5)]) {
            continue;
        }
        const int symbol = m_chosen[static_cast<std::size_t>(kind - 5)];
        int& entry = MarkerSymbolTable[static_cast<std::size_t>(kind)];
        // The comparison has to come before the write. If the table holds 12 and 12 is picked
        // again, this line finds no change, but a late unit's hex holding 7 still counts as one
        // below.
        changed = changed || entry != symbol;
        entry = symbol;
        const int side = kind == 5 ? 1 : 2;
        for (const unit_struct& unit : unitList) {
            if (unit.side == side && unit.activationTurn > 1) {
                int& marker =
                    hexList.at(static_cast<std::size_t>(unit.hexIndex)).reinforcementMarker;
                changed = changed || marker != symbol;
                marker = symbol;
            }
        }
    }
    // An OK that changed nothing leaves the battle unmodified.
    if (changed) {
        SetScenarioModified(1);
    }
    accept();
}

}  // namespace cwr
