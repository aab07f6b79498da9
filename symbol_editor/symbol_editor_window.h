#pragma once

#include "platform/core/raster.h"
#include "symbol_editor/paint_tools.h"

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace platform {
class AnchorLayout;
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

class PictureBox;
class SymbolEditorHost;

// The tools of the symbol editor (toolMode).
inline constexpr int toolDraw = 1;
inline constexpr int toolGrabColor = 2;
inline constexpr int toolRectangle = 3;
inline constexpr int toolEllipse = 4;
inline constexpr int toolLine = 5;
inline constexpr int toolRegionFill = 6;
inline constexpr int toolSwitchColor = 7;
inline constexpr int toolAirBrush = 8;
inline constexpr int toolSelectRegion = 21;
inline constexpr int toolPasteRegion = 22;
inline constexpr int toolSymbolText = 25;

// The pixel editor of one terrain or unit symbol at its three zoom levels, with the symbol list
// and the set commands; a tool window that stays on top of the main window.
class TYrkSymEditor : public QDialog {
    Q_OBJECT

public:
    TYrkSymEditor(QWidget* owner, std::unique_ptr<SymbolEditorHost> host);
    ~TYrkSymEditor() override;

    // Window events.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();

    // Drawing: tools, view and image.
    void SetToolMode(int mode);
    void SetPenAndBrush(int which);
    void ApplyPenStyle(int index);
    void ApplyBrushStyle(int index);
    void ApplyEditorSettings();
    void ShowColourSwatches();
    void CommitCanvasToBuffer();
    void UpdateEditMenu();
    void ShowBitmapInPreview(const platform::Raster& bitmap);
    void LayoutDrawGrid();
    void BuildGridOverlay(int m);
    void RefreshDrawGrid();
    void PushUndoSnapshot();
    void PushZoomSnapshot(int level);
    void RestoreLastSnapshot();
    void PopUndoSnapshot();
    void ClearUndoStack();
    void BlankSymbolViews();
    void StampSymbolText();
    void DrawShapeTo(int x1, int y1, int x2, int y2);
    void SprayAirBrush(int x, int y);
    void PasteRegionAt(int x, int y);
    void ReplaceColour(platform::Colour from, platform::Colour to);

    void DrwGrdMouseDown(Qt::MouseButton button, int X, int Y);
    void DrwGrdMouseMove(int X, int Y);
    void DrwGrdMouseUp(int X, int Y);
    void ColorGridMouseDown(Qt::MouseButton button, int X, int Y);
    void imgPClrClick();
    void imgSClrClick();
    void imgXClrMouseDown(Qt::MouseButton button);
    void SetTxtMdeClick();
    void DrwHexClick();
    void ClrImgClick();
    void ScaleDnClick();
    void FlipSymClick();
    void MirSymClick();
    void ZmLvPlsClick();
    void ZmLvMinClick();
    void UnDoBtnClick();
    void TxtXClick(platform::UpDownButton button);
    void TxtYClick(platform::UpDownButton button);
    void SymTxtChange();
    void TxtFntClick();
    void SE_ImportCBClick();
    void SE_ImportImageClick();
    void SE_ExportImageClick();
    void SE_SettingsClick();

    // Symbols and sets.
    static int HasSymbols(int kind);
    void FillSymbolList();
    void ShowEditorCaption(int kind);
    void SelectSymbolInList(int index);
    int SelectSymbolForEdit(int kind, int index);
    void OpenSymbolForEdit(int index);
    void EnableEditing(bool on);
    void ShowOpenedSet();
    void AskSaveSymbol();
    void SaveCurrentSymbol();
    void SaveBuffersToSheets();
    void RenameListEntry(int index);
    void ResortAndReselect(int kind);
    int SaveSetControlFile(int kind);
    void SyncOrderWithSet();
    // "Create Unit Set", "Open Symbol Set" and "Save Symbol Set As" are for sets no battle's map
    // uses: disabled while one is loaded.
    void UpdateSetMenus();
    // The battle or the sets under the editor were replaced: a shown editor shows the sets as
    // they now are from their first symbol, a hidden one forgets its open symbol. The main window
    // asks AskSaveSymbol before it replaces them.
    void SetsReplaced();

    void lbSymsClick();
    void SymNamChange();
    void SymNamKeyPress();
    void NewSymClick();
    void CopySymClick();
    void XSymClick();
    void SaveImgClick();
    void SE_EditMapSymsClick();
    void SE_EditUnitSymsClick();
    void SE_NewUnitSetClick();
    void TerrainSet1Click();
    void SE_UnitSetClick();
    void SE_CopyTerSetClick();
    void SE_SaveSetClick();
    void SE_SaveSetAsClick();
    void MM_ImportSheetClick();
    void MM_ForceReSortClick();
    void SE_ReSizeClick();
    void MM_ReIndexNameClick();

    // The edited image at actual size (what SymPnlImg shows).
    const platform::Raster& image() const { return m_image; }
    platform::Raster& image() { return m_image; }
    const Pen& pen() const { return m_pen; }
    const Brush& brush() const { return m_brush; }
    SymbolEditorHost& host() { return *m_host; }

    // Editor state.
    int toolMode = 0;
    int previousToolMode = 0;
    bool mouseHeld = false;
    platform::Colour primaryColour = 0x0000FF;
    platform::Colour secondaryColour = 0x808080;
    platform::Colour penColour = 0;
    QPoint dragStart;
    QPoint symbolTextPos;
    QFont symbolTextFont;
    platform::Colour symbolTextColour = 0xFFFFFF;
    int dirtyCode = 0;
    int magnification = 0;
    std::vector<platform::Raster> undoStack;
    std::optional<platform::Raster> clipBitmap;
    platform::Raster textBitmap;
    platform::Raster viewBitmap;
    platform::Raster previewBitmap;
    platform::Raster gridOverlay;

    // Controls.
    QMenuBar* MainMenu1;
    QMenu* FileMenu;
    QMenu* EditMenu;
    QMenu* UtilitiesMenu;
    QAction* SE_NewUnitSet;
    QMenu* SE_OpenSymbolSet;
    QAction* TerrainSet1;
    QAction* SE_UnitSet;
    QAction* SE_CopyTerSet;
    QAction* SE_SaveSet;
    QAction* SE_SaveSetAs;
    QAction* SE_EditMapSyms;
    QAction* SE_EditUnitSyms;
    QAction* MM_Flip;
    QAction* MM_Mirror;
    QAction* MM_ScaleCopy;
    QAction* SE_ImportCB;
    QAction* SE_ImportImage;
    QAction* SE_ExportImage;
    QAction* MM_ImportSheet;
    QAction* SE_Settings;
    QAction* MM_ForceReSort;
    QAction* MM_ReIndexName;
    QAction* SE_ReSize;
    QAction* MM_ResetOrder;

    QFrame* EditSym_Pnl;
    QListWidget* lbSyms;
    QFrame* imgPnl;
    PictureBox* DrwGrd;
    QLabel* DMdLbl;
    QLabel* DrwLbl;
    QLabel* lblSymNam;
    QFrame* Panel1;
    QFrame* Panel9;
    PictureBox* ColorGrid;
    PictureBox* imgPClr;
    PictureBox* imgSClr;
    QFrame* DrwOptPnl;
    QToolButton* SetDrwMde;
    QToolButton* SetLine;
    QToolButton* SldRct;
    QToolButton* Ellipse;
    QToolButton* AirBrush;
    QToolButton* FillReg;
    QToolButton* SwitchClr;
    QToolButton* SetGrbClr;
    QToolButton* SetGrbMde;
    QToolButton* SetPasteMde;
    QToolButton* SetTxtMde;
    QToolButton* DrwHex;
    QToolButton* ClrImg;
    QToolButton* ScaleDn;
    PictureBox* imgXClr;
    QPushButton* TxtFnt;
    QLineEdit* SymTxt;
    QFrame* DrwImgPnl;
    QFrame* SymBox;
    PictureBox* SymPnlImg;
    platform::UpDown* TxtX;
    platform::UpDown* TxtY;
    QPushButton* ZmLvPls;
    QPushButton* ZmLvMin;
    QPushButton* FlipSym;
    QPushButton* MirSym;
    QLineEdit* SymNam;
    QFrame* Panel3;
    QPushButton* NewSym;
    QPushButton* XSym;
    QPushButton* CopySym;
    QPushButton* UnDoBtn;
    QPushButton* SaveImg;
    QLabel* InfLbl;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape and every other road that hides the window run the closing steps.
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildDrawingArea(QWidget* client);
    void buildBottomPanel(QWidget* client);
    void connectCommands();
    // The list row's symbol index, -1 for none.
    int rowSymbol(int row) const;
    // The colour for a press: primary for the left button, secondary for the others.
    platform::Colour chosenColour(Qt::MouseButton button) const;
    // A paint colour chosen by button, its swatch repainted.
    void takeColour(Qt::MouseButton button, platform::Colour colour);
    void setImage(const platform::Raster& picture);
    void showImage();
    // Shows the working buffer of editZoom in the image.
    void showCurrentBuffer();
    void setViewCursor(int mode);
    // Reads the set chosen in the open dialog of the code and shows it.
    void openSetOfKind(int kind, int dialogCode);
    // Edits the other set from its first symbol.
    void switchEditedSet(int kind);
    // The open symbol's pixels and name into its set in memory, the display order sorted again
    // for the name; false when none is open.
    bool commitOpenSymbol();
    // Sorts the set's display order again; a new order is written at once.
    void resortOrder(int kind);
    // lblSymNam: the symbol's name, cut in its middle to the label's width, and its index.
    void showSymbolLabel();

    std::unique_ptr<SymbolEditorHost> m_host;
    // What lblSymNam shows: the open symbol's name and " [index]"; both empty for none.
    QString m_labelName;
    QString m_labelIndex;
    platform::AnchorLayout* m_anchors = nullptr;
    QWidget* m_client = nullptr;
    platform::Raster m_image;
    Pen m_pen;
    Brush m_brush;
};

}  // namespace cwr
