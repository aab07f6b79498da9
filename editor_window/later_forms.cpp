/*
 * Makes each of the editor's later forms from its class name, and builds the About box itself. A
 * name is tried against the chain of classes, with the symbol editor's own factory asked on the
 * way, and what nobody claims becomes an empty dialog titled with the name. CreateLaterForm wraps
 * that choice and sets the first place of forms that do not place themselves. The caller gets a
 * form that has not been shown.
 */
#include "editor_window/later_forms.h"

#include "editor_window/add_base.h"
#include "editor_window/add_location.h"
#include "editor_window/add_unit.h"
#include "editor_window/add_v_hex.h"
#include "editor_window/cwr_btl_grps.h"
#include "editor_window/cwr_edit_preset.h"
#include "editor_window/def_stats.h"
#include "editor_window/faction_ob.h"
#include "editor_window/get_string.h"
#include "editor_window/map_info.h"
#include "editor_window/new_battle.h"
#include "editor_window/select_hx_mrk.h"
#include "editor_window/stats.h"
#include "editor_window/symbol_editor_forms.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/window_placement.h"

#include <QString>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cwr {

namespace {

// The About box: the program's name, version and what it is for.
QDialog* CreateAboutBox(QWidget* owner) {
    // The labels, the button and the layout all hang under the dialog, so they go when it goes,
    // and the dialog itself goes with its owner.
    auto* about = new QDialog(owner);
    // The box is a plain QDialog, so this name is what identifies it. It must equal the one the
    // chain below compares with, as the main form looks forms up by object name.
    about->setObjectName("TAboutMBld");
    about->setWindowTitle("About Campwright Yarrowick");
    auto* layout = new QVBoxLayout(about);
    auto* name = new QLabel("Campwright Yarrowick", about);
    name->setFont(QFont("Arial", 18, QFont::Bold));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    for (const char* line :
         {"Version 3.0",
          "The scenario editor of Yarrowick: maps, armies and settings of its battles."}) {
        auto* label = new QLabel(line, about);
        label->setAlignment(Qt::AlignCenter);
        // Lets the long sentence break over several lines instead of forcing the box to its full
        // width.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* ok = new QPushButton("OK", about);
    // Accepting hides the dialog without deleting it, so the same box can be shown again.
    QObject::connect(ok, &QPushButton::clicked, about, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    return about;
}

QDialog* CreateLaterFormOfClass(std::string_view className, QWidget* owner) {
    if (className == "TCWRTerrain") {
        return new TCWRTerrain(owner);
    }
    if (className == "TCWRGetString") {
        return new TCWRGetString(owner);
    }
    // Null here is no error: it only says that the name belongs to none of the symbol editor's
    // forms, and the search goes on.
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
    // A name that matched nothing still gets a dialog, so this function does not return null and
    // its caller can use the result unchecked.
    auto* form = new QDialog(owner);
    // The length goes with the pointer because a string_view does not promise a closing null
    // character.
    QString name = QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()));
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
        // These names repeat the ones in the chain and are compared as text, so a renamed class
        // has to be changed in both places.
        const bool onOwner =
            className == "TCWRBtlGrps" || className == "TAddBase" || className == "TStats";
        // Done while the form is still hidden, so that its first place is settled before it is
        // seen.
        KeepWindowPlace(form, onOwner ? FirstPlace::Owner : FirstPlace::Screen);
    }
    return form;
}

}  // namespace cwr
