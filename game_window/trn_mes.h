#pragma once

#include <QDialog>

namespace yrk {

// The start-of-turn message.
class TTrnMes : public QDialog {
    Q_OBJECT

public:
    explicit TTrnMes(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("TrnMes"); }
};

}  // namespace yrk
