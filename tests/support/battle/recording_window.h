/*
 * Lets a test run the rules without a real window and then look at what they asked for. The fields
 * fall into two kinds: those the overrides fill, which the test reads afterwards, and the answers
 * and throwOnCall, which the test sets beforehand. Each override goes through record, so calls
 * gives the order across all kinds of request, while the other fields give the details or the
 * latest state.
 */
#pragma once

#include "battle/state/window_services.h"
#include "platform/core/raster.h"

#include <map>
#include <string>
#include <vector>

namespace support {

// A game window that records every call the rules make and waits for nothing. Installed as the
// game window while alive.
class RecordingWindow : public yrk::WindowServices {
public:
    // The values as the caller gave them, before routing picks a line, a sound or a pause.
    struct StatusMessage {
        std::string text;
        int soundId = 0;
        int delay = 0;
        int line = 0;
    };
    // One PlaySoundEffect request; ids are kept unchecked.
    struct Sound {
        int id = 0;
        int mode = 0;
    };
    // The texts of one SetupMessage call, with its button labels in the order they were passed.
    struct MessageBox {
        std::string text;
        std::string caption;
        std::string yes;
        std::string no;
        std::string cancel;
    };

    // Hands this object to m_scope, so a test needs no separate step to install it.
    RecordingWindow();
    ~RecordingWindow() override;

    // Every call in order, as its name and arguments ("RedrawMap", "ShowUnitInfo(3)").
    std::vector<std::string> calls;
    // Status messages as asked, and the texts as they stood on the three lines.
    std::vector<StatusMessage> statusMessages;
    // Changed by ShowStatusMessage and ClearInfoBar; unitLineCaption is a separate field, set by
    // SetUnitLineCaption.
    std::string unitLine;
    std::string middleLine;
    std::string terrainLine;
    // Includes the sounds that status messages cause, not just direct requests.
    std::vector<Sound> sounds;
    // The pauses asked for, in milliseconds, including those of status messages.
    std::vector<int> delays;
    // Counts the RedrawMap calls that finished without the throw of throwOnCall.
    int redraws = 0;
    // Holds the lines since the last ClearDevInfo.
    std::vector<std::string> devLines;
    std::vector<std::string> actionLogLines;
    std::vector<std::string> netMessageLines;
    std::vector<MessageBox> messageBoxes;
    // A button that was never set has no entry, which differs from one set to false; reading with
    // [] would add it as false.
    std::map<yrk::BattleButton, bool> buttons;
    std::string unitLineCaption;
    std::string turnPanelCaption;
    std::map<int, std::string> terrainLineCaptions;
    // This value and those below it are what a test sees before the first call that sets them.
    yrk::MapCursor cursor = yrk::MapCursor::Arrow;
    bool busyCursor = false;
    bool controlPanelEnabled = true;
    bool controlPanelVisible = true;
    int progressPosition = 0;
    bool progressVisible = false;
    // The three kinds of message are kept apart, so a test can tell which call showed a text.
    std::vector<std::string> warnings;
    std::vector<std::string> plainMessages;
    std::vector<std::string> warningDialogs;
    // The last battle icon given to the three icon images.
    platform::Raster battleIconImage;

    // Answers the tests give to the calls that return something.
    int messageDelaySeconds = 2;
    // The same answer is given to every call until the test changes it, so a sequence of different
    // answers needs a change between calls.
    int messageBoxResult = 1;
    int turnReportResult = 1;
    int moveSoundId = 100;
    int saveGameResult = 1;
    int loadNewBattleResult = 1;
    bool unitInView = true;
    // Does not stop AddDevLine from storing lines.
    bool devInfoVisible = false;
    // A call (as recorded, e.g. "ShowUnitInfo(3)") that throws std::runtime_error.
    std::string throwOnCall;

    // How many calls of the given name were made.
    int count(const std::string& name) const;

    void RedrawMap() override;
    bool IsUnitInView(int unit) override;
    void CenterViewOnHex(int hex) override;
    void UpdateScrollBars() override;
    void ApplySideZoom() override;
    void AnimateMissileFire(int firer, int target, int firerHex, int targetHex) override;
    void MarkBattleGroupHexes(int unit) override;
    void MarkBattleGroupContacts(int unit) override;
    void LoadCounterImages(int westStyle, int eastStyle) override;
    void ShowSplash() override;

    // The one override that calls others: it may go on to PlaySoundEffect and DelayMs.
    void ShowStatusMessage(const std::string& text, int soundId, int delay, int line) override;
    void ClearInfoBar() override;
    void ShowHexInfo(int hex) override;
    void ShowUnitInfo(int unit) override;
    void ShowBattleGroupPanel(int group) override;
    void RefreshTurnPanel() override;
    void UpdateTurnPanel() override;
    void ShowCombatFactors() override;
    void AddDevLine(const std::string& text) override;
    void PlaySoundEffect(int id, int mode) override;
    int GetUnitMoveSoundId(int unit) override;
    void PlayUnitMoveSound(int unit, int hex) override;
    void DelayMs(int ms) override;

    void ResetBattleControls(int keepBattleMenus) override;
    void EnableTurnButtons(int on) override;
    void DisableBattleGroupButtons(int alsoNextGroup) override;
    void SetButtonEnabled(yrk::BattleButton button, bool enabled) override;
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
    void SetMapCursor(yrk::MapCursor cursor) override;
    void SetBusyCursor(bool busy) override;
    void RepaintMainWindow() override;

    void ShowWarning(const std::string& text) override;
    void ShowPlainMessage(const std::string& text) override;
    void ShowWarningDialog(const std::string& text) override;
    void SetBattleIconImages(const platform::Raster& icon) override;

private:
    // Must come first in an override, since its throw is meant to stop the call before any other
    // field changes.
    void record(const std::string& name, std::initializer_list<int> args = {});
    // Declared last, so it is built after the fields the overrides use and destroyed before them;
    // moving it up would leave the window installed while those fields are already gone.
    yrk::WindowServicesScope m_scope;
};

}  // namespace support
