/*
 * Drives the editor's main window through a whole battle: it creates one, places terrain, a battle
 * group, units, a structure, a map text and an objective, then saves, reopens and finally reads
 * the file with the game's own reader. Input goes through menu actions, map clicks and the child
 * windows' buttons, while the results are read from the editor's globals. Answers to modal dialogs
 * and file dialogs must be queued before the action that opens them.
 */
#include "battle/files/scenario_reader.h"
#include "editor_window/structure_editor.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/unit_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_view.h"
#include "editor_window/battle_settings.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AuthorsDay : public support::EditorOnScratchFolder {
protected:
    // HexToPixel gives the hex's corner, and the click is sent to the form's mouse handler
    // directly, so what it does depends on the tool that is active.
    void click(int hex) {
        int x = 0;
        int y = 0;
        cwr::HexToPixel(hex, x, y);
        // The middle of the hex at the view's zoom.
        const auto zoom = static_cast<std::size_t>(cwr::ZoomLevel);
        m_form->MapWinBrdrMouseDown(Qt::LeftButton, {}, x + cwr::hexStepX[zoom] / 2,
                                    y + cwr::hexStepY[zoom] / 2);
    }
    // Hexes are numbered row by row. The width is read at the time of the call, so this is valid
    // only once the battle exists.
    static int hexAt(int row, int column) { return row * cwr::mapColumns + column; }

    // A unit added on the hex through the unit window and named.
    void addUnit(int hex, const char* name) {
        // A failed ASSERT below leaves only this helper, not the test that called it.
        click(hex);
        ASSERT_TRUE(cwr::AddUnit->isVisible());
        cwr::AddUnit->btnAddNew->click();
        cwr::AddUnit->SymName->setText(name);
        cwr::AddUnit->ExitBtn->click();
    }

    support::ScriptedFileDialogs dialogs;
};

// Works for the editor's and the game's lists alike, as long as the entries have a name member.
template <typename List, typename Name>
bool Holds(const List& list, const Name& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& entry) { return entry.name == name; });
}

TEST_F(AuthorsDay, ANewBattleBuiltInTheWindowIsSavedReopenedAndLoadedByTheGameWhole) {
    support::ModalAnswers answers;
    // Queued first because trigger() does not return while a modal dialog is open. The cast relies
    // on the next dialog being the one for a new battle.
    answers.onDialog([](QDialog& d) {
        auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
        settings.SNam->setText("Authors Day");
        settings.History->setPlainText("Rain at dawn.\nThe ford is held.");
        settings.OK->click();
    });
    m_form->mmNewBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    ASSERT_EQ(cwr::battleName, "Authors Day");

    // Terrain.
    const int terrainHex = hexAt(4, 4);
    m_form->PlaceLv1Ter->trigger();
    click(terrainHex);
    // The number the tool placed is remembered instead of assumed, then compared after reopening
    // and in the game.
    const int terrain = cwr::hexList[static_cast<std::size_t>(terrainHex)].baseTerrain;
    m_form->SB_CloseOp->click();

    // A battle group of the West's.
    answers.onDialog([](QDialog& d) {
        auto& groups = static_cast<cwr::TCWRBtlGrps&>(d);
        groups.btnNew->click();
        groups.Edit1->setText("Vanguard");
        groups.btnDne->click();
    });
    m_form->WestBtlGrp->trigger();
    ASSERT_TRUE(Holds(cwr::battleGroupList, "Vanguard"));

    // Units of both sides, one of them coming later.
    m_form->mmUnits->trigger();
    const int westHex = hexAt(6, 5);
    // Six columns in from the far edge, so the hex fits whatever width the new battle has.
    const int eastHex = hexAt(6, cwr::mapColumns - 6);
    const int lateHex = hexAt(8, 5);
    addUnit(westHex, "Bowmen");
    addUnit(eastHex, "Light Horse");
    addUnit(lateHex, "Relief");
    // Clicking the occupied hex opens the unit again. One press on the turn's arrow makes it
    // arrive on turn 2, as checked after reopening.
    click(lateHex);
    cwr::AddUnit->TrnUD->press(platform::UpDownButton::Next);
    cwr::AddUnit->ExitBtn->click();
    ASSERT_EQ(cwr::unitList.size(), 3u);
    // While being edited, the late unit still stands on its hex like any other.
    ASSERT_GE(cwr::hexList[static_cast<std::size_t>(lateHex)].unitIndex, 0);
    m_form->SB_CloseOp->click();

    // A structure, a map text and the objective.
    const int structureHex = hexAt(5, 8);
    m_form->MM_Structures->trigger();
    click(structureHex);
    cwr::AddBase->SymName->setText("Mill");
    cwr::AddBase->Exit->click();
    m_form->MM_Structures->trigger();
    const int textHex = hexAt(3, 9);
    m_form->MM_MapText->trigger();
    click(textHex);
    cwr::AddLocation->LocText->setText("The Ford");
    cwr::AddLocation->ExitBtn->click();
    m_form->MM_MapText->trigger();
    const int objectiveHex = hexAt(7, 10);
    m_form->MM_Objective->trigger();
    click(objectiveHex);
    cwr::AddVHex->SymName->setText("The Hill");
    cwr::AddVHex->Done->click();
    m_form->MM_Objective->trigger();

    // Save under a typed name, then open it again.
    const std::string path = m_scratch.file("scenarios/Authors Day.yrk");
    // Typed without an extension; the editor has to add ".yrk", which the next check on
    // scenarioPath confirms.
    dialogs.answers.push_back(m_scratch.file("scenarios/Authors Day"));
    m_form->mmSavBtlAs->trigger();
    ASSERT_EQ(cwr::scenarioPath, path);
    ASSERT_EQ(cwr::scenarioModified, 0);
    // A copy, since opening the file replaces the current battle that the later comparisons need.
    const cwr::EditorBattle saved = cwr::currentBattle;
    dialogs.answers.push_back(path);
    m_form->mmOpnBtl->trigger();
    // The new battle and the battle groups are the only modal dialogs expected. A third one, such
    // as a warning while saving or opening, fails here and is named.
    EXPECT_TRUE(answers.seen.size() == 2u) << answers.seen.back().name;
    ASSERT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::battleName, "Authors Day");
    EXPECT_EQ(cwr::historyText[1], "The ford is held.");
    EXPECT_EQ(cwr::unitList, saved.unitList);
    EXPECT_EQ(cwr::battleGroupList, saved.battleGroupList);
    EXPECT_EQ(cwr::structureList, saved.structureList);
    EXPECT_EQ(cwr::mapTextList, saved.mapTextList);
    EXPECT_EQ(cwr::objectiveList, saved.objectiveList);
    EXPECT_EQ(cwr::hexList[static_cast<std::size_t>(terrainHex)].baseTerrain, terrain);
    EXPECT_TRUE(Holds(cwr::unitList, "Bowmen"));
    EXPECT_TRUE(Holds(cwr::unitList, "Light Horse"));
    EXPECT_TRUE(Holds(cwr::structureList, "Mill"));
    ASSERT_EQ(cwr::objectiveList.size(), 1u);
    EXPECT_EQ(cwr::objectiveList[0].name, "The Hill");
    EXPECT_EQ(cwr::objectiveList[0].hexIndex, objectiveHex);
    ASSERT_EQ(cwr::mapTextList.size(), 1u);
    EXPECT_EQ(cwr::mapTextList[0].text, "The Ford");
    // Found by name, so the test does not depend on the order of the units.
    const auto late = std::find_if(cwr::unitList.begin(), cwr::unitList.end(),
                                   [](const cwr::unit_struct& u) { return u.name == "Relief"; });
    ASSERT_NE(late, cwr::unitList.end());
    EXPECT_EQ(late->activationTurn, 2);
    EXPECT_EQ(late->hexIndex, lateHex);
    // After loading, a unit that comes later is shown on its hex by a reinforcement marker.
    EXPECT_GE(cwr::hexList[static_cast<std::size_t>(lateHex)].reinforcementMarker, 0);
    // Opening a file must not count as changing it.
    EXPECT_EQ(cwr::scenarioModified, 0);

    // The game reads the same file whole.
    scenario::BinaryReader in;
    // From here on nothing comes from the editor's memory: the game's reader parses the saved file
    // into its own structures, and the editor's globals serve only as expected values.
    ASSERT_TRUE(in.open(path));
    yrk::ScenarioContents game;
    ASSERT_EQ(yrk::ReadGameScenario(in, game), yrk::ScenarioRead::Ok);
    EXPECT_EQ(game.battleName, "Authors Day");
    EXPECT_EQ(game.historyText[0], "Rain at dawn.");
    EXPECT_EQ(game.mapColumns, cwr::mapColumns);
    EXPECT_EQ(game.mapRows, cwr::mapRows);
    // The unit that comes later is in the same list as the others, told apart by its activation
    // turn.
    ASSERT_EQ(game.unitList.size(), 3u);
    EXPECT_TRUE(Holds(game.unitList, "Bowmen"));
    EXPECT_TRUE(Holds(game.unitList, "Light Horse"));
    EXPECT_TRUE(Holds(game.unitList, "Relief"));
    EXPECT_TRUE(Holds(game.battleGroupList, "Vanguard"));
    EXPECT_TRUE(Holds(game.structureList, "Mill"));
    ASSERT_EQ(game.objectiveList.size(), 1u);
    EXPECT_EQ(game.objectiveList[0].name, "The Hill");
    ASSERT_EQ(game.mapTextList.size(), 1u);
    EXPECT_EQ(game.mapTextList[0].text, "The Ford");
    EXPECT_EQ(game.hexList.at(static_cast<std::size_t>(terrainHex)).baseTerrain, terrain);
    for (const yrk::unit_struct& unit : game.unitList) {
        if (unit.name == "Relief") {
            EXPECT_EQ(unit.activationTurn, 2);
        }
    }
}

}  // namespace
