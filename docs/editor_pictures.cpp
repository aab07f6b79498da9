// Draws the editor's real windows offscreen on a sample battle of the built program folder and
// writes the designer's guide's pictures: editor_pictures <program folder> <picture folder>.
#include "docs/guide_pictures.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_view.h"
#include "editor_window/startup.h"
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/symbol_editor_window.h"

#include <QApplication>
#include <QDialog>
#include <QMenuBar>

#include <cstdio>
#include <string>

namespace {

using namespace cwr;

const char* const kBattle = "Ashford Crossing 1327.yrk";

// Takes the pictures in one pass over a single main window. The steps share that window and the
// editor's global state, and problems within a step are noted in m_out while the run goes on.
class GuidePictures {
public:
    GuidePictures(TMainForm* main, const std::string& folder) : m_main(main), m_out(folder) {}

    int run() {
        // The menu bar's height is added so that 640 pixels remain below it.
        m_main->resize(1000, 640 + m_main->menuBar()->height());
        QApplication::processEvents();
        // LoadScenarioFile takes no argument, so the path goes into the global first. The symbol
        // sets are loaded only if the battle was.
        scenarioPath = platform::ProgramPath(std::string("scenarios/") + kBattle);
        if (LoadScenarioFile() != 1 || !LoadSymbolSets()) {
            std::fprintf(stderr, "editor_pictures: cannot open the sample battle %s\n", kBattle);
            return 1;
        }
        UpdateCellMetrics();
        m_main->BattleOpened();
        QApplication::processEvents();
        hover();
        m_out.save(m_main, "editor-window");
        clickModes();
        dialogs();
        symbolEditor();
        // The modes above click into the battle, so the modified mark is cleared before main
        // closes the window.
        scenarioModified = 0;
        return m_out.finish();
    }

private:
    QDialog* form(const char* name) { return m_main->form(name); }

    // A point of the map window inside the hex; false when the hex is out of view.
    static bool PointIn(int hex, int& x, int& y) {
        // Steps 10 pixels in from the hex's position and asks the hit test whether that point
        // still belongs to the hex. x and y are written even when the answer is false.
        HexToPixel(hex, x, y);
        x += 10;
        y += 10;
        return PixelToHex(x, y) == hex;
    }

    // The first hex in view that the test accepts, -1 for none.
    template <typename Test>
    static int HexInView(Test test) {
        // Goes through the hexes in index order, and the test sees only those whose point is in
        // view. The result depends on the current scroll position and zoom.
        for (int hex = 0; hex < static_cast<int>(hexList.size()); ++hex) {
            int x = 0;
            int y = 0;
            if (PointIn(hex, x, y) && test(hexList[static_cast<std::size_t>(hex)])) {
                return hex;
            }
        }
        return -1;
    }

    // The pointer over a unit, so that the hex information panel shows it.
    void hover() {
        const int hex = HexInView([](const hextype_struct& h) { return h.unitIndex >= 0; });
        int x = 0;
        int y = 0;
        if (hex >= 0 && PointIn(hex, x, y)) {
            m_main->MapWinBrdrMouseMove(Qt::NoModifier, x, y);
        }
    }

    void click(int hex) {
        int x = 0;
        int y = 0;
        // Takes the -1 of HexInView as well: the failure is noted and no click is sent, but the
        // caller goes on and still saves its window.
        if (hex < 0 || !PointIn(hex, x, y)) {
            m_out.fail("no hex in view for a click");
            return;
        }
        m_main->MapWinBrdrMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
        QApplication::processEvents();
    }

    // The tool window a click in each mode opens, over the main window.
    void clickModes() {
        // The hexes are looked up once, before the first tool opens. Each block below then enters
        // a mode, saves its window and leaves the mode with SB_CloseOpClick, so that the next one
        // starts without a tool open.
        const int unitHex = HexInView([](const hextype_struct& h) { return h.unitIndex >= 0; });
        const int structureHex =
            HexInView([](const hextype_struct& h) { return h.structureIndex >= 0; });
        const int textHex = HexInView([](const hextype_struct& h) { return h.mapTextIndex >= 0; });

        m_main->PlaceLv1TerClick();
        QApplication::processEvents();
        m_out.save(form("TCWRTerrain"), "terrain-palette");
        m_main->SB_CloseOpClick();

        m_main->mmUnitsClick();
        click(unitHex);
        m_out.save(form("TAddUnit"), "unit-dialog");
        m_main->SB_CloseOpClick();

        m_main->AddStructureClick();
        click(structureHex);
        m_out.save(form("TAddBase"), "structure-dialog");
        m_main->SB_CloseOpClick();

        m_main->MM_MapTextClick();
        // A battle without map texts still gets its picture, from a click on the unit's hex.
        click(textHex >= 0 ? textHex : unitHex);
        m_out.save(form("TAddLocation"), "map-text-dialog");
        m_main->SB_CloseOpClick();

        m_main->MM_ObjectiveClick();
        QApplication::processEvents();
        m_out.save(form("TAddVHex"), "objective-dialog");
        m_main->SB_CloseOpClick();
    }

    void dialog(QDialog* window, const std::string& name) {
        if (window == nullptr) {
            m_out.fail("no window for " + name);
            return;
        }
        // Shown with show and not exec, which would wait for a user. The events are handled before
        // the save so that the window is laid out and painted, and after the hide so that it is
        // gone before the next one.
        window->show();
        QApplication::processEvents();
        m_out.save(window, name);
        window->hide();
        QApplication::processEvents();
    }

    void dialogs() {
        // The mode is a global, so it must be set before the form is shown. The battle settings
        // are pictured in mode 2 and the order of battle in mode 1.
        battleDialogMode = 2;
        dialog(form("TYrkNewBattle"), "battle-settings");
        battleDialogMode = 1;
        dialog(form("TFactionOB"), "order-of-battle");
        // The groups window is given its contents by this call first; dialog then only shows,
        // saves and hides it.
        CWRBtlGrps->ShowBattleGroups(1, -1, true);
        dialog(CWRBtlGrps, "battle-groups");
        dialog(form("TSelectHxMrk"), "markers");
        dialog(form("TCWREditPreset"), "presets");
        dialog(form("TMapInfo"), "map-size");
        dialog(form("TStats"), "statistics");
    }

    void symbolEditor() {
        // The cast gives null both when there is no such form and when it has another type, so one
        // check covers the two.
        auto* editor = qobject_cast<TYrkSymEditor*>(form("TYrkSymEditor"));
        if (editor == nullptr) {
            m_out.fail("no symbol editor");
            return;
        }
        editor->show();
        QApplication::processEvents();
        // A symbol is chosen before the save so that the editor is pictured with one open. The
        // editor stays visible behind its three dialogs and is hidden last.
        editor->SelectSymbolForEdit(1, 0);
        QApplication::processEvents();
        m_out.save(editor, "symbol-editor");
        dialog(form("TSymEditPrefs"), "symbol-editor-settings");
        dialog(form("TYrkImportImgSheet"), "import-sheet");
        dialog(form("TReSizeSyms"), "resize-symbols");
        editor->hide();
        QApplication::processEvents();
    }

    TMainForm* m_main;
    guide::PictureFolder m_out;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Returns 2 for wrong arguments and otherwise the result of run, which is 1 when the sample
    // battle cannot be opened.
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_pictures <program folder> <picture folder>\n");
        return 2;
    }
    // Must come before StartEditor and before run asks ProgramPath for the battle.
    platform::SetProgramFolder(std::string(argv[1]) + "/");
    TMainForm* main = StartEditor(app);
    const int result = GuidePictures(main, argv[2]).run();
    battleActive = 0;
    // With the attribute off, close leaves the object alive and the delete below is the only one.
    // With it on, the window would be deleted twice.
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    main->close();
    delete main;
    return result;
}
