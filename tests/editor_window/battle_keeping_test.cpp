/*
 * Drives the editor's main form through its menu commands, dialogs and tool windows, and checks
 * that the open battle stays whole and that its modified mark and save question are right. Tests
 * share the battle held in the cwr globals (unitList, hexList, scenarioPath and others) and
 * compare those with what a command should have left. A modal dialog blocks the command that opens
 * it, so its answers are queued in ModalAnswers or ScriptedFileDialogs before the command is
 * triggered. Tests that run a table of cases call RememberSavedBattle between them, so that
 * opening the next battle raises no save question.
 */
#include "editor_window/about_box.h"
#include "display/counter_images.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/structure_editor.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/unit_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/battle_settings.h"
#include "editor_window/reinforcement_markers.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/up_down.h"
#include "platform/qt/app_style.h"
#include "platform/qt/shell_open.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/record_operations.h"
#include "scenario/scenario_file.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

using support::ashford;
using support::harrow;

// Every unit stands on a hex that names it, and every hex names only the unit standing on it.
bool EditorUnitsAndHexesAgree() {
    // From unit to hex. The range test comes before the lookup, so a unit with a hexIndex of -1 or
    // one past the map gives false instead of indexing outside hexList.
    for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
        const int hex = cwr::unitList[i].hexIndex;
        if (hex < 0 || hex >= static_cast<int>(cwr::hexList.size()) ||
            cwr::hexList[static_cast<std::size_t>(hex)].unitIndex != static_cast<int>(i)) {
            return false;
        }
    }
    // From hex to unit, which finds what the first pass cannot: a hex still naming a unit that has
    // left it. If unit 3 moved from hex 40 to hex 41 and hex 40 still says 3, the first pass
    // succeeds, but here unit 3's hexIndex of 41 differs from 40. A negative unitIndex means an
    // empty hex and is skipped.
    for (std::size_t hex = 0; hex < cwr::hexList.size(); ++hex) {
        const int unit = cwr::hexList[hex].unitIndex;
        if (unit >= 0 &&
            (unit >= static_cast<int>(cwr::unitList.size()) ||
             cwr::unitList[static_cast<std::size_t>(unit)].hexIndex != static_cast<int>(hex))) {
            return false;
        }
    }
    // Two empty lists agree as well, so a test that relies on this result should also check that
    // units are there.
    return true;
}

// The members are public because the case tables hold lambdas that take a KeepingTheBattle&. A
// TEST_F body belongs to a derived class, and from there protected members cannot be reached
// through a reference to the base.
class KeepingTheBattle : public support::EditorOnScratchFolder {
public:
    using support::StartedEditor::m_form;

    // Resolves against the program folder in force, so it must be called while the fixture stands,
    // not from a static table.
    std::string scenario(const std::string& name) const {
        return platform::ProgramPath("scenarios/" + name);
    }
    // The path is queued first because the file dialog asks for it inside trigger(). When the open
    // battle is modified the save question comes before that, so the caller must have an answer
    // waiting for it.
    void openThroughDialog(const std::string& path) {
        dialogs.answers.push_back(path);
        m_form->mmOpnBtl->trigger();
    }
    // A hex of the open map holding no unit, away from the edges.
    int emptyHex() const {
        // Rows run from 2 to mapRows - 3 and columns likewise, which keeps two hexes clear on each
        // side. The hex must also be free of a structure, map text and objective, so that an
        // editor opened on it begins a new entry. The result is -1 when no hex qualifies.
        for (int row = 2; row + 2 < cwr::mapRows; ++row) {
            for (int column = 2; column + 2 < cwr::mapColumns; ++column) {
                // Hexes are numbered row by row: on a map 30 columns wide, row 2, column 5 is hex
                // 65.
                const int hex = row * cwr::mapColumns + column;
                const cwr::hextype_struct& cell = cwr::hexList[static_cast<std::size_t>(hex)];
                if (cell.unitIndex < 0 && cell.structureIndex < 0 && cell.mapTextIndex < 0 &&
                    cell.objectiveIndex < 0) {
                    return hex;
                }
            }
        }
        return -1;
    }
    // The terrain palette shown by its command, on the first row of the place type.
    cwr::TCWRTerrain* shownPalette(QRadioButton* cwr::TCWRTerrain::*placeType) {
        // The command has to run before the lookup result is used, since it is what shows the
        // palette. The place type is passed as a pointer to member, so one helper serves each of
        // the palette's radio buttons.
        m_form->PlaceLv1Ter->trigger();
        auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
        EXPECT_TRUE(palette != nullptr && palette->isVisible());
        QTest::mouseClick(palette->*placeType, Qt::LeftButton);
        return palette;
    }
    // A click with the mouse on the arrow of a "Terrain Effects" control that moves its value;
    // the arrow clicked.
    static platform::UpDownButton clickArrowThatMoves(platform::UpDown* control) {
        // At the maximum a step up would leave the value alone and edit nothing, so the step goes
        // down there. The arrow is returned so that a caller can undo the step with the opposite
        // one.
        const platform::UpDownButton arrow = control->position() < control->max()
                                                 ? platform::UpDownButton::Next
                                                 : platform::UpDownButton::Prev;
        QTest::mouseClick(control->arrow(arrow), Qt::LeftButton);
        return arrow;
    }
    // Whether closing the window asks the save question (answered Cancel, so it stays open).
    bool closeAsksToSave() {
        // Answer 2 is Cancel. If no question comes up the window really closes, and the
        // expectation on the result of close() fails along with the returned false.
        support::ModalAnswers answers;
        answers.answerMessageBox(2);
        const bool closed = m_form->close();
        EXPECT_FALSE(closed);
        return !answers.seen.empty() && answers.seen[0].caption == "Save Changes?";
    }

    // Paths that the file dialogs give back instead of asking a user. Its shown list records the
    // dialogs that were asked for, with their default extension.
    support::ScriptedFileDialogs dialogs;
};

// Each case starts from a freshly opened Ashford, makes one edit and then looks at both signs of a
// modified battle: the star in the title and the save question on closing.
TEST_F(KeepingTheBattle, EveryEditingCommandMakesClosingAskToSave) {
    // The text is printed when a case fails, since the checks sit in one shared loop and the
    // failing line alone would not tell which command it was.
    struct Case {
        const char* what;
        std::function<void(KeepingTheBattle&)> edit;
    };
    const Case cases[] = {
        {"pop terrain",
         [](KeepingTheBattle& t) {
             // Setting popupHex stands in for the right click that normally chooses the hex for
             // the pop-up menu's commands.
             cwr::popupHex = t.emptyHex();
             cwr::hexList[static_cast<std::size_t>(cwr::popupHex)].overlay[0] = 5;
             t.m_form->RememberSavedBattle();  // as if the file held the overlay
             t.m_form->PopSecondaryTerrain1->trigger();
         }},
        {"push terrain",
         [](KeepingTheBattle& t) {
             cwr::popupHex = t.emptyHex();
             // Two overlays are needed: pushing a lone one changes nothing, as the next test
             // requires, so a single overlay would leave the battle unmarked here.
             cwr::hexList[static_cast<std::size_t>(cwr::popupHex)].overlay = {5, 6, -1, -1, -1, -1};
             t.m_form->RememberSavedBattle();
             t.m_form->PushSecondaryTerrain1->trigger();
         }},
        {"add map border",
         [](KeepingTheBattle& t) {
             // The stock map has its border: a corner that lacks it, as if the file had it so.
             cwr::hexList.front().baseTerrain = 4;
             t.m_form->RememberSavedBattle();
             t.m_form->MM_AddBorder->trigger();
         }},
        {"random grass", [](KeepingTheBattle& t) { t.m_form->MM_RndGrass->trigger(); }},
        {"cut unit",
         [](KeepingTheBattle& t) {
             // Taking the hex from a unit guarantees that there is something to cut. The loop has
             // already asserted that the list is not empty.
             cwr::popupHex = cwr::unitList.front().hexIndex;
             t.m_form->POP_CutUnit->trigger();
         }},
        {"paste unit",
         [](KeepingTheBattle& t) {
             // Paste takes its unit from the clipboard, so that is filled first, directly and
             // without the menu's copy command.
             cwr::CopyUnitToClipboard(0);
             cwr::popupHex = t.emptyHex();
             t.m_form->POP_PasteUnit->trigger();
         }},
        {"structure",
         [](KeepingTheBattle& t) {
             // The structure, map text and objective editors are not modal: the show call returns
             // with the window open, and the text and the closing click follow as plain
             // statements.
             cwr::ShowStructureEditor(t.emptyHex());
             cwr::AddBase->SymName->setText("Mill");
             cwr::AddBase->Exit->click();
         }},
        {"map text",
         [](KeepingTheBattle& t) {
             cwr::ShowMapTextEditor(t.emptyHex());
             cwr::AddLocation->LocText->setText("The Ford");
             cwr::AddLocation->ExitBtn->click();
         }},
        {"objective",
         [](KeepingTheBattle& t) {
             cwr::ShowObjectiveEditor(t.emptyHex());
             cwr::AddVHex->SymName->setText("The Hill");
             cwr::AddVHex->Done->click();
         }},
        {"battle settings",
         [](KeepingTheBattle& t) {
             // Battle Settings is modal, so its steps are queued here and run while the trigger
             // below is still waiting for the dialog to end.
             support::ModalAnswers answers;
             answers.onDialog([](QDialog& d) {
                 auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
                 settings.SNam->setText("Renamed");
                 settings.OK->click();
             });
             t.m_form->MM_EdtBtl->trigger();
         }},
        {"terrain palette's Cost Per Move",
         [](KeepingTheBattle& t) {
             // The three arrow cases and the text case pick a different place type each, so that
             // the palette's controls are tried on secondary, primary, miscellaneous and line
             // terrain.
             clickArrowThatMoves(t.shownPalette(&cwr::TCWRTerrain::placeSecCB)->udCpm);
         }},
        {"terrain palette's Defense Modifier on primary terrain",
         [](KeepingTheBattle& t) {
             clickArrowThatMoves(t.shownPalette(&cwr::TCWRTerrain::placePrimeCB)->udDef);
         }},
        {"terrain palette's Morale Modifier",
         [](KeepingTheBattle& t) {
             clickArrowThatMoves(t.shownPalette(&cwr::TCWRTerrain::placeMiscCB)->udMrl);
         }},
        {"terrain palette's Scenario Display Text",
         [](KeepingTheBattle& t) {
             QTest::keyClicks(t.shownPalette(&cwr::TCWRTerrain::placeLineCB)->SymName, "s");
         }},
        {"ReLoad System TEC over entries of the battle's own",
         [](KeepingTheBattle& t) {
             cwr::TCWRTerrain* palette = t.shownPalette(&cwr::TCWRTerrain::placeSecCB);
             // Without an entry that differs from the system chart, reloading that chart could
             // leave the battle as it was, and the case would have no edit to detect.
             cwr::terrainDefList.at(20).displayText = "Own Entry";
             t.m_form->RememberSavedBattle();  // as if the file held the entry
             QTest::mouseClick(palette->btnLoadTECDefs, Qt::LeftButton);
             // Confirms that the reload really replaced the entry, so that a missing mark would
             // point at the marking and not at a load that did nothing.
             EXPECT_NE(cwr::terrainDefList.at(20).displayText, "Own Entry");
         }},
    };
    for (const Case& c : cases) {
        openThroughDialog(scenario(ashford));
        ASSERT_EQ(cwr::battleActive, 1);
        // Several cases take the front of the list or copy unit 0, which needs at least one unit.
        ASSERT_FALSE(cwr::unitList.empty());
        c.edit(*this);
        // The mark is up once the input has been handled.
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_form->windowTitle().endsWith(" *")) << c.what;
        EXPECT_TRUE(closeAsksToSave()) << c.what;
        // The close was cancelled and the edit is still there. Counting it as saved keeps the next
        // open from asking a question for which no answer is queued.
        m_form->RememberSavedBattle();
    }
}

// Commands that find nothing to change: the battle stays unmarked, so opening another battle asks
// nothing.
TEST_F(KeepingTheBattle, ACommandThatChangedNothingLeavesTheBattleUnmarked) {
    // A hex near the view's top left, the view at its origin, whose overlays are as wanted.
    const auto hexWith = [](int overlays) {
        // Only rows 2 to 5 and columns 2 to 9 are searched, because the hex found is clicked with
        // the mouse and has to be in view.
        for (int row = 2; row < 6; ++row) {
            for (int column = 2; column < 10; ++column) {
                const int hex = row * cwr::mapColumns + column;
                const auto& layers = cwr::hexList[static_cast<std::size_t>(hex)].overlay;
                // An overlay slot below 0 is empty. A wanted overlay must also fill slot 0: for a
                // count of 1, {5, -1, -1, -1, -1, -1} matches and {-1, 5, -1, -1, -1, -1} does
                // not.
                if (std::count_if(layers.begin(), layers.end(), [](int s) { return s >= 0; }) ==
                        overlays &&
                    (overlays == 0 || layers[0] >= 0)) {
                    return hex;
                }
            }
        }
        return -1;
    };
    const auto save = [this] {
        support::ModalAnswers answers;
        m_form->mmSavBtl->trigger();
    };
    // Goes through a real right click, so the hex is chosen as a user would choose it. A failed
    // ASSERT in here leaves only this lambda, and the checks in the loop still run.
    const auto popup = [this](int hex, QAction* item) {
        ASSERT_GE(hex, 0);
        ASSERT_TRUE(support::ClickHex(*m_form, hex, Qt::RightButton));
        item->trigger();
        // The item was triggered directly and not picked from the menu, so the menu has to be put
        // away by hand before the next click on the map.
        m_form->PopMap->hide();
    };
    // What a case needs in place goes into before and must end saved, because the loop asserts an
    // unmodified battle between before and command.
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Pop Terrain on a hex without overlays", [] {},
         [&] { popup(hexWith(0), m_form->PopSecondaryTerrain1); }},
        {"Push Terrain on a hex without overlays", [] {},
         [&] { popup(hexWith(0), m_form->PushSecondaryTerrain1); }},
        {"Push Terrain on a hex with one overlay", [] {},
         [&] { popup(hexWith(1), m_form->PushSecondaryTerrain1); }},
        {"Add Map Border on the border it laid",
         [&] {
             // The first call lays the border and the save makes it part of the file, so the
             // second call finds each border hex already as it wants it.
             m_form->MM_AddBorder->trigger();
             save();
         },
         [this] { m_form->MM_AddBorder->trigger(); }},
        {"Place Random Grasses where no hex takes grass",
         [&] {
             // The whole map is changed, since a single hex that takes grass would give the
             // command something to do.
             for (cwr::hextype_struct& hex : cwr::hexList) {
                 hex.baseTerrain = 6;  // a base terrain that takes no grass
             }
             save();
         },
         [this] { m_form->MM_RndGrass->trigger(); }},
        {"Map Size closed with Done", [] {},
         [this] {
             support::ModalAnswers answers;
             // The button is looked up by its object name. The check on pending() afterwards
             // proves that the dialog did come up and was closed through this click.
             answers.onDialog([](QDialog& d) { d.findChild<QPushButton*>("Button1")->click(); });
             m_form->MM_ReSizeMap->trigger();
             EXPECT_EQ(answers.pending(), 0u);
         }},
        {"Change Terrain Set to the set it has", [] {},
         [this] {
             // Builds the path from the name the battle already carries, so the set chosen is the
             // one in use.
             dialogs.answers.push_back(
                 platform::ProgramPath("symbol sets/" + cwr::terrainSetName + ".yts"));
             m_form->MM_SwapTerSet->trigger();
         }},
        {"Cost Per Move stepped and stepped back in the terrain palette", [] {},
         [&] {
             cwr::TCWRTerrain* palette = shownPalette(&cwr::TCWRTerrain::placeSecCB);
             // The arrow is kept because the step may go either way, depending on where the value
             // stands, and only its opposite restores the old value.
             const platform::UpDownButton arrow = clickArrowThatMoves(palette->udCpm);
             QCoreApplication::processEvents();
             // The mark must be up in between. That shows the first step was a real edit, and that
             // the mark goes away because the value is back and not because nothing happened.
             EXPECT_TRUE(m_form->windowTitle().endsWith(" *"));
             QTest::mouseClick(palette->udCpm->arrow(arrow == platform::UpDownButton::Next
                                                         ? platform::UpDownButton::Prev
                                                         : platform::UpDownButton::Next),
                               Qt::LeftButton);
             QCoreApplication::processEvents();
         }},
        {"a terrain fill answered No", [] {},
         [&] {
             m_form->PlaceLv1Ter->trigger();
             auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
             palette->cbFillSyms->click();
             support::ModalAnswers answers;
             // Answer 7 is No. The question comes up inside the click on the map below, so the
             // answer has to be waiting before it.
             answers.answerMessageBox(7);
             ASSERT_TRUE(support::ClickHex(*m_form, hexWith(0)));
             EXPECT_EQ(answers.pending(), 0u);
             // Ends the placing operation, so that clicks on the map in a later case do not place
             // terrain.
             m_form->SB_CloseOp->click();
         }},
    };
    for (const Case& c : cases) {
        // Whatever the case before left behind counts as saved, so the open below goes through
        // without a question.
        m_form->RememberSavedBattle();
        openThroughDialog(scenario(ashford));
        ASSERT_EQ(cwr::battleActive, 1);
        // Puts the view at its origin at the first zoom level and draws it again, because hexWith
        // picks hexes that are only sure to be in view from there.
        cwr::ViewOrigin = 0;
        cwr::ZoomLevel = 1;
        m_form->AllocMap();
        m_form->RedrawMap();
        c.before();
        // Guards the case itself: a preparation that left the battle modified would make the check
        // after the command meaningless.
        ASSERT_EQ(m_form->BattleModified(), 0) << c.what;
        c.command();
        EXPECT_FALSE(m_form->windowTitle().endsWith(" *")) << c.what;
        // No answer is queued on purpose. A save question would be recorded in seen, which is
        // expected to stay empty.
        support::ModalAnswers answers;
        openThroughDialog(scenario(harrow));
        // Had a question stopped the open, Harrow's path would still be queued and the next case
        // would be given it instead of its own.
        dialogs.answers.clear();
        // The message reads seen[0], which is fine because the streamed text is evaluated only
        // when the expectation fails, and then seen has an entry.
        EXPECT_TRUE(answers.seen.empty())
            << c.what << " asks \"" << answers.seen[0].caption << "\"";
    }
}

// The title's mark is right as soon as a command is through, not only after the next one: marked
// exactly when Save would write other bytes than the file holds.
TEST_F(KeepingTheBattle, TheTitlesMarkIsRightAtOnceAfterTheCommand) {
    const auto marked = [this] { return m_form->windowTitle().endsWith(" *"); };
    // The markers dialog through its menu item: the side's marker becomes the set's first other
    // marker than the one it has, or the given symbol.
    const auto chooseMarker = [this](int side, int symbol) {
        // Queued before the menu item is triggered, since the markers dialog is modal. A negative
        // symbol asks for a different marker than the present one, otherwise for that very symbol.
        support::ModalAnswers answers;
        answers.onDialog([side, symbol](QDialog& d) {
            auto& markers = static_cast<cwr::TSelectHxMrk&>(d);
            (side == 1 ? markers.WestReinf : markers.EastReinf)->click();
            // The side's marker lies at side + 4 in the table: entry 5 for West (side 1) and entry
            // 6 for East (side 2).
            const int current = cwr::MarkerSymbolTable[static_cast<std::size_t>(side + 4)];
            for (std::size_t row = 0; row < markers.markerRows.size(); ++row) {
                const int shown = markers.markerRows[row];
                // With a symbol given, the row showing it is wanted. Without one, the first row
                // showing something other than the current marker is taken, so that pressing OK
                // does change the marker.
                if (symbol >= 0 ? shown == symbol : shown != current) {
                    markers.lbSyms->setCurrentRow(static_cast<int>(row));
                    // Setting the current row from code does not make a QListWidget emit
                    // itemClicked, so the signal is sent by hand for the dialog to see a choice.
                    emit markers.lbSyms->itemClicked(markers.lbSyms->item(static_cast<int>(row)));
                    break;
                }
            }
            markers.OkBtn->click();
        });
        m_form->MM_SetSpcHex->trigger();
        EXPECT_EQ(answers.pending(), 0u);
    };
    // The battle as its file holds it, once each West unit arrives at the start.
    const auto westWithoutReinforcements = [this] {
        // With activationTurn 1 for each unit of side 1, no West unit is late, so no hex carries a
        // West reinforcement marker that a new choice would have to change.
        for (cwr::unit_struct& unit : cwr::unitList) {
            if (unit.side == 1) {
                unit.activationTurn = 1;
            }
        }
        m_form->RememberSavedBattle();
    };
    struct Case {
        const char* what;
        std::function<void()> command;
        // Whether the mark is expected once the command is through. It is compared with both the
        // title and BattleModified().
        bool modified;
    };
    const Case cases[] = {
        {"a markers OK that changed only the marker, which no file holds",
         [&] {
             westWithoutReinforcements();
             chooseMarker(1, -1);
         },
         false},
        {"a markers OK that put the late units' markers back as the file holds them",
         [&] {
             const cwr::unit_struct* late = nullptr;
             for (const cwr::unit_struct& unit : cwr::unitList) {
                 // Keeps the first match: once late is set the condition is false and the pointer
                 // stays as it is. Side 1 with an arrival after turn 1 is what makes a late West
                 // unit.
                 late = late == nullptr && unit.side == 1 && unit.activationTurn > 1 ? &unit : late;
             }
             ASSERT_NE(late, nullptr) << "a late West unit";
             const int filed = cwr::MarkerSymbolTable[5];
             // Puts the table's current West marker on the hex of each late West unit, so that the
             // remembered state and the table agree before the dialog changes both.
             for (const cwr::unit_struct& unit : cwr::unitList) {
                 if (unit.side == 1 && unit.activationTurn > 1) {
                     cwr::hexList.at(static_cast<std::size_t>(unit.hexIndex)).reinforcementMarker =
                         filed;
                 }
             }
             m_form->RememberSavedBattle();  // as the file holds them
             // The first choice moves the late units' hexes to another marker and must set the
             // mark. The second goes back to the filed one, and the mark has to vanish because the
             // contents match the file again.
             chooseMarker(1, -1);
             ASSERT_TRUE(marked());
             ASSERT_NE(
                 cwr::hexList.at(static_cast<std::size_t>(late->hexIndex)).reinforcementMarker,
                 filed);
             chooseMarker(1, filed);
         },
         false},
        {"Change Terrain Set to its own set with the palette open, taking back its chart",
         [&] {
             cwr::TCWRTerrain* palette = shownPalette(&cwr::TCWRTerrain::placeSecCB);
             // Changes the terrain chart in the open palette first, so that choosing the set again
             // has an edit to take back.
             clickArrowThatMoves(palette->udCpm);
             QCoreApplication::processEvents();
             ASSERT_TRUE(marked());
             support::ModalAnswers answers;
             // The command puts up a message box, which is answered with 1. After that the chart
             // is the set's own again, so nothing differs from the file and the mark must go.
             answers.answerMessageBox(1);
             dialogs.answers.push_back(
                 platform::ProgramPath("symbol sets/" + cwr::terrainSetName + ".yts"));
             m_form->MM_SwapTerSet->trigger();
             EXPECT_EQ(answers.pending(), 0u);
             // Taking back the chart must not close the palette, which stays in use on the
             // restored entries.
             EXPECT_TRUE(palette->isVisible());
         },
         false},
        {"Create Terrain Set under the battle",
         [&] {
             m_form->SymbolEditor1->trigger();
             auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
             ASSERT_TRUE(editor != nullptr && editor->isVisible());
             support::ModalAnswers answers;
             // Two modal steps follow one another within the single trigger below, first the
             // prompt for a name and then a message box, so they are queued in that order.
             answers.onDialog([](QDialog& d) {
                 auto& prompt = static_cast<cwr::TYrkGetText&>(d);
                 prompt.SNam->setText("Mine");
                 prompt.okBtn->click();
             });
             answers.answerMessageBox(1);
             editor->SE_CopyTerSet->trigger();
             EXPECT_EQ(answers.pending(), 0u);
             // The open battle now names the new set. That name is part of what Save writes, which
             // is why this case expects the mark.
             EXPECT_EQ(cwr::terrainSetName, "Mine");
         },
         true},
    };
    for (const Case& c : cases) {
        // The commands contain ASSERTs of their own that do not name the case. The trace adds its
        // text to any failure inside them.
        SCOPED_TRACE(c.what);
        m_form->RememberSavedBattle();
        openThroughDialog(scenario(ashford));
        ASSERT_EQ(cwr::battleActive, 1);
        ASSERT_FALSE(marked());
        c.command();
        // No processEvents() runs between the command and this check. A mark that is only brought
        // up to date by a later event would fail here.
        EXPECT_EQ(marked(), c.modified);
        EXPECT_EQ(m_form->BattleModified() != 0, c.modified);
    }
}

// Zooming and switching the map overlay change the view and not the battle, so the second open
// must go straight through. The changed scenarioPath proves that it did and was not silently
// stopped.
TEST_F(KeepingTheBattle, LookingAroundAndOpeningAgainAskNothing) {
    openThroughDialog(scenario(ashford));
    m_form->ZoomIn->click();
    m_form->ZoomOut->click();
    m_form->MapOverlay->trigger();
    support::ModalAnswers answers;
    openThroughDialog(scenario(harrow));
    EXPECT_TRUE(answers.seen.empty());
    EXPECT_EQ(cwr::scenarioPath, scenario(harrow));
}

TEST_F(KeepingTheBattle, ReopenOfAModifiedBattleAsksTheSaveQuestion) {
    openThroughDialog(scenario(harrow));
    openThroughDialog(scenario(ashford));
    // An edit whose result is not looked at. It only has to leave the battle modified, so that the
    // reopen has something to ask about.
    m_form->MM_RndPrime->trigger();
    support::ModalAnswers answers;
    // Cancel, after which Ashford must still be the open battle. Exactly one question is allowed.
    answers.answerMessageBox(2);
    m_form->recentItems[1]->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].caption, "Save Changes?");
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
}

TEST_F(KeepingTheBattle, ARefusedOkAndCancelInCreateNewBattleLeaveTheOpenBattleAsItWas) {
    openThroughDialog(scenario(ashford));
    // A copy taken by value, so it keeps the old contents whatever the dialog does to the live
    // battle.
    const cwr::EditorBattle before = cwr::currentBattle;
    support::ModalAnswers answers;
    // The steps are used up in the order queued: the dialog first, then the refusal's message box,
    // then the same dialog again, which is still open after the refusal and is now cancelled.
    answers.onDialog([](QDialog& d) {
        auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
        settings.SNam->clear();
        settings.History->setPlainText("Written in the refused dialog");
        // The refusal's message box runs its own loop: OK is pressed once this step is over.
        QTimer::singleShot(0, settings.OK, &QPushButton::click);
    });
    answers.answerMessageBox(1);
    answers.onDialog([](QDialog& d) { static_cast<cwr::TYrkNewBattle&>(d).Cancel->click(); });
    m_form->mmNewBtl->trigger();
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(cwr::mapColumns, before.mapColumns);
    EXPECT_EQ(cwr::mapRows, before.mapRows);
    EXPECT_EQ(cwr::hexCount, before.hexCount);
    EXPECT_EQ(cwr::battleName, before.battleName);
    EXPECT_EQ(cwr::factionName, before.factionName);
    // The history is the text that was really typed before the refused OK, so it would be the
    // first to show a dialog that writes into the open battle too early.
    EXPECT_EQ(cwr::historyText, before.historyText);
    EXPECT_EQ(cwr::unitSetName, before.unitSetName);
    EXPECT_EQ(cwr::scenarioModified, 0);
}

TEST_F(KeepingTheBattle, TheUnitDialogKeepsEditingItsUnitAcrossASaveThatSortsTheList) {
    openThroughDialog(scenario(ashford));
    // The last unit of the list: the save's sort moves it.
    ASSERT_GE(cwr::unitList.size(), 3u);
    // Front and back change places, and the loop below gives each unit's hex its new index.
    // Without that, hexes and units would contradict each other before the test had begun.
    std::swap(cwr::unitList.front(), cwr::unitList.back());
    for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
        cwr::hexList[static_cast<std::size_t>(cwr::unitList[i].hexIndex)].unitIndex =
            static_cast<int>(i);
    }
    // The hex stays with the unit when the list is sorted, while its index does not, so the unit
    // is found again through the hex.
    const int hex = cwr::unitList.front().hexIndex;
    const cwr::unit_struct edited = cwr::unitList.front();
    m_form->mmUnits->trigger();
    cwr::ShowUnitEditor(hex);
    m_form->sbSavBtl->click();
    // The save must have moved the unit away from index 0. Otherwise a dialog that held on to the
    // old index would pass unnoticed.
    ASSERT_NE(cwr::hexList[static_cast<std::size_t>(hex)].unitIndex, 0);
    cwr::AddUnit->SymName->setText("Renamed After Save");
    cwr::AddUnit->ExitBtn->click();
    const cwr::unit_struct& onHex = cwr::unitList.at(
        static_cast<std::size_t>(cwr::hexList[static_cast<std::size_t>(hex)].unitIndex));
    EXPECT_EQ(onHex.name, "Renamed After Save");
    EXPECT_EQ(onHex.side, edited.side);
    EXPECT_EQ(onHex.battleGroup, edited.battleGroup);
    int renamed = 0;
    // Counts the new name over the whole list: exactly one unit may carry it. Two would mean that
    // the unit now at the old index was written as well.
    for (const cwr::unit_struct& unit : cwr::unitList) {
        renamed += unit.name == "Renamed After Save" ? 1 : 0;
    }
    EXPECT_EQ(renamed, 1);
    EXPECT_TRUE(EditorUnitsAndHexesAgree());
}

TEST_F(KeepingTheBattle, CuttingTheEditedUnitClosesTheUnitDialog) {
    openThroughDialog(scenario(ashford));
    const int hex = cwr::unitList.front().hexIndex;
    const std::size_t count = cwr::unitList.size();
    // The dialog is opened on the very unit that is then cut, so it would be left holding an index
    // that belongs to another unit or to none.
    cwr::ShowUnitEditor(hex);
    ASSERT_TRUE(cwr::AddUnit->isVisible());
    cwr::popupHex = hex;
    m_form->POP_CutUnit->trigger();
    EXPECT_FALSE(cwr::AddUnit->isVisible());
    // Typing into the hidden dialog must reach no unit. After the cut, the first index already
    // belongs to the unit that followed.
    cwr::AddUnit->SymName->setText("Ghost");
    for (const cwr::unit_struct& unit : cwr::unitList) {
        EXPECT_NE(unit.name, "Ghost");
    }
    EXPECT_EQ(cwr::unitList.size(), count - 1);
    EXPECT_TRUE(EditorUnitsAndHexesAgree());
}

// Tool windows edit entries of the open battle by position. Left open over a new battle, they
// would write the old entry's text into it, so the test types into them after the change.
TEST_F(KeepingTheBattle, OpeningOrCreatingABattleClosesTheToolWindows) {
    struct Case {
        const char* what;
        std::function<void(KeepingTheBattle&)> replace;
    };
    const Case cases[] = {
        {"open", [](KeepingTheBattle& t) { t.openThroughDialog(t.scenario(harrow)); }},
        {"reopen", [](KeepingTheBattle& t) { t.m_form->recentItems[1]->trigger(); }},
        {"new",
         [](KeepingTheBattle& t) {
             support::ModalAnswers answers;
             // Accepts the new battle dialog as it comes up, which creates a battle with its
             // default settings.
             answers.closeDialog(true);
             t.m_form->mmNewBtl->trigger();
         }},
    };
    for (const Case& c : cases) {
        // Two battles are opened in each round, so that the reopen case finds entries in the list
        // of recent files.
        openThroughDialog(scenario(harrow));
        openThroughDialog(scenario(ashford));
        const int hex = emptyHex();
        cwr::ShowMapTextEditor(hex);
        cwr::ShowStructureEditor(hex);
        cwr::ShowUnitEditor(cwr::unitList.front().hexIndex);
        // Counts whatever the tool windows started as saved, so that the replacing command does
        // not stop at the save question.
        m_form->RememberSavedBattle();
        c.replace(*this);
        ASSERT_EQ(cwr::battleActive, 1) << c.what;
        EXPECT_FALSE(cwr::AddLocation->isVisible()) << c.what;
        EXPECT_FALSE(cwr::AddBase->isVisible()) << c.what;
        EXPECT_FALSE(cwr::AddUnit->isVisible()) << c.what;
        // Copied after the battle was replaced and before the stray typing, so any difference
        // afterwards comes from the closed windows alone.
        const std::vector<cwr::mapText_struct> texts = cwr::mapTextList;
        const std::vector<cwr::base_struct> structures = cwr::structureList;
        cwr::AddLocation->LocText->setText("Stray");
        cwr::AddBase->SymName->setText("Stray");
        EXPECT_EQ(cwr::mapTextList, texts) << c.what;
        EXPECT_EQ(cwr::structureList, structures) << c.what;
        m_form->RememberSavedBattle();
    }
}

TEST_F(KeepingTheBattle, SaveAsGivesATypedNameTheBattleFileExtension) {
    openThroughDialog(scenario(ashford));
    // The name is given without an extension, and both the remembered path and the file on disk
    // must end in .yrk.
    dialogs.answers.push_back(m_scratch.file("scenarios/Typed Name"));
    m_form->mmSavBtlAs->trigger();
    EXPECT_EQ(cwr::scenarioPath, m_scratch.file("scenarios/Typed Name.yrk"));
    EXPECT_TRUE(fs::exists(m_scratch.file("scenarios/Typed Name.yrk")));
    ASSERT_GE(dialogs.shown.size(), 2u);
    // The last dialog shown is the one for Save As and the first is the one that opened Ashford.
    // Both must offer the same extension.
    EXPECT_EQ(dialogs.shown.back().defaultExtension, ".yrk");
    EXPECT_EQ(dialogs.shown.front().defaultExtension, ".yrk");
}

TEST_F(KeepingTheBattle, AFailedOpenKeepsThePreviousBattleActive) {
    openThroughDialog(scenario(ashford));
    const std::string name = cwr::battleName;
    // Three bytes cannot hold a battle, so the load fails after the file was chosen and found,
    // which is the moment when the old battle could be lost.
    m_scratch.write("scenarios/broken.yrk", std::vector<std::uint8_t>{0, 1, 2});
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    openThroughDialog(m_scratch.file("scenarios/broken.yrk"));
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(cwr::battleActive, 1);
    // The path must still be Ashford's. Had it moved to the broken file, the next Save would write
    // the old battle over that one.
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    EXPECT_EQ(cwr::battleName, name);
    EXPECT_TRUE(m_form->mmSavBtl->isEnabled());
    EXPECT_TRUE(m_form->MM_EdtBtl->isEnabled());
}

// The same failed load as above, but starting without a battle: the failure must not switch on
// commands that need one.
TEST_F(KeepingTheBattle, AFailedOpenWithoutABattleLeavesEveryBattleCommandDisabled) {
    m_scratch.write("scenarios/broken.yrk", std::vector<std::uint8_t>{0, 1, 2});
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    openThroughDialog(m_scratch.file("scenarios/broken.yrk"));
    EXPECT_EQ(cwr::battleActive, 0);
    // A command can be reached from the menu and from a toolbar button, which are enabled
    // separately, so both kinds are checked.
    for (QAction* item : {m_form->MM_EdtBtl, m_form->PlaceLv1Ter, m_form->mmUnits,
                          m_form->MM_MapText, m_form->WestOB, m_form->mmSavBtl}) {
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    for (QToolButton* button : {m_form->SB_EdtBtl, m_form->sbUnits, m_form->SB_Terrain}) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
}

}  // namespace

namespace {

TEST_F(KeepingTheBattle, ExportingAnUntitledBattleWritesNoPictureAndSaysWhy) {
    // Exports a battle with a name first, so that a picture exists which a later untitled export
    // could overwrite.
    openThroughDialog(scenario(ashford));
    support::ModalAnswers answers;
    answers.answerMessageBox(1);
    m_form->MM_ExportMap->trigger();
    const std::string picture = m_scratch.file("scenarios/map images/Ashford Crossing 1327.bmp");
    ASSERT_TRUE(fs::exists(picture));
    // Time and size are noted before the second export. If both are unchanged afterwards, the
    // picture was not written again.
    const auto written = fs::last_write_time(picture);
    const auto size = fs::file_size(picture);
    answers.closeDialog(true);
    m_form->mmNewBtl->trigger();
    ASSERT_EQ(cwr::scenarioUntitled, 1);
    answers.answerMessageBox(1);
    m_form->MM_ExportMap->trigger();
    // Three modal windows in all: the message of the first export, the new battle dialog and the
    // refusal, which is therefore entry 2.
    ASSERT_EQ(answers.seen.size(), 3u);
    EXPECT_EQ(answers.seen[2].caption, "Export Map Image");
    EXPECT_NE(answers.seen[2].message.find("Save"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(picture), written);
    EXPECT_EQ(fs::file_size(picture), size);
    std::size_t pictures = 0;
    // Counting the files also catches a picture written under some other name, which the time and
    // size of the first one would not show.
    for (const auto& entry : fs::directory_iterator(m_scratch.file("scenarios/map images"))) {
        pictures += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1u);
}

TEST_F(KeepingTheBattle, AnUnreadableTerrainSetIsRefusedAndTheOldSetKept) {
    openThroughDialog(scenario(ashford));
    const std::string before = cwr::terrainSetName;
    m_scratch.write("symbol sets/Broken.yts", std::vector<std::uint8_t>{1, 2, 3});
    dialogs.answers.push_back(m_scratch.file("symbol sets/Broken.yts"));
    support::ModalAnswers answers;
    // Up to three message boxes can be answered. The test does not fix how many there are, only
    // that at least one comes and that the last is from this command.
    answers.answerMessageBox(1);
    answers.answerMessageBox(1);
    answers.answerMessageBox(1);
    m_form->MM_SwapTerSet->trigger();
    // The name must not have moved to the broken set, and the refused change must not count as an
    // edit either.
    EXPECT_EQ(cwr::terrainSetName, before);
    ASSERT_FALSE(answers.seen.empty());
    EXPECT_EQ(answers.seen.back().caption, "Change Terrain Set");
    EXPECT_EQ(cwr::scenarioModified, 0);
}

}  // namespace

namespace {

TEST_F(KeepingTheBattle, HelpOpensTheManualInTheProgramFolderWhateverTheWorkingFolder) {
    std::vector<std::string> opened;
    // While the scope lives, addresses go to this function and not to the desktop. Returning true
    // reports that the opening succeeded.
    platform::ShellOpenScope scope([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    m_scratch.write("Campwright Yarrowick.pdf", std::vector<std::uint8_t>{1});
    const fs::path working = fs::current_path();
    support::TempFolder elsewhere;
    // A manual of the same name lies in the working folder too, so a path taken relative to that
    // folder would find a file and be noticed only by where it points.
    elsewhere.write("Campwright Yarrowick.pdf", std::vector<std::uint8_t>{1});
    fs::current_path(elsewhere.path());
    m_form->HelpIndex->trigger();
    // Restored before the ASSERT, because a failing one ends the test at once and would leave the
    // process in the other folder for the tests after it.
    fs::current_path(working);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(m_scratch.path()), std::string::npos) << opened[0];
    EXPECT_EQ(opened[0].find(elsewhere.path()), std::string::npos) << opened[0];
}

// A desktop with no viewer and no browser: each failure says what could not be opened.
TEST_F(KeepingTheBattle, WhatTheDesktopCannotOpenIsReportedWithWhereItIs) {
    // The manual is there, so the failure comes from the desktop's refusal and not from a missing
    // file.
    m_scratch.write("Campwright Yarrowick.pdf", std::vector<std::uint8_t>{1});
    platform::ShellOpenScope refuse([](const std::string&) { return false; });
    std::vector<std::string> texts;
    std::vector<std::string> tips;
    support::ModalAnswers answers;
    // One step for the manual and one for the web link. Each notes the text and tool tip and
    // closes the box, so the command that raised it can go on.
    for (int i = 0; i < 2; ++i) {
        answers.onDialog([&texts, &tips](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Warning");
            texts.push_back(box->text().toStdString());
            tips.push_back(box->toolTip().toStdString());
            box->done(QMessageBox::Ok);
        });
    }
    m_form->HelpIndex->trigger();
    auto* about = qobject_cast<cwr::TAboutMBld*>(m_form->form("TAboutMBld"));
    ASSERT_NE(about, nullptr);
    about->show();
    QTest::mouseClick(about->Label12, Qt::LeftButton);
    about->Ok->click();
    EXPECT_EQ(answers.pending(), 0u) << "each failure says so";
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Could not open the manual Campwright Yarrowick.pdf.");
    EXPECT_EQ(tips[0], m_scratch.file("Campwright Yarrowick.pdf")) << "where it lies";
    EXPECT_NE(texts[1].find(cwr::editorWebAddress), std::string::npos) << texts[1];
}

}  // namespace

namespace {

// A scratch program folder without the second group indicator picture, and what was reported.
struct FolderWithoutAPicture : support::ScratchProgramFolder {
    FolderWithoutAPicture() {
        // Removed in the constructor, before the editor starts, since the pictures are loaded as
        // it starts.
        fs::remove(m_scratch.file("sys images/grpindxc.bmp"));
        // The list is global and may still be filled from an editor started earlier. Emptying it
        // makes the later check prove that this start filled it.
        cwr::meleeWeaponList.clear();
    }
    // Declared before the reporter that writes into it: members are built in order and destroyed
    // in reverse, so the list exists as long as messages can arrive.
    std::vector<std::string> reported;
    platform::ErrorReporterScope m_reporter{
        [this](const QString& message) { reported.push_back(message.toStdString()); }};
};

// The order of the bases matters. The folder comes first, so the picture is gone, the reporter is
// listening and m_scratch has a path before StartedEditor brings the editor up on it.
class EditorWithoutAPicture : protected FolderWithoutAPicture, public support::StartedEditor {
protected:
    EditorWithoutAPicture() : StartedEditor(m_scratch.path()) {}
};

TEST_F(EditorWithoutAPicture, StillBuildsItsTablesWarnsOnceAndDrawsTheMap) {
    // Building the tables must not be cut short by the picture that failed to load.
    EXPECT_FALSE(cwr::meleeWeaponList.empty());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("grpindxc.bmp"), std::string::npos) << reported[0];
    openSample(ashford);
    EXPECT_NO_THROW(m_form->RedrawMap());
    // Still the one message from the start: neither opening a battle nor drawing the map may
    // repeat it.
    EXPECT_EQ(reported.size(), 1u);
}

}  // namespace

namespace {

TEST_F(KeepingTheBattle, TheAboutBoxShowsPictureCreditsRightsAndAWebLinkThatOpens) {
    auto* about = qobject_cast<cwr::TAboutMBld*>(m_form->form("TAboutMBld"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Campwright Yarrowick");
    EXPECT_EQ(about->size(), QSize(410, 567));
    QStringList texts;
    // The texts are gathered from the labels and searched together, so the checks do not depend on
    // which label holds which line.
    for (const QLabel* label : about->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("Campwright Yarrowick")) << all.toStdString();
    EXPECT_TRUE(all.contains("Version 3.0")) << all.toStdString();
    EXPECT_TRUE(all.contains("scenario editor")) << all.toStdString();
    EXPECT_FALSE(about->Image1->pixmap().isNull());
    EXPECT_GE(about->Credits->text().count(':'), 3) << "roles paired with names";
    EXPECT_EQ(about->Rights->text().count('\n'), 1) << "a two-line rights notice";
    EXPECT_TRUE(about->Label12->font().underline());
    EXPECT_EQ(about->Label12->text(), cwr::editorWebAddress);

    std::vector<std::string> opened;
    platform::ShellOpenScope shell([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    about->show();
    QTest::mouseClick(about->Label12, Qt::LeftButton);
    // Comparing the whole list shows both the address and that one click opens it exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{cwr::editorWebAddress});
    about->Ok->click();
    EXPECT_FALSE(about->isVisible());
}

}  // namespace

namespace {

// The stock unit set's name in a battle settings dialog that could not read it.
TEST_F(KeepingTheBattle, ANewBattleWhoseUnitSetCannotBeReadLeavesTheOpenBattleWhole) {
    // The file exists but holds plain text, so the failure comes when the set is read and not when
    // it is chosen.
    m_scratch.write("symbol sets/Broken.yus", std::string("not a symbol set"));
    const auto createOnBrokenSet = [this] {
        support::ModalAnswers answers;
        answers.onDialog([this](QDialog& d) {
            auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
            // Name, history, rows and columns are all changed before OK, so that any of them
            // reaching the open battle shows up in the comparisons below.
            settings.SNam->setText("Never Made");
            settings.History->setPlainText("Not this history");
            settings.RowUpDn->press(platform::UpDownButton::Next);
            settings.ColUpDn->press(platform::UpDownButton::Next);
            // Queued just ahead of the click, because the file dialog for the unit set opens
            // inside it.
            dialogs.answers.push_back(m_scratch.file("symbol sets/Broken.yus"));
            settings.btnChngUntSet->click();
            settings.OK->click();
        });
        answers.answerMessageBox(1);
        m_form->mmNewBtl->trigger();
        EXPECT_EQ(answers.pending(), 0u);
        // The settings dialog and one warning. A second message or a reopened dialog would raise
        // the count.
        ASSERT_EQ(answers.seen.size(), 2u);
        EXPECT_EQ(answers.seen[1].caption, "Warning");
    };

    openThroughDialog(scenario(ashford));
    const cwr::EditorBattle before = cwr::currentBattle;
    createOnBrokenSet();
    EXPECT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::mapColumns, before.mapColumns);
    EXPECT_EQ(cwr::mapRows, before.mapRows);
    // The hexes and units are compared as well as the settings, because a new battle replaces them
    // and could have cleared them before the set failed to load.
    EXPECT_EQ(cwr::hexList.size(), before.hexList.size());
    EXPECT_EQ(cwr::battleName, before.battleName);
    EXPECT_EQ(cwr::historyText, before.historyText);
    EXPECT_EQ(cwr::unitSetName, before.unitSetName);
    EXPECT_EQ(cwr::breakPoint, before.breakPoint);
    EXPECT_EQ(cwr::unitList, before.unitList);
    EXPECT_EQ(cwr::scenarioPath, scenario(ashford));
    EXPECT_EQ(m_form->InfLbl->text(), "Battle Active.");
    EXPECT_EQ(cwr::scenarioModified, 0);
    // What a Save writes is the battle as it was, and opens again.
    m_form->sbSavBtl->click();
    cwr::scenarioPath = scenario(ashford);
    {
        support::ModalAnswers refusal;
        // A result of 1 means that the file was read. The load goes through scenarioPath, which is
        // set to Ashford's file just above.
        ASSERT_EQ(cwr::LoadScenarioFile(), 1);
    }
    EXPECT_EQ(cwr::mapColumns, before.mapColumns);
    EXPECT_EQ(cwr::battleName, before.battleName);

    // Without a battle open, none is made.
    m_form->DisableBattleCommands();
    createOnBrokenSet();
    EXPECT_EQ(cwr::battleActive, 0);
    EXPECT_EQ(m_form->windowTitle(), "Campwright Yarrowick");
}

TEST_F(KeepingTheBattle, AUnitPastedIntoAnotherBattleJoinsAGroupOfItsSideThere) {
    openThroughDialog(scenario(harrow));
    // The Eastern unit of the highest group: Ashford has fewer groups.
    int copied = -1;
    for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
        // Finds the largest battleGroup among the units of side 2. The comparison is strict, so of
        // several units in that group the first is kept. A copied of -1 means none has been found
        // yet.
        if (cwr::unitList[i].side == 2 &&
            (copied < 0 || cwr::unitList[i].battleGroup >
                               cwr::unitList[static_cast<std::size_t>(copied)].battleGroup)) {
            copied = static_cast<int>(i);
        }
    }
    ASSERT_GE(copied, 0);
    const std::size_t harrowGroups = cwr::battleGroupList.size();
    cwr::popupHex = cwr::unitList[static_cast<std::size_t>(copied)].hexIndex;
    m_form->POP_CopyUnit->trigger();
    openThroughDialog(scenario(ashford));
    ASSERT_LT(cwr::battleGroupList.size(), harrowGroups);
    // The copied index must lie outside Ashford's list, or it could be kept as it is and still
    // look right. With five groups there, for example, it has to be 5 or more.
    ASSERT_GE(cwr::unitClipboard.at(0).battleGroup, static_cast<int>(cwr::battleGroupList.size()));
    cwr::popupHex = emptyHex();
    m_form->POP_PasteUnit->trigger();
    // A pasted unit goes to the end of the list. The assertion on its hex makes sure that the unit
    // looked at is the one just pasted.
    const cwr::unit_struct& pasted = cwr::unitList.back();
    ASSERT_EQ(pasted.hexIndex, cwr::popupHex);
    ASSERT_GE(pasted.battleGroup, 0);
    ASSERT_LT(pasted.battleGroup, static_cast<int>(cwr::battleGroupList.size()));
    // Being in range is not enough: the group must also belong to the unit's own side, which is 2.
    EXPECT_EQ(cwr::battleGroupList[static_cast<std::size_t>(pasted.battleGroup)].side, 2);
    const std::string path = m_scratch.file("scenarios/Pasted.yrk");
    dialogs.answers.push_back(path);
    m_form->mmSavBtlAs->trigger();
    EXPECT_EQ(cwr::scenarioPath, path);
    EXPECT_EQ(cwr::scenarioModified, 0);
    // Reads the saved file back, since the path now points at it. A unit with a group unknown to
    // the battle could spoil the file without the save noticing.
    ASSERT_EQ(cwr::LoadScenarioFile(), 1);
}

// A reinforcement copied in a battle of more turns than the one it is pasted into arrives there by
// the last turn, as the status line says, and the battle saves.
TEST_F(KeepingTheBattle, AReinforcementPastedFromALongerBattleArrivesByItsLastTurn) {
    openThroughDialog(scenario("Vale of Carrow 1461.yrk"));
    ASSERT_EQ(cwr::maxTurns, 40);
    const int copiedHex = cwr::unitList.front().hexIndex;
    cwr::ShowUnitEditor(copiedHex);
    // Steps up one turn at a time through the unit window until turn 25, which lies inside this
    // battle's 40 turns but after Ashford's 20.
    while (cwr::unitList.front().activationTurn < 25) {
        cwr::AddUnit->TrnUD->press(platform::UpDownButton::Next);
    }
    cwr::AddUnit->ExitBtn->click();
    cwr::popupHex = copiedHex;
    m_form->POP_CopyUnit->trigger();
    support::ModalAnswers answers;
    // Stepping the turn has modified this battle, so opening Ashford asks to save. 7 answers No.
    answers.answerMessageBox(7);
    openThroughDialog(scenario(ashford));
    ASSERT_EQ(cwr::maxTurns, 20);

    cwr::popupHex = emptyHex();
    m_form->POP_PasteUnit->trigger();
    const cwr::unit_struct& pasted = cwr::unitList.back();
    ASSERT_EQ(pasted.hexIndex, cwr::popupHex);
    // 25 is beyond the last turn, so the arrival is brought down to 20. The status line must name
    // both numbers.
    EXPECT_EQ(pasted.activationTurn, 20);
    EXPECT_EQ(m_form->InfLbl->text().toStdString(),
              "Pasted unit arrives on turn 20, the last turn of this battle (copied arriving on "
              "turn 25).");
    const std::string path = m_scratch.file("scenarios/Pasted.yrk");
    dialogs.answers.push_back(path);
    m_form->mmSavBtlAs->trigger();
    EXPECT_EQ(cwr::scenarioPath, path);
    EXPECT_EQ(cwr::scenarioModified, 0);
    // The one entry is the save question from opening Ashford, so neither the paste nor Save As
    // put up a message.
    EXPECT_TRUE(answers.seen.size() == 1) << answers.seen.back().message;
}

// The unit window's turn arrow brings a turn after the last one back into the battle's turns, and
// follows the turns Battle Settings gives the battle while the window stays open.
TEST_F(KeepingTheBattle, TheTurnArrowBringsALateTurnBackAndFollowsMaxTurns) {
    openThroughDialog(scenario(ashford));
    cwr::unit_struct& unit = cwr::unitList.front();
    unit.activationTurn = 25;  // as a paste of another battle left it
    cwr::ShowUnitEditor(unit.hexIndex);
    platform::UpDown* arrow = cwr::AddUnit->TrnUD;
    arrow->press(platform::UpDownButton::Prev);
    // One step down from 25 gives 20 and not 24: a turn past the end is first brought to the last
    // turn. The next step then counts normally, to 19.
    EXPECT_EQ(unit.activationTurn, 20);
    arrow->press(platform::UpDownButton::Prev);
    ASSERT_EQ(unit.activationTurn, 19);

    support::ModalAnswers answers;
    answers.onDialog([](QDialog& d) {
        auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
        // Four steps raise the battle from 20 to 24 turns.
        for (int press = 0; press < 4; ++press) {
            settings.TrnUpDn->press(platform::UpDownButton::Next);
        }
        settings.OK->click();
        // Should OK be refused, the dialog would stay open and the test would never get past it.
        // Cancelling lets it go on and fail at the check of maxTurns.
        if (settings.isVisible()) {
            settings.Cancel->click();
        }
    });
    m_form->MM_EdtBtl->trigger();
    ASSERT_EQ(cwr::maxTurns, 24);
    ASSERT_TRUE(cwr::AddUnit->isVisible());
    // From 19, five steps reach 24 and the sixth must stay there. Had the arrow kept its old
    // limit, it would have stopped at 20.
    for (int press = 0; press < 6; ++press) {
        arrow->press(platform::UpDownButton::Next);
    }
    EXPECT_EQ(unit.activationTurn, 24);
}

TEST_F(KeepingTheBattle, HiddenUnitsShowAgainInABattleOpenedOrReopened) {
    openThroughDialog(scenario(ashford));
    // The first round opens the other battle through the file dialog and the second through the
    // recent files, as the two ways in must both reset the setting.
    for (int road = 0; road < 2; ++road) {
        m_form->PlaceLv1Ter->trigger();
        auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
        palette->CheckBox1->click();
        ASSERT_EQ(cwr::showUnits, 0);
        if (road == 0) {
            openThroughDialog(scenario(harrow));
        } else {
            m_form->recentItems[1]->trigger();
        }
        EXPECT_FALSE(palette->isVisible()) << road;
        EXPECT_EQ(cwr::showUnits, 1) << road;
        // The check box must follow the setting. If it stayed checked while units are shown, the
        // next click would do the opposite of what it displays.
        EXPECT_FALSE(palette->CheckBox1->isChecked()) << road;
    }
}

// How light a colour is, 0..255.
int Lightness(platform::Colour c) {
    // The weights add up to 1000, so white gives 255 and black 0, while pure green gives 587 * 255
    // / 1000 = 149 with the fraction dropped.
    return (299 * platform::RedOf(c) + 587 * platform::GreenOf(c) + 114 * platform::BlueOf(c)) /
           1000;
}

TEST_F(KeepingTheBattle, ANewBattleStartsWithADarkAndALightArmyWhateverTheLastBattleHad) {
    openThroughDialog(scenario(harrow));
    // Pins the styles of the battle opened before, so that the new battle's styles are checked
    // against a known starting point.
    ASSERT_EQ(cwr::factionColourIndex, (std::array<int, 2>{0, 5}));
    support::ModalAnswers answers;
    answers.onDialog([](QDialog& d) {
        auto& settings = static_cast<cwr::TYrkNewBattle&>(d);
        // Read before OK is pressed: these are the choices the dialog offers by itself, with
        // nothing selected by the test.
        EXPECT_EQ(settings.ClrBoxW->currentText(), "Dusk");
        EXPECT_EQ(settings.ClrBoxE->currentText(), "Bone");
        settings.OK->click();
    });
    m_form->mmNewBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(cwr::factionColourIndex, display::newBattleColourStyles);
    // The counters drawn are those of the new battle's styles, and tell the sides apart.
    const display::CounterImages& images = cwr::editorPictures.counterImages;
    for (std::size_t zoom : {1u, 2u}) {
        std::array<platform::Colour, 2> fills{};
        // Sides count from 1 in the counter images but from 0 in the styles and fills, hence side
        // - 1 in those two.
        for (std::size_t side = 1; side <= 2; ++side) {
            const platform::Raster& box = images.box[side][zoom];
            platform::Raster file;
            // The picture's name is made of CB, the code of the side's style and the zoom, so this
            // loads the file that the counter on screen should have come from.
            ASSERT_TRUE(platform::LoadBmp(
                platform::ProgramPath(
                    "sys images/CB" +
                    std::string(display::colourStyleCodes[static_cast<std::size_t>(
                        display::newBattleColourStyles[side - 1])]) +
                    std::to_string(zoom) + ".bmp"),
                file));
            // The middle pixel stands for the counter's fill. Comparing it with the middle of the
            // file catches images still left from Harrow's styles.
            fills[side - 1] = box.pixel(box.width() / 2, box.height() / 2);
            EXPECT_EQ(fills[side - 1], file.pixel(file.width() / 2, file.height() / 2));
        }
        // A gap of at least 100 on the scale of 255 keeps the two sides apart by lightness alone,
        // even for similar hues.
        EXPECT_GE(std::abs(Lightness(fills[0]) - Lightness(fills[1])), 100) << zoom;
    }
}

}  // namespace
