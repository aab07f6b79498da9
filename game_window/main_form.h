#pragma once

#include "battle/state/window_services.h"
#include "platform/core/raster.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace platform {
class AnchorLayout;
}

namespace yrk {

class MapView;

// The system images the main window loads at creation (black or white as their transparent
// colour where they are drawn keyed).
struct SystemImages {
    platform::Raster unitScratch;  // 60 x 60 picture of the unit box
    platform::Raster leaderIndicator;
    platform::Raster groupIndicator;
    platform::Raster outOfCommandIndicator;
    platform::Raster defaultBattleIcon;
    platform::Raster parchment;
    platform::Raster unitPlaceholder;
    platform::Raster weaponPlaceholder;
    platform::Raster armourPlaceholder;
    platform::Raster shieldPlaceholder;
    platform::Raster missilePlaceholder;
    std::array<platform::Raster, 4> corners;  // upper left, upper right, lower left, lower right
    platform::Raster defaultGroupIcon;
};

extern SystemImages systemImages;

// The battle icon as shown by the start-of-turn message, the victory screen and the battle
// report's history, each its own copy scaled to cover a 120 x 120 box.
struct BattleIconImages {
    platform::Raster turnMessage;
    platform::Raster victoryScreen;
    platform::Raster battleReport;
};

extern BattleIconImages battleIconImages;

// The game's main window: the map panel with the map and its scroll bars, the information bar
// under it and the control panel on the right (hidden while no battle is loaded). It is the
// window the rules and the turn sequence call.
class TMainForm : public QMainWindow, public WindowServices {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creation, first showing and closing.
    void FormCreate();
    void FormShow();
    void FormClose();

    void LoadSystemImages();

    // Window modes and battle controls.
    void EnableBattleMenus();
    // "Save Battle" and "Save Battle As..." as the battle allows them: only while it runs (not
    // over, not suspended after a play-by-e-mail save), and "Save Battle" once it has a file.
    void UpdateSaveCommands();
    // A restored battle whose stored result says it is over: its reports can be read, nothing
    // can be ordered.
    void ShowFinishedBattle();
    void ResetBattleControls(int keepReports) override;
    void SetBattleLoaded(int loaded);
    void ShowControlPanel(int show);
    void ShowActionLog();
    // The action log window holds the lines of the segment as the battle's file has them.
    void ShowSegmentLinesInActionLog();
    void AddDevLine(const QString& text);
    void ApplySideZoom() override;
    void SetUnitDisplayStyle(int style);
    void SetSoundOn(int value);
    void ClearInfoBar() override;

    // The reports and dialogs opened from the menus and the control panel.
    void BtlRptClick();
    void TurnReportClick();
    void WestOBClick();
    void EastOBClick();
    void WestRForceClick();
    void EastRForceClick();
    void StandOrdClick();
    void SB_ReportClick();
    void SB_OBClick();
    void SB_SOPClick();
    void MM_SetPreferencesClick();
    void MM_DevWindowClick();
    void MapOverlayClick();
    void SB_OverlayClick();
    void SetGridOverlay(int value);
    // Shows the order of battle of a side and selects the unit chosen there; that unit, -1 for
    // none.
    int ShowOrderOfBattle(int side);
    void ShowReinforcements(int side);
    // The group's formation orders dialog (unit -1), and the group then ordered into them; or,
    // for a unit, that unit alone back into its group's formation without the dialog. True when
    // the order was given.
    bool ShowFormationDialog(int group, int unit);
    void SB_WngFrmClick();
    void SB_FormationClick();

    // Handlers of this window's own menu items.
    void MM_ExitClick();
    void HelpIndexClick();
    void AboutFQXIIMapBuilder1Click();
    void MM_ActionLogClick();
    void MM_UnitDisplayStyleClick();
    void SetSoundClick();

    // Battle life cycle commands.
    int ConfirmSaveBattle();
    int BeginNewBattle();
    int StartScenario(const std::string& path);
    void ShowBattlePanels();
    bool SaveBattleAs();
    int LoadSavedGame(const std::string& path);
    void AddRecentFile(const std::string& path);
    void RefreshRecentMenu();
    void LockNetPlayMenus();
    // Enables what LockNetPlayMenus disables.
    void UnlockNetPlayMenus();
    void MM_NewBattleClick();
    void MM_ContactGameHostClick();
    void MM_SaveGameClick();
    void MM_SaveGameAsClick();
    void MM_LoadGameClick();
    void MM_LoadPBEMClick();
    // MMRecent0Click .. MMRecent4Click.
    void MMRecentClick(int index);

    // Map view navigation.
    void ScrollMapView(int direction);
    void SetZoomLevel(int level);
    void ZoomIn();
    void ZoomOut();
    void ZoomIncClick();
    void ZoomDecClick();
    void UpdateZoomControls();
    void UpdateScrollBars() override;
    void ScrollHorzChange();
    void ScrollVertChange();
    int ComputeViewport();
    void CreateMapBuffers();
    void ScrollTimerTimer();
    void MapWinMouseMove(int x, int y);
    void MapWinMouseLeave();

    // Mouse orders on the map and the map's popup item.
    void MapWinMouseDown(Qt::MouseButton button, int x, int y);
    void Pop_TerrainClick();
    // "Battle Group Move" may be ordered: the selected unit leads a group in command that has
    // not yet held or fallen back this segment, and the map takes orders.
    bool CanOrderGroupMove() const;

    // Unit and battle-group order buttons.
    void SB_FacingClick();
    void SB_MissleClick();
    void SB_ChargeClick();
    void SB_SupplyClick();
    void SB_RallyClick();
    void SB_NxtUntClick();
    void SB_WngAdvClick();
    void SB_WngRetClick();
    void SB_WngFirClick();
    void SB_WngAtkClick();
    void SB_WngChrgClick();
    void SB_ReGroupClick();
    void SB_WngRallyClick();
    void SB_WngHoldClick();
    void SB_NxtWngClick();
    void SB_EndTrnClick();
    void SB_ReplayClick();
    // Replay Turn can act now: a segment of this machine's with events, between orders.
    bool ReplayActs() const;

    // Map drawing.
    void RedrawMap() override;
    void BlitMapBuffer();
    void DrawMapCorners();
    void ShowSplash() override;
    void AnimateMissileFire(int firer, int target, int firerHex, int targetHex) override;

    // The rest of what the rules and the turn sequence call.
    bool IsUnitInView(int unit) override;
    void CenterViewOnHex(int hex) override;
    void MarkBattleGroupHexes(int unit) override;
    void MarkBattleGroupContacts(int unit) override;
    void LoadCounterImages(int westStyle, int eastStyle) override;
    void ShowStatusMessage(const std::string& text, int soundId, int delay, int line) override;
    // ShowStatusMessage for a display text (a file name as the file system spells it).
    void ShowStatusText(const QString& text, int soundId, int delay, int line);
    void ShowHexInfo(int hex) override;
    void ShowUnitInfo(int unit) override;
    void ShowBattleGroupPanel(int group) override;
    void DrawBattleGroupIcon(int group);
    void RefreshTurnPanel() override;
    void UpdateTurnPanel() override;
    void ShowCombatFactors() override;
    void AddDevLine(const std::string& text) override;
    void PlaySoundEffect(int id, int mode) override;
    int GetUnitMoveSoundId(int unit) override;
    void PlayUnitMoveSound(int unit, int hex) override;
    void DelayMs(int ms) override;
    void EnableTurnButtons(int on) override;
    void DisableBattleGroupButtons(int alsoNextGroup) override;
    void SetButtonEnabled(BattleButton button, bool enabled) override;
    int LoadNewBattle() override;
    void StartFirstTurn() override;
    void StartTurnUI() override;
    void EnterOpponentSegment() override;
    int SaveGame(int mode) override;
    void CloseNewGameOk() override;
    int SetupMessage(const std::string& text, const std::string& caption, const std::string& yes,
                     const std::string& no, const std::string& cancel) override;
    int ShowTurnReport() override;
    void ShowTurnMessage() override;
    void ShowVictoryScreen() override;
    void AppendActionLogLine(const std::string& text) override;
    void ClearActionLog() override;
    bool IsDevInfoVisible() override;
    void ClearDevInfo() override;
    void AppendNetMessageLine(const std::string& text) override;
    void SetControlPanelEnabled(bool enabled) override;
    void SetControlPanelVisible(bool visible) override;
    void RepaintControlPanel() override;
    void SetUnitLineCaption(const std::string& text) override;
    void SetTurnPanelCaption(const std::string& text) override;
    void SetTerrainLineCaption(int line, const std::string& text) override;
    void SetProgressBar(int position, bool visible) override;
    void SetMapCursor(MapCursor cursor) override;
    void SetBusyCursor(bool busy) override;
    void RepaintMainWindow() override;
    void ShowWarning(const std::string& text) override;
    void ShowPlainMessage(const std::string& text) override;
    void ShowWarningDialog(const std::string& text) override;
    void SetBattleIconImages(const platform::Raster& icon) override;

    // The client area: everything below the menu bar.
    QWidget* client() const { return m_client; }
    // True from the end of a segment until the next segment played here begins: the orders
    // wait, and the menus offer only what leaves the battle as it is.
    bool RulesAtWork() const { return m_rulesAtWork; }
    // One of the menus whose items are held, other than besides, is open.
    bool MenuOpen(const QMenu* besides = nullptr) const;

    // Map panel.
    QWidget* MapPanel = nullptr;
    MapView* MapWin = nullptr;
    QScrollBar* ScrollHorz = nullptr;
    QScrollBar* ScrollVert = nullptr;
    QLabel* DGLbl = nullptr;

    // Information bar.
    QWidget* InfoBar = nullptr;
    QLabel* UntPnl = nullptr;
    QLabel* XTerPnl = nullptr;
    QLabel* TerPnl = nullptr;
    QProgressBar* PBar = nullptr;

    // Control panel.
    QWidget* CntrlPnl = nullptr;
    QLabel* pnlFaction = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* pnlArmyMrl = nullptr;
    QLabel* TrnPnl = nullptr;
    QToolButton* SB_ZoomIn = nullptr;
    QToolButton* SB_ZoomOut = nullptr;
    QToolButton* SB_Overlay = nullptr;
    QToolButton* SB_SOP = nullptr;
    QToolButton* SB_OB = nullptr;
    QToolButton* SB_Report = nullptr;
    QLabel* Image6 = nullptr;
    QPushButton* SB_Replay = nullptr;
    QPushButton* SB_EndTrn = nullptr;

    // Battle-group panel.
    QWidget* btlGrpPnl = nullptr;
    QLabel* imgBtlGrpIcn = nullptr;
    QLabel* pnlGrpStats = nullptr;
    QLabel* pnlGrpStats2 = nullptr;
    QLabel* pnlBtlGrpNam = nullptr;
    QPushButton* SB_WngAdv = nullptr;
    QPushButton* SB_WngRet = nullptr;
    QPushButton* SB_WngRally = nullptr;
    QPushButton* SB_WngFir = nullptr;
    QPushButton* SB_WngChrg = nullptr;
    QPushButton* SB_WngAtk = nullptr;
    QPushButton* SB_WngHold = nullptr;
    QPushButton* SB_ReGroup = nullptr;
    QPushButton* SB_WngFrm = nullptr;
    QPushButton* SB_NxtWng = nullptr;

    // Unit box.
    QWidget* UntBox = nullptr;
    QLabel* UntImg = nullptr;
    QLabel* MenLbl = nullptr;
    QLabel* ClsLbl = nullptr;
    QLabel* MorLbl = nullptr;
    QLabel* FrmLbl = nullptr;
    QLabel* MpsLbl = nullptr;
    QLabel* StsLbl = nullptr;
    QLabel* FtgLbl = nullptr;
    QLabel* AmoLbl = nullptr;
    QLabel* ValLbl = nullptr;
    QLabel* ldrLbl = nullptr;
    QLabel* SplLbl = nullptr;
    QLabel* imgAtk = nullptr;
    QLabel* imgDef = nullptr;
    QLabel* imgShld = nullptr;
    QLabel* imgMsl = nullptr;
    QLabel* UNamPnl = nullptr;
    QToolButton* SB_NxtUnt = nullptr;
    QToolButton* SB_Facing = nullptr;
    QToolButton* SB_Missle = nullptr;
    QToolButton* SB_Charge = nullptr;
    QToolButton* SB_Formation = nullptr;
    QToolButton* SB_Supply = nullptr;
    QToolButton* SB_Rally = nullptr;

    // Main menu.
    QMenu* MM_File = nullptr;
    QAction* MM_NewBattle = nullptr;
    QAction* MM_ContactGameHost = nullptr;
    QAction* MM_SaveGame = nullptr;
    QAction* MM_SaveGameAs = nullptr;
    QAction* MM_LoadGame = nullptr;
    QAction* MM_LoadPBEM = nullptr;
    QMenu* MM_RecentGames = nullptr;
    std::array<QAction*, 5> MMRecent{};
    QAction* MM_Exit = nullptr;
    QMenu* MM_Battle = nullptr;
    QAction* BtlRpt = nullptr;
    QAction* TurnReport = nullptr;
    QAction* MM_Replay = nullptr;
    QAction* MM_EndTrn = nullptr;
    QMenu* MM_Army = nullptr;
    QAction* StandOrd = nullptr;
    QAction* WestOB = nullptr;
    QAction* WestRForce = nullptr;
    QAction* EastOB = nullptr;
    QAction* EastRForce = nullptr;
    QMenu* MM_Display = nullptr;
    QAction* MM_ActionLog = nullptr;
    QAction* MM_UnitDisplayStyle = nullptr;
    QAction* MapOverlay = nullptr;
    QAction* ZoomInc = nullptr;
    QAction* ZoomDec = nullptr;
    QMenu* MM_Preferences = nullptr;
    QAction* MM_SetPreferences = nullptr;
    QAction* SetSound = nullptr;
    QAction* MM_DevWindow = nullptr;
    QMenu* MM_Help = nullptr;
    QAction* HelpIndex = nullptr;
    QAction* AboutFQXIIMapBuilder1 = nullptr;

    // The edge-scrolling timer and the map's popup menu.
    QTimer* ScrollTimer = nullptr;
    QMenu* PopMap = nullptr;
    QAction* Pop_Terrain = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The action log moved by the shift of the main window's bottom left corner; the selected
    // unit then brought clear of it.
    void MoveActionLogWith(const QPoint& shift);
    void KeepSelectionClearOfActionLog();
    void buildMapPanel();
    void connectReportCommands();
    void buildInfoBar();
    void buildControlPanel();
    void buildBattleGroupPanel();
    void buildUnitBox();
    void buildMenus();
    void connectBattleCommands();
    void connectOrderCommands();
    void SelectNextUnit(bool leadersOnly);
    // The selected unit may be given the button's order now, by the order's own rule whatever
    // the button shows; the test is a look, which leaves the battle and its draws as they were.
    bool OrderOpen(BattleButton button);
    // While the rules are at work: holds off the menu items that would change the battle while
    // a menu is open, one that opens then or one already open as they begin; once no menu is
    // open, each takes the state the battle has given it meanwhile.
    void holdMenuWhileBusy();
    void holdOpenMenus();
    void releaseHeldMenuItems(const QMenu* closing);
    // A mouse press the window was kept from while the rules are at work: End Turn says when
    // it can be pressed, and has the keys once it can.
    void pressedWhileBusy(QWidget* pressed);
    // Writes a line of the information bar; while End Turn's answer stands on the terrain line,
    // what is written there waits behind the answer.
    void setInfoLine(QLabel* line, const QString& text);
    // The terrain line shows what waited behind End Turn's answer, if one stands there.
    void releaseEndTurnAnswer();
    // Exit while the rules are at work: asks, then stops the battle and closes once the
    // rules have let go of the main thread.
    void exitWhileBusy();
    void closeWhenIdle();
    // The unit box's picture: counter box or miniature base, the unit's symbol, leader mark.
    void DrawUnitPicture(int unit);
    // A scroll bar moved by the player: the view follows it by whole columns or rows.
    void FollowScrollBar(QScrollBar* bar, const int& viewPart, void (*forward)(int),
                         void (*back)(int));

    // The parchment stretched to the map window's size, and the splash picture as loaded.
    platform::Raster m_windowParchment;
    platform::Raster m_splashPicture;

    std::unique_ptr<WindowServicesScope> m_services;
    QWidget* m_client = nullptr;
    platform::AnchorLayout* m_clientAnchors = nullptr;
    platform::AnchorLayout* m_mapPanelAnchors = nullptr;
    bool m_closed = false;
    bool m_rulesAtWork = false;
    bool m_exitPending = false;
    // End Turn was pressed while the rules were at work: it takes the keys once they let go.
    bool m_endTurnPressedWhileBusy = false;
    // Set while End Turn's answer stands on the terrain line: the line's text behind it.
    std::optional<QString> m_terrainLineBehindAnswer;
    QActionGroup* m_heldMenuItems = nullptr;
    // The menus whose items are held: the main menus, the Recent Battles submenu and the map's.
    std::vector<QMenu*> m_heldMenus;
    QTimer* m_exitTimer = nullptr;
};

}  // namespace yrk
