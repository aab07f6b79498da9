#pragma once

#include <QDialog>

namespace yrk {

// The order of battle of one side.
class TFactionOB : public QDialog {
    Q_OBJECT

public:
    explicit TFactionOB(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("FactionOB"); }
};

}  // namespace yrk
