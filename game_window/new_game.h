#pragma once

#include <QDialog>

namespace yrk {

// The Begin Battle dialog.
class TNewGame : public QDialog {
    Q_OBJECT

public:
    explicit TNewGame(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("NewGame"); }
};

}  // namespace yrk
