/*
 * Builds a fixed-size prompt whose ways out all meet in finishWith. The button handlers set
 * enteredText first; reject leaves it as it was, so modalResult tells whether the text was
 * accepted.
 */
#include "editor_window/text_prompt.h"

#include "platform/qt/text_1252.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace cwr {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, 50, 49, 20);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the edit
    // would then click one.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TCWRGetString::TCWRGetString(QWidget* owner) : QDialog(owner) {
    setObjectName("TCWRGetString");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(337, 80);
    CWRGetTxt = new QLineEdit(this);
    CWRGetTxt->setObjectName("CWRGetTxt");
    CWRGetTxt->setGeometry(8, 22, 320, 18);
    CWRGetTxt->setFrame(false);
    platform::TakeOnlyWindows1252(CWRGetTxt);
    CWRGetTxt->setStyleSheet("background: rgb(128, 128, 255); color: black;");
    btnOK = MakeButton(this, "btnOK", "OK", 224);
    btnCancel = MakeButton(this, "btnCancel", "Cancel", 279);
    connect(btnOK, &QPushButton::clicked, this, &TCWRGetString::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TCWRGetString::btnCancelClick);
}

void TCWRGetString::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring; they must neither
    // reset the result nor move the window.
    if (!event->spontaneous()) {
        m_modalResult = 2;
        if (parentWidget() != nullptr) {
            move(parentWidget()->geometry().center() - rect().center());
        }
    }
}

void TCWRGetString::btnOKClick() {
    enteredText = platform::ToWindows1252(CWRGetTxt->text());
    finishWith(1);
}

void TCWRGetString::btnCancelClick() {
    enteredText.clear();
    finishWith(2);
}

// QDialog sends both Esc and the close box here, so they give the same result as "Cancel".
void TCWRGetString::reject() {
    finishWith(2);
}

// The result is stored before done, so that handlers of the dialog's finished signal already read
// the new value.
void TCWRGetString::finishWith(int result) {
    m_modalResult = result;
    done(result);
}

}  // namespace cwr
