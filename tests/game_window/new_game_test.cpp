/*
 * Checks the dialog that begins a battle, together with the helpers that sort battle files, read a
 * scenario's preview and apply an army's breaking point. Dialog tests write small scenario files
 * into a temporary program folder, show the dialog, click its controls and press Begin or Cancel.
 * The dialog lists the files by year and fills its controls from the selected file's header;
 * options reach gameSettings, netPlay and scenarioFileName only through Begin. Those globals and
 * the selected row outlast a dialog, so the fixture resets them around each test. The controls
 * themselves keep their state between showings, and several tests depend on that.
 */
#include "game_window/new_game.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/main_form.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using yrk::TNewGame;

// The header values a test may care about, with defaults for the rest. Tests fill it with
// designated initializers, which must name the members in the order declared here.
struct Header {
    std::string name = "Battle";
    std::string icon = "none.bmp";
    int weather = 1;
    int westBreak = 40;
    int eastBreak = 25;
    int westLeader = 1;
    int eastLeader = 0;
    std::string west = "Saxons";
    std::string east = "Normans";
    std::string firstHistoryLine = "It began at dawn.";
};

// The header of a scenario file as the dialog reads it, and nothing after it.
std::vector<std::uint8_t> ScenarioHeader(const Header& h) {
    scenario::BinaryWriter out;
    scenario::WriteStreamInt16(out, 302);
    scenario::WriteStreamInt16(out, 1);
    scenario::WriteCString(out, h.name);
    scenario::WriteCString(out, h.icon);
    // The reader goes by position alone, so these ten words must keep their order; only the last
    // five come from the Header.
    for (int word :
         {20, 12, 0, 1, 1, h.weather, h.westBreak, h.eastBreak, h.westLeader, h.eastLeader}) {
        scenario::WriteStreamInt16(out, word);
    }
    scenario::WriteCString(out, h.west);
    scenario::WriteCString(out, h.east);
    scenario::WriteCString(out, h.firstHistoryLine);
    // Together with the first line this makes 100 history strings, with the 99 others empty.
    for (int line = 1; line < 100; ++line) {
        scenario::WriteCString(out, "");
    }
    return out.bytes();
}

// The game's forms over a program folder whose scenarios folder holds the battles a test adds.
class BeginBattleDialog : public ::testing::Test {
protected:
    BeginBattleDialog() {
        main.reset(yrk::CreateGameForms());
        dialog = yrk::Forms().NewGame;
        // BattleState 0 means no battle is running, so the dialog opens with its own defaults
        // unless a test sets up a battle.
        yrk::gameSettings.BattleState = 0;
        // The destructor does not restore the selected row or the scenario name, so both are
        // cleared here for each test.
        yrk::selectedBattleIndex = 0;
        yrk::scenarioFileName.clear();
    }
    ~BeginBattleDialog() override {
        // The forms are destroyed before the globals are replaced, so nothing they do on the way
        // out reaches the next test.
        main.reset();
        yrk::netPlay = yrk::net_play_struct();
        yrk::gameSettings = yrk::game_settings_struct();
    }

    // Writing the same file name again replaces the battle, which lets a test change a header
    // between showings. Files must be in place before open(), which builds the list.
    void addBattle(const std::string& file, const Header& header = {}) {
        folder.folder().write("scenarios/" + file, ScenarioHeader(header));
    }

    // Shows the dialog (its activation runs) without a modal loop.
    void open() {
        // Showing a visible dialog does nothing, so a test that opens it again must first close it
        // with Begin or Cancel.
        dialog->show();
        // A failed assertion here leaves only open(), and the calling test carries on.
        ASSERT_TRUE(dialog->isVisible());
    }

    // Gives the rows from top to bottom. The texts are the names in the headers, not the file
    // names.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int row = 0; row < dialog->btlLst->count(); ++row) {
            names.push_back(dialog->btlLst->item(row)->text().toStdString());
        }
        return names;
    }

    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    TNewGame* dialog = nullptr;
};

// Digits before the first dot are joined and other characters among them skipped, so "Ab1x2y"
// gives 12 and "Agin1415.v2.yrk" gives 1415. A name with no digits, no dot or only zeros gets
// 9999, which puts it after the dated battles.
TEST(BattleYearKey, IsTheYearBeforeTheDotOr9999) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"Hastings1066.yrk", 1066}, {"Crecy1346.yrk", 1346}, {"Test.yrk", 9999},
                 {"Battle 12.yrk", 12},      {"Abcde.yrk", 9999},     {"Abcdef.yrk", 9999},
                 {"Bat0000.yrk", 9999},      {"NoDot", 9999},         {"Ab1x2y.yrk", 12},
                 {"Agin1415.v2.yrk", 1415}};
    for (const auto& c : cases) {
        EXPECT_EQ(yrk::BattleYearKey(c.name), c.key) << c.name;
    }
}

// With keys 5, 3, 5, 1 the first pass swaps a (5) with d (1), giving d, b, c, a. Later passes find
// nothing smaller to move, so a ends behind c though it started ahead of it; a stable sort would
// give d, b, a, c.
TEST(BattleFileSort, IsASelectionSortWhoseTiesKeepWhereTheSwapsLeaveThem) {
    std::vector<std::string> files{"a", "b", "c", "d"};
    std::vector<int> keys{5, 3, 5, 1};
    yrk::SortBattleFiles(files, keys);
    EXPECT_EQ(keys, (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(files, (std::vector<std::string>{"d", "b", "c", "a"}))
        << "the first 5 was swapped behind the second";
}

TEST(ArmyBreakingPoint, RaisesTheSidesGroupsAndKeepsItWithin30And70) {
    support::BattleFixture battle(16, 9);
    const int west = battle.addGroup(1);
    const int east = battle.addGroup(2);
    // On the same side as west but given no unit, so it shows that side alone does not make a
    // group change.
    const int empty = battle.addGroup(1);
    battle.addUnit(1, battle.hex(2, 2), west);
    battle.addUnit(2, battle.hex(2, 3), east);
    const struct {
        int value;
        int start;
        int result;
    } cases[] = {{45, 30, 45}, {20, 30, 30}, {-1, 10, 30}, {90, 10, 70}, {0, 10, 10}};
    for (const auto& c : cases) {
        // All groups start afresh for each case; otherwise a value raised by one case would carry
        // into the next and the untouched groups could not be compared with the start.
        for (yrk::btlgroups_struct& g : yrk::battleGroupList) {
            g.breakPoint = c.start;
        }
        yrk::ApplyArmyBreakingPoint(1, c.value);
        EXPECT_EQ(yrk::GroupAt(west).breakPoint, c.result) << c.value;
        EXPECT_EQ(yrk::GroupAt(east).breakPoint, c.start) << "the other side's group";
        EXPECT_EQ(yrk::GroupAt(empty).breakPoint, c.start) << "a group without units";
    }
}

TEST_F(BeginBattleDialog, ListsTheBattlesByYearAndPreviewsTheFirst) {
    // Added out of year order on purpose: the list must come out as 1066, 1346 and then Skirmish,
    // which has no year and sorts as 9999.
    addBattle("Crecy1346.yrk", {.name = "Crecy"});
    addBattle("Hastings1066.yrk", {.name = "Hastings"});
    addBattle("Skirmish.yrk", {.name = "Skirmish"});
    // Its contents are a valid header, so only the file extension can keep it off the list.
    addBattle("notes.txt", {.name = "Not a battle"});
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Hastings", "Crecy", "Skirmish"}));
    EXPECT_EQ(dialog->btlLst->currentRow(), 0);
    EXPECT_EQ(dialog->CmpSideA->text().toStdString(), "Saxons");
    EXPECT_EQ(dialog->ESrndrLbl->text().toStdString(), "Normans");
    EXPECT_EQ(dialog->cbLdrA->text().toStdString(), "Saxons");
    EXPECT_TRUE(dialog->cbLdrA->isChecked());
    EXPECT_FALSE(dialog->cbLdrB->isChecked());
    EXPECT_EQ(dialog->WPrcnt->text().toStdString(), "40");
    EXPECT_EQ(dialog->EPrcnt->text().toStdString(), "25");
    EXPECT_EQ(dialog->WthrGrp->count(), 6);
    // The trailing spaces are part of the entry's text, so a comparison without them would fail.
    EXPECT_EQ(dialog->WthrGrp->currentText().toStdString(), "Rain    ");
    // Only the start is compared, since the 99 empty history lines follow.
    EXPECT_EQ(dialog->History->toPlainText().toStdString().rfind("It began at dawn.\n", 0), 0u);
    EXPECT_FALSE(dialog->imgIcn->pixmap().isNull()) << "the sword for a missing icon";
    EXPECT_TRUE(dialog->CmpNone->isChecked());
    EXPECT_TRUE(dialog->FogOn->isChecked());
    EXPECT_TRUE(dialog->AIBal->isChecked());
    EXPECT_TRUE(dialog->S2D->isChecked());
}

TEST_F(BeginBattleDialog, BeginStoresEveryOption) {
    addBattle("Hastings1066.yrk");
    // Puts sound 10 into the program folder, for the wave expected after Begin at the end of this
    // test.
    folder.addSound(10);
    addBattle("Crecy1346.yrk",
              {.weather = 4, .westBreak = 50, .eastBreak = 60, .westLeader = 0, .eastLeader = 1});
    open();
    // Selecting the row loads Crecy's header into the controls, so the clicks below start from
    // breaking points 50 and 60 and from leader boxes off and on.
    dialog->btlLst->setCurrentRow(1);
    dialog->CmpSideB->click();
    dialog->AIRnd->click();
    dialog->FogOff->click();
    dialog->S2A->click();
    dialog->cbLdrB->click();
    // One press moves the West's 50 to the 51 expected below, while the East's 60 is left as the
    // header had it.
    dialog->udSrndrW->press(platform::UpDownButton::Next);
    dialog->BeginGme->click();
    EXPECT_EQ(dialog->result(), 1);
    const yrk::game_settings_struct& g = yrk::gameSettings;
    EXPECT_EQ(yrk::scenarioFileName, "Crecy1346.yrk");
    EXPECT_EQ(g.ComputerSides, 2);
    EXPECT_EQ(g.AIStyle, 4);
    EXPECT_EQ(g.fogOfWar, 0);
    EXPECT_EQ(g.visibilityAlways, 1);
    EXPECT_EQ(g.pbemGame, 0);
    EXPECT_EQ(g.reservedBlock[1], 1);
    EXPECT_EQ(g.breakPoint[1], 51);
    EXPECT_EQ(g.breakPoint[2], 60);
    EXPECT_EQ(g.leaderReplacement[1], 0);
    EXPECT_EQ(g.leaderReplacement[2], 0) << "the East box was on and was clicked off";
    EXPECT_EQ(g.weather, 4);
    EXPECT_EQ(yrk::netPlay.NetState, 0);
    // Stops the test here if no sound was played, because back() on an empty list is undefined.
    ASSERT_FALSE(sounds.waves.empty());
    EXPECT_EQ(support::FileNameOf(sounds.waves.back().path), "yrk010.wav");
    EXPECT_EQ(sounds.waves.back().mode, 2);
}

TEST_F(BeginBattleDialog, PbemAndHostAreExclusiveAndOfferOnlyTheTwoSides) {
    addBattle("Hastings1066.yrk");
    open();
    // No side was the computer's until now. That choice is not open to a mailed game, so the
    // selection has to move to a single side.
    dialog->PBEMBox->click();
    EXPECT_EQ(dialog->GroupBox3->title().toStdString(), "You are");
    EXPECT_FALSE(dialog->CmpNone->isEnabled());
    EXPECT_FALSE(dialog->CmpBoth->isEnabled());
    EXPECT_FALSE(dialog->CmpNone->isChecked());
    EXPECT_TRUE(dialog->CmpSideA->isChecked());

    // Ticking one box clears the other, but the caption stays, since both modes ask which side the
    // person plays.
    dialog->NetworkHostBox->click();
    EXPECT_FALSE(dialog->PBEMBox->isChecked());
    EXPECT_EQ(dialog->GroupBox3->title().toStdString(), "You are");
    dialog->CmpSideB->click();
    EXPECT_TRUE(dialog->NetworkHostBox->isChecked()) << "choosing a side keeps the mode";
    dialog->BeginGme->click();
    // A person plays each side of a network game, so ComputerSides is 3, as with no computer side,
    // and the chosen side goes to netPlay.ownSide instead.
    EXPECT_EQ(yrk::gameSettings.ComputerSides, 3);
    EXPECT_EQ(yrk::netPlay.ownSide, 2);
    EXPECT_EQ(yrk::netPlay.isHost, 1);
    EXPECT_EQ(yrk::netPlay.NetState, 1);

    // Begin has closed the dialog, but click() still works on a hidden button as long as it is
    // enabled, so the box can be unticked here.
    dialog->NetworkHostBox->click();
    EXPECT_EQ(dialog->GroupBox3->title().toStdString(), "Computer Is");
    EXPECT_TRUE(dialog->CmpNone->isEnabled());
    EXPECT_TRUE(dialog->CmpBoth->isEnabled());
}

// The side the person plays as the dialog shows it: 1 or 2, 0 for both sides by hand, -1 for
// none (the computer plays both), -2 when the buttons name no side.
int PlayerSideShown(const TNewGame& d) {
    // The caption reverses what the side buttons mean: with "You are" the West button gives the
    // person side 1, with "Computer Is" it gives the computer that side and the person side 2.
    const bool playerNamed = d.GroupBox3->title() == "You are";
    if (d.CmpSideA->isChecked()) {
        return playerNamed ? 1 : 2;
    }
    if (d.CmpSideB->isChecked()) {
        return playerNamed ? 2 : 1;
    }
    return d.CmpNone->isChecked() ? 0 : d.CmpBoth->isChecked() ? -1 : -2;
}

// Random clicks on the side buttons and the two boxes: after each the caption says what the
// side buttons name, a box offers only the two sides, a box's click leaves each side with whoever
// had it, and Begin takes the side shown.
TEST_F(BeginBattleDialog, ASideStaysWithWhoeverHadItWhateverTheBoxes) {
    addBattle("Hastings1066.yrk");
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The standard fixes the numbers mt19937 yields for a seed, so a failing seed and step can
        // be repeated exactly.
        std::mt19937 random(seed);
        open();
        QAbstractButton* const controls[] = {dialog->CmpSideA, dialog->CmpSideB,
                                             dialog->CmpNone,  dialog->CmpBoth,
                                             dialog->PBEMBox,  dialog->NetworkHostBox};
        for (int step = 0; step < 30; ++step) {
            // The pick may be a disabled button, whose click() does nothing; the checks below must
            // hold then as well.
            QAbstractButton* control = controls[random() % std::size(controls)];
            // Taken before the click, since afterwards the caption and the buttons may both have
            // changed.
            const int before = PlayerSideShown(*dialog);
            control->click();
            const std::string what =
                std::to_string(step) + " " + control->objectName().toStdString();
            const bool boxTicked =
                dialog->PBEMBox->isChecked() || dialog->NetworkHostBox->isChecked();
            ASSERT_EQ(dialog->GroupBox3->title().toStdString(),
                      boxTicked ? "You are" : "Computer Is")
                << what;
            if (boxTicked) {
                ASSERT_FALSE(dialog->CmpNone->isEnabled() || dialog->CmpNone->isChecked()) << what;
                ASSERT_FALSE(dialog->CmpBoth->isEnabled() || dialog->CmpBoth->isChecked()) << what;
            }
            const bool box = control == dialog->PBEMBox || control == dialog->NetworkHostBox;
            // Only a single side can be preserved. When the person had both sides or none, the box
            // has to choose one, and that choice is not checked here.
            if (box && (before == 1 || before == 2)) {
                ASSERT_EQ(PlayerSideShown(*dialog), before) << what;
            }
            ASSERT_NE(PlayerSideShown(*dialog), -2) << what;
        }
        const int shown = PlayerSideShown(*dialog);
        const bool pbem = dialog->PBEMBox->isChecked();
        const bool host = dialog->NetworkHostBox->isChecked();
        dialog->BeginGme->click();
        if (pbem) {
            EXPECT_EQ(yrk::gameSettings.pbemFirstSide, shown);
        } else if (host) {
            EXPECT_EQ(yrk::netPlay.ownSide, shown);
        } else {
            // Turns the person's side into the computer's: 0 gives 3 (no computer side), -1 gives
            // 4 (both), 1 gives 2 and 2 gives 1.
            EXPECT_EQ(yrk::gameSettings.ComputerSides, shown == 0    ? 3
                                                       : shown == -1 ? 4
                                                                     : 3 - shown);
        }
        // Removes the network state a hosted Begin leaves behind, so the next seed starts without
        // a session. The boxes and side buttons carry over.
        yrk::netPlay = yrk::net_play_struct();
    }
}

// PBEM and Network Host stay ticked after the game they began; the dialog shows on opening the
// side Begin will take from them, and Begin takes it.
TEST_F(BeginBattleDialog, ABoxKeptFromTheLastGameShowsTheSideBeginTakes) {
    addBattle("Hastings1066.yrk");
    const struct {
        const char* after;
        // A member pointer, so the table can name a box without needing the dialog object.
        QCheckBox* TNewGame::*box;
        int battleState;
        int computerSides;
        int sideShown;
    } cases[] = {
        {"a PBEM battle suspended", &TNewGame::PBEMBox, -1, 3, 2},
        {"a hosted game over", &TNewGame::NetworkHostBox, 0, 3, 2},
        {"a battle against the computer on the East loaded", &TNewGame::PBEMBox, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        yrk::gameSettings.BattleState = 0;
        open();
        QCheckBox* box = dialog->*c.box;
        // The box may still be ticked from an earlier round, and a click would then untick it.
        if (!box->isChecked()) {
            box->click();
        }
        dialog->CmpSideB->click();
        dialog->BeginGme->click();
        // Stands in for what happened between the two showings: any network session is over and a
        // battle in the case's state is in gameSettings.
        yrk::netPlay.NetState = 0;
        yrk::gameSettings.BattleState = c.battleState;
        yrk::gameSettings.ComputerSides = c.computerSides;

        open();
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(dialog->GroupBox3->title().toStdString(), "You are");
        EXPECT_FALSE(dialog->CmpNone->isChecked() || dialog->CmpNone->isEnabled());
        EXPECT_EQ(PlayerSideShown(*dialog), c.sideShown);
        dialog->BeginGme->click();
        EXPECT_EQ(
            c.box == &TNewGame::PBEMBox ? yrk::gameSettings.pbemFirstSide : yrk::netPlay.ownSide,
            c.sideShown);
    }
}

TEST_F(BeginBattleDialog, PbemMakesTheChosenSideMoveFirst) {
    addBattle("Hastings1066.yrk");
    open();
    dialog->PBEMBox->click();
    // With the box ticked the button names the person's side, so this makes the East move first
    // and gives the computer nothing.
    dialog->CmpSideB->click();
    dialog->BeginGme->click();
    EXPECT_EQ(yrk::gameSettings.pbemGame, 1);
    EXPECT_EQ(yrk::gameSettings.pbemFirstSide, 2);
    EXPECT_EQ(yrk::gameSettings.ComputerSides, 3);
}

TEST_F(BeginBattleDialog, BothUnchecksPbemAndHost) {
    addBattle("Hastings1066.yrk");
    open();
    // Each box is ticked and unticked again, because Both is disabled while either is on and its
    // click would do nothing.
    dialog->NetworkHostBox->click();
    dialog->NetworkHostBox->click();
    dialog->PBEMBox->click();
    dialog->PBEMBox->click();
    dialog->CmpBoth->click();
    EXPECT_TRUE(dialog->CmpBoth->isChecked());
    EXPECT_EQ(yrk::gameSettings.ComputerSides, 0) << "stored only by Begin";
    EXPECT_FALSE(dialog->PBEMBox->isChecked());
    EXPECT_FALSE(dialog->NetworkHostBox->isChecked());
}

TEST_F(BeginBattleDialog, BreakingPointArrowsStayWithin1And70) {
    addBattle("Hastings1066.yrk", {.westBreak = 80, .eastBreak = 2});
    open();
    EXPECT_EQ(dialog->WPrcnt->text().toStdString(), "70") << "the header's 80 is kept to 70";
    dialog->udSrndrW->press(platform::UpDownButton::Next);
    EXPECT_EQ(dialog->WPrcnt->text().toStdString(), "70") << "up does not move a value above 70";
    dialog->udSrndrW->press(platform::UpDownButton::Prev);
    EXPECT_EQ(dialog->WPrcnt->text().toStdString(), "69");
    // Three presses from 2 give 1, 1 and 1, so the arrow stops at 1 and does not reach 0.
    for (int i = 0; i < 3; ++i) {
        dialog->udSrndrE->press(platform::UpDownButton::Prev);
    }
    EXPECT_EQ(dialog->EPrcnt->text().toStdString(), "1");
    // The number the dialog holds must follow its label, here after the step from 70 to 69.
    EXPECT_EQ(dialog->westBreakPoint, 69);
}

TEST_F(BeginBattleDialog, HeaderBreakingPointsAreKeptWithinZeroAnd70) {
    struct Case {
        int stored;
        const char* shown;
    };
    // A negative value stands for 30, anything above 70 becomes 70, and 0 is kept, although the
    // arrows cannot go that low.
    const Case cases[] = {{-1, "30"}, {-256, "30"}, {0, "0"}, {70, "70"}, {71, "70"}, {300, "70"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The same file is rewritten each round, so the dialog has to read the header again on
        // opening and not reuse the last one.
        addBattle("Hastings1066.yrk", {.westBreak = c.stored, .eastBreak = c.stored});
        open();
        EXPECT_EQ(dialog->WPrcnt->text().toStdString(), c.shown);
        EXPECT_EQ(dialog->EPrcnt->text().toStdString(), c.shown);
        dialog->CancelGme->click();
    }
}

TEST_F(BeginBattleDialog, CancelRestoresTheSelectionAndKeepsTheComputerSides) {
    addBattle("Hastings1066.yrk", {.name = "Hastings"});
    addBattle("Crecy1346.yrk", {.name = "Crecy"});
    yrk::gameSettings.ComputerSides = 3;
    open();
    dialog->btlLst->setCurrentRow(1);
    // Unlike the options, the selection reaches its global at once, so Cancel has to put the old
    // row back.
    EXPECT_EQ(yrk::selectedBattleIndex, 1);
    dialog->CmpSideA->click();
    dialog->CancelGme->click();
    // Cancel ends with 2 and Begin with 1, so callers must not test for Qt's usual Rejected, which
    // is 0.
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_EQ(yrk::selectedBattleIndex, 0);
    EXPECT_EQ(yrk::gameSettings.ComputerSides, 3) << "only Begin changes the battle";
    for (QRadioButton* button : {dialog->CmpNone, dialog->CmpBoth, dialog->CmpSideB}) {
        // Set again for each button, so a change made by one round cannot hide in the next.
        yrk::gameSettings.ComputerSides = 1;
        open();
        button->click();
        dialog->CancelGme->click();
        EXPECT_EQ(yrk::gameSettings.ComputerSides, 1) << button->objectName().toStdString();
    }
    EXPECT_TRUE(yrk::scenarioFileName.empty());
}

TEST_F(BeginBattleDialog, DuringABattleShowsItsOptionsButTheScenariosOwnWeatherAndPoints) {
    addBattle("Hastings1066.yrk", {.weather = 5, .westBreak = 33});
    addBattle("Crecy1346.yrk");
    yrk::gameSettings.BattleState = 1;
    yrk::gameSettings.ComputerSides = 2;
    yrk::gameSettings.AIStyle = 3;
    yrk::gameSettings.fogOfWar = 0;
    // Differs from the 5 in the Hastings header, so the weather check below can tell which of the
    // two the dialog used.
    yrk::gameSettings.weather = 0;
    yrk::selectedBattleIndex = 1;
    open();
    EXPECT_EQ(dialog->btlLst->currentRow(), 1) << "the selection survives a running battle";
    // Choosing another battle reloads weather and breaking points from its header, while the
    // sides, computer style and fog must stay those of the running battle.
    dialog->btlLst->setCurrentRow(0);
    EXPECT_TRUE(dialog->CmpSideB->isChecked());
    EXPECT_TRUE(dialog->AIDef->isChecked());
    EXPECT_TRUE(dialog->FogOff->isChecked());
    EXPECT_EQ(dialog->WthrGrp->currentIndex(), 5);
    EXPECT_EQ(dialog->WPrcnt->text().toStdString(), "33");
}

// After a load the dialog's first showing falls in a running battle; later ones follow the battle.
TEST_F(BeginBattleDialog, DuringABattleShowsItsVisibilityEveryTime) {
    addBattle("Hastings1066.yrk");
    yrk::gameSettings.BattleState = 1;
    yrk::gameSettings.ComputerSides = 2;
    // Goes from on to off and back, so a dialog that read the setting only at its first showing
    // would fail in the second round.
    for (const int always : {1, 0, 1}) {
        SCOPED_TRACE(always);
        yrk::gameSettings.visibilityAlways = always;
        open();
        EXPECT_EQ(dialog->S2A->isChecked(), always == 1);
        EXPECT_EQ(dialog->S2D->isChecked(), always == 0);
        dialog->CancelGme->click();
    }
    // The last round left the setting at 1, so the dialog opens with that choice and Begin must
    // write the same value back.
    open();
    dialog->BeginGme->click();
    EXPECT_EQ(yrk::gameSettings.visibilityAlways, 1) << "Begin keeps the choice shown";
}

// The scenarios folder gets no battle here, so Begin has nothing to start and must leave the
// dialog open for the player.
TEST_F(BeginBattleDialog, BeginWithNoBattleListedStaysOpenAndStoresNothing) {
    open();
    EXPECT_EQ(dialog->btlLst->count(), 0);
    yrk::gameSettings.ComputerSides = 3;
    dialog->CmpBoth->click();
    dialog->BeginGme->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(yrk::scenarioFileName.empty());
    // Begin sets this entry to 1 when it goes through, so the 0 shows that it stopped before
    // storing.
    EXPECT_EQ(yrk::gameSettings.reservedBlock[1], 0);
    dialog->CancelGme->click();
}

TEST_F(BeginBattleDialog, AnUnreadableScenarioWarnsAndKeepsThePreview) {
    addBattle("Hastings1066.yrk", {.name = "Hastings"});
    // The file ends after two bytes. The length is passed so that the string holds exactly these
    // two.
    folder.folder().write("scenarios/Crecy1346.yrk", std::string("\x01\x2e", 2));
    open();
    // Set up before the row changes, because the warning is modal and would otherwise hold up the
    // test with nobody to close it.
    support::ModalScript script;
    script.click("");
    dialog->btlLst->setCurrentRow(1);
    EXPECT_EQ(script.texts, std::vector<std::string>{"Could not open battle file."});
    EXPECT_EQ(dialog->CmpSideA->text().toStdString(), "Saxons");
    EXPECT_EQ(listed()[1], "") << "a name cut short reads as empty";
}

TEST_F(BeginBattleDialog, AScenarioBeyondTheLargestIsNotReadForItsPreview) {
    addBattle("Hastings1066.yrk", {.name = "Hastings"});
    const std::string path = folder.folder().file("scenarios/Hastings1066.yrk");
    yrk::BattlePreview preview;
    // Reading it once at its normal size shows that the path and header are good, so the refusal
    // below can only come from the size.
    ASSERT_TRUE(yrk::ReadBattlePreview(path, preview));
    // 16 << 20 is 16,777,216 bytes, and one more puts the file just over the limit. Growing a file
    // adds zeros at its end, so the header itself stays intact.
    std::filesystem::resize_file(path, (std::uintmax_t{16} << 20) + 1);
    EXPECT_FALSE(yrk::ReadBattlePreview(path, preview));
}

TEST_F(BeginBattleDialog, CloseNewGameOkEndsWithBeginsResultAndStoresNothing) {
    addBattle("Hastings1066.yrk");
    open();
    // Closes the dialog with the same result as Begin but without its storing, so result 1 alone
    // does not prove that a scenario was chosen.
    main->CloseNewGameOk();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_TRUE(yrk::scenarioFileName.empty());
}

}  // namespace
