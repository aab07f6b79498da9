#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace yrk {

class StringGrid;

// The turn report: each army's losses of the turn (viewedSide 0) or of the opposition's
// segments (any other viewedSide) and the victory points gained. Results 1 "Done" or the
// timer, 2 "Exit AI Game", 100 "Replay Turn".
class TTrnRpt : public QDialog {
    Q_OBJECT

public:
    explicit TTrnRpt(QWidget* parent = nullptr);

    // Whether "Replay Turn" can act where the report is about to be shown; a report of a battle
    // the computer plays alone never offers it.
    void OfferReplay(bool offered) { m_replayOffered = offered; }
    void FormActivate();
    void Button1Click();
    void XAIGameClick();
    void ReplayBtnClick();
    void Timer1Timer();

    QWidget* Panel1 = nullptr;
    QLabel* lblBtlNam = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    StringGrid* RptGrd = nullptr;
    QLabel* VicSts = nullptr;
    QPushButton* XAIGame = nullptr;
    QPushButton* ReplayBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    // The report closes only through its buttons or its timer.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeWith(int result, bool clickSound);

    bool m_replayOffered = true;
};

}  // namespace yrk
