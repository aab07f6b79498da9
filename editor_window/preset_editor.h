#pragma once

#include "scenario/editor_data.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cwr {

// The presets dialog: lists the unit set's presets, edits a preset's nation, name and
// description, orders and removes them. Modal; "Ok" writes the preset file.
class TCWREditPreset : public QDialog {
    Q_OBJECT

public:
    explicit TCWREditPreset(QWidget* parent = nullptr);
    ~TCWREditPreset() override;

    // Fills the grid and selects the preset.
    void PreparePresetDialog(int index);
    void FillPresetGrid();
    void SelectPreset(int index);
    void LoadPresetEdits();
    void StorePresetEdits();
    void DrawPresetSymbol();
    void HighlightPresetRow();

    // currentPreset + 1 after "Ok", -1 after "Cancel".
    int modalResult() const { return m_modalResult; }

    void FormCreate();
    void RptGrdClick();
    void btnMvPreSetUpClick();
    void btnMvPreSetDnClick();
    void btnRmvPresetClick();
    void ExitBtnClick();
    void btnCancelClick();
    // Leaves the presets as they were when the dialog was prepared.
    void reject() override;

    int currentPreset = -1;

    QLabel* FrmLbl;
    QTableWidget* RptGrd;
    QLabel* Image1;
    QLineEdit* edtNation;
    QLineEdit* edtName;
    QLineEdit* edtDescr;
    QPushButton* btnRmvPreset;
    QPushButton* btnMvPreSetUp;
    QPushButton* btnMvPreSetDn;
    QPushButton* ExitBtn;
    QPushButton* btnCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hasCurrentPreset() const;

    int m_modalResult = -1;
    // The presets when the dialog was prepared; none outside a prepared showing.
    std::optional<std::vector<unit_struct>> m_presetsBefore;
};

// The dialog created at start-up.
extern TCWREditPreset* CWREditPreset;

// Prepares the presets dialog on the preset and shows it modally; its result (-1 for Cancel).
int RunPresetDialog(int index);

}  // namespace cwr
