/*
 * Drives the editor's main window through its menu actions and buttons and checks what happens to
 * battle files: opening, saving, the recent list, map export and the mark for unsaved changes.
 * Results are read from the cwr globals, from widget state and from the bytes on disk. File
 * dialogs take their answers from the fixture's queue and modal windows from a ModalAnswers
 * object, and both must be filled before the command runs, because the dialogs come up while
 * trigger(), click() or close() is still running. The last fixture also runs the game's own load
 * and save on the file the editor holds open, to check which saved games still match the battle.
 */
#include "editor_window/battle_settings.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/map_view.h"
#include "editor_window/message_box.h"
#include "editor_window/recent_battles.h"
#include "editor_window/unit_editor.h"
#include "battle/files/saved_game.h"
#include "battle/files/saved_game_format.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/game_state.h"
#include "platform/core/paths.h"
#include "platform/qt/app_style.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/qt/picture_output.h"
#include "tests/support/scenario/scripted_file_dialogs.h"
#include "tests/support/qt/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using BattleFiles = support::EditorOnScratchFolder;

using support::ashford;
using support::harrow;

using support::FileBytes;

// The bytes of a recent list file holding the paths.
std::vector<std::uint8_t> ListBytes(const std::vector<std::string>& paths) {
    // The layout is one count byte, then the characters of each path with a zero byte after them:
    // the paths "a" and "b" give 2, 'a', 0, 'b', 0. The count is cast to one byte, so a helper
    // call must stay below 256 paths.
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(paths.size())};
    for (const std::string& path : paths) {
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    return bytes;
}

// Hidden items are skipped, so the result has the length and order of the menu as the user sees
// it. The text is the action's own, in which an ampersand of the path stands doubled.
std::vector<std::string> VisibleRecentCaptions(cwr::TMainForm& form) {
    std::vector<std::string> captions;
    for (QAction* item : form.recentItems) {
        if (item->isVisible()) {
            captions.push_back(item->text().toStdString());
        }
    }
    return captions;
}

class BattleFilesTest : public BattleFiles {
protected:
    // Tests remove, copy and save over the files named here, so the program folder must lie in the
    // fixture's scratch folder while they run.
    std::string scenario(const std::string& name) const {
        return platform::ProgramPath("scenarios/" + name);
    }
    // The same list file serves both directions: tests read what the window wrote to it, or write
    // it themselves and have the window load it.
    std::string listPath() const { return m_scratch.file("yaBattles.lst"); }

    // "Open Battle" with the dialog answering path.
    void openThroughDialog(const std::string& path) {
        // The answer goes in first, because the action asks for its path before trigger() returns.
        dialogs.answers.push_back(path);
        m_form->mmOpnBtl->trigger();
    }

    // An edit of the open battle: Save would write other bytes than its file holds.
    void editBattle() {
        // Replaces the last history line, so the open battle must have at least one.
        cwr::SetHistoryLine(cwr::historyLineCount - 1, "An edit not yet saved.");
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(m_form->BattleModified(), 1);
    }

    // Paths to hand out wait in answers, with an empty string standing for Cancel; shown records
    // the title, folder and filter of the dialogs that came up.
    support::ScriptedFileDialogs dialogs;
};

// One open has to reach five places together: the battle globals, the window title, the Save item,
// the list file and the recent menu.
TEST_F(BattleFilesTest, OpenBattleOpensTheChosenFileAndPutsItAtTheHeadOfTheRecentList) {
    openThroughDialog(scenario(ashford));
    // Stops the test here if no dialog came up, since the next lines index the first one.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Open Battle File");
    EXPECT_EQ(dialogs.shown[0].folder, platform::ProgramPath("scenarios"));
    EXPECT_EQ(dialogs.shown[0].filter, "Yarrowick Scenarios|*.yrk|Zidezezo 2 Scenarios|*.r2s");
    EXPECT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    EXPECT_EQ(m_form->windowTitle().toStdString(), "Campwright Yarrowick: " + cwr::battleName);
    EXPECT_TRUE(m_form->mmSavBtl->isEnabled());
    EXPECT_EQ(FileBytes(listPath()), ListBytes({scenario(ashford)}));
    EXPECT_EQ(VisibleRecentCaptions(*m_form), std::vector<std::string>{scenario(ashford)});
}

// Six files are added to a list that holds five, so the run covers a repeated path, the full list
// and the entry that falls off its end.
TEST_F(BattleFilesTest, TheRecentListKeepsOneEntryPerPathAndTheFiveMostRecent) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 6; ++i) {
        std::string path = m_scratch.file("battle" + std::to_string(i) + ".yrk");
        // The files have to exist, as the menu leaves out entries whose file is gone. One byte of
        // content will do, because adding a path does not open the battle.
        m_scratch.write("battle" + std::to_string(i) + ".yrk", std::vector<std::uint8_t>{1});
        paths.push_back(path);
    }
    m_form->AddRecentBattle(paths[0]);
    // The second addition of the same path must leave the count byte at 1.
    m_form->AddRecentBattle(paths[0]);
    EXPECT_EQ(FileBytes(listPath()), ListBytes({paths[0]}));
    // The first round finds paths[0] already listed. The other five each go to the head, which
    // makes six entries for five places, so paths[0], by then the last, drops out and the order is
    // 6, 5, 4, 3, 2.
    for (const std::string& path : paths) {
        m_form->AddRecentBattle(path);
    }
    std::vector<std::string> expected{paths[5], paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(FileBytes(listPath()), ListBytes(expected));
    EXPECT_EQ(VisibleRecentCaptions(*m_form), expected);
    // A listed path stays where it is.
    m_form->AddRecentBattle(paths[3]);
    EXPECT_EQ(FileBytes(listPath()), ListBytes(expected));
}

TEST_F(BattleFilesTest, ARecentBattleBeyondAsciiIsNamedAsTheFileSystemSpellsIt) {
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows
    // it, and the c of "cke" is one.
    const std::string name =
        "S\xC3\xA4len & Br\xC3\xBC"
        "cke.yrk";  // UTF-8
    m_scratch.write(name, std::vector<std::uint8_t>{1});
    m_form->AddRecentBattle(m_scratch.file(name));
    ASSERT_TRUE(m_form->recentItems[0]->isVisible());
    // Qt reads a single ampersand in an action's text as the mark of a shortcut key, so the menu
    // needs it doubled to show one. The list file keeps the single ampersand.
    EXPECT_EQ(m_form->recentItems[0]->text(),
              QString::fromUtf8(m_scratch.file(name)).replace('&', "&&"));
    EXPECT_EQ(FileBytes(listPath()), ListBytes({m_scratch.file(name)})) << "kept byte for byte";
}

TEST_F(BattleFilesTest,
       ABattleWhoseFileVanishedLeavesTheMenuButStaysInTheFileUntilTheNextAddition) {
    m_scratch.write("gone.yrk", std::vector<std::uint8_t>{1});
    m_scratch.write("kept.yrk", std::vector<std::uint8_t>{1});
    m_scratch.write("new.yrk", std::vector<std::uint8_t>{1});
    // The list is written by hand with both paths, so the file's content does not depend on an
    // earlier addition.
    std::vector<std::uint8_t> list =
        ListBytes({m_scratch.file("gone.yrk"), m_scratch.file("kept.yrk")});
    m_scratch.write("yaBattles.lst", list);
    fs::remove(m_scratch.file("gone.yrk"));
    // Loading drops the vanished path from the menu but does not write the file back, so the file
    // still holds two entries.
    m_form->LoadEditorRecentList();
    EXPECT_EQ(VisibleRecentCaptions(*m_form), std::vector<std::string>{m_scratch.file("kept.yrk")});
    EXPECT_EQ(FileBytes(listPath()), list);
    // The addition writes the list as it was loaded, without gone.yrk, and with the new path in
    // front; only now does the vanished entry leave the file.
    m_form->AddRecentBattle(m_scratch.file("new.yrk"));
    EXPECT_EQ(FileBytes(listPath()),
              ListBytes({m_scratch.file("new.yrk"), m_scratch.file("kept.yrk")}));
}

// The count byte is not to be taken at its word: loading stops at the end of the bytes and at five
// entries, whichever comes first.
TEST_F(BattleFilesTest, ARecentListFileCutShortOrOverfullGivesTheEntriesItHolds) {
    m_scratch.write("a.yrk", std::vector<std::uint8_t>{1});
    std::string a = m_scratch.file("a.yrk");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> listed;
    };
    std::vector<std::uint8_t> cut = ListBytes({a, a});
    // Three bytes off the end take the closing zero and the last two characters of the second
    // path. The count still says 2, but just one entry is whole, and the half entry must not be
    // listed.
    cut.resize(cut.size() - 3);
    std::vector<std::uint8_t> overfull = ListBytes({a, a, a, a, a, a, a});
    // Seven entries follow a count of 200, and the first five are taken. They are all the same
    // path, which shows that loading does not remove duplicates as adding does.
    overfull[0] = 200;
    // The entry of 300 characters is passed over whole, up to its zero byte, so that reading goes
    // on correctly at the entry after it.
    std::vector<std::uint8_t> tooLong = ListBytes({std::string(300, 'x'), a});
    for (const Case& c : {Case{"empty file", {}, {}}, Case{"count 0", {0}, {}},
                          Case{"cut inside an entry", cut, {a}},
                          Case{"count beyond five", overfull, {a, a, a, a, a}},
                          Case{"path too long for a slot", tooLong, {a}}}) {
        m_scratch.write("yaBattles.lst", c.bytes);
        m_form->LoadEditorRecentList();
        EXPECT_EQ(cwr::editorRecentList, c.listed) << c.what;
        // The file a.yrk exists, so nothing is hidden here and the menu must show as many items as
        // the list has entries.
        EXPECT_EQ(VisibleRecentCaptions(*m_form).size(), c.listed.size()) << c.what;
    }
}

// New, Open and Close share one save prompt. Answer 2 is its Cancel, and the command must end
// there with the battle, its path and its unsaved state untouched.
TEST_F(BattleFilesTest, CancelInTheSavePromptStopsNewOpenAndClose) {
    openThroughDialog(scenario(ashford));
    editBattle();
    support::ModalAnswers answers;
    answers.answerMessageBox(2);
    m_form->mmNewBtl->trigger();
    answers.answerMessageBox(2);
    m_form->mmOpnBtl->trigger();
    // Closing the window asks the same question, and close() returns false when the window stays
    // open.
    answers.answerMessageBox(2);
    EXPECT_FALSE(m_form->close());
    ASSERT_EQ(answers.seen.size(), 3u);
    for (const auto& seen : answers.seen) {
        EXPECT_EQ(seen.caption, "Save Changes?");
        EXPECT_EQ(seen.message, "Save changes to this battle?");
    }
    // The one file dialog is that of the opening at the start of the test: the cancelled Open
    // never got as far as asking for a file.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::scenarioModified, 1);
    // A refused close must not leave the window marked as closing.
    EXPECT_EQ(cwr::windowClosing, 0);
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
}

TEST_F(BattleFilesTest, NoInTheSavePromptGoesOnWithoutSaving) {
    openThroughDialog(scenario(ashford));
    // The bytes are taken before the edit, to compare with the file once the battle has been left.
    std::vector<std::uint8_t> before = FileBytes(scenario(ashford));
    editBattle();
    support::ModalAnswers answers;
    // Answer 7 is the prompt's No: the edit is dropped and the command goes on.
    answers.answerMessageBox(7);
    openThroughDialog(scenario(harrow));
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(cwr::scenarioPath, scenario(harrow));
    EXPECT_EQ(FileBytes(scenario(ashford)), before);
}

TEST_F(BattleFilesTest, YesInTheSavePromptSavesANamedBattleUnderItsName) {
    openThroughDialog(scenario(ashford));
    // The file is removed once the battle is open, so finding it again afterwards proves that the
    // prompt's Yes wrote it.
    fs::remove(scenario(ashford));
    editBattle();
    support::ModalAnswers answers;
    // Answer 1 is the prompt's Yes.
    answers.answerMessageBox(1);
    openThroughDialog(scenario(harrow));
    EXPECT_TRUE(fs::exists(scenario(ashford)));
    EXPECT_EQ(cwr::scenarioPath, scenario(harrow));
    // The flag now speaks for the newly opened battle, which has no changes.
    EXPECT_EQ(cwr::scenarioModified, 0);
}

TEST_F(BattleFilesTest, ASaveThatDoesNotHappenFromThePromptStopsTheCommand) {
    openThroughDialog(scenario(ashford));
    // The two flags steer the path through the code: modified brings up the prompt, and untitled
    // sends its Yes to the Save As dialog instead of writing straight to the file.
    cwr::scenarioModified = 1;
    cwr::scenarioUntitled = 1;
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    // The Save As dialog is cancelled: the changes are kept and the battle stays open.
    dialogs.answers.push_back("");
    m_form->mmOpnBtl->trigger();
    // Two dialogs, the first opening and Save As. A third would mean that Open went on after the
    // save was cancelled.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "Save Battle File");
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    EXPECT_EQ(cwr::scenarioModified, 1);
    EXPECT_EQ(cwr::battleActive, 1);
}

TEST_F(BattleFilesTest, ReopenAsksBeforeReplacingAModifiedBattleAndKeepsTheList) {
    // Opened in this order, the Ashford battle heads the recent list and the Harrow battle stands
    // second, as item 1 of the menu.
    openThroughDialog(scenario(harrow));
    openThroughDialog(scenario(ashford));
    std::vector<std::uint8_t> list = FileBytes(listPath());
    editBattle();
    support::ModalAnswers answers;
    answers.answerMessageBox(7);
    // A recent item opens its path without a file dialog but goes through the same save prompt; 7
    // answers No.
    m_form->recentItems[1]->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].caption, "Save Changes?");
    EXPECT_EQ(cwr::scenarioPath, scenario(harrow));
    EXPECT_EQ(cwr::battleActive, 1);
    // The reopened path was already listed, so the order in the file does not change.
    EXPECT_EQ(FileBytes(listPath()), list);
}

// A group with units but no leader plays in the game: the save goes ahead and says so.
TEST_F(BattleFilesTest, SavingABattleWithAGroupWithoutALeaderSavesAndNamesTheGroup) {
    // The battle is opened from a copy, so the saves below leave the sample's own file alone.
    fs::copy_file(scenario(ashford), m_scratch.file("scenarios/Leaderless.yrk"));
    openThroughDialog(m_scratch.file("scenarios/Leaderless.yrk"));
    ASSERT_EQ(cwr::battleActive, 1);
    {
        // No answers are queued: this save must finish without a message. The block ends this
        // object before the next one is set up.
        support::ModalAnswers none;
        m_form->sbSavBtl->click();
        EXPECT_TRUE(none.seen.empty()) << "the sample's groups all have leaders";
    }
    const cwr::unit_struct* member = nullptr;
    for (cwr::unit_struct& u : cwr::unitList) {
        // A negative battleGroup means the unit belongs to no group. Any unit of side 2 in a group
        // will do, since its group is then known to have units.
        if (u.side == 2 && u.battleGroup >= 0) {
            member = &u;
            break;
        }
    }
    ASSERT_NE(member, nullptr);
    const int group = member->battleGroup;
    // The flag is cleared on every unit of the group, as a single remaining leader would keep the
    // warning away.
    for (cwr::unit_struct& u : cwr::unitList) {
        if (u.battleGroup == group) {
            u.isGroupLeader = 0;
        }
    }
    // The units were changed directly and not through a window command, so the flag is set by
    // hand.
    cwr::scenarioModified = 1;
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    m_form->sbSavBtl->click();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].caption, "Warning");
    // Sides count from 1 and factionName from 0, so side 2 is entry 1.
    EXPECT_EQ(answers.seen[0].message,
              "The battle is saved, but this battle group has no leader: " + cwr::factionName[1] +
                  " " + cwr::battleGroupList[static_cast<std::size_t>(group)].name + ".");
    EXPECT_EQ(cwr::scenarioModified, 0) << "saved all the same";
}

TEST_F(BattleFilesTest, ALegacyBattleIsSavedBesideItsFileInTheCurrentFormat) {
    // The copy has the sample's bytes and only the old extension, so it is the name that makes it
    // a legacy battle here.
    fs::copy_file(scenario(ashford), m_scratch.file("scenarios/Old Field.r2s"));
    openThroughDialog(m_scratch.file("scenarios/Old Field.r2s"));
    ASSERT_EQ(cwr::battleActive, 1);
    cwr::scenarioModified = 1;
    m_form->sbSavBtl->click();
    EXPECT_EQ(cwr::scenarioPath, m_scratch.file("scenarios/Old Field.yrk"));
    EXPECT_TRUE(fs::exists(m_scratch.file("scenarios/Old Field.yrk")));
    // The old file must come through the save byte for byte, since the battle went to a new file
    // beside it.
    EXPECT_EQ(FileBytes(m_scratch.file("scenarios/Old Field.r2s")), FileBytes(scenario(ashford)));
    EXPECT_EQ(cwr::scenarioModified, 0);
    // The save changed the battle's path, and the new path joins the list ahead of the one that
    // was opened.
    EXPECT_EQ(cwr::editorRecentList,
              (std::vector<std::string>{m_scratch.file("scenarios/Old Field.yrk"),
                                        m_scratch.file("scenarios/Old Field.r2s")}));
}

TEST_F(BattleFilesTest, ANewBattleCanBeSavedOnlyThroughSaveAsUntilItHasAName) {
    support::ModalAnswers answers;
    // OK is clicked from inside the dialog while trigger() waits for it. The cast is unchecked, so
    // the handler relies on the settings dialog being the one that comes up.
    answers.onDialog([](QDialog& d) { static_cast<cwr::TYrkNewBattle&>(d).OK->click(); });
    m_form->mmNewBtl->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].name, "TYrkNewBattle");
    // Mode 1 is the dialog for a new battle; Battle Settings on an open battle uses mode 2.
    EXPECT_EQ(cwr::battleDialogMode, 1);
    ASSERT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::scenarioModified, 1);
    EXPECT_EQ(cwr::scenarioUntitled, 1);
    // An untitled battle has no file to save to, so both Save controls stay off and Save As is the
    // one way on.
    EXPECT_FALSE(m_form->mmSavBtl->isEnabled());
    EXPECT_FALSE(m_form->sbSavBtl->isEnabled());
    EXPECT_TRUE(m_form->mmSavBtlAs->isEnabled());
    // The map has one record for each column of each row, so a map of 40 by 30 would need 1200.
    EXPECT_EQ(cwr::hexList.size(), static_cast<std::size_t>(cwr::mapColumns * cwr::mapRows));
    // The border is on the edge hexes.
    EXPECT_EQ(cwr::hexList[0].baseTerrain, 162);
    EXPECT_EQ(m_form->windowTitle().toStdString(),
              "Campwright Yarrowick: " + cwr::battleName + " *");

    // Giving the battle a path clears both flags at once and turns the Save controls on.
    std::string path = m_scratch.file("scenarios/Fresh.yrk");
    dialogs.answers.push_back(path);
    m_form->mmSavBtlAs->trigger();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(cwr::scenarioPath, path);
    EXPECT_EQ(cwr::scenarioUntitled, 0);
    EXPECT_EQ(cwr::scenarioModified, 0);
    EXPECT_TRUE(m_form->mmSavBtl->isEnabled());
    EXPECT_TRUE(m_form->sbSavBtl->isEnabled());
    // Save As does not touch the recent list.
    EXPECT_TRUE(cwr::editorRecentList.empty());
}

TEST_F(BattleFilesTest, ABattleSettingsDialogThatIsNotConfirmedCreatesNoBattle) {
    support::ModalAnswers answers;
    // The dialog is left without confirming, so the editor must stay in the empty state it started
    // in.
    answers.closeDialog(false);
    m_form->mmNewBtl->trigger();
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(cwr::battleActive, 0);
    EXPECT_TRUE(cwr::hexList.empty());
}

TEST_F(BattleFilesTest, AFailedOpenKeepsTheOpenBattleAndStillListsThePath) {
    openThroughDialog(scenario(ashford));
    // The name is kept from before the failed open, so the title check compares with the old
    // battle and not with whatever the globals hold afterwards.
    const std::string name = cwr::battleName;
    // Three bytes are too few for a battle, so reading fails and the warning comes up.
    m_scratch.write("scenarios/broken.yrk", std::vector<std::uint8_t>{0, 1, 2});
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    openThroughDialog(m_scratch.file("scenarios/broken.yrk"));
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].caption, "Warning");
    EXPECT_EQ(answers.seen[0].message, "Could not open scenario.");
    EXPECT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    EXPECT_EQ(m_form->windowTitle().toStdString(), "Campwright Yarrowick: " + name);
    EXPECT_TRUE(m_form->mmSavBtl->isEnabled());
    EXPECT_TRUE(m_form->MM_EdtBtl->isEnabled());
    // The path joins the list even though its battle could not be opened.
    EXPECT_EQ(cwr::editorRecentList.front(), m_scratch.file("scenarios/broken.yrk"));
}

TEST_F(BattleFilesTest, ExportMapImageWritesTheWholeMapNamedAfterTheBattle) {
    openThroughDialog(scenario(ashford));
    // Without the folder, the export has to create it, and no earlier picture can be mistaken for
    // the new one.
    fs::remove_all(m_scratch.file("scenarios/map images"));
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    m_form->MM_ExportMap->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].caption, "Export Map Image");
    EXPECT_EQ(answers.seen[0].message,
              "Map Image 'Ashford Crossing 1327' saved to the scenarios\\map images folder.");
    std::string picture = m_scratch.file("scenarios/map images/Ashford Crossing 1327.bmp");
    ASSERT_TRUE(fs::exists(picture));
    std::vector<std::uint8_t> bmp = FileBytes(picture);
    // The height field of a BMP header ends at byte 26, so the reads below stay inside the data.
    ASSERT_GE(bmp.size(), 26u);
    // Puts four bytes together with the lowest first: 128, 2, 0, 0 gives 128 + 2 * 256 = 640.
    auto le32 = [&](std::size_t at) {
        return static_cast<int>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    // A BMP holds its width at byte 18 and its height at byte 22. The picture covers the whole map
    // at the hex steps of entry 2, whatever the window shows.
    EXPECT_EQ(le32(18), cwr::mapColumns * cwr::hexStepX[2]);
    // The height is negative in a BMP whose rows run from the top down, so only its size is
    // compared.
    EXPECT_EQ(std::abs(le32(22)), cwr::mapRows * cwr::hexStepY[2]);
    EXPECT_EQ(cwr::exportingMapImage, 0);
}

TEST_F(BattleFilesTest, ExportOfAMapTooLargeToHoldSaysSoAndChangesNothing) {
    openThroughDialog(scenario(ashford));
    fs::remove_all(m_scratch.file("scenarios/map images"));
    const int columns = cwr::mapColumns;
    const int rows = cwr::mapRows;
    const int zoom = cwr::ZoomLevel;
    // Steps of 30000 pixels make the picture far too large: 40 columns would be 1,200,000 pixels
    // wide.
    cwr::hexStepX[2] = 30000;
    cwr::hexStepY[2] = 30000;
    QStringList reported;
    // Errors reported while this scope lives land in the list, where the wait below can see them.
    platform::ErrorReporterScope reporter([&reported](const QString& m) { reported.append(m); });
    // The export is started from the event loop, and the wait ends with the first report or after
    // 60 seconds.
    QTimer::singleShot(0, m_form, [this] { m_form->MM_ExportMap->trigger(); });
    support::RunEventsUntil([&] { return !reported.isEmpty(); }, std::chrono::seconds(60));
    const QString expected = QString("The map image of %1 x %2 pixels is too large to export.")
                                 .arg(columns * 30000LL)
                                 .arg(rows * 30000LL);
    EXPECT_EQ(reported, QStringList({expected}));
    EXPECT_FALSE(fs::exists(m_scratch.file("scenarios/map images/Ashford Crossing 1327.bmp")));
    // A refused export has to put back what it changed on the way: the exporting flag, the zoom
    // level and the menu item.
    EXPECT_EQ(cwr::exportingMapImage, 0);
    EXPECT_EQ(cwr::ZoomLevel, zoom);
    EXPECT_TRUE(m_form->MM_ExportMap->isEnabled());
}

TEST_F(BattleFilesTest, BattleSettingsRenamesTheSideItemsAfterTheFactions) {
    openThroughDialog(scenario(ashford));
    // The names are set directly, so the side items still carry the old ones until the confirmed
    // dialog renames them. Entry 0 is West, entry 1 East.
    cwr::factionName = {"Lions", "Ravens"};
    cwr::battleName = "Renamed";
    support::ModalAnswers answers;
    answers.closeDialog(true);
    m_form->SB_EdtBtl->click();
    EXPECT_EQ(cwr::battleDialogMode, 2);
    EXPECT_EQ(m_form->WestOB->text(), "Lions Order of Battle");
    EXPECT_EQ(m_form->WestBtlGrp->text(), "Lions Battle Group Settings");
    EXPECT_EQ(m_form->EastOB->text(), "Ravens Order of Battle");
    EXPECT_EQ(m_form->EastBtlGrp->text(), "Ravens Battle Group Settings");
    // Renamed: the battle has changes to save.
    EXPECT_EQ(m_form->windowTitle(), "Campwright Yarrowick: Renamed *");
}

}  // namespace

namespace {

using BattleFilesByHand = BattleFilesTest;

// The title carries a mark while the battle has changes that are not saved, whatever road made
// them, and Save and Save As say on the status line what they saved.
TEST_F(BattleFilesByHand, TheTitleMarksUnsavedChangesAndASaveSaysWhatItSaved) {
    // Stands for the whole test, so a message box from any step would be counted by the check at
    // the end.
    support::ModalAnswers answers;
    openThroughDialog(scenario(ashford));
    const std::string title = "Campwright Yarrowick: " + cwr::battleName;
    // Both helpers read the widget anew at each call, so one name serves before and after a
    // change.
    const auto shownTitle = [this] { return m_form->windowTitle().toStdString(); };
    const auto status = [this] { return m_form->InfLbl->text().toStdString(); };
    EXPECT_EQ(shownTitle(), title);

    // A command of the window: terrain placed where other terrain was (the variant placed is
    // drawn at random and may be what the hex holds).
    m_form->PlaceLv1Ter->trigger();
    bool placed = false;
    // Tries up to twenty hexes along a row until one takes a different terrain. Hexes are numbered
    // row by row, so the start lies three rows down and three columns in from the view's origin:
    // with 40 columns and an origin of 0 that is hex 123.
    for (int step = 0; step < 20 && !placed; ++step) {
        const int hex = cwr::ViewOrigin + 3 * cwr::mapColumns + 3 + step;
        const int before = cwr::hexList.at(static_cast<std::size_t>(hex)).baseTerrain;
        ASSERT_TRUE(support::ClickHex(*m_form, hex));
        placed = cwr::hexList.at(static_cast<std::size_t>(hex)).baseTerrain != before;
        if (!placed) {
            EXPECT_EQ(shownTitle(), title) << "a placement that changed nothing marks nothing";
        }
    }
    // Without a real change the checks of the mark below would have nothing to show.
    ASSERT_TRUE(placed);
    m_form->SB_CloseOp->click();
    EXPECT_EQ(shownTitle(), title + " *");
    m_form->sbSavBtl->click();
    // The status line gives the file name without its folder.
    EXPECT_EQ(status(), "Battle saved: " + ashford);
    EXPECT_EQ(shownTitle(), title);

    // A field of a tool window, typed.
    m_form->mmUnits->trigger();
    // The search does the clicking itself. It ends at the first unit whose hex takes the click,
    // and that click is what brings the unit into the AddUnit window.
    const auto inView = std::find_if(
        cwr::unitList.begin(), cwr::unitList.end(),
        [this](const cwr::unit_struct& u) { return support::ClickHex(*m_form, u.hexIndex); });
    ASSERT_NE(inView, cwr::unitList.end());
    ASSERT_TRUE(cwr::AddUnit->isVisible());
    EXPECT_EQ(shownTitle(), title) << "showing a unit changes nothing";
    QTest::keyClicks(cwr::AddUnit->SymName, "s");
    // Pending events are run before the title is read, so the mark has had its chance to appear.
    QApplication::processEvents();
    EXPECT_EQ(shownTitle(), title + " *");
    cwr::AddUnit->ExitBtn->click();
    // The path is given without an extension, and the status line below shows that the save adds
    // .yrk.
    dialogs.answers.push_back(m_scratch.file("scenarios/Ashford Copy"));
    m_form->mmSavBtlAs->trigger();
    EXPECT_EQ(status(), "Battle saved: Ashford Copy.yrk");
    EXPECT_EQ(shownTitle(), title);
    EXPECT_TRUE(support::SavePicture(
        m_form->Panel2->grab().toImage(),
        QString::fromStdString(support::EditorTestOutputFolder() + "battle_saved_status.png")));

    // A new battle has never been saved.
    answers.onDialog([](QDialog& d) { static_cast<cwr::TYrkNewBattle&>(d).OK->click(); });
    m_form->mmNewBtl->trigger();
    EXPECT_EQ(shownTitle(), "Campwright Yarrowick: " + cwr::battleName + " *");
    // The new battle's settings dialog is the single modal window expected in the whole test.
    EXPECT_EQ(answers.seen.size(), 1u) << answers.seen.front().message;
}

// An open that fails after the author answered its warning gives the battle back as it was,
// unmodified.
TEST_F(BattleFilesByHand, AnOpenThatFailsKeepsTheBattleUnmodified) {
    openThroughDialog(scenario(ashford));
    const std::string title = m_form->windowTitle().toStdString();
    // A battle file that reads whole but names a unit set there is not.
    const cwr::EditorBattle open = cwr::currentBattle;
    cwr::unitSetName = "Missing";
    cwr::scenarioPath = m_scratch.file("scenarios/Setless.yrk");
    // Calls the save directly, without the window, so no prompt, title or recent list is involved;
    // 1 means the file was written.
    ASSERT_EQ(cwr::SaveScenarioFile(), 1);
    cwr::currentBattle = open;
    // The path goes back as well, so the window and the globals agree again on which file is open.
    cwr::scenarioPath = scenario(ashford);
    support::ModalAnswers answers;
    // Two boxes come up, one after the other, and each needs its own handler. A mouse click on the
    // button closes them as a user would.
    for (int box = 0; box < 2; ++box) {
        answers.onDialog([](QDialog& warning) {
            QTest::mouseClick(static_cast<cwr::TYrkMsgBox&>(warning).yesbtn, Qt::LeftButton);
        });
    }
    openThroughDialog(m_scratch.file("scenarios/Setless.yrk"));
    QApplication::processEvents();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].message, "Yarrowick Unit Symbol Set Load Error");
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    // The failed open had already begun to load, so this checks that the old battle is back and
    // still matches its file.
    EXPECT_EQ(m_form->BattleModified(), 0);
    EXPECT_EQ(m_form->windowTitle().toStdString(), title);
}

}  // namespace

namespace {

// The game's saved games of a battle the editor opened: the game begins the battle from its file
// and saves it, while the editor goes on with the same file.
class SavedGamesOfAnEditedBattle : public BattleFilesTest {
protected:
    // The equipment tables and the folder for saved games are made ready before the battle opens,
    // since the saves and loads of each test build on them.
    SavedGamesOfAnEditedBattle() {
        support::EnsureEquipmentTables();
        platform::EnsureFolder(platform::ProgramPath("saved games"));
        openThroughDialog(scenario(ashford));
    }
    // The game keeps its battle in globals of its own, which are cleared here so they do not reach
    // the next test.
    ~SavedGamesOfAnEditedBattle() override { yrk::ClearBattleData(); }

    // The game begins the battle of the file and saves it; the saved game's path. An older
    // game writes no content stamp.
    std::string saveGame(const std::string& name, bool older = false) {
        // The game reads the same file the editor has open, as last saved; edits not yet saved do
        // not reach it.
        EXPECT_TRUE(yrk::LoadBattleScenario(scenario(ashford)));
        yrk::scenarioFileName = scenario(ashford);
        yrk::ActiveSide = 1;
        yrk::gameSettings.ComputerSides = 1;
        const std::string path = m_scratch.file("saved games/" + name);
        if (older) {
            // Writes the saved game's body through a writer of its own instead of SaveGameFile,
            // which leaves the content stamp out.
            scenario::BinaryWriter out;
            yrk::WriteSavedGame(out, yrk::savedGameStamp, ashford);
            EXPECT_TRUE(out.saveTo(path));
        } else {
            EXPECT_TRUE(yrk::SaveGameFile(path));
        }
        return path;
    }

    // Load Battle of the game on the saved game; true when it loaded without a warning.
    bool loadGame(const std::string& path) {
        // Warnings of an earlier load are cleared, so the checks and the result speak for this
        // load alone.
        game.warnings.clear();
        game.warningDialogs.clear();
        yrk::currentGamePath = path;
        const bool loaded = yrk::RestoreGameFile(yrk::savedGameUserFile);
        // The message is evaluated only when the check fails, and then the list has a first entry.
        EXPECT_TRUE(game.warnings.empty()) << game.warnings.front();
        // The two signs must agree: a load that succeeds shows no warning dialog, and one that is
        // refused shows one.
        EXPECT_EQ(loaded, game.warningDialogs.empty());
        return loaded && game.warningDialogs.empty();
    }

    // The author scrolls the map and saves the battle.
    void scrollAndSave() {
        const int origin = cwr::ViewOrigin;
        m_form->ScrollVert->setValue(m_form->ScrollVert->value() + 4);
        m_form->ScrollHorz->setValue(m_form->ScrollHorz->value() + 4);
        // If the scroll bars were already at their ends the view would not move, and the save
        // would prove nothing.
        ASSERT_NE(cwr::ViewOrigin, origin);
        m_form->sbSavBtl->click();
        ASSERT_EQ(cwr::scenarioModified, 0);
    }

    // Stands in for the game's window and records its warnings and warning dialogs, which loadGame
    // reads.
    support::RecordingWindow game;
};

// Saving a battle again writes the view the author left it at; the game's saved games of the
// battle still load then, those of the game before this one too, and a battle changed otherwise
// still refuses them.
TEST_F(SavedGamesOfAnEditedBattle, ABattleSavedAgainWithOnlyItsViewMovedKeepsItsSavedGames) {
    support::ModalAnswers answers;
    const std::string saved = saveGame("before.ygme");
    const std::string older = saveGame("older.ygme", true);
    EXPECT_TRUE(loadGame(older)) << "a game saved before content stamps loads its battle";
    const std::vector<std::uint8_t> before = FileBytes(scenario(ashford));
    scrollAndSave();
    // The file's bytes really changed, so a saved game that still loads cannot be matched on the
    // bytes of the whole file.
    ASSERT_NE(FileBytes(scenario(ashford)), before);
    EXPECT_TRUE(loadGame(saved));
    scrollAndSave();
    EXPECT_TRUE(loadGame(saved)) << "twice saved, the view moved again";
    // Two more saved games, with and without a stamp, made from the battle as it stands after the
    // scrolling. They too must be refused once the battle changes.
    const std::string again = saveGame("again.ygme");
    const std::string olderAgain = saveGame("older again.ygme", true);

    // One turn more: every saved game of the battle as it was is refused.
    answers.onDialog([](QDialog& d) {
        auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
        // One press of the arrow adds one turn, which the check after the dialog confirms before
        // the battle is saved.
        settings.TrnUpDn->press(platform::UpDownButton::Next);
        settings.OK->click();
    });
    const int turns = cwr::maxTurns;
    m_form->MM_EdtBtl->trigger();
    ASSERT_EQ(cwr::maxTurns, turns + 1);
    m_form->sbSavBtl->click();
    ASSERT_EQ(cwr::scenarioModified, 0);
    for (const std::string& path : {saved, again, olderAgain}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(loadGame(path));
        // loadGame clears the records first, so one dialog means one for this path.
        EXPECT_EQ(game.warningDialogs.size(), 1u);
    }
    EXPECT_EQ(answers.seen.size(), 1u)
        << "Battle Settings, and no message: " << answers.seen.back().message;
}

}  // namespace
