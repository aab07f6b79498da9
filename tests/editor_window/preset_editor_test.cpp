/*
 * Checks the preset dialog, which edits the global presetList and writes it to the unit set's
 * preset file on OK. Some tests fill the dialog with PreparePresetDialog and work it directly;
 * others open it through RunPresetDialog or the unit window's button, after registering a step
 * that answers it once it is shown. RunPresetDialog takes a row counted from 0 and returns the
 * chosen row counted from 1, or -1 for none. Where the file itself matters, a test clears
 * presetList and loads it again.
 */
#include "editor_window/preset_editor.h"

#include "editor_window/unit_editor.h"
#include "platform/core/paths.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/unit_presets.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Three presets "A", "B", "C" of a unit set whose preset file the test removes again.
class PresetDialog : public support::EditorWithBattle {
protected:
    PresetDialog() {
        m_previousSet = cwr::unitSetName;
        // The preset file is named after the unit set, so a set name of its own keeps the test
        // from writing to another set's file.
        cwr::unitSetName = "PresetDialogTestSet";
        cwr::presetList.clear();
        for (const char* name : {"A", "B", "C"}) {
            cwr::unit_struct p = support::FootUnit(-1, 0, -1);
            p.name = name;
            p.nation = std::string("Nation ") + name;
            p.description = "About " + std::string(name);
            cwr::presetList.push_back(p);
        }
        m_dialog = cwr::CWREditPreset;
    }
    ~PresetDialog() override {
        // Removing a file that does not exist is no error, so tests that never press OK can share
        // this cleanup.
        std::filesystem::remove(platform::ProgramPath("symbol sets/PresetDialogTestSet.pst"));
        cwr::unitSetName = m_previousSet;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const cwr::unit_struct& p : cwr::presetList) {
            result.push_back(p.name);
        }
        return result;
    }

    std::string m_previousSet;
    cwr::TCWREditPreset* m_dialog = nullptr;
};

TEST_F(PresetDialog, ListsThePresetsAndEditsTheSelectedOne) {
    ASSERT_NE(m_dialog, nullptr);
    m_dialog->PreparePresetDialog(1);
    EXPECT_EQ(m_dialog->RptGrd->rowCount(), 3);
    EXPECT_EQ(m_dialog->RptGrd->horizontalHeaderItem(0)->text(), "Nation/Group");
    EXPECT_EQ(m_dialog->RptGrd->item(2, 2)->text(), "About C");
    EXPECT_EQ(m_dialog->edtName->text(), "B");
    EXPECT_EQ(m_dialog->RptGrd->currentRow(), 1);
    m_dialog->edtName->setText("Bowmen");
    m_dialog->edtNation->setText("Ashford");
    m_dialog->RptGrd->setCurrentCell(2, 0);
    // The grid already stands on row 2 when the handler runs, yet the typed texts belong to preset
    // 1. They reach the list only if the handler stores them under the previous currentPreset
    // before it shows the new row.
    m_dialog->RptGrdClick();
    EXPECT_EQ(cwr::presetList[1].name, "Bowmen");
    EXPECT_EQ(cwr::presetList[1].nation, "Ashford");
    EXPECT_EQ(m_dialog->currentPreset, 2);
    EXPECT_EQ(m_dialog->edtName->text(), "C");
}

TEST_F(PresetDialog, MovesStopAtTheEndsAndRemovingSelectsTheFirst) {
    m_dialog->PreparePresetDialog(0);
    // The first preset is selected, so moving up must change nothing.
    m_dialog->btnMvPreSetUp->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
    m_dialog->btnMvPreSetDn->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "C"}));
    // The selection follows the moved preset: "A" is now on row 1, and the next move acts on it
    // again.
    EXPECT_EQ(m_dialog->currentPreset, 1);
    m_dialog->btnMvPreSetDn->click();
    // The move before this one already brought "A" to the last row, so this one must have no
    // effect.
    m_dialog->btnMvPreSetDn->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "A"}));
    m_dialog->btnRmvPreset->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(m_dialog->currentPreset, 0);
    EXPECT_EQ(m_dialog->edtName->text(), "B");
}

TEST_F(PresetDialog, OkWritesThePresetFileAndReturnsTheRowCancelReturnsMinusOne) {
    // The step has to be registered before RunPresetDialog, which blocks until the dialog closes.
    support::WhenModalShown(
        [](QWidget& modal) { static_cast<cwr::TCWREditPreset&>(modal).btnCancel->click(); });
    EXPECT_EQ(cwr::RunPresetDialog(2), -1);
    EXPECT_FALSE(
        std::filesystem::exists(platform::ProgramPath("symbol sets/PresetDialogTestSet.pst")));
    support::WhenModalShown([](QWidget& modal) {
        auto& dialog = static_cast<cwr::TCWREditPreset&>(modal);
        dialog.edtDescr->setText("Kept");
        dialog.ExitBtn->click();
    });
    // Row 2 counted from 0 comes back as 3.
    EXPECT_EQ(cwr::RunPresetDialog(2), 3);
    EXPECT_EQ(cwr::presetList[2].description, "Kept");
    // With the list emptied, the description checked below can only come from the file.
    cwr::presetList.clear();
    ASSERT_TRUE(cwr::LoadPresets());
    ASSERT_EQ(cwr::presetList.size(), 3u);
    EXPECT_EQ(cwr::presetList[2].description, "Kept");
}

TEST_F(PresetDialog, CancelLeavesThePresetsAsTheyWere) {
    // A full copy, so that the comparison below covers every compared field of each preset and not
    // just the names.
    const std::vector<cwr::unit_struct> before = cwr::presetList;
    support::WhenModalShown([](QWidget& modal) {
        auto& dialog = static_cast<cwr::TCWREditPreset&>(modal);
        dialog.edtName->setText("Renamed");
        // Each kind of edit is made before Cancel: "A" is renamed, moved below "B" and removed,
        // which selects "B", and "B" then gets a new description. Cancel has to undo all of it,
        // including the removal.
        dialog.btnMvPreSetDn->click();
        dialog.btnRmvPreset->click();
        dialog.edtDescr->setText("Typed");
        dialog.btnCancel->click();
    });
    EXPECT_EQ(cwr::RunPresetDialog(0), -1);
    EXPECT_TRUE(cwr::presetList == before);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(PresetDialog, WithEveryPresetRemovedOkChoosesNone) {
    support::WhenModalShown([](QWidget& modal) {
        auto& dialog = static_cast<cwr::TCWREditPreset&>(modal);
        for (int i = 0; i < 3; ++i) {
            dialog.btnRmvPreset->click();
        }
        // With no preset left there is nothing for the name edit to write to, so it must be
        // disabled.
        EXPECT_FALSE(dialog.edtName->isEnabled());
        dialog.ExitBtn->click();
    });
    // OK still keeps the removals, but with an empty list the result must be -1 and not 1, which
    // would mean the first row.
    EXPECT_EQ(cwr::RunPresetDialog(0), -1);
    EXPECT_TRUE(cwr::presetList.empty());
}

TEST_F(PresetDialog, AddUnitToPresetsOpensTheDialogOnTheNewPreset) {
    cwr::unit_struct unit = support::FootUnit(3 * cwr::mapColumns + cwr::mapColumns - 3, 2, 0);
    unit.name = "Halberds";
    support::PlaceUnits({unit});
    cwr::ShowUnitEditor(unit.hexIndex);
    // Starts at -1 so that a dialog that never opened would not pass for one showing row 3.
    int shownRow = -1;
    support::WhenModalShown([&](QWidget& modal) {
        auto& dialog = static_cast<cwr::TCWREditPreset&>(modal);
        shownRow = dialog.RptGrd->currentRow();
        dialog.btnCancel->click();
    });
    cwr::AddUnit->btnSavePreset->click();
    // The preset is added before the dialog opens, so Cancel returns to a list of four that still
    // holds it.
    ASSERT_EQ(cwr::presetList.size(), 4u);
    EXPECT_EQ(shownRow, 3);
    EXPECT_EQ(cwr::presetList[3].name, "Halberds");
    // The nation is filled from the name of the unit's side: side 2 is entry 1 of factionName.
    EXPECT_EQ(cwr::presetList[3].nation, cwr::factionName[1]);
    EXPECT_EQ(cwr::presetList[3].description, "New Preset");
}

}  // namespace

namespace {

// Ok keeps each text of a preset whole, however much longer than its edit's typing limit (as a
// preset file holds it), whether the author went through it or not; a unit's whole name is
// typed into the name edit.
TEST_F(PresetDialog, OkKeepsEveryTextWholeThatThePresetFileHolds) {
    cwr::presetList[1].nation = "The Marcher Lords of Vale";
    cwr::presetList[1].name = "Household Knights of the Vale 1461, second line";
    cwr::presetList[1].description = std::string(64, 'd');
    // Copied after the long texts are set, so the comparison below is against the full strings.
    const std::vector<cwr::unit_struct> before = cwr::presetList;
    const QString typed = QString::fromUtf8("Höhe Ritter der Grafschaft Carrow Fußvolk");
    support::WhenModalShown([&](QWidget& modal) {
        auto& dialog = static_cast<cwr::TCWREditPreset&>(modal);
        // The dialog opens on row 1 and goes to 2, back to 1 and then to 0. Presets 1 and 2 are
        // thus both shown in the edits and stored back on leaving, which is where a typing limit
        // could cut them.
        dialog.RptGrd->setCurrentCell(2, 0);
        dialog.RptGrdClick();
        dialog.RptGrd->setCurrentCell(1, 0);
        dialog.RptGrdClick();
        dialog.RptGrd->setCurrentCell(0, 0);
        dialog.RptGrdClick();
        dialog.edtName->selectAll();
        support::TypeText(dialog.edtName, typed);
        dialog.ExitBtn->click();
    });
    // The dialog is left on row 0, which is returned as 1.
    EXPECT_EQ(cwr::RunPresetDialog(1), 1);
    cwr::presetList.clear();
    ASSERT_TRUE(cwr::LoadPresets());
    ASSERT_EQ(cwr::presetList.size(), 3u);
    // Preset 0 is left out because its name was typed over; it is checked separately below.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(cwr::presetList[i].nation, before[i].nation);
        EXPECT_EQ(cwr::presetList[i].name, before[i].name);
        EXPECT_EQ(cwr::presetList[i].description, before[i].description);
    }
    // The typed text has 41 characters and the name edit takes 40, so only the final "k" is lost.
    // The comparison is in Windows-1252, the form in which the list holds its texts.
    EXPECT_EQ(cwr::presetList[0].name, platform::ToWindows1252(typed.left(40)));
}

TEST_F(PresetDialog, AddUnitToPresetsKeepsTheUnitsWholeName) {
    cwr::unit_struct unit = support::FootUnit(3 * cwr::mapColumns + cwr::mapColumns - 3, 2, 0);
    unit.name = "Household Knights of the Vale 1461";
    support::PlaceUnits({unit});
    cwr::ShowUnitEditor(unit.hexIndex);
    // Leaves by OK, so the 34-character name also has to survive being shown in the edit and
    // stored back.
    support::WhenModalShown(
        [](QWidget& modal) { static_cast<cwr::TCWREditPreset&>(modal).ExitBtn->click(); });
    cwr::AddUnit->btnSavePreset->click();
    ASSERT_EQ(cwr::presetList.size(), 4u);
    EXPECT_EQ(cwr::presetList[3].name, "Household Knights of the Vale 1461");
}

}  // namespace
