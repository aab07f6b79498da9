#pragma once

#include <QDialog>

namespace yrk {

// The net-play window.
class TTCPNetPlay : public QDialog {
    Q_OBJECT

public:
    explicit TTCPNetPlay(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("TCPNetPlay");
    }
};

}  // namespace yrk
