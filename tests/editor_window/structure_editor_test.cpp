/*
 * Works the structure editor on a sample map emptied of units and structures. The tests call
 * ShowStructureEditor for a hex, use the controls of the shared dialog and read the outcome from
 * the global structureList. A hex without a structure gets a new one from that call, while a hex
 * that has one is opened for editing. The hex's structureIndex and the structure's hexIndex point
 * at each other and have to stay in step when structures are added or removed. Edits go straight
 * into the list, so no button is needed to confirm them.
 */
#include "editor_window/structure_editor.h"

#include "editor_window/editor_state.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using platform::UpDownButton;

// The sample map without units or structures.
class StructuresDialog : public support::EditorWithBattle {
protected:
    StructuresDialog() {
        // Units are removed because one standing on the hex would decide the side of a new
        // structure.
        support::PlaceUnits({});
        cwr::structureList.clear();
        // With the list cleared, an index left on a hex would point at nothing; -1 means no
        // structure.
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.structureIndex = -1;
        }
        m_dialog = cwr::AddBase;
        // Row times columns plus column: on a map 20 columns wide these are hexes 64 and 86.
        hexA = 3 * cwr::mapColumns + 4;
        hexB = 4 * cwr::mapColumns + 6;
    }

    // Looks the structure up afresh each time, since a reference kept while structures are added
    // or removed could go stale.
    cwr::base_struct& edited() {
        return cwr::structureList.at(std::size_t(m_dialog->editedStructure));
    }

    cwr::TAddBase* m_dialog = nullptr;
    int hexA = 0;
    int hexB = 0;
};

// A structure whose symbol the set lacks (beyond it, or no structure symbol) selects no row of
// the list, and each structure symbol's name shows whole beside its picture.
TEST_F(StructuresDialog, ASymbolTheSetLacksSelectsNoRowAndEveryNameShowsWhole) {
    cwr::ShowStructureEditor(hexA);
    support::ExpectEverySymbolNameShowsWhole(m_dialog, "TAddBase", m_dialog->lbSyms,
                                             m_dialog->SymNamPan, m_dialog->structureRowSymbols);
    // With 40 symbols the values are 43, which is beyond the set, and 0, which exists but is no
    // structure symbol.
    for (const int lacking : {int(cwr::terrainSymbolSet.symbols.size()) + 3, 0}) {
        edited().symbolIndex = lacking;
        // Going to the other hex and back makes the dialog load the stored symbol again, and
        // leaves edited() on structure 0 for the next round.
        cwr::ShowStructureEditor(hexB);
        cwr::ShowStructureEditor(hexA);
        EXPECT_EQ(m_dialog->lbSyms->currentRow(), -1) << lacking;
        EXPECT_TRUE(m_dialog->lbSyms->selectedItems().isEmpty()) << lacking;
        EXPECT_EQ(cwr::structureList[0].symbolIndex, lacking) << "kept as it is";
    }
}

TEST_F(StructuresDialog, AClickOnAnEmptyHexCreatesANewStructureWithTheDefaults) {
    ASSERT_NE(m_dialog, nullptr);
    cwr::ShowStructureEditor(hexA);
    EXPECT_TRUE(m_dialog->isVisible());
    ASSERT_EQ(cwr::structureList.size(), 1u);
    const cwr::base_struct& s = cwr::structureList[0];
    EXPECT_EQ(s.name, "New Structure");
    EXPECT_EQ(s.side, 1);
    EXPECT_EQ(s.hexIndex, hexA);
    EXPECT_EQ(s.moveCost, 1);
    EXPECT_EQ(s.defenceModifier, 1);
    EXPECT_EQ(s.elevation, 1);
    EXPECT_EQ(s.supplyLevel, 1);
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].structureIndex, 0);
    EXPECT_EQ(m_dialog->ElvLbl->text(), "AGL: ~1 m");
    EXPECT_EQ(m_dialog->RSplLbl->text(), "Supply Level: Low");
    EXPECT_EQ(m_dialog->cpmLbl->text(), "CPM: 1");
    ASSERT_FALSE(m_dialog->structureRowSymbols.empty());
    EXPECT_EQ(s.symbolIndex, m_dialog->structureRowSymbols.front());
    // Structure symbols carry the prefix 11 in their names, and the list shows the name without
    // those two characters.
    for (int symbol : m_dialog->structureRowSymbols) {
        EXPECT_EQ(cwr::terrainSymbolSet.symbols.at(std::size_t(symbol)).name.substr(0, 2), "11");
    }
    EXPECT_EQ(m_dialog->lbSyms->item(0)->text().toStdString(),
              cwr::terrainSymbolSet.symbols.at(std::size_t(s.symbolIndex)).name.substr(2));
    EXPECT_FALSE(m_dialog->Image1->pixmap().isNull());
}

TEST_F(StructuresDialog, AUnitOnTheHexDecidesTheSideAndLocksTheOtherOne) {
    support::PlaceUnits({support::FootUnit(hexA, 2, 0)});
    cwr::ShowStructureEditor(hexA);
    EXPECT_EQ(cwr::structureList[0].side, 2);
    EXPECT_TRUE(m_dialog->BSideBtn->isChecked());
    EXPECT_FALSE(m_dialog->ASideBtn->isEnabled());
    // A structure standing alone offers both sides again.
    cwr::ShowStructureEditor(hexB);
    EXPECT_TRUE(m_dialog->ASideBtn->isEnabled());
    EXPECT_TRUE(m_dialog->BSideBtn->isEnabled());
    // The structure on hexB was created second, so the click has to reach entry 1.
    m_dialog->CSideBtn->click();
    EXPECT_EQ(cwr::structureList[1].side, 3);
}

TEST_F(StructuresDialog, TheArrowsKeepEachValueInItsRange) {
    cwr::ShowStructureEditor(hexA);
    edited().elevation = 3;
    edited().supplyLevel = 3;
    // The values above were written behind the dialog's back, so it is opened again to take them
    // up before the arrows are pressed.
    cwr::ShowStructureEditor(hexA);
    m_dialog->ElvUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().elevation, 4);
    EXPECT_EQ(m_dialog->ElvLbl->text(), "AGL: >3 m");
    // Six presses overrun each range: elevation falls from 4 to 0 and stays there, movement cost
    // cannot go below its initial 1, and supply level cannot rise above 3.
    for (int i = 0; i < 6; ++i) {
        m_dialog->ElvUD->press(UpDownButton::Prev);
        m_dialog->cpmUD->press(UpDownButton::Prev);
        m_dialog->RSplUD->press(UpDownButton::Next);
    }
    EXPECT_EQ(edited().elevation, 0);
    EXPECT_EQ(m_dialog->ElvLbl->text(), "AGL: -");
    EXPECT_EQ(edited().moveCost, 1);
    EXPECT_EQ(edited().supplyLevel, 3);
    EXPECT_EQ(m_dialog->RSplLbl->text(), "Supply Level: High");
    // Twenty single steps down from the default 1 would end at -19, but the value stops at -8.
    for (int i = 0; i < 20; ++i) {
        m_dialog->DefUD->press(UpDownButton::Prev);
    }
    EXPECT_EQ(edited().defenceModifier, -8);
    EXPECT_EQ(m_dialog->DefLbl->text(), "Defensive Mod: -8");
}

TEST_F(StructuresDialog, NameAndSymbolAreWrittenAtOnce) {
    cwr::ShowStructureEditor(hexA);
    m_dialog->SymName->setText(QString::fromUtf8("Moulin à eau"));
    // The box holds Unicode while the structure stores one byte for the accented letter, E0 in
    // Windows-1252.
    EXPECT_EQ(edited().name, "Moulin \xE0 eau");
    ASSERT_GT(m_dialog->lbSyms->count(), 1);
    m_dialog->lbSyms->setCurrentRow(1);
    emit m_dialog->lbSyms->itemClicked(m_dialog->lbSyms->item(1));
    EXPECT_EQ(edited().symbolIndex, m_dialog->structureRowSymbols[1]);
}

TEST_F(StructuresDialog, RemovingRenumbersTheLaterStructuresAndClosesTheDialog) {
    cwr::ShowStructureEditor(hexA);
    cwr::ShowStructureEditor(hexB);
    // Returns to the structure at index 0, so the one removed has a later one behind it that must
    // move down.
    cwr::ShowStructureEditor(hexA);
    m_dialog->RemBtn->click();
    EXPECT_FALSE(m_dialog->isVisible());
    ASSERT_EQ(cwr::structureList.size(), 1u);
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].structureIndex, -1);
    // The hex has to follow its structure from index 1 to 0, or it would point past the end of the
    // list.
    EXPECT_EQ(cwr::hexList[std::size_t(hexB)].structureIndex, 0);
    EXPECT_EQ(cwr::structureList[0].hexIndex, hexB);
    // The next click creates a new one again.
    cwr::ShowStructureEditor(hexA);
    EXPECT_EQ(cwr::structureList.size(), 2u);
}

TEST_F(StructuresDialog, WithoutAHexTheControlsAreDisabledAndDoneLeavesTheMode) {
    cwr::ShowStructureEditor(-1);
    EXPECT_TRUE(cwr::structureList.empty());
    EXPECT_FALSE(m_dialog->gbStatistics->isEnabled());
    EXPECT_FALSE(m_dialog->RemBtn->isEnabled());
    EXPECT_EQ(m_dialog->SymName->text(), "-");
    EXPECT_EQ(m_dialog->DefLbl->text(), "Defensive Mod: -");
    // Set to a mode other than 0 by hand, so that the 0 below can only come from the button.
    cwr::editorMode = 6;
    m_dialog->Exit->click();
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_FALSE(m_dialog->isVisible());
}

}  // namespace
