#pragma once

#include <QDialog>

namespace yrk {

// The battle report.
class TBattleReport : public QDialog {
    Q_OBJECT

public:
    explicit TBattleReport(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("BattleReport");
    }
};

}  // namespace yrk
