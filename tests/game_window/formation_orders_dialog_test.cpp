/*
 * Exercises the dialog in which a group's formation orders are chosen, and the main window's
 * buttons that act on those orders. SetupOrders reads the units and stored orders of a group into
 * the form, the user's clicks change only the form, and the OK handler writes the choices back.
 * Changes made to units or orders after SetupOrders show up only once it is called again. The
 * first fixture calls the form's handlers directly; the second also loads the battle into the main
 * window, so that real button clicks run the dialog and move units into formation.
 */
#include "game_window/formation_orders_dialog.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using yrk::UnitAt;

// A West group of a leader and three Militia foot units, in command; its orders are
// close order for infantry, open order for cavalry, skirmish for missile, limbered for artillery.
class FootGroup : public ::testing::Test {
protected:
    // The forms already exist here, because members are constructed before SetUp runs. Group
    // statistics are computed last, when units, leader and orders are in place.
    void SetUp() override {
        form = yrk::Forms().UnitFrm;
        group = battle.addGroup(1);
        yrk::GroupAt(group).name = "Vanguard";
        for (int i = 0; i < 4; ++i) {
            units.push_back(battle.addUnit(1, battle.hex(2 + i, 3), group));
            UnitAt(units.back()).troopClass = 1;
        }
        battle.makeLeader(units[0]);
        yrk::GroupAt(group).formationOrder = {2, 1, 6, 7};
        yrk::UpdateBattleGroupStats(group, false, true);
        window = std::make_unique<support::RecordingWindow>();
    }
    // Releases the recording window while the battle and the forms are still alive; they are
    // destroyed afterwards with the fixture.
    void TearDown() override { window.reset(); }

    // Looks at the button and everything between it and the form, but ignores the form's own
    // state. A button in a disabled box therefore counts as not offered.
    bool offered(QRadioButton* button) const { return button->isEnabledTo(form); }

    // Members are built in the order they are declared and destroyed in reverse, so moving one
    // changes what exists when the forms are created.
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    // The window first, as the program builds it, then the battle it shows.
    std::unique_ptr<yrk::TMainForm> main{yrk::CreateGameForms()};
    support::BattleFixture battle{10, 10};
    std::unique_ptr<support::RecordingWindow> window;
    // Belongs to the program's forms and is only borrowed here.
    yrk::TUnitFrm* form = nullptr;
    int group = -1;
    std::vector<int> units;
};

TEST_F(FootGroup, OffersSquareOnlyWhenAUnitCanFormIt) {
    form->SetupOrders(group);
    EXPECT_TRUE(offered(form->rbInfOO));
    EXPECT_TRUE(offered(form->rbInfCO));
    EXPECT_FALSE(offered(form->rbInfSQ)) << "Militia cannot form square";
    EXPECT_FALSE(offered(form->rbInfSW));
    EXPECT_FALSE(offered(form->rbInfXX)) << "foot is never offered None";
    EXPECT_TRUE(form->rbInfCO->isChecked());
    EXPECT_EQ(form->pnlInf->title().toStdString(), "Infantry [4 Units]");
    EXPECT_EQ(form->infLbl->text().toStdString(), "West Vanguard");
    EXPECT_TRUE(form->btnOk->isEnabled());

    // One able unit out of four is enough to offer square to the whole group.
    UnitAt(units[2]).troopClass = 2;  // one Veteran
    form->SetupOrders(group);
    EXPECT_TRUE(offered(form->rbInfSQ));
}

TEST_F(FootGroup, DisorderedFootShowTheirBoxDisabledWithCountPercentageAndOrder) {
    for (int unit : units) {
        UnitAt(unit).status = yrk::statusDisordered;
    }
    yrk::UpdateBattleGroupStats(group, false, true);
    // Set by hand after the statistics update, so that the form reads 25 whatever the update
    // worked out.
    yrk::GroupAt(group).armOutOfFormationPct[0] = 25;
    form->SetupOrders(group);
    // Disabled but still filled in: the box keeps its count, percentage and checked order, unlike
    // the box of an arm the group does not have. With no box enabled there is nothing to issue, so
    // OK is disabled too.
    EXPECT_FALSE(form->pnlInf->isEnabled());
    EXPECT_EQ(form->pnlInf->title().toStdString(), "Infantry [4 Units]");
    EXPECT_EQ(form->lblInfXFrm->text().toStdString(), "% Not in Formation: 25");
    EXPECT_TRUE(form->rbInfCO->isChecked());
    EXPECT_FALSE(form->btnOk->isEnabled());
}

// Turns all four units into cavalry, so the second stored order, 1, decides the checked button.
// The arms without units lose their count and show a dash for the percentage.
TEST_F(FootGroup, ACavalryGroupLeavesTheOtherBoxesEmpty) {
    for (int unit : units) {
        UnitAt(unit).unitType = 2;
    }
    form->SetupOrders(group);
    EXPECT_TRUE(form->pnlCav->isEnabled());
    for (QRadioButton* button : {form->rbCavOO, form->rbCavCO, form->rbCavWG, form->rbCavXX}) {
        EXPECT_TRUE(offered(button)) << button->objectName().toStdString();
    }
    EXPECT_TRUE(form->rbCavOO->isChecked());
    for (QGroupBox* box : {form->pnlInf, form->pnlMsl, form->pnlArty}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    EXPECT_EQ(form->pnlInf->title().toStdString(), "Infantry");
    EXPECT_EQ(form->lblInfXFrm->text().toStdString(), "% Not in Formation: -");
    EXPECT_EQ(form->lblMslXFrm->text().toStdString(), "% Not in Formation: -");
}

TEST_F(FootGroup, IssuingStoresTheEnabledBoxesChoicesAndCancelStoresNothing) {
    form->SetupOrders(group);
    form->rbInfOO->click();
    // The handlers are called directly without showing the form. Cancelling yields result 2 and OK
    // yields 1.
    form->btnCancelClick();
    EXPECT_EQ(form->result(), 2);
    EXPECT_EQ(yrk::GroupAt(group).formationOrder, (std::array<int, 4>{2, 1, 6, 7}));

    form->SetupOrders(group);
    EXPECT_TRUE(form->rbInfCO->isChecked()) << "set up anew from the group";
    form->rbInfOO->click();
    form->btnOkClick();
    EXPECT_EQ(form->result(), 1);
    // Only the infantry entry goes from 2 to 1. The other three belong to boxes that are disabled
    // because the group has no such units.
    EXPECT_EQ(yrk::GroupAt(group).formationOrder, (std::array<int, 4>{1, 1, 6, 7}))
        << "disabled boxes keep their words";
}

TEST_F(FootGroup, AnOrderOutsideTheBoxesChoicesLeavesNothingCheckedFromTheLastGroup) {
    form->SetupOrders(group);
    // Leaves a button checked for the next setup to clear. Qt ignores a plain setChecked(false) on
    // the checked button of an exclusive group, so this does not happen by itself.
    form->rbInfOO->click();
    yrk::GroupAt(group).formationOrder[0] = 5;  // wedge: no infantry choice
    form->SetupOrders(group);
    EXPECT_FALSE(form->rbInfOO->isChecked());
    form->btnOkClick();
    // With nothing checked, OK keeps the stored order and does not replace it with a default.
    EXPECT_EQ(yrk::GroupAt(group).formationOrder[0], 5);
}

// Every morale check passes; the window plays the battle, so its buttons give orders.
class FootGroupOrdered : public FootGroup {
protected:
    // The group has to exist before the battle is marked as loaded, and TearDown undoes the two in
    // the opposite order.
    void SetUp() override {
        FootGroup::SetUp();
        main->SetBattleLoaded(1);
    }
    void TearDown() override {
        main->SetBattleLoaded(0);
        FootGroup::TearDown();
    }

    // The single 0 is repeated, so the outcome does not depend on how many draws an order makes.
    support::CyclingRandom draws{platform::RandomStream::Crt, {0}};
};

TEST_F(FootGroupOrdered, TheFormationButtonOrdersTheGroupIntoTheIssuedOrdersOnlyAfterOk) {
    yrk::SelectedUnit = units[0];
    // Queued before the click because the click returns only when the dialog closes. The timer
    // fires inside the dialog's own event loop and presses the button there.
    QTimer::singleShot(0, form, [this] { form->btnCancel->click(); });
    // Qt ignores click() on a disabled button, so the test enables it first.
    main->SB_WngFrm->setEnabled(true);
    main->SB_WngFrm->click();
    for (int unit : units) {
        EXPECT_EQ(UnitAt(unit).formation, yrk::formationOpenOrder);
    }
    EXPECT_TRUE(yrk::eventList.empty());

    QTimer::singleShot(0, form, [this] {
        EXPECT_EQ(form->group(), group);
        form->btnOk->click();
    });
    main->SB_WngFrm->click();
    for (int unit : units) {
        // The form opened with the stored infantry order, 2, still checked, so OK alone brings
        // every unit from open to close order.
        EXPECT_EQ(UnitAt(unit).formation, yrk::formationCloseOrder) << unit;
    }
    EXPECT_FALSE(yrk::eventList.empty());
    EXPECT_EQ(yrk::SelectedUnit, units[0]) << "the unit is selected again";
}

TEST_F(FootGroupOrdered, ReturnToFormationOrdersTheUnitAloneWithoutTheDialog) {
    yrk::SelectedUnit = units[2];
    // A safeguard against hanging: should the dialog open after all, this reports the failure and
    // closes it. If no event loop runs, the timer does not fire, and the checks below decide the
    // test.
    QTimer::singleShot(0, form, [this] {
        if (form->isVisible()) {
            ADD_FAILURE() << "the dialog was shown";
            form->btnCancel->click();
        }
    });
    main->SB_Formation->setEnabled(true);
    main->SB_Formation->click();
    EXPECT_EQ(UnitAt(units[2]).formation, yrk::formationCloseOrder);
    // Another unit of the same group keeps its open order, which shows that the command reached
    // only the selected one.
    EXPECT_EQ(UnitAt(units[1]).formation, yrk::formationOpenOrder);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
