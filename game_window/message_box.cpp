/*
 * A modal question box whose widgets are built once and refitted for each message. SetupMessage
 * has to run before exec(), as it picks the buttons and sets the height; a click then ends exec()
 * through done() with that button's number.
 */
#include "game_window/message_box.h"

#include "game_window/form_parts.h"

#include "game_window/sounds.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace yrk {

namespace {

// The message's place: its width, and the height of one line, which the box has room for.
constexpr int kMessageLeft = 16;
constexpr int kMessageTop = 20;
constexpr int kMessageWidth = 546;
constexpr int kOneLineHeight = 32;
// Below the message: the gap to the buttons, the buttons' height and the margin under them.
constexpr int kButtonGap = 4;
constexpr int kButtonHeight = 25;
constexpr int kBottomMargin = 9;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, kMessageTop + kOneLineHeight + kButtonGap, 75, kButtonHeight);
    button->setFont(QFont("Kelt", 16));
    // Keeps the dialog from making the button its default, so Enter does not answer by accident.
    button->setAutoDefault(false);
    button->hide();
    return button;
}

void ShowCaption(QPushButton* button, const QString& caption) {
    // An empty caption leaves the button hidden, as SetupMessage has hidden all three beforehand.
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->show();
    }
}

}  // namespace

// The window flags ask for a title bar without a close button. A close request from elsewhere ends
// in reject(), which does nothing, so the box stays open.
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
    // Markup characters in a message are shown as typed and not interpreted.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMsg->setGeometry(kMessageLeft, kMessageTop, kMessageWidth, kOneLineHeight);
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
    // Buttons left over from an earlier message must go first. At least one caption has to be
    // non-empty, or the box offers no way to end it.
    btnYes->hide();
    btnNo->hide();
    btnCan->hide();
    ShowCaption(btnYes, yesCaption);
    ShowCaption(btnNo, noCaption);
    ShowCaption(btnCan, cancelCaption);
    setWindowTitle(caption);
    lblMsg->setText(message);
    // A message longer than a line wraps onto more; the box grows to hold them, buttons below.
    const int textHeight = std::max(kOneLineHeight, lblMsg->heightForWidth(kMessageWidth));
    lblMsg->resize(kMessageWidth, textHeight);
    const int buttonTop = kMessageTop + textHeight + kButtonGap;
    for (QPushButton* button : {btnCan, btnNo, btnYes}) {
        button->move(button->x(), buttonTop);
    }
    // One line of 32 puts the buttons at 20 + 32 + 4 = 56 and the height at 56 + 25 + 9 = 90, the
    // size set at construction; a text 64 high gives 88 and 122.
    setFixedSize(width(), buttonTop + kButtonHeight + kBottomMargin);
    // No layout manages the panel, so it must be resized by hand to keep covering the box.
    Panel1->resize(size());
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
