#pragma once

#include "scenario/editor_services.h"

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollBar;
class QTimer;
class QToolButton;

namespace cwr {

struct EditorBattle;
class EditorServicesScope;
class FileDialogBackendScope;
class MapImageWidget;
class QtFileDialogBackend;

// The editor's main window: tool bar, menus, map view, information panels and status line.
class TMainForm : public QMainWindow, public EditorServices {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Window events.
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void FormResize();

    // Buffers and redraw.
    void ResizeMapWindow();
    bool AllocMap();
    void SetDisplayVars();
    void RedrawMap();
    void BlitMapToWindow();
    void ShowSplashImage();
    void EnableBattleCommands();
    void DisableBattleCommands();
    void SetBattleActiveText();
    // Enters the battle mode after a battle was created or opened.
    void BattleOpened();
    // The open battle's caption, marked while it has unsaved changes, or the idle one.
    void UpdateCaption();

    // Commands of the window.
    void mmExitClick();
    void AboutFQXIIMapBuilder1Click();
    void HelpIndexClick();
    void SymbolEditor1Click();
    void SpeedButton3Click();
    void MM_BtlStatsClick();
    void MM_SetSpcHexClick();
    void MapTrimmerClick();

    // Battle files and the recent list.
    void mmNewBtlClick();
    void OpenMapFileClick();
    void SavMapClick();
    void mmSavBtlAsClick();
    void MM_EdtBtlClick();
    void MapA1Click();
    void MapB1Click();
    void MapC1Click();
    void MapD1Click();
    void MapE1Click();
    void MM_ExportMapClick();
    void OpenBattle(const std::string& path);
    // 1 when the battle was saved under the chosen name.
    int SaveScenarioAs();
    // -1 to stop the calling command, else 0.
    int QuerySaveChanges();
    // 1 when Save would write other content than was last opened or saved, or the battle was
    // never saved; brings scenarioModified and the title's mark up to date.
    int BattleModified();
    // The battle as it now stands is what its file holds.
    void RememberSavedBattle();
    // Hides the tool windows and lets go of the records they edit.
    void CloseRecordWindows();
    // Before the battle or its symbol sets are replaced: the symbol editor asks to save its
    // open symbol. After: it shows the sets as they now are.
    void AskSaveSymbolEdits();
    void SymbolSetsReplaced();
    // The open battle's terrain set was replaced: the battle's chart, the current symbol, the
    // rows of the palette, the structures and objective windows, the caltrops symbols and the
    // map's cells follow it.
    void TerrainSetReplaced();
    // The symbol editor's click mode (1001, 1002) or any other; the mode a symbol mode replaces
    // comes back when the symbol editor is hidden.
    void SetModeFromSymbolEditor(int mode);
    void LoadEditorRecentList();
    void AddRecentBattle(const std::string& path);
    // The side items' captions from the faction names.
    void CaptionSideItems();

    // Click modes, map clicks and the map popup menu.
    void MapWinBrdrMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PlaceLv1TerClick();
    void SB_TerrainClick();
    void Pop_TerrainClick();
    void mmUnitsClick();
    void MM_MapTextClick();
    void SB_MapTextClick();
    void AddStructureClick();
    void MM_ObjectiveClick();
    void PlaceCaltrops1Click();
    void SB_CloseOpClick();
    void EnterTerrainMode();
    void ToggleEditorMode(int mode);
    void EnterCaltropsMode(int hex);
    void HideToolWindows();
    void ClearSelection();
    void MoveUnitToHex(int unit, int fromHex, int toHex);
    void CopyUnitAt(int hex);
    void CutUnitAt(int hex);
    void PasteUnitAt(int hex);
    void ToggleCaltrops(int hex);
    void ShowTextEditorAt(int hex);
    void POP_AddUnitClick();
    void POP_CopyUnitClick();
    void POP_CutUnitClick();
    void POP_PasteUnitClick();
    void POP_BtlGrpClick();
    void POP_StructureClick();
    void AddRemoveCaltrops1Click();
    void AddEditText1Click();
    void WestOBClick();
    void EastOBClick();
    void WestBtlGrpClick();
    void EastBtlGrpClick();

    // Terrain placement commands.
    void PopSecondaryTerrain1Click();
    void PushSecondaryTerrain1Click();
    void MM_AddBorderClick();
    void MM_RndGrassClick();
    void MM_RndPrimeClick();
    void MM_SwapTerSetClick();

    // View controls.
    void ZoomInClick();
    void ZoomOutClick();
    void ZoomInAt(int hex);
    void ZoomOutView();
    void SetZoomLevel(int level, int hex);
    void UpdateZoomButtons();
    void ScrollHorzChange();
    void ScrollVertChange();
    int ScrollView(int direction);
    void ScrollTimerTimer();
    void MapWinMouseLeave();
    void MapWinBrdrMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ShowHexUnitInfo(int hex);
    void ClearHexInfo();
    void PlaceNameTglClick();
    void MapOverlayClick();
    void SB_OverlayClick();
    void MB_ElvDspClick();
    void MM_UnitDisplayClick();

    // EditorServices.
    void showProgressBar(int position) override;
    void hideProgressBar() override;
    void advanceProgressBar(int step) override;
    int showMessageBox(const std::string& caption, const std::string& message, int kind) override;
    void showInformation(const std::string& message) override;
    bool playSound(const std::string& path, int mode) override;
    void setBusyCursor(bool busy) override;
    void markerSymbolDefaults() override;
    void unitsRenumbered(const std::vector<int>& newIndexOfOld) override;

    // A form created at start-up, by class name (nullptr for none).
    QDialog* form(const std::string& className) const;
    // Keeps a form created at start-up, under its object name.
    void adoptForm(QDialog* form);
    QtFileDialogBackend& fileDialogs() { return *m_fileDialogs; }

    // Tool bar.
    QFrame* Panel1;
    QToolButton* sbOpnBtl;
    QToolButton* sbSavBtl;
    QToolButton* SpeedButton3;
    QToolButton* SB_EdtBtl;
    QToolButton* SB_BtlStats;
    QToolButton* SB_Terrain;
    QToolButton* SB_MapText;
    QToolButton* sbUnits;
    QToolButton* SB_CloseOp;
    QToolButton* SB_Overlay;
    QToolButton* ZoomIn;
    QToolButton* ZoomOut;
    QLabel* lblRawLoc;
    // Map area.
    QFrame* pnlMap;
    MapImageWidget* MapWin;
    QScrollBar* ScrollHorz;
    QScrollBar* ScrollVert;
    // Bottom panels.
    QFrame* MPanel;
    QFrame* Panel3;
    QLabel* HexNo;
    QLabel* HexStats;
    QLabel* BseLbl;
    QLabel* ObjLbl;
    QLabel* MTLbl;
    QLabel* lblTerSyms;
    QFrame* UnitPanel;
    QLabel* SdeLbl;
    QLabel* UntLbl;
    QLabel* StsLbl1;
    QLabel* ComLbl;
    QFrame* Panel2;
    QLabel* InfLbl;
    QProgressBar* PBar;
    QTimer* ScrollTimer;
    // Menus.
    QMenu* File1;
    QMenu* Scenario1;
    QMenu* Terrain;
    QMenu* Armies1;
    QMenu* Preferences1;
    QMenu* Hep1;
    QMenu* mmReOpnBtl;
    QAction* mmOpnBtl;
    QAction* mmNewBtl;
    std::vector<QAction*> recentItems;
    QAction* mmSavBtl;
    QAction* mmSavBtlAs;
    QAction* mmExit;
    QAction* MM_EdtBtl;
    QAction* MM_BtlStats;
    QAction* PlaceLv1Ter;
    QAction* MM_Objective;
    QAction* MM_Structures;
    QAction* PlaceCaltrops1;
    QAction* MM_RndGrass;
    QAction* MM_RndPrime;
    QAction* MM_MapText;
    QAction* MM_SetSpcHex;
    QAction* MM_ReSizeMap;
    QAction* MM_AddBorder;
    QAction* MM_ExportMap;
    QAction* MM_SwapTerSet;
    QAction* mmUnits;
    QAction* WestOB;
    QAction* WestBtlGrp;
    QAction* EastOB;
    QAction* EastBtlGrp;
    QAction* SymbolEditor1;
    QAction* MapOverlay;
    QAction* MB_ElvDsp;
    QAction* PlaceNameTgl;
    QAction* MM_UnitDisplay;
    QAction* HelpIndex;
    QAction* AboutFQXIIMapBuilder1;
    // Map popup menu.
    QMenu* PopMap;
    QAction* Pop_Terrain;
    QAction* PopSecondaryTerrain1;
    QAction* PushSecondaryTerrain1;
    QAction* POP_AddUnit;
    QAction* POP_CopyUnit;
    QAction* POP_CutUnit;
    QAction* POP_PasteUnit;
    QAction* POP_BtlGrp;
    QAction* POP_Structure;
    QAction* AddRemoveCaltrops1;
    QAction* AddEditText1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Anchored;

    // The menu items and tool buttons that act on an open battle.
    std::vector<QAction*> battleItems() const;
    std::vector<QToolButton*> battleButtons() const;
    void buildToolBar(QWidget* client);
    void buildMapArea(QWidget* client);
    void buildBottomPanels(QWidget* client);
    void buildMenus();
    void connectCommands();
    void anchor(QWidget* widget, bool left, bool top, bool right, bool bottom);
    void layoutAnchored();
    void loadPictures();
    void zoomChanged();
    void connectFileCommands();
    void buildPopupMenu();
    void connectModeCommands();
    void setStatus(const char* text);
    // The tool window of that class shown without making it modal.
    void showToolWindow(const char* className);
    void closeTerrainPalette();
    // Shows the side's order of battle and opens the chosen unit.
    void showOrderOfBattle(int side);
    // The terrain click of modes 1 and 2: layer 0 base, 1 overlay.
    void terrainClick(int hex, int layer);
    void reopenRecent(std::size_t slot);
    // Save Battle's write: a legacy ".r2s" path is first renamed to ".yrk".
    int saveUnderCurrentName();
    // After a successful save of the open battle: it counts as unmodified, and the status line
    // names the file.
    void savedBattle();
    // After each of the author's inputs to a tool window: a battle that no longer holds what was
    // opened or saved counts as modified (the tool windows write records as their fields change).
    void watchForContentChanges();
    // Writes the open battle to scenarioPath; after a save it names the battle groups that have
    // units but no leader. SaveScenarioFile's result.
    int writeBattleFile();

    QWidget* m_client = nullptr;
    std::vector<Anchored> m_anchored;
    std::map<std::string, QDialog*> m_forms;
    std::unique_ptr<EditorServicesScope> m_servicesScope;
    std::unique_ptr<QtFileDialogBackend> m_fileDialogs;
    std::unique_ptr<FileDialogBackendScope> m_fileDialogScope;
    bool m_busyCursor = false;
    // ContentBytes of the battle as last opened or saved.
    std::vector<std::uint8_t> m_savedContent;
    // The click mode the symbol editor found when it was shown.
    int m_modeBeforeSymbolEditor = 0;
};

}  // namespace cwr
