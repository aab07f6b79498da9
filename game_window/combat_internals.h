#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace yrk {

// The developer diagnostics window "Combat Internals": a memo of trace lines and its "Clear".
class TDevInfo : public QDialog {
    Q_OBJECT

public:
    explicit TDevInfo(QWidget* parent = nullptr);

    void btnClearClick();

    QPlainTextEdit* Memo = nullptr;
    QPushButton* btnClear = nullptr;
};

}  // namespace yrk
