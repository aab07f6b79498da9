#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace yrk {

class StringGrid;

// The battle report: the objective, each army's losses, strength, morale, breaking point and
// victory points, the weather, the victory level and the battle's history.
class TBattleReport : public QDialog {
    Q_OBJECT

public:
    explicit TBattleReport(QWidget* parent = nullptr);

    void FormActivate();
    void Button1Click();
    void btnExpFrmClick();

    QWidget* pnlBtl = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    StringGrid* TGGrd = nullptr;
    QLabel* Label4 = nullptr;
    StringGrid* RptGrd = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* VicSts = nullptr;
    QGroupBox* gbHistory = nullptr;
    QLabel* icnImg = nullptr;
    QPlainTextEdit* History = nullptr;
    QPushButton* btnExpFrm = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace yrk
