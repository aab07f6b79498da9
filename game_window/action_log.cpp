/*
 * Shows game events as lines in a read-only memo and lets older lines stay readable until a new
 * order's line replaces them. DropAtNextLine only stores a count; the next AppendLine with
 * ofAnOrder set removes that many lines from the top, resets the count and then adds its own.
 */
#include "game_window/action_log.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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

void TActionLog::AppendLine(const QString& text, bool ofAnOrder) {
    if (ofAnOrder && m_dropAtNextLine > 0) {
        QTextCursor cursor(Memo->document());
        cursor.movePosition(QTextCursor::Start);
        // No block follows the last line for NextBlock to reach, so dropping the whole log needs
        // clear().
        if (m_dropAtNextLine >= LineCount()) {
            Memo->clear();
        } else {
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, m_dropAtNextLine);
            cursor.removeSelectedText();
        }
        m_dropAtNextLine = 0;
    }
    Memo->appendPlainText(text);
    if (isVisible()) {
        Memo->repaint();
    }
}

void TActionLog::Clear() {
    m_dropAtNextLine = 0;
    Memo->clear();
}

int TActionLog::LineCount() const {
    // An empty document still has one block, which would count as a line.
    return Memo->document()->isEmpty() ? 0 : Memo->document()->blockCount();
}

void TActionLog::DropAtNextLine(int lines) {
    m_dropAtNextLine = lines;
}

}  // namespace yrk
