#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace yrk {

// The battle-group formation orders: one preferred formation per kind of unit (infantry,
// cavalry, missile, artillery), offering only what the group's units can take. "Issue
// Formation Order" stores the orders (result 1); "Cancel" stores nothing (result 2).
class TUnitFrm : public QDialog {
    Q_OBJECT

public:
    explicit TUnitFrm(QWidget* parent = nullptr);

    void SetupOrders(int group);
    void btnOkClick();
    void btnCancelClick();
    void DrawGroupIconFormation(int group);

    int group() const { return m_group; }

    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* infLbl = nullptr;
    QLabel* imgBtlGrpIcn = nullptr;
    QGroupBox* pnlInf = nullptr;
    QRadioButton* rbInfOO = nullptr;
    QRadioButton* rbInfCO = nullptr;
    QRadioButton* rbInfSW = nullptr;
    QRadioButton* rbInfSQ = nullptr;
    QRadioButton* rbInfXX = nullptr;
    QLabel* lblInfXFrm = nullptr;
    QGroupBox* pnlCav = nullptr;
    QRadioButton* rbCavOO = nullptr;
    QRadioButton* rbCavCO = nullptr;
    QRadioButton* rbCavWG = nullptr;
    QRadioButton* rbCavXX = nullptr;
    QLabel* lblCavXFrm = nullptr;
    QGroupBox* pnlMsl = nullptr;
    QRadioButton* rbMslOO = nullptr;
    QRadioButton* rbMslCO = nullptr;
    QRadioButton* rbMslSK = nullptr;
    QRadioButton* rbMslXX = nullptr;
    QLabel* lblMslXFrm = nullptr;
    QGroupBox* pnlArty = nullptr;
    QRadioButton* rbArtLM = nullptr;
    QRadioButton* rbArtXL = nullptr;
    QLabel* lblArtXFrm = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    // The two buttons are the only way out.
    void reject() override {}

private:
    // One kind's box: its radio buttons with the formation code each stands for.
    struct KindBox {
        QGroupBox* box = nullptr;
        QLabel* outOfFormation = nullptr;
        const char* caption = "";
        std::vector<std::pair<QRadioButton*, int>> choices;
    };
    QRadioButton* choiceFor(const KindBox& kind, int code) const;

    std::array<KindBox, 4> m_kinds;
    int m_group = -1;
};

}  // namespace yrk
