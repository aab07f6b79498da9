#include "editor_window/battle_group_editor.h"
#include "editor_window/battle_settings.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/preset_editor.h"
#include "editor_window/structure_editor.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/text_prompt.h"
#include "editor_window/unit_editor.h"
#include "platform/core/images.h"
#include "platform/core/raster.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "scenario/unit_presets.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Typed into every box: two letters Windows-1252 lacks among letters it holds.
const char* const kTyped =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA H\xC3\xB6he \xE2\x82\xAC";
// What the box keeps of it.
const char* const kKept =
    "\xC3\xB3"
    "d H\xC3\xB6he \xE2\x82\xAC";

class NameBoxWindows;

// Types into a box and checks what it shows.
using Enter = std::function<void(QWidget* box)>;

struct NameBox {
    const char* name;
    // Opens the box's window by its own road, enters the text into the box and closes the
    // window by its own command.
    std::function<void(NameBoxWindows&, const Enter&)> use;
    // The record the box's text went into; none for a box whose record is not reached here.
    std::function<std::string(NameBoxWindows&)> record;
    // Whether the record is part of the battle, so that the battle saved and opened again holds it.
    bool inBattle;
};

void PrintTo(const NameBox& box, std::ostream* out) {
    *out << box.name;
}

// The sample battle open, with a unit and an empty hex in view.
class NameBoxWindows : public support::EditorOnScratchFolder {
public:
    NameBoxWindows() {
        openSample("Ashford Crossing 1327.yrk");
        for (int hex : hexesInView()) {
            const cwr::hextype_struct& cell = cwr::hexList.at(std::size_t(hex));
            if (unitHex < 0 && cell.unitIndex >= 0) {
                unitHex = hex;
            }
            if (emptyHex < 0 && cell.unitIndex < 0 && cell.structureIndex < 0 &&
                cell.mapTextIndex < 0) {
                emptyHex = hex;
            }
        }
    }

    cwr::TMainForm& form() { return *m_form; }
    void click(int hex) { ASSERT_TRUE(support::ClickHex(*m_form, hex)); }

    // The modal dialog a command opens, answered by the step.
    template <typename Dialog>
    void onModal(QAction* command, const std::function<void(Dialog&)>& step) {
        support::ModalAnswers answers;
        answers.onDialog([&](QDialog& d) { step(static_cast<Dialog&>(d)); });
        command->trigger();
        EXPECT_EQ(answers.pending(), 0u);
    }

    cwr::TYrkSymEditor& symbolEditor() {
        return *qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    }

    std::string scratchFile(const std::string& relative) const { return m_scratch.file(relative); }

    // The box's record holds the text, and, for a record of the battle, so does the battle saved
    // and opened again.
    void expectStored(const NameBox& row, const std::string& stored) {
        if (!row.record) {
            return;
        }
        EXPECT_EQ(row.record(*this), stored);
        if (!row.inBattle) {
            return;
        }
        const std::string path = m_scratch.file("scenarios/Typed.yrk");
        dialogs.answers = {m_scratch.file("scenarios/Typed"), path};
        m_form->mmSavBtlAs->trigger();
        ASSERT_EQ(cwr::scenarioPath, path);
        ASSERT_EQ(cwr::scenarioModified, 0);
        m_form->mmOpnBtl->trigger();
        ASSERT_EQ(cwr::battleActive, 1);
        EXPECT_EQ(row.record(*this), stored);
    }

    int unitHex = -1;
    int emptyHex = -1;
    support::ScriptedFileDialogs dialogs;

protected:
    // The hexes well inside the view.
    static std::vector<int> hexesInView() {
        std::vector<int> hexes;
        const int c0 = cwr::ViewOrigin % cwr::mapColumns;
        const int r0 = cwr::ViewOrigin / cwr::mapColumns;
        for (int r = r0 + 1; r < std::min(r0 + cwr::visibleRows - 2, cwr::mapRows); ++r) {
            for (int c = c0 + 1; c < std::min(c0 + cwr::visibleColumns - 2, cwr::mapColumns); ++c) {
                hexes.push_back(r * cwr::mapColumns + c);
            }
        }
        return hexes;
    }
};

class NameBoxes : public NameBoxWindows, public ::testing::WithParamInterface<NameBox> {};

std::string UnitOnHex(int hex) {
    return cwr::unitList.at(std::size_t(cwr::hexList.at(std::size_t(hex)).unitIndex)).name;
}

// A box of the unit window's presets, on the first preset, closed by Done; the record is the
// preset file's.
NameBox PresetBox(const char* name, QLineEdit* cwr::TCWREditPreset::*box,
                  std::string cwr::unit_struct::*field) {
    return {name,
            [box](NameBoxWindows& t, const Enter& enter) {
                t.form().mmUnits->trigger();
                t.click(t.unitHex);
                support::WhenModalShown([&](QWidget& modal) {
                    auto& presets = static_cast<cwr::TCWREditPreset&>(modal);
                    presets.RptGrd->setCurrentCell(0, 0);
                    presets.RptGrdClick();
                    enter(presets.*box);
                    presets.ExitBtn->click();
                });
                cwr::AddUnit->btnEdtPresets->click();
                cwr::AddUnit->ExitBtn->click();
            },
            [field](NameBoxWindows&) {
                cwr::presetList.clear();
                EXPECT_TRUE(cwr::LoadPresets());
                return cwr::presetList.empty() ? std::string() : cwr::presetList[0].*field;
            },
            false};
}

// A name box of Battle Settings, closed by OK.
NameBox SettingsBox(const char* name, QLineEdit* cwr::TYrkNewBattle::*box,
                    std::function<std::string()> record) {
    return {name,
            [box](NameBoxWindows& t, const Enter& enter) {
                t.onModal<cwr::TYrkNewBattle>(t.form().MM_EdtBtl,
                                              [&](cwr::TYrkNewBattle& settings) {
                                                  enter(settings.*box);
                                                  settings.OK->click();
                                              });
            },
            [record](NameBoxWindows&) { return record(); }, true};
}

const NameBox kBoxes[] = {
    {"UnitName",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().mmUnits->trigger();
         t.click(t.unitHex);
         enter(cwr::AddUnit->SymName);
         cwr::AddUnit->ExitBtn->click();
     },
     [](NameBoxWindows& t) { return UnitOnHex(t.unitHex); }, true},
    {"StructureName",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().MM_Structures->trigger();
         t.click(t.emptyHex);
         enter(cwr::AddBase->SymName);
         cwr::AddBase->Exit->click();
     },
     [](NameBoxWindows& t) {
         const int index = cwr::hexList.at(std::size_t(t.emptyHex)).structureIndex;
         return index < 0 ? std::string() : cwr::structureList.at(std::size_t(index)).name;
     },
     true},
    {"ObjectiveName",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().MM_Objective->trigger();
         t.click(t.emptyHex);
         enter(cwr::AddVHex->SymName);
         cwr::AddVHex->Done->click();
     },
     [](NameBoxWindows&) { return cwr::objectiveList.at(0).name; }, true},
    {"MapText",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().MM_MapText->trigger();
         t.click(t.emptyHex);
         enter(cwr::AddLocation->LocText);
         cwr::AddLocation->ExitBtn->click();
     },
     [](NameBoxWindows& t) {
         const int index = cwr::hexList.at(std::size_t(t.emptyHex)).mapTextIndex;
         return index < 0 ? std::string() : cwr::mapTextList.at(std::size_t(index)).text;
     },
     true},
    {"TerrainDisplayText",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().PlaceLv1Ter->trigger();
         auto* palette = qobject_cast<cwr::TCWRTerrain*>(t.form().form("TCWRTerrain"));
         palette->lbSyms->setCurrentRow(0);
         enter(palette->SymName);
         t.form().SB_CloseOp->click();
     },
     [](NameBoxWindows&) {
         return cwr::terrainDefList.at(std::size_t(cwr::CurrentTerrainSymbol)).displayText;
     },
     true},
    SettingsBox("BattleName", &cwr::TYrkNewBattle::SNam, [] { return cwr::battleName; }),
    SettingsBox("WestName", &cwr::TYrkNewBattle::SideA, [] { return cwr::factionName[0]; }),
    SettingsBox("EastName", &cwr::TYrkNewBattle::SideB, [] { return cwr::factionName[1]; }),
    {"History",
     [](NameBoxWindows& t, const Enter& enter) {
         t.onModal<cwr::TYrkNewBattle>(t.form().MM_EdtBtl, [&](cwr::TYrkNewBattle& settings) {
             enter(settings.History);
             settings.OK->click();
         });
     },
     [](NameBoxWindows&) { return cwr::historyText.at(0); }, true},
    {"GroupName",
     [](NameBoxWindows& t, const Enter& enter) {
         t.onModal<cwr::TCWRBtlGrps>(t.form().WestBtlGrp, [&](cwr::TCWRBtlGrps& groups) {
             groups.btnNew->click();
             enter(groups.Edit1);
             groups.btnDne->click();
         });
     },
     [](NameBoxWindows&) { return cwr::battleGroupList.back().name; }, true},
    PresetBox("PresetNation", &cwr::TCWREditPreset::edtNation, &cwr::unit_struct::nation),
    PresetBox("PresetName", &cwr::TCWREditPreset::edtName, &cwr::unit_struct::name),
    PresetBox("PresetDescription", &cwr::TCWREditPreset::edtDescr, &cwr::unit_struct::description),
    {"SymbolName",
     [](NameBoxWindows& t, const Enter& enter) {
         t.form().SymbolEditor1->trigger();
         enter(t.symbolEditor().SymNam);
         t.symbolEditor().SaveImg->click();
         t.symbolEditor().close();
     },
     [](NameBoxWindows&) {
         return cwr::SymbolSetOfKind(cwr::editSet).symbols.at(std::size_t(cwr::editSymbol)).name;
     },
     false},
    {"TextPrompt",
     [](NameBoxWindows& t, const Enter& enter) {
         auto* prompt = qobject_cast<cwr::TCWRGetString*>(t.form().form("TCWRGetString"));
         prompt->show();
         enter(prompt->CWRGetTxt);
         prompt->btnOK->click();
     },
     [](NameBoxWindows& t) {
         return qobject_cast<cwr::TCWRGetString*>(t.form().form("TCWRGetString"))->enteredText;
     },
     false},
    {"ImportBaseName",
     [](NameBoxWindows& t, const Enter& enter) {
         auto* import = qobject_cast<cwr::TYrkImportImgSheet*>(t.form().form("TYrkImportImgSheet"));
         import->show();
         const std::string sheet = t.scratchFile("symbol sets/sheet.bmp");
         ASSERT_TRUE(platform::SaveBmp(sheet, platform::Raster(100, 50, 0xFF336699u)));
         t.dialogs.answers = {sheet};
         import->Button2->click();
         enter(import->Edit1);
         import->close();
     },
     {},
     false},
};

// Typed into a box, a letter Windows-1252 lacks is refused at once and the box says why; the
// letters it holds are kept, and the record, the battle saved and opened again and the file take
// them as the box shows them.
TEST_P(NameBoxes, RefusesLettersWindows1252LacksAndKeepsTheOthers) {
    ASSERT_GE(unitHex, 0);
    ASSERT_GE(emptyHex, 0);
    const NameBox& row = GetParam();
    const QString kept = QString::fromUtf8(kKept);
    bool entered = false;
    row.use(*this, [&](QWidget* box) {
        entered = true;
        ASSERT_TRUE(box->isEnabled());
        QString shown;
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->selectAll();
            support::TypeText(line, QString::fromUtf8(kTyped));
            shown = line->text();
        } else {
            auto* text = qobject_cast<QPlainTextEdit*>(box);
            text->selectAll();
            support::TypeText(text, QString::fromUtf8(kTyped));
            shown = text->toPlainText();
        }
        EXPECT_EQ(shown.toStdString(), kKept);
        EXPECT_TRUE(box->toolTip().contains("Windows-1252")) << box->toolTip().toStdString();
    });
    ASSERT_TRUE(entered);
    expectStored(row, platform::ToWindows1252(kept));
}

// Pasted into a box, by the keyboard or the box's own paste, a zero byte or another control
// character is refused and the box says why; the rest of the paste is kept, and the battle saves
// and opens again with it.
TEST_P(NameBoxes, RefusesPastedControlCharactersAndKeepsTheRest) {
    ASSERT_GE(unitHex, 0);
    ASSERT_GE(emptyHex, 0);
    const NameBox& row = GetParam();
    const QString pasted = QString::fromUtf8(
                               "Ab\x01"
                               "c\x1B"
                               "d\x7F")
                               .insert(2, QChar(0)) +
                           QChar(0x9D) + QChar(0x2028) + "e";
    bool entered = false;
    row.use(*this, [&](QWidget* box) {
        entered = true;
        QApplication::clipboard()->setText(pasted);
        // Over the whole text, by the keyboard and then by the box's own paste.
        const auto pasteTwice = [](auto* edit, auto shown) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(shown(), "Abcde");
            edit->selectAll();
            edit->paste();
            EXPECT_EQ(shown(), "Abcde");
        };
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            pasteTwice(line, [line] { return line->text(); });
        } else {
            auto* text = qobject_cast<QPlainTextEdit*>(box);
            pasteTwice(text, [text] { return text->toPlainText(); });
        }
        EXPECT_TRUE(box->toolTip().contains("no control characters"))
            << box->toolTip().toStdString();
        EXPECT_TRUE(box->toolTip().contains("U+0000")) << box->toolTip().toStdString();
    });
    ASSERT_TRUE(entered);
    expectStored(row, "Abcde");
}

// A stored name of every letter the code page holds is shown whole and stored back unchanged.
TEST_F(NameBoxWindows, ABoxShowsAStoredNameOfEveryLetterOfTheCodePageWhole) {
    ASSERT_GE(unitHex, 0);
    std::string name;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        name.push_back(static_cast<char>(byte));
    }
    cwr::unitList.at(std::size_t(cwr::hexList.at(std::size_t(unitHex)).unitIndex)).name = name;
    m_form->mmUnits->trigger();
    click(unitHex);
    EXPECT_EQ(cwr::AddUnit->SymName->text(), platform::FromWindows1252(name));
    EXPECT_TRUE(cwr::AddUnit->SymName->toolTip().isEmpty());
    cwr::AddUnit->ExitBtn->click();
    EXPECT_EQ(UnitOnHex(unitHex), name);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, NameBoxes, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<NameBox>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
