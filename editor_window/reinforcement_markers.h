#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cwr {

// The reinforcement marker dialog: the marker symbol of each side's reinforcements, applied at
// once to the hexes of that side's late units. Modal.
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
};

// The name of a terrain symbol without its two-character category code.
std::string StripCategoryCode(const std::string& name);

}  // namespace cwr
