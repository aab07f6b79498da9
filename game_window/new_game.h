#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace yrk {

// Index in the Begin Battle dialog's list of the battle chosen last; kept between showings.
extern int selectedBattleIndex;

// The sort key of a scenario file name: the year of the (up to) four digits before the first
// ".", 9999 when fewer than six characters stand before it or no such number is there.
int BattleYearKey(const std::string& fileName);

// Sorts the file names by their keys, ascending, by the selection sort (ties keep the order
// the sort leaves them in); both lists are reordered together.
void SortBattleFiles(std::vector<std::string>& files, std::vector<int>& keys);

// The header fields of a scenario that the dialog previews.
struct BattlePreview {
    std::string battleName;
    std::string iconName;
    int weather = 0;
    int westBreakPoint = 0;
    int eastBreakPoint = 0;
    int westLeader = 0;
    int eastLeader = 0;
    std::string westName;
    std::string eastName;
    std::array<std::string, 100> history;
};

// Reads the preview of the scenario file; false when it cannot be opened or is cut short.
bool ReadBattlePreview(const std::string& path, BattlePreview& out);

// Raises every battle group that has a unit of the side to at least the value (below 0 taken as
// 30, above 70 as 70).
void ApplyArmyBreakingPoint(int side, int value);
// An army break point kept to 0..70: below 0 reads as 30, above 70 as 70.
int ArmyBreakPointInRange(int value);

// The Begin Battle dialog: the scenarios of the scenarios folder by year, a preview of the one
// chosen, and the options of the new battle, stored into the game settings by "Begin" (result
// 1); "Cancel " gives 2.
class TNewGame : public QDialog {
    Q_OBJECT

public:
    explicit TNewGame(QWidget* parent = nullptr);

    void FormActivate();
    void btlLstClick();
    void BeginGmeClick();
    void CancelGmeClick();
    void CmpSideAClick();
    void CmpSideBClick();
    void CmpNoneClick();
    void CmpBothClick();
    void PBEMBoxClick();
    void NetworkHostBoxClick();
    void udSrndrWClick(platform::UpDownButton button);
    void udSrndrEClick(platform::UpDownButton button);

    std::string ReadBattleName(const std::string& fileName);
    void ShowBattlePreview();
    void ShowBreakingPoint(int side);
    void LoadBattleIcon(const std::string& iconName);
    // Closes the dialog with result 1 without storing the options.
    void CloseNewGameOk();

    QWidget* Panel9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* btlLst = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* imgIcn = nullptr;
    QPlainTextEdit* History = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* CmpSideA = nullptr;
    QRadioButton* CmpSideB = nullptr;
    QRadioButton* CmpNone = nullptr;
    QRadioButton* CmpBoth = nullptr;
    QCheckBox* PBEMBox = nullptr;
    QCheckBox* NetworkHostBox = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QRadioButton* AIBal = nullptr;
    QRadioButton* AIAgr = nullptr;
    QRadioButton* AIDef = nullptr;
    QRadioButton* AIRnd = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QRadioButton* FogOn = nullptr;
    QRadioButton* FogOff = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QRadioButton* S2A = nullptr;
    QRadioButton* S2D = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QComboBox* WthrGrp = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QCheckBox* cbLdrA = nullptr;
    QCheckBox* cbLdrB = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    platform::UpDown* udSrndrW = nullptr;
    QLabel* WSrndrLbl = nullptr;
    QLabel* WPrcnt = nullptr;
    platform::UpDown* udSrndrE = nullptr;
    QLabel* ESrndrLbl = nullptr;
    QLabel* EPrcnt = nullptr;
    QPushButton* CancelGme = nullptr;
    QPushButton* BeginGme = nullptr;

    std::vector<std::string> battleFiles;
    std::vector<int> battleYearKeys;
    int openSelection = 0;
    int updating = 0;
    int westBreakPoint = 0;
    int eastBreakPoint = 0;
    int westLeaderDefault = 0;
    int eastLeaderDefault = 0;

public slots:
    // The close box answers as "Cancel " does, without restoring the selection.
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // One PBEM / Network Host handler: this box changed, the other is unchecked.
    void NetModeClick(QCheckBox* box, QCheckBox* other);
    // The side buttons name the player's side while PBEM or Network Host is ticked, else the
    // computer's; where their meaning changes, the check moves to the other side button, so
    // that each side stays with whoever had it.
    void SwapCheckedSide();
    // The caption and the buttons offered for what the side buttons name now.
    void ShowSideChoice();
};

}  // namespace yrk
