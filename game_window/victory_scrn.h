#pragma once

#include <QDialog>

namespace yrk {

// The victory screen.
class TVictoryScrn : public QDialog {
    Q_OBJECT

public:
    explicit TVictoryScrn(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("VictoryScrn");
    }
};

}  // namespace yrk
