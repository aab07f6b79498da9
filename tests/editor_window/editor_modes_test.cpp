/*
 * Drives the map editor's main form through menu actions, buttons and mouse presses on the map,
 * then checks the shared globals in cwr: the mode, the selected hex, the hex and unit lists, the
 * clipboard and the modified flag. The fixture opens a battle and clears a strip of hexes, click
 * turns a hex number into a press on the form, and unitOn puts a known unit under it. What a press
 * does depends on the mode left by the commands before it, so the order of steps within a test
 * matters. A unit's place is stored twice, in its own hexIndex and in the hex's unitIndex, and
 * tests that set up units by hand write both.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/map_view.h"
#include "editor_window/objective_editor.h"
#include "editor_window/structure_editor.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Ashford Crossing opened at zoom 1 from the top-left corner, without the elevation display, so
// that the middle of a hex's cell is that hex; eight hexes from row 2, column 2 are cleared of
// units and markers.
class EditorModes : public support::EditorOnScratchFolder {
protected:
    // The battle is opened first because the hex numbers depend on its mapColumns. Hexes are
    // numbered row by row, so row 2, column 2 is 2 * mapColumns + 2, which would be 42 on a map 20
    // columns wide.
    EditorModes() {
        openSample("Ashford Crossing 1327.yrk");
        cwr::showElevation = 0;
        cwr::ZoomLevel = 1;
        cwr::ViewOrigin = 0;
        m_form->AllocMap();
        m_form->SetBattleActiveText();
        first = 2 * cwr::mapColumns + 2;
        for (int hex = first; hex < first + 8; ++hex) {
            // The index is read from the hex on each pass and not collected beforehand, because
            // deleting a unit can renumber the ones that follow it in the list.
            int unit = cwr::hexList[hex].unitIndex;
            if (unit >= 0) {
                cwr::DeleteUnit(unit);
            }
            cwr::hexList[hex].reinforcementMarker = -1;
            cwr::hexList[hex].stakesSymbol = -1;
        }
        // Cleared last, so that a later value of 1 comes from the test's own actions and not from
        // this setup.
        cwr::scenarioModified = 0;
    }

    // HexToPixel gives the cell's corner, and half a step each way reaches its middle. The steps
    // are taken at index 1, so this helper is valid only while the zoom level is 1.
    void click(int hex, Qt::MouseButton button = Qt::LeftButton) {
        int x = 0;
        int y = 0;
        cwr::HexToPixel(hex, x, y);
        m_form->MapWinBrdrMouseDown(button, {}, x + cwr::hexStepX[1] / 2, y + cwr::hexStepY[1] / 2);
    }

    // Puts unit 0 alone on the hex.
    cwr::unit_struct& unitOn(int hex) {
        // The old hex is released before the new one is claimed, so the result is right even when
        // both are the same hex. A different unit already on the target would lose its hex entry,
        // so pass an empty hex. The reference points into the unit vector and must not be used
        // after units are added or removed.
        cwr::unit_struct& unit = cwr::unitList.at(0);
        cwr::hexList[unit.hexIndex].unitIndex = -1;
        unit.hexIndex = hex;
        cwr::hexList[hex].unitIndex = 0;
        return unit;
    }

    std::string status() const { return m_form->InfLbl->text().toStdString(); }
    cwr::TCWRTerrain* palette() const {
        return qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    }

    // Row 2, column 2.
    int first = 0;
};

TEST_F(EditorModes, EachModeCommandSetsItsModeAndPromptAndClearingLeavesIt) {
    // The strip cleared by the fixture covers columns 2 to 9, so on a map this wide it stays
    // within one row.
    ASSERT_GE(cwr::mapColumns, 20);
    struct Case {
        QAction* command;
        int mode;
        const char* prompt;
    };
    for (const Case& c :
         {Case{m_form->mmUnits, 5, "UNITS: Select Loc to Add/Edit Unit."},
          Case{m_form->MM_MapText, 4, "TEXT: Select loc to Add/Edit map text."},
          Case{m_form->MM_Structures, 6, "STRUCTURES: Select loc to Add/Edit structure."},
          Case{m_form->PlaceCaltrops1, 14, "CALTROPS: Select Loc to Add/Remove Caltrops."},
          Case{m_form->PlaceLv1Ter, 1, "TERRAIN: Select Loc for terrain placement."}}) {
        // A selection is planted before entering and again before leaving, so that -1 afterwards
        // shows that each step cleared it.
        cwr::selectedHex = first;
        c.command->trigger();
        EXPECT_EQ(cwr::editorMode, c.mode) << c.prompt;
        EXPECT_EQ(status(), c.prompt);
        EXPECT_EQ(cwr::selectedHex, -1) << c.prompt;
        EXPECT_TRUE(m_form->SB_CloseOp->isEnabled()) << c.prompt;
        cwr::selectedHex = first;
        // Qt ignores click() on a disabled button, so leaving the mode this way depends on the
        // command having enabled it.
        m_form->SB_CloseOp->click();
        EXPECT_EQ(cwr::editorMode, 0);
        EXPECT_EQ(cwr::selectedHex, -1);
        EXPECT_EQ(status(), "Battle Active.");
        EXPECT_FALSE(m_form->SB_CloseOp->isEnabled());
        EXPECT_FALSE(palette()->isVisible());
    }
}

TEST_F(EditorModes, ChoosingAModeTwiceLeavesItAndTheStatusLineSaysSo) {
    for (QAction* item : {m_form->MM_Structures, m_form->MM_MapText, m_form->MM_Objective}) {
        item->trigger();
        // Without this check the test would also pass if the first trigger did nothing at all.
        EXPECT_NE(status(), "Battle Active.");
        item->trigger();
        EXPECT_EQ(cwr::editorMode, 0);
        EXPECT_FALSE(m_form->SB_CloseOp->isEnabled());
        EXPECT_EQ(status(), "Battle Active.") << item->text().toStdString();
    }
}

TEST_F(EditorModes, TheObjectiveModeAsksForAHexAndItsWindowSaysToClickOne) {
    // The hint shows only while there are no objectives, so the list is emptied before the window
    // opens.
    cwr::objectiveList.clear();
    m_form->MM_Objective->trigger();
    EXPECT_EQ(cwr::editorMode, 7);
    EXPECT_EQ(status(), "Select Loc to Add/Edit Victory Objective.");
    auto* window = qobject_cast<cwr::TAddVHex*>(m_form->form("TAddVHex"));
    ASSERT_TRUE(window->isVisible());
    // isVisibleTo asks about the label relative to its window, so the answer does not depend on
    // whether the window itself is on screen.
    EXPECT_TRUE(window->lblHint->isVisibleTo(window));
    EXPECT_EQ(window->lblHint->text(), "Click a map hex to place the objective.");
    // This second trigger leaves the mode. The third one then enters it afresh with one objective
    // in the list, and the prompt stays the same while the hint goes.
    m_form->MM_Objective->trigger();
    cwr::objectiveList.push_back({first, "Ford", 0, 10});
    m_form->MM_Objective->trigger();
    EXPECT_EQ(status(), "Select Loc to Add/Edit Victory Objective.");
    EXPECT_FALSE(window->lblHint->isVisibleTo(window));
}

TEST_F(EditorModes, TheUnitsModeAnswersClicksAfterTheStatisticsTheSymbolEditorAndAZoom) {
    m_form->mmUnits->trigger();
    {
        support::ModalAnswers answers;
        // The answer is queued before the click because a modal dialog would otherwise hold the
        // test until somebody closed it.
        answers.closeDialog(true);
        m_form->SB_BtlStats->click();
    }
    m_form->SymbolEditor1->trigger();
    QDialog* symbolEditor = m_form->form("TYrkSymEditor");
    ASSERT_TRUE(symbolEditor->isVisible());
    // The symbol editor replaces mode 5 with its own value while it is open, so finding 5 again
    // further down shows that the units mode was restored.
    EXPECT_EQ(cwr::editorMode, 1001);
    symbolEditor->close();
    m_form->ZoomIn->click();
    EXPECT_EQ(status(), "UNITS: Select Loc to Add/Edit Unit.");
    EXPECT_EQ(cwr::editorMode, 5);
    int x = 0;
    int y = 0;
    // The hex is counted from ViewOrigin because zooming may have moved the view. The press is
    // worked out by hand with the steps at index 2, since the click helper uses those of zoom 1.
    const int hex = cwr::ViewOrigin + 2 * cwr::mapColumns + 2;
    cwr::HexToPixel(hex, x, y);
    m_form->MapWinBrdrMouseDown(Qt::LeftButton, {}, x + cwr::hexStepX[2] / 2,
                                y + cwr::hexStepY[2] / 2);
    EXPECT_TRUE(m_form->form("TAddUnit")->isVisible());
    EXPECT_EQ(cwr::unitEditHex, hex);
}

TEST_F(EditorModes, ClosingATextOrObjectiveOrStructureWindowLeavesItsModeAndSaysSo) {
    struct Case {
        QAction* mode;
        std::function<void()> close;
    };
    // The lambdas read the global window pointers when they are called, not when the table is
    // built, so they use whatever window is current after the mode was entered and the hex
    // clicked.
    const Case cases[] = {
        {m_form->MM_Objective, [] { cwr::AddVHex->Done->click(); }},
        {m_form->MM_MapText, [] { cwr::AddLocation->ExitBtn->click(); }},
        {m_form->MM_Structures, [] { cwr::AddBase->Exit->click(); }},
    };
    for (const Case& c : cases) {
        c.mode->trigger();
        click(first);
        c.close();
        EXPECT_EQ(cwr::editorMode, 0) << c.mode->text().toStdString();
        EXPECT_EQ(status(), "Battle Active.") << c.mode->text().toStdString();
    }
}

TEST_F(EditorModes, ALateUnitWithStakesMovesWithItsMarkersToAnEmptyHex) {
    cwr::unit_struct& unit = unitOn(first);
    // Turn 3 makes the unit late, which gives it a reinforcement marker, and missileProtection
    // gives it stakes. Both markers have to follow the unit and leave the old hex at -1.
    unit.activationTurn = 3;
    unit.missileProtection = 1;
    unit.side = 2;
    cwr::hexList[first].reinforcementMarker = 77;
    cwr::hexList[first].stakesSymbol = 5;
    click(first);
    EXPECT_EQ(cwr::selectedHex, first);
    // With no mode active, a click on an empty hex while a unit's hex is selected moves that unit
    // and takes the selection along.
    click(first + 1);
    EXPECT_EQ(unit.hexIndex, first + 1);
    EXPECT_EQ(cwr::hexList[first].unitIndex, -1);
    EXPECT_EQ(cwr::hexList[first].reinforcementMarker, -1);
    EXPECT_EQ(cwr::hexList[first].stakesSymbol, -1);
    EXPECT_EQ(cwr::hexList[first + 1].unitIndex, 0);
    // The marker is looked up by side and not carried over from the planted 77: side 2 takes entry
    // 6 here, and side 1 takes entry 5 in the paste test.
    EXPECT_EQ(cwr::hexList[first + 1].reinforcementMarker, cwr::MarkerSymbolTable[6]);
    // The stakes face by the half of the map: this hex is in the western half.
    EXPECT_EQ(cwr::hexList[first + 1].stakesSymbol, cwr::MarkerSymbolTable[10]);
    EXPECT_EQ(cwr::selectedHex, first + 1);
    EXPECT_EQ(cwr::scenarioModified, 1);
    // Row 2, third column from the right: 3 * 20 - 3 = 57 on a map 20 columns wide, which is
    // column 17. There the stakes use the symbol one above the western one.
    int east = 3 * cwr::mapColumns - 3;
    m_form->MoveUnitToHex(0, first + 1, east);
    EXPECT_EQ(cwr::hexList[east].stakesSymbol, cwr::MarkerSymbolTable[10] + 1);
}

TEST_F(EditorModes, AClickOnAUnitOrFromAnEmptyHexOnlyMovesTheSelection) {
    cwr::unit_struct& unit = unitOn(first);
    cwr::unit_struct& other = cwr::unitList.at(1);
    // Unit 1 is moved by hand in the same order as in unitOn: free the old hex, then set both
    // links to the new one.
    cwr::hexList[other.hexIndex].unitIndex = -1;
    other.hexIndex = first + 4;
    cwr::hexList[first + 4].unitIndex = 1;
    // The first pair of clicks goes from one empty hex to another, the second from a unit to
    // another unit. Neither may move anything, so the battle must still count as unmodified.
    click(first + 2);
    click(first + 3);
    EXPECT_EQ(cwr::selectedHex, first + 3);
    click(first);
    click(first + 4);
    EXPECT_EQ(cwr::selectedHex, first + 4);
    EXPECT_EQ(unit.hexIndex, first);
    EXPECT_EQ(other.hexIndex, first + 4);
    EXPECT_EQ(cwr::scenarioModified, 0);
    // Another mode selects without moving.
    m_form->MM_Structures->trigger();
    // Unit 0 and then an empty hex: the same pair of clicks would move the unit if no mode were
    // active.
    click(first);
    click(first + 6);
    EXPECT_EQ(unit.hexIndex, first);
    EXPECT_TRUE(m_form->form("TAddBase")->isVisible());
}

TEST_F(EditorModes, CaltropsToggleOnAndOffWithTheOnlyCaltropsSymbol) {
    m_form->PlaceCaltrops1->trigger();
    ASSERT_FALSE(cwr::caltropsSymbolList.empty());
    // With a single symbol left in the list, the one that gets placed is known in advance.
    cwr::caltropsSymbolList.resize(1);
    int caltrops = cwr::caltropsSymbolList[0];
    cwr::hexList[first].caltropsSymbol = -1;
    support::ScriptedRandom random(platform::RandomStream::Crt, {{1, 0}, {1, 0}});
    click(first);
    EXPECT_EQ(cwr::hexList[first].caltropsSymbol, caltrops);
    click(first);
    EXPECT_EQ(cwr::hexList[first].caltropsSymbol, -1) << "none, as the battle's file gives it back";
    EXPECT_EQ(cwr::scenarioModified, 1);
}

TEST_F(EditorModes, PastingOntoAReinforcementMarkerNeedsALateUnit) {
    support::RecordingEditorServices services;
    cwr::unit_struct& unit = unitOn(first);
    // The leader flag is set so that the end of the test can show it dropped from the pasted unit
    // but kept in the clipboard.
    unit.isGroupLeader = 1;
    unit.activationTurn = 1;
    unit.side = 1;
    m_form->CopyUnitAt(first);
    ASSERT_EQ(services.sounds.size(), 1u);
    EXPECT_NE(services.sounds[0].path.find("yrk011.wav"), std::string::npos);
    std::size_t units = cwr::unitList.size();
    // The marker makes this hex accept late units only. The copied unit arrives on turn 1, so the
    // paste is refused: the list keeps its size and a different sound is played.
    cwr::hexList[first + 1].reinforcementMarker = 90;
    m_form->PasteUnitAt(first + 1);
    EXPECT_EQ(cwr::unitList.size(), units);
    ASSERT_EQ(services.sounds.size(), 2u);
    EXPECT_NE(services.sounds[1].path.find("yrk005.wav"), std::string::npos);
    // A unit on the hex refuses the paste too.
    m_form->PasteUnitAt(first);
    EXPECT_EQ(cwr::unitList.size(), units);

    // Changing the turn in the clipboard alone is enough for the same paste to succeed, so the
    // check uses the clipboard's copy and not the unit on the map. From the paste on, the
    // reference unit may be stale because the vector has grown.
    cwr::unitClipboard[0].activationTurn = 4;
    m_form->PasteUnitAt(first + 1);
    ASSERT_EQ(cwr::unitList.size(), units + 1);
    const cwr::unit_struct& pasted = cwr::unitList.back();
    EXPECT_EQ(pasted.hexIndex, first + 1);
    EXPECT_EQ(pasted.isGroupLeader, 0);
    EXPECT_EQ(cwr::unitClipboard[0].isGroupLeader, 1);
    // The planted 90 is replaced by the marker for side 1.
    EXPECT_EQ(cwr::hexList[first + 1].reinforcementMarker, cwr::MarkerSymbolTable[5]);
    EXPECT_EQ(cwr::scenarioModified, 1);
}

TEST_F(EditorModes, CutTakesTheUnitOffAndCopyingAnEmptyHexDoesNothing) {
    support::RecordingEditorServices services;
    unitOn(first);
    // The name is copied out now because the cut removes this element from the list.
    std::string name = cwr::unitList[0].name;
    std::size_t units = cwr::unitList.size();
    m_form->CopyUnitAt(first + 1);
    EXPECT_TRUE(cwr::unitClipboard.empty());
    EXPECT_TRUE(services.sounds.empty());
    m_form->CutUnitAt(first);
    EXPECT_EQ(cwr::unitList.size(), units - 1);
    EXPECT_EQ(cwr::hexList[first].unitIndex, -1);
    ASSERT_EQ(cwr::unitClipboard.size(), 1u);
    EXPECT_EQ(cwr::unitClipboard[0].name, name);
    // Taking out unit 0 moves the others down one place, so unit 5 becomes unit 4. Each remaining
    // unit's hex must point back to its new position.
    for (std::size_t u = 0; u < cwr::unitList.size(); ++u) {
        EXPECT_EQ(cwr::hexList[cwr::unitList[u].hexIndex].unitIndex, static_cast<int>(u));
    }
}

TEST_F(EditorModes, TheRightClickMenuOffersTheUnitItemsByTheHexAndTheClipboard) {
    unitOn(first);
    struct Case {
        int hex;
        bool clipboard;
        bool unitItems;
    };
    // An empty hex with an empty clipboard offers neither group of items, a filled clipboard adds
    // only Paste, and a hex with a unit enables Copy, Cut and the battle group without Paste.
    for (const Case& c :
         {Case{first + 1, false, false}, Case{first + 1, true, false}, Case{first, false, true}}) {
        cwr::unitClipboard.clear();
        if (c.clipboard) {
            cwr::CopyUnitToClipboard(0);
        }
        click(c.hex, Qt::RightButton);
        EXPECT_EQ(cwr::popupHex, c.hex);
        EXPECT_TRUE(m_form->PopMap->isVisible());
        EXPECT_TRUE(m_form->POP_AddUnit->isEnabled());
        EXPECT_EQ(m_form->POP_CopyUnit->isEnabled(), c.unitItems);
        EXPECT_EQ(m_form->POP_CutUnit->isEnabled(), c.unitItems);
        EXPECT_EQ(m_form->POP_BtlGrp->isEnabled(), c.unitItems);
        EXPECT_EQ(m_form->POP_PasteUnit->isEnabled(), c.clipboard);
        // Hidden after each case, so that the next visibility check cannot pass on a menu left
        // open.
        m_form->PopMap->hide();
    }
    // The last case clicked the hex of unit 0.
    EXPECT_EQ(cwr::popupUnit, 0);
    // A right click leaves the selection alone.
    EXPECT_EQ(cwr::selectedHex, -1);
}

TEST_F(EditorModes, PopupItemsActOnTheRightClickedHex) {
    // Six slots, with -1 for an unused one. Push takes the last used symbol to the front, so 4,
    // 10, 12 becomes 12, 4, 10. Pop then drops the last used one, leaving 12, 4.
    cwr::hexList[first].overlay = {4, 10, 12, -1, -1, -1};
    click(first, Qt::RightButton);
    m_form->PopMap->hide();
    m_form->PushSecondaryTerrain1->trigger();
    EXPECT_EQ(cwr::hexList[first].overlay, (std::array<int, 6>{12, 4, 10, -1, -1, -1}));
    m_form->PopSecondaryTerrain1->trigger();
    EXPECT_EQ(cwr::hexList[first].overlay, (std::array<int, 6>{12, 4, -1, -1, -1, -1}));
    // The items still act on the hex of the earlier right click although the menu is closed, and
    // this one also selects that hex. Each editing window opened below hides the one before it.
    m_form->POP_AddUnit->trigger();
    EXPECT_EQ(cwr::unitEditHex, first);
    EXPECT_EQ(cwr::selectedHex, first);
    EXPECT_TRUE(m_form->form("TAddUnit")->isVisible());
    m_form->AddEditText1->trigger();
    EXPECT_EQ(cwr::editorMode, 4);
    EXPECT_TRUE(m_form->form("TAddLocation")->isVisible());
    EXPECT_FALSE(m_form->form("TAddUnit")->isVisible());
    m_form->Pop_Terrain->trigger();
    EXPECT_TRUE(palette()->isVisible());
    EXPECT_FALSE(m_form->form("TAddLocation")->isVisible());
}

TEST_F(EditorModes, AnOrderOfBattleNeedsUnitsOfTheSideAndAChoice) {
    std::vector<cwr::unit_struct> kept = cwr::unitList;
    // Runs from the end because a deletion shifts only the units behind it, so no unit is skipped.
    // The test and decrement in one expression also stop the unsigned index from wrapping below
    // zero.
    for (std::size_t u = cwr::unitList.size(); u-- > 0;) {
        if (cwr::unitList[u].side == 2) {
            cwr::DeleteUnit(static_cast<int>(u));
        }
    }
    support::ModalAnswers answers;
    // Only side 2 was emptied, so this command reports missing units, while the western one
    // further down still gets as far as its window. No answer is queued yet, and the box is
    // recorded as unexpected.
    m_form->EastOB->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].name, "unexpected YrkMsgBox");
    EXPECT_EQ(answers.seen[0].caption, "Order of Battle");
    EXPECT_EQ(answers.seen[0].message, "Faction units have not been defined");
    // A window that chooses no unit opens no unit window.
    answers.closeDialog(false);
    m_form->WestOB->trigger();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].name, "TFactionOB");
    EXPECT_EQ(cwr::battleDialogMode, 1);
}

TEST_F(EditorModes, TerrainClicksPlaceDeleteAndRefuseDuplicatesWhileThePaletteShows) {
    m_form->PlaceLv1Ter->trigger();
    // Moves the terrain mode from 1 to 2, in which clicks write to the overlay slots. The slots
    // are emptied next so that the first symbol lands in slot 0.
    palette()->placeSecCB->click();
    ASSERT_EQ(cwr::editorMode, 2);
    cwr::hexList[first].overlay.fill(-1);
    click(first);
    int placed = cwr::hexList[first].overlay[0];
    EXPECT_EQ(placed, cwr::CurrentTerrainSymbol);
    EXPECT_EQ(cwr::scenarioModified, 1);
    palette()->cbSelectSyms->click();
    click(first);
    // The symbol is already in slot 0, so the click is refused. Once duplicates are allowed, the
    // same click fills slot 1.
    EXPECT_EQ(cwr::hexList[first].overlay[1], -1);
    palette()->cbAllowDupes->click();
    click(first);
    EXPECT_EQ(cwr::hexList[first].overlay[1], placed);
    palette()->cbXTer->click();
    // Two clicks, because the hex now holds two copies and each click in delete mode takes one
    // away.
    click(first);
    click(first);
    EXPECT_EQ(cwr::hexList[first].overlay[0], -1);
    // With the palette hidden duplicates are stored whatever the box says.
    palette()->cbXTer->click();
    palette()->cbAllowDupes->click();
    palette()->hide();
    // Back to a single copy, the state in which the click was refused earlier. Only the hidden
    // palette makes the difference now.
    cwr::hexList[first].overlay = {placed, -1, -1, -1, -1, -1};
    click(first);
    EXPECT_EQ(cwr::hexList[first].overlay[1], placed);
}

TEST_F(EditorModes, EnteringTheUnitsModeClosesThePalette) {
    m_form->SB_Terrain->click();
    // Hides the units on the map, so that entering the units mode has something to undo: it must
    // show them again as well as close the palette.
    palette()->CheckBox1->click();
    ASSERT_EQ(cwr::showUnits, 0);
    m_form->sbUnits->click();
    EXPECT_FALSE(palette()->isVisible());
    EXPECT_EQ(cwr::showUnits, 1);
    EXPECT_EQ(cwr::editorMode, 5);
    click(first);
    EXPECT_EQ(cwr::unitEditHex, first);
    EXPECT_TRUE(m_form->form("TAddUnit")->isVisible());
}

TEST_F(EditorModes, TheWholeMapTerrainCommandsWorkOnTheOpenBattle) {
    // A symbol is planted on the corner hex to show that adding the border clears the overlay as
    // well as setting the base terrain. The random fill that follows must leave that border base
    // in place.
    cwr::hexList[0].overlay[0] = 4;
    m_form->MM_AddBorder->trigger();
    EXPECT_EQ(cwr::hexList[0].baseTerrain, 162);
    EXPECT_EQ(cwr::hexList[0].overlay[0], -1);
    EXPECT_EQ(cwr::scenarioModified, 1);
    m_form->MM_RndPrime->trigger();
    EXPECT_EQ(cwr::scenarioModified, 1);
    EXPECT_EQ(cwr::hexList[0].baseTerrain, 162);

    support::ScriptedFileDialogs dialogs;
    // One answer is used per trigger, in this order. The first two must leave the set's name
    // alone, and only the third loads a set and names it after the file without its extension.
    dialogs.answers = {"", m_scratch.file("symbol sets/missing.yts"),
                       m_scratch.file("symbol sets/yrkTer.yts")};
    cwr::terrainSetName = "before";
    m_form->MM_SwapTerSet->trigger();
    m_form->MM_SwapTerSet->trigger();
    EXPECT_EQ(cwr::terrainSetName, "before");
    // Cut down to three symbols, so that a larger count afterwards shows that the list was really
    // reloaded.
    cwr::terrainSymbolSet.symbols.resize(3);
    m_form->MM_SwapTerSet->trigger();
    EXPECT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].title, "Open Terrain Set");
    EXPECT_EQ(cwr::terrainSetName, "yrkTer");
    EXPECT_GT(cwr::terrainSymbolSet.symbols.size(), 3u);
}

TEST_F(EditorModes, ClicksWithoutABattleOrOffTheMapDoNothing) {
    // The view starts at hex 0, so two columns beyond the map's width lies past its right edge.
    m_form->MapWinBrdrMouseDown(Qt::LeftButton, {}, (cwr::mapColumns + 2) * cwr::hexStepX[1], 5);
    EXPECT_EQ(cwr::selectedHex, -1);
    click(first, Qt::MiddleButton);
    EXPECT_EQ(cwr::selectedHex, -1);
    // This comes last because it turns map clicks off for the rest of the test. The click after it
    // is the one that selects a hex in other tests.
    m_form->DisableBattleCommands();
    click(first);
    EXPECT_EQ(cwr::selectedHex, -1);
}

}  // namespace
