/*
 * Checks which commands of the main window are enabled, what their items are called, and what some
 * of them do. EnabledStates collects menu items and tool buttons by object name, and the tests
 * compare that map with the few names allowed to differ: those enabled while no battle is open, or
 * the one still disabled with a battle open. The remaining tests trigger items directly and read
 * the global flags, the item texts or the address passed to the shell.
 */
#include "platform/core/paths.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "scenario/editor_data.h"
#include "platform/qt/shell_open.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/core/temp_folder.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using EditorMenus = support::StartedEditor;

// True for an object that belongs to one of the forms the main window owns.
bool InOwnedForm(const QObject* object) {
    // Starts at the parent, so an object counts as owned only when a dialog stands somewhere above
    // it, at whatever depth.
    for (const QObject* p = object->parent(); p != nullptr; p = p->parent()) {
        if (qobject_cast<const QDialog*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

// Every menu item and tool button of the main window by name with its enabled state.
std::map<std::string, bool> EnabledStates(cwr::TMainForm& form) {
    std::map<std::string, bool> states;
    for (QAction* item : form.findChildren<QAction*>()) {
        // Hidden items (the unused recent-battle slots), the map popup, which only a click
        // on an open battle's map opens, and the items of the forms it owns are left out.
        if (!item->objectName().isEmpty() && !item->isSeparator() && item->isVisible() &&
            item->parent() != form.PopMap && !InOwnedForm(item)) {
            states[item->objectName().toStdString()] = item->isEnabled();
        }
    }
    // Buttons are taken from Panel1 alone and, unlike the menu items, are not filtered by
    // visibility. They share the map with the items, so a button and an item with the same name
    // would overwrite each other.
    for (QToolButton* button : form.Panel1->findChildren<QToolButton*>()) {
        states[button->objectName().toStdString()] = button->isEnabled();
    }
    return states;
}

// Holds menu items and tool buttons together, just as EnabledStates does. A name missing here is
// expected to be disabled, so a new command that works without a battle has to be added.
const std::set<std::string> enabledWhileIdle{
    "mmOpnBtl", "mmNewBtl",    "mmExit", "SymbolEditor1", "HelpIndex", "AboutFQXIIMapBuilder1",
    "sbOpnBtl", "SpeedButton3"};

TEST_F(EditorMenus, HelpOpensTheGuideLaidIntoTheProgramFolderWhateverTheWorkingFolder) {
    support::TempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    // Moves to an empty folder elsewhere, so a guide looked up relative to the working folder
    // would not be found.
    std::filesystem::current_path(elsewhere.path());
    std::vector<std::string> opened;
    {
        // While this scope lives, addresses to be opened come to the function instead of a real
        // viewer, and true reports success. The braces end it right after the trigger.
        platform::ShellOpenScope shell([&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        m_form->HelpIndex->trigger();
    }
    // Restored before the first ASSERT, which would leave the test early and keep later tests in
    // the temporary folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(opened.size(), 1u) << "the guide is in the program folder";
    const QUrl url(QString::fromStdString(opened[0]));
    ASSERT_TRUE(url.isLocalFile()) << opened[0];
    const std::filesystem::path guide = url.toLocalFile().toStdString();
    // canonical resolves links and relative parts, so two spellings of one file compare equal. It
    // throws if the file does not exist.
    EXPECT_EQ(std::filesystem::canonical(guide),
              std::filesystem::canonical(platform::ProgramFolder() + "Campwright Yarrowick.pdf"));
    std::ifstream in(guide, std::ios::binary);
    // A PDF begins with these five characters. If the read fails, the zero bytes remain and the
    // comparison fails too.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

TEST_F(EditorMenus, OnlyTheFileHelpAndSymbolEditorCommandsAreEnabledWithoutABattle) {
    for (const auto& [name, enabled] : EnabledStates(*m_form)) {
        EXPECT_EQ(enabled, enabledWhileIdle.count(name) == 1) << name;
    }
}

TEST_F(EditorMenus, AnOpenBattleEnablesItsCommandsAndNamesTheSideItemsAfterTheFactions) {
    openSample("Ashford Crossing 1327.yrk");
    const std::set<std::string> stillDisabled{"SB_CloseOp"};
    for (const auto& [name, enabled] : EnabledStates(*m_form)) {
        // The zoom buttons depend on the level the battle opened at, so they are checked
        // separately below: in only under level 2, out only above level 0.
        if (name == "ZoomIn" || name == "ZoomOut") {
            continue;
        }
        EXPECT_EQ(enabled, stillDisabled.count(name) == 0) << name;
    }
    EXPECT_EQ(m_form->ZoomIn->isEnabled(), cwr::ZoomLevel < 2);
    EXPECT_EQ(m_form->ZoomOut->isEnabled(), cwr::ZoomLevel > 0);
    EXPECT_EQ(m_form->windowTitle().toStdString(), "Campwright Yarrowick: " + cwr::battleName);
    // Faction 0 is the western side and faction 1 the eastern, in the order used for the item
    // texts.
    EXPECT_EQ(m_form->WestOB->text().toStdString(), cwr::factionName[0] + " Order of Battle");
    EXPECT_EQ(m_form->EastBtlGrp->text().toStdString(),
              cwr::factionName[1] + " Battle Group Settings");
    EXPECT_EQ(m_form->InfLbl->text(), "Battle Active.");
}

TEST_F(EditorMenus, AnUntitledBattleCannotBeSavedUnderItsName) {
    // Set before the battle is opened, because opening it decides which commands are enabled.
    // Saving under a new name has to stay possible.
    cwr::scenarioUntitled = 1;
    openSample("Ashford Crossing 1327.yrk");
    EXPECT_FALSE(m_form->mmSavBtl->isEnabled());
    EXPECT_FALSE(m_form->sbSavBtl->isEnabled());
    EXPECT_TRUE(m_form->mmSavBtlAs->isEnabled());
}

TEST_F(EditorMenus, DisablingTheBattleCommandsLeavesNoBattleCommandEnabled) {
    openSample("Ashford Crossing 1327.yrk");
    m_form->DisableBattleCommands();
    EXPECT_EQ(cwr::battleActive, 0);
    for (QAction* item :
         {m_form->MM_ReSizeMap, m_form->MM_ExportMap, m_form->MM_SwapTerSet, m_form->mmSavBtl,
          m_form->mmSavBtlAs, m_form->MM_EdtBtl, m_form->PlaceLv1Ter, m_form->mmUnits}) {
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_FALSE(m_form->ZoomIn->isEnabled());
    EXPECT_FALSE(m_form->ScrollHorz->isEnabled());
}

TEST_F(EditorMenus, DisplaySwitchesFlipAndRenameTheirItems) {
    openSample("Ashford Crossing 1327.yrk");
    struct Case {
        QAction* item;
        int* flag;
        const char* off;
        const char* on;
    };
    // The switches are expected to start at 1: the first trigger gives 0 and the off text, the
    // second brings both back. For the unit display, 0 means miniatures and 1 the board game
    // counters.
    for (const Case& c :
         {Case{m_form->PlaceNameTgl, &cwr::showMapText, "Map Text is: Off", "Map Text is: On"},
          Case{m_form->MapOverlay, &cwr::showMapGrid, "Map OverLay is: Off", "Map OverLay is: On"},
          Case{m_form->MB_ElvDsp, &cwr::showElevation, "Elevation Display is: Off",
               "Elevation Display is: On"},
          Case{m_form->MM_UnitDisplay, &cwr::unitDisplayStyle, "Unit Display: Miniatures",
               "Unit Display: Board Game"}}) {
        c.item->trigger();
        EXPECT_EQ(*c.flag, 0);
        EXPECT_EQ(c.item->text(), c.off);
        c.item->trigger();
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(c.item->text(), c.on);
    }
    // The loop left the grid on, so one click turns it off. The tool button has to change the same
    // flag as the menu item and rename that item as well.
    m_form->SB_Overlay->click();
    EXPECT_EQ(cwr::showMapGrid, 0);
    EXPECT_EQ(m_form->MapOverlay->text(), "Map OverLay is: Off");
}

}  // namespace
