/*
 * Builds the editor's about box by filling a set of texts and handing them to a shared layout
 * routine, which returns the widgets that the dialog keeps as members. Clicking the web link opens
 * the editor's address, and Ok closes the dialog as accepted.
 */
#include "editor_window/about_box.h"

#include "platform/core/paths.h"
#include "platform/qt/about_box_layout.h"
#include "platform/qt/shell_open.h"

#include <QLabel>
#include <QPushButton>

namespace cwr {

TAboutMBld::TAboutMBld(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("TAboutMBld");
    setWindowTitle("About Campwright Yarrowick");
    platform::AboutBoxTexts texts;
    texts.picturePath = platform::ProgramPath("icons/battle/sword.bmp");
    texts.productName = "Campwright Yarrowick";
    texts.productPointSize = 30;
    texts.subtitle = "The scenario editor of Yarrowick: maps, armies and settings of its battles";
    texts.version = "Version 3.0";
    texts.credits =
        "Design: the Yarrowick team\n"
        "Programming: the Yarrowick team\n"
        "Maps and symbol sets: the Yarrowick team\n"
        "Manual: the Yarrowick team";
    texts.distribution = "Distributed with the game Yarrowick";
    texts.rights =
        "All rights reserved.\n"
        "This program may be copied and shared unchanged.";
    texts.webAddress = editorWebAddress;
    // The link's callback captures this and runs Label12Click, which opens the same constant that
    // was put into the texts above.
    const platform::AboutBoxParts parts =
        platform::LayOutAboutBox(*this, texts, [this] { Label12Click(); });
    Image1 = parts.picture;
    ProductName = parts.productName;
    Credits = parts.credits;
    Rights = parts.rights;
    Label12 = parts.webLink;
    Ok = parts.ok;
    connect(Ok, &QPushButton::clicked, this, &TAboutMBld::OkClick);
}

void TAboutMBld::OkClick() {
    accept();
}

void TAboutMBld::Label12Click() {
    platform::OpenWebAddressOrWarn(this, editorWebAddress);
}

QDialog* CreateAboutBox(QWidget* owner) {
    // A non-null owner becomes the Qt parent and deletes the dialog along with itself.
    return new TAboutMBld(owner);
}

}  // namespace cwr
