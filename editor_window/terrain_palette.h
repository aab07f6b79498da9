#pragma once

#include "platform/qt/up_down.h"
#include "scenario/terrain_effects.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cwr {

class TMainForm;

// The terrain palette: what a terrain click places and how, and the terrain effects chart
// editor of the current symbol's group. A tool window that stays over the main window.
class TCWRTerrain : public QDialog {
    Q_OBJECT

public:
    explicit TCWRTerrain(QWidget* owner = nullptr);

    void FormShow();
    void FormClose();
    void FillTerrainSymbolList();
    int FindCurrentSymbolRow() const;
    void SelectTerrainSymbolRow(int row);
    void SetPlaceMode(int mode);
    void ShowTerrainSymbol();
    void ShowTerrainEffects(int symbol);
    void EnableTecControls(bool enabled);
    void ShowPlaceTypeCaption();
    void ShareTecWithSymbolGroup(int symbol);

    // Handlers.
    void placePrimeCBClick();
    void placeSecCBClick();
    void cbCycleSymsClick();
    void cbRandomSymsClick();
    void cbSelectSymsClick();
    void cbFillSymsClick();
    void lbSymsClick(int row);
    void udElvClick(platform::UpDownButton button);
    void udCpmClick(platform::UpDownButton button);
    void udDefClick(platform::UpDownButton button);
    void udMrlClick(platform::UpDownButton button);
    void udAtkClick(platform::UpDownButton button);
    void SymNameChange();
    void btnSavTECDefsClick();
    void btnLoadTECDefsClick();
    void CheckBox1Click();
    void btnDneClick();

    // The symbol shown in each row of lbSyms.
    std::vector<int> paletteRowSymbols;

    QGroupBox* gbPlaceType;
    QRadioButton* placePrimeCB;
    QRadioButton* placeSecCB;
    QRadioButton* placeLineCB;
    QRadioButton* placeTransCB;
    QRadioButton* placeMiscCB;
    QGroupBox* gbPlaceMode;
    QRadioButton* cbSelectSyms;
    QRadioButton* cbCycleSyms;
    QRadioButton* cbRandomSyms;
    QRadioButton* cbFillSyms;
    QListWidget* lbSyms;
    QLabel* Image1;
    QLabel* SymNamPan;
    QGroupBox* gbTEC;
    platform::UpDown* udDef;
    QLabel* DefLbl;
    platform::UpDown* udMrl;
    QLabel* MrlLbl;
    platform::UpDown* udCpm;
    QLabel* CpmLbl;
    platform::UpDown* udAtk;
    QLabel* AtkLbl;
    platform::UpDown* udElv;
    QLabel* ElvLbl;
    QLineEdit* SymName;
    QPushButton* btnSavTECDefs;
    QPushButton* btnLoadTECDefs;
    QCheckBox* cbXTer;
    QCheckBox* cbAllowDupes;
    QCheckBox* CheckBox1;
    QPushButton* btnDne;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // "Hide Units" lasts only while the palette is shown, however it is hidden.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // Steps one chart value of the current symbol within its control's range.
    void stepEffect(platform::UpDown* control, int scenario::tecdefs_struct::*field,
                    platform::UpDownButton button);
    TMainForm* mainForm() const;
    void redrawMap() const;

    // Centred on the main window at its first showing.
    bool m_placed = false;
};

}  // namespace cwr
