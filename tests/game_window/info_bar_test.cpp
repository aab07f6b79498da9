/*
 * Drives the main window directly and reads back its labels, tooltips and pictures for status
 * messages, the unit box and the hex lines. The form is built anew for each test, while waits are
 * handed to a recorder instead of being looked at through the clock. Battle records, turn numbers
 * and the message delay are globals that the form reads when a method is called, so each test sets
 * them before the call it checks.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/files/preferences.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "turns/turn_flags.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using yrk::TMainForm;

// The main window over a small battle, with sounds and waits recorded; each wait sees what the
// line showed while it lasted.
class InfoBar : public ::testing::Test {
protected:
    // The callback captures the fixture and reads `main` only when a wait happens. `main` is still
    // null while `CreateGameForms` runs, so a wait during that call would dereference a null
    // pointer.
    InfoBar()
        : delays([this](int ms) {
              waits.push_back(ms);
              shownDuringWait.push_back(main->XTerPnl->text().toStdString());
          }) {
        main.reset(yrk::CreateGameForms());
        main->show();
        yrk::messageDelay = 2;
    }
    // The window is destroyed first, while the recorder, the sounds and the folder still exist,
    // and only then does the global delay go back to 1.
    ~InfoBar() override {
        main.reset();
        yrk::messageDelay = 1;
    }

    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::vector<int> waits;
    std::vector<std::string> shownDuringWait;
    // Declared after the two vectors its callback fills, so it is destroyed before them.
    yrk::DelayScope delays;
    std::unique_ptr<TMainForm> main;
};

// The label gets a text beforehand, so that both writing the message and clearing the line would
// be noticed.
TEST_F(InfoBar, StatusMessageOnANegativeLineDoesNothingAtAll) {
    main->XTerPnl->setText("before");
    main->ShowStatusMessage("text", 5, 2000, -1);
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "before");
    EXPECT_TRUE(sounds.waves.empty());
    EXPECT_TRUE(waits.empty());
}

// The rows fix three rules. A message delay of 0 suppresses the wait, even for 4500. A delay of 1
// becomes a wait of 2000, while 300 gives none and 500 is used as it is. Text is cleared after a
// wait but stays when there was none.
TEST_F(InfoBar, StatusMessageChoosesItsLineAndItsWait) {
    const struct {
        int line;
        int delay;
        int messageDelay;
        std::vector<int> waits;
        bool staysShown;
    } cases[] = {
        {1, 0, 2, {}, true},         {2, 300, 2, {}, true},       {3, 2000, 2, {2000}, false},
        {7, 1, 2, {2000}, false},    {2, 1, 0, {}, true},         {2, 500, 2, {500}, false},
        {2, 4500, 0, {}, true},      {3, 4500, 1, {4500}, false}, {2, 2000, 1, {2000}, false},
        {2, 4000, 3, {4000}, false},
    };
    for (const auto& c : cases) {
        yrk::messageDelay = c.messageDelay;
        waits.clear();
        // Row two leaves its text on `XTerPnl`, and row five expects the same text there. Without
        // clearing in between, the old text would satisfy the later row.
        main->ClearInfoBar();
        main->ShowStatusMessage("Charge!", 0, c.delay, c.line);
        QLabel* label = c.line == 1 ? main->UntPnl : c.line == 2 ? main->XTerPnl : main->TerPnl;
        EXPECT_EQ(waits, c.waits) << "line " << c.line << " delay " << c.delay;
        EXPECT_EQ(label->text().toStdString(), c.staysShown ? "Charge!" : "")
            << "line " << c.line << " delay " << c.delay;
    }
    waits.clear();
    shownDuringWait.clear();
    main->ShowStatusMessage("Volley", 0, 1500, 2);
    EXPECT_EQ(shownDuringWait, std::vector<std::string>{"Volley"}) << "shown while it waits";
}

TEST_F(InfoBar, StatusMessageWithoutTextStillPlaysWaitsAndRefreshesTheTurnPanel) {
    support::BattleFixture battle(16, 9);
    yrk::CurrentTurn = 4;
    yrk::LastTurn = 9;
    folder.addSound(12);
    main->XTerPnl->setText("kept");
    main->ShowStatusMessage("", 12, 1, 2);
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "kept");
    // Asserted rather than expected, because the next line indexes the first recorded sound.
    // Number 12 is padded to three digits in the file name.
    ASSERT_EQ(sounds.waves.size(), 1u);
    EXPECT_EQ(support::FileNameOf(sounds.waves[0].path), "yrk012.wav");
    EXPECT_EQ(waits, std::vector<int>{2000});
    EXPECT_EQ(main->TrnPnl->text().toStdString(), "Turn: 4/9 Score: 0");
}

TEST_F(InfoBar, EmptyUnitBoxShowsPlaceholdersAndTheEmptyGroupPanel) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4), battle.addGroup(1));
    // A real unit fills the box first, so the dashes checked later must have replaced earlier
    // text.
    main->ShowUnitInfo(unit);
    EXPECT_EQ(main->pnlGrpStats->text().toStdString().rfind("Status: ", 0), 0u);
    main->ShowUnitInfo(-1);
    const std::vector<std::pair<QLabel*, std::string>> expected{
        {main->MenLbl, "Men: -"}, {main->ClsLbl, "Class: -"}, {main->MorLbl, "MRL: -"},
        {main->FrmLbl, "Frm: -"}, {main->MpsLbl, "AP: -"},    {main->StsLbl, "STS: -"},
        {main->FtgLbl, "Ftg: -"}, {main->SplLbl, "Sply: -"},  {main->ldrLbl, "Ldr: -"},
        {main->ValLbl, "VP: -"},  {main->pnlBtlGrpNam, "-"},  {main->pnlGrpStats, "-"},
        {main->pnlGrpStats2, "-"}};
    for (const auto& [label, text] : expected) {
        EXPECT_EQ(label->text().toStdString(), text) << label->objectName().toStdString();
    }
    // The list size is one past the last valid index and must be handled like -1.
    main->ShowUnitInfo(static_cast<int>(yrk::unitList.size()));
    EXPECT_EQ(main->MenLbl->text().toStdString(), "Men: -") << "an index past the list";
    EXPECT_FALSE(main->imgAtk->pixmap().isNull());
}

TEST_F(InfoBar, UnitBoxShowsTheUnitAndItsGroupAndTheUnitLine) {
    support::BattleFixture battle(16, 9);
    const int group = battle.addGroup(1);
    const int leader = battle.addUnit(1, battle.hex(4, 4), group);
    battle.makeLeader(leader);
    yrk::UnitAt(leader).commandRating = 1;
    // Type 3 makes this a supply unit, so the supply label is shown and the ammunition label
    // hidden. The archer below gets the opposite pair.
    yrk::UnitAt(leader).unitType = 3;
    main->ShowUnitInfo(leader);
    EXPECT_EQ(main->UntImg->toolTip().toStdString(), "Leader Rtg: 1");
    EXPECT_FALSE(main->SplLbl->isHidden());
    EXPECT_TRUE(main->AmoLbl->isHidden());
    EXPECT_EQ(main->pnlBtlGrpNam->text().toStdString(), "West Group 0");
    EXPECT_EQ(main->UntPnl->text().toStdString().rfind("West Unit 0 [", 0), 0u);
    EXPECT_EQ(main->UntImg->pixmap().toImage().pixelColor(25, 45), QColor(0x3C, 0x3C, 0x3C))
        << "the unit picture's background";

    const int archer = battle.addUnit(1, battle.hex(5, 4), group);
    yrk::UnitAt(archer).missileWeapon = 1;
    yrk::UnitAt(archer).missileAmmo = 3;
    main->ShowUnitInfo(archer);
    EXPECT_TRUE(main->SplLbl->isHidden());
    EXPECT_FALSE(main->AmoLbl->isHidden());
    EXPECT_EQ(main->AmoLbl->text().toStdString(), "AMMO: HI");
    // The leader's hint was set on the same picture, so it has to be emptied when a unit that
    // leads nobody is shown.
    EXPECT_EQ(main->UntImg->toolTip().toStdString(), "");
}

TEST_F(InfoBar, HexInfoWhileTheComputerMovesLeavesOnlyABlankTerrainLine) {
    support::BattleFixture battle(16, 9);
    main->XTerPnl->setText("kept");
    yrk::aiTurnState.aiRunning = 1;
    main->ShowHexInfo(battle.hex(3, 3));
    // Reset straight after the call, since the flag is global and this fixture's destructor
    // restores only the message delay. The second call on the same hex then fills the terrain line
    // and empties the line that was kept before.
    yrk::aiTurnState.aiRunning = 0;
    EXPECT_EQ(main->TerPnl->text().toStdString(), " ");
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "kept");
    main->ShowHexInfo(battle.hex(3, 3));
    EXPECT_EQ(main->TerPnl->text().toStdString().rfind("Hex:33 Type: ", 0), 0u);
    EXPECT_EQ(main->XTerPnl->text().toStdString(), "");
}

}  // namespace
