/*
 * Makes the editor's later forms from their class names. A chain of comparisons picks the class,
 * and a name it does not know yields an empty dialog carrying that name. CreateLaterForm then
 * hands the new form to the window placement, except for two classes that place themselves. The
 * names are the only key, so a renamed class must change in the chain, in the placement tests and
 * in laterFormNames alike.
 */
#include "editor_window/editor_forms.h"

#include "editor_window/about_box.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/battle_settings.h"
#include "editor_window/battle_statistics.h"
#include "editor_window/map_size_dialog.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/order_of_battle.h"
#include "editor_window/preset_editor.h"
#include "editor_window/reinforcement_markers.h"
#include "editor_window/structure_editor.h"
#include "editor_window/symbol_editor_forms.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/window_placement.h"
#include "editor_window/text_prompt.h"
#include "editor_window/unit_editor.h"
#include "editor_window/weapon_statistics.h"

#include <QString>

namespace cwr {

namespace {

QDialog* CreateLaterFormOfClass(std::string_view className, QWidget* owner) {
    if (className == "TCWRTerrain") {
        return new TCWRTerrain(owner);
    }
    if (className == "TCWRGetString") {
        return new TCWRGetString(owner);
    }
    // Asked before the remaining names: a null answer means that the class is not one of the
    // symbol editor's, and the comparisons go on.
    if (QDialog* symbolForm = CreateSymbolEditorForm(className, owner)) {
        return symbolForm;
    }
    if (className == "TCWRBtlGrps") {
        return new TCWRBtlGrps(owner);
    }
    if (className == "TAddUnit") {
        return new TAddUnit(owner);
    }
    if (className == "TCWREditPreset") {
        return new TCWREditPreset(owner);
    }
    if (className == "TYrkNewBattle") {
        return new TYrkNewBattle(owner);
    }
    if (className == "TMapInfo") {
        return new TMapInfo(owner);
    }
    if (className == "TAddBase") {
        return new TAddBase(owner);
    }
    if (className == "TAddVHex") {
        return new TAddVHex(owner);
    }
    if (className == "TAddLocation") {
        return new TAddLocation(owner);
    }
    if (className == "TSelectHxMrk") {
        return new TSelectHxMrk(owner);
    }
    if (className == "TFactionOB") {
        return new TFactionOB(owner);
    }
    if (className == "TStats") {
        return new TStats(owner);
    }
    if (className == "TDefStats") {
        return new TDefStats(owner);
    }
    if (className == "TAboutMBld") {
        return CreateAboutBox(owner);
    }
    auto* form = new QDialog(owner);
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    QString name = QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()));
    // The main form files an adopted form under its object name, so even an empty dialog must
    // carry one to be found.
    form->setObjectName(name);
    form->setWindowTitle(name);
    return form;
}

}  // namespace

QDialog* CreateLaterForm(std::string_view className, QWidget* owner) {
    QDialog* form = CreateLaterFormOfClass(className, owner);
    // The text prompt and the terrain palette place themselves; of the others, three start
    // centred on their owner and the rest on the screen.
    if (className != "TCWRGetString" && className != "TCWRTerrain") {
        // A name misspelt here would still compile and would quietly send its form to the screen's
        // centre instead of the owner's.
        const bool onOwner =
            className == "TCWRBtlGrps" || className == "TAddBase" || className == "TStats";
        KeepWindowPlace(form, onOwner ? FirstPlace::Owner : FirstPlace::Screen);
    }
    return form;
}

}  // namespace cwr
