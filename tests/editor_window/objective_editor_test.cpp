/*
 * Drives the objective window and checks the global scenario records it edits. Each test starts
 * from a map with no objective, calls ShowObjectiveEditor with a hex index as a map click would,
 * works the window's controls, and reads the outcome from objectiveList, hexList and the labels.
 * The list entry holds its hex and the hex holds the entry's index, so creating, moving and
 * removing have to keep both sides in step. The tests expect one objective at most: a second hex
 * moves the existing one.
 */
#include "editor_window/objective_editor.h"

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

#include <gtest/gtest.h>

namespace {

using platform::UpDownButton;

// The sample map without an objective.
class ObjectiveDialog : public support::EditorWithBattle {
protected:
    ObjectiveDialog() {
        cwr::objectiveList.clear();
        // The hex links are reset along with the list, since a hex that kept its old index would
        // point into an emptied list.
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.objectiveIndex = -1;
        }
        m_dialog = cwr::AddVHex;
        // A hex index is row * mapColumns + column, so hexA is row 5, column 12 and hexB is row 2,
        // column 3.
        hexA = 5 * cwr::mapColumns + 12;
        hexB = 2 * cwr::mapColumns + 3;
    }

    cwr::TAddVHex* m_dialog = nullptr;
    int hexA = 0;
    int hexB = 0;
};

TEST_F(ObjectiveDialog, TheFirstClickCreatesTheObjectiveWithItsDefaults) {
    ASSERT_NE(m_dialog, nullptr);
    cwr::ShowObjectiveEditor(hexA);
    ASSERT_EQ(cwr::objectiveList.size(), 1u);
    const cwr::VPts_struct& o = cwr::objectiveList[0];
    EXPECT_EQ(o.name, "Terrain Objective");
    EXPECT_EQ(o.points, 50);
    EXPECT_EQ(o.hexIndex, hexA);
    ASSERT_FALSE(m_dialog->objectiveRowSymbols.empty());
    EXPECT_EQ(o.markerSymbol, m_dialog->objectiveRowSymbols.front());
    // The first row of the marker list must stand for a terrain symbol whose name starts with
    // "10".
    EXPECT_EQ(cwr::terrainSymbolSet.symbols.at(std::size_t(o.markerSymbol)).name.substr(0, 2),
              "10");
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].objectiveIndex, 0);
    EXPECT_EQ(cwr::selectedHex, hexA);
    EXPECT_EQ(m_dialog->VptLbl->text(), "Victory Points: 50");
    // The label writes row and column with two digits each, so row 5, column 12 reads 0512.
    EXPECT_EQ(m_dialog->Label1->text(), "Loc: 0512");
    EXPECT_EQ(m_dialog->SymName->text(), "Terrain Objective");
    EXPECT_EQ(m_dialog->Image1->pixmap().width(), 95);
}

TEST_F(ObjectiveDialog, ASecondClickMovesTheObjectiveAndKeepsItsValues) {
    cwr::ShowObjectiveEditor(hexA);
    m_dialog->SymName->setText("Bridge");
    // One press adds one point, taking the default 50 to the 51 expected after the move.
    m_dialog->VpUD->press(UpDownButton::Next);
    ASSERT_GT(m_dialog->lbSyms->count(), 1);
    m_dialog->lbSyms->setCurrentRow(1);
    // Setting the current row does not emit itemClicked, so the signal is sent by hand to stand in
    // for the user's click.
    emit m_dialog->lbSyms->itemClicked(m_dialog->lbSyms->item(1));
    cwr::ShowObjectiveEditor(hexB);
    ASSERT_EQ(cwr::objectiveList.size(), 1u);
    EXPECT_EQ(cwr::objectiveList[0].hexIndex, hexB);
    EXPECT_EQ(cwr::objectiveList[0].name, "Bridge");
    EXPECT_EQ(cwr::objectiveList[0].points, 51);
    EXPECT_EQ(cwr::objectiveList[0].markerSymbol, m_dialog->objectiveRowSymbols[1]);
    // The hex left behind must drop its link, or two hexes would claim entry 0.
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].objectiveIndex, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(hexB)].objectiveIndex, 0);
    EXPECT_EQ(m_dialog->lbSyms->currentRow(), 1);
}

// Each marker shows its whole name beside its picture; a marker the set lacks (a symbol beyond
// it, or one that is no marker) selects no row of the list.
TEST_F(ObjectiveDialog, EveryMarkerNameShowsWholeAndAMarkerTheSetLacksSelectsNoRow) {
    cwr::ShowObjectiveEditor(hexA);
    support::ExpectEverySymbolNameShowsWhole(m_dialog, "TAddVHex", m_dialog->lbSyms,
                                             m_dialog->SymNamPan, m_dialog->objectiveRowSymbols);
    // The first value lies past the end of the set, for instance 203 for a set of 200 symbols; the
    // second, 0, is inside the set but is no marker.
    for (const int lacking : {int(cwr::terrainSymbolSet.symbols.size()) + 3, 0}) {
        cwr::objectiveList[0].markerSymbol = lacking;
        cwr::ShowObjectiveEditor(hexB);
        EXPECT_EQ(m_dialog->lbSyms->currentRow(), -1) << lacking;
        EXPECT_TRUE(m_dialog->lbSyms->selectedItems().isEmpty()) << lacking;
        EXPECT_EQ(cwr::objectiveList[0].markerSymbol, lacking) << "kept as it is";
        // Replacing the terrain set is a second way to refresh the list, and it must not settle on
        // some row either.
        m_dialog->TerrainSetReplaced();
        EXPECT_EQ(m_dialog->lbSyms->currentRow(), -1) << lacking;
    }
}

TEST_F(ObjectiveDialog, PointsStopAtZeroAndAHundred) {
    cwr::ShowObjectiveEditor(hexA);
    // From 50, sixty presses would reach 110, so the last ten must have no effect; from 100, the
    // 120 presses down would likewise end at -20 without the stop at 0.
    for (int i = 0; i < 60; ++i) {
        m_dialog->VpUD->press(UpDownButton::Next);
    }
    EXPECT_EQ(cwr::objectiveList[0].points, 100);
    EXPECT_EQ(m_dialog->VptLbl->text(), "Victory Points: 100");
    for (int i = 0; i < 120; ++i) {
        m_dialog->VpUD->press(UpDownButton::Prev);
    }
    EXPECT_EQ(cwr::objectiveList[0].points, 0);
}

TEST_F(ObjectiveDialog, RemoveClearsTheObjectiveAndTheNextClickMakesAFreshOne) {
    cwr::ShowObjectiveEditor(hexA);
    m_dialog->VpUD->press(UpDownButton::Next);
    m_dialog->RemBtn->click();
    EXPECT_TRUE(cwr::objectiveList.empty());
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].objectiveIndex, -1);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->SymName->text(), "-");
    EXPECT_EQ(m_dialog->Label1->text(), "Hex:-");
    EXPECT_FALSE(m_dialog->RemBtn->isEnabled());
    EXPECT_FALSE(m_dialog->gbValue->isEnabled());
    cwr::ShowObjectiveEditor(hexB);
    ASSERT_EQ(cwr::objectiveList.size(), 1u);
    // The removed objective stood at 51, so 50 here shows that the new one takes the defaults and
    // not leftover values.
    EXPECT_EQ(cwr::objectiveList[0].points, 50);
    EXPECT_EQ(cwr::objectiveList[0].hexIndex, hexB);
}

TEST_F(ObjectiveDialog, DoneEndsTheObjectiveMode) {
    // With -1 for the hex the window opens without creating an objective, so there is nothing to
    // remove.
    cwr::ShowObjectiveEditor(-1);
    EXPECT_TRUE(cwr::objectiveList.empty());
    EXPECT_FALSE(m_dialog->RemBtn->isEnabled());
    EXPECT_TRUE(m_dialog->Done->isEnabled());
    // The mode is set by hand to a value other than 0, so that the 0 expected below can only come
    // from Done.
    cwr::editorMode = 3;
    m_dialog->Done->click();
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_FALSE(m_dialog->isVisible());
}

}  // namespace
