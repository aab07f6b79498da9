#pragma once

#include <QDialog>

namespace yrk {

// The reinforcement schedule of one side.
class TRForce : public QDialog {
    Q_OBJECT

public:
    explicit TRForce(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("RForce"); }
};

}  // namespace yrk
