#pragma once

#include <QDialog>

namespace yrk {

// The preferences dialog.
class TYrkMsgDelay : public QDialog {
    Q_OBJECT

public:
    explicit TYrkMsgDelay(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("YrkMsgDelay");
    }
};

}  // namespace yrk
