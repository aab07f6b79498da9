#pragma once

#include <string>

namespace platform {
class Raster;
}

namespace yrk {

// The buttons and menu items whose enabled state the rules set.
enum class BattleButton {
    SB_Facing,
    SB_Missle,
    SB_Charge,
    SB_Formation,
    SB_Supply,
    SB_Rally,
    SB_NxtUnt,
    SB_WngAdv,
    SB_WngRet,
    SB_WngFir,
    SB_WngChrg,
    SB_WngAtk,
    SB_ReGroup,
    SB_WngHold,
    SB_WngFrm,
    SB_WngRally,
    SB_NxtWng,
    WestReinforcementSchedule,
    EastReinforcementSchedule,
    SaveBattleAs,
};

// The map image's mouse cursors that the rules choose.
enum class MapCursor { Arrow, HandPoint, FireArrow };

// LoadNewBattle's answer when the scenarios folder has no file of the battle's name.
inline constexpr int kBattleFileMissing = -1;

// What the game's main window (the form of the rules) does for the rules, the turn sequence and
// the file readers. The real main window implements it; tests use a recording fake.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    // Map view and drawing.
    virtual void RedrawMap() = 0;
    virtual bool IsUnitInView(int unit) = 0;
    virtual void CenterViewOnHex(int hex) = 0;
    virtual void UpdateScrollBars() = 0;
    virtual void ApplySideZoom() = 0;
    virtual void AnimateMissileFire(int firer, int target, int firerHex, int targetHex) = 0;
    virtual void MarkBattleGroupHexes(int unit) = 0;
    virtual void MarkBattleGroupContacts(int unit) = 0;
    virtual void LoadCounterImages(int westStyle, int eastStyle) = 0;
    virtual void ShowSplash() = 0;

    // Information bar, panels, sound and delay.
    virtual void ShowStatusMessage(const std::string& text, int soundId, int delay, int line) = 0;
    virtual void ClearInfoBar() = 0;
    virtual void ShowHexInfo(int hex) = 0;
    virtual void ShowUnitInfo(int unit) = 0;
    virtual void ShowBattleGroupPanel(int group) = 0;
    virtual void RefreshTurnPanel() = 0;
    virtual void UpdateTurnPanel() = 0;
    virtual void ShowCombatFactors() = 0;
    virtual void AddDevLine(const std::string& text) = 0;
    virtual void PlaySoundEffect(int id, int mode) = 0;
    virtual int GetUnitMoveSoundId(int unit) = 0;
    virtual void PlayUnitMoveSound(int unit, int hex) = 0;
    virtual void DelayMs(int ms) = 0;

    // Battle controls and mode changes.
    virtual void ResetBattleControls(int keepBattleMenus) = 0;
    virtual void EnableTurnButtons(int on) = 0;
    virtual void DisableBattleGroupButtons(int alsoNextGroup) = 0;
    virtual void SetButtonEnabled(BattleButton button, bool enabled) = 0;
    // Loads scenarioFileName from the scenarios folder: 1, 0 when it could not be loaded (the
    // player was told), kBattleFileMissing when the folder has no such file (nothing shown).
    virtual int LoadNewBattle() = 0;
    virtual void StartFirstTurn() = 0;
    virtual void StartTurnUI() = 0;
    virtual void EnterOpponentSegment() = 0;
    virtual int SaveGame(int mode) = 0;
    virtual void CloseNewGameOk() = 0;
    // The game's message box, shown modally: one button per non-empty caption; 1, 2 or 3.
    virtual int SetupMessage(const std::string& text, const std::string& caption,
                             const std::string& yes, const std::string& no,
                             const std::string& cancel) = 0;

    // Windows: turn report (1 "Done", 2 "Exit AI Game", 100 "Replay Turn"), turn message,
    // victory screen, action log, combat internals, net-play message list.
    virtual int ShowTurnReport() = 0;
    virtual void ShowTurnMessage() = 0;
    virtual void ShowVictoryScreen() = 0;
    virtual void AppendActionLogLine(const std::string& text) = 0;
    virtual void ClearActionLog() = 0;
    virtual bool IsDevInfoVisible() = 0;
    virtual void ClearDevInfo() = 0;
    virtual void AppendNetMessageLine(const std::string& text) = 0;

    // Controls shown or set by the rules.
    virtual void SetControlPanelEnabled(bool enabled) = 0;
    virtual void SetControlPanelVisible(bool visible) = 0;
    virtual void RepaintControlPanel() = 0;
    virtual void SetUnitLineCaption(const std::string& text) = 0;
    virtual void SetTurnPanelCaption(const std::string& text) = 0;
    virtual void SetTerrainLineCaption(int line, const std::string& text) = 0;
    virtual void SetProgressBar(int position, bool visible) = 0;
    virtual void SetMapCursor(MapCursor cursor) = 0;
    // The mouse cursor of the whole program: the hourglass while busy, else the arrow.
    virtual void SetBusyCursor(bool busy) = 0;
    // Paints the main window at once.
    virtual void RepaintMainWindow() = 0;

    // Messages and pictures of the file readers and writers.
    // A message box captioned "Warning" with one OK button.
    virtual void ShowWarning(const std::string& text) = 0;
    // A plain message window with one OK button.
    virtual void ShowPlainMessage(const std::string& text) = 0;
    // A dialog with the warning icon and one OK button.
    virtual void ShowWarningDialog(const std::string& text) = 0;
    // Gives the start-of-turn message, the victory screen and the battle report's history each
    // a copy of the battle icon scaled to cover its image's box.
    virtual void SetBattleIconImages(const platform::Raster& icon) = 0;
};

// The installed main window; throws std::logic_error when none is installed.
WindowServices& GameWindow();

// While alive, GameWindow() is the given window.
class WindowServicesScope {
public:
    explicit WindowServicesScope(WindowServices& window);
    ~WindowServicesScope();
    WindowServicesScope(const WindowServicesScope&) = delete;
    WindowServicesScope& operator=(const WindowServicesScope&) = delete;

private:
    WindowServices* m_previous;
};

// Where ShowStatusMessage puts a text and how long it pauses.
enum class InfoLine { None, Unit, Middle, Terrain };

struct StatusMessageRoute {
    InfoLine line = InfoLine::None;
    int soundId = 0;  // played asynchronously when above 0
    int pauseMs = 0;  // 0: no pause
};

// The longest pause a message takes: the longest message delay; no event asks for more (a
// saved game or the net-play opponent could).
inline constexpr int kLongestPauseMs = 5000;

// The routing of a status message: nothing for a line below 0; line 1 the unit line, 2 the
// middle line, any other the terrain line; delay 1 is the message-delay preference in seconds,
// below 500 no pause, else that many milliseconds, at most kLongestPauseMs.
StatusMessageRoute RouteStatusMessage(int soundId, int delay, int line, int messageDelaySeconds);
// A pause of the given length as it is kept: whole at any message delay above 0, none at a delay
// of 0, which the player chooses for speed.
int PauseAtMessageDelay(int ms, int messageDelaySeconds);

// With mark, marks and selects the unit; centres the view on it when it is out of view.
void CentreOnUnit(WindowServices& form, int unit, int mark);

}  // namespace yrk
