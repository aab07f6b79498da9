#include "editor_window/structure_editor.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/unit_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/message_box.h"
#include "editor_window/recent_battles.h"
#include "editor_window/terrain_placement.h"
#include "display/counter_images.h"
#include "platform/core/paths.h"
#include "platform/qt/app_style.h"
#include "scenario/editor_data.h"
#include "scenario/file_dialogs.h"
#include "scenario/new_map.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cwr {

namespace {

constexpr const char* scenarioFilter = "Yarrowick Scenarios|*.yrk|Zidezezo 2 Scenarios|*.r2s";

// The battle groups that have units but no leader among them, as "faction group" names.
std::vector<std::string> GroupsWithoutALeader() {
    std::vector<int> members(battleGroupList.size(), 0);
    std::vector<int> leaders(battleGroupList.size(), 0);
    for (const unit_struct& u : unitList) {
        if (u.battleGroup < 0 || u.battleGroup >= static_cast<int>(battleGroupList.size())) {
            continue;
        }
        const auto g = static_cast<std::size_t>(u.battleGroup);
        ++members[g];
        leaders[g] += u.isGroupLeader != 0 ? 1 : 0;
    }
    std::vector<std::string> names;
    for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
        if (members[g] > 0 && leaders[g] == 0) {
            const int side = battleGroupList[g].side;
            const std::string faction =
                side >= 1 && side <= 2 ? factionName[static_cast<std::size_t>(side - 1)] : "";
            names.push_back(faction.empty() ? battleGroupList[g].name
                                            : faction + " " + battleGroupList[g].name);
        }
    }
    return names;
}

FileDialogSetup OpenBattleSetup() {
    return {"Open Battle File", platform::ProgramPath("scenarios"), ".yrk", scenarioFilter};
}

FileDialogSetup SaveBattleSetup() {
    return {"Save Battle File", platform::ProgramPath("scenarios"), ".yrk",
            "Yarrowick Scenarios|*.yrk"};
}

// A path's extension (from the last '.' of its file name), "" when it has none.
std::size_t ExtensionStart(const std::string& path) {
    std::size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < nameStart ? path.size() : dot;
}

// A path as a menu caption: '&' would be taken for a mnemonic.
QString RecentCaption(const std::string& path) {
    return QString::fromStdString(path).replace('&', "&&");
}

// Calls back once an input to a tool window (a dialog shown without being modal) has been handled:
// a key press or a mouse button release there. The main window's own commands, its menus and the
// modal dialogs are left out: those commands say themselves what they changed, and some hold the
// battle half replaced while a question is open.
class ToolWindowInputWatcher : public QObject {
public:
    ToolWindowInputWatcher(QObject* parent, std::function<void()> afterInput)
        : QObject(parent), m_afterInput(std::move(afterInput)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonRelease) && !m_queued &&
            QApplication::activeModalWidget() == nullptr && InToolWindow(watched)) {
            m_queued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_queued = false;
                    m_afterInput();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool InToolWindow(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* dialog = widget != nullptr ? qobject_cast<QDialog*>(widget->window()) : nullptr;
        return dialog != nullptr && !dialog->isModal();
    }

    std::function<void()> m_afterInput;
    bool m_queued = false;
};

}  // namespace

int TMainForm::BattleModified() {
    if (battleActive == 0) {
        return 0;
    }
    // A battle never saved has changes to keep whatever it holds.
    const bool neverSaved = scenarioUntitled != 0 && scenarioModified != 0;
    const int modified = neverSaved || ContentBytes(currentBattle) != m_savedContent ? 1 : 0;
    if (modified != scenarioModified) {
        SetScenarioModified(modified);
    }
    return modified;
}

void TMainForm::RememberSavedBattle() {
    m_savedContent = ContentBytes(currentBattle);
    SetScenarioModified(0);
}

void TMainForm::savedBattle() {
    RememberSavedBattle();
    InfLbl->setText(
        "Battle saved: " +
        QString::fromStdString(platform::BareFileName(scenarioPath).value_or(scenarioPath)));
    InfLbl->adjustSize();
}

void TMainForm::watchForContentChanges() {
    QCoreApplication::instance()->installEventFilter(
        new ToolWindowInputWatcher(this, [this] { BattleModified(); }));
}

void TMainForm::CloseRecordWindows() {
    HideToolWindows();
    if (AddUnit != nullptr) {
        AddUnit->ReleaseRecord();
    }
    if (AddBase != nullptr) {
        AddBase->ReleaseRecord();
    }
    if (AddLocation != nullptr) {
        AddLocation->ReleaseRecord();
    }
    if (AddVHex != nullptr) {
        AddVHex->ReleaseRecord();
    }
}

void TMainForm::connectFileCommands() {
    connect(mmNewBtl, &QAction::triggered, this, &TMainForm::mmNewBtlClick);
    connect(mmOpnBtl, &QAction::triggered, this, &TMainForm::OpenMapFileClick);
    connect(sbOpnBtl, &QToolButton::clicked, this, &TMainForm::OpenMapFileClick);
    connect(mmSavBtl, &QAction::triggered, this, &TMainForm::SavMapClick);
    connect(sbSavBtl, &QToolButton::clicked, this, &TMainForm::SavMapClick);
    connect(mmSavBtlAs, &QAction::triggered, this, &TMainForm::mmSavBtlAsClick);
    connect(MM_EdtBtl, &QAction::triggered, this, &TMainForm::MM_EdtBtlClick);
    connect(SB_EdtBtl, &QToolButton::clicked, this, &TMainForm::MM_EdtBtlClick);
    connect(MM_ExportMap, &QAction::triggered, this, &TMainForm::MM_ExportMapClick);
    void (TMainForm::*reopen[5])() = {&TMainForm::MapA1Click, &TMainForm::MapB1Click,
                                      &TMainForm::MapC1Click, &TMainForm::MapD1Click,
                                      &TMainForm::MapE1Click};
    for (std::size_t i = 0; i < recentItems.size() && i < 5; ++i) {
        connect(recentItems[i], &QAction::triggered, this, reopen[i]);
    }
}

void TMainForm::mmNewBtlClick() {
    if (QuerySaveChanges() < 0) {
        return;
    }
    battleDialogMode = 1;
    QDialog* settings = form("TYrkNewBattle");
    // The dialog stores the new battle's settings; the open battle is given back whole unless
    // the new one's symbol sets load.
    EditorBattle previous = currentBattle;
    const int previousModified = scenarioModified;
    if (settings == nullptr || settings->exec() != 1) {
        update();
        return;
    }
    if (QDialog* palette = form("TCWRTerrain")) {
        palette->close();
    }
    setStatus("Creating Battle...");
    InfLbl->repaint();
    PBar->show();
    repaint();
    if (!LoadSymbolSets()) {
        currentBattle = std::move(previous);
        SetScenarioModified(previousModified);
        PBar->hide();
        display::LoadCounterImages(factionColourIndex[0], factionColourIndex[1],
                                   editorPictures.counterImages);
        if (battleActive != 0) {
            UpdateCellMetrics();
            RedrawMap();
            SetBattleActiveText();
        } else {
            ShowSplashImage();
            setStatus("Battle not active");
        }
        UpdateCaption();
        return;
    }
    InitNewMap();
    // The counters in the new battle's themes, not those of the battle open before.
    display::LoadCounterImages(factionColourIndex[0], factionColourIndex[1],
                               editorPictures.counterImages);
    scenarioUntitled = 1;
    AddMapBorder();
    BattleOpened();
    // Never saved: a new battle has changes to keep.
    SetScenarioModified(1);
    repaint();
}

void TMainForm::OpenMapFileClick() {
    if (QuerySaveChanges() < 0) {
        return;
    }
    std::string path = RunOpenFileDialog(OpenBattleSetup());
    if (path.empty()) {
        return;
    }
    repaint();
    OpenBattle(path);
    AddRecentBattle(path);
}

void TMainForm::OpenBattle(const std::string& path) {
    setStatus("Loading battle... ");
    InfLbl->repaint();
    // The open battle stays as it is unless the new one is read whole with its symbol sets.
    const std::string previousPath = scenarioPath;
    EditorBattle previous = currentBattle;
    const int previousModified = scenarioModified;
    scenarioPath = path;
    std::vector<std::uint8_t> fileContent;
    if (LoadScenarioFile(&fileContent) == 1 && LoadSymbolSets()) {
        UpdateCellMetrics();
        display::LoadCounterImages(factionColourIndex[0], factionColourIndex[1],
                                   editorPictures.counterImages);
        scenarioUntitled = 0;
        BattleOpened();
        // Marked at once when the sets changed what Save would write, entries for symbols the
        // set gained since among them.
        m_savedContent = std::move(fileContent);
        BattleModified();
        return;
    }
    currentBattle = std::move(previous);
    SetScenarioModified(previousModified);
    scenarioPath = previousPath;
    if (battleActive != 0) {
        UpdateCellMetrics();
        RedrawMap();
        SetBattleActiveText();
        return;
    }
    DisableBattleCommands();
    ShowSplashImage();
    UpdateCaption();
}

void TMainForm::reopenRecent(std::size_t slot) {
    if (slot >= editorRecentList.size() || QuerySaveChanges() < 0) {
        return;
    }
    // The save question may have rewritten the list.
    if (slot < editorRecentList.size()) {
        OpenBattle(editorRecentList[slot]);
    }
}

void TMainForm::MapA1Click() {
    reopenRecent(0);
}

void TMainForm::MapB1Click() {
    reopenRecent(1);
}

void TMainForm::MapC1Click() {
    reopenRecent(2);
}

void TMainForm::MapD1Click() {
    reopenRecent(3);
}

void TMainForm::MapE1Click() {
    reopenRecent(4);
}

int TMainForm::saveUnderCurrentName() {
    std::size_t extension = ExtensionStart(scenarioPath);
    if (platform::SameNameIgnoringCase(std::string_view(scenarioPath).substr(extension), ".R2S")) {
        scenarioPath = scenarioPath.substr(0, extension) + ".yrk";
    }
    return writeBattleFile();
}

int TMainForm::writeBattleFile() {
    const int saved = SaveScenarioFile();
    if (saved != 1) {
        return saved;
    }
    const std::vector<std::string> groups = GroupsWithoutALeader();
    if (groups.empty()) {
        return saved;
    }
    // The game plays such a group, so the battle is saved; the author may still mend it.
    std::string text = "The battle is saved, but ";
    text += groups.size() == 1 ? "this battle group has" : "these battle groups have";
    text += " no leader: ";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        text += (i == 0 ? "" : ", ") + groups[i];
    }
    ShowMessageBox(this, "Warning", text + ".", 1);
    return saved;
}

void TMainForm::SavMapClick() {
    int saved = saveUnderCurrentName();
    AddRecentBattle(scenarioPath);
    if (saved == 1) {
        savedBattle();
    }
}

void TMainForm::mmSavBtlAsClick() {
    SaveScenarioAs();
}

int TMainForm::SaveScenarioAs() {
    std::string path = RunSaveFileDialog(SaveBattleSetup(), "");
    if (path.empty()) {
        return 0;
    }
    const std::string previousPath = scenarioPath;
    scenarioPath = path;
    if (writeBattleFile() != 1) {
        scenarioPath = previousPath;
        return 0;
    }
    scenarioUntitled = 0;
    mmSavBtl->setEnabled(true);
    sbSavBtl->setEnabled(true);
    savedBattle();
    UpdateCaption();
    return 1;
}

int TMainForm::QuerySaveChanges() {
    // Every command that asks may replace the battle and the sets the symbol editor shows.
    AskSaveSymbolEdits();
    if (BattleModified() == 0) {
        return 0;
    }
    int answer = ShowMessageBox(this, "Save Changes?", "Save changes to this battle?", 3);
    repaint();
    if (answer == 2) {
        return -1;
    }
    if (answer == 7) {
        return 0;
    }
    int saved = scenarioUntitled != 0 ? SaveScenarioAs() : saveUnderCurrentName();
    if (saved != 1) {
        // The changes were not saved: the command that asked stops rather than lose them.
        return -1;
    }
    savedBattle();
    return 0;
}

void TMainForm::MM_EdtBtlClick() {
    battleDialogMode = 2;
    if (QDialog* settings = form("TYrkNewBattle")) {
        settings->exec();
    }
    CaptionSideItems();
    // The dialog's OK writes the settings into the battle.
    BattleModified();
    UpdateCaption();
}

void TMainForm::MM_ExportMapClick() {
    if (scenarioUntitled != 0) {
        // The picture is named after the battle's file: an untitled battle would take another's.
        ShowMessageBox(this, "Export Map Image",
                       "Save the battle under a name before exporting its map image.", 1);
        return;
    }
    platform::EnsureFolder(platform::ProgramPath("scenarios/map images"));
    exportingMapImage = 1;
    try {
        RedrawMap();
    } catch (const std::exception& error) {
        // Reported here: an exception thrown on through the menu action leaks Qt's guard.
        exportingMapImage = 0;
        platform::ReportEscapedError(QString::fromStdString(error.what()));
        return;
    }
    exportingMapImage = 0;
    offscreenMapBitmap = platform::Raster(MapWin->width() + 256, MapWin->height() + 256, 0);
    RedrawMap();
    ShowMessageBox(this, "Export Map Image",
                   "Map Image '" +
                       platform::PathAsWindows1252(platform::BareFileStem(scenarioPath)) +
                       "' saved to the scenarios\\map images folder.",
                   1);
}

void TMainForm::LoadEditorRecentList() {
    ReadEditorRecentList();
    for (std::size_t i = 0; i < recentItems.size(); ++i) {
        QAction* item = recentItems[i];
        if (i < editorRecentList.size()) {
            item->setText(RecentCaption(editorRecentList[i]));
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
}

void TMainForm::AddRecentBattle(const std::string& path) {
    AddEditorRecentPath(path);
    LoadEditorRecentList();
}

}  // namespace cwr
