#pragma once

#include <QDialog>

namespace yrk {

// The turn report.
class TTrnRpt : public QDialog {
    Q_OBJECT

public:
    explicit TTrnRpt(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("TrnRpt"); }
};

}  // namespace yrk
