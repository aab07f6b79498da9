/*
 * Lets the user pick a picture file, lay a grid over it and import the grid's cells as unit
 * symbols. The grid is kept in sheet pixels; the edits write to it, and each change recomputes its
 * extent and redraws the preview, which may lower the column and row counts and write them back to
 * the edits. Zoom and colours affect only the preview, as the import reads the untouched sheet.
 * Until a sheet is selected the controls are disabled and redrawing does nothing.
 */
#include "symbol_editor/sheet_import_dialog.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_utilities.h"
#include "scenario/editor_utilities_bitmap.h"
#include "scenario/editor_services.h"
#include "scenario/file_dialogs.h"
#include "symbol_editor/paint_tools.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/sheet_engine.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace cwr {

namespace {

// Fills both picture boxes while the window waits for a sheet.
constexpr platform::Colour grey = 0x808080;

// Hands the edit back through the reference and returns its up-down. The range set here is also
// the one editValue holds typed numbers to, so both ways of entering a number share the same
// limits.
platform::UpDown* AddField(QWidget* parent, const char* caption, const char* editName,
                           QLineEdit*& edit, const char* upDownName, int x, int y, int min,
                           int max) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y + 3, 56, 16);
    edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    edit->setGeometry(x + 56, y, 50, 21);
    auto* upDown = new platform::UpDown(parent, Qt::Horizontal);
    upDown->setObjectName(upDownName);
    upDown->setGeometry(x + 106, y, 32, 21);
    upDown->setRange(min, max);
    upDown->setAssociate(edit);
    return upDown;
}

QGroupBox* AddGroup(QWidget* parent, const char* name, const char* caption, int y) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(0, y, 256, 66);
    return box;
}

// Truncates toward zero: 25 at zoom 0.5 gives 12. Positions and sizes truncated separately can
// therefore add up to a pixel less than their zoomed sum.
int Zoomed(int value, float zoom) {
    return static_cast<int>(static_cast<float>(value) * zoom);
}

// The dot is kept, so "a.bmp" gives ".BMP"; a name without an extension gives an empty text. The
// lambda takes unsigned char because toupper is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
std::string UpperExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

}  // namespace

// The widgets belong to their Qt parents and need no deleting here. Signals are connected only
// after every widget exists, so that setting up the fields runs no handler, and FormCreate comes
// last because it paints the two colour swatches.
TYrkImportImgSheet::TYrkImportImgSheet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("YrkImportImgSheet");
    setWindowTitle("Import Symbol Sheet");
    resize(880, 560);
    imgSheet = new PictureBox(this);
    imgSheet->setObjectName("imgSheet");
    imgSheet->setGeometry(8, 8, 600, 544);
    symImg = new PictureBox(this);
    symImg->setObjectName("symImg");
    symImg->setGeometry(620, 8, 200, 200);
    pnlControls = new QFrame(this);
    pnlControls->setObjectName("pnlControls");
    pnlControls->setGeometry(616, 216, 260, 300);
    // The cell's size, where the grid starts and how many cells it has, each in its own group.
    QGroupBox* sizeBox = AddGroup(pnlControls, "GroupBox1", "Symbol Size", 0);
    udSymWd = AddField(sizeBox, "Width", "edtSymWd", edtSymWd, "udSymWd", 6, 16, 5, 320);
    udSymHt = AddField(sizeBox, "Height", "edtSymHt", edtSymHt, "udSymHt", 6, 40, 5, 320);
    QGroupBox* startBox = AddGroup(pnlControls, "GroupBox2", "Symbol Start", 68);
    udRegionX = AddField(startBox, "Left", "edtRegionX", edtRegionX, "udRegionX", 6, 16, 0, 64000);
    udRegionY = AddField(startBox, "Top", "edtRegionY", edtRegionY, "udRegionY", 6, 40, 0, 64000);
    QGroupBox* gridBox = AddGroup(pnlControls, "GroupBox3", "Import Grid", 136);
    udGrdCols =
        AddField(gridBox, "Columns", "edtGrdCols", edtGrdCols, "udGrdCols", 6, 16, 1, 64000);
    udGrdRows = AddField(gridBox, "Rows", "edtGrdRows", edtGrdRows, "udGrdRows", 6, 40, 1, 64000);
    symBoxImg = new PictureBox(sizeBox);
    symBoxImg->setObjectName("symBoxImg");
    symBoxImg->setGeometry(196, 18, 40, 18);
    regBoxImg = new PictureBox(gridBox);
    regBoxImg->setObjectName("regBoxImg");
    regBoxImg->setGeometry(196, 18, 40, 18);
    cbGrid = new QCheckBox("Show Grid", pnlControls);
    cbGrid->setObjectName("cbGrid");
    cbGrid->setGeometry(4, 206, 120, 21);
    cbXTrns = new QCheckBox("Make Transparent", pnlControls);
    cbXTrns->setObjectName("cbXTrns");
    cbXTrns->setGeometry(124, 206, 130, 21);
    auto* baseLabel = new QLabel("Import Sym Base Name", pnlControls);
    baseLabel->setGeometry(4, 232, 200, 16);
    Edit1 = new QLineEdit("Import Sym", pnlControls);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(4, 250, 180, 21);
    platform::TakeOnlyWindows1252(Edit1);
    btnZmIn = new QPushButton("+", pnlControls);
    btnZmIn->setObjectName("btnZmIn");
    btnZmIn->setGeometry(190, 248, 30, 25);
    btnZmOut = new QPushButton("-", pnlControls);
    btnZmOut->setObjectName("btnZmOut");
    btnZmOut->setGeometry(224, 248, 30, 25);
    btnImport = new QPushButton("Import Symbols", this);
    btnImport->setObjectName("btnImport");
    btnImport->setGeometry(616, 524, 108, 25);
    Button2 = new QPushButton("Select Sheet", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(728, 524, 84, 25);
    Button3 = new QPushButton("Done", this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(816, 524, 58, 25);

    connect(Button2, &QPushButton::clicked, this, &TYrkImportImgSheet::Button2Click);
    connect(edtSymWd, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtSymWdChange);
    connect(edtSymHt, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtSymHtChange);
    connect(edtRegionX, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtRegionXChange);
    connect(edtRegionY, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtRegionYChange);
    connect(edtGrdCols, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtGrdColsChange);
    connect(edtGrdRows, &QLineEdit::textChanged, this, &TYrkImportImgSheet::edtGrdRowsChange);
    connect(symBoxImg, &PictureBox::pressed, this, [this] { symBoxImgClick(); });
    connect(regBoxImg, &PictureBox::pressed, this, [this] { regBoxImgClick(); });
    connect(cbGrid, &QCheckBox::clicked, this, &TYrkImportImgSheet::cbGridClick);
    // Shares the grid box's handler, which only redraws. The preview does not depend on this box;
    // its state is read when the import starts.
    connect(cbXTrns, &QCheckBox::clicked, this, &TYrkImportImgSheet::cbGridClick);
    connect(btnZmIn, &QPushButton::clicked, this, &TYrkImportImgSheet::btnZmInClick);
    connect(btnZmOut, &QPushButton::clicked, this, &TYrkImportImgSheet::btnZmOutClick);
    connect(btnImport, &QPushButton::clicked, this, &TYrkImportImgSheet::btnImportClick);
    connect(Button3, &QPushButton::clicked, this, &TYrkImportImgSheet::Button3Click);
    FormCreate();
}

void TYrkImportImgSheet::FormCreate() {
    sheet.reset();
    cellBoxColour = 0x0000FF;
    gridColour = 0x0000FF;
    symBoxImg->fillColour(cellBoxColour);
    regBoxImg->fillColour(gridColour);
}

// Runs at every show event, so a window shown again has its controls disabled until a sheet is
// selected. FormShow leaves sheet, grid and zoom as they were.
void TYrkImportImgSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TYrkImportImgSheet::FormShow() {
    imgSheet->fillColour(grey);
    symImg->fillColour(grey);
    pnlControls->setEnabled(false);
    btnImport->setEnabled(false);
}

// Writes the grid to the six fields with the edits' signals blocked. Otherwise the first field set
// would run its handler, which redraws and can clamp the grid and come back here while the other
// fields still show old numbers.
void TYrkImportImgSheet::showGridValues() {
    const QSignalBlocker blocks[] = {QSignalBlocker(edtSymWd),   QSignalBlocker(edtSymHt),
                                     QSignalBlocker(edtRegionX), QSignalBlocker(edtRegionY),
                                     QSignalBlocker(edtGrdCols), QSignalBlocker(edtGrdRows)};
    udSymWd->setPosition(grid.cellWidth);
    udSymHt->setPosition(grid.cellHeight);
    udRegionX->setPosition(grid.startX);
    udRegionY->setPosition(grid.startY);
    udGrdCols->setPosition(grid.columns);
    udGrdRows->setPosition(grid.rows);
}

void TYrkImportImgSheet::Button2Click() {
    std::string path = RunOpenFileDialog(60);
    std::error_code error;
    // With the error code, exists reports a path it cannot examine as false instead of throwing,
    // so such a path ends the step just as a cancelled dialog does.
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return;
    }
    platform::Raster picture;
    std::string ext = UpperExtension(path);
    // Stays true for other extensions, ".JPEG" among them: the picture is then empty but still
    // counts as a selected sheet.
    bool loaded = true;
    if (ext == ".BMP") {
        loaded = platform::LoadBmp(path, picture);
    } else if (ext == ".JPG") {
        loaded = platform::LoadJpeg(path, picture);
    } else if (ext == ".PNG") {
        loaded = platform::LoadPng(path, picture);
    }
    // Thrown before any member is assigned, so the former sheet, grid and zoom remain.
    if (!loaded) {
        throw std::runtime_error("\"" + platform::BareFileName(path).value_or(path) +
                                 "\" is not a valid picture file.");
    }
    sheet = std::move(picture);
    previewZoom = 1.0f;
    // Each new sheet starts with one 100 x 100 cell at the top left. The fields are filled
    // explicitly because clamping rewrites them only when a count changes, which cannot happen
    // with a single cell.
    grid = ImportGrid{};
    UpdateGridExtent();
    showGridValues();
    RefreshSheetPreview();
    pnlControls->setEnabled(true);
    btnImport->setEnabled(true);
}

// The length limit keeps stoll from overflowing. In the width field "500" gives 320 and "3" gives
// 5, while a number of more than 12 characters gives the fallback, not the maximum. The edit's
// text is left alone.
int TYrkImportImgSheet::editValue(QLineEdit* edit, const platform::UpDown* upDown, int fallback) {
    std::string text = edit->text().toStdString();
    long long value = fallback;
    if (IsIntegerText(text) && text.size() <= 12) {
        value = std::stoll(text);
    }
    return static_cast<int>(std::clamp<long long>(value, upDown->min(), upDown->max()));
}

// The extent comes first because DrawSheetGrid reads it, and clamping renews it only when it
// lowers a count.
void TYrkImportImgSheet::editChanged() {
    UpdateGridExtent();
    RefreshSheetPreview();
}

// The fallback equals the range's minimum here, as in the five handlers below. A wider cell can
// cost columns that narrowing does not bring back: on a sheet 400 wide, four columns of 100 become
// two at width 150 and stay two at 100 again.
void TYrkImportImgSheet::edtSymWdChange() {
    grid.cellWidth = editValue(edtSymWd, udSymWd, 5);
    editChanged();
}

void TYrkImportImgSheet::edtSymHtChange() {
    grid.cellHeight = editValue(edtSymHt, udSymHt, 5);
    editChanged();
}

// Moving the start right can also drop columns. As one column always remains, a start beyond the
// sheet's edge is accepted.
void TYrkImportImgSheet::edtRegionXChange() {
    grid.startX = editValue(edtRegionX, udRegionX, 0);
    editChanged();
}

void TYrkImportImgSheet::edtRegionYChange() {
    grid.startY = editValue(edtRegionY, udRegionY, 0);
    editChanged();
}

// A count too large for the sheet is lowered during the redraw and written back to the field: 9
// becomes 3 for cells of 100 on a sheet 350 wide.
void TYrkImportImgSheet::edtGrdColsChange() {
    grid.columns = editValue(edtGrdCols, udGrdCols, 1);
    editChanged();
}

void TYrkImportImgSheet::edtGrdRowsChange() {
    grid.rows = editValue(edtGrdRows, udGrdRows, 1);
    editChanged();
}

// The reference is to the member the drawing methods read, so the redraw already uses the new
// colour. A cancelled choice leaves colour, swatch and preview as they were.
bool TYrkImportImgSheet::askColour(platform::Colour& colour, PictureBox* swatch) {
    std::optional<platform::Colour> chosen = AskColour(this, colour);
    if (!chosen) {
        return false;
    }
    colour = *chosen;
    swatch->fillColour(colour);
    RefreshSheetPreview();
    return true;
}

void TYrkImportImgSheet::symBoxImgClick() {
    askColour(cellBoxColour, symBoxImg);
}

void TYrkImportImgSheet::regBoxImgClick() {
    askColour(gridColour, regBoxImg);
}

void TYrkImportImgSheet::cbGridClick() {
    RefreshSheetPreview();
}

void TYrkImportImgSheet::btnZmInClick() {
    previewZoom = PreviewZoomIn(previewZoom);
    RefreshSheetPreview();
}

void TYrkImportImgSheet::btnZmOutClick() {
    previewZoom = PreviewZoomOut(previewZoom);
    RefreshSheetPreview();
}

// Must run after each change of the grid, since the two edges are stored copies. They lie one past
// the last pixel and are in sheet pixels, not zoomed.
void TYrkImportImgSheet::UpdateGridExtent() {
    gridRight = grid.right();
    gridBottom = grid.bottom();
}

// Needs a selected sheet. The cwr:: is required because this method's name hides the free
// function. The fields are rewritten only when a count fell, which leaves a number being typed
// alone otherwise.
void TYrkImportImgSheet::ClampGridToSheet() {
    int columns = grid.columns;
    int rows = grid.rows;
    cwr::ClampGridToSheet(grid, sheet->width(), sheet->height());
    if (grid.columns != columns || grid.rows != rows) {
        UpdateGridExtent();
        showGridValues();
    }
}

// Marks the grid's first cell, the one symImg shows enlarged.
void TYrkImportImgSheet::DrawCellBox() {
    int x = Zoomed(grid.startX, previewZoom);
    int y = Zoomed(grid.startY, previewZoom);
    DrawRectangleShape(preview, Pen{cellBoxColour, 1, 0}, Brush{cellBoxColour, 2}, x, y,
                       x + Zoomed(grid.cellWidth, previewZoom),
                       y + Zoomed(grid.cellHeight, previewZoom));
}

// The outline is drawn in any case, the inner lines only with the box checked. The outline's right
// and bottom come from the stored extent, so that must match the grid by now.
void TYrkImportImgSheet::DrawSheetGrid() {
    int x = Zoomed(grid.startX, previewZoom);
    int y = Zoomed(grid.startY, previewZoom);
    DrawRectangleShape(preview, Pen{gridColour, 1, 0}, Brush{gridColour, 1}, x, y,
                       Zoomed(gridRight, previewZoom), Zoomed(gridBottom, previewZoom));
    if (!cbGrid->isChecked()) {
        return;
    }
    float across = static_cast<float>(grid.columns * grid.cellWidth) * previewZoom;
    float down = static_cast<float>(grid.rows * grid.cellHeight) * previewZoom;
    // Each offset is multiplied out before zooming and truncating, so rounding does not build up:
    // cells of 25 at zoom 0.5 put lines at 0, 12, 25 and 37, not at multiples of 12. The grid's
    // far edges come from the outline alone.
    for (int r = 0; r < grid.rows; ++r) {
        int lineY = y + static_cast<int>(static_cast<float>(r * grid.cellHeight) * previewZoom);
        platform::DrawLine(preview, x, lineY, x + static_cast<int>(across), lineY, gridColour);
    }
    for (int c = 0; c < grid.columns; ++c) {
        int lineX = x + static_cast<int>(static_cast<float>(c * grid.cellWidth) * previewZoom);
        platform::DrawLine(preview, lineX, y, lineX, y + static_cast<int>(down), gridColour);
    }
}

// Starts from a fresh copy of the sheet each time, so earlier markings vanish and none reach the
// pixels an import reads. Clamping has to precede the drawing, which uses the counts and the
// extent.
void TYrkImportImgSheet::RefreshSheetPreview() {
    if (!sheet) {
        return;
    }
    preview = platform::Raster();
    StretchBitmapInto(*sheet, preview, Zoomed(sheet->width(), previewZoom),
                      Zoomed(sheet->height(), previewZoom), true);
    ClampGridToSheet();
    DrawCellBox();
    DrawSheetGrid();
    imgSheet->showRaster(preview);
    platform::Raster cell(grid.cellWidth, grid.cellHeight, 0);
    platform::CopyRect(cell, 0, 0, *sheet,
                       platform::Rect{grid.startX, grid.startY, grid.cellWidth, grid.cellHeight});
    platform::Raster shown;
    // The cell is stretched to the whole 200 x 200 box whatever its proportions, so a 100 x 50
    // cell looks twice as tall as it is.
    StretchBitmapInto(cell, shown, 200, 200, false);
    symImg->showRaster(shown);
}

// Tests the limits ImportSheetCells would throw for, so the user gets a message instead of an
// exception. The window stays open afterwards; a further import numbers its symbols from 1 again,
// under the same names unless the base name is changed.
void TYrkImportImgSheet::btnImportClick() {
    if (!sheet) {
        return;
    }
    // Widened first because 64000 x 64000, the most the fields allow, exceeds an int.
    if (static_cast<long long>(grid.columns) * grid.rows > maxImportedCells) {
        ShowMessageBox("Import Symbol Sheet",
                       "At most " + std::to_string(maxImportedCells) +
                           " cells can be imported at once: choose larger cells or fewer rows "
                           "and columns.",
                       1);
        return;
    }
    if (!SheetCellsFitTheSet(grid)) {
        ShowSheetLimitRefusal();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int k = 0;
    try {
        k = ImportSheetCells(*sheet, grid, platform::ToWindows1252(Edit1->text()),
                             cbXTrns->isChecked());
    } catch (...) {
        // Override cursors are stacked in Qt, so each one set needs its own restore, on this path
        // as well; without it the wait cursor would outlast the failed import.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // k counts grid cells: for 20 cells the message says 20, though the set gains 40 symbols with
    // the companions.
    Services().showInformation(std::to_string(k) +
                               " symbols imported into the current symbol set.");
}

// Nothing is left to save here, as each import writes the set's files itself.
void TYrkImportImgSheet::Button3Click() {
    accept();
}

}  // namespace cwr
