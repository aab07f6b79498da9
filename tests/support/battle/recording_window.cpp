/*
 * Stands in for the game window by writing down what it is asked. Nearly every override first
 * passes its name and integer arguments to record, then stores text or state in a field of its
 * own, or returns an answer the test has set. Text arguments never enter the call log; they are
 * kept in separate lists. ShowStatusMessage does more: it routes the message to one of three lines
 * and calls PlaySoundEffect and DelayMs itself, so one request can leave three entries in the log.
 */
#include "tests/support/battle/recording_window.h"

#include <algorithm>
#include <stdexcept>

namespace support {

RecordingWindow::RecordingWindow() : m_scope(*this) {}

RecordingWindow::~RecordingWindow() = default;

// Matches the bare name or the name followed by an opening bracket, so "ShowUnitInfo" counts
// "ShowUnitInfo(3)", while "SetButton" does not count "SetButtonEnabled(2,1)". A full call such as
// "ShowUnitInfo(3)" counts only the calls with that argument.
int RecordingWindow::count(const std::string& name) const {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(),
        [&name](const std::string& c) { return c == name || c.starts_with(name + "("); }));
}

// Builds the text that calls and throwOnCall share: the name alone without arguments, else the
// values joined by commas without spaces, as in "SetProgressBar(40,1)".
void RecordingWindow::record(const std::string& name, std::initializer_list<int> args) {
    std::string call = name;
    if (args.size() > 0) {
        call += "(";
        bool first = true;
        for (int a : args) {
            call += (first ? "" : ",") + std::to_string(a);
            first = false;
        }
        call += ")";
    }
    // Logged before the throw below, so a call that fails still shows in the log.
    calls.push_back(call);
    // The whole text must match, arguments included; an empty throwOnCall turns this off. The
    // throw leaves the override before it stores anything, and it repeats on each matching call
    // until the test changes throwOnCall.
    if (!throwOnCall.empty() && call == throwOnCall) {
        throw std::runtime_error("Failed in " + call + ".");
    }
}

void RecordingWindow::RedrawMap() {
    record("RedrawMap");
    // Not reached when record throws, so redraws can be lower than count("RedrawMap").
    ++redraws;
}

bool RecordingWindow::IsUnitInView(int unit) {
    record("IsUnitInView", {unit});
    return unitInView;
}

void RecordingWindow::CenterViewOnHex(int hex) {
    record("CenterViewOnHex", {hex});
}
void RecordingWindow::UpdateScrollBars() {
    record("UpdateScrollBars");
}
void RecordingWindow::ApplySideZoom() {
    record("ApplySideZoom");
}

void RecordingWindow::AnimateMissileFire(int firer, int target, int firerHex, int targetHex) {
    record("AnimateMissileFire", {firer, target, firerHex, targetHex});
}

void RecordingWindow::MarkBattleGroupHexes(int unit) {
    record("MarkBattleGroupHexes", {unit});
}

void RecordingWindow::MarkBattleGroupContacts(int unit) {
    record("MarkBattleGroupContacts", {unit});
}

void RecordingWindow::LoadCounterImages(int westStyle, int eastStyle) {
    record("LoadCounterImages", {westStyle, eastStyle});
}

void RecordingWindow::ShowSplash() {
    record("ShowSplash");
}

// Keeps the request as it came, then plays out its effect on the lines with the routing of the
// rules, using messageDelaySeconds as the delay setting.
void RecordingWindow::ShowStatusMessage(const std::string& text, int soundId, int delay, int line) {
    // The text is left out, so a throwOnCall for this method names only the three numbers, as in
    // "ShowStatusMessage(0,2,1)".
    record("ShowStatusMessage", {soundId, delay, line});
    statusMessages.push_back({text, soundId, delay, line});
    const yrk::StatusMessageRoute route =
        yrk::RouteStatusMessage(soundId, delay, line, messageDelaySeconds);
    // A message routed to no line also makes no sound and no pause, though it stays in
    // statusMessages.
    if (route.line == yrk::InfoLine::None) {
        return;
    }
    // A reference, so the steps below change the chosen field itself. Every route other than Unit
    // and Middle ends on the terrain line.
    std::string& target = route.line == yrk::InfoLine::Unit     ? unitLine
                          : route.line == yrk::InfoLine::Middle ? middleLine
                                                                : terrainLine;
    // An empty text leaves the line as it stands, but its sound and pause still follow.
    if (!text.empty()) {
        target = text;
    }
    // Goes through the override, so the sound lands in both calls and sounds, with mode 1.
    if (route.soundId > 0) {
        PlaySoundEffect(route.soundId, 1);
    }
    if (route.pauseMs > 0) {
        // The pause is only noted, not waited for. Once it is over the text goes, so a paused
        // message is found in statusMessages and not on its line; a message without a pause stays
        // until replaced or cleared.
        DelayMs(route.pauseMs);
        if (!text.empty()) {
            target.clear();
        }
    }
}

// Empties the three lines only; statusMessages and the captions set through the caption calls keep
// their content.
void RecordingWindow::ClearInfoBar() {
    record("ClearInfoBar");
    unitLine.clear();
    middleLine.clear();
    terrainLine.clear();
}

void RecordingWindow::ShowHexInfo(int hex) {
    record("ShowHexInfo", {hex});
}
void RecordingWindow::ShowUnitInfo(int unit) {
    record("ShowUnitInfo", {unit});
}
void RecordingWindow::ShowBattleGroupPanel(int group) {
    record("ShowBattleGroupPanel", {group});
}
void RecordingWindow::RefreshTurnPanel() {
    record("RefreshTurnPanel");
}
void RecordingWindow::UpdateTurnPanel() {
    record("UpdateTurnPanel");
}
void RecordingWindow::ShowCombatFactors() {
    record("ShowCombatFactors");
}

// The line is kept whatever devInfoVisible says; that flag is only the answer to IsDevInfoVisible.
void RecordingWindow::AddDevLine(const std::string& text) {
    record("AddDevLine");
    devLines.push_back(text);
}

void RecordingWindow::PlaySoundEffect(int id, int mode) {
    record("PlaySoundEffect", {id, mode});
    sounds.push_back({id, mode});
}

int RecordingWindow::GetUnitMoveSoundId(int unit) {
    record("GetUnitMoveSoundId", {unit});
    return moveSoundId;
}

void RecordingWindow::PlayUnitMoveSound(int unit, int hex) {
    record("PlayUnitMoveSound", {unit, hex});
}

// Returns at once, so tests of timed steps run without waiting.
void RecordingWindow::DelayMs(int ms) {
    record("DelayMs", {ms});
    delays.push_back(ms);
}

void RecordingWindow::ResetBattleControls(int keepBattleMenus) {
    record("ResetBattleControls", {keepBattleMenus});
}

void RecordingWindow::EnableTurnButtons(int on) {
    record("EnableTurnButtons", {on});
}

void RecordingWindow::DisableBattleGroupButtons(int alsoNextGroup) {
    record("DisableBattleGroupButtons", {alsoNextGroup});
}

// The button is logged by its enum number, while the map keeps its last state under the enum
// value.
void RecordingWindow::SetButtonEnabled(yrk::BattleButton button, bool enabled) {
    record("SetButtonEnabled", {static_cast<int>(button), enabled ? 1 : 0});
    buttons[button] = enabled;
}

int RecordingWindow::LoadNewBattle() {
    record("LoadNewBattle");
    return loadNewBattleResult;
}

void RecordingWindow::StartFirstTurn() {
    record("StartFirstTurn");
}
void RecordingWindow::StartTurnUI() {
    record("StartTurnUI");
}
void RecordingWindow::EnterOpponentSegment() {
    record("EnterOpponentSegment");
}

int RecordingWindow::SaveGame(int mode) {
    record("SaveGame", {mode});
    return saveGameResult;
}

void RecordingWindow::CloseNewGameOk() {
    record("CloseNewGameOk");
}

// Answers at once with messageBoxResult; the log holds the bare name, and the texts go to
// messageBoxes.
int RecordingWindow::SetupMessage(const std::string& text, const std::string& caption,
                                  const std::string& yes, const std::string& no,
                                  const std::string& cancel) {
    record("SetupMessage");
    messageBoxes.push_back({text, caption, yes, no, cancel});
    return messageBoxResult;
}

int RecordingWindow::ShowTurnReport() {
    record("ShowTurnReport");
    return turnReportResult;
}

void RecordingWindow::ShowTurnMessage() {
    record("ShowTurnMessage");
}
void RecordingWindow::ShowVictoryScreen() {
    record("ShowVictoryScreen");
}

void RecordingWindow::AppendActionLogLine(const std::string& text) {
    record("AppendActionLogLine");
    actionLogLines.push_back(text);
}

// Drops the lines gathered so far, so actionLogLines holds what was added since the last clear;
// the earlier calls remain in calls.
void RecordingWindow::ClearActionLog() {
    record("ClearActionLog");
    actionLogLines.clear();
}

bool RecordingWindow::IsDevInfoVisible() {
    record("IsDevInfoVisible");
    return devInfoVisible;
}

void RecordingWindow::ClearDevInfo() {
    record("ClearDevInfo");
    devLines.clear();
}

void RecordingWindow::AppendNetMessageLine(const std::string& text) {
    record("AppendNetMessageLine");
    netMessageLines.push_back(text);
}

void RecordingWindow::SetControlPanelEnabled(bool enabled) {
    record("SetControlPanelEnabled", {enabled ? 1 : 0});
    controlPanelEnabled = enabled;
}

void RecordingWindow::SetControlPanelVisible(bool visible) {
    record("SetControlPanelVisible", {visible ? 1 : 0});
    controlPanelVisible = visible;
}

void RecordingWindow::RepaintControlPanel() {
    record("RepaintControlPanel");
}

void RecordingWindow::SetUnitLineCaption(const std::string& text) {
    record("SetUnitLineCaption");
    unitLineCaption = text;
}

void RecordingWindow::SetTurnPanelCaption(const std::string& text) {
    record("SetTurnPanelCaption");
    turnPanelCaption = text;
}

// Each line number has its own entry, and a later caption replaces the earlier one.
void RecordingWindow::SetTerrainLineCaption(int line, const std::string& text) {
    record("SetTerrainLineCaption", {line});
    terrainLineCaptions[line] = text;
}

// The position is stored even when the bar is hidden.
void RecordingWindow::SetProgressBar(int position, bool visible) {
    record("SetProgressBar", {position, visible ? 1 : 0});
    progressPosition = position;
    progressVisible = visible;
}

void RecordingWindow::SetMapCursor(yrk::MapCursor c) {
    record("SetMapCursor", {static_cast<int>(c)});
    cursor = c;
}

void RecordingWindow::SetBusyCursor(bool busy) {
    record("SetBusyCursor", {busy ? 1 : 0});
    busyCursor = busy;
}

void RecordingWindow::RepaintMainWindow() {
    record("RepaintMainWindow");
}

void RecordingWindow::ShowWarning(const std::string& text) {
    record("ShowWarning");
    warnings.push_back(text);
}

void RecordingWindow::ShowPlainMessage(const std::string& text) {
    record("ShowPlainMessage");
    plainMessages.push_back(text);
}

void RecordingWindow::ShowWarningDialog(const std::string& text) {
    record("ShowWarningDialog");
    warningDialogs.push_back(text);
}

void RecordingWindow::SetBattleIconImages(const platform::Raster& icon) {
    record("SetBattleIconImages");
    battleIconImage = icon;
}

}  // namespace support
