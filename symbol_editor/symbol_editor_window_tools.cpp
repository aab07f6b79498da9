// The paint tools of the symbol editor: choosing a tool, pen and brush, and the mouse on the view.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/qt/up_down.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "symbol_editor/symbol_editor_state.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cwr {

namespace {

// Turns mouse events on the enlarged view into changes of m_image. SetToolMode chooses toolMode
// and sets up pen, brush and cursor; a press then takes an undo snapshot, drags draw through
// DrawShapeTo or SprayAirBrush, and the release ends the stroke. The snapshot also serves as the
// clean picture beneath shapes that follow the mouse: it is restored before the next one is drawn.
// Swatches, palette and settings feed the same pen and brush, with penColour as a copy of the
// pen's colour for code that sets pixels directly.
const char* ToolLabel(int mode) {
    switch (mode) {
        case toolDraw:
            return "Draw";
        case toolGrabColor:
            return "Grab Color";
        case toolRectangle:
            return "Rectangle";
        case toolEllipse:
            return "Ellipse";
        case toolLine:
            return "Line";
        case toolRegionFill:
            return "Region Fill";
        case toolSwitchColor:
            return "Switch Color";
        case toolAirBrush:
            return "AirBrush";
        case toolSelectRegion:
            return "Select Region";
        case toolPasteRegion:
            return "Paste Region";
        case toolSymbolText:
            return "Symbol Text";
        default:
            return "Mode:-";
    }
}

bool SymbolOpen(int magnification) {
    // The test for a zero magnification also protects the mouse methods, which divide by it once
    // this has returned true.
    return editSet >= 0 && editSymbol >= 0 && magnification != 0;
}

}  // namespace

void TYrkSymEditor::setViewCursor(int mode) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (mode == toolRectangle || mode == toolEllipse || mode == toolSelectRegion) {
        shape = Qt::CrossCursor;
    } else if (mode == toolPasteRegion) {
        shape = Qt::DragCopyCursor;
    }
    DrwGrd->setCursor(shape);
}

void TYrkSymEditor::SetToolMode(int mode) {
    // Pasting needs a copied region; without one the call changes nothing and the former tool
    // stays in use.
    if (mode == toolPasteRegion && !clipBitmap) {
        return;
    }
    SetPasteMde->setEnabled(clipBitmap.has_value());
    // The text fields are switched off for whichever tool comes and on again below for the text
    // tool, so leaving that tool needs no step of its own.
    for (QWidget* text : std::initializer_list<QWidget*>{TxtX, TxtY, TxtFnt, SymTxt}) {
        text->setEnabled(false);
    }
    // Kept so that the colour grabber can hand back to the tool used before it.
    previousToolMode = toolMode;
    toolMode = mode;
    // Tools numbered below 20 paint in the chosen colours; those from 20 up draw in white.
    SetPenAndBrush(mode < 20 ? 1 : 3);
    DMdLbl->setText(ToolLabel(mode));
    setViewCursor(mode);
    if (mode == toolPasteRegion) {
        SE_ExportImage->setEnabled(true);
    }
    if (mode == toolSymbolText) {
        for (QWidget* text : std::initializer_list<QWidget*>{TxtX, TxtY, TxtFnt, SymTxt}) {
            text->setEnabled(true);
        }
    }
}

// With 1 the pen takes the primary colour and the brush the secondary, with 2 they trade places,
// and with 3 both are white. penColour has to follow m_pen.colour, because the air brush and the
// end cell of a line use it instead of the pen.
void TYrkSymEditor::SetPenAndBrush(int which) {
    if (which == 3) {
        m_brush.colour = sheetWhite;
        m_brush.style = 1;
        m_pen.colour = sheetWhite;
        penColour = sheetWhite;
        // Returns before the brush style from the settings is applied, so style 1 lasts until a
        // call with 1 or 2.
        return;
    }
    m_brush.colour = which == 1 ? secondaryColour : primaryColour;
    m_pen.colour = which == 1 ? primaryColour : secondaryColour;
    ApplyBrushStyle(symbolEditorSettings.brushStyleIndex);
    penColour = m_pen.colour;
}

void TYrkSymEditor::ApplyPenStyle(int index) {
    // Styles 1 to 4 are accepted and other numbers fall back to 0, so an index of 7 gives 0. The
    // width comes from the settings whichever style is asked for.
    m_pen.style = index >= 1 && index <= 4 ? index : 0;
    m_pen.width = symbolEditorSettings.penWidth;
}

void TYrkSymEditor::ApplyBrushStyle(int index) {
    m_brush.style = index >= 1 && index <= 7 ? index : 0;
}

platform::Colour TYrkSymEditor::chosenColour(Qt::MouseButton button) const {
    // Any button other than the left one stands for the secondary colour.
    return button == Qt::LeftButton ? primaryColour : secondaryColour;
}

void TYrkSymEditor::DrwGrdMouseDown(Qt::MouseButton button, int X, int Y) {
    if (!SymbolOpen(magnification)) {
        return;
    }
    dirtyCode = 8;
    // Taken before the tool acts, so one press is one undo step. The shape tools also return to
    // this snapshot while the mouse is dragged.
    PushUndoSnapshot();
    if (toolMode == toolPasteRegion && button != Qt::LeftButton) {
        RestoreLastSnapshot();
        return;
    }
    // View pixels become grid cells by whole division: at a magnification of 8, X = 47 falls in
    // cell 5.
    int x = X / magnification;
    int y = Y / magnification;
    platform::Colour colour = chosenColour(button);
    switch (toolMode) {
        case toolGrabColor: {
            takeColour(button, m_image.pixel(x, y));
            ShowColourSwatches();
            int previous = previousToolMode;
            // After a grab the former tool comes back if it lies between toolDraw and
            // toolAirBrush. Grabbing chosen twice in a row leaves the grabber itself as the former
            // tool, and then the mode stays.
            if ((previous >= toolDraw && previous <= toolAirBrush) && previous != toolGrabColor) {
                SetToolMode(previous);
            }
            break;
        }
        case toolRegionFill:
            // Just the brush's colour is changed for the fill; the next press with a drawing tool
            // sets pen and brush again.
            m_brush.colour = colour;
            BrushFloodFill(m_image, m_brush, x, y);
            RefreshDrawGrid();
            break;
        case toolSwitchColor:
            ReplaceColour(m_image.pixel(x, y), colour);
            break;
        default:
            // The button that starts a stroke decides its colours, and a second one pressed during
            // the drag does not change them. Tools from 20 up keep their white pen.
            if (!mouseHeld && toolMode < 20) {
                SetPenAndBrush(button == Qt::LeftButton ? 1 : 2);
            }
            mouseHeld = true;
            // The cell is kept as the fixed corner or end for the shapes drawn while dragging;
            // those shapes themselves first appear on a move.
            dragStart = QPoint(x, y);
            if (toolMode == toolDraw) {
                DrawShapeTo(x, y, x, y);
            } else if (toolMode == toolAirBrush) {
                SprayAirBrush(x, y);
            } else if (toolMode == toolPasteRegion) {
                PasteRegionAt(x, y);
            }
            break;
    }
}

void TYrkSymEditor::DrwGrdMouseMove(int X, int Y) {
    if (!SymbolOpen(magnification)) {
        return;
    }
    int x = X / magnification;
    int y = Y / magnification;
    if (mouseHeld) {
        switch (toolMode) {
            case toolDraw:
                DrawShapeTo(x, y, x, y);
                break;
            case toolRectangle:
            case toolEllipse:
            case toolSelectRegion:
                // The far corner is moved on by one cell so that the box has size even within its
                // starting cell: a drag from (2,2) to (2,2) passes (2,2) and (3,3).
                DrawShapeTo(dragStart.x(), dragStart.y(), x + 1, y + 1);
                break;
            case toolLine:
                DrawShapeTo(dragStart.x(), dragStart.y(), x, y);
                break;
            case toolAirBrush:
                SprayAirBrush(x, y);
                break;
            default:
                break;
        }
    }
    DrwLbl->setText(QString("Grid Cell (%1,%2)").arg(x).arg(y));
}

void TYrkSymEditor::DrwGrdMouseUp(int X, int Y) {
    mouseHeld = false;
    if (SymbolOpen(magnification) && toolMode == toolSelectRegion) {
        // Takes the selection rectangle off the picture before the region is copied, as its white
        // outline would otherwise be part of the clip.
        RestoreLastSnapshot();
        int x = X / magnification;
        int y = Y / magnification;
        clipBitmap = CopyRegion(m_image, SelectionRect(dragStart.x(), dragStart.y(), x, y));
        // Comes after clipBitmap is filled, because SetToolMode refuses the paste tool while there
        // is no clip.
        SetToolMode(toolPasteRegion);
    }
    dragStart = QPoint(0, 0);
}

void TYrkSymEditor::DrawShapeTo(int x1, int y1, int x2, int y2) {
    switch (toolMode) {
        case toolDraw:
            // Freehand drawing is a one-cell step at the pointer, from (x2,y2) to the next cell
            // diagonally. The start point is not used, and no snapshot is restored because earlier
            // cells of the stroke must stay.
            PenLineTo(m_image, m_pen, x2, y2, x2 + 1, y2 + 1);
            break;
        case toolRectangle:
        case toolSelectRegion:
            // Going back to the snapshot removes the shape drawn by the previous move, so a drag
            // leaves one rectangle and not a trail of them. The ellipse and line below do the
            // same.
            RestoreLastSnapshot();
            DrawRectangleShape(m_image, m_pen, m_brush, x1, y1, x2, y2);
            break;
        case toolEllipse:
            RestoreLastSnapshot();
            DrawEllipseShape(m_image, m_pen, m_brush, x1, y1, x2, y2);
            break;
        case toolLine:
            RestoreLastSnapshot();
            PenLineTo(m_image, m_pen, x1, y1, x2, y2);
            // The end cell is set separately, so it is coloured whatever PenLineTo does with its
            // last point.
            m_image.setPixel(x2, y2, penColour);
            break;
        default:
            break;
    }
    RefreshDrawGrid();
}

void TYrkSymEditor::SprayAirBrush(int x, int y) {
    // The cwr:: prefix picks the free function; the bare name would find this method.
    // PasteRegionAt and ReplaceColour need it for the same reason.
    cwr::SprayAirBrush(m_image, x, y, symbolEditorSettings.airBrushSize,
                       symbolEditorSettings.airBrushFlow, penColour);
    RefreshDrawGrid();
}

void TYrkSymEditor::PasteRegionAt(int x, int y) {
    // Pasting starts from the snapshot taken at the press, so the region lands on the picture as
    // it was before.
    RestoreLastSnapshot();
    if (clipBitmap) {
        cwr::PasteRegionAt(m_image, *clipBitmap, x, y);
    }
    RefreshDrawGrid();
}

void TYrkSymEditor::ReplaceColour(platform::Colour from, platform::Colour to) {
    RestoreLastSnapshot();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cwr::ReplaceColour(m_image, from, to);
    QApplication::restoreOverrideCursor();
    RefreshDrawGrid();
}

void TYrkSymEditor::ClrImgClick() {
    dirtyCode = 2;
    m_image.fill(secondaryColour);
    RefreshDrawGrid();
}

void TYrkSymEditor::DrwHexClick() {
    dirtyCode = 3;
    scenario::CellSize size = GetTerrainCellSize(editZoom);
    // The outline is left in the shared outlineSegments, which the loop below reads, so it is
    // built anew for the cell size and shape now in use.
    BuildSymbolOutline(size.width, size.height, terrainSymbolSet.cellShape);
    // The outline is drawn with the primary colour whatever the tool, and the end of the method
    // gives the white pen back to tools above 20.
    SetPenAndBrush(1);
    for (int i = 0; i < outlineSegments.count; ++i) {
        const std::array<int, 4>& s = outlineSegments.segments[static_cast<std::size_t>(i)];
        PenLineTo(m_image, m_pen, s[0], s[1], s[2], s[3]);
        m_image.setPixel(s[2], s[3], primaryColour);
    }
    RefreshDrawGrid();
    if (toolMode > 20) {
        SetPenAndBrush(3);
    }
}

// Left sets the primary colour and any other button the secondary. Both pass through PaintColour,
// as do colours chosen in the dialogs. Pen and brush are not touched here, so callers refresh
// them.
void TYrkSymEditor::takeColour(Qt::MouseButton button, platform::Colour colour) {
    if (button == Qt::LeftButton) {
        primaryColour = PaintColour(colour);
    } else {
        secondaryColour = PaintColour(colour);
    }
}

void TYrkSymEditor::ColorGridMouseDown(Qt::MouseButton button, int X, int Y) {
    // The palette is shown at its own size, so the mouse position is used as the pixel without
    // dividing by the magnification.
    takeColour(button, m_host->paletteBitmap().pixel(X, Y));
    if (toolMode < 9) {
        SetPenAndBrush(1);
    }
    ShowColourSwatches();
}

void TYrkSymEditor::imgXClrMouseDown(Qt::MouseButton button) {
    // Takes the colour that stands for transparent in the view, so it can be painted with like any
    // other.
    takeColour(button, symbolEditorSettings.transparentDisplayColour);
    if (toolMode < 9) {
        SetPenAndBrush(1);
    }
    ShowColourSwatches();
}

void TYrkSymEditor::imgPClrClick() {
    // A cancelled dialog gives no value, and the colour and swatches stay as they were.
    if (std::optional<platform::Colour> c = AskColour(this, primaryColour)) {
        primaryColour = PaintColour(*c);
        ShowColourSwatches();
    }
}

void TYrkSymEditor::imgSClrClick() {
    if (std::optional<platform::Colour> c = AskColour(this, secondaryColour)) {
        secondaryColour = PaintColour(*c);
        ShowColourSwatches();
    }
}

void TYrkSymEditor::ShowColourSwatches() {
    imgPClr->fillColour(primaryColour);
    imgSClr->fillColour(secondaryColour);
    // Pen and brush take up the new colours at once, without waiting for the next press; tool mode
    // 0 leaves them alone.
    if (toolMode != 0) {
        SetPenAndBrush(1);
    }
}

// Brings the settings into the window's own pen, brush and transparent swatch. FormShow calls it
// before showing the colours, so a changed setting takes effect when the form is next shown.
void TYrkSymEditor::ApplyEditorSettings() {
    imgXClr->fillColour(symbolEditorSettings.transparentDisplayColour);
    ApplyPenStyle(symbolEditorSettings.penStyleIndex);
    ApplyBrushStyle(symbolEditorSettings.brushStyleIndex);
}

}  // namespace cwr
