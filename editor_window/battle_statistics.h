#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace cwr {

// Points of the West ([0]) and the East ([1]) from ComputeArmyPoints.
extern std::array<int, 2> armyPoints;

// Each side's units' values plus the terrain objective's points for the side of the unit on its
// hex; returns West's points minus East's.
int ComputeArmyPoints();

// The battle statistics window: the objective and both armies compared. Modal; changes nothing.
class TStats : public QDialog {
    Q_OBJECT

public:
    explicit TStats(QWidget* parent = nullptr);
    ~TStats() override;

    void FormCreate();
    void FormActivate();
    void Button1Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QTableWidget* OBGrd;
    QTableWidget* RptGrd;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace cwr
