#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace cwr {

// The editor's order of battle window: every unit of one side (battleDialogMode) by battle
// group, leaders first. Modal; a double click returns the unit.
class TFactionOB : public QDialog {
    Q_OBJECT

public:
    explicit TFactionOB(QWidget* parent = nullptr);
    ~TFactionOB() override;

    void FormCreate();
    void FormActivate();
    void OBGrdClick();
    void OBGrdDblClick();
    void Button1Click();

    // The unit of the double-clicked row, -1 when the window closed without a choice (the
    // dialog's result is the same index; unit 0 is told apart from no choice only here).
    int chosenUnit() const { return m_chosenUnit; }

    std::vector<int> unitOrder;
    std::vector<std::string> rowNames;
    int selectedPosition = -1;

    QLabel* Label1;
    QLabel* lblDiag;
    QTableWidget* OBGrd;
    QPushButton* Button1;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Columns as wide as their texts, the window as wide as the columns where the screen allows.
    void FitToColumns();
    int m_chosenUnit = -1;
};

// The side's units in battle group order, each group's leader first; the names of the other
// units of a group are indented by five blanks. Units without a group are left out.
void BuildOrderOfBattle(int side, std::vector<int>& unitOrder, std::vector<std::string>& rowNames);

}  // namespace cwr
