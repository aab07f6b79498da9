#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace cwr {

// Which equipment table the weapon statistics window shows: 1 missile weapons, 2 combat weapons,
// 3 armours, 4 shields.
extern int weaponStatsKind;

// The weapon statistics window: one equipment table as a read-only grid. Modal.
class TDefStats : public QDialog {
    Q_OBJECT

public:
    explicit TDefStats(QWidget* parent = nullptr);
    ~TDefStats() override;

    void FormActivate();
    void Button1Click();

    QLabel* Label1;
    QTableWidget* RptGrd;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace cwr
