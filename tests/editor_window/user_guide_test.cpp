/*
 * Drives the editor's windows through their states and hands the text they show to a GuideCheck,
 * which holds it against the guide's terms and the names EditorNames collects. One test walks the
 * forms and click modes, the other the labels of the hex panel. Both load the guide, collect the
 * names, bring up a state, read its text, and judge only at the end, so one run reports what is
 * unexplained together. The cwr lists are shared with the running editor, so fields a test
 * overwrites there are set back.
 */
#include "editor_window/main_form.h"

#include "editor_window/editor_forms.h"
#include "editor_window/map_view.h"
#include "editor_window/recent_battles.h"
#include "editor_window/editor_state.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/symbol_sets.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/qt/guide_terms.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kEditorGuide = std::string(YRK_SOURCE_DIR) + "/docs/campwright-guide.md";

using support::AddNames;
using support::ShownName;

// The names the battle, the symbol sets, the equipment catalogue and the data folders bring with
// them, which the guide need not explain.
std::vector<QString> EditorNames() {
    using namespace cwr;
    // The result is a snapshot of the global lists, so the battle must be open before this runs;
    // names added to the lists later are not in it.
    std::vector<QString> names{ShownName(battleName), ShownName(terrainSetName),
                               ShownName(unitSetName), ShownName(battleIcon)};
    AddNames(names, factionName);
    AddNames(names, historyText);
    for (const std::vector<unit_struct>* list : {&unitList, &presetList}) {
        AddNames(names, *list, &unit_struct::name);
        AddNames(names, *list, &unit_struct::nation);
        AddNames(names, *list, &unit_struct::description);
    }
    AddNames(names, battleGroupList, &btlgroups_struct::name);
    AddNames(names, battleGroupList, &btlgroups_struct::iconFile);
    AddNames(names, structureList, &base_struct::name);
    AddNames(names, objectiveList, &VPts_struct::name);
    AddNames(names, mapTextList, &mapText_struct::text);
    AddNames(names, mapTextList, &mapText_struct::fontName);
    // The loop counts because symbol i goes with entry i of terrainDefList; that list may be
    // shorter, so its end is checked separately.
    for (std::size_t i = 0; i < terrainSymbolSet.symbols.size(); ++i) {
        const std::string& symbol = terrainSymbolSet.symbols[i].name;
        if (support::NamesAPlace(symbol)) {
            names.push_back(ShownName(symbol));
            // The name also counts without its first 7 characters: one of 12 characters gives its
            // last 5. The length test keeps substr from throwing on names shorter than 7.
            names.push_back(ShownName(symbol.size() > 7 ? symbol.substr(7) : ""));
            if (i < terrainDefList.size()) {
                names.push_back(ShownName(terrainDefList[i].displayText));
            }
        }
    }
    AddNames(names, unitSymbolSet.symbols, &scenario::symDataType_struct::name);
    AddNames(names, missileWeaponList, &msl_wpns_struct::name);
    AddNames(names, meleeWeaponList, &combat_wpns_struct::name);
    AddNames(names, armorList, &unit_armor_struct::name);
    AddNames(names, shieldList, &unit_shield_struct::name);
    AddNames(names, editorRecentList);
    AddNames(names, systemFontNames);
    // Each file counts with and without its last extension: "a.b.yrk" also gives "a.b". A folder
    // that does not exist lists no files and adds nothing.
    for (const char* folder : {"icons/battle", "icons/groups", "symbol sets", "scenarios"}) {
        const QDir dir(QString::fromStdString(support::EditorProgramFolder() + "/" + folder));
        for (const QString& file : dir.entryList(QDir::Files)) {
            names.push_back(file);
            names.push_back(QFileInfo(file).completeBaseName());
        }
    }
    return names;
}

class EditorUserGuide : public support::EditorWithBattle {
protected:
    EditorUserGuide() : guide(kEditorGuide) {}

    // Uses show rather than exec, so the call does not block, and processes events so that the
    // form has handled its showing before its captions are read. A missing form ends only this
    // function, as ASSERT returns from the function it stands in; the caller carries on with its
    // next form.
    void walkForm(support::GuideCheck& check, std::string_view name) {
        QDialog* form = m_form->form(std::string(name));
        ASSERT_NE(form, nullptr) << name;
        form->show();
        QApplication::processEvents();
        check.captions(support::CaptionsOf(form, std::string(name)));
        form->hide();
        QApplication::processEvents();
    }

    // A point of the map window inside the hex; false when the hex is out of view.
    static bool PointIn(int hex, int& x, int& y) {
        // The round trip decides: the point, moved 10 pixels right and down, must convert back to
        // the same hex. x and y are overwritten even when the result is false.
        cwr::HexToPixel(hex, x, y);
        x += 10;
        y += 10;
        return cwr::PixelToHex(x, y) == hex;
    }

    // A left click on the hex in the current click mode.
    void clickHex(int hex) {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(PointIn(hex, x, y)) << hex;
        // Calls the window's handler directly instead of sending a mouse event, then lets whatever
        // the click queued run before the caller reads any text.
        m_form->MapWinBrdrMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
        QApplication::processEvents();
    }

    support::GuideTerms guide;
};

TEST_F(EditorUserGuide, EveryCaptionOfEveryFormIsExplainedInTheGuide) {
    ASSERT_TRUE(guide.loaded()) << kEditorGuide;
    support::GuideCheck check(guide, EditorNames());
    check.captions(support::CaptionsOf(m_form, "TMainForm"));
    for (std::string_view name : cwr::laterFormNames) {
        // The about box tells who made the program; it has nothing to explain. No menu or button
        // of the program opens the weapon statistics window.
        if (name != "TAboutMBld" && name != "TDefStats") {
            walkForm(check, name);
        }
    }
    // The battle settings as File > Create New Battle opens them.
    cwr::battleDialogMode = 1;
    // The mode must be set before the form is shown. A failed assertion inside walkForm still
    // returns here, so the reset to 0 runs either way.
    walkForm(check, "TYrkNewBattle");
    cwr::battleDialogMode = 0;

    // Each click mode's line on the status bar, and the windows a click in it opens.
    int unitHex = -1;
    int structureHex = -1;
    for (int hex = 0; hex < static_cast<int>(cwr::hexList.size()); ++hex) {
        int x = 0;
        int y = 0;
        if (!PointIn(hex, x, y)) {
            continue;
        }
        // Index 0 is a valid unit, so "none" is a negative number. The first match is kept, and
        // only hexes that PointIn accepts count, because clickHex asserts the same condition
        // later.
        if (unitHex < 0 && cwr::hexList[static_cast<std::size_t>(hex)].unitIndex >= 0) {
            unitHex = hex;
        }
        if (structureHex < 0 && cwr::hexList[static_cast<std::size_t>(hex)].structureIndex >= 0) {
            structureHex = hex;
        }
    }
    ASSERT_GE(unitHex, 0) << "a unit in view";
    ASSERT_GE(structureHex, 0) << "a structure in view";
    cwr::TMainForm& form = *m_form;
    // One row for each click mode. A hex of -1 means no click is made, and a null window means
    // there is none to read; the terrain row has a window but no click, so its captions are read
    // right after the mode is entered.
    const struct {
        const char* mode;
        std::function<void()> enter;
        int hex;
        const char* window;
    } modes[] = {
        {"terrain", [&form] { form.PlaceLv1TerClick(); }, -1, "TCWRTerrain"},
        {"units", [&form] { form.mmUnitsClick(); }, unitHex, "TAddUnit"},
        {"text", [&form] { form.MM_MapTextClick(); }, unitHex, "TAddLocation"},
        {"structures", [&form] { form.AddStructureClick(); }, structureHex, "TAddBase"},
        {"objective", [&form] { form.MM_ObjectiveClick(); }, unitHex, "TAddVHex"},
        {"caltrops", [&form] { form.PlaceCaltrops1Click(); }, -1, nullptr},
    };
    for (const auto& m : modes) {
        m.enter();
        QApplication::processEvents();
        // The status line is read before the click, while it still shows the text of the mode just
        // entered.
        check.caption(std::string("TMainForm / InfLbl (") + m.mode + ")", m_form->InfLbl->text());
        if (m.hex >= 0) {
            clickHex(m.hex);
        }
        if (m.window != nullptr) {
            QDialog* window = m_form->form(m.window);
            check.captions(
                support::CaptionsOf(window, std::string(m.window) + " (" + m.mode + ")"));
        }
        // Ends the mode before the next row enters its own; after the last row it leaves the
        // status line as the final check below reads it.
        m_form->SB_CloseOpClick();
    }
    check.caption("TMainForm / InfLbl", m_form->InfLbl->text());

    // Without this lower bound a walk that read nothing would pass, since its list of unexplained
    // captions would be empty too.
    EXPECT_GT(check.checked(), 200) << "the walk reached the forms";
    EXPECT_TRUE(check.unexplained().empty()) << "captions: " << check.report();
}

TEST_F(EditorUserGuide, EveryFigureOfTheHexInformationPanelIsExplained) {
    ASSERT_TRUE(guide.loaded()) << kEditorGuide;
    support::GuideCheck check(guide, EditorNames());
    // Reads what the labels hold at this moment, so it has to be called after each change to the
    // panel.
    const auto read = [&] {
        for (QLabel* label : {m_form->lblRawLoc, m_form->HexNo, m_form->HexStats, m_form->BseLbl,
                              m_form->ObjLbl, m_form->lblTerSyms, m_form->SdeLbl, m_form->UntLbl,
                              m_form->StsLbl1, m_form->ComLbl}) {
            check.panel("TMainForm / " + label->objectName().toStdString(), label->text());
        }
    };
    // The pointer over every hex in view, then the unit part for every hex of the map.
    for (int hex = 0; hex < static_cast<int>(cwr::hexList.size()); ++hex) {
        int x = 0;
        int y = 0;
        if (PointIn(hex, x, y)) {
            m_form->MapWinBrdrMouseMove(Qt::NoModifier, x, y);
            read();
        }
    }
    // ShowHexUnitInfo takes the hex number and needs no point, so this pass also covers hexes that
    // are out of view.
    for (int hex = 0; hex < static_cast<int>(cwr::hexList.size()); ++hex) {
        m_form->ShowHexUnitInfo(hex);
        read();
    }
    // A unit in each state the unit line names.
    int unit = -1;
    for (std::size_t i = 0; i < cwr::unitList.size() && unit < 0; ++i) {
        if (cwr::unitList[i].hexIndex >= 0) {
            unit = static_cast<int>(i);
        }
    }
    ASSERT_GE(unit, 0);
    // A copy, not a reference: it is the value each state below is undone with.
    const cwr::unit_struct kept = cwr::unitList[static_cast<std::size_t>(unit)];
    const int hex = kept.hexIndex;
    const struct {
        const char* state;
        void (*make)(cwr::unit_struct&);
    } states[] = {
        {"ferocious", [](cwr::unit_struct& u) { u.ferociousAttack = 1; }},
        {"starts disrupted", [](cwr::unit_struct& u) { u.startsDisrupted = 1; }},
        {"reinforcement", [](cwr::unit_struct& u) { u.activationTurn = 3; }},
        {"no group", [](cwr::unit_struct& u) { u.battleGroup = -1; }},
        {"full", [](cwr::unit_struct& u) { u.strength = 20; }},
        {"reduced", [](cwr::unit_struct& u) { u.strength = 15; }},
        {"partial", [](cwr::unit_struct& u) { u.strength = 10; }},
        {"low", [](cwr::unit_struct& u) { u.strength = 5; }},
        {"with a bow", [](cwr::unit_struct& u) { u.missileWeapon = 1; }},
    };
    for (const auto& s : states) {
        // Each state starts from the original unit, so changes do not add up: the row with
        // strength 5 does not keep the activation turn 3 set earlier.
        s.make(cwr::unitList[static_cast<std::size_t>(unit)]);
        m_form->ShowHexUnitInfo(hex);
        read();
        cwr::unitList[static_cast<std::size_t>(unit)] = kept;
    }
    // A reference, so the symbols set below land in the shared list; keptHex holds the old values.
    // Both markers are set at once, so a single pointer move shows them together.
    cwr::hextype_struct& cell = cwr::hexList.at(static_cast<std::size_t>(hex));
    const cwr::hextype_struct keptHex = cell;
    cell.caltropsSymbol = cwr::MarkerSymbolTable[9];
    cell.stakesSymbol = cwr::MarkerSymbolTable[10];
    int x = 0;
    int y = 0;
    // If the unit's hex is out of view, the markers are not read, and the test goes on.
    if (PointIn(hex, x, y)) {
        m_form->MapWinBrdrMouseMove(Qt::NoModifier, x, y);
        read();
    }
    cell = keptHex;

    EXPECT_GT(check.checked(), 20) << "the walk reached the panel";
    EXPECT_TRUE(check.unexplained().empty()) << "terms: " << check.report();
}

}  // namespace
