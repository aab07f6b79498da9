/*
 * Builds a fixed-size modal-style dialog that asks for a set name and closes with OK once the text
 * passes the file name check. PresetGetText fills in caption and text beforehand, and the caller
 * reads SNam afterwards.
 */
#include "symbol_editor/name_dialog.h"

#include "platform/qt/text_1252.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cwr {

TYrkGetText::TYrkGetText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("YrkGetText");
    setFixedSize(356, 102);
    setFont(QFont("Tahoma"));
    // The widgets are children of the dialog, so Qt deletes them with it.
    label1 = new QLabel("Symbol Set Name:", this);
    label1->setObjectName("label1");
    label1->setGeometry(16, 16, 200, 16);
    SNam = new QLineEdit(this);
    SNam->setObjectName("SNam");
    SNam->setFrame(false);
    SNam->setFont(QFont("Arial"));
    SNam->setMaxLength(30);
    platform::TakeOnlyWindows1252(SNam);
    SNam->setGeometry(16, 36, 324, 21);
    okBtn = new QPushButton("Ok", this);
    okBtn->setObjectName("okBtn");
    okBtn->setGeometry(184, 68, 75, 25);
    cancelBtn = new QPushButton("Cancel", this);
    cancelBtn->setObjectName("cancelBtn");
    cancelBtn->setGeometry(265, 68, 75, 25);
    connect(okBtn, &QPushButton::clicked, this, &TYrkGetText::okBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TYrkGetText::cancelBtnClick);
}

void TYrkGetText::okBtnClick() {
    // A refused name leaves the dialog open and unchanged, without a message.
    if (IsFileNameText(SNam->text())) {
        accept();
    }
}

void TYrkGetText::cancelBtnClick() {
    reject();
}

void PresetGetText(TYrkGetText& dialog, int mode) {
    // Any other mode leaves caption and text as they are.
    if (mode == 1) {
        dialog.setWindowTitle("New Terrain Set");
        dialog.SNam->setText("newYrkTerSet");
    }
}

bool IsFileNameText(const QString& name) {
    static const QString refused = "\\/:*?\"<>|";
    // An empty name passes, since there is no character to refuse.
    for (QChar c : name) {
        if (c.unicode() < 0x20 || refused.contains(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace cwr
