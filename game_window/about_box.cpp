/*
 * Shows the program's name, version, credits and web link, with the widgets made by a shared
 * layout function from a set of texts. The constructor keeps pointers to four of the parts and
 * routes the link to Label12Click and the button to OkClick.
 */
#include "game_window/about_box.h"

#include "platform/core/paths.h"
#include "platform/qt/about_box_layout.h"
#include "platform/qt/shell_open.h"

#include <QLabel>
#include <QPushButton>

namespace yrk {

// The window hints leave a title bar without a close button, so the box is left by Ok or Escape.
TAboutMBld::TAboutMBld(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("AboutMBld");
    setWindowTitle("About Yarrowick");
    platform::AboutBoxTexts texts;
    texts.picturePath = platform::ProgramPath("icons/battle/sword.bmp");
    texts.productName = "Yarrowick";
    texts.subtitle = "Tactical battles of the age of sword, bow and early gun";
    texts.version = "Version 3.0";
    texts.credits =
        "Design and rules: the Yarrowick team\n"
        "Programming: the Yarrowick team\n"
        "Maps and symbols: the Yarrowick team\n"
        "Sound: the Yarrowick team";
    texts.distribution = "Distributed with its scenario editor Campwright";
    texts.rights =
        "All rights reserved.\n"
        "This program may be copied and shared unchanged.";
    texts.webAddress = kGameWebAddress;
    // The link's click arrives through this callback, which holds this and so must not be called
    // after the box is gone.
    const platform::AboutBoxParts parts =
        platform::LayOutAboutBox(*this, texts, [this] { Label12Click(); });
    Image1 = parts.picture;
    ProductName = parts.productName;
    Label12 = parts.webLink;
    Ok = parts.ok;
    connect(Ok, &QPushButton::clicked, this, &TAboutMBld::OkClick);
}

void TAboutMBld::OkClick() {
    done(QDialog::Accepted);
}

void TAboutMBld::Label12Click() {
    platform::OpenWebAddressOrWarn(this, kGameWebAddress);
}

}  // namespace yrk
