#pragma once

#include <QDialog>

class QPlainTextEdit;
class QWidget;

namespace yrk {

// The action log: a small tool window over the main window with a read-only memo of the game's
// events.
class TActionLog : public QDialog {
    Q_OBJECT

public:
    explicit TActionLog(QWidget* parent = nullptr);

    // Adds the line and, while the window is shown, paints it at once: the computer's segment
    // runs without the message loop. A line of an order first drops the lines kept for it.
    void AppendLine(const QString& text, bool ofAnOrder = true);
    void Clear();
    int LineCount() const;
    // The first `lines` lines (the last segment's) stay until the next line of an order.
    void DropAtNextLine(int lines);

    QPlainTextEdit* Memo = nullptr;

private:
    int m_dropAtNextLine = 0;
};

}  // namespace yrk
