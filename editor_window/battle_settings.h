#pragma once

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

// The battle settings dialog: the battle's header settings; in create mode (battleDialogMode 1)
// also the new map's size and unit set. Modal.
class TYrkNewBattle : public QDialog {
    Q_OBJECT

public:
    explicit TYrkNewBattle(QWidget* parent = nullptr);
    ~TYrkNewBattle() override;

    void FormActivate();
    void OKClick();
    void CancelClick();
    void RowUpDnClick(platform::UpDownButton button);
    void ColUpDnClick(platform::UpDownButton button);
    void TrnUpDnClick(platform::UpDownButton button);
    void WBPUDClick(platform::UpDownButton button);
    void EBPUDClick(platform::UpDownButton button);
    void WstIniClick();
    void EstIniClick();
    void ClrBoxWClick(int index);
    void ClrBoxEClick(int index);
    void btnSetIconClick();
    void btnChngUntSetClick();
    // Shows the icon file named by the path's file name in "icons/battle/" (".bmp" added to a
    // name without extension), or the default sword when there is none.
    void LoadBattleIcon(const std::string& path);
    void ShowMapSize();
    void ShowBreakPoints();

    // 1 after an accepted OK, 2 after Cancel or the close box.
    int modalResult() const { return m_modalResult; }

    // Kept from one showing to the next.
    std::string chosenUnitSet;
    std::string chosenTerrainSet;
    int dialogRows = 0;
    int dialogColumns = 0;
    int dialogTurns = 30;
    int westBreakPoint = 30;
    int eastBreakPoint = 30;
    // Stored into the battle by an accepted OK only.
    std::array<int, 2> chosenColours{0, 1};
    std::string chosenIcon;

    QLabel* Label4;
    QGroupBox* NameBox;
    QLineEdit* SNam;
    QGroupBox* GroupBox4;
    platform::UpDown* TrnUpDn;
    QLabel* GameTurns;
    QGroupBox* GroupBox2;
    QComboBox* WthrGrp;
    QGroupBox* Com1;
    QLineEdit* SideA;
    platform::UpDown* WBPUD;
    QLabel* WBPLbl;
    QCheckBox* WstRplBtn;
    QCheckBox* WstIni;
    QLabel* Label1;
    QComboBox* ClrBoxW;
    QGroupBox* Com2;
    QLineEdit* SideB;
    platform::UpDown* EBPUD;
    QLabel* EBPLbl;
    QCheckBox* EstRplBtn;
    QCheckBox* EstIni;
    QLabel* Label2;
    QComboBox* ClrBoxE;
    QGroupBox* MapSizeBox;
    platform::UpDown* RowUpDn;
    QLabel* MpRw;
    platform::UpDown* ColUpDn;
    QLabel* MpCl;
    QPushButton* btnChngUntSet;
    QLabel* Label3;
    QGroupBox* GroupBox1;
    QLabel* imgIcn;
    QPushButton* btnSetIcon;
    QPlainTextEdit* History;
    QPushButton* OK;
    QPushButton* Cancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showTurns();
    // Draws the counters in the colour themes.
    void showColourThemes(const std::array<int, 2>& colours);

    int m_modalResult = 2;
};

// The dialog created at start-up.
extern TYrkNewBattle* YrkNewBattle;

// Shows the battle settings dialog modally in mode 1 (create) or 2 (edit the open battle); its
// modal result.
int RunBattleSettings(int mode);

}  // namespace cwr
