/*
 * Checks the text that two of the editor's windows put in their tables: a summary of both armies
 * with the objectives, and the lists of weapons, armour and shields. Both windows draw on global
 * lists, so a test first fills or edits those lists, then shows the window and reads its cells
 * back. The fixture starts from a board with no units and no objectives.
 */
#include "editor_window/weapon_statistics.h"
#include "editor_window/main_form.h"
#include "editor_window/battle_statistics.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class StatisticsWindows : public support::EditorWithBattle {
protected:
    StatisticsWindows() {
        support::PlaceUnits({});
        cwr::objectiveList.clear();
        // Each hex holds an index into the objective list. With the list emptied, an index left at
        // 0 or above would point past its end, so all go back to -1.
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.objectiveIndex = -1;
        }
        // The lookup yields null when the form has no such child. The form owns what is found, so
        // the fixture must not delete it.
        m_stats = m_form->findChild<cwr::TStats*>("TStats");
        m_weapons = m_form->findChild<cwr::TDefStats*>("TDefStats");
    }

    // Row 0 carries the faction names, column 0 the labels, and columns 1 and 2 the armies. A cell
    // never filled has no item, so call this only after the window was shown.
    QString army(int row, int column) const { return m_stats->RptGrd->item(row, column)->text(); }
    QString objective(int column) const { return m_stats->OBGrd->item(1, column)->text(); }

    cwr::TStats* m_stats = nullptr;
    cwr::TDefStats* m_weapons = nullptr;
};

TEST_F(StatisticsWindows, ABattleWithoutUnitsOrObjectiveShowsEmptyArmies) {
    ASSERT_NE(m_stats, nullptr);
    m_stats->show();
    for (int column : {1, 2}) {
        EXPECT_EQ(army(1, column), "-");
        for (int row = 2; row <= 6; ++row) {
            EXPECT_EQ(army(row, column), "0") << row;
        }
    }
    EXPECT_EQ(army(2, 0), "Units ");
    EXPECT_EQ(objective(0), "N/A");
    EXPECT_EQ(objective(1), "-");
    EXPECT_EQ(objective(3), "-");
    EXPECT_EQ(army(0, 1).toStdString(), cwr::factionName[0]);
}

TEST_F(StatisticsWindows, TheObjectiveGoesToTheSideOfTheUnitOnItsHex) {
    // Hexes are numbered row by row: this is row 4, column 7, and the next two numbers are its
    // neighbours in the same row.
    const int hex = 4 * cwr::mapColumns + 7;
    cwr::unit_struct archer = support::FootUnit(hex, 1, 0);
    archer.strength = 15;
    archer.missileWeapon = 5;
    archer.victoryValue = 3;
    cwr::unit_struct foot = support::FootUnit(hex + 1, 1, 0);
    foot.strength = 20;
    foot.victoryValue = 2;
    cwr::unit_struct east = support::FootUnit(hex + 2, 2, 0);
    east.strength = 9;
    east.morale = 70;
    east.victoryValue = 4;
    support::PlaceUnits({archer, foot, east});
    cwr::objectiveList = {cwr::VPts_struct{hex, "Ford", 9, 50}};
    // The link runs both ways: the objective names its hex, and the hex names entry 0 of the list.
    cwr::hexList[std::size_t(hex)].objectiveIndex = 0;
    // The first army has 3 + 2 for its units and 50 for the objective its archer stands on, 55 in
    // all. The second has 4, and the result is the difference, 51.
    EXPECT_EQ(cwr::ComputeArmyPoints(), 55 - 4);
    EXPECT_EQ(cwr::armyPoints, (std::array<int, 2>{55, 4}));
    m_stats->show();
    EXPECT_EQ(objective(0), "Ford");
    EXPECT_EQ(objective(1).toStdString(), cwr::factionName[0]);
    EXPECT_EQ(objective(2), "50");
    EXPECT_EQ(objective(3), "47");
    EXPECT_EQ(army(1, 1), "Reduced");
    EXPECT_EQ(army(1, 2), "Low");
    EXPECT_EQ(army(2, 1), "2");
    EXPECT_EQ(army(3, 2), "70");
    EXPECT_NE(army(4, 1), "0");
    EXPECT_EQ(army(4, 2), "0");
    EXPECT_EQ(army(6, 1), "55");
    EXPECT_EQ(army(6, 2), "4");
}

TEST_F(StatisticsWindows, EachEquipmentTableShowsOneRowPerEntry) {
    ASSERT_NE(m_weapons, nullptr);
    struct Case {
        int kind;
        const char* title;
        int columns;
        std::size_t rows;
    };
    for (const Case& c : {Case{1, "Missile Weapons", 7, cwr::missileWeaponList.size()},
                          Case{2, "Combat Weapons", 4, cwr::meleeWeaponList.size()},
                          Case{3, "Battle Armour", 3, cwr::armorList.size()},
                          Case{4, "Battle Shields", 3, cwr::shieldList.size()}}) {
        cwr::weaponStatsKind = c.kind;
        m_weapons->show();
        EXPECT_EQ(m_weapons->Label1->text(), c.title);
        EXPECT_EQ(m_weapons->RptGrd->columnCount(), c.columns);
        EXPECT_EQ(m_weapons->RptGrd->rowCount(), int(c.rows));
        // Showing a visible widget again sends no show event in Qt, so the window is hidden before
        // the next kind is tried.
        m_weapons->hide();
    }
    cwr::weaponStatsKind = 1;
    m_weapons->show();
    for (std::size_t r = 0; r < cwr::missileWeaponList.size(); ++r) {
        const cwr::msl_wpns_struct& w = cwr::missileWeaponList[r];
        const QString weight = m_weapons->RptGrd->item(int(r), 5)->text();
        if (w.missileWeaponKind == 1) {
            // Kind 1 shows a class in place of the number: up to 500 is "Lt", 501 to 999 "Med",
            // 1000 and over "Hvy".
            EXPECT_EQ(weight, w.weight <= 500 ? "Lt" : w.weight < 1000 ? "Med" : "Hvy");
        } else {
            EXPECT_EQ(weight, QString::number(w.weight));
        }
        EXPECT_EQ(m_weapons->RptGrd->item(int(r), 6)->text(),
                  w.missileWeaponKind == 1 || w.missileWeaponKind == 2 ? "Yes" : "No");
    }
    // Another kind leaves the window as it was.
    cwr::weaponStatsKind = 9;
    m_weapons->hide();
    m_weapons->show();
    EXPECT_EQ(m_weapons->Label1->text(), "Missile Weapons");
}

TEST_F(StatisticsWindows, HeavyGunsAreWeighedByTheirCarrierValue) {
    // The three weights sit on the class limits: the last "Lt", the first "Med" and the first
    // "Hvy".
    cwr::missileWeaponList.at(11).weight = 500;
    cwr::missileWeaponList.at(12).weight = 501;
    cwr::missileWeaponList.at(13).weight = 1000;
    // Another kind would show its plain number in this column, and the class checks below would
    // not apply.
    ASSERT_EQ(cwr::missileWeaponList.at(11).missileWeaponKind, 1);
    cwr::weaponStatsKind = 1;
    m_weapons->show();
    EXPECT_EQ(m_weapons->RptGrd->item(11, 5)->text(), "Lt");
    EXPECT_EQ(m_weapons->RptGrd->item(12, 5)->text(), "Med");
    EXPECT_EQ(m_weapons->RptGrd->item(13, 5)->text(), "Hvy");
}

}  // namespace
