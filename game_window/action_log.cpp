#include "game_window/action_log.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace yrk {

// A tool window: above the main window, under the program's dialogs.
TActionLog::TActionLog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ActionLog");
    setWindowTitle("Action Log");
    resize(321, 137);
    setWindowOpacity(200.0 / 255.0);
    setFont(QFont("Tahoma", 8));

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
}

void TActionLog::AppendLine(const QString& text) {
    Memo->appendPlainText(text);
}

void TActionLog::Clear() {
    Memo->clear();
}

}  // namespace yrk
