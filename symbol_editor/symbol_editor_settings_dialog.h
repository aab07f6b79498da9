#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UpDown;
}

namespace cwr {

class PictureBox;

// The symbol editor's settings dialog: transparent display colour, grid, pen, brush and air
// brush. OK stores the controls into symbolEditorSettings; the close box keeps them as they were.
class TSymEditPrefs : public QDialog {
    Q_OBJECT

public:
    explicit TSymEditPrefs(QWidget* parent = nullptr);

    void FormActivate();
    // Candidate 1..7: its colour fills imgSetXClr.
    void imgXClrClick(int candidate);
    void btnDoneClick();

    QGroupBox* GroupBox2;
    QComboBox* Sym_PnStyleCombo;
    QLabel* Sktch_PenWdLbl;
    QLineEdit* Sktch_EB1;
    platform::UpDown* Sym_PnWdUD;
    QGroupBox* GroupBox4;
    QComboBox* Sym_BrStyleCombo;
    QGroupBox* GroupBox3;
    QLabel* Label2;
    QLineEdit* Z1EB;
    platform::UpDown* UpDown1;
    QLabel* Label1;
    QLineEdit* MaskEdit1;
    platform::UpDown* UpDown2;
    QGroupBox* GroupBox1;
    PictureBox* imgSetXClr;
    std::array<PictureBox*, 7> imgXClr{};
    QCheckBox* CheckBox1;
    QPushButton* btnDone;

protected:
    void showEvent(QShowEvent* event) override;
};

// The candidate transparent colours of imgXClr1..imgXClr7, in order.
inline constexpr std::array<std::uint32_t, 7> transparentColourCandidates{
    0x0000FF, 0x008080, 0xFF0000, 0xC0C0C0, 0x000080, 0x00FF00, 0x00FFFF};

// The value an up-down tied to an edit stands at: the edit's number, kept in the range, or the
// position when the edit holds no number.
int UpDownValue(const platform::UpDown& upDown);

}  // namespace cwr
