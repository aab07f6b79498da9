/*
 * Builds a window that stays on top, with a read-only text box and a button that empties it; text
 * gets in through the public Memo pointer, as the class has no method for adding lines.
 */
#include "game_window/combat_internals.h"

#include "game_window/form_parts.h"
#include "platform/qt/anchor_layout.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace yrk {

TDevInfo::TDevInfo(QWidget* parent) : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName("DevInfo");
    setWindowTitle("Combat Internals");
    resize(224, 515);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setGeometry(8, 8, 209, 473);
    btnClear =
        FormButton(this, "btnClear", "Clear", QRect(141, 487, 76, 25), PixelFont("Kelt", 16));
    // The rectangles above are given for the 224 by 515 window.
    auto* anchors = new platform::AnchorLayout(this);
    anchors->anchor(Memo, platform::AnchorAll);
    anchors->anchor(btnClear, platform::AnchorRight | platform::AnchorBottom);
    connect(btnClear, &QPushButton::clicked, this, &TDevInfo::btnClearClick);
}

void TDevInfo::btnClearClick() {
    Memo->clear();
}

}  // namespace yrk
