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

    void AppendLine(const QString& text);
    void Clear();

    QPlainTextEdit* Memo = nullptr;
};

}  // namespace yrk
