/*
 * Checks which units the order of battle window lists, in what order, what its cells say and which
 * unit it hands back. The fixture replaces the battle's groups and units with a small known set
 * and picks the side through battleDialogMode before the window is shown. The window's unitOrder
 * maps each grid row to an index in unitList, and the tests follow it from a selected row to
 * selectedHex and chosenUnit.
 */
#include "editor_window/order_of_battle.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The West's groups "Van" (0, leader not its first unit) and "Rear" (1, no units), the East's
// "Host" (2); a West unit without group.
class OrderOfBattleWindow : public support::EditorWithBattle {
protected:
    OrderOfBattleWindow() {
        cwr::battleGroupList.clear();
        cwr::AddBattleGroup("Van", 1);
        cwr::AddBattleGroup("Rear", 1);
        cwr::AddBattleGroup("Host", 2);
        // The arguments are the hex, the side (1 or 2) and the group's index, with -1 for no
        // group.
        cwr::unit_struct foot = support::FootUnit(cwr::mapColumns * 5 + 12, 1, 0);
        foot.name = "Spears";
        foot.strength = 5;
        foot.activationTurn = 3;
        cwr::unit_struct leader = support::FootUnit(cwr::mapColumns * 2 + 3, 1, 0);
        leader.name = "Lord";
        leader.isGroupLeader = 1;
        leader.commandRating = -2;
        leader.commandRange = 8;
        cwr::unit_struct wagon = support::FootUnit(40, 1, 0);
        wagon.name = "Wagon";
        wagon.unitType = 3;
        wagon.supplyLevel = 2;
        cwr::unit_struct stray = support::FootUnit(41, 1, -1);
        stray.name = "Stray";
        // The position in this list is the unit index the tests expect: Spears 0, Lord 1, the
        // East's unit 2, Wagon 3, Stray 4.
        support::PlaceUnits({foot, leader, support::FootUnit(42, 2, 2), wagon, stray});
        cwr::battleDialogMode = 1;
        m_window = m_form->findChild<cwr::TFactionOB*>("TFactionOB");
    }

    // QTableWidget returns null for a cell without an item, so the row count is asserted before
    // cells are read.
    QString cell(int row, int column) const { return m_window->OBGrd->item(row, column)->text(); }

    cwr::TFactionOB* m_window = nullptr;
};

TEST_F(OrderOfBattleWindow, ListsTheSidesGroupsLeaderFirstAndLeavesOutUngroupedUnits) {
    ASSERT_NE(m_window, nullptr);
    m_window->show();
    EXPECT_EQ(m_window->Label1->text().toStdString(), cwr::factionName[0] + " Order of Battle ");
    // Lord (1) comes before Spears (0) although he is later in unitList, and Wagon (3) follows.
    // Unit 2 belongs to the other side, unit 4 has no group, and the empty group "Rear" adds no
    // row.
    EXPECT_EQ(m_window->unitOrder, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(m_window->OBGrd->rowCount(), 3);
    EXPECT_EQ(m_window->OBGrd->horizontalHeaderItem(10)->text(), "Group");
    EXPECT_EQ(cell(0, 0), "Lord");
    // A leader's cell joins commandRating and commandRange, here -2 and 8; other units show a
    // dash.
    EXPECT_EQ(cell(0, 11), "-2/8");
    // Units under the leader are indented by five spaces, and an activation turn of 3 is added
    // after the name.
    EXPECT_EQ(cell(1, 0), "     Spears (Trn: 3)");
    EXPECT_EQ(cell(1, 3), "Low");
    EXPECT_EQ(cell(1, 11), "-");
    EXPECT_EQ(cell(1, 13), "512");
    EXPECT_EQ(cell(1, 1), "Infantry");
    EXPECT_EQ(cell(1, 2), "Veteran");
    EXPECT_EQ(cell(1, 7), "-");
    EXPECT_EQ(cell(1, 10), "Van");
    EXPECT_EQ(cell(2, 1), "Supply");
    EXPECT_EQ(cell(2, 12), "2");
    EXPECT_EQ(cell(1, 5).toStdString().find(' ') != std::string::npos, true);
}

TEST_F(OrderOfBattleWindow, ASideWithoutGroupedUnitsShowsOnlyTheCaptions) {
    support::PlaceUnits({support::FootUnit(41, 1, -1)});
    m_window->show();
    EXPECT_EQ(m_window->OBGrd->rowCount(), 0);
    EXPECT_EQ(m_window->OBGrd->columnCount(), 14);
}

TEST_F(OrderOfBattleWindow, AClickCentresOnTheUnitAndADoubleClickReturnsIt) {
    for (int expectedUnit : {3, 1}) {
        // By the unit order 1, 0, 3, unit 3 stands on row 2 and unit 1 on row 0.
        const int row = expectedUnit == 3 ? 2 : 0;
        // The step is registered before exec, which does not return until the window is closed.
        support::WhenModalShown([this, row](QWidget&) {
            m_window->OBGrd->setCurrentCell(row, 0);
            m_window->OBGrdClick();
            EXPECT_EQ(cwr::selectedHex,
                      cwr::unitList[std::size_t(m_window->unitOrder[std::size_t(row)])].hexIndex);
            m_window->OBGrdDblClick();
        });
        EXPECT_EQ(m_window->exec(), expectedUnit);
        EXPECT_EQ(m_window->chosenUnit(), expectedUnit);
    }
    // Closing without a choice must give -1 and not the unit 1 chosen in the loop's last pass.
    support::WhenModalShown([this](QWidget&) { m_window->close(); });
    EXPECT_EQ(m_window->exec(), -1);
    EXPECT_EQ(m_window->chosenUnit(), -1);
}

TEST_F(OrderOfBattleWindow, TheFirstUnitOfTheListCanBeChosen) {
    // The only unit has index 0, a valid choice that must stay distinct from -1, the value for
    // none.
    support::PlaceUnits({support::FootUnit(41, 2, 2)});
    cwr::battleDialogMode = 2;
    support::WhenModalShown([this](QWidget&) {
        m_window->OBGrd->setCurrentCell(0, 0);
        m_window->OBGrdClick();
        m_window->OBGrdDblClick();
    });
    m_window->exec();
    EXPECT_EQ(m_window->chosenUnit(), 0);
}

}  // namespace
