#include "game_window/about_box.h"

#include "game_window/click_handler.h"
#include "game_window/raster_image.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/shell_open.h"

#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace yrk {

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
    setObjectName("AboutMBld");
    setWindowTitle("About Yarrowick");
    setFixedSize(410, 567);
    setStyleSheet("#AboutMBld { background: black; }");

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(145, 16, 120, 120);
    Image1->setScaledContents(true);
    platform::Raster picture;
    if (platform::LoadBmp(platform::ProgramPath("icons/battle/sword.bmp"), picture)) {
        Image1->setPixmap(QPixmap::fromImage(ImageOver(picture)));
    }

    ProductName = AddText(this, "Yarrowick", 146, 56, QFont("Kelt", 36), "white");
    ProductName->setObjectName("ProductName");
    AddText(this, "Tactical battles of the age of sword, bow and early gun", 204, 36,
            QFont("Arial", 11));
    AddText(this, "Version 3.0", 242, 20, QFont("Arial", 10));
    AddText(this,
            "Design and rules: the Yarrowick team\n"
            "Programming: the Yarrowick team\n"
            "Maps and symbols: the Yarrowick team\n"
            "Sound: the Yarrowick team",
            270, 110, QFont("Arial", 10));
    AddText(this, "Distributed with its scenario editor Campwright", 388, 36, QFont("Arial", 10));
    AddText(this,
            "All rights reserved.\n"
            "This program may be copied and shared unchanged.",
            428, 40, QFont("Arial", 9));

    Label12 = AddText(this, kGameWebAddress, 476, 20, QFont("Arial", 10), "#7fb2ff");
    Label12->setObjectName("Label12");
    QFont underlined = Label12->font();
    underlined.setUnderline(true);
    Label12->setFont(underlined);
    Label12->setCursor(Qt::PointingHandCursor);
    OnClick(Label12, [this] { Label12Click(); });

    Ok = new QPushButton("Ok", this);
    Ok->setObjectName("Ok");
    Ok->setGeometry(167, 520, 75, 25);
    Ok->setFont(QFont("Kelt", 16));
    connect(Ok, &QPushButton::clicked, this, &TAboutMBld::OkClick);
}

void TAboutMBld::OkClick() {
    done(QDialog::Accepted);
}

void TAboutMBld::Label12Click() {
    if (!platform::OpenWebAddress(kGameWebAddress)) {
        QMessageBox box(QMessageBox::NoIcon, "Warning",
                        QString("Could not open the web address ") + kGameWebAddress + ".",
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

}  // namespace yrk
