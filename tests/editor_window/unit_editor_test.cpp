/*
 * Exercises the unit dialog against the battle it edits, mostly by pressing its controls and
 * reading back unitList, hexList and the dialog's labels. Those lists are globals shared with the
 * main form, so the UnitDialog fixture resets them before a test opens the dialog on a hex. Many
 * controls write to the unit at once, while Done also stores the rows shown in the combo boxes and
 * closes the dialog. The later fixtures change the battle behind the open dialog, or build one
 * through the main form and compare the drawn map with a fresh redraw.
 */
#include "editor_window/unit_editor.h"

#include "editor_window/battle_group_editor.h"
#include "editor_window/battle_settings.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/map_view.h"
#include "editor_window/preset_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "platform/core/paths.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/picture_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using platform::UpDownButton;

// The sample map with the West's groups 0 and 1, the East's group 2 and no units; westHex and
// eastHex lie on the two halves of the map.
class UnitDialog : public support::EditorWithBattle {
protected:
    // The order of the AddBattleGroup calls fixes the group indexes 0, 1 and 2 that the tests
    // expect. The hex markers are set to -1, the value for no marker, so that a marker found later
    // was put there by the test or the dialog.
    UnitDialog() {
        cwr::battleGroupList.clear();
        cwr::AddBattleGroup("Main", 1);
        cwr::AddBattleGroup("Left", 1);
        cwr::AddBattleGroup("Main", 2);
        support::PlaceUnits({});
        for (cwr::hextype_struct& hex : cwr::hexList) {
            hex.reinforcementMarker = -1;
            hex.stakesSymbol = -1;
        }
        // A hex index is row times mapColumns plus column. With 40 columns, westHex would be 3 *
        // 40 + 3 = 123 and eastHex 3 * 40 + 40 - 3 = 157, both in row 3. The neighbours the tests
        // use, up to westHex + 3 and eastHex + 1, stay in that row.
        westHex = 3 * cwr::mapColumns + 3;
        eastHex = 3 * cwr::mapColumns + cwr::mapColumns - 3;
        m_dialog = cwr::AddUnit;
    }

    // Opens the dialog on the hex as a click in the units mode does.
    cwr::TAddUnit& openOn(int hex) {
        cwr::ShowUnitEditor(hex);
        return *m_dialog;
    }

    // A unit placed on the hex, then the dialog opened on it.
    cwr::TAddUnit& editUnit(const cwr::unit_struct& unit) {
        // The list is copied, extended and placed again as a whole, so units already there keep
        // their indexes and the new one comes last. The unit's hexIndex must be a hex of the map,
        // since the dialog is opened on it.
        std::vector<cwr::unit_struct> units = cwr::unitList;
        units.push_back(unit);
        support::PlaceUnits(units);
        return openOn(unit.hexIndex);
    }

    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice by the user. The
    // helper emits it by hand so that the dialog's handler runs as after a real choice. Calling
    // setCurrentIndex alone changes the row without that handler.
    static void choose(QComboBox* box, int row) {
        box->setCurrentIndex(row);
        emit box->activated(row);
    }

    // Looked up anew on each call, because adding, placing or sorting units can move the records
    // or change the index. When no unit is edited, editedUnit is -1, which becomes a huge size_t,
    // and at() throws instead of reading outside the list.
    cwr::unit_struct& edited() { return cwr::unitList.at(std::size_t(m_dialog->editedUnit)); }

    int westHex = 0;
    int eastHex = 0;
    cwr::TAddUnit* m_dialog = nullptr;
};

TEST_F(UnitDialog, OpeningOnAnEmptyHexOffersAddNewAndChangesNothing) {
    // The baseline is taken before the dialog opens, so a BattleModified of 0 afterwards means
    // that merely showing an empty hex altered nothing in the battle.
    m_form->RememberSavedBattle();
    cwr::TAddUnit& d = openOn(westHex);
    EXPECT_EQ(m_form->BattleModified(), 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(cwr::scenarioModified, 0);
    // An index of -1 stands for no unit. Add New is then the way in, while Remove, Save Preset and
    // the statistics box, which need a unit, are disabled.
    EXPECT_EQ(d.editedUnit, -1);
    EXPECT_TRUE(d.btnAddNew->isEnabled());
    EXPECT_FALSE(d.RemBtn->isEnabled());
    EXPECT_FALSE(d.btnSavePreset->isEnabled());
    EXPECT_FALSE(d.gbStatistics->isEnabled());
    EXPECT_EQ(d.MenLbl->text(), "Men: --");
    EXPECT_EQ(d.ActLbl->text(), "Activation Turn: --");
    // The side shown on the button comes from factionName, whose entry 0 belongs to side 1, so
    // side numbers are one higher than the index.
    EXPECT_EQ(d.ASideBtn->text().toStdString(), cwr::factionName[0]);
    // The personality list and its button do nothing without a unit.
    d.btnClrPersonClick();
    EXPECT_TRUE(cwr::unitList.empty());
}

TEST_F(UnitDialog, TheSymbolListsLeaveOutMarkedNamesAndListThePersonalities) {
    cwr::TAddUnit& d = openOn(westHex);
    // unitSymbolRows maps a row of the symbol list to an index in unitSymbolSet, because skipped
    // names make the two differ. More than 24 rows are required as a new unit takes its symbol
    // from row 23.
    ASSERT_GT(d.unitSymbolRows.size(), 24u);
    for (int symbol : d.unitSymbolRows) {
        char first = cwr::unitSymbolSet.symbols.at(std::size_t(symbol)).name.at(0);
        EXPECT_TRUE(first != '.' && first != 'X' && first != '!' && first != '#') << symbol;
    }
    // A leading '!' marks a personality, so the symbols the unit list leaves out for that mark are
    // the ones gathered in personalityRows.
    for (int symbol : d.personalityRows) {
        EXPECT_EQ(cwr::unitSymbolSet.symbols.at(std::size_t(symbol)).name.at(0), '!');
    }
    EXPECT_EQ(d.lbSyms->count(), int(d.unitSymbolRows.size()));
    EXPECT_EQ(d.UnitCombat->itemText(0), "Peasant Weapon");
    EXPECT_EQ(d.UnitCombat->itemText(13), "Pike");
}

// With no unit of the side to copy, Add New falls back on fixed defaults. The side comes from the
// half of the map the hex lies on, and the group is the first one of that side: group 2 here, as 0
// and 1 belong to the West.
TEST_F(UnitDialog, TheFirstUnitOfASideIsANewInfantryLeaderInTheSidesFirstGroup) {
    cwr::TAddUnit& d = openOn(eastHex);
    d.btnAddNew->click();
    ASSERT_EQ(cwr::unitList.size(), 1u);
    const cwr::unit_struct& u = cwr::unitList[0];
    EXPECT_EQ(u.name, "New Unit");
    EXPECT_EQ(u.side, 2);
    EXPECT_EQ(u.facing, 1);
    EXPECT_EQ(u.unitType, 1);
    EXPECT_EQ(u.isGroupLeader, 1);
    EXPECT_EQ(u.commandRange, 6);
    EXPECT_EQ(u.commandRating, 0);
    EXPECT_EQ(u.battleGroup, 2);
    EXPECT_EQ(u.troopClass, 2);
    EXPECT_EQ(u.strength, 20);
    EXPECT_EQ(u.morale, 80);
    EXPECT_EQ(u.combatWeapon, 3);
    EXPECT_EQ(u.personalitySymbol, -1);
    EXPECT_EQ(u.hexIndex, eastHex);
    // The symbol is stored as an index into the symbol set, not as the row number, so it has to be
    // translated through unitSymbolRows.
    EXPECT_EQ(u.symbolIndex, d.unitSymbolRows.at(23));
    // The hex and the unit point at each other: hexIndex in the unit, unitIndex in the hex. Both
    // must be set, or the unit is in the list but cannot be found from its hex.
    EXPECT_EQ(cwr::hexList[std::size_t(eastHex)].unitIndex, 0);
    EXPECT_EQ(d.editedUnit, 0);
    EXPECT_FALSE(d.btnAddNew->isEnabled());
    EXPECT_TRUE(d.RemBtn->isEnabled());
    EXPECT_TRUE(d.gbStatistics->isEnabled());
    EXPECT_EQ(d.UnitCombat->currentText(), "Axe");
    EXPECT_EQ(d.UnitGroup->currentText(), "Main");
    // A side without groups puts its first unit in no group: group 0 is the West's.
    support::PlaceUnits({});
    // Shrinking the list to two entries drops group 2, the East's only group, and leaves the
    // West's groups at their indexes.
    cwr::battleGroupList.resize(2);
    openOn(eastHex).btnAddNew->click();
    EXPECT_EQ(cwr::unitList.at(0).battleGroup, -1);
}

TEST_F(UnitDialog, AddNewCopiesTheSidesLastUnitWithoutItsCommandOrPersonality) {
    // Each field set here differs from what a new first unit would get or from what the copy must
    // reset, so the checks below can tell a copied value from a default. Turn 3, for example, must
    // survive, while range 8 must become 0.
    cwr::unit_struct leader = support::FootUnit(eastHex - 1, 2, 2);
    leader.name = "Captain";
    leader.isGroupLeader = 1;
    leader.commandRange = 8;
    leader.commandRating = 3;
    leader.personalitySymbol = 5;
    leader.activationTurn = 3;
    leader.barding = 2;
    leader.missileWeapon = 5;
    leader.missileAmmo = 3;
    leader.missileProtection = 1;
    support::PlaceUnits({support::FootUnit(westHex - 1, 1, 0), leader});
    openOn(eastHex).btnAddNew->click();
    ASSERT_EQ(cwr::unitList.size(), 3u);
    const cwr::unit_struct& copy = cwr::unitList[2];
    // The copy is a new unit: it does not take the other's name.
    EXPECT_EQ(copy.name, "New Unit");
    EXPECT_EQ(cwr::AddUnit->SymName->text(), "New Unit");
    EXPECT_EQ(copy.missileProtection, 1);
    // Stakes are kept in the unit as missileProtection 1 and on the hex as a symbol that depends
    // on the side: entry 11 of the table for the East, entry 10 for the West. A copied unit brings
    // the mark to its own hex.
    EXPECT_EQ(cwr::hexList[std::size_t(eastHex)].stakesSymbol, cwr::MarkerSymbolTable[11]);
    EXPECT_EQ(copy.activationTurn, 3);
    EXPECT_EQ(copy.hexIndex, eastHex);
    EXPECT_EQ(copy.isGroupLeader, 0);
    EXPECT_EQ(copy.commandRange, 0);
    EXPECT_EQ(copy.commandRating, 0);
    EXPECT_EQ(copy.personalitySymbol, -1);
    // The source unit must stay on its hex, which would fail if the new position were written to
    // the original and not to the copy.
    EXPECT_EQ(cwr::unitList[1].hexIndex, eastHex - 1);
    // A late unit brings the side's reinforcement marker to its hex.
    EXPECT_EQ(cwr::hexList[std::size_t(eastHex)].reinforcementMarker, cwr::MarkerSymbolTable[6]);
}

TEST_F(UnitDialog, AnOddSymbolSelectsTheRowOfItsEvenPartner) {
    cwr::TAddUnit& probe = openOn(westHex);
    // Row 4 has to hold an even symbol for the case to make sense. Its odd neighbour, even + 1,
    // then selects the same row 4, while the name panel still shows the name of the odd symbol
    // itself.
    const int even = probe.unitSymbolRows.at(4);
    ASSERT_EQ(even % 2, 0);
    cwr::unit_struct u = support::FootUnit(westHex, 1, 0);
    u.symbolIndex = even + 1;
    cwr::TAddUnit& d = editUnit(u);
    EXPECT_EQ(d.lbSyms->currentRow(), 4);
    EXPECT_EQ(d.SymNamPan->text().toStdString(),
              cwr::unitSymbolSet.symbols.at(std::size_t(even + 1)).name);
    // setCurrentRow only moves the selection and emits no itemClicked, so the click signal is sent
    // by hand. The click replaces the odd symbol with the one behind row 6.
    d.lbSyms->setCurrentRow(6);
    emit d.lbSyms->itemClicked(d.lbSyms->item(6));
    EXPECT_EQ(edited().symbolIndex, d.unitSymbolRows.at(6));
}

TEST_F(UnitDialog, StrengthStepsByFiveUpToFullAndSetsTheValue) {
    struct Case {
        int strength;
        UpDownButton button;
        int expected;
        const char* label;
    };
    // The cases cover a plain step, the upper limit of 20 and a value between the steps: from 17
    // both arrows lead to 20. The label follows the result, with 20 as Full, 15 as Reduced and 5
    // as Low.
    for (const Case& c : {Case{15, UpDownButton::Next, 20, "Strength: Full"},
                          Case{20, UpDownButton::Next, 20, "Strength: Full"},
                          Case{17, UpDownButton::Next, 20, "Strength: Full"},
                          Case{17, UpDownButton::Prev, 20, "Strength: Full"},
                          Case{10, UpDownButton::Prev, 5, "Strength: Low"},
                          Case{20, UpDownButton::Prev, 15, "Strength: Reduced"}}) {
        // The unit of the previous case is cleared first, since editUnit appends to the list and
        // would otherwise put a second unit on the same hex.
        support::PlaceUnits({});
        cwr::unit_struct u = support::FootUnit(westHex, 1, 0);
        u.strength = c.strength;
        cwr::TAddUnit& d = editUnit(u);
        d.MenUD->press(c.button);
        EXPECT_EQ(edited().strength, c.expected) << c.strength;
        EXPECT_EQ(d.MenLbl->text(), c.label) << c.strength;
        // For a foot unit the victory value is a tenth of the strength in whole numbers: 20 gives
        // 2, 15 gives 1 and 5 gives 0. A strength step therefore has to update it as well.
        EXPECT_EQ(edited().victoryValue, c.expected / 10) << c.strength;
    }
}

TEST_F(UnitDialog, TheTypeSetsActionPointsValueAndSupply) {
    cwr::unit_struct u = support::FootUnit(westHex, 1, 0);
    u.strength = 10;
    cwr::TAddUnit& d = editUnit(u);
    // One step down takes 10 to 5, whose value rounds down to 0. The three steps up then go 10,
    // 15, 20, so that the type changes below start from full strength.
    d.MenUD->press(UpDownButton::Prev);
    EXPECT_EQ(edited().strength, 5);
    EXPECT_EQ(edited().victoryValue, 0);
    d.MenUD->press(UpDownButton::Next);
    d.MenUD->press(UpDownButton::Next);
    d.MenUD->press(UpDownButton::Next);
    d.UType2->click();
    EXPECT_EQ(edited().unitType, 2);
    EXPECT_EQ(edited().actionPoints, 10);
    // At strength 20 a foot unit is worth 2 and type 2 is worth 4. Changing the type therefore
    // recomputes the value, and also resets the action points to that type's number.
    EXPECT_EQ(edited().victoryValue, 4);
    EXPECT_TRUE(d.cbBardLeather->isEnabled());
    d.UType3->click();
    // Type 3 starts with supply level 2 and has neither missile weapons nor barding, so those
    // controls are disabled. Going back to type 1 at the end sets the supply to 0 again and the
    // action points to 6.
    EXPECT_EQ(edited().supplyLevel, 2);
    EXPECT_EQ(edited().victoryValue, 2);
    EXPECT_EQ(d.SplLbl->text(), "Supply Level: Hi");
    EXPECT_FALSE(d.UnitMissle->isEnabled());
    EXPECT_FALSE(d.cbBardLeather->isEnabled());
    // The arrows start from the position the unit was shown with (0), so only a press that
    // moves them back down from above lowers the level.
    d.SplUD->press(UpDownButton::Prev);
    EXPECT_EQ(edited().supplyLevel, 2);
    d.SplUD->press(UpDownButton::Next);
    d.SplUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().supplyLevel, 2);
    d.SplUD->press(UpDownButton::Prev);
    EXPECT_EQ(edited().supplyLevel, 1);
    // The value is still 2 with the supply lowered from 2 to 1, so this change of level does not
    // touch it.
    EXPECT_EQ(edited().victoryValue, 2);
    d.UType1->click();
    EXPECT_EQ(edited().supplyLevel, 0);
    EXPECT_EQ(edited().actionPoints, 6);
}

TEST_F(UnitDialog, ClassSetsMoraleAndTheArrowsKeepEveryValueInRange) {
    cwr::unit_struct u = support::FootUnit(westHex, 1, 0);
    u.actionPoints = 12;
    cwr::TAddUnit& d = editUnit(u);
    // Choosing a class overwrites the morale, and class 5 gives 120. As that is also the upper
    // limit, the next press of the arrow leaves it there.
    choose(d.UnitRank, 5);
    EXPECT_EQ(edited().troopClass, 5);
    EXPECT_EQ(edited().morale, 120);
    d.MorUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().morale, 120);
    EXPECT_EQ(d.MorLbl->text(), "Morale: 120");
    d.MvpUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().actionPoints, 12);
    // Fourteen presses are more than the twelve points the unit has, so ending at exactly 0 shows
    // a floor and not just a stop on the way down.
    for (int i = 0; i < 14; ++i) {
        d.MvpUD->press(UpDownButton::Prev);
    }
    EXPECT_EQ(edited().actionPoints, 0);
    EXPECT_EQ(d.MvpLbl->text(), "Action Pts: 0");
    d.VpUD->press(UpDownButton::Prev);
    d.VpUD->press(UpDownButton::Prev);
    EXPECT_EQ(edited().victoryValue, 1);
}

TEST_F(UnitDialog, CavalryCarriesOnlyMountedMissileWeapons) {
    cwr::unit_struct u = support::FootUnit(westHex, 1, 0);
    u.missileWeapon = 8;
    u.missileAmmo = 3;
    cwr::TAddUnit& d = editUnit(u);
    EXPECT_EQ(d.UnitMissle->currentText(), "Long Bow");
    // Switching to type 2 drops a weapon that cannot be used mounted. Weapon and ammunition are
    // both cleared, and the list goes back to row 0 so that it agrees with the unit.
    d.UType2->click();
    EXPECT_EQ(edited().missileWeapon, 0);
    EXPECT_EQ(edited().missileAmmo, 0);
    EXPECT_EQ(d.UnitMissle->currentIndex(), 0);
    choose(d.UnitMissle, 5);
    EXPECT_EQ(edited().missileWeapon, 5);
    EXPECT_EQ(edited().missileAmmo, 3);
    EXPECT_TRUE(d.AmoUD->isEnabled());
    // The refused weapon 8 sends the list back to row 0 but does not touch the record, which still
    // holds 5 from the choice before. Done stores the row shown, and so the unit ends up with
    // weapon 0.
    choose(d.UnitMissle, 8);
    EXPECT_EQ(d.UnitMissle->currentIndex(), 0);
    EXPECT_EQ(edited().missileWeapon, 5);
    d.ExitBtn->click();
    EXPECT_EQ(cwr::unitList[0].missileWeapon, 0);
}

TEST_F(UnitDialog, BowmenOfferStakesAndPaviseThatKeepTheStakesMarker) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 0));
    EXPECT_FALSE(d.HasStakes->isEnabled());
    // The foot unit starts without a missile weapon, so stakes are not offered. Choosing weapon 5
    // fills the ammunition to 3 and enables both kinds of protection.
    choose(d.UnitMissle, 5);
    EXPECT_EQ(edited().missileAmmo, 3);
    EXPECT_EQ(d.AmmoLbl->text(), "Missile Ammo: Hi");
    ASSERT_TRUE(d.HasStakes->isEnabled());
    EXPECT_TRUE(d.HasPavise->isEnabled());
    d.HasStakes->click();
    EXPECT_EQ(edited().missileProtection, 1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].stakesSymbol, cwr::MarkerSymbolTable[10]);
    EXPECT_EQ(cwr::MarkerSymbolTable[10], 122);
    // Stakes and pavise exclude each other because missileProtection holds one number, 1 or 2.
    // Only stakes have a mark on the hex, so switching to the pavise also has to set stakesSymbol
    // back to -1.
    d.HasPavise->click();
    EXPECT_EQ(edited().missileProtection, 2);
    EXPECT_FALSE(d.HasStakes->isChecked());
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].stakesSymbol, -1);
    // Stakes again, then a weapon without them takes the marker away.
    d.HasStakes->click();
    // Weapon 1 allows no stakes. The record, the check box and the mark on the hex must be cleared
    // together, or the map would go on showing stakes the unit no longer has.
    choose(d.UnitMissle, 1);
    EXPECT_EQ(edited().missileProtection, 0);
    EXPECT_FALSE(d.HasStakes->isEnabled());
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].stakesSymbol, -1);
}

TEST_F(UnitDialog, ALateActivationTurnPutsTheSidesReinforcementMarkerOnTheHex) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 0));
    // Turn 1 means present from the start and needs no marker; from turn 2 on the hex gets one.
    // Entry 5 of the table is the West's marker and entry 6 the East's, so a change of side has to
    // swap it.
    d.TrnUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().activationTurn, 2);
    EXPECT_EQ(d.ActLbl->text(), "Activation Turn: 2");
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].reinforcementMarker, cwr::MarkerSymbolTable[5]);
    d.BSideBtn->click();
    EXPECT_EQ(edited().side, 2);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].reinforcementMarker, cwr::MarkerSymbolTable[6]);
    EXPECT_EQ(d.UnitGroup->currentText(), "Main");
    d.TrnUD->press(UpDownButton::Prev);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].reinforcementMarker, -1);
    d.ExitBtn->click();
    // Group 0 of the West and group 2 of the East are both called Main, so the text in the list
    // cannot tell them apart. Only the stored index shows that the unit really moved to the East's
    // group.
    EXPECT_EQ(cwr::unitList[0].battleGroup, 2);
    EXPECT_EQ(cwr::unitList[0].side, 2);
}

TEST_F(UnitDialog, ALeadersNewGroupCanTakeHisWholeCommandAlong) {
    for (const char* answer : {"yesbtn", "nobtn"}) {
        cwr::unit_struct leader = support::FootUnit(westHex, 1, 0);
        leader.isGroupLeader = 1;
        support::PlaceUnits(
            {leader, support::FootUnit(westHex + 1, 1, 0), support::FootUnit(westHex + 2, 1, 1)});
        cwr::TAddUnit& d = openOn(westHex);
        std::string caption;
        // The answer has to be set up before the group is chosen, because the question is modal
        // and choose does not return until a button closes it.
        support::WhenModalShown([&](QWidget& modal) {
            caption = modal.windowTitle().toStdString();
            modal.findChild<QPushButton*>(answer)->click();
        });
        choose(d.UnitGroup, 1);
        EXPECT_EQ(caption, "Change All In Command?");
        EXPECT_EQ(cwr::unitList[0].battleGroup, 1) << answer;
        // Unit 1 shares the leader's old group 0 and follows him only after Yes. The leader
        // himself moves to group 1 with either answer.
        EXPECT_EQ(cwr::unitList[1].battleGroup, std::string(answer) == "yesbtn" ? 1 : 0) << answer;
    }
}

// Two western units under a leader in group 0, one in group 1; two eastern units in group 2 and
// the East's second group 3.
class LeaderCommand : public UnitDialog {
protected:
    // Right becomes group 3, after the three groups of the base fixture. The units have indexes 0
    // to 4 and the groups 0, 0, 1, 2, 2, which is the starting point for the lists the tests
    // compare.
    LeaderCommand() {
        cwr::AddBattleGroup("Right", 2);
        cwr::unit_struct leader = support::FootUnit(westHex, 1, 0);
        leader.isGroupLeader = 1;
        support::PlaceUnits({leader, support::FootUnit(westHex + 1, 1, 0),
                             support::FootUnit(westHex + 2, 1, 1), support::FootUnit(eastHex, 2, 2),
                             support::FootUnit(eastHex + 1, 2, 2)});
    }
    // Gives the groups in the order of unitList, so position n of an expected list is the group of
    // unit n. Comparing the whole list also catches a unit that moved when it should not have.
    std::vector<int> groups() const {
        std::vector<int> seen;
        for (const cwr::unit_struct& u : cwr::unitList) {
            seen.push_back(u.battleGroup);
        }
        return seen;
    }
};

TEST_F(LeaderCommand, ALeaderWhoChangesSidesTakesNoUnitOfTheOtherArmyAlong) {
    cwr::TAddUnit& d = openOn(westHex);
    support::ModalAnswers answers;
    // This answer is meant to stay unused. A count of 1 in pending afterwards proves that no
    // question came up.
    answers.answerMessageBox(1);
    d.BSideBtn->click();
    // The list holds only the groups of the unit's side, so row 1 is group 3 now that he is an
    // Easterner. Changing sides had put him in group 2, and units 3 and 4 of that group must not
    // be taken for his command.
    choose(d.UnitGroup, 1);
    EXPECT_EQ(answers.pending(), 1u) << "nobody of the new side was under his command";
    d.ExitBtn->click();
    EXPECT_EQ(groups(), (std::vector<int>{3, 0, 1, 2, 2}));
}

TEST_F(LeaderCommand, TheCommandMovedIsTheOneTheWindowShowedWhateverWasChosenBefore) {
    cwr::TAddUnit& d = openOn(westHex);
    support::ModalAnswers answers;
    // The answers are used in order. The first, 7, leaves unit 1 behind in group 0 while the
    // leader goes to group 1.
    answers.answerMessageBox(7);
    answers.answerMessageBox(1);
    choose(d.UnitGroup, 1);
    EXPECT_EQ(groups(), (std::vector<int>{1, 0, 1, 2, 2}));
    // The leader now stands in group 1 beside unit 2. If his command were worked out from his
    // present group, unit 2 would go to group 0 with him; taken from when the window showed him,
    // it is unit 1 alone.
    choose(d.UnitGroup, 0);
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(groups(), (std::vector<int>{0, 0, 1, 2, 2}))
        << "the unit of group 1 was never his to move";
}

// The new unit joins the group of the side's last unit (group 1); no leader when the window showed
// him, he commands nobody when made one.
TEST_F(LeaderCommand, ANewUnitFromAPresetTakesNoneOfTheCommandShownBefore) {
    // The leader of group 0 is shown first so that the dialog has a command to remember. Opening
    // on an empty hex and creating a unit there must forget it.
    openOn(westHex);
    cwr::presetList = {support::FootUnit(-1, 1, 0)};
    cwr::TAddUnit& d = openOn(westHex + 3);
    ASSERT_LT(d.editedUnit, 0);
    support::WhenModalShown(
        [](QWidget& modal) { static_cast<cwr::TCWREditPreset&>(modal).ExitBtn->click(); });
    d.btnEdtPresets->click();
    // Units 0 to 4 exist already, so the unit made from the preset has index 5. It starts in group
    // 1, taken from unit 2, and unit 2 has to remain there when the new leader moves to group 0.
    ASSERT_EQ(d.editedUnit, 5);
    d.WingLdrBtn->click();
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    choose(d.UnitGroup, 0);
    EXPECT_EQ(answers.pending(), 1u) << "he commanded nobody when the window showed him";
    d.ExitBtn->click();
    EXPECT_EQ(groups(), (std::vector<int>{0, 0, 1, 2, 2, 0}))
        << "the units of the leader shown before and of his old group stay in their groups";
}

TEST_F(LeaderCommand, AUnitMadeALeaderInTheWindowTakesNobodyAlongAndIsNotAsked) {
    cwr::TAddUnit& d = openOn(westHex + 1);
    ASSERT_EQ(d.editedUnit, 1);
    // The flag is set only after the window opened. Unit 1 shares group 0 with the real leader,
    // who must not be counted as part of the new leader's command.
    d.WingLdrBtn->click();
    ASSERT_EQ(edited().isGroupLeader, 1);
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    choose(d.UnitGroup, 1);
    EXPECT_EQ(answers.pending(), 1u) << "he commanded nobody when the window showed him";
    d.ExitBtn->click();
    EXPECT_EQ(groups(), (std::vector<int>{0, 1, 1, 2, 2}))
        << "his old group and its leader stay where they were";
}

TEST_F(LeaderCommand, ShowingAndClosingTheUnitWindowLeavesTheBattleUnmodified) {
    m_form->RememberSavedBattle();
    // The three hexes hold a leader, a unit of another group and an Eastern unit. Done writes the
    // rows of the lists back to the unit, so each list must have been filled with exactly what the
    // unit already had.
    for (int hex : {westHex, westHex + 2, eastHex}) {
        cwr::TAddUnit& d = openOn(hex);
        EXPECT_EQ(m_form->BattleModified(), 0) << hex;
        d.ExitBtn->click();
        EXPECT_EQ(m_form->BattleModified(), 0) << hex;
    }
    // A real edit afterwards proves that the comparison does notice a change, which gives the
    // zeros above their meaning.
    cwr::TAddUnit& d = openOn(westHex + 1);
    d.FacBtn->click();
    EXPECT_EQ(m_form->BattleModified(), 1) << "a change of content asks";
}

TEST_F(UnitDialog, TheLeaderFlagSetsRangeAndRatingAndOnlyLeadersStoreThem) {
    cwr::unit_struct leader = support::FootUnit(westHex, 1, 0);
    leader.isGroupLeader = 1;
    leader.commandRange = 8;
    leader.commandRating = 2;
    cwr::TAddUnit& d = editUnit(leader);
    EXPECT_TRUE(d.WingLdrBtn->isChecked());
    d.RateUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().commandRating, 3);
    EXPECT_EQ(d.RateLbl->text(), "Rating: 3");
    // Taking the flag away clears range and rating, and the arrows then have no effect. Setting it
    // again gives the defaults 6 and 0, not the earlier 8 and 3, so the old values are not kept
    // anywhere.
    d.WingLdrBtn->click();
    EXPECT_EQ(edited().isGroupLeader, 0);
    EXPECT_EQ(edited().commandRange, 0);
    EXPECT_EQ(edited().commandRating, 0);
    EXPECT_EQ(d.RngLbl->text(), "Range: 0");
    d.RateUD->press(UpDownButton::Next);
    d.RangeUD->press(UpDownButton::Next);
    EXPECT_EQ(edited().commandRating, 0);
    EXPECT_EQ(edited().commandRange, 0);
    EXPECT_EQ(d.RateLbl->text(), "Rating: 0");
    d.WingLdrBtn->click();
    EXPECT_EQ(edited().isGroupLeader, 1);
    EXPECT_EQ(edited().commandRange, 6);
    EXPECT_EQ(edited().commandRating, 0);
}

TEST_F(UnitDialog, RemoveTakesTheUnitOffTheMapAndClosesTheDialog) {
    cwr::unit_struct late = support::FootUnit(westHex, 1, 0);
    late.activationTurn = 4;
    support::PlaceUnits(
        {late, support::FootUnit(westHex + 1, 1, 0), support::FootUnit(eastHex, 2, 2)});
    // The marker is put on the hex by hand, so that its removal together with the unit can be
    // seen.
    cwr::hexList[std::size_t(westHex)].reinforcementMarker = 5;
    cwr::TAddUnit& d = openOn(westHex);
    d.RemBtn->click();
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(cwr::unitList.size(), 2u);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].unitIndex, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].reinforcementMarker, -1);
    // Removing unit 0 moves the later units down by one in the list. Every hex that refers to them
    // has to be renumbered, from 1 to 0 and from 2 to 1 here, or it would point at the wrong unit.
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 1)].unitIndex, 0);
    EXPECT_EQ(cwr::hexList[std::size_t(eastHex)].unitIndex, 1);
    EXPECT_EQ(cwr::unitList[1].hexIndex, eastHex);
}

TEST_F(UnitDialog, DoneStoresTheTypedNameAsWindowsTextAndTheChosenRows) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 0));
    // The typed text is stored at once, one byte for each character in Windows-1252: the o with
    // umlaut becomes F6 and the euro sign 80. Latin-1 would have no place for the euro sign.
    d.SymName->setText(QString::fromUtf8("Böse Garde €"));
    EXPECT_EQ(edited().name, "B\xF6se Garde \x80");
    // These rows are set without the activated signal, so no handler has seen them. They reach the
    // unit only because Done reads the current row of each list.
    d.UnitArmor->setCurrentIndex(3);
    d.UnitShield->setCurrentIndex(4);
    d.UnitCombat->setCurrentIndex(13);
    d.UnitGroup->setCurrentIndex(1);
    d.ExitBtn->click();
    const cwr::unit_struct& u = cwr::unitList[0];
    EXPECT_EQ(u.armour, 3);
    EXPECT_EQ(u.shield, 4);
    EXPECT_EQ(cwr::meleeWeaponList.at(std::size_t(u.combatWeapon)).name, "Pike");
    EXPECT_EQ(u.battleGroup, 1);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(UnitDialog, TheRawCombatValuesFollowTheWeaponry) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 0));
    EXPECT_EQ(d.FStrLbl->text(), "Missile: -");
    // The number in brackets is the shield's share, so it disappears when row 0, no shield, is
    // chosen. The other part, 2, stays the same.
    EXPECT_EQ(d.DStrLbl->text(), "Armor Class: 2 + (1)");
    choose(d.UnitShield, 0);
    EXPECT_EQ(d.DStrLbl->text(), "Armor Class: 2");
    choose(d.UnitMissle, 5);
    EXPECT_NE(d.FStrLbl->text(), "Missile: -");
    EXPECT_EQ(d.CStrLbl->text().left(8), "Combat: ");
}

TEST_F(UnitDialog, AfterEditingTheGroupsTheUnitKeepsItsGroup) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 1));
    support::WhenModalShown([](QWidget& modal) {
        auto* groups = qobject_cast<cwr::TCWRBtlGrps*>(&modal);
        ASSERT_NE(groups, nullptr);
        // The group window opens on the unit's own group and is told not to centre the map on it.
        // The lambda runs while click below is still waiting, so the new group exists before the
        // dialog fills its list again.
        EXPECT_EQ(groups->shownGroup, 1);
        EXPECT_FALSE(groups->centreOnGroup);
        groups->btnNew->click();
        groups->btnDne->click();
    });
    d.btnAddWng->click();
    // The new group brings the West's list from two rows to three. The refill must select the
    // unit's group again, since Done stores whichever row is current.
    EXPECT_EQ(d.UnitGroup->count(), 3);
    EXPECT_EQ(d.UnitGroup->currentText(), "Left");
    d.ExitBtn->click();
    EXPECT_EQ(cwr::unitList[0].battleGroup, 1);
}

// A preset file of its own for the test's unit set, removed afterwards.
struct TestUnitSetName {
    // The name of the unit set decides which preset file is written, so the test works under its
    // own name and not on the file of a real set. The object must live as long as the test uses
    // presets.
    TestUnitSetName() {
        previous = cwr::unitSetName;
        cwr::unitSetName = "PresetTestSet";
    }
    // Runs also when a failed ASSERT leaves the test early. Removing a file that was never written
    // is no error for std::filesystem::remove, so the name is restored in that case too.
    ~TestUnitSetName() {
        std::filesystem::remove(platform::ProgramPath("symbol sets/PresetTestSet.pst"));
        cwr::unitSetName = previous;
    }
    std::string previous;
};

TEST_F(UnitDialog, LoadPresetOnAnEmptyHexCreatesTheUnitFromTheChosenPreset) {
    TestUnitSetName setName;
    // The preset has no hex, side or group of its own, as shown by -1, 0 and -1. The dialog has to
    // supply them when it makes a unit, here side 1 and westHex.
    cwr::unit_struct archer = support::FootUnit(-1, 0, -1);
    archer.name = "Archer";
    archer.missileWeapon = 5;
    archer.morale = 90;
    archer.barding = 0;
    cwr::unit_struct knight = archer;
    knight.name = "Knight";
    knight.unitType = 2;
    knight.missileWeapon = 0;
    knight.barding = 2;
    cwr::presetList = {archer, knight};
    cwr::TAddUnit& d = openOn(westHex);
    EXPECT_TRUE(d.btnEdtPresets->isEnabled());
    support::WhenModalShown([](QWidget& modal) {
        auto* presets = qobject_cast<cwr::TCWREditPreset*>(&modal);
        ASSERT_NE(presets, nullptr);
        // Row 1 of the grid is the second preset, the knight. The cell is made current first, then
        // the click handler is called directly to take up that row before the window closes.
        presets->RptGrd->setCurrentCell(1, 0);
        presets->RptGrdClick();
        presets->ExitBtn->click();
    });
    d.btnEdtPresets->click();
    ASSERT_EQ(cwr::unitList.size(), 1u);
    const cwr::unit_struct& u = cwr::unitList[0];
    EXPECT_EQ(u.name, "Knight");
    EXPECT_EQ(u.unitType, 2);
    EXPECT_EQ(u.barding, 2);
    EXPECT_EQ(u.side, 1);
    EXPECT_EQ(u.hexIndex, westHex);
    // The dialog must now behave as if it had been opened on an existing unit: Add New is off,
    // Remove is on and the boxes show the preset's values, such as barding 2.
    EXPECT_EQ(d.editedUnit, 0);
    EXPECT_FALSE(d.btnAddNew->isEnabled());
    EXPECT_TRUE(d.RemBtn->isEnabled());
    EXPECT_TRUE(d.gbStatistics->isEnabled());
    EXPECT_TRUE(d.cbBardPlate->isChecked());
    EXPECT_TRUE(std::filesystem::exists(platform::ProgramPath("symbol sets/PresetTestSet.pst")));
}

}  // namespace

namespace {

TEST_F(UnitDialog, ThePopupUnitsItemOpensTheDialogOnThePopupHex) {
    support::PlaceUnits({support::FootUnit(westHex, 1, 0)});
    // The menu item gets no hex as an argument and works on popupHex, so that has to be set before
    // the call.
    cwr::popupHex = westHex;
    m_form->POP_AddUnitClick();
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(cwr::unitEditHex, westHex);
    EXPECT_EQ(m_dialog->editedUnit, 0);
    EXPECT_EQ(m_dialog->SymName->text().toStdString(), cwr::unitList[0].name);
}

}  // namespace

namespace {

TEST_F(UnitDialog, ASideChangeTakesThatSidesGroupOrNoneWithAWarning) {
    cwr::TAddUnit& d = editUnit(support::FootUnit(westHex, 1, 1));
    d.BSideBtn->click();
    EXPECT_EQ(edited().side, 2);
    // Group 1 belongs to the West and cannot be kept after the change. The unit goes to the East's
    // first group, which is index 2, and Done must store that index and not the row number 0.
    EXPECT_EQ(edited().battleGroup, 2);
    EXPECT_EQ(d.UnitGroup->currentText(), "Main");
    d.ExitBtn->click();
    EXPECT_EQ(cwr::unitList.back().battleGroup, 2);

    // The East without groups: the unit has none, and the author is told.
    cwr::battleGroupList.resize(2);
    support::PlaceUnits({});
    cwr::TAddUnit& again = editUnit(support::FootUnit(westHex, 1, 1));
    support::ModalAnswers answers;
    // The warning is modal, so its answer has to be waiting before the side button is clicked.
    answers.answerMessageBox(1);
    again.BSideBtn->click();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(edited().battleGroup, -1);
    again.ExitBtn->click();
    // With no group to choose from, Done must leave -1 alone and not turn an empty list into group
    // 0, which is the West's.
    EXPECT_EQ(cwr::unitList.back().battleGroup, -1);
    EXPECT_EQ(cwr::unitList.back().side, 2);
}

}  // namespace

namespace {

// The unit dialog after other roads changed the battle while it was shown.
class UnitDialogMeanwhile : public UnitDialog {
protected:
    // A Save of the open battle into the folder, which fails when the folder is missing.
    void saveInto(const std::string& folder) {
        // The battle is marked as titled and given a path, so SavMapClick has a target to write
        // to. The folder is joined to the file name as it stands and therefore has to end with a
        // separator.
        cwr::scenarioUntitled = 0;
        cwr::scenarioPath = folder + "battle.yrk";
        support::ModalAnswers answers;
        answers.answerMessageBox(1);
        m_form->SavMapClick();
    }

    support::TempFolder m_files;
};

TEST_F(UnitDialogMeanwhile, AddNewOnAHexThatGotAUnitOpensThatUnitInsteadOfASecondOne) {
    struct Case {
        const char* road;
        std::function<void()> bringUnit;
    };
    const Case cases[] = {
        {"a paste",
         [this] {
             cwr::unitClipboard = {support::FootUnit(0, 1, 0)};
             m_form->PasteUnitAt(westHex);
         }},
        {"a move",
         [this] {
             cwr::selectedHex = westHex + 2;
             m_form->MoveUnitToHex(0, westHex + 2, westHex);
         }},
    };
    for (const Case& c : cases) {
        // Both roads begin with one unit two hexes away and the dialog open on an empty hex. The
        // paste adds a second unit, while the move brings the first one over.
        support::PlaceUnits({support::FootUnit(westHex + 2, 1, 0)});
        cwr::TAddUnit& d = openOn(westHex);
        ASSERT_TRUE(d.btnAddNew->isEnabled());
        c.bringUnit();
        // The count is taken after the unit arrived, so the pasted one is included and any further
        // increase could only come from Add New. The dialog still shows the empty hex at this
        // point, with the button enabled.
        const std::size_t units = cwr::unitList.size();
        const int arrived = cwr::hexList[std::size_t(westHex)].unitIndex;
        ASSERT_GE(arrived, 0) << c.road;
        d.btnAddNew->click();
        EXPECT_EQ(cwr::unitList.size(), units) << c.road;
        EXPECT_EQ(d.editedUnit, arrived) << c.road;
        EXPECT_EQ(d.SymName->text().toStdString(), cwr::unitList[std::size_t(arrived)].name);
        EXPECT_EQ(cwr::unitList[std::size_t(arrived)].hexIndex, westHex);
    }
}

TEST_F(UnitDialogMeanwhile, TheWindowFollowsItsUnitThroughAFailedOrGoodSaveAndMoves) {
    struct Case {
        const char* road;
        bool saves;
    };
    for (const Case& c : {Case{"a failed save", false}, Case{"a save", true}}) {
        // The East's unit first: the save's sort puts the West's before it.
        cwr::unit_struct east = support::FootUnit(eastHex, 2, 2);
        east.name = "Light Horse";
        cwr::unit_struct west = support::FootUnit(westHex, 1, 0);
        west.name = "Bowmen";
        support::PlaceUnits({east, west});
        cwr::TAddUnit& d = openOn(westHex);
        ASSERT_EQ(d.editedUnit, 1);
        // The window's unit moves away and the other one takes its old hex.
        m_form->MoveUnitToHex(1, westHex, westHex + 1);
        // The window's old hex now holds the other unit, so finding the unit again by hex would
        // give Light Horse.
        m_form->MoveUnitToHex(0, eastHex, westHex);
        // The sort can move the window's unit from index 1 to index 0, so a remembered index is no
        // better than the hex. The folder called missing does not exist, which makes the save
        // fail.
        saveInto(c.saves ? m_files.path() : m_files.file("missing/"));
        EXPECT_EQ(cwr::scenarioModified == 0, c.saves) << c.road;
        d.SymName->setText("Archers");
        const auto named = [](const char* name) {
            return std::count_if(cwr::unitList.begin(), cwr::unitList.end(),
                                 [name](const cwr::unit_struct& u) { return u.name == name; });
        };
        // Exactly one Archers and one Light Horse means that the new name went to the window's
        // unit and did not overwrite the other.
        EXPECT_EQ(named("Archers"), 1) << c.road;
        EXPECT_EQ(named("Light Horse"), 1) << c.road;
        EXPECT_EQ(edited().hexIndex, westHex + 1) << c.road;
        EXPECT_EQ(edited().side, 1) << c.road;
        d.ExitBtn->click();
    }
}

TEST_F(UnitDialogMeanwhile, DoneAndTheTurnArrowMarkTheHexTheUnitStandsOnAfterAMove) {
    cwr::unit_struct late = support::FootUnit(westHex, 1, 0);
    late.activationTurn = 3;
    cwr::TAddUnit& d = editUnit(late);
    ASSERT_GE(cwr::hexList[std::size_t(westHex)].reinforcementMarker, 0);
    m_form->MoveUnitToHex(0, westHex, westHex + 1);
    // The step goes from turn 3 to 4, so the marker is needed before and after. It has to appear
    // on the unit's present hex and be gone from the one the dialog was opened on.
    d.TrnUD->press(UpDownButton::Next);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].reinforcementMarker, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 1)].reinforcementMarker,
              cwr::MarkerSymbolTable[5]);
    m_form->MoveUnitToHex(0, westHex + 1, westHex + 2);
    d.ExitBtn->click();
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 1)].reinforcementMarker, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 2)].reinforcementMarker,
              cwr::MarkerSymbolTable[5]);
    // Remove takes the marker of the unit's own hex, not of the hex the window opened on.
    cwr::TAddUnit& again = openOn(westHex + 2);
    m_form->MoveUnitToHex(0, westHex + 2, westHex + 3);
    // The value 77 is a sign that nothing in the dialog would set. It must survive on the old hex,
    // while the hex the unit really stood on loses its marker.
    cwr::hexList[std::size_t(westHex + 2)].reinforcementMarker = 77;
    again.RemBtn->click();
    EXPECT_TRUE(cwr::unitList.empty());
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 3)].reinforcementMarker, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex + 2)].reinforcementMarker, 77);
}

TEST_F(UnitDialogMeanwhile, ShowingAUnitThatMayNotHaveStakesTakesTheirMarkOffItsHex) {
    // A foot unit without a bow, its stakes set elsewhere.
    cwr::unit_struct foot = support::FootUnit(westHex, 1, 0);
    foot.missileProtection = 1;
    support::PlaceUnits({foot});
    cwr::hexList[std::size_t(westHex)].stakesSymbol = 122;
    cwr::TAddUnit& d = openOn(westHex);
    // Opening the dialog corrects the record here: protection that the weapon does not allow is
    // reset, and the mark on the hex goes with it.
    EXPECT_EQ(edited().missileProtection, 0);
    EXPECT_FALSE(d.HasStakes->isChecked());
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].stakesSymbol, -1);
    // A bowman keeps both.
    cwr::unit_struct bowman = foot;
    bowman.missileWeapon = 5;
    // The same mark and protection are set again, now with weapon 5, to show that the correction
    // depends on the weapon and not on the opening itself.
    support::PlaceUnits({bowman});
    cwr::hexList[std::size_t(westHex)].stakesSymbol = 122;
    openOn(westHex);
    EXPECT_EQ(edited().missileProtection, 1);
    EXPECT_EQ(cwr::hexList[std::size_t(westHex)].stakesSymbol, 122);
}

}  // namespace

namespace {

// A battle made through the window, zoomed in so that the counters carry their side's colours
// and figures, in the units mode.
class UnitWindowOnANewBattle : public support::StartedEditor {
protected:
    // The answer to the new battle dialog is queued before the menu item opens it. The units mode
    // comes last and is needed by clickHex, as a click on the map opens the unit dialog only in
    // that mode.
    UnitWindowOnANewBattle() {
        support::ModalAnswers answers;
        answers.onDialog([](QDialog& d) { static_cast<cwr::TYrkNewBattle&>(d).OK->click(); });
        m_form->mmNewBtl->trigger();
        m_form->ZoomIn->click();
        m_form->mmUnits->trigger();
        m_dialog = cwr::AddUnit;
    }

    // A hex of the view, counted from its top left hex.
    static int viewHex(int row, int column) {
        // Moving down one row adds mapColumns. With a ViewOrigin of 0 and 40 columns, viewHex(4,
        // 2) would be 4 * 40 + 2 = 162.
        return cwr::ViewOrigin + row * cwr::mapColumns + column;
    }

    // A failed ASSERT leaves only this helper, so the test that called it goes on.
    void clickHex(int hex) { ASSERT_TRUE(support::ClickHex(*m_form, hex)) << hex; }

    // Whether the map shown is the map a redraw gives now.
    ::testing::AssertionResult mapIsCurrent(const std::string& step) {
        // The picture is kept before RedrawMap replaces it, and the two are compared pixel by
        // pixel without the top byte, up to the first difference. The map stays redrawn
        // afterwards, so the next check sees only what was left stale since this one.
        const platform::Raster shown = m_form->MapWin->picture;
        m_form->RedrawMap();
        const platform::Raster& now = m_form->MapWin->picture;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                if ((shown.pixel(x, y) & 0xFFFFFF) != (now.pixel(x, y) & 0xFFFFFF)) {
                    return ::testing::AssertionFailure()
                           << "after " << step << " the map showed a stale pixel at " << x << ","
                           << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    cwr::TAddUnit* m_dialog = nullptr;
};

TEST_F(UnitWindowOnANewBattle, TheFirstEasternUnitIsDrawnInTheEastsColoursAtOnce) {
    const int first = viewHex(4, 2);
    const int second = viewHex(4, 3);
    // The second hex must lie on the West's half, so that the new unit starts as a Westerner and
    // the button really changes its side.
    ASSERT_EQ(cwr::MapHalfOfHex(second), 1);
    clickHex(first);
    m_dialog->btnAddNew->click();
    m_dialog->ExitBtn->click();
    clickHex(second);
    m_dialog->btnAddNew->click();
    QTest::mouseClick(m_dialog->BSideBtn, Qt::LeftButton);
    ASSERT_EQ(cwr::unitList.at(1).side, 2);
    // Checked before Done as well as after it, since closing the dialog could redraw the map and
    // hide a stale counter.
    EXPECT_TRUE(mapIsCurrent("Eastern Forces"));
    m_dialog->ExitBtn->click();
    EXPECT_TRUE(mapIsCurrent("Done"));
    EXPECT_TRUE(support::SavePicture(
        platform::ImageOver(m_form->MapWin->picture).copy(),
        QString::fromStdString(support::EditorTestOutputFolder() + "first_eastern_unit.png")));
}

// Every field the counter shows is on the map as soon as the control changes it.
TEST_F(UnitWindowOnANewBattle, EveryFieldACounterShowsIsRedrawnAtOnce) {
    const auto choose = [](QComboBox* box, int row) {
        box->setCurrentIndex(row);
        emit box->activated(row);
    };
    // The steps act on one unit in turn and each starts from what the one before left. Western
    // Forces, for example, is a real change only because Eastern Forces came first, and Infantry
    // because of Cavalry.
    const std::vector<std::pair<const char*, std::function<void(cwr::TAddUnit&)>>> steps = {
        {"Cavalry", [](cwr::TAddUnit& d) { QTest::mouseClick(d.UType2, Qt::LeftButton); }},
        {"Eastern Forces", [](cwr::TAddUnit& d) { QTest::mouseClick(d.BSideBtn, Qt::LeftButton); }},
        {"Western Forces", [](cwr::TAddUnit& d) { QTest::mouseClick(d.ASideBtn, Qt::LeftButton); }},
        {"fewer men", [](cwr::TAddUnit& d) { d.MenUD->press(UpDownButton::Prev); }},
        {"fewer movement points", [](cwr::TAddUnit& d) { d.MvpUD->press(UpDownButton::Prev); }},
        {"class", [&](cwr::TAddUnit& d) { choose(d.UnitRank, 4); }},
        {"combat weapon", [&](cwr::TAddUnit& d) { choose(d.UnitCombat, 9); }},
        {"armour", [&](cwr::TAddUnit& d) { choose(d.UnitArmor, 3); }},
        {"shield", [&](cwr::TAddUnit& d) { choose(d.UnitShield, 2); }},
        {"Infantry", [](cwr::TAddUnit& d) { QTest::mouseClick(d.UType1, Qt::LeftButton); }},
        {"missile weapon", [&](cwr::TAddUnit& d) { choose(d.UnitMissle, 5); }},
        {"a later turn", [](cwr::TAddUnit& d) { d.TrnUD->press(UpDownButton::Next); }},
    };
    clickHex(viewHex(4, 2));
    m_dialog->btnAddNew->click();
    for (const auto& [step, act] : steps) {
        act(*m_dialog);
        // Each check redraws the map, so a stale pixel is reported for the step that caused it and
        // does not carry over to the next.
        EXPECT_TRUE(mapIsCurrent(step));
    }
}

}  // namespace

namespace {

// Add New copies the side's last unit, its arrival turn too: the window says when the copy
// arrives, beside its title.
TEST_F(UnitWindowOnANewBattle, ACopiedReinforcementSaysWhenItArrives) {
    QLabel* arrival = m_dialog->lblArrival;
    clickHex(viewHex(4, 2));
    m_dialog->btnAddNew->click();
    EXPECT_FALSE(arrival->isVisible()) << "the first unit is there from the start";
    // The first unit arrives on turn 1, and two presses bring it to turn 3. The label must follow
    // the arrows while the dialog is open, not only when a unit is shown.
    m_dialog->TrnUD->press(UpDownButton::Next);
    m_dialog->TrnUD->press(UpDownButton::Next);
    EXPECT_TRUE(arrival->isVisible());
    EXPECT_EQ(arrival->text(), "Arrives on turn 3");
    m_dialog->ExitBtn->click();

    clickHex(viewHex(4, 3));
    m_dialog->btnAddNew->click();
    // The label is worth checking only if the turn was copied, so that is made sure of first.
    ASSERT_EQ(cwr::unitList.at(1).activationTurn, 3);
    EXPECT_TRUE(arrival->isVisible());
    EXPECT_EQ(arrival->text(), "Arrives on turn 3");
    EXPECT_TRUE(support::SavePicture(
        m_dialog->grab().toImage(),
        QString::fromStdString(support::EditorTestOutputFolder() + "copied_reinforcement.png")));
    // Two steps back lead from turn 3 to turn 1, where the unit is present from the start and the
    // label has nothing to say.
    m_dialog->TrnUD->press(UpDownButton::Prev);
    m_dialog->TrnUD->press(UpDownButton::Prev);
    EXPECT_FALSE(arrival->isVisible());
    clickHex(viewHex(6, 2));
    EXPECT_FALSE(arrival->isVisible()) << "an empty hex";
}

}  // namespace
