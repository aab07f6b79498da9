/*
 * Builds a tool dialog that enlarges or shrinks one zoom level of the symbol set chosen by
 * editSet. Each time it is shown it refills the level list from the symbol sheets and caches the
 * three cell sizes in levelWidths and levelHeights. The size preview is worked out from that
 * cache, the selected row and the step control, without touching the sheets. A resize uses the
 * same row and step, then refills the list so that the cache matches the changed sheets, and
 * finally redraws the map through the constructor's callback.
 */
#include "symbol_editor/symbol_resize_dialog.h"

#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings_dialog.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_resize.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace cwr {

namespace {

const char* SizeWord() {
    return editSet == 1 ? " Cell Size: " : " Unit Size: ";
}

}  // namespace

TReSizeSyms::TReSizeSyms(QWidget* parent, std::function<void()> redrawMap)
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint), m_redrawMap(std::move(redrawMap)) {
    setObjectName("ReSizeSyms");
    setWindowTitle("Adjust Zoom Levels");
    setFixedSize(272, 308);
    GroupBox1 = new QGroupBox("Zoom Levels", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 8, 256, 90);
    LevelBox = new QListWidget(GroupBox1);
    LevelBox->setObjectName("LevelBox");
    LevelBox->setGeometry(8, 18, 240, 64);
    GroupBox3 = new QGroupBox("ReSize Level", this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox3->setGeometry(8, 104, 256, 120);
    lblSze = new QLabel("Zoom Level -", GroupBox3);
    lblSze->setObjectName("lblSze");
    lblSze->setGeometry(8, 18, 240, 16);
    rbInc = new QRadioButton("Increase by:", GroupBox3);
    rbInc->setObjectName("rbInc");
    rbInc->setGeometry(8, 40, 110, 21);
    rbInc->setChecked(true);
    rbDec = new QRadioButton("Decrease by:", GroupBox3);
    rbDec->setObjectName("rbDec");
    rbDec->setGeometry(8, 64, 110, 21);
    meWd = new QLineEdit("0", GroupBox3);
    meWd->setObjectName("meWd");
    // Three characters are enough for 100, the top of the range given to udSze below.
    meWd->setMaxLength(3);
    meWd->setGeometry(130, 52, 40, 21);
    udSze = new platform::UpDown(GroupBox3, Qt::Horizontal);
    udSze->setObjectName("udSze");
    udSze->setGeometry(170, 52, 32, 21);
    udSze->setRange(0, 100);
    udSze->setIncrement(5);
    udSze->setAssociate(meWd);
    btnReSze = new QPushButton("Resize Level", GroupBox3);
    btnReSze->setObjectName("btnReSze");
    btnReSze->setGeometry(8, 90, 100, 25);
    Label4 = new QLabel("Progress:", this);
    Label4->setObjectName("Label4");
    Label4->setGeometry(8, 232, 256, 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 250, 256, 17);
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(189, 276, 75, 25);

    // Connected after all controls exist, because UpdateResizeLabel reads LevelBox, rbInc, udSze
    // and lblSze.
    connect(meWd, &QLineEdit::textChanged, this, &TReSizeSyms::UpdateResizeLabel);
    connect(rbInc, &QRadioButton::clicked, this, &TReSizeSyms::UpdateResizeLabel);
    connect(rbDec, &QRadioButton::clicked, this, &TReSizeSyms::UpdateResizeLabel);
    connect(LevelBox, &QListWidget::itemClicked, this, &TReSizeSyms::LevelBoxClick);
    connect(btnReSze, &QPushButton::clicked, this, &TReSizeSyms::btnReSzeClick);
    connect(btnOk, &QPushButton::clicked, this, &TReSizeSyms::btnOkClick);
}

void TReSizeSyms::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TReSizeSyms::FormActivate() {
    Label4->setText("Progress:-");
    ProgressBar1->setValue(0);
    FillZoomLevelList();
    udSze->setPosition(0);
    // Called explicitly because setting the step to 0 changes no text when the field already shows
    // 0, so textChanged cannot be relied on here.
    UpdateResizeLabel();
}

// Symbol 0 stands for the whole level. Without a valid, non-empty set the list stays empty and the
// cached sizes keep their old values; UpdateResizeLabel does not read them then, because no row is
// current.
void TReSizeSyms::FillZoomLevelList() {
    LevelBox->clear();
    if (!IsSymbolSetKind(editSet) || SymbolCount(editSet) == 0) {
        return;
    }
    for (int z = 0; z < 3; ++z) {
        CellRect c = GetSymbolCellRect(editSet, z, 0);
        // The rectangle's right and bottom edges belong to the cell, hence the + 1: left 0 and
        // right 14 give a width of 15.
        int w = c.right - c.left + 1;
        int h = c.bottom - c.top + 1;
        levelWidths[static_cast<std::size_t>(z)] = w;
        levelHeights[static_cast<std::size_t>(z)] = h;
        LevelBox->addItem(QString("Zoom Level %1%2%3x%4").arg(z + 1).arg(SizeWord()).arg(w).arg(h));
    }
    // Selecting a row in code emits no itemClicked, so this neither changes ZoomLevel nor redraws
    // the map.
    LevelBox->setCurrentRow(0);
}

void TReSizeSyms::UpdateResizeLabel() {
    int level = LevelBox->currentRow();
    // An empty list reports row -1; the upper bound keeps the index inside the three-element
    // caches.
    if (level < 0 || level > 2) {
        lblSze->setText("Zoom Level -");
        return;
    }
    bool increase = rbInc->isChecked();
    int step = UpDownValue(*udSze);
    std::size_t z = static_cast<std::size_t>(level);
    lblSze->setText(QString("Zoom Level %1%2%3x%4")
                        .arg(level + 1)
                        .arg(SizeWord())
                        .arg(ComputeResizedLength(increase, step, levelWidths[z]))
                        .arg(ComputeResizedLength(increase, step, levelHeights[z])));
}

void TReSizeSyms::LevelBoxClick() {
    // A click also switches the map to the chosen level, but only when there are hexes to draw.
    if (hexCount != 0 && LevelBox->currentRow() >= 0) {
        ZoomLevel = LevelBox->currentRow();
        m_redrawMap();
    }
    UpdateResizeLabel();
}

void TReSizeSyms::btnReSzeClick() {
    int level = LevelBox->currentRow();
    if (level < 0) {
        return;
    }
    // Tested before the label, cursor or sheets are touched, so a refused size leaves the level as
    // it was.
    if (!ResizedLevelLoads(rbInc->isChecked(), UpDownValue(*udSze), level, editSet)) {
        ShowSheetLimitRefusal();
        return;
    }
    Label4->setText(editSet == 1 ? "Terrain Symbols" : "Unit Symbols");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ResizeSymbolLevel(rbInc->isChecked(), UpDownValue(*udSze), level, editSet,
                          [this](int done, int total) {
                              // At least 1, because a range of 0 to 0 turns a QProgressBar into an
                              // endless busy indicator.
                              ProgressBar1->setRange(0, std::max(1, total));
                              ProgressBar1->setValue(done);
                          });
    } catch (...) {
        // Qt keeps override cursors on an application-wide stack, so the wait cursor must be
        // popped before the exception travels on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    Label4->setText("Progress: Done");
    ProgressBar1->setValue(0);
    FillZoomLevelList();
    // The refill selected row 0, so the resized level is selected again. The step is left in
    // place, and the label therefore previews a further resize starting from the new size.
    LevelBox->setCurrentRow(level);
    UpdateResizeLabel();
    m_redrawMap();
}

void TReSizeSyms::btnOkClick() {
    done(1);
}

}  // namespace cwr
