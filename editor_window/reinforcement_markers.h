#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cwr {

// The reinforcement marker dialog: the marker symbol of each side's reinforcements, applied on
// Done to the hexes of that side's late units. Modal.
class TSelectHxMrk : public QDialog {
    Q_OBJECT

public:
    explicit TSelectHxMrk(QWidget* parent = nullptr);
    ~TSelectHxMrk() override;

    void FormActivate();
    void WestReinfClick();
    void EastReinfClick();
    void lbSymsClick(int row);
    void OkBtnClick();
    void FindMarkerInList(int symbol);
    void SelectCurrentMarker();
    void DrawMarkerPreview();

    int markerKind = 5;
    int currentMarkerSymbol = -1;
    int currentMarkerRow = -1;
    std::vector<int> markerRows;

    QLabel* Label1;
    QListWidget* lbSyms;
    QLabel* Image1;
    QLabel* SymNamPan;
    QRadioButton* WestReinf;
    QRadioButton* EastReinf;
    QPushButton* OkBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseKind(int kind);

    // The marker chosen so far for the West and the East, and whether a row was clicked for it.
    std::array<int, 2> m_chosen{-1, -1};
    std::array<bool, 2> m_picked{false, false};
};

// The name of a terrain symbol without its two-character category code.
std::string StripCategoryCode(const std::string& name);

}  // namespace cwr
