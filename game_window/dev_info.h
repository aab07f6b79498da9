#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace yrk {

// The developer diagnostics window "Combat Internals": a memo of trace lines.
class TDevInfo : public QDialog {
    Q_OBJECT

public:
    explicit TDevInfo(QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;
};

}  // namespace yrk
