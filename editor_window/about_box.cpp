#include "editor_window/about_box.h"

#include "editor_window/dialog_controls.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/shell_open.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace cwr {

namespace {

QLabel* AddText(QWidget* parent, const QString& text, int y, int height, const QFont& font,
                const QString& colour = "silver") {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setGeometry(10, y, 390, height);
    label->setFont(font);
    label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour));
    return label;
}

}  // namespace

TAboutMBld::TAboutMBld(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("TAboutMBld");
    setWindowTitle("About Campwright Yarrowick");
    setFixedSize(410, 567);
    setStyleSheet("#TAboutMBld { background: black; }");

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(145, 16, 120, 120);
    Image1->setScaledContents(true);
    platform::Raster picture;
    if (platform::LoadBmp(platform::ProgramPath("icons/battle/sword.bmp"), picture)) {
        ShowPicture(Image1, picture);
    }

    ProductName = AddText(this, "Campwright Yarrowick", 146, 56, QFont("Kelt", 30), "white");
    ProductName->setObjectName("ProductName");
    AddText(this, "The scenario editor of Yarrowick: maps, armies and settings of its battles", 204,
            36, QFont("Arial", 11));
    AddText(this, "Version 3.0", 242, 20, QFont("Arial", 10));
    Credits = AddText(this,
                      "Design: the Yarrowick team\n"
                      "Programming: the Yarrowick team\n"
                      "Maps and symbol sets: the Yarrowick team\n"
                      "Manual: the Yarrowick team",
                      270, 110, QFont("Arial", 10));
    Credits->setObjectName("Credits");
    AddText(this, "Distributed with the game Yarrowick", 388, 36, QFont("Arial", 10));
    Rights = AddText(this,
                     "All rights reserved.\n"
                     "This program may be copied and shared unchanged.",
                     428, 40, QFont("Arial", 9));
    Rights->setObjectName("Rights");

    Label12 = AddText(this, editorWebAddress, 476, 20, QFont("Arial", 10), "#7fb2ff");
    Label12->setObjectName("Label12");
    QFont underlined = Label12->font();
    underlined.setUnderline(true);
    Label12->setFont(underlined);
    Label12->setCursor(Qt::PointingHandCursor);
    Label12->installEventFilter(this);

    Ok = new QPushButton("Ok", this);
    Ok->setObjectName("Ok");
    Ok->setGeometry(167, 520, 75, 25);
    Ok->setFont(QFont("Kelt", 16));
    connect(Ok, &QPushButton::clicked, this, &TAboutMBld::OkClick);
}

bool TAboutMBld::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label12 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label12Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutMBld::OkClick() {
    accept();
}

void TAboutMBld::Label12Click() {
    platform::OpenWebAddress(editorWebAddress);
}

QDialog* CreateAboutBox(QWidget* owner) {
    return new TAboutMBld(owner);
}

}  // namespace cwr
