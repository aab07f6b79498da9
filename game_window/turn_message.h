#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class QWidget;

namespace yrk {

// The start-of-segment message: who moves, the turn, the army's morale and breaking point and,
// in net play, the player on the move. Logs its lines and closes itself after two seconds or on
// a click.
class TTrnMes : public QDialog {
    Q_OBJECT

public:
    explicit TTrnMes(QWidget* parent = nullptr);

    void FormActivate();
    void Timer1Timer();
    void icnImgClick();
    void Panel2Click();
    void Panel3Click();
    void Panel4Click();
    void FormClose();

    void done(int result) override;

    QWidget* Panel5 = nullptr;
    QLabel* icnImg = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* pnlPlr = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Panel4 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    // Only a click or the timer closes the message.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeMessage();
};

}  // namespace yrk
