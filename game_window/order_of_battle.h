#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace yrk {

class StringGrid;

// The order of battle of the side viewedSide: its battle groups and the units of the chosen
// group; a click on a unit of the side on the move selects it on the map. ShowModal gives the
// unit double-clicked while the side on the move is shown (unit 0 included), else -1.
class TFactionOB : public QDialog {
    Q_OBJECT

public:
    explicit TFactionOB(QWidget* parent = nullptr);

    int ShowModal();

    void FormActivate();
    void BGGrdClick();
    void OBGrdClick();
    void OBGrdDblClick();
    void Button1Click();
    void ShowGroupUnits(int group);
    void DrawGroupIconOB(int group);

    // The result of the last showing: a unit index or -1.
    int modalResult() const { return m_result; }
    const std::vector<int>& unitRows() const { return m_units; }
    const std::vector<int>& groupRows() const { return m_groups; }

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    StringGrid* BGGrd = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* imgBtlGrpIcn = nullptr;
    StringGrid* OBGrd = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeWith(int result);

    int m_clickedRow = -1;
    int m_result = -1;
    std::vector<int> m_units;
    std::vector<int> m_groups;
};

}  // namespace yrk
