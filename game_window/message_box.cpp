#include "game_window/message_box.h"

#include "game_window/form_parts.h"

#include "game_window/sounds.h"

#include <QLabel>
#include <QPushButton>

namespace yrk {

namespace {

constexpr int kRefusalSound = 13;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, 56, 75, 25);
    button->setFont(QFont("Kelt", 16));
    button->setAutoDefault(false);
    button->hide();
    return button;
}

void ShowCaption(QPushButton* button, const QString& caption) {
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->show();
    }
}

}  // namespace

TYrkMsgBox::TYrkMsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("YrkMsgBox");
    setFixedSize(578, 90);
    setWindowOpacity(225.0 / 255.0);
    setStyleSheet("#YrkMsgBox { background: black; }");

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 578, 90);
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, kFormGrey);
    Panel1->setPalette(grey);

    lblMsg = new QLabel(Panel1);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setGeometry(16, 20, 546, 32);
    lblMsg->setFont(QFont("Galant", 19));
    lblMsg->setStyleSheet("color: white; background: transparent;");

    btnCan = MakeButton(Panel1, "btnCan", "Cancel", 334);
    btnNo = MakeButton(Panel1, "btnNo", "No", 415);
    btnYes = MakeButton(Panel1, "btnYes", "Yes", 496);
    connect(btnYes, &QPushButton::clicked, this, &TYrkMsgBox::btnYesClick);
    connect(btnNo, &QPushButton::clicked, this, &TYrkMsgBox::btnNoClick);
    connect(btnCan, &QPushButton::clicked, this, &TYrkMsgBox::btnCanClick);
}

void TYrkMsgBox::SetupMessage(const QString& message, const QString& caption,
                              const QString& yesCaption, const QString& noCaption,
                              const QString& cancelCaption) {
    btnYes->hide();
    btnNo->hide();
    btnCan->hide();
    ShowCaption(btnYes, yesCaption);
    ShowCaption(btnNo, noCaption);
    ShowCaption(btnCan, cancelCaption);
    setWindowTitle(caption);
    lblMsg->setText(message);
    PlaySoundEffect(kRefusalSound, 1);
}

void TYrkMsgBox::btnYesClick() {
    done(1);
}

void TYrkMsgBox::btnNoClick() {
    done(2);
}

void TYrkMsgBox::btnCanClick() {
    done(3);
}

}  // namespace yrk
