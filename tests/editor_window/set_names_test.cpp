#include "editor_window/battle_settings.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "editor_window/qt_file_dialogs.h"
#include "battle/files/scenario_loading.h"
#include "battle/files/saved_game.h"
#include "battle/state/symbol_sets.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers the modal dialogs of set commands from the message loop: a file dialog, once its folder
// is read, with the next file (its listed names kept); the name prompt with the next name; a
// message box with Yes or OK, the save question with No (its caption and text kept); Battle
// Settings by a step, then OK.
class SetDialogs {
public:
    explicit SetDialogs(cwr::TMainForm& form) : m_form(form) {
        form.fileDialogs().onShown = [this](QFileDialog& dialog) {
            m_folderRead = false;
            m_shown.start();
            if (auto* model = dialog.findChild<QFileSystemModel*>()) {
                QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                                 [this, &dialog](const QString& path) {
                                     m_folderRead =
                                         m_folderRead || QDir(path).canonicalPath() ==
                                                             dialog.directory().canonicalPath();
                                 });
            }
        };
        m_timer.setInterval(2);
        // Answered from a queued call, so that a dialog a step opens is answered too.
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { QTimer::singleShot(0, &m_timer, [this] { poll(); }); });
        m_timer.start();
    }
    ~SetDialogs() { m_form.fileDialogs().onShown = {}; }

    // Whether the last file dialog listed the file name.
    bool listed(const QString& name) const {
        return !m_listed.empty() && m_listed.back().contains(name);
    }

    std::deque<QString> files;  // full paths; "" cancels
    std::deque<QString> names;
    // Takes the next modal dialog in place of the answers above.
    std::function<void(QDialog&)> step;
    std::function<void(cwr::TYrkNewBattle&)> settingsStep;
    struct Box {
        QString caption;
        QString message;
    };
    std::vector<Box> boxes;

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal);
            step && (dialog == nullptr || m_folderRead)) {
            std::exchange(step, {})(*static_cast<QDialog*>(modal));
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // A folder never reported read is listed as it stands rather than left to hang.
            if (!m_folderRead && !m_shown.hasExpired(60000)) {
                return;
            }
            auto* model = dialog->findChild<QFileSystemModel*>();
            const QModelIndex folder = model->index(dialog->directory().absolutePath());
            QStringList shown;
            for (int row = 0; row < model->rowCount(folder); ++row) {
                shown << model->index(row, 0, folder).data().toString();
            }
            m_listed.push_back(shown);
            const QString file = files.empty() ? QString() : files.front();
            if (!files.empty()) {
                files.pop_front();
            }
            if (!file.isEmpty()) {
                // Typed into the name box, as a person does.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
                static_cast<QDialog*>(dialog)->accept();
            }
            if (dialog->isVisible()) {
                dialog->reject();
            }
        } else if (auto* box = qobject_cast<cwr::TYrkMsgBox*>(modal)) {
            boxes.push_back({box->windowTitle(), box->lblMsg->text()});
            (box->windowTitle() == "Save Changes?" ? box->nobtn : box->yesbtn)->click();
        } else if (auto* prompt = qobject_cast<cwr::TYrkGetText*>(modal)) {
            prompt->SNam->setText(names.empty() ? QString() : names.front());
            if (!names.empty()) {
                names.pop_front();
            }
            prompt->okBtn->click();
        } else if (auto* settings = qobject_cast<cwr::TYrkNewBattle*>(modal)) {
            if (auto step = std::exchange(settingsStep, {})) {
                step(*settings);
            }
            if (settings->isVisible()) {
                settings->OK->click();
            }
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            boxes.push_back({"unexpected " + other->objectName(), {}});
            other->reject();
        }
    }

    cwr::TMainForm& m_form;
    QTimer m_timer;
    bool m_folderRead = false;
    QElapsedTimer m_shown;
    std::vector<QStringList> m_listed;
};

class SetNames : public support::EditorOnScratchFolder {
protected:
    SetNames() { m_form->SpeedButton3->click(); }

    cwr::TYrkSymEditor& symbolEditor() const {
        return *qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    }
    QString setsFolder() const { return QString::fromStdString(m_scratch.file("symbol sets/")); }
    std::set<std::string> setFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_scratch.file("symbol sets"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The warnings shown so far, as their texts.
    static std::vector<QString> warnings(const SetDialogs& dialogs) {
        std::vector<QString> texts;
        for (const SetDialogs::Box& box : dialogs.boxes) {
            if (box.caption == "Warning") {
                texts.push_back(box.message);
            }
        }
        return texts;
    }

    // Copies the stock set's files (base name and suffixes) under another file name.
    void copyStockSet(const std::string& stock, const std::string& file,
                      std::initializer_list<const char*> suffixes) const {
        for (const char* suffix : suffixes) {
            fs::copy_file(m_scratch.file("symbol sets/" + stock + suffix),
                          m_scratch.file("symbol sets/" + file + suffix));
        }
    }
    // The stock battle with other set names, written field by field as a version-305 file.
    std::string stockBattleNaming(const std::string& terrain, const std::string& units,
                                  const std::string& file) const {
        const std::vector<std::uint8_t> stock =
            m_scratch.read("scenarios/Ashford Crossing 1327.yrk");
        scenario::BinaryReader in(stock);
        std::optional<cwr::EditorBattle> battle =
            cwr::ReadScenario(in, cwr::terrainDefList, cwr::MarkerSymbolTable, nullptr);
        EXPECT_TRUE(battle.has_value());
        battle->terrainSetName = terrain;
        battle->unitSetName = units;
        m_scratch.write("scenarios/" + file, support::ScenarioBytesOfVersion(*battle, 305));
        return m_scratch.file("scenarios/" + file);
    }

    // The battle opens through Open Battle and in the game on both its sets, without a message.
    void expectBothProgramsOpen(const std::string& path, const std::string& terrain,
                                const std::string& units) {
        dialogs.files = {QString::fromStdString(path)};
        m_form->mmOpnBtl->trigger();
        EXPECT_EQ(cwr::scenarioPath, path);
        EXPECT_EQ(cwr::terrainSetName, terrain);
        EXPECT_EQ(cwr::unitSetName, units);
        EXPECT_FALSE(cwr::terrainSymbolSet.symbols.empty());
        EXPECT_FALSE(cwr::unitSymbolSet.symbols.empty());
        for (const SetDialogs::Box& box : dialogs.boxes) {
            ADD_FAILURE() << box.caption.toStdString() << ": " << box.message.toStdString();
        }
        support::EnsureEquipmentTables();
        support::RecordingWindow game;
        EXPECT_TRUE(yrk::LoadBattleScenario(path));
        EXPECT_EQ(game.warnings, std::vector<std::string>{});
        EXPECT_EQ(yrk::terrainSetName, terrain);
        EXPECT_FALSE(yrk::terrainSymbolSet.symbols.empty());
        EXPECT_FALSE(yrk::unitSymbolSet.symbols.empty());
        yrk::ClearBattleData();
    }

    SetDialogs dialogs{*m_form};
};

// The previous build stored a set chosen through a file dialog under its UTF-8 bytes, its files
// named so too.
TEST_F(SetNames, ABattleNamingItsSetsInUtf8BytesOpensInTheEditorAndInTheGame) {
    const std::string terrain = "H\xC3\xB6he";
    const std::string units = "\xC3\x84rmel.yus";
    copyStockSet("yrkTer", "H\xC3\xB6he", {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp", ".tec"});
    copyStockSet("yrkSym", "\xC3\x84rmel", {".yus", "-u1.bmp", "-u2.bmp", "-u3.bmp", ".pst"});
    const std::string path = stockBattleNaming(terrain, units, "Previous build.yrk");
    expectBothProgramsOpen(path, terrain, units);
}

struct TypedName {
    const char* typed;   // UTF-8, as the author types it
    std::string stored;  // the Windows-1252 bytes a battle holds
};

class SetNamesBeyondAscii : public SetNames, public ::testing::WithParamInterface<TypedName> {};

TEST_P(SetNamesBeyondAscii, ATerrainSetMadeUnderTheNameIsOfferedByEveryOpenDialogAndOpens) {
    const QString typed = QString::fromUtf8(GetParam().typed);
    const std::string& stored = GetParam().stored;
    cwr::TYrkSymEditor& editor = symbolEditor();
    dialogs.names.push_back(typed);
    editor.SE_CopyTerSet->trigger();
    ASSERT_EQ(cwr::terrainSetName, stored);
    EXPECT_EQ(editor.windowTitle().toStdString(),
              ("Symbol Editor: Terrain " + typed).toStdString());
    const QString control = typed + ".yts";

    // The symbol editor's own open dialog, from the stock set to the new one.
    dialogs.files = {setsFolder() + "yrkTer.yts", setsFolder() + control};
    editor.TerrainSet1->trigger();
    ASSERT_EQ(cwr::terrainSetName, "yrkTer.yts");
    editor.TerrainSet1->trigger();
    EXPECT_TRUE(dialogs.listed(control));
    EXPECT_EQ(cwr::terrainSetName, stored + ".yts");
    EXPECT_EQ(editor.windowTitle().toStdString(),
              ("Symbol Editor: Terrain " + control).toStdString());
    editor.close();

    // A battle changed to the set, saved, and opened again after another.
    const QString stock =
        QString::fromStdString(m_scratch.file("scenarios/Ashford Crossing 1327.yrk"));
    const std::string battle = m_scratch.file("scenarios/Uses the set.yrk");
    dialogs.files = {stock, setsFolder() + control, QString::fromStdString(battle), stock,
                     QString::fromStdString(battle)};
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    m_form->MM_SwapTerSet->trigger();
    EXPECT_TRUE(dialogs.listed(control));
    ASSERT_EQ(cwr::terrainSetName, stored);
    m_form->mmSavBtlAs->trigger();
    ASSERT_TRUE(fs::exists(battle));
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::terrainSetName, "yrkTer");
    m_form->mmOpnBtl->trigger();
    EXPECT_EQ(cwr::scenarioPath, battle);
    EXPECT_EQ(cwr::terrainSetName, stored);
    EXPECT_FALSE(cwr::terrainSymbolSet.symbols.empty());
    const std::vector<std::uint8_t> bytes = m_scratch.read("scenarios/Uses the set.yrk");
    scenario::BinaryReader in(bytes);
    const auto file = cwr::ReadScenario(in, cwr::terrainDefList, cwr::MarkerSymbolTable, nullptr);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->terrainSetName, stored) << "the battle holds Windows-1252 bytes";
    for (const QString& warning : warnings(dialogs)) {
        ADD_FAILURE() << warning.toStdString();
    }
}

// A build before named a set's files in its Windows-1252 bytes, which are not UTF-8.
TEST_F(SetNames, SetsNamedInWindows1252BytesAreListedByTheOpenDialogsAsTheyShow) {
    copyStockSet("yrkTer", "H\xF6he", {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp", ".tec"});
    copyStockSet("yrkSym", "\xC4rmel", {".yus", "-u1.bmp", "-u2.bmp", "-u3.bmp", ".pst"});
    const std::string battle = stockBattleNaming("H\xF6he", "\xC4rmel", "Old sets.yrk");
    const QString terrain = QString::fromUtf8("H\xC3\xB6he.yts");
    const QString units = QString::fromUtf8("\xC3\x84rmel.yus");

    cwr::TYrkSymEditor& editor = symbolEditor();
    dialogs.files = {setsFolder() + terrain, setsFolder() + units};
    editor.TerrainSet1->trigger();
    EXPECT_TRUE(dialogs.listed(terrain));
    EXPECT_EQ(cwr::terrainSetName, "H\xF6he.yts");
    editor.SE_UnitSet->trigger();
    EXPECT_TRUE(dialogs.listed(units));
    EXPECT_EQ(cwr::unitSetName, "\xC4rmel.yus");
    EXPECT_FALSE(cwr::unitSymbolSet.symbols.empty());
    editor.close();
    EXPECT_TRUE(setFiles().count("H\xC3\xB6he-t2.bmp"));
    EXPECT_TRUE(setFiles().count("\xC3\x84rmel.pst"));

    // Their battles still open in both programs.
    expectBothProgramsOpen(battle, "H\xF6he", "\xC4rmel");
}

INSTANTIATE_TEST_SUITE_P(Names, SetNamesBeyondAscii,
                         ::testing::Values(TypedName{"H\xC3\xB6he", "H\xF6he"},
                                           TypedName{"\xE2\x82\xAC"
                                                     "uro \xC5\x92uvre",
                                                     "\x80uro \x8Cuvre"}));

TEST_F(SetNames, AUnitSetSavedUnderANameBeyondAsciiIsNamedAsTypedAndOffered) {
    cwr::TYrkSymEditor& editor = symbolEditor();
    const QString typed = QString::fromUtf8("\xC3\x84rmel");
    dialogs.files = {setsFolder() + "yrkSym.yus", setsFolder() + typed};
    editor.SE_UnitSet->trigger();
    ASSERT_EQ(cwr::unitSetName, "yrkSym.yus");
    editor.SE_SaveSetAs->trigger();
    ASSERT_EQ(cwr::unitSetName, "\xC4rmel.yus");
    EXPECT_EQ(editor.windowTitle().toStdString(),
              ("Symbol Editor: Units " + typed + ".yus").toStdString());
    EXPECT_TRUE(setFiles().count((typed + "-u1.bmp").toStdString()));

    // Saved again over it from the stock set, the question names its files as typed.
    dialogs.files = {setsFolder() + "yrkSym.yus", setsFolder() + typed + ".yus"};
    editor.SE_UnitSet->trigger();
    editor.SE_SaveSetAs->trigger();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().caption.toStdString(), "Replace Symbol Set");
    EXPECT_TRUE(dialogs.boxes.back().message.contains("\n" + typed + ".yus\n"))
        << dialogs.boxes.back().message.toStdString();
    editor.close();

    // Battle Settings offers it and labels it as typed; the new battle opens on it.
    QString label;
    dialogs.settingsStep = [&](cwr::TYrkNewBattle& settings) {
        dialogs.files.push_back(setsFolder() + typed + ".yus");
        settings.btnChngUntSet->click();
        label = settings.Label3->text();
    };
    m_form->mmNewBtl->trigger();
    EXPECT_TRUE(dialogs.listed(typed + ".yus"));
    EXPECT_EQ(label.toStdString(), ("Unit Symbol Set: " + typed).toStdString());
    EXPECT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::unitSetName, "\xC4rmel");
    EXPECT_FALSE(cwr::unitSymbolSet.symbols.empty());
    for (const QString& warning : warnings(dialogs)) {
        ADD_FAILURE() << warning.toStdString();
    }

    // The settings of another battle name that battle's set.
    dialogs.files = {QString::fromStdString(m_scratch.file("scenarios/Ashford Crossing 1327.yrk"))};
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::unitSetName, "yrkSym");
    dialogs.settingsStep = [&](cwr::TYrkNewBattle& settings) {
        label = settings.Label3->text();
        settings.Cancel->click();
    };
    m_form->MM_EdtBtl->trigger();
    EXPECT_EQ(label.toStdString(), "Unit Symbol Set: yrkSym");
}

// Typed into the name prompt of Create Terrain Set or the name box of Save Set As, such letters
// are refused as they are typed, the box saying why; a set copied in is refused when opened.
TEST_F(SetNames, ANameWithALetterOutsideWindows1252IsRefusedBeforeAnythingIsWritten) {
    cwr::TYrkSymEditor& editor = symbolEditor();
    const QString typed = QString::fromUtf8(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");
    const QString kept = QString::fromUtf8(
        "\xC3\xB3"
        "d");
    const std::set<std::string> before = setFiles();
    const std::string setBefore = cwr::terrainSetName;
    std::vector<QString> shownWhileTyping;
    const auto typeAndCancel = [&](const char* box, const char* cancel) {
        return [&, box, cancel](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(box);
            ASSERT_NE(name, nullptr) << box;
            name->clear();
            support::TypeText(name, typed);
            shownWhileTyping.push_back(name->text());
            EXPECT_TRUE(name->toolTip().contains("Windows-1252")) << box;
            if (auto* button = *cancel ? dialog.findChild<QPushButton*>(cancel) : nullptr) {
                button->click();
            } else {
                dialog.reject();
            }
        };
    };
    dialogs.step = typeAndCancel("SNam", "cancelBtn");
    editor.SE_CopyTerSet->trigger();
    dialogs.files = {setsFolder() + "yrkSym.yus"};
    editor.SE_UnitSet->trigger();
    dialogs.step = typeAndCancel("fileNameEdit", "");
    editor.SE_SaveSetAs->trigger();
    EXPECT_EQ(shownWhileTyping, (std::vector<QString>{kept, kept}));
    EXPECT_EQ(setFiles(), before);
    EXPECT_EQ(cwr::terrainSetName, setBefore);
    EXPECT_EQ(cwr::unitSetName, "yrkSym.yus");

    // Such a set copied in from elsewhere is refused with the same words when opened.
    fs::copy_file(m_scratch.file("symbol sets/yrkTer.yts"),
                  m_scratch.file("symbol sets/" + (typed + ".yts").toStdString()));
    dialogs.files = {setsFolder() + typed + ".yts"};
    editor.TerrainSet1->trigger();
    EXPECT_EQ(cwr::terrainSetName, setBefore);
    const std::vector<QString> shown = warnings(dialogs);
    ASSERT_EQ(shown.size(), 1u);
    for (const QString& message : shown) {
        EXPECT_TRUE(
            message.startsWith("A symbol set's name can hold only the letters of Western "
                               "European languages (Windows-1252)"))
            << message.toStdString();
    }
    editor.close();
}

}  // namespace
