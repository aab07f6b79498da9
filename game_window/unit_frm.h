#pragma once

#include <QDialog>

namespace yrk {

// The battle-group formation orders dialog.
class TUnitFrm : public QDialog {
    Q_OBJECT

public:
    explicit TUnitFrm(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("UnitFrm"); }
};

}  // namespace yrk
