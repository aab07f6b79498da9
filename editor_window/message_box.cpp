/*
 * Builds a fixed-size modal dialog in code and reports which button closed it. ShowMessageBox
 * creates the box, SetupMsgBox fills in the texts and hides the buttons that the kind does not
 * use, and the click handlers end in finishWith, which stores the number before done() ends the
 * event loop. The caller gets that stored number, not the value exec() returns.
 */
#include "editor_window/message_box.h"

#include "editor_window/window_placement.h"
#include "editor_window/text_convert.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <memory>

namespace cwr {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, 58, 51, 25);  // whole above the box's lower edge
    button->setFont(QFont("Arial", 10));
    return button;
}

}  // namespace

TYrkMsgBox::TYrkMsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("YrkMsgBox");
    setFixedSize(563, 88);
    setWindowOpacity(225.0 / 255.0);
    setModal(true);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 563, 88);
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, QColor(0x50, 0x50, 0x50));
    panel->setPalette(colours);
    lblMsg = new QLabel(panel);
    lblMsg->setObjectName("lblMsg");
    // Plain text keeps a message with characters such as < from being read as markup.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setFont(QFont("Arial", 10));
    lblMsg->setStyleSheet("color: white; background: transparent;");
    lblMsg->move(8, 30);
    // The buttons are 51 wide and 57 apart, which leaves gaps of 6; the last one ends at 553 of
    // 563.
    canbtn = MakeButton(panel, "canbtn", "Cancel", 388);
    nobtn = MakeButton(panel, "nobtn", "No", 445);
    yesbtn = MakeButton(panel, "yesbtn", "Yes", 502);
    connect(yesbtn, &QPushButton::clicked, this, &TYrkMsgBox::yesbtnClick);
    connect(nobtn, &QPushButton::clicked, this, &TYrkMsgBox::nobtnClick);
    connect(canbtn, &QPushButton::clicked, this, &TYrkMsgBox::canbtnClick);
}

void TYrkMsgBox::yesbtnClick() {
    finishWith(1);
}

void TYrkMsgBox::nobtnClick() {
    finishWith(7);
}

void TYrkMsgBox::canbtnClick() {
    finishWith(2);
}

// Escape goes through QDialog::reject and not through here, so m_modalResult keeps its initial 2
// and the box reports Cancel, even for a kind that hides that button.
void TYrkMsgBox::finishWith(int result) {
    m_modalResult = result;
    done(result);
}

void SetupMsgBox(TYrkMsgBox& box, const std::string& caption, const std::string& message,
                 int kind) {
    box.setWindowTitle(FromWindows1252(caption));
    box.lblMsg->setText(FromWindows1252(message));
    // No layout manages the label, so it has to be resized to each new text.
    box.lblMsg->adjustSize();
    box.yesbtn->setText(kind == 1 ? "Ok" : "Yes");
    box.nobtn->setVisible(kind != 1);
    box.canbtn->setVisible(kind != 1 && kind != 2);
}

int ShowMessageBox(QWidget* owner, const std::string& caption, const std::string& message,
                   int kind) {
    auto box = std::make_unique<TYrkMsgBox>(OpeningWindow(owner));
    SetupMsgBox(*box, caption, message, kind);
    box->exec();
    return box->modalResult();
}

}  // namespace cwr
