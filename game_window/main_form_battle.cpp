#include "game_window/main_form.h"

#include "turns/battle_over.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/segment_replay.h"
#include "turns/turn_cycle.h"

#include "battle/state/scoped_flag.h"
#include "battle/state/battle_records.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/rules/victory_points.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/battle_commands.h"
#include "game_window/game_file_dialogs.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/info_panels.h"
#include "game_window/map_geometry.h"
#include "game_window/new_game.h"
#include "game_window/screen_cursor.h"
#include "game_window/sounds.h"
#include "game_window/net_play_window.h"
#include "platform/core/paths.h"
#include "platform/qt/text_1252.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace yrk {

int battleUntitled;  // put by StartWindowFlags

namespace {

// The file of the path, without its folder.
QString FileNameOf(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

// Tells on the middle status line which file a save or load went to.
void ReportOnStatusLine(TMainForm& form, const char* what, const std::string& path) {
    form.ShowStatusText(what + FileNameOf(path), 0, 0, 2);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsPbemPath(const std::string& path) {
    const std::string upper = Upper(path);
    const std::string extension = ".YPBM";
    return upper.size() >= extension.size() &&
           upper.compare(upper.size() - extension.size(), extension.size(), extension) == 0;
}

std::string SavedGamesFolder() {
    return platform::ProgramPath("saved games") + "/";
}

void CloseActionLog() {
    TActionLog* log = Forms().ActionLog;
    if (log != nullptr && log->isVisible()) {
        log->close();
    }
}

// Shows the NetPlay window set up afresh, also when a finished game left it open.
void ShowNetPlayWindow() {
    if (TTCPNetPlay* net = Forms().TCPNetPlay) {
        if (net->isVisible()) {
            net->FormShow();
            net->raise();
        } else {
            net->show();
        }
    }
}

}  // namespace

std::vector<std::string> RecentListWith(const std::vector<std::string>& list,
                                        const std::string& path) {
    std::vector<std::string> rebuilt{path};
    const std::string upper = Upper(path);
    for (const std::string& entry : list) {
        if (Upper(entry) != upper) {
            rebuilt.push_back(entry);
        }
    }
    return rebuilt;
}

void TMainForm::connectBattleCommands() {
    connect(MM_NewBattle, &QAction::triggered, this, &TMainForm::MM_NewBattleClick);
    connect(MM_ContactGameHost, &QAction::triggered, this, &TMainForm::MM_ContactGameHostClick);
    connect(MM_SaveGame, &QAction::triggered, this, &TMainForm::MM_SaveGameClick);
    connect(MM_SaveGameAs, &QAction::triggered, this, &TMainForm::MM_SaveGameAsClick);
    connect(MM_LoadGame, &QAction::triggered, this, &TMainForm::MM_LoadGameClick);
    connect(MM_LoadPBEM, &QAction::triggered, this, &TMainForm::MM_LoadPBEMClick);
    for (int i = 0; i < static_cast<int>(MMRecent.size()); ++i) {
        connect(MMRecent[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { MMRecentClick(i); });
    }
}

int TMainForm::ConfirmSaveBattle() {
    // Nothing to lose: no battle on, or the battle as its file holds it.
    if (mapDisplay.mapLoaded == 0 || gameSettings.BattleState <= 0 ||
        (battleUntitled == 0 && IsBattleAsInItsFile())) {
        return 1;
    }
    // The battle asked about is the battle saved, whatever arrives while the player answers.
    const OpponentSegmentEndHold asking;
    const int answer =
        SetupMessage("Save battle in progress?", "Save Battle?", "Save", "No", "Cancel");
    repaint();
    if (answer == 3) {
        return 0;
    }
    // A save that does not happen (cancelled or failed) counts as Cancel.
    if (answer == 1) {
        const bool saved = battleUntitled == 1 ? SaveBattleAs() : SaveGame(0) == 1;
        if (!saved) {
            return 0;
        }
    }
    return 1;
}

int TMainForm::BeginNewBattle() {
    if (ConfirmSaveBattle() == 0) {
        return 0;
    }
    TNewGame* dialog = Forms().NewGame;
    const int choice = dialog != nullptr ? dialog->exec() : 2;
    repaint();
    if (choice != 1) {
        return choice;
    }
    // The log of the battle before goes while the new one loads; the turn message shows it again.
    CloseActionLog();
    ShowPendingChanges();
    if (!hexList.empty()) {
        ClearBattleData();
    }
    const int loaded = LoadNewBattle();
    if (loaded <= 0) {
        return 0;
    }
    ApplyArmyBreakingPoint(1, gameSettings.breakPoint[1]);
    ApplyArmyBreakingPoint(2, gameSettings.breakPoint[2]);
    if (netPlay.NetState != 0) {
        ActiveSide = netPlay.ownSide;
        EnterOpponentSegment();
        CloseActionLog();
        ShowNetPlayWindow();
    } else {
        StartFirstTurn();
    }
    return loaded;
}

int TMainForm::LoadNewBattle() {
    // A joiner lacking the host's battle says so in the NetPlay window, with no box that holds
    // the set-up.
    std::error_code error;
    if (netPlay.NetState == 1 && netPlay.isHost == 0 &&
        !std::filesystem::is_regular_file(scenariosFolder + scenarioFileName, error)) {
        return kBattleFileMissing;
    }
    SetScreenCursor(ScreenCursor::HourGlass);
    const int loaded = StartScenario(scenariosFolder + scenarioFileName);
    if (loaded == 0) {
        return 0;
    }
    ResetTurnStats();
    if (netPlay.NetState == 1) {
        FirstSide = netPlay.isHost != 0 ? netPlay.ownSide : (netPlay.ownSide == 1 ? 2 : 1);
    }
    if (gameSettings.pbemGame == 1) {
        FirstSide = gameSettings.pbemFirstSide == 1 ? 1 : 2;
    }
    ActiveSide = FirstSide == 1 || FirstSide == 2 ? FirstSide : 1;
    return loaded;
}

int TMainForm::StartScenario(const std::string& path) {
    const int loaded = LoadBattleScenario(path) ? 1 : 0;
    if (loaded == 0) {
        SetBattleLoaded(0);
        return 0;
    }
    mapDisplay.zoomBitmapsValid = 0;
    ClearPathMarks();
    SetBattleLoaded(1);
    // A new battle has no file of its own yet, also while a host waits for its opponent.
    battleUntitled = 1;
    ForgetBattleInItsFile();
    MM_SaveGame->setEnabled(false);
    // Nothing of the battle before stays on show until the new one's first selection.
    ClearActionLog();
    ClearInfoBar();
    ShowUnitInfo(-1);
    return loaded;
}

void TMainForm::StartFirstTurn() {
    SetBattleRunTrace(false);
    battleUntitled = 1;
    if (netPlay.NetState == 0 || netPlay.ownSide == ActiveSide) {
        StartTurnUI();
    } else {
        EnterOpponentSegment();
    }
    if (soundOn == 1) {
        PlayAmbientMusic();
    }
}

void TMainForm::StartTurnUI() {
    ForgetBattleAsHandedOver();
    EnableBattleMenus();
    BeginTurnSegment(*this);
    // A segment the computer played for this side may have been handed over already.
    EnableTurnButtons(netPlay.NetState != 0 && netPlay.waitingForOpponent != 0 ? 0 : 1);
    RedrawMap();
    SetScreenCursor(ScreenCursor::Default);
}

void TMainForm::ShowBattlePanels() {
    EnableBattleMenus();
    UntBox->show();
    btlGrpPnl->show();
    EnableTurnButtons(1);
    if (!lastRestoreKeptSighting) {
        UpdateSpottingFlags();
    }
    mapDisplay.drawUnits = 1;
    RedrawMap();
    SetScreenCursor(ScreenCursor::Default);
}

void TMainForm::EnableTurnButtons(int on) {
    const bool enable = on == 1 && gameSettings.BattleState == 1;
    SB_Replay->setEnabled(enable);
    SB_EndTrn->setEnabled(enable);
    MM_Replay->setEnabled(enable);
    MM_EndTrn->setEnabled(enable);
}

bool TMainForm::SaveBattleAs() {
    // The battle the dialog is opened for is the battle saved.
    const OpponentSegmentEndHold asking;
    const std::string path =
        RunGameFileDialog(GameFileDialog::SaveGameDlg, SavedGamesFolder(), this);
    if (path.empty()) {
        return false;
    }
    const std::string previous = currentGamePath;
    currentGamePath = path;
    if (SaveGame(0) == 0) {
        currentGamePath = previous;
        return false;
    }
    return true;
}

int TMainForm::SaveGame(int kind) {
    switch (kind) {
        case 0: {
            // Written with figures as a look at any group gives them, worked out on a copy: the
            // save changes nothing in the battle.
            if (!SaveBattleAsHandedOver(currentGamePath)) {
                return 0;
            }
            MarkBattleInItsFile();
            AddSavedGameToList(currentGamePath);
            battleUntitled = 0;
            UpdateSaveCommands();
            AddRecentFile(currentGamePath);
            ReportOnStatusLine(*this, "Battle saved: ", currentGamePath);
            return 1;
        }
        case 1: {
            const std::string chosen = RunGameFileDialog(
                GameFileDialog::SavePBEMDlg, platform::ProgramPath("saved games"), this);
            currentGamePath =
                chosen.empty() ? platform::ProgramPath("saved games/Yarrowick.ypbm") : chosen;
            BringWrittenFiguresUpToDate();
            if (!SaveGameFile(currentGamePath)) {
                return 0;
            }
            ReportOnStatusLine(*this, "Battle saved: ", currentGamePath);
            return 1;
        }
        case 2:
            netPlay.lastFilePath = platform::ProgramPath("saved games/yrkRestore.ynet");
            BringWrittenFiguresUpToDate();
            return SaveGameFile(netPlay.lastFilePath) ? 1 : 0;
        default:
            return 0;
    }
}

int TMainForm::LoadSavedGame(const std::string& path) {
    // The path becomes current only once restored; a refused file leaves the battle running.
    const std::string previous = currentGamePath;
    currentGamePath = path;
    if (!RestoreGameFile(savedGameUserFile)) {
        currentGamePath = previous;
        if (mapDisplay.mapLoaded == 0) {
            SetBattleLoaded(0);
        }
        SetScreenCursor(ScreenCursor::Default);
        return 0;
    }
    ForgetBattleAsHandedOver();
    battleUntitled = 0;
    // The battle resumes in the player's hands, also after one that ended in the computer's
    // segment.
    inputEnabled = 1;
    ComputeZonesOfControl();
    SetBattleLoaded(1);
    UpdateTurnPanel();
    const bool finished = battleResult != 0;
    if (finished) {
        gameSettings.BattleState = 0;
    }
    ShowBattlePanels();

    int unit = FindNextUnit(SelectedUnit, true);
    if (unit < 0) {
        unit = FindNextUnit(-1, true);
    }
    if (unit >= 0) {
        CenterViewOnHex(UnitAt(unit).hexIndex);
    }
    ForgetSelectionLook();
    if (finished) {
        ShowFinishedBattle();
    } else {
        LookAtUnit(*this, unit, 1);
    }

    SetScreenCursor(ScreenCursor::Default);
    AddRecentFile(currentGamePath);
    if (showActionLog == 1) {
        ShowActionLog();
    }
    if (soundOn == 1) {
        PlayAmbientMusic();
    }
    // The lines of the segment the file holds, not those of the battle before it.
    ShowSegmentLinesInActionLog();
    MarkBattleInItsFile();
    ReportOnStatusLine(*this, "Battle loaded: ", currentGamePath);
    return 1;
}

void TMainForm::ShowFinishedBattle() {
    SelectUnit(*this, -1, 0);
    ResetBattleControls(1);
    EnableTurnButtons(0);
    DisableBattleGroupButtons(1);
    ShowBattleResult(*this);
}

void TMainForm::AddRecentFile(const std::string& path) {
    if (IsPbemPath(path)) {
        return;
    }
    gameRecentList = RecentListWith(gameRecentList, path);
    RefreshRecentMenu();
    SaveGameRecentList();
}

void TMainForm::RefreshRecentMenu() {
    MM_RecentGames->menuAction()->setEnabled(false);
    for (QAction* item : MMRecent) {
        item->setVisible(false);
    }
    const std::size_t shown = std::min(gameRecentList.size(), MMRecent.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // The file named; where it lies, in the tooltip.
        MMRecent[i]->setText(FileNameOf(gameRecentList[i]).replace('&', "&&"));
        MMRecent[i]->setToolTip(QString::fromStdString(gameRecentList[i]));
        MMRecent[i]->setVisible(true);
    }
    MM_RecentGames->menuAction()->setEnabled(!gameRecentList.empty());
}

void TMainForm::LockNetPlayMenus() {
    for (QAction* item : {MM_NewBattle, MM_ContactGameHost, MM_LoadGame, MM_LoadPBEM,
                          MM_RecentGames->menuAction()}) {
        item->setEnabled(false);
    }
}

void TMainForm::UnlockNetPlayMenus() {
    for (QAction* item : {MM_NewBattle, MM_ContactGameHost, MM_LoadGame, MM_LoadPBEM}) {
        item->setEnabled(true);
    }
    MM_RecentGames->menuAction()->setEnabled(!gameRecentList.empty());
}

void TMainForm::EnterOpponentSegment() {
    ShowControlPanel(0);
    LockNetPlayMenus();
    // The opponent's segment is not this machine's to end; the player may keep the battle.
    EnableTurnButtons(0);
    UpdateSaveCommands();
    TakeSegmentSnapshot(*this);
    // No unit of this machine's is selected, and no order is on offer.
    SelectUnit(*this, -1, 0);
    SB_NxtUnt->setEnabled(false);
    SB_NxtWng->setEnabled(false);
    UpdateSpottingFlags();
    mapDisplay.drawUnits = 1;
    RedrawMap();
    SetScreenCursor(ScreenCursor::Default);
    netPlay.waitingForOpponent = 1;
    KeepBattleAsHandedOver();
}

void TMainForm::UpdateTurnPanel() {
    const TurnPanelTexts t = TurnPanelTextsOf();
    pnlFaction->setText(platform::FromWindows1252(t.faction));
    TrnPnl->setText(platform::FromWindows1252(t.turn));
    pnlArmyMrl->setText(platform::FromWindows1252(t.armyMorale));
}

void TMainForm::RefreshTurnPanel() {
    UpdateTurnPanel();
}

void TMainForm::MM_NewBattleClick() {
    BeginNewBattle();
}

void TMainForm::MM_ContactGameHostClick() {
    // The game that the host sets up replaces the battle in memory.
    if (ConfirmSaveBattle() == 0) {
        return;
    }
    CloseActionLog();
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    LockNetPlayMenus();
    ShowNetPlayWindow();
}

void TMainForm::MM_SaveGameClick() {
    if (gameSettings.BattleState == 1 && battleUntitled == 0) {
        SaveGame(0);
    }
}

void TMainForm::MM_SaveGameAsClick() {
    if (gameSettings.BattleState == 1) {
        SaveBattleAs();
    }
}

void TMainForm::MM_LoadGameClick() {
    if (ConfirmSaveBattle() == 0) {
        return;
    }
    const std::string path = RunGameFileDialog(GameFileDialog::OpenGame, SavedGamesFolder(), this);
    if (path.empty()) {
        return;
    }
    repaint();
    LoadSavedGame(path);
}

void TMainForm::MM_LoadPBEMClick() {
    if (ConfirmSaveBattle() == 0) {
        return;
    }
    const std::string path = RunGameFileDialog(GameFileDialog::OpenPBM, SavedGamesFolder(), this);
    if (path.empty()) {
        return;
    }
    repaint();
    if (LoadSavedGame(path) == 0) {
        return;
    }
    const bool finished = gameSettings.BattleState != 1;
    viewedSide = 1;
    for (;;) {
        // Behind the opposition's report, no counters: their figures are the segment's before.
        SelectedUnit = -1;
        ShowUnitInfo(-1);
        UNamPnl->clear();
        int answer = 0;
        {
            const ScopedFlag noUnits(mapDisplay.drawUnits, 0);
            RedrawMap();
            answer = ShowTurnReport();
        }
        repaint();
        if (answer != 100) {
            break;
        }
        ReplayTurnSegment(*this);
    }
    if (finished) {
        return;  // over already when it was written
    }
    if (CheckBattleOver(*this) != 0) {
        EnableTurnButtons(0);
    } else {
        BeginTurnSegment(*this);
        EnableTurnButtons(1);
    }
}

void TMainForm::MMRecentClick(int index) {
    if (index < 0 || index >= static_cast<int>(gameRecentList.size())) {
        return;
    }
    const std::string path = gameRecentList[static_cast<std::size_t>(index)];
    if (ConfirmSaveBattle() == 0) {
        return;
    }
    LoadSavedGame(path);
}

}  // namespace yrk
