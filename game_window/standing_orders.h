#pragma once

#include <QDialog>

namespace yrk {

// The standing orders dialog.
class TStandingOrders : public QDialog {
    Q_OBJECT

public:
    explicit TStandingOrders(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("StandingOrders");
    }
};

}  // namespace yrk
