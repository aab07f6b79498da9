/*
 * Starts the editor inside the test program and checks the main window, its forms and the global
 * values it comes up with. The first two tests set up a program folder and call StartEditor
 * themselves, then reset process-wide state for later tests. The EditorIdle tests take a started
 * form from their fixture and look at it before any battle is open. The value test fills the
 * globals with other values twice, once before the start functions run alone and once before
 * StartEditor, and expects both ways to end in the same state.
 */
#include "editor_window/startup.h"

#include "editor_window/editor_state.h"
#include "editor_window/editor_forms.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "symbol_editor/symbol_editor_state.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/core/start_values.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(EditorStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    // Declared before the scope that takes its path, so that it is destroyed after that scope.
    const support::LinkedProgramFolder own(support::EditorProgramFolder());
    support::ProgramFolderScope folder(own.path());
    support::ExpectStartedAndQuitsOnClose(cwr::StartEditor(*qApp), "Campwright Yarrowick",
                                          "Campwright: Yarrowick");
    // The flag outlives the window, so it goes back to 0 for the tests that follow in this
    // process.
    cwr::windowClosing = 0;
}

// The editor's start values that stay as they start until the window is used (the first
// activation's own mark aside).
support::StartValues EditorStartValues() {
    // The list refers to the globals themselves, since dirty() and read() work on them through it.
    // The comparison covers just what is listed, so a new start value needs an entry here to be
    // checked.
    support::StartValues values;
    values.add("battleActive", cwr::battleActive)
        .add("windowClosing", cwr::windowClosing)
        .add("scenarioModified", cwr::scenarioModified)
        .add("scenarioUntitled", cwr::scenarioUntitled)
        .add("editorMode", cwr::editorMode)
        .add("battleDialogMode", cwr::battleDialogMode)
        .add("popupHex", cwr::popupHex)
        .add("popupUnit", cwr::popupUnit)
        .add("unitEditHex", cwr::unitEditHex)
        .add("CurrentTerrainSymbol", cwr::CurrentTerrainSymbol)
        .add("showMapText", cwr::showMapText)
        .add("showMapGrid", cwr::showMapGrid)
        .add("showElevation", cwr::showElevation)
        .add("showUnits", cwr::showUnits)
        .add("showObjectiveMarker", cwr::showObjectiveMarker)
        .add("showReinforcementMarkers", cwr::showReinforcementMarkers)
        .add("unitDisplayStyle", cwr::unitDisplayStyle)
        .add("exportingMapImage", cwr::exportingMapImage)
        .add("mousePosX", cwr::mousePosX)
        .add("mousePosY", cwr::mousePosY)
        .add("viewColumn", cwr::viewColumn)
        .add("viewRow", cwr::viewRow)
        .add("terrainPlaceMode", cwr::terrainPlaceMode)
        .add("selectedHex", cwr::selectedHex)
        .add("editSet", cwr::editSet)
        .add("editSymbol", cwr::editSymbol)
        .add("editZoom", cwr::editZoom)
        .add("drawGridOverlay", cwr::symbolEditorSettings.drawGridOverlay)
        .add("penWidth", cwr::symbolEditorSettings.penWidth)
        .add("airBrushSize", cwr::symbolEditorSettings.airBrushSize);
    return values;
}

// Whatever the process held before, the editor starts as its start functions start it: once
// its window is up, every start value is the one those functions give.
TEST(EditorStartUp, StartsEveryValueAsTheStartFunctionsGiveIt) {
    const support::LinkedProgramFolder own(support::EditorProgramFolder());
    support::ProgramFolderScope folder(own.path());
    const support::StartValues values = EditorStartValues();
    values.dirty();
    cwr::StartEditorData();
    cwr::StartEditorState();
    cwr::StartSymbolEditorState();
    const support::StartValues::Read started = values.read();
    // Without this second spoiling the values set by the three calls above would still be in
    // place, and StartEditor would pass even if it set none of them.
    values.dirty();
    cwr::TMainForm* form = cwr::StartEditor(*qApp);
    // Lets the first activation happen before the values are read; the check of
    // firstActivationDone confirms that it did.
    QApplication::processEvents();
    EXPECT_EQ(support::StartValues::Differing(values.read(), started), std::vector<std::string>{});
    EXPECT_EQ(cwr::firstActivationDone, 1);
    // With the attribute off, closing leaves the form alive and the delete below is what ends it,
    // before the state is started afresh.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->close();
    delete form;
    cwr::StartEditorState();
    cwr::StartSymbolEditorState();
}

using EditorIdle = support::StartedEditor;

TEST_F(EditorIdle, CreatesEveryFormOnceInStartUpOrder) {
    std::vector<std::string> created;
    // Qt keeps children in the order they were added, so this compares the order of creation, and
    // a form made twice would appear twice.
    for (QObject* child : m_form->children()) {
        if (auto* dialog = qobject_cast<QDialog*>(child)) {
            created.push_back(dialog->objectName().toStdString());
        }
    }
    std::vector<std::string> expected{"TCWRTerrain", "TAboutMBld", "TYrkMsgBox"};
    // The loop skips the first two entries. If laterFormNames had five, indexes 2, 3 and 4 would
    // follow the three names above, making six expected forms.
    for (std::size_t i = 2; i < cwr::laterFormNames.size(); ++i) {
        expected.emplace_back(cwr::laterFormNames[i]);
    }
    EXPECT_EQ(created, expected);
    for (const std::string& name : expected) {
        EXPECT_NE(m_form->form(name), nullptr) << name;
    }
}

TEST_F(EditorIdle, WaitsWithoutABattleShowingTheSplashPicture) {
    EXPECT_EQ(m_form->windowTitle(), "Campwright Yarrowick");
    EXPECT_EQ(cwr::battleActive, 0);
    EXPECT_EQ(cwr::firstActivationDone, 1);
    EXPECT_EQ(m_form->InfLbl->text(), "Battle not active");
    EXPECT_FALSE(m_form->lblRawLoc->isVisible());
    EXPECT_FALSE(m_form->PBar->isVisible());
    EXPECT_FALSE(m_form->ScrollHorz->isEnabled());
    EXPECT_FALSE(m_form->ScrollVert->isEnabled());
    // The map image is exactly the map control's size and shows the splash picture, not black.
    const platform::Raster& picture = m_form->MapWin->picture;
    EXPECT_EQ(picture.width(), m_form->MapWin->width());
    EXPECT_EQ(picture.height(), m_form->MapWin->height());
    std::set<platform::Colour> colours;
    // Every seventh pixel each way is enough to judge the picture: a width of 420 gives 60 samples
    // a row, the last at 413.
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7) {
            // The mask drops the top byte, so pixels that differ only there count as one colour.
            colours.insert(picture.pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_GT(colours.size(), 10u);
    // The window's creation set the stock sets and the default marker symbols.
    EXPECT_EQ(cwr::mapMarkerWords[1], 17);
    EXPECT_EQ(cwr::mapMarkerWords[2], 7);
    EXPECT_EQ(cwr::unitDisplayStyle, 1);
}

TEST_F(EditorIdle, AWindowDraggedTooSmallSnapsBackAndTheMapBuffersFollow) {
    // Both sizes lie below the limits of 420 and 275, so width and height each have to be
    // corrected.
    m_form->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(m_form->width(), 420);
    EXPECT_GE(m_form->height(), 275);
    // The window has only a lower limit, but the view size and the picture must match the map
    // control to the pixel.
    EXPECT_EQ(cwr::mapViewWidth, m_form->MapWin->width());
    EXPECT_EQ(cwr::mapViewHeight, m_form->MapWin->height());
    EXPECT_EQ(m_form->MapWin->picture.width(), m_form->MapWin->width());
}

}  // namespace
