/*
 * Drives the battle group dialog, opened either directly with ShowBattleGroups or modally through
 * the main window and EditBattleGroups. The fixture sets up four groups and the units that belong
 * to them, because the groups' arms decide which formation choices the dialog offers. The dialog
 * works on its own copy of the groups, read here through editedGroups(), and only Done carries
 * that copy over to cwr::battleGroupList. The tests therefore compare the copy during editing with
 * the battle's list after leaving. Steps on a modal dialog must be registered before the call that
 * opens it, since that call returns only when the dialog has closed.
 */
#include "editor_window/battle_group_editor.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/qt_file_dialogs.h"
#include "platform/qt/up_down.h"
#include "scenario/battle_groups.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/qt/form_fit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace cwr {

// GoogleTest finds this by argument lookup, so it has to stand in the namespace of the type. The
// formation is not printed: two groups that differ only there look alike in a failure message.
void PrintTo(const btlgroups_struct& g, std::ostream* out) {
    *out << '"' << g.name << "\" side " << g.side << " break " << g.breakPoint << " disposition "
         << g.disposition << " release " << g.releaseMorale << '/' << g.releaseProximity << " icon "
         << g.iconFile;
}

}  // namespace cwr

namespace {

using platform::UpDownButton;

// Two West groups, "Foot" (0) and "Guns" (1), and the East's "Main" (2) and "Empty" (3); the
// West's foot has no big shields, its guns stand with shield-wall spearmen, the East's group 2
// has horse and archers under a leader on hex 40.
class BattleGroupDialog : public support::EditorWithBattle {
protected:
    BattleGroupDialog() {
        // Units name their group by its index in this list, so it must start empty for the four
        // groups to get the indexes 0 to 3.
        cwr::battleGroupList.clear();
        cwr::AddBattleGroup("Foot", 1);
        cwr::AddBattleGroup("Guns", 1);
        cwr::AddBattleGroup("Main", 2);
        cwr::AddBattleGroup("Empty", 2);
        cwr::unit_struct gun = support::FootUnit(12, 1, 1);
        gun.missileWeapon = 12;
        cwr::unit_struct spears = support::FootUnit(13, 1, 1);
        spears.shield = 4;
        cwr::unit_struct horse = support::FootUnit(41, 2, 2);
        horse.unitType = 2;
        cwr::unit_struct archers = support::FootUnit(42, 2, 2);
        archers.missileWeapon = 5;
        cwr::unit_struct leader = support::FootUnit(40, 2, 2);
        leader.isGroupLeader = 1;
        leader.commandRating = 3;
        // The order counts: the leader comes seventh, so it is unit 6, the number the centring
        // test looks for.
        support::PlaceUnits({support::FootUnit(10, 1, 0), support::FootUnit(11, 1, 0), gun, spears,
                             horse, archers, leader});
        m_dialog = cwr::CWRBtlGrps;
    }

    // Shows the row of the group list as a user's choice does.
    void choose(int row) {
        // Setting the index from code does not make a combo box emit activated, so the signal is
        // sent by hand after it.
        m_dialog->cbGroups->setCurrentIndex(row);
        emit m_dialog->cbGroups->activated(row);
    }

    // A reference into the battle's own list. Values set through it before ShowBattleGroups are
    // what the dialog starts from; after Done it shows what was stored.
    cwr::btlgroups_struct& group(int index) {
        return cwr::battleGroupList.at(static_cast<std::size_t>(index));
    }

    // The group as the open dialog holds it, before Done.
    const cwr::btlgroups_struct& edited(int index) {
        return m_dialog->editedGroups().at(static_cast<std::size_t>(index));
    }

    // Set in the constructor from the editor's global dialog pointer.
    cwr::TCWRBtlGrps* m_dialog = nullptr;
};

TEST_F(BattleGroupDialog, OffersOnlyTheSidesGroupsAndShowsTheChosenOne) {
    ASSERT_NE(m_dialog, nullptr);
    m_dialog->ShowBattleGroups(2, 3, false);
    EXPECT_EQ(m_dialog->Label1->text().toStdString(),
              cwr::factionName[1] + " Battle Group Settings");
    EXPECT_EQ(m_dialog->Label3->text().toStdString(), cwr::factionName[1] + " Battle Groups");
    // The rows of the combo box map to indexes of the battle's list: row 1 of the East is group 3.
    EXPECT_EQ(m_dialog->sideGroups, (std::vector<int>{2, 3}));
    EXPECT_EQ(m_dialog->cbGroups->count(), 2);
    EXPECT_EQ(m_dialog->shownGroup, 3);
    EXPECT_EQ(m_dialog->Edit1->text(), "Empty");
    // A group that is not the side's shows its first group.
    m_dialog->ShowBattleGroups(1, 2, false);
    // Group 2 belongs to the East, so the West falls back to its first group, 0.
    EXPECT_EQ(m_dialog->shownGroup, 0);
    EXPECT_EQ(m_dialog->Edit1->text(), "Foot");
}

TEST_F(BattleGroupDialog, FormationChoicesFollowTheArmsTheGroupHolds) {
    // Entries 0 to 3 hold the formations of foot, cavalry, missile troops and artillery. Both
    // groups start with values for arms they do not have, to see what becomes of them.
    group(0).formation = {3, 5, 2, 7, 0, 0, 0, 0, 0};
    group(1).formation = {3, 2, 6, 7, 0, 0, 0, 0, 0};
    m_dialog->ShowBattleGroups(1, 0, false);
    m_dialog->show();
    // Foot only: no shield wall, so a stored shield wall shows as close order.
    EXPECT_TRUE(m_dialog->gbInf->isEnabled());
    EXPECT_FALSE(m_dialog->rbISW->isEnabled());
    EXPECT_TRUE(m_dialog->rbISqr->isEnabled());
    EXPECT_TRUE(m_dialog->rbICls->isChecked());
    for (QGroupBox* box : {m_dialog->gbCav, m_dialog->gbMsl, m_dialog->gbArty}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    // The stored 5 is the wedge, but the group has no cavalry, so it must not show as chosen.
    EXPECT_FALSE(m_dialog->rbCWdg->isChecked());

    // The group with spearmen and a gun: shield wall offered, guns always unlimbered.
    choose(1);
    // Going to another row first puts the shown group into the working copy. Shield wall 3 has
    // become close order 2, and the entries of the arms the group lacks are 0.
    EXPECT_EQ(edited(0).formation, (std::array<int, 9>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m_dialog->rbISW->isEnabled());
    EXPECT_TRUE(m_dialog->rbISW->isChecked());
    EXPECT_TRUE(m_dialog->gbArty->isEnabled());
    EXPECT_TRUE(m_dialog->rbAXLm->isChecked());
    EXPECT_FALSE(m_dialog->rbALm->isEnabled());
    EXPECT_EQ(edited(1).formation[3], 8);
    m_dialog->btnDneClick();
    EXPECT_EQ(m_dialog->modalResult(), 1);
    EXPECT_EQ(group(0).formation, (std::array<int, 9>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Shield wall stays, as this group has the spearmen for it. The artillery's 7 becomes 8, and
    // the 2 and 6 of the missing arms are cleared.
    EXPECT_EQ(group(1).formation, (std::array<int, 9>{3, 0, 0, 8, 0, 0, 0, 0, 0}));
}

TEST_F(BattleGroupDialog, NamesFlagsAndDispositionAreStoredOnDone) {
    m_dialog->ShowBattleGroups(2, 2, false);
    m_dialog->show();
    EXPECT_TRUE(m_dialog->gbCav->isEnabled());
    EXPECT_TRUE(m_dialog->gbMsl->isEnabled());
    m_dialog->rbCWdg->click();
    m_dialog->rbMCls->click();
    m_dialog->cbRndStr->click();
    m_dialog->cbRes->click();
    // An empty name is not stored; Done puts "Battle Group" in its place.
    m_dialog->Edit1->clear();
    m_dialog->btnDne->click();
    EXPECT_EQ(m_dialog->modalResult(), 1);
    const cwr::btlgroups_struct& g = group(2);
    EXPECT_EQ(g.name, "Battle Group");
    EXPECT_EQ(g.disposition, 3);
    EXPECT_EQ(g.formation[1], 5);
    EXPECT_EQ(g.formation[2], 2);
    EXPECT_EQ(g.randomizeStrengths, 1);
    // The box for this flag was not touched, so it keeps its 0 while the flag beside it changes.
    EXPECT_EQ(g.disorganized, 0);
}

TEST_F(BattleGroupDialog, TheArrowsStepTheFieldsWithinTheirRanges) {
    // Disposition 3 is the reserve, the state in which the release arrows are enabled.
    group(2).disposition = 3;
    group(2).breakPoint = 70;
    group(2).releaseMorale = 60;
    group(2).releaseProximity = 20;
    m_dialog->ShowBattleGroups(2, 2, false);
    EXPECT_EQ(m_dialog->lblResMrl->text(), "Army Morale +/- 60");
    EXPECT_EQ(m_dialog->lblResProximity->text(), "Proximity: 20");
    EXPECT_TRUE(m_dialog->udResMrl->isEnabled());
    // The break point goes from 70 to 75 at the first press and stays there for the other two. The
    // proximity of 20 is already at its upper end and does not move at all.
    for (int i = 0; i < 3; ++i) {
        m_dialog->udBreak->press(UpDownButton::Next);
        m_dialog->udResPrx->press(UpDownButton::Next);
    }
    EXPECT_EQ(edited(2).breakPoint, 75);
    EXPECT_EQ(m_dialog->lblBreak->text(), "75");
    EXPECT_EQ(edited(2).releaseProximity, 20);
    // The release morale arrows stop at their own 50, but a value read above it can be lowered.
    m_dialog->udResMrl->press(UpDownButton::Next);
    EXPECT_EQ(edited(2).releaseMorale, 60);
    // One step down gives 55, still above the arrows' own limit of 50: the value is lowered by a
    // step and not forced into the range.
    m_dialog->udResMrl->press(UpDownButton::Prev);
    EXPECT_EQ(edited(2).releaseMorale, 55);
    EXPECT_EQ(m_dialog->lblResMrl->text(), "Army Morale +/- 55");
    // Attack switches the release point off in the labels and arrows.
    m_dialog->cbAtk->click();
    EXPECT_EQ(m_dialog->lblResMrl->text(), "Army Morale +/- --");
    EXPECT_EQ(m_dialog->lblResProximity->text(), "Proximity: -");
    EXPECT_FALSE(m_dialog->udResMrl->isEnabled());
    m_dialog->btnDneClick();
    EXPECT_EQ(group(2).disposition, 1);
    EXPECT_EQ(group(2).breakPoint, 75);
    // The labels showed dashes, but the value itself survives the change to Attack and is stored
    // as it was.
    EXPECT_EQ(group(2).releaseMorale, 55);
}

TEST_F(BattleGroupDialog, AddNewAppendsAGroupOfTheSideAndShowsIt) {
    m_dialog->ShowBattleGroups(1, 0, false);
    // The new name has not been stored yet when Add New is clicked. The dialog must take it into
    // group 0 before it shows the new group.
    m_dialog->Edit1->setText("Van");
    m_dialog->btnNew->click();
    ASSERT_EQ(m_dialog->editedGroups().size(), 5u);
    EXPECT_EQ(edited(0).name, "Van");
    EXPECT_EQ(edited(4).name, "New Battle Group");
    EXPECT_EQ(edited(4).side, 1);
    EXPECT_EQ(m_dialog->shownGroup, 4);
    // The new group is index 4 of the whole list but row 2 of the West's, after "Foot" and "Guns".
    EXPECT_EQ(m_dialog->cbGroups->currentIndex(), 2);
    EXPECT_EQ(m_dialog->Edit1->text(), "New Battle Group");
    // No unit belongs to the new group yet, so there is no formation to choose.
    EXPECT_FALSE(m_dialog->gbInf->isEnabled());
    m_dialog->btnDneClick();
    ASSERT_EQ(cwr::battleGroupList.size(), 5u);
    EXPECT_EQ(group(0).name, "Van");
    EXPECT_EQ(group(4).side, 1);
}

TEST_F(BattleGroupDialog, ASideWithoutGroupsOffersOnlyAddNew) {
    // Cuts the list down to the two West groups and leaves the East without one.
    cwr::battleGroupList.resize(2);
    m_dialog->ShowBattleGroups(2, -1, false);
    EXPECT_EQ(m_dialog->shownGroup, -1);
    EXPECT_FALSE(m_dialog->Edit1->isEnabled());
    // With no group shown the arrows have nothing to change, and a press must not reach for index
    // -1.
    m_dialog->udBreak->press(UpDownButton::Next);
    m_dialog->btnNewClick();
    EXPECT_EQ(m_dialog->shownGroup, 2);
    EXPECT_TRUE(m_dialog->Edit1->isEnabled());
    EXPECT_EQ(edited(2).side, 2);
    // The starting break point of a new group; the press before it existed left no trace.
    EXPECT_EQ(edited(2).breakPoint, 30);
}

TEST_F(BattleGroupDialog, IconsComeOnlyFromTheGroupIconFolder) {
    m_dialog->ShowBattleGroups(1, 0, false);
    struct Case {
        const char* chosen;
        const char* stored;
    };
    // The folder part is dropped, with slashes or backslashes, and the bare name is looked up in
    // the group icon folder. A name that is not found there, or an empty one, gives default.bmp,
    // so there is always a picture to show.
    for (const Case& c :
         {Case{"/somewhere/else/lion.bmp", "lion.bmp"}, Case{"C:\\icons\\stag.bmp", "stag.bmp"},
          Case{"/somewhere/else/nothing.bmp", "default.bmp"},
          Case{"../../sys images/xpal.bmp", "default.bmp"}, Case{"", "default.bmp"}}) {
        m_dialog->LoadGroupIcon(c.chosen);
        EXPECT_EQ(edited(0).iconFile, c.stored) << c.chosen;
        EXPECT_FALSE(m_dialog->imgIcn->pixmap().isNull()) << c.chosen;
    }
    // A cancelled file dialog gives the default icon.
    m_dialog->LoadGroupIcon("lion.bmp");
    m_form->fileDialogs().onShown = [](QFileDialog& dialog) {
        // The timer belongs to the dialog and fires once its event loop runs, which closes it as
        // Cancel would.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    };
    m_dialog->imgIcnClick();
    EXPECT_EQ(edited(0).iconFile, "default.bmp");
}

TEST_F(BattleGroupDialog, CentringShowsEachGroupsLeaderOnTheMap) {
    cwr::selectedHex = 5;
    // A group of -1 picks the side's first group, 2, whose leader is unit 6 on hex 40.
    m_dialog->ShowBattleGroups(2, -1, true);
    EXPECT_EQ(cwr::selectedHex, 40);
    EXPECT_EQ(cwr::SelectedUnits.front(), 6);
    // Row 1 is "Empty", which has no leader to centre on, so the selection is cleared and not left
    // on the old hex.
    choose(1);
    EXPECT_EQ(cwr::selectedHex, -1);
    // Without centring the selection stays.
    cwr::selectedHex = 5;
    m_dialog->ShowBattleGroups(2, 2, false);
    EXPECT_EQ(cwr::selectedHex, 5);
}

TEST_F(BattleGroupDialog, EditBattleGroupsShowsTheDialogModallyForTheSide) {
    for (int side : {1, 2}) {
        int shownSide = 0;
        // The handler has to close the dialog, or EditBattleGroups below would not return.
        support::WhenModalShown([&](QWidget& modal) {
            auto* dialog = qobject_cast<cwr::TCWRBtlGrps*>(&modal);
            ASSERT_NE(dialog, nullptr);
            shownSide = dialog->dialogSide;
            if (side == 1) {
                dialog->btnDne->click();
            } else {
                dialog->close();
            }
        });
        // The result tells the ways out apart: 1 for Done, 2 for closing the window.
        EXPECT_EQ(cwr::EditBattleGroups(side, -1, true), side == 1 ? 1 : 2);
        EXPECT_EQ(shownSide, side);
    }
}

}  // namespace

namespace {

// Every text of the dialog fits its box and reads well, shown on a group with horse and archers
// and on one with foot and guns, in the offscreen default font and in the larger one of a desktop.
TEST_F(BattleGroupDialog, EveryTextFitsAndReadsWell) {
    const QFont before = m_dialog->font();
    for (int points : {9, 11}) {
        QFont font = before;
        font.setPointSize(points);
        m_dialog->setFont(font);
        for (int side : {1, 2}) {
            // Group 1 of the West has foot and guns, group 2 of the East horse and archers, so
            // between them the two passes enable all four formation boxes.
            m_dialog->ShowBattleGroups(side, side == 1 ? 1 : 2, false);
            m_dialog->show();
            // The layout takes up the new font and texts only when events are processed, and
            // measuring before that would use the old sizes.
            QApplication::processEvents();
            const std::string name =
                "TCWRBtlGrps-" + std::to_string(points) + "pt-side" + std::to_string(side);
            // The faults of one size and side are gathered first, so a failure lists them together
            // and not just the first.
            std::string faults;
            for (const std::string& line : support::TextsThatDoNotFit(m_dialog, name)) {
                faults += "\n  " + line;
            }
            for (const std::string& line : support::TextsHardToRead(m_dialog, name)) {
                faults += "\n  " + line;
            }
            EXPECT_TRUE(faults.empty()) << faults;
            m_dialog->hide();
        }
    }
    m_dialog->setFont(before);
}

// Every way of leaving the dialog other than Done leaves the battle's groups as they were.
TEST_F(BattleGroupDialog, LeavingWithoutDoneLeavesEveryGroupAsItWas) {
    // As a reserve the group has its release arrows enabled; otherwise the presses below would
    // change nothing and the test would miss those fields.
    group(2).disposition = 3;
    // The battle as set up here is the one its file holds.
    m_form->RememberSavedBattle();
    const std::vector<cwr::btlgroups_struct> before = cwr::battleGroupList;
    // One function for each way out: closing the window and the Escape key. Another way out can be
    // added as another entry.
    const std::vector<std::function<void(cwr::TCWRBtlGrps&)>> leaves = {
        [](cwr::TCWRBtlGrps& d) { d.close(); },
        [](cwr::TCWRBtlGrps& d) { QTest::keyClick(&d, Qt::Key_Escape); },
    };
    for (std::size_t way = 0; way < leaves.size(); ++way) {
        // Touches the name, arrows, a flag, a formation and the icon, then adds a group, so that
        // each of these would show in the comparison if it leaked into the battle.
        support::WhenModalShown([&](QWidget& modal) {
            auto& d = static_cast<cwr::TCWRBtlGrps&>(modal);
            d.Edit1->selectAll();
            QTest::keyClicks(d.Edit1, "Typed");
            d.udBreak->press(UpDownButton::Next);
            d.udResMrl->press(UpDownButton::Prev);
            d.udResPrx->press(UpDownButton::Next);
            d.cbRndStr->click();
            d.rbCWdg->click();
            d.LoadGroupIcon("lion.bmp");
            d.btnNew->click();
            d.Edit1->setText("Another");
            leaves[way](d);
        });
        m_form->EastBtlGrpClick();
        // Compares the whole list, its length included, so a group added and then abandoned would
        // show too.
        EXPECT_EQ(cwr::battleGroupList, before) << "way " << way;
    }
    EXPECT_EQ(cwr::scenarioModified, 0);
    // Done keeps the same edits.
    support::WhenModalShown([](QWidget& modal) {
        auto& d = static_cast<cwr::TCWRBtlGrps&>(modal);
        d.Edit1->selectAll();
        QTest::keyClicks(d.Edit1, "Typed");
        d.udBreak->press(UpDownButton::Next);
        d.btnNew->click();
        d.btnDne->click();
    });
    m_form->EastBtlGrpClick();
    // Now the added group is kept as well, at the end of the list.
    ASSERT_EQ(cwr::battleGroupList.size(), before.size() + 1);
    EXPECT_EQ(group(2).name, "Typed");
    // One press is a step of 5, counted from the value before the dialog opened.
    EXPECT_EQ(group(2).breakPoint, before[2].breakPoint + 5);
    EXPECT_EQ(cwr::battleGroupList.back().name, "New Battle Group");
    EXPECT_EQ(cwr::scenarioModified, 1);
}

TEST_F(BattleGroupDialog, TheSideMenusAndTheUnitDialogOpenTheGroupsOfTheirSide) {
    for (int side : {1, 2}) {
        int shownSide = 0;
        bool centred = false;
        // The values are copied out while the dialog is open, then Done lets the menu call return.
        support::WhenModalShown([&](QWidget& modal) {
            auto& dialog = static_cast<cwr::TCWRBtlGrps&>(modal);
            shownSide = dialog.dialogSide;
            centred = dialog.centreOnGroup;
            dialog.btnDne->click();
        });
        if (side == 1) {
            m_form->WestBtlGrpClick();
        } else {
            m_form->EastBtlGrpClick();
        }
        EXPECT_EQ(shownSide, side);
        // Both side menus open the dialog with centring on, so choosing a group there also moves
        // the selection on the map.
        EXPECT_TRUE(centred);
    }
}

}  // namespace
