// The symbol editor's image and magnified view: buffers, undo, zoom levels, flips, scaling, the
// symbol text, the settings and pictures from outside.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_utilities_bitmap.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings_dialog.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "symbol_editor/symbol_editor_state.h"

#include <QAction>
#include <QClipboard>
#include <QFontDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace cwr {

namespace {

constexpr platform::Colour silver = 0xC0C0C0;

// The kind is tested first, so the count is asked only for a value of editSet that names a symbol
// set.
bool EditedSetHasSymbols() {
    return IsSymbolSetKind(editSet) && SymbolCount(editSet) > 0;
}

// The buffer of the zoom level being edited. A negative editZoom becomes a huge index in the cast,
// so at() throws for it just as it does for one past the end. Callers that can meet such a value
// check the range first.
platform::Raster& CurrentBuffer() {
    return workingBuffers.at(static_cast<std::size_t>(editZoom));
}

// One level with pixels is enough for true, so the answer says nothing about the level editZoom
// points at.
bool HasWorkingBuffers() {
    for (const platform::Raster& b : workingBuffers) {
        if (!b.empty()) {
            return true;
        }
    }
    return false;
}

// The text drawn with the font in one colour on another, the size of the text.
platform::Raster TextPicture(const QString& text, const QFont& font, platform::Colour ink,
                             platform::Colour ground) {
    QFontMetrics metrics(font);
    // Text without any advance width still gets a picture one pixel wide, so the painter has
    // something to draw on.
    platform::Raster picture(std::max(1, metrics.horizontalAdvance(text)),
                             std::max(1, metrics.height()), ground);
    // The painter draws on image but picture is what is returned, so this depends on image working
    // on picture's own pixels.
    QImage image = ImageOfRaster(picture);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(platform::ToQtArgb(ink)));
    // Qt takes y as the baseline, so the ascent puts the top of the letters at row 0.
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    ClearAlphaBytes(picture);
    return picture;
}

}  // namespace

void TYrkSymEditor::setImage(const platform::Raster& picture) {
    m_image = picture;
}

// The panel stays at least 1 by 1 when the image is empty.
void TYrkSymEditor::showImage() {
    SymPnlImg->resize(std::max(1, m_image.width()), std::max(1, m_image.height()));
    SymPnlImg->showRaster(m_image);
}

// Edits live in m_image until this copies them into the buffer of the current level. It has to run
// before editZoom changes, because CurrentBuffer follows editZoom and the pixels would land in
// another level.
void TYrkSymEditor::CommitCanvasToBuffer() {
    if (editZoom < 0 || editZoom > 2) {
        return;
    }
    platform::Raster& buffer = CurrentBuffer();
    platform::CopyRect(buffer, 0, 0, m_image,
                       platform::Rect{0, 0, buffer.width(), buffer.height()});
}

void TYrkSymEditor::showCurrentBuffer() {
    ShowBitmapInPreview(CurrentBuffer());
}

// Besides setting the menu, this loads the current buffer into the canvas and so overwrites
// m_image. Edits not yet committed with CommitCanvasToBuffer are lost, which is why the flip,
// scale and zoom handlers commit first. An editZoom out of range falls back to 0 before the buffer
// is fetched.
void TYrkSymEditor::UpdateEditMenu() {
    if (!HasWorkingBuffers()) {
        EditMenu->setEnabled(false);
        return;
    }
    SE_EditMapSyms->setEnabled(HasSymbols(1) != 0);
    SE_EditUnitSyms->setEnabled(HasSymbols(2) != 0);
    EditMenu->setEnabled(true);
    if (editZoom < 0 || editZoom >= static_cast<int>(workingBuffers.size())) {
        editZoom = 0;
    }
    showCurrentBuffer();
}

void TYrkSymEditor::ShowBitmapInPreview(const platform::Raster& bitmap) {
    if (previewBitmap.width() != bitmap.width() || previewBitmap.height() != bitmap.height()) {
        NewWorkBitmap(previewBitmap, bitmap.width(), bitmap.height(), 24);
    }
    previewBitmap = bitmap;
    setImage(previewBitmap);
    showImage();
    // Centres the panel in its box. An image larger than the box gets a negative offset and is cut
    // evenly: a box 100 wide and an image 120 wide give -10.
    SymPnlImg->move((SymBox->width() - m_image.width()) / 2,
                    (SymBox->height() - m_image.height()) / 2);
}

// Fits the magnified view and its labels to the panel. The steps depend on each other: the
// buffer's size gives the magnification, that gives the view's size, and the labels, grid overlay
// and redraw all use the result. Without an edited symbol set a cell of 120 by 120 is assumed.
void TYrkSymEditor::LayoutDrawGrid() {
    int W = imgPnl->width();
    int H = imgPnl->height();
    int w = 120;
    int h = 120;
    if (EditedSetHasSymbols() && editZoom >= 0 && editZoom <= 2) {
        w = CurrentBuffer().width();
        h = CurrentBuffer().height();
    }
    // An empty buffer has no size to magnify, so the earlier layout stays as it is.
    if (w == 0) {
        return;
    }
    magnification = ComputeMagnification(W, H, w, h);
    int viewWidth = w * magnification;
    int viewHeight = h * magnification;
    if (viewBitmap.width() != viewWidth || viewBitmap.height() != viewHeight) {
        NewWorkBitmap(viewBitmap, viewWidth, viewHeight, 24);
        DrwGrd->resize(viewWidth, viewHeight);
    }
    DrwGrd->setVisible(magnification > 0);
    int left = (W - viewWidth) / 2;
    // Twenty pixels of the height are kept for the labels. With H 420 and a view 360 high, top is
    // 20 and the labels start at 20 + 360 + 4 = 384.
    int top = (H - 20 - viewHeight) / 2;
    DrwGrd->move(left, top);
    // Under the view: the mode at its left, the grid cell at its right, the symbol between.
    int labelTop = top + viewHeight + 4;
    // "Select Region" is the longest tool name the mode label shows.
    int modeWidth = DMdLbl->fontMetrics().horizontalAdvance("Select Region") + 8;
    DMdLbl->setGeometry(left, labelTop, modeWidth, DMdLbl->height());
    int cellWidth = DrwLbl->fontMetrics().horizontalAdvance("Grid Cell (000,000)") + 4;
    DrwLbl->setGeometry(left + viewWidth - cellWidth, labelTop, cellWidth, DrwLbl->height());
    // In a narrow view the mode label can reach the grid cell label. With left 10, modeWidth 90
    // and DrwLbl at 80 this gives min(104, 76) = 76, and the name's width becomes 0 instead of
    // negative.
    int nameLeft = std::min(left + modeWidth + 4, DrwLbl->x() - 4);
    lblSymNam->setGeometry(nameLeft, labelTop, std::max(0, DrwLbl->x() - 4 - nameLeft),
                           lblSymNam->height());
    lblSymNam->setAlignment(Qt::AlignHCenter);
    // Called after setGeometry, because the name is shortened to the label's new width.
    showSymbolLabel();
    BuildGridOverlay(magnification);
    RefreshDrawGrid();
}

void TYrkSymEditor::BuildGridOverlay(int m) {
    // The cwr:: is needed: inside the class the plain name finds this method, not the free
    // function.
    gridOverlay = cwr::BuildGridOverlay(viewBitmap.width(), viewBitmap.height(), m);
}

// Carries the canvas to both views: m_image goes to the small panel, then through previewBitmap,
// stretched, into viewBitmap. Call it after every change to m_image.
void TYrkSymEditor::RefreshDrawGrid() {
    if (EditedSetHasSymbols()) {
        // The mask is applied to m_image itself, not to a copy, so pixels painted outside the hex
        // are gone from the canvas and cannot reach the buffer on the next commit.
        if (editSet == 1 && IsHexCelledTerrain(1) && editZoom >= 0 && editZoom <= 2) {
            EnsureHexMasks();
            KeepInsideHexMask(m_image, hexMasks[static_cast<std::size_t>(editZoom)]);
        }
    } else {
        setImage(m_host->idlePicture());
    }
    showImage();
    previewBitmap = m_image;
    if (!viewBitmap.empty() && !previewBitmap.empty()) {
        platform::StretchCopy(
            viewBitmap, platform::Rect{0, 0, viewBitmap.width(), viewBitmap.height()},
            previewBitmap, platform::Rect{0, 0, previewBitmap.width(), previewBitmap.height()});
        // The grid is combined with the magnified copy only, so its lines never become part of the
        // symbol.
        if (symbolEditorSettings.drawGridOverlay) {
            AndRaster(viewBitmap, gridOverlay);
        }
    }
    DrwGrd->showRaster(viewBitmap);
}

void TYrkSymEditor::PushUndoSnapshot() {
    undoStack.push_back(m_image);
    UnDoBtn->setEnabled(true);
}

// Saves a level's buffer rather than the canvas, for a caller about to overwrite a level that is
// not being shown.
void TYrkSymEditor::PushZoomSnapshot(int level) {
    undoStack.push_back(workingBuffers.at(static_cast<std::size_t>(level)));
    UnDoBtn->setEnabled(true);
}

// Copies the newest snapshot back but leaves it on the stack, so StampSymbolText can start from
// the same clean picture again and again. The canvas keeps its own size; the copy covers m_image's
// width and height.
void TYrkSymEditor::RestoreLastSnapshot() {
    if (undoStack.empty()) {
        return;
    }
    const platform::Raster& top = undoStack.back();
    platform::CopyRect(m_image, 0, 0, top, platform::Rect{0, 0, m_image.width(), m_image.height()});
    RefreshDrawGrid();
}

void TYrkSymEditor::PopUndoSnapshot() {
    if (undoStack.empty()) {
        return;
    }
    RestoreLastSnapshot();
    undoStack.pop_back();
}

// The undo button is not touched here; the zoom handlers push a fresh snapshot straight
// afterwards, which enables it.
void TYrkSymEditor::ClearUndoStack() {
    undoStack.clear();
}

void TYrkSymEditor::UnDoBtnClick() {
    PopUndoSnapshot();
    if (undoStack.empty()) {
        UnDoBtn->setEnabled(false);
    }
    dirtyCode = 1;
}

// Only the name is shortened, in its middle; the index is kept whole. A label 100 wide with an
// index 30 wide leaves 70 for the name, and an index wider than the label leaves 0.
void TYrkSymEditor::showSymbolLabel() {
    QFontMetrics metrics = lblSymNam->fontMetrics();
    int room = lblSymNam->width() - metrics.horizontalAdvance(m_labelIndex);
    lblSymNam->setText(metrics.elidedText(m_labelName, Qt::ElideMiddle, std::max(0, room)) +
                       m_labelIndex);
}

// Fills the canvas and the view directly instead of calling RefreshDrawGrid, which could bring in
// the idle picture or the grid. The working buffers keep their pixels.
void TYrkSymEditor::BlankSymbolViews() {
    m_labelName.clear();
    m_labelIndex.clear();
    lblSymNam->clear();
    m_image.fill(silver);
    showImage();
    viewBitmap.fill(silver);
    DrwGrd->showRaster(viewBitmap);
}

// The canvas is committed first so the flip includes the latest edits; UpdateEditMenu then loads
// the flipped buffer back into the canvas. Flipping before the commit would let the unflipped
// canvas overwrite the result.
void TYrkSymEditor::FlipSymClick() {
    if (!HasWorkingBuffers()) {
        return;
    }
    dirtyCode = 5;
    CommitCanvasToBuffer();
    FlipBitmapVertical(CurrentBuffer());
    UpdateEditMenu();
    RefreshDrawGrid();
}

// Takes the same path as FlipSymClick: commit, change the buffer, reload, redraw.
void TYrkSymEditor::MirSymClick() {
    if (!HasWorkingBuffers()) {
        return;
    }
    dirtyCode = 6;
    CommitCanvasToBuffer();
    MirrorBitmapHorizontal(CurrentBuffer());
    UpdateEditMenu();
    RefreshDrawGrid();
}

// Replaces the next lower level with a shrunken copy of the current one and moves the editor to
// that level.
void TYrkSymEditor::ScaleDnClick() {
    if (editZoom <= 0 || editZoom > 2 || !HasWorkingBuffers()) {
        return;
    }
    // Taken before the lower level is overwritten. Since editZoom ends on that level, an undo puts
    // its former picture back on a canvas of the same size.
    PushZoomSnapshot(editZoom - 1);
    dirtyCode = 4;
    CommitCanvasToBuffer();
    SwapTransparentColour(2, 0);
    platform::Raster& lower = workingBuffers[static_cast<std::size_t>(editZoom - 1)];
    platform::Raster scaled;
    // The target takes the lower buffer's existing size, so that level's cell size does not
    // change.
    StretchBitmapInto(CurrentBuffer(), scaled, lower.width(), lower.height(), false);
    lower = std::move(scaled);
    // Lowered only after the stretch, as CurrentBuffer had to mean the source until then.
    --editZoom;
    ApplyHexMaskToBuffers(editSet, editSymbol);
    UpdateEditMenu();
    LayoutDrawGrid();
    RefreshDrawGrid();
    ZmLvPls->setEnabled(true);
}

void TYrkSymEditor::ZmLvPlsClick() {
    if (editZoom >= 2) {
        return;
    }
    CommitCanvasToBuffer();
    ++editZoom;
    ZmLvMin->setEnabled(true);
    MM_ScaleCopy->setEnabled(true);
    ScaleDn->setEnabled(true);
    UpdateEditMenu();
    LayoutDrawGrid();
    RefreshDrawGrid();
    // Snapshots of the level just left have another level's picture, so the history starts again
    // with the newly loaded canvas as its first entry.
    ClearUndoStack();
    PushUndoSnapshot();
}

void TYrkSymEditor::ZmLvMinClick() {
    if (editZoom <= 0) {
        return;
    }
    CommitCanvasToBuffer();
    --editZoom;
    ZmLvPls->setEnabled(true);
    // Level 0 has no level below it to scale into, so both scaling commands go off.
    if (editZoom == 0) {
        ScaleDn->setEnabled(false);
        MM_ScaleCopy->setEnabled(false);
    }
    UpdateEditMenu();
    LayoutDrawGrid();
    RefreshDrawGrid();
    ClearUndoStack();
    PushUndoSnapshot();
}

void TYrkSymEditor::SetTxtMdeClick() {
    SetToolMode(toolSymbolText);
    NewWorkBitmap(textBitmap, m_image.width(), m_image.height(), 24);
    dirtyCode = 1;
    // Every later stamp restores this snapshot, so it must be taken before any text is drawn.
    PushUndoSnapshot();
    symbolTextPos = QPoint(0, m_image.height() / 2);
    // QLineEdit signals no change when it is given the text it already holds, so in that case the
    // first stamp is made directly; otherwise the change of text is left to bring it about.
    if (SymTxt->text() == "TXT") {
        StampSymbolText();
    } else {
        SymTxt->setText("TXT");
    }
    TxtX->show();
    TxtY->show();
}

// Draws the text in two passes over the restored canvas. Black letters on white are ANDed in,
// which sets the letter pixels to 0 and leaves the rest; coloured letters on black are then ORed
// in. A canvas pixel 0x00FF00 under ink 0x0000FF goes to 0 and then to 0x0000FF, while outside the
// letters it stays 0x00FF00.
void TYrkSymEditor::StampSymbolText() {
    // An emptied field is stamped as a space, so the earlier text disappears.
    QString text = SymTxt->text().isEmpty() ? QString(" ") : SymTxt->text();
    RestoreLastSnapshot();
    QFont font = symbolTextFont;
    // Smoothed edges would have in-between colours, which AND and OR would mix bit by bit into
    // wrong ones.
    font.setStyleStrategy(QFont::NoAntialias);
    textBitmap = TextPicture(text, font, 0, 0xFFFFFF);
    AndRaster(m_image, textBitmap, symbolTextPos.x(), symbolTextPos.y());
    textBitmap = TextPicture(text, font, symbolTextColour, 0);
    OrRaster(m_image, textBitmap, symbolTextPos.x(), symbolTextPos.y());
    RefreshDrawGrid();
}

void TYrkSymEditor::SymTxtChange() {
    // In other modes a stamp would restore the last snapshot over the current drawing.
    if (toolMode == toolSymbolText) {
        StampSymbolText();
    }
}

void TYrkSymEditor::TxtXClick(platform::UpDownButton button) {
    if (SymTxt->text().isEmpty()) {
        return;
    }
    symbolTextPos.rx() += button == platform::UpDownButton::Next ? 1 : -1;
    StampSymbolText();
}

void TYrkSymEditor::TxtYClick(platform::UpDownButton button) {
    if (SymTxt->text().isEmpty()) {
        return;
    }
    // Rows count downwards, so Next subtracts one and moves the text up.
    symbolTextPos.ry() += button == platform::UpDownButton::Next ? -1 : 1;
    StampSymbolText();
}

void TYrkSymEditor::TxtFntClick() {
    bool ok = false;
    QFont chosen =
        QFontDialog::getFont(&ok, symbolTextFont, this, "Font", QFontDialog::DontUseNativeDialog);
    if (!ok) {
        return;
    }
    // The font dialog has no colour: the text's colour is asked for after it.
    if (std::optional<platform::Colour> colour = AskColour(this, symbolTextColour)) {
        symbolTextColour = *colour;
    }
    symbolTextColour = PaintColour(symbolTextColour);
    symbolTextFont = chosen;
    StampSymbolText();
}

void TYrkSymEditor::SE_SettingsClick() {
    bool symbolOpen =
        (m_host->editorMode() == emTerrainSymbolEdit || m_host->editorMode() == emUnitSymbolEdit) &&
        editSymbol >= 0 && HasWorkingBuffers();
    if (symbolOpen) {
        // The recolouring below is followed by a reload from the buffer, so canvas edits must be
        // in the buffer beforehand.
        CommitCanvasToBuffer();
    }
    // Read before the dialog runs, as the old colour is needed afterwards to find the pixels to
    // change.
    platform::Colour before = symbolEditorSettings.transparentDisplayColour;
    if (auto* prefs = qobject_cast<TSymEditPrefs*>(m_host->form("TSymEditPrefs"))) {
        prefs->exec();
    }
    ApplyEditorSettings();
    platform::Colour after = symbolEditorSettings.transparentDisplayColour;
    if (symbolOpen && after != before) {
        ChangeShownTransparency(before, after);
        showCurrentBuffer();
        RefreshDrawGrid();
    }
}

void TYrkSymEditor::SE_ImportCBClick() {
    QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull()) {
        return;
    }
    platform::Raster clip = RasterOfImage(picture);
    // Colour 0 is what the sheet code writes outside a hex, so black in a picture from outside is
    // moved to nearBlack to stay distinct from it.
    cwr::ReplaceColour(clip, 0, nearBlack);
    clipBitmap = std::move(clip);
    // Without an open symbol the picture just waits in clipBitmap.
    if (editSymbol >= 0) {
        SE_ExportImage->setEnabled(true);
        SetToolMode(toolPasteRegion);
    }
}

void TYrkSymEditor::SE_ImportImageClick() {
    std::string path = RunOpenFileDialog(40);
    if (path.empty()) {
        return;
    }
    platform::Raster picture;
    // Loaded into a local raster, so a file that fails to load leaves the earlier clipBitmap in
    // place.
    if (!platform::LoadBmp(path, picture)) {
        throw std::runtime_error("\"" + platform::BareFileName(path).value_or(path) +
                                 "\" is not a valid bitmap file.");
    }
    clipBitmap = std::move(picture);
    SE_ExportImage->setEnabled(true);
    cwr::ReplaceColour(*clipBitmap, 0, nearBlack);
    if (editSymbol >= 0) {
        SetToolMode(toolPasteRegion);
    }
}

void TYrkSymEditor::SE_ExportImageClick() {
    std::string path = RunSaveFileDialog(40, "");
    if (path.empty()) {
        return;
    }
    // Writes the canvas at the current zoom level, including edits not yet committed and without
    // the grid.
    if (!platform::SaveBmp(path, m_image)) {
        throw std::runtime_error("Could not write \"" +
                                 platform::BareFileName(path).value_or(path) + "\".");
    }
}

}  // namespace cwr
