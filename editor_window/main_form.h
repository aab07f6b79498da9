#pragma once

#include <QMainWindow>

namespace cwr {

// The editor's main window.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
};

}  // namespace cwr
