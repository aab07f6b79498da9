#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace platform {
class UpDown;
}

namespace cwr {

// Changes the cell size of every symbol of one zoom level of the edited set.
class TReSizeSyms : public QDialog {
    Q_OBJECT

public:
    // redrawMap redraws the editor's map.
    TReSizeSyms(QWidget* parent, std::function<void()> redrawMap);

    void FormActivate();
    void FillZoomLevelList();
    void UpdateResizeLabel();
    void LevelBoxClick();
    void btnReSzeClick();
    void btnOkClick();

    QGroupBox* GroupBox1;
    QListWidget* LevelBox;
    QGroupBox* GroupBox3;
    QLabel* lblSze;
    QRadioButton* rbInc;
    QRadioButton* rbDec;
    QLineEdit* meWd;
    platform::UpDown* udSze;
    QPushButton* btnReSze;
    QLabel* Label4;
    QProgressBar* ProgressBar1;
    QPushButton* btnOk;

    // Symbol 0's cell width and height at each zoom level.
    std::array<int, 3> levelWidths{};
    std::array<int, 3> levelHeights{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_redrawMap;
};

}  // namespace cwr
