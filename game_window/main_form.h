#pragma once

#include <QMainWindow>

namespace yrk {

// The game's main window.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
};

}  // namespace yrk
