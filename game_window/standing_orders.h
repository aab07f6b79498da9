#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace yrk {

// The standing orders of the side on the move: attack evasion, counter attack, reaction fire
// exclusions, leaders' behaviour and automatic rally.
class TStandingOrders : public QDialog {
    Q_OBJECT

public:
    explicit TStandingOrders(QWidget* parent = nullptr);

    void FormActivate();
    void OkClick();

    QWidget* Panel5 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* XMSWBox = nullptr;
    QCheckBox* XDstBox = nullptr;
    QCheckBox* XLABox = nullptr;
    QCheckBox* XAllBox = nullptr;
    QRadioButton* CABtn1 = nullptr;
    QRadioButton* CABtn2 = nullptr;
    QRadioButton* CABtn3 = nullptr;
    QRadioButton* CEBtn1 = nullptr;
    QRadioButton* CEBtn2 = nullptr;
    QRadioButton* CEBtn3 = nullptr;
    QCheckBox* cbAutoRally = nullptr;
    QCheckBox* LdrEva = nullptr;
    QCheckBox* LdrCA = nullptr;
    QCheckBox* cbLdrXCom = nullptr;
    QCheckBox* cbNoTBEvade = nullptr;
    QPushButton* Ok = nullptr;

public slots:
    // "Done" is the only way out.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The check boxes of words 2 to 10, in word order.
    QCheckBox* wordBox(int word) const;
};

}  // namespace yrk
