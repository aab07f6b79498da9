/*
 * Drives the reinforcement marker dialog through the main form's menu command and checks what it
 * writes to the two sides' entries of MarkerSymbolTable and to the hexes. The fixture gives each
 * side one early and one late unit, clears the hex markers and starts the sides on different
 * symbols, so a test can tell which side and which hexes a choice reached. The steps inside the
 * dialog are queued before the command runs, and the global tables are checked after it returns.
 * The last test leaves the dialog out and calls ReinforcementMarkerOfSide directly.
 */
#include "editor_window/reinforcement_markers.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Units of both sides arriving on turn 1 and on turn 3, on hexes 10..13 of the sample map.
class ReinforcementMarkerDialog : public support::EditorWithBattle {
protected:
    ReinforcementMarkerDialog() {
        cwr::unit_struct lateWest = support::FootUnit(11, 1, 0);
        lateWest.activationTurn = 3;
        cwr::unit_struct lateEast = support::FootUnit(13, 2, 0);
        lateEast.activationTurn = 3;
        support::PlaceUnits(
            {support::FootUnit(10, 1, 0), lateWest, support::FootUnit(12, 2, 0), lateEast});
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.reinforcementMarker = -1;
        }
        // Entry 5 belongs to the West and entry 6 to the East.
        cwr::MarkerSymbolTable[5] = 29;
        cwr::MarkerSymbolTable[6] = 28;
    }

    static int marker(int hex) { return cwr::hexList.at(std::size_t(hex)).reinforcementMarker; }

    // Runs the menu command with the action on the shown dialog.
    void runMenu(std::function<void(cwr::TSelectHxMrk&)> action) {
        // Queued before the menu command, because that call returns only once the dialog has been
        // left. Locals which the action captures by reference stay alive meanwhile, as the test is
        // still waiting in runMenu.
        support::WhenModalShown([action](QWidget& modal) {
            auto* dialog = qobject_cast<cwr::TSelectHxMrk*>(&modal);
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
        });
        m_form->MM_SetSpcHexClick();
    }

    // The last row whose symbol is not the given one.
    static int rowOtherThan(const cwr::TSelectHxMrk& d, int symbol) {
        // With rows 28, 29, 30 and symbol 30 the result is row 1. It is -1 if the list is empty or
        // holds nothing but the given symbol.
        int row = static_cast<int>(d.markerRows.size()) - 1;
        while (row >= 0 && d.markerRows[std::size_t(row)] == symbol) {
            --row;
        }
        return row;
    }

    static void clickRow(cwr::TSelectHxMrk& d, int row) {
        // Setting the row does not emit itemClicked, so the signal of a real click is sent by
        // hand.
        d.lbSyms->setCurrentRow(row);
        emit d.lbSyms->itemClicked(d.lbSyms->item(row));
    }
};

TEST_F(ReinforcementMarkerDialog, AnEasternMarkerGoesOnlyOnTheHexesOfLateEasternUnits) {
    int chosen = -1;
    cwr::scenarioModified = 0;
    runMenu([&](cwr::TSelectHxMrk& d) {
        EXPECT_TRUE(d.WestReinf->isChecked());
        EXPECT_EQ(d.WestReinf->text().toStdString(), cwr::factionName[0] + " Reinforcment Loc");
        ASSERT_GT(d.lbSyms->count(), 2);
        for (int symbol : d.markerRows) {
            EXPECT_EQ(cwr::terrainSymbolSet.symbols.at(std::size_t(symbol)).name.substr(0, 2),
                      "10");
        }
        d.EastReinf->click();
        EXPECT_EQ(d.markerKind, 6);
        clickRow(d, 2);
        // The table holds symbol indexes, not list rows, so the expected value is read through
        // markerRows.
        chosen = d.markerRows[2];
        d.OkBtn->click();
    });
    EXPECT_EQ(cwr::MarkerSymbolTable[6], chosen);
    EXPECT_EQ(cwr::MarkerSymbolTable[5], 29);
    // Hex 12 has an eastern unit that is not late. Hex 11 has a late western one, but nothing was
    // chosen for the West, so it stays at -1 instead of getting 29.
    EXPECT_EQ(marker(13), chosen);
    EXPECT_EQ(marker(12), -1);
    EXPECT_EQ(marker(11), -1);
    EXPECT_EQ(cwr::scenarioModified, 1);
}

// Only Done applies the choices: the close box and Escape leave markers and hexes as they were.
TEST_F(ReinforcementMarkerDialog, LeavingWithoutDoneLeavesTheMarkersAsTheyWere) {
    const std::vector<cwr::hextype_struct> hexes = cwr::hexList;
    const auto table = cwr::MarkerSymbolTable;
    cwr::scenarioModified = 0;
    for (bool escape : {false, true}) {
        runMenu([&](cwr::TSelectHxMrk& d) {
            // Both sides pick a symbol other than their present one, otherwise a choice applied by
            // mistake would go unnoticed.
            clickRow(d, rowOtherThan(d, 29));
            d.EastReinf->click();
            clickRow(d, rowOtherThan(d, 28));
            if (escape) {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                d.close();
            }
        });
        EXPECT_EQ(cwr::MarkerSymbolTable, table) << escape;
        EXPECT_TRUE(cwr::hexList == hexes) << escape;
        EXPECT_EQ(cwr::scenarioModified, 0) << escape;
    }
    // The choices of both sides reach the battle on Done.
    int west = -1;
    int east = -1;
    runMenu([&](cwr::TSelectHxMrk& d) {
        const int westRow = rowOtherThan(d, 29);
        clickRow(d, westRow);
        west = d.markerRows[std::size_t(westRow)];
        d.EastReinf->click();
        // Avoiding the West's choice keeps the two results apart, so swapped sides cannot pass.
        const int eastRow = rowOtherThan(d, west);
        clickRow(d, eastRow);
        east = d.markerRows[std::size_t(eastRow)];
        // Back on the West the list shows the West's pending choice.
        d.WestReinf->click();
        EXPECT_EQ(d.currentMarkerSymbol, west);
        d.OkBtn->click();
    });
    EXPECT_EQ(cwr::MarkerSymbolTable[5], west);
    EXPECT_EQ(cwr::MarkerSymbolTable[6], east);
    EXPECT_EQ(marker(11), west);
    EXPECT_EQ(marker(13), east);
    EXPECT_EQ(marker(10), -1);
    EXPECT_EQ(cwr::scenarioModified, 1);
}

TEST_F(ReinforcementMarkerDialog, EachOpeningStartsOnTheWesternSideWithItsMarker) {
    runMenu([](cwr::TSelectHxMrk& d) {
        // Done is pressed with the East selected, so the next opening would show it if the side
        // were remembered.
        d.EastReinf->click();
        d.OkBtn->click();
    });
    runMenu([](cwr::TSelectHxMrk& d) {
        EXPECT_TRUE(d.WestReinf->isChecked());
        EXPECT_EQ(d.markerKind, 5);
        EXPECT_EQ(d.currentMarkerSymbol, 29);
        ASSERT_GE(d.lbSyms->currentRow(), 0);
        EXPECT_EQ(d.markerRows[std::size_t(d.lbSyms->currentRow())], 29);
        EXPECT_EQ(d.SymNamPan->text().toStdString(),
                  cwr::terrainSymbolSet.symbols.at(29).name.substr(2));
        d.OkBtn->click();
    });
}

TEST_F(ReinforcementMarkerDialog, TheMarkersOfALoadedMapBecomeTheSidesMarkers) {
    cwr::hexList[11].reinforcementMarker = 31;
    // The call also stores the marker it finds in the side's table entry, so it has to come before
    // the check of that entry. Hex 13 still holds -1, so the East keeps 28.
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(1), 31);
    EXPECT_EQ(cwr::MarkerSymbolTable[5], 31);
    EXPECT_EQ(cwr::ReinforcementMarkerOfSide(2), 28);
    EXPECT_EQ(cwr::MarkerSymbolTable[6], 28);
}

}  // namespace
